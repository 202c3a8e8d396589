// TAVORouterPermitDeviceRequest: request 14, device.permitDevice.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// A device-module action read by TAVOHttpDataParser; it leaves isLocal, addressesRouter and
// timeout to the base class.
class TAVORouterPermitDeviceRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterPermitDeviceRequest> create() { return std::shared_ptr<TAVORouterPermitDeviceRequest>(new TAVORouterPermitDeviceRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "permitDevice"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    // Protected, so callers obtain instances from create().
    TAVORouterPermitDeviceRequest() = default;
};
