// TAVORouterGetSafetyIndicatorsRequest: request 55, security.getSafetyIndicators.
#pragma once

#include "protocol/records/TAVOGetSafetyIndicatorsParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Uses its own TAVOGetSafetyIndicatorsParser and passes that parser no param, unlike the diagnose
// and testSpeed requests.
class TAVORouterGetSafetyIndicatorsRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterGetSafetyIndicatorsRequest> create() { return std::shared_ptr<TAVORouterGetSafetyIndicatorsRequest>(new TAVORouterGetSafetyIndicatorsRequest()); }
    std::string moduleNameForAPI() const override { return "security"; }
    std::string concreteNameForAPI() const override { return "getSafetyIndicators"; }
    TAVODataParserPtr createParser() override { return TAVOGetSafetyIndicatorsParser::create(); }

protected:
    // Protected default constructor; create() is the entry point and returns shared ownership.
    TAVORouterGetSafetyIndicatorsRequest() = default;
};
