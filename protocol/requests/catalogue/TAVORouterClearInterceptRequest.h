// TAVORouterClearInterceptRequest: a request no number leads to, router.clearIntercept.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// No request number leads here, yet it is built the same way, through create() and a shared_ptr.
class TAVORouterClearInterceptRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterClearInterceptRequest> create() { return std::shared_ptr<TAVORouterClearInterceptRequest>(new TAVORouterClearInterceptRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    // The module is router, not device; the generic TAVOHttpDataParser reads the reply, and no
    // param is passed to it.
    std::string concreteNameForAPI() const override { return "clearIntercept"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterClearInterceptRequest() = default;
};
