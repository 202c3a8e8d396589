// TAVORouterUpdateAdminPwdRequest: request 52, login / security.loginChange (local) / updateAdminPwdWithOld (cloud).
#pragma once

#include "protocol/records/TAVORouterUpdateAdminPwdResultParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// isLocal is not overridden, so the base class decides where it goes, and both name methods below
// follow that decision.
class TAVORouterUpdateAdminPwdRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterUpdateAdminPwdRequest> create() { return std::shared_ptr<TAVORouterUpdateAdminPwdRequest>(new TAVORouterUpdateAdminPwdRequest()); }
    // Module and action both read isLocal, so they always switch together: login with loginChange
    // locally, security with updateAdminPwdWithOld in the cloud.
    std::string moduleNameForAPI() const override { return isLocal() ? "login" : "security"; }
    std::string concreteNameForAPI() const override { return isLocal() ? "loginChange" : "updateAdminPwdWithOld"; }
    // The reply is read by a dedicated result parser, not the generic HTTP one.
    TAVODataParserPtr createParser() override { return TAVORouterUpdateAdminPwdResultParser::create(); }

protected:
    TAVORouterUpdateAdminPwdRequest() = default;
};
