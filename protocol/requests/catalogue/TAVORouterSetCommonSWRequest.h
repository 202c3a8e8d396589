// TAVORouterSetCommonSWRequest: request 28, router.setCommonSW.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// A router setter answered by the generic parser; the class adds nothing beyond the names, so what
// gets set depends on the parameters the base class holds.
class TAVORouterSetCommonSWRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterSetCommonSWRequest> create() { return std::shared_ptr<TAVORouterSetCommonSWRequest>(new TAVORouterSetCommonSWRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "setCommonSW"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterSetCommonSWRequest() = default;
};
