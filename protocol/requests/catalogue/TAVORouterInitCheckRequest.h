// TAVORouterInitCheckRequest: request 4, init.check, always on the home network.
#pragma once

#include "protocol/records/TAVORouterInitCheckParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Like the other home-network calls it sets isLocal true and addressesRouter false, and it is one
// of only two requests here that override timeout.
class TAVORouterInitCheckRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterInitCheckRequest> create() { return std::shared_ptr<TAVORouterInitCheckRequest>(new TAVORouterInitCheckRequest()); }
    std::string moduleNameForAPI() const override { return "init"; }
    std::string concreteNameForAPI() const override { return "check"; }
    bool isLocal() const override { return true; }
    bool addressesRouter() const override { return false; }
    // Returns 10.0 in place of the base default; TAVORouterTicketVerificationRequest is the only
    // other override, with 5.0, so this check waits twice as long.
    double timeout() const override { return 10.0; }
    TAVODataParserPtr createParser() override { return TAVORouterInitCheckParser::create(); }

protected:
    TAVORouterInitCheckRequest() = default;
};
