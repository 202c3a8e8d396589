// The ROM check reply.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

class TAVOQueryRomUpdateParser : public TAVOHttpDataParser {
public:
    // Uses new because std::make_shared cannot call the protected constructor.
    static std::shared_ptr<TAVOQueryRomUpdateParser> create() { return std::shared_ptr<TAVOQueryRomUpdateParser>(new TAVOQueryRomUpdateParser()); }
    // Override of the payload hook declared by TAVOHttpDataParser.
    bool parserVData(const ns::Value& vdata) override;

protected:
    TAVOQueryRomUpdateParser() = default;
};
