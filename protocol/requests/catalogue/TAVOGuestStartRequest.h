// TAVOGuestStartRequest: request 24, device.guestnetstart.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal: "cmd" device.guestnetstart on the router, or
// <cloud>/device/guestnetstart. Settings come from the caller's parameters.
class TAVOGuestStartRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOGuestStartRequest> create() { return std::shared_ptr<TAVOGuestStartRequest>(new TAVOGuestStartRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "guestnetstart"; }
    // The plain envelope parser passes vdata through unchanged.
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVOGuestStartRequest() = default;
};
