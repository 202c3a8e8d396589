// TAVORouterGetSafetyLogRequest: request 46, router.getSafetyLog.
#pragma once

#include "protocol/records/TAVOSafetyLogResultParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// It reads a safety log, yet its module is router, not security as in requests 54 to 56; keep the
// module string as written.
class TAVORouterGetSafetyLogRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterGetSafetyLogRequest> create() { return std::shared_ptr<TAVORouterGetSafetyLogRequest>(new TAVORouterGetSafetyLogRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "getSafetyLog"; }
    // The reply goes to TAVOSafetyLogResultParser, with no param.
    TAVODataParserPtr createParser() override { return TAVOSafetyLogResultParser::create(); }

protected:
    TAVORouterGetSafetyLogRequest() = default;
};
