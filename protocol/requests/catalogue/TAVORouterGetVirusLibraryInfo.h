// TAVORouterGetVirusLibraryInfo: request 56, security.getVirusLibraryInfo.
#pragma once

#include "protocol/records/TAVOGetVirusLibraryInfoParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The class name has no Request suffix, unlike most classes here, but it is built and answered
// like every other request, through create() and its own record parser.
class TAVORouterGetVirusLibraryInfo : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterGetVirusLibraryInfo> create() { return std::shared_ptr<TAVORouterGetVirusLibraryInfo>(new TAVORouterGetVirusLibraryInfo()); }
    std::string moduleNameForAPI() const override { return "security"; }
    std::string concreteNameForAPI() const override { return "getVirusLibraryInfo"; }
    TAVODataParserPtr createParser() override { return TAVOGetVirusLibraryInfoParser::create(); }

protected:
    // Protected, so create() is the public way to build it.
    TAVORouterGetVirusLibraryInfo() = default;
};
