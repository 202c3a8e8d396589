// TAVODeviceSetAliasNameRequest: request 20, device.setDevAlias.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The channel follows setIsLocal: "cmd" device.setDevAlias locally, or <cloud>/device/setDevAlias.
// The device and its new name travel in the caller's parameter dictionary.
class TAVODeviceSetAliasNameRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVODeviceSetAliasNameRequest> create() { return std::shared_ptr<TAVODeviceSetAliasNameRequest>(new TAVODeviceSetAliasNameRequest()); }
    std::string moduleNameForAPI() const override { return "device"; }
    std::string concreteNameForAPI() const override { return "setDevAlias"; }
    // The plain envelope parser gives vdata unchanged as the result.
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVODeviceSetAliasNameRequest() = default;
};
