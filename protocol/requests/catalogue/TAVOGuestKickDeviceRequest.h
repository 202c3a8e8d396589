// TAVOGuestKickDeviceRequest: request 23, device.guestnetdelete.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal: "cmd" device.guestnetdelete on the router, or
// <cloud>/device/guestnetdelete. The guest to remove comes from the caller's parameters.
class TAVOGuestKickDeviceRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOGuestKickDeviceRequest> create() { return std::shared_ptr<TAVOGuestKickDeviceRequest>(new TAVOGuestKickDeviceRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "guestnetdelete"; }
    // The plain envelope parser passes vdata through unchanged.
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVOGuestKickDeviceRequest() = default;
};
