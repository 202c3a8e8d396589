// The safety indicators reply.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

// Built only through create(), since the constructor is protected; its single override,
// parserVData, is where this reply's vdata is read.
class TAVOGetSafetyIndicatorsParser : public TAVOHttpDataParser {
public:
    static std::shared_ptr<TAVOGetSafetyIndicatorsParser> create() { return std::shared_ptr<TAVOGetSafetyIndicatorsParser>(new TAVOGetSafetyIndicatorsParser()); }
    bool parserVData(const ns::Value& vdata) override;

protected:
    TAVOGetSafetyIndicatorsParser() = default;
};
