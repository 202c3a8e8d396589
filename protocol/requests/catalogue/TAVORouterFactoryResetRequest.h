// TAVORouterFactoryResetRequest: request 63, router.factoryReset.
#pragma once

#include "protocol/requests/TAVOTolerantEnvelopeParser.h"
#include "protocol/requests/TAVORemoteHttpDataRequest.h"

// The only request in this catalogue whose reply goes to TAVOTolerantEnvelopeParser; apart from
// that it is a plain router call that uses the base class flags.
class TAVORouterFactoryResetRequest : public TAVORemoteHttpDataRequest {
public:
    static std::shared_ptr<TAVORouterFactoryResetRequest> create() { return std::shared_ptr<TAVORouterFactoryResetRequest>(new TAVORouterFactoryResetRequest()); }
    std::string moduleNameForAPI() const override { return "router"; }
    std::string concreteNameForAPI() const override { return "factoryReset"; }
    // No param is passed to this parser.
    TAVODataParserPtr createParser() override { return TAVOTolerantEnvelopeParser::create(); }

protected:
    TAVORouterFactoryResetRequest() = default;
};
