// TAVORouterUnbindRequest: request 1, system.unbind, always in the cloud.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Cloud-only request: both isLocal and addressesRouter are fixed to false here, so the
// system.unbind pair never changes with where the call would otherwise go.
class TAVORouterUnbindRequest : public TAVORemoteHttpDataRequest {
public:
    // The constructor is protected, so this factory is the only way to make one, always as a new
    // shared instance.
    static std::shared_ptr<TAVORouterUnbindRequest> create() { return std::shared_ptr<TAVORouterUnbindRequest>(new TAVORouterUnbindRequest()); }
    std::string moduleNameForAPI() const override { return "system"; }
    std::string concreteNameForAPI() const override { return "unbind"; }
    bool isLocal() const override { return false; }
    bool addressesRouter() const override { return false; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterUnbindRequest() = default;
};
