// TAVORouterTicketVerificationRequest: request 5, system.checkticket, always on the home network.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// A home-network call with isLocal true and addressesRouter false, like init.check and the two
// bind requests.
class TAVORouterTicketVerificationRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterTicketVerificationRequest> create() { return std::shared_ptr<TAVORouterTicketVerificationRequest>(new TAVORouterTicketVerificationRequest()); }
    std::string moduleNameForAPI() const override { return "system"; }
    std::string concreteNameForAPI() const override { return "checkticket"; }
    bool isLocal() const override { return true; }
    bool addressesRouter() const override { return false; }
    // Overrides the base timeout with 5.0, half the 10.0 that TAVORouterInitCheckRequest uses; the
    // unit is whatever the base class timeout uses.
    double timeout() const override { return 5.0; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterTicketVerificationRequest() = default;
};
