// TAVOQueryAdminPwdSafetyRequest: request 53, security.getAdminPwdSafety.
#pragma once

#include "protocol/records/TAVORouterAdminPwdSafetyResultParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal, so the same query reaches the router directly as "cmd"
// security.getAdminPwdSafety, or through <cloud>/security/getAdminPwdSafety.
class TAVOQueryAdminPwdSafetyRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOQueryAdminPwdSafetyRequest> create() { return std::shared_ptr<TAVOQueryAdminPwdSafetyRequest>(new TAVOQueryAdminPwdSafetyRequest()); }
    std::string moduleNameForAPI() const override { return "security"; }
    std::string concreteNameForAPI() const override { return "getAdminPwdSafety"; }
    // The reply is read by TAVORouterAdminPwdSafetyResultParser instead of the plain envelope
    // parser.
    TAVODataParserPtr createParser() override { return TAVORouterAdminPwdSafetyResultParser::create(); }

protected:
    TAVOQueryAdminPwdSafetyRequest() = default;
};
