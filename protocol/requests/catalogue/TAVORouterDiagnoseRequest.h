// TAVORouterDiagnoseRequest: request 9, router.diagnose.
#pragma once

#include "protocol/records/TAVORouterDiagnoseParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Shares TAVORouterDiagnoseParser with the netdiagnose and netDiagnoseFix requests, and each of
// the three passes its own param() into it.
class TAVORouterDiagnoseRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterDiagnoseRequest> create() { return std::shared_ptr<TAVORouterDiagnoseRequest>(new TAVORouterDiagnoseRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "diagnose"; }
    TAVODataParserPtr createParser() override {
        auto parser = TAVORouterDiagnoseParser::create();
        // This assignment runs each time createParser is called, so the parser gets param() as it
        // is at that moment, not as it was at construction.
        parser->param = param();
        return parser;
    }

protected:
    TAVORouterDiagnoseRequest() = default;
};
