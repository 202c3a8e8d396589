// TAVORouterWIFIWorkControlRequest: request 30, router.wifiControl.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Sends router.wifiControl with the base class's routing; the class adds only the two names and a
// generic HTTP parser for the reply.
class TAVORouterWIFIWorkControlRequest : public TAVORemoteHttpDataRequest {
public:
    // Construction goes through this factory because the constructor below is protected.
    static std::shared_ptr<TAVORouterWIFIWorkControlRequest> create() { return std::shared_ptr<TAVORouterWIFIWorkControlRequest>(new TAVORouterWIFIWorkControlRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "wifiControl"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterWIFIWorkControlRequest() = default;
};
