// The ROM upgrade progress reply.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

class TAVORouterRomUpdateProgressParser : public TAVOHttpDataParser {
public:
    // Each call makes a new parser; new is used because std::make_shared cannot call the protected
    // constructor.
    static std::shared_ptr<TAVORouterRomUpdateProgressParser> create() { return std::shared_ptr<TAVORouterRomUpdateProgressParser>(new TAVORouterRomUpdateProgressParser()); }
    // Overrides the payload reader declared in TAVOHttpDataParser.
    bool parserVData(const ns::Value& vdata) override;

protected:
    TAVORouterRomUpdateProgressParser() = default;
};
