// TAVOGetAccelerateDeviceRequest: request 45, device.getAcceleratingDevice.
#pragma once

#include "protocol/records/TAVOGetAccelerateDeviceParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal, so the same query reaches the router directly as "cmd"
// device.getAcceleratingDevice, or through <cloud>/device/getAcceleratingDevice.
class TAVOGetAccelerateDeviceRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOGetAccelerateDeviceRequest> create() { return std::shared_ptr<TAVOGetAccelerateDeviceRequest>(new TAVOGetAccelerateDeviceRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "getAcceleratingDevice"; }
    // The reply is read by TAVOGetAccelerateDeviceParser instead of the plain envelope parser.
    TAVODataParserPtr createParser() override { return TAVOGetAccelerateDeviceParser::create(); }

protected:
    TAVOGetAccelerateDeviceRequest() = default;
};
