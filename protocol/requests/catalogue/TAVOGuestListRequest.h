// TAVOGuestListRequest: request 22, device.guestnetlist.
#pragma once

#include "protocol/records/TAVORouterGuestListParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal: "cmd" device.guestnetlist on the router, or
// <cloud>/device/guestnetlist.
class TAVOGuestListRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOGuestListRequest> create() { return std::shared_ptr<TAVOGuestListRequest>(new TAVOGuestListRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "guestnetlist"; }
    // The guest list reply is read by TAVORouterGuestListParser, not the plain envelope parser.
    TAVODataParserPtr createParser() override { return TAVORouterGuestListParser::create(); }

protected:
    TAVOGuestListRequest() = default;
};
