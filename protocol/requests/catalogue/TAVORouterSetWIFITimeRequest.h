// TAVORouterSetWIFITimeRequest: request 32, router.setwifitimer.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The lowercase "setwifitimer" is answered by TAVOHttpDataParser, while the matching getwifitimer
// request has its own parser.
class TAVORouterSetWIFITimeRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterSetWIFITimeRequest> create() { return std::shared_ptr<TAVORouterSetWIFITimeRequest>(new TAVORouterSetWIFITimeRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "setwifitimer"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterSetWIFITimeRequest() = default;
};
