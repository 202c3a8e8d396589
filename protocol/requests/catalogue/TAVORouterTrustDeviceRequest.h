// TAVORouterTrustDeviceRequest: request 18, device.trustDevice.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Like openDevice and the rest of the device actions, it overrides nothing beyond its names and
// the choice of the generic TAVOHttpDataParser.
class TAVORouterTrustDeviceRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterTrustDeviceRequest> create() { return std::shared_ptr<TAVORouterTrustDeviceRequest>(new TAVORouterTrustDeviceRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "trustDevice"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterTrustDeviceRequest() = default;
};
