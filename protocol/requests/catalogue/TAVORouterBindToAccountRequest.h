// TAVORouterBindToAccountRequest: request 7, device.bind, always on the home network.
#pragma once

#include "protocol/requests/TAVORouterBindParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// It has the same flags and parser as TAVORouterBindRequest, so only the module and method strings
// tell the two requests apart.
class TAVORouterBindToAccountRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterBindToAccountRequest> create() { return std::shared_ptr<TAVORouterBindToAccountRequest>(new TAVORouterBindToAccountRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "bind"; }
    bool isLocal() const override { return true; }
    bool addressesRouter() const override { return false; }
    // Both bind requests build the same parser type, so a change in the reply layout for one must
    // also suit the other.
    TAVODataParserPtr createParser() override { return TAVORouterBindParser::create(); }

protected:
    TAVORouterBindToAccountRequest() = default;
};
