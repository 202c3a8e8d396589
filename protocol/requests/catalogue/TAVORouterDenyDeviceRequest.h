// TAVORouterDenyDeviceRequest: request 19, device.denyDevice.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Differs from the other device actions only by "denyDevice"; flags and timeout come from the base
// class.
class TAVORouterDenyDeviceRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterDenyDeviceRequest> create() { return std::shared_ptr<TAVORouterDenyDeviceRequest>(new TAVORouterDenyDeviceRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "denyDevice"; }
    // Replies are handled by the generic TAVOHttpDataParser, with no param passed.
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterDenyDeviceRequest() = default;
};
