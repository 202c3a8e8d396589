// TAVORouterLedControlRequest: request 29, router.ledControl.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// A router-module setter whose reply is read only by the generic TAVOHttpDataParser; nothing about
// the request body is set in this class.
class TAVORouterLedControlRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterLedControlRequest> create() { return std::shared_ptr<TAVORouterLedControlRequest>(new TAVORouterLedControlRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "ledControl"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterLedControlRequest() = default;
};
