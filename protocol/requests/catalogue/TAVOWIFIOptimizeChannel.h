// TAVOWIFIOptimizeChannel: request 41, wifi.optimizeChannel.
#pragma once

#include "protocol/requests/TAVOTolerantEnvelopeParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// wifi.optimizeChannel, routed by the base class; its reply is read by the tolerant envelope
// parser instead of the generic HTTP parser used by most setters here.
class TAVOWIFIOptimizeChannel : public TAVORemoteHttpDataRequest {
public:
    // Only way to build one; the constructor is protected.
    static std::shared_ptr<TAVOWIFIOptimizeChannel> create() { return std::shared_ptr<TAVOWIFIOptimizeChannel>(new TAVOWIFIOptimizeChannel()); }
    std::string moduleNameForAPI() const override { return "wifi"; }
    std::string concreteNameForAPI() const override { return "optimizeChannel"; }
    TAVODataParserPtr createParser() override { return TAVOTolerantEnvelopeParser::create(); }

protected:
    TAVOWIFIOptimizeChannel() = default;
};
