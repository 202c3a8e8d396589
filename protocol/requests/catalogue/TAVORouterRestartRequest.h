// TAVORouterRestartRequest: request 8, router.reboot.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The class says Restart, but the method string is "reboot"; the generic TAVOHttpDataParser reads
// the reply, and flags and timeout are inherited.
class TAVORouterRestartRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterRestartRequest> create() { return std::shared_ptr<TAVORouterRestartRequest>(new TAVORouterRestartRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "reboot"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterRestartRequest() = default;
};
