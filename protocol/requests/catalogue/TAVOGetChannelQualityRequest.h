// TAVOGetChannelQualityRequest: request 40, wifi.getChannelQuality.
#pragma once

#include "protocol/records/TAVOGetChannelQualityRequestParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal, so the same query reaches the router directly as "cmd"
// wifi.getChannelQuality, or through <cloud>/wifi/getChannelQuality.
class TAVOGetChannelQualityRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOGetChannelQualityRequest> create() { return std::shared_ptr<TAVOGetChannelQualityRequest>(new TAVOGetChannelQualityRequest()); }
    std::string moduleNameForAPI() const override { return "wifi"; }
    std::string concreteNameForAPI() const override { return "getChannelQuality"; }
    // The reply is read by TAVOGetChannelQualityRequestParser instead of the plain envelope
    // parser.
    TAVODataParserPtr createParser() override { return TAVOGetChannelQualityRequestParser::create(); }

protected:
    TAVOGetChannelQualityRequest() = default;
};
