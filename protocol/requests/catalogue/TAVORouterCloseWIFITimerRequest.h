// TAVORouterCloseWIFITimerRequest: request 33, router.closeWifiTimer.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Shares the router module with getwifitimer and setwifitimer, but this name is camelCase
// "closeWifiTimer" while those two are lowercase.
class TAVORouterCloseWIFITimerRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterCloseWIFITimerRequest> create() { return std::shared_ptr<TAVORouterCloseWIFITimerRequest>(new TAVORouterCloseWIFITimerRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    // Keep the string's case exactly as it is; the generic parser reads the reply.
    std::string concreteNameForAPI() const override { return "closeWifiTimer"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterCloseWIFITimerRequest() = default;
};
