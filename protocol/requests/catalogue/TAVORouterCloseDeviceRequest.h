// TAVORouterCloseDeviceRequest: request 16, device.closeDevice.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// One of five device actions (open, close, permit, deny, trust) that differ only in the method
// string, and all of them read replies with TAVOHttpDataParser.
class TAVORouterCloseDeviceRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterCloseDeviceRequest> create() { return std::shared_ptr<TAVORouterCloseDeviceRequest>(new TAVORouterCloseDeviceRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "closeDevice"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    // Protected, so instances come only from create() as a shared_ptr.
    TAVORouterCloseDeviceRequest() = default;
};
