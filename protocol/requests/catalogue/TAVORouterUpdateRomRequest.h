// TAVORouterUpdateRomRequest: request 26, system.updateRom.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// Neither isLocal nor addressesRouter is overridden, so system.updateRom takes whatever routing
// the base class picks, and the names do not depend on it.
class TAVORouterUpdateRomRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterUpdateRomRequest> create() { return std::shared_ptr<TAVORouterUpdateRomRequest>(new TAVORouterUpdateRomRequest()); }
    std::string moduleNameForAPI() const override { return "system"; }
    std::string concreteNameForAPI() const override { return "updateRom"; }
    // A new generic HTTP parser per call reads the reply; no request-specific record type is
    // involved.
    TAVODataParserPtr createParser() override { return TAVOHttpDataParser::create(); }

protected:
    TAVORouterUpdateRomRequest() = default;
};
