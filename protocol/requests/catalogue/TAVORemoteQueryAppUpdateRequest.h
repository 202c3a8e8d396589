// TAVORemoteQueryAppUpdateRequest: request 61 of the application-information provider, system.getLatestApp, always in the cloud.
#pragma once

#include "protocol/records/TAVOAppQueryAppUpdateParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The class adds no fields of its own and only supplies fixed names, flags and a parser choice, so
// any request data comes through the base class.
class TAVORemoteQueryAppUpdateRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORemoteQueryAppUpdateRequest> create() { return std::shared_ptr<TAVORemoteQueryAppUpdateRequest>(new TAVORemoteQueryAppUpdateRequest()); }
    std::string moduleNameForAPI() const override { return "system"; }
    std::string concreteNameForAPI() const override { return "getLatestApp"; }
    bool isLocal() const override { return false; }
    bool addressesRouter() const override { return false; }
    // The reply is read by a TAVOAppQueryAppUpdateParser, and no param from this request is handed
    // to it.
    TAVODataParserPtr createParser() override { return TAVOAppQueryAppUpdateParser::create(); }

protected:
    TAVORemoteQueryAppUpdateRequest() = default;
};
