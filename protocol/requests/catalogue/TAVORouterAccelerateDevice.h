// TAVORouterAccelerateDevice: request 43, device.accelerateDevice.
#pragma once

#include "protocol/records/TAVODeviceAccelerateResultParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// isLocal and addressesRouter are not overridden here, so where this call goes follows the base
// class defaults.
class TAVORouterAccelerateDevice : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterAccelerateDevice> create() { return std::shared_ptr<TAVORouterAccelerateDevice>(new TAVORouterAccelerateDevice()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "accelerateDevice"; }
    // The reply is read by the TAVODeviceAccelerateResultParser that its create() returns.
    TAVODataParserPtr createParser() override { return TAVODeviceAccelerateResultParser::create(); }

protected:
    TAVORouterAccelerateDevice() = default;
};
