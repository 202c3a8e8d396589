// TAVOSetWifiBandWidthRequest: request 51, wifi.setwifibandwidth.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// wifi.setwifibandwidth: fixed names, the base class's routing, and a generic HTTP parser for the
// answer.
class TAVOSetWifiBandWidthRequest : public TAVORemoteHttpDataRequest {
public:
    // The protected constructor leaves this factory as the only way to make an instance.
    static std::shared_ptr<TAVOSetWifiBandWidthRequest> create() { return std::shared_ptr<TAVOSetWifiBandWidthRequest>(new TAVOSetWifiBandWidthRequest()); }
    std::string moduleNameForAPI() const override { return "wifi"; }
    std::string concreteNameForAPI() const override { return "setwifibandwidth"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVOSetWifiBandWidthRequest() = default;
};
