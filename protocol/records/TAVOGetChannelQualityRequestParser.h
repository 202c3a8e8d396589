// The current channel and its quality per band.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

// Like the device-count parser, it overrides parserVData alone; everything else, textForError
// included, comes unchanged from TAVOHttpDataParser, and the protected constructor leaves create()
// as the way in.
class TAVOGetChannelQualityRequestParser : public TAVOHttpDataParser {
public:
    static std::shared_ptr<TAVOGetChannelQualityRequestParser> create() { return std::shared_ptr<TAVOGetChannelQualityRequestParser>(new TAVOGetChannelQualityRequestParser()); }
    bool parserVData(const ns::Value& vdata) override;

protected:
    TAVOGetChannelQualityRequestParser() = default;
};
