// TAVORouterCancelSpeedLimitRequest: request 62, device.cancelspeedlimit.
#pragma once

#include "protocol/records/TAVOCancelSpeedLimitParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Read with its own TAVOCancelSpeedLimitParser rather than the parser of
// TAVORouterSetSpeedLimitRequest, even though both sit in the device module.
class TAVORouterCancelSpeedLimitRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterCancelSpeedLimitRequest> create() { return std::shared_ptr<TAVORouterCancelSpeedLimitRequest>(new TAVORouterCancelSpeedLimitRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    // The name is all lowercase, unlike most names here, and it is returned exactly as written, so
    // keep its case.
    std::string concreteNameForAPI() const override { return "cancelspeedlimit"; }
    TAVODataParserPtr createParser() override { return TAVOCancelSpeedLimitParser::create(); }

protected:
    TAVORouterCancelSpeedLimitRequest() = default;
};
