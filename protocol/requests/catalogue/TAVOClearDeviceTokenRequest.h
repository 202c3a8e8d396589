// TAVOClearDeviceTokenRequest: request 59, device.clearApnsToken, always in the cloud.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Bound to the cloud: isLocal ignores setIsLocal, so this always posts to
// <cloud>/device/clearApnsToken. addressesRouter is NO because the push token belongs to the
// phone, not the provider's router.
class TAVOClearDeviceTokenRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOClearDeviceTokenRequest> create() { return std::shared_ptr<TAVOClearDeviceTokenRequest>(new TAVOClearDeviceTokenRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "clearApnsToken"; }
    bool isLocal() const override { return false; }
    bool addressesRouter() const override { return false; }
    // The plain envelope parser returns vdata unchanged on success.
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVOClearDeviceTokenRequest() = default;
};
