// TAVOUpdateWifiPwdRequest: request 48, wifi.set (local) / updateWifiPwd (cloud).
#pragma once

#include "protocol/records/TAVOUpdateWifiPwdResultParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Routing is left to the base class; only the action name below depends on it.
class TAVOUpdateWifiPwdRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOUpdateWifiPwdRequest> create() { return std::shared_ptr<TAVOUpdateWifiPwdRequest>(new TAVOUpdateWifiPwdRequest()); }
    std::string moduleNameForAPI() const override { return "wifi"; }
    // The module stays wifi either way; only the action switches, set when local and updateWifiPwd
    // in the cloud.
    std::string concreteNameForAPI() const override { return isLocal() ? "set" : "updateWifiPwd"; }
    // The answer is read by a dedicated result parser.
    TAVODataParserPtr createParser() override { return TAVOUpdateWifiPwdResultParser::create(); }

protected:
    TAVOUpdateWifiPwdRequest() = default;
};
