// TAVORouterNetDiagnoseRequest: request 11, router.netdiagnose.
#pragma once

#include "protocol/records/TAVORouterDiagnoseParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Same shape as TAVORouterDiagnoseRequest except for the method string; the shared
// TAVORouterDiagnoseParser receives this request's param() in createParser.
class TAVORouterNetDiagnoseRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterNetDiagnoseRequest> create() { return std::shared_ptr<TAVORouterNetDiagnoseRequest>(new TAVORouterNetDiagnoseRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    // All lowercase, unlike "netDiagnoseFix"; keep it exactly as it is.
    std::string concreteNameForAPI() const override { return "netdiagnose"; }
    TAVODataParserPtr createParser() override {
        auto parser = TAVORouterDiagnoseParser::create();
        parser->param = param();
        return parser;
    }

protected:
    TAVORouterNetDiagnoseRequest() = default;
};
