// TAVORouterQueryStatusRequest: request 3, router.getRouterInfo.
#pragma once

#include "protocol/records/TAVORouterQueryStatusParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The class is named for status, but the method string is "getRouterInfo"; the reply goes to
// TAVORouterQueryStatusParser, with no param.
class TAVORouterQueryStatusRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterQueryStatusRequest> create() { return std::shared_ptr<TAVORouterQueryStatusRequest>(new TAVORouterQueryStatusRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "getRouterInfo"; }
    TAVODataParserPtr createParser() override { return TAVORouterQueryStatusParser::create(); }

protected:
    TAVORouterQueryStatusRequest() = default;
};
