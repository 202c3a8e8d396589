// TAVOCancelAccelerateRequest: request 44, device.cancelAccelerate.
#pragma once

#include "protocol/records/TAVODeviceAccelerateResultParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal. Locally it sends encrypted JSON with "cmd"
// device.cancelAccelerate; in the cloud it posts to <cloud>/device/cancelAccelerate.
class TAVOCancelAccelerateRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVOCancelAccelerateRequest> create() { return std::shared_ptr<TAVOCancelAccelerateRequest>(new TAVOCancelAccelerateRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "cancelAccelerate"; }
    // The outcome comes from TAVODeviceAccelerateResultParser, not the plain envelope parser.
    TAVODataParserPtr createParser() override { return TAVODeviceAccelerateResultParser::create(); }

protected:
    TAVOCancelAccelerateRequest() = default;
};
