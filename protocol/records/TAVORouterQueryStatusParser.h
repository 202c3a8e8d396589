// The router status reply: one TAVORouterStatus aggregate.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

class TAVORouterQueryStatusParser : public TAVOHttpDataParser {
public:
    static std::shared_ptr<TAVORouterQueryStatusParser> create() { return std::shared_ptr<TAVORouterQueryStatusParser>(new TAVORouterQueryStatusParser()); }
    // Override of the TAVOHttpDataParser payload reader for the status reply.
    bool parserVData(const ns::Value& vdata) override;

protected:
    // Protected: construct through create, which returns the parser in a shared_ptr.
    TAVORouterQueryStatusParser() = default;
};
