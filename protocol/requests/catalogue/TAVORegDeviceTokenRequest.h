// TAVORegDeviceTokenRequest: request 58, device.registerApnsToken, always in the cloud.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

class TAVORegDeviceTokenRequest : public TAVORemoteHttpDataRequest {
public:
    // The constructor is protected, so this factory is how callers outside subclasses build one;
    // it wraps new in shared_ptr because make_shared cannot reach a protected constructor.
    static std::shared_ptr<TAVORegDeviceTokenRequest> create() { return std::shared_ptr<TAVORegDeviceTokenRequest>(new TAVORegDeviceTokenRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "registerApnsToken"; }
    bool isLocal() const override { return false; }
    bool addressesRouter() const override { return false; }
    // Replies go to the generic TAVOHttpDataParser, and this request passes it no param.
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORegDeviceTokenRequest() = default;
};
