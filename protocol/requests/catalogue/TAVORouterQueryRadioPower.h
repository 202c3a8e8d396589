// TAVORouterQueryRadioPower: request 34, router.getRadioPower.
#pragma once

#include "protocol/records/TAVORouterQueryRadioPowerParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// TAVORouterSetRadioPowerRequest writes this value through the method "updateRadioPower" and uses
// only the generic parser, while this read has its own TAVORouterQueryRadioPowerParser.
class TAVORouterQueryRadioPower : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterQueryRadioPower> create() { return std::shared_ptr<TAVORouterQueryRadioPower>(new TAVORouterQueryRadioPower()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "getRadioPower"; }
    TAVODataParserPtr createParser() override { return TAVORouterQueryRadioPowerParser::create(); }

protected:
    TAVORouterQueryRadioPower() = default;
};
