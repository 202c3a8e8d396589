// TAVOWIFIGetChannelDeviceNumRequest: request 47, wifi.getChannelDeviceNum.
#pragma once

#include "protocol/records/TAVOGetChannelDeviceNumParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Asks wifi.getChannelDeviceNum with the base class's routing; unlike the plain setters, its reply
// goes to a parser specific to this request.
class TAVOWIFIGetChannelDeviceNumRequest : public TAVORemoteHttpDataRequest {
public:
    // Instances come only from this factory, because the constructor is protected.
    static std::shared_ptr<TAVOWIFIGetChannelDeviceNumRequest> create() { return std::shared_ptr<TAVOWIFIGetChannelDeviceNumRequest>(new TAVOWIFIGetChannelDeviceNumRequest()); }
    std::string moduleNameForAPI() const override { return "wifi"; }
    std::string concreteNameForAPI() const override { return "getChannelDeviceNum"; }
    TAVODataParserPtr createParser() override { return TAVOGetChannelDeviceNumParser::create(); }

protected:
    TAVOWIFIGetChannelDeviceNumRequest() = default;
};
