// TAVOWIFIWifiPwdStengthRequest: request 49, wifi.wifiPwdStrength.
#pragma once

#include "protocol/records/TAVOWifiPwdStrengthParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Asks wifi.wifiPwdStrength with fixed names and the base class's routing; a request-specific
// parser reads the strength answer.
class TAVOWIFIWifiPwdStengthRequest : public TAVORemoteHttpDataRequest {
public:
    // The protected constructor makes this factory the only way to create an instance.
    static std::shared_ptr<TAVOWIFIWifiPwdStengthRequest> create() { return std::shared_ptr<TAVOWIFIWifiPwdStengthRequest>(new TAVOWIFIWifiPwdStengthRequest()); }
    std::string moduleNameForAPI() const override { return "wifi"; }
    std::string concreteNameForAPI() const override { return "wifiPwdStrength"; }
    TAVODataParserPtr createParser() override { return TAVOWifiPwdStrengthParser::create(); }

protected:
    TAVOWIFIWifiPwdStengthRequest() = default;
};
