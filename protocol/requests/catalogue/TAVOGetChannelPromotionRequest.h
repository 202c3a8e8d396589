// TAVOGetChannelPromotionRequest: request 42, wifi.getChannelPromotion.
#pragma once

#include "protocol/records/TAVOGetChannelPromotionResultParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal, so the same query reaches the router directly as "cmd"
// wifi.getChannelPromotion, or through <cloud>/wifi/getChannelPromotion.
class TAVOGetChannelPromotionRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOGetChannelPromotionRequest> create() { return std::shared_ptr<TAVOGetChannelPromotionRequest>(new TAVOGetChannelPromotionRequest()); }
    std::string moduleNameForAPI() const override { return "wifi"; }
    std::string concreteNameForAPI() const override { return "getChannelPromotion"; }
    // The reply is read by TAVOGetChannelPromotionResultParser instead of the plain envelope
    // parser.
    TAVODataParserPtr createParser() override { return TAVOGetChannelPromotionResultParser::create(); }

protected:
    TAVOGetChannelPromotionRequest() = default;
};
