// The protection elapse figure ("num", taken unchanged).
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

// Reads vdata through its parserVData override; other behaviour, textForError included, comes
// unchanged from TAVOHttpDataParser, and the protected constructor makes create() the public way
// in.
class TAVOGetProtectionElapseParser : public TAVOHttpDataParser {
public:
    static std::shared_ptr<TAVOGetProtectionElapseParser> create() { return std::shared_ptr<TAVOGetProtectionElapseParser>(new TAVOGetProtectionElapseParser()); }
    bool parserVData(const ns::Value& vdata) override;

protected:
    TAVOGetProtectionElapseParser() = default;
};
