// TAVORouterSetNeedPermitRequest: request 36, router.setneedpermit.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The lowercase "setneedpermit" must be returned as written; its neighbour in the same module,
// setPermitAdvance, uses camelCase.
class TAVORouterSetNeedPermitRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterSetNeedPermitRequest> create() { return std::shared_ptr<TAVORouterSetNeedPermitRequest>(new TAVORouterSetNeedPermitRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "setneedpermit"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterSetNeedPermitRequest() = default;
};
