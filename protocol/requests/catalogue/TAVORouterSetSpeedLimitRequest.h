// TAVORouterSetSpeedLimitRequest: request 61, device.setspeedlimit.
#pragma once

#include "protocol/records/TAVOSetSpeedLimitParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Reads replies with TAVOSetSpeedLimitParser, which is separate from TAVOCancelSpeedLimitParser,
// though both requests use the device module and lowercase method names.
class TAVORouterSetSpeedLimitRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterSetSpeedLimitRequest> create() { return std::shared_ptr<TAVORouterSetSpeedLimitRequest>(new TAVORouterSetSpeedLimitRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "setspeedlimit"; }
    TAVODataParserPtr createParser() override { return TAVOSetSpeedLimitParser::create(); }

protected:
    TAVORouterSetSpeedLimitRequest() = default;
};
