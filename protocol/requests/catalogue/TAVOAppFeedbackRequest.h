// TAVOAppFeedbackRequest: request 62 of the application-information provider, system.addFeedback, always in the cloud.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Bound to the cloud: isLocal ignores setIsLocal, so this always posts a form to
// <cloud>/system/addFeedback. addressesRouter is NO because feedback concerns the application, not
// the provider's router.
class TAVOAppFeedbackRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOAppFeedbackRequest> create() { return std::shared_ptr<TAVOAppFeedbackRequest>(new TAVOAppFeedbackRequest()); }
    std::string moduleNameForAPI() const override { return "system"; }
    std::string concreteNameForAPI() const override { return "addFeedback"; }
    bool isLocal() const override { return false; }
    bool addressesRouter() const override { return false; }
    // The plain envelope parser keeps vdata unchanged as the result.
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVOAppFeedbackRequest() = default;
};
