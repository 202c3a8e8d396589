// TAVORouterUpdateVirusLibrary: request 57, security.updateVirusLibrary.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Fixed names, security.updateVirusLibrary, whatever the base class decides about locality; the
// reply goes to the generic HTTP parser.
class TAVORouterUpdateVirusLibrary : public TAVORemoteHttpDataRequest {
public:
    // The protected constructor means instances come only from this factory, each one a fresh
    // shared pointer.
    static std::shared_ptr<TAVORouterUpdateVirusLibrary> create() { return std::shared_ptr<TAVORouterUpdateVirusLibrary>(new TAVORouterUpdateVirusLibrary()); }
    std::string moduleNameForAPI() const override { return "security"; }
    std::string concreteNameForAPI() const override { return "updateVirusLibrary"; }
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterUpdateVirusLibrary() = default;
};
