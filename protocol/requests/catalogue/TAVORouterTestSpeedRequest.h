// TAVORouterTestSpeedRequest: request 39, router.testSpeed.
#pragma once

#include "protocol/records/TAVORouterSpeedParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// testSpeed uses the same TAVORouterSpeedParser as getSpeed, but it also gives the parser its
// param().
class TAVORouterTestSpeedRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterTestSpeedRequest> create() { return std::shared_ptr<TAVORouterTestSpeedRequest>(new TAVORouterTestSpeedRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "testSpeed"; }
    TAVODataParserPtr createParser() override {
        auto parser = TAVORouterSpeedParser::create();
        // param() is assigned each time createParser runs, so the parser holds the request
        // parameters as they are at that point.
        parser->param = param();
        return parser;
    }

protected:
    TAVORouterTestSpeedRequest() = default;
};
