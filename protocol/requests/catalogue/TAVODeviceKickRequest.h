// TAVODeviceKickRequest: request 17, device.kickDevice.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal: "cmd" device.kickDevice on the router, or
// <cloud>/device/kickDevice. Which device is removed comes only from the caller's parameters.
class TAVODeviceKickRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVODeviceKickRequest> create() { return std::shared_ptr<TAVODeviceKickRequest>(new TAVODeviceKickRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "kickDevice"; }
    // The plain envelope parser passes vdata through unchanged.
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVODeviceKickRequest() = default;
};
