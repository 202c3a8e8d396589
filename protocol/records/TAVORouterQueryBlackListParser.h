// The blacklist reply.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

class TAVORouterQueryBlackListParser : public TAVOHttpDataParser {
public:
    static std::shared_ptr<TAVORouterQueryBlackListParser> create() { return std::shared_ptr<TAVORouterQueryBlackListParser>(new TAVORouterQueryBlackListParser()); }
    // This reply's payload reader, overriding the one declared by TAVOHttpDataParser.
    bool parserVData(const ns::Value& vdata) override;

protected:
    // Kept protected, so every instance is made by create and held by a shared_ptr.
    TAVORouterQueryBlackListParser() = default;
};
