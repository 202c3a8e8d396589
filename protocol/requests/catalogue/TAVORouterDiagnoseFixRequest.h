// TAVORouterDiagnoseFixRequest: request 10, router.optimize.
#pragma once

#include "protocol/records/TAVODiagnoseFixParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// TAVODiagnoseFixParser is used by no other request here, while router.diagnose reads its reply
// with TAVORouterDiagnoseParser.
class TAVORouterDiagnoseFixRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterDiagnoseFixRequest> create() { return std::shared_ptr<TAVORouterDiagnoseFixRequest>(new TAVORouterDiagnoseFixRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "optimize"; }
    TAVODataParserPtr createParser() override {
        // The parser returned by create() gets this request's param() before it is handed back, so
        // it holds the request parameters when it reads the reply.
        auto parser = TAVODiagnoseFixParser::create();
        parser->param = param();
        return parser;
    }

protected:
    TAVORouterDiagnoseFixRequest() = default;
};
