// TAVORouterFixNetDiagnoseRequest: request 12, router.netDiagnoseFix.
#pragma once

#include "protocol/records/TAVORouterDiagnoseParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Parsed with the same TAVORouterDiagnoseParser as router.diagnose and router.netdiagnose, so any
// change to that parser affects all three requests.
class TAVORouterFixNetDiagnoseRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterFixNetDiagnoseRequest> create() { return std::shared_ptr<TAVORouterFixNetDiagnoseRequest>(new TAVORouterFixNetDiagnoseRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    // Capital D here, against the all-lowercase "netdiagnose" of request 11; keep each string
    // exactly as written.
    std::string concreteNameForAPI() const override { return "netDiagnoseFix"; }
    TAVODataParserPtr createParser() override {
        auto parser = TAVORouterDiagnoseParser::create();
        parser->param = param();
        return parser;
    }

protected:
    TAVORouterFixNetDiagnoseRequest() = default;
};
