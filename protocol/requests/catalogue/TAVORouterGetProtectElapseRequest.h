// TAVORouterGetProtectElapseRequest: request 54, security.getProtectElapse.
#pragma once

#include "protocol/records/TAVOGetProtectionElapseParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The method string says "Protect" while the parser type says "Protection"; this createParser is
// the only place that links the two.
class TAVORouterGetProtectElapseRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterGetProtectElapseRequest> create() { return std::shared_ptr<TAVORouterGetProtectElapseRequest>(new TAVORouterGetProtectElapseRequest()); }
    // One of three security-module reads, with getSafetyIndicators and getVirusLibraryInfo; each
    // has its own parser and uses the base class flags.
    std::string moduleNameForAPI() const override { return "security"; }
    std::string concreteNameForAPI() const override { return "getProtectElapse"; }
    TAVODataParserPtr createParser() override { return TAVOGetProtectionElapseParser::create(); }

protected:
    TAVORouterGetProtectElapseRequest() = default;
};
