// The newest application version the cloud knows.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

// Only parserVData is overridden: TAVOHttpDataParser keeps the handling of the reply around the
// payload, and this class reads vdata and returns a bool to it.
class TAVOAppQueryAppUpdateParser : public TAVOHttpDataParser {
public:
    static std::shared_ptr<TAVOAppQueryAppUpdateParser> create() { return std::shared_ptr<TAVOAppQueryAppUpdateParser>(new TAVOAppQueryAppUpdateParser()); }
    bool parserVData(const ns::Value& vdata) override;

protected:
    TAVOAppQueryAppUpdateParser() = default;
};
