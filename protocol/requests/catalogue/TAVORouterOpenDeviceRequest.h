// TAVORouterOpenDeviceRequest: request 15, device.openDevice.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// One of five device actions with identical parser and flags; only "openDevice" separates it from
// closeDevice, permitDevice, denyDevice and trustDevice.
class TAVORouterOpenDeviceRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterOpenDeviceRequest> create() { return std::shared_ptr<TAVORouterOpenDeviceRequest>(new TAVORouterOpenDeviceRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "openDevice"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    // Construction goes through create().
    TAVORouterOpenDeviceRequest() = default;
};
