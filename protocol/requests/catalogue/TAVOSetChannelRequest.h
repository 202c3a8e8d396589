// TAVOSetChannelRequest: request 50, wifi.setchannel.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// wifi.setchannel, with routing left to the base class and the reply read by the generic HTTP
// parser.
class TAVOSetChannelRequest : public TAVORemoteHttpDataRequest {
public:
    // Only way to build one, since the constructor is protected; returns a new shared instance.
    static std::shared_ptr<TAVOSetChannelRequest> create() { return std::shared_ptr<TAVOSetChannelRequest>(new TAVOSetChannelRequest()); }
    std::string moduleNameForAPI() const override { return "wifi"; }
    std::string concreteNameForAPI() const override { return "setchannel"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVOSetChannelRequest() = default;
};
