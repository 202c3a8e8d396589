// TAVORouterBindRequest: request 6, login.login, always on the home network.
#pragma once

#include "protocol/requests/TAVORouterBindParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Uses the same TAVORouterBindParser as TAVORouterBindToAccountRequest, so a change to that
// parser's handling affects both requests.
class TAVORouterBindRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterBindRequest> create() { return std::shared_ptr<TAVORouterBindRequest>(new TAVORouterBindRequest()); }
    // Module and method are both "login"; they are still two separate overrides, and each must
    // keep returning its own value.
    std::string moduleNameForAPI() const override { return "login"; }
    std::string concreteNameForAPI() const override { return "login"; }
    bool isLocal() const override { return true; }
    bool addressesRouter() const override { return false; }
    TAVODataParserPtr createParser() override { return TAVORouterBindParser::create(); }

protected:
    TAVORouterBindRequest() = default;
};
