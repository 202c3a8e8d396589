// TAVORoutersListRequest: request 0, router.getRouterList, always in the cloud.
#pragma once

#include "protocol/records/TAVORoutersListParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Like the unbind request, fixed to the cloud: isLocal and addressesRouter both return false, so
// the account's router list is asked for without targeting any one router.
class TAVORoutersListRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORoutersListRequest> create() { return std::shared_ptr<TAVORoutersListRequest>(new TAVORoutersListRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "getRouterList"; }
    bool isLocal() const override { return false; }
    bool addressesRouter() const override { return false; }
    // The reply goes to a list-specific parser rather than the generic one.
    TAVODataParserPtr createParser() override { return TAVORoutersListParser::create(); }

protected:
    TAVORoutersListRequest() = default;
};
