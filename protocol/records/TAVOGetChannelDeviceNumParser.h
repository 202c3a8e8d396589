// The number of devices heard per band.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

// Overrides parserVData alone and inherits the rest, textForError included, from
// TAVOHttpDataParser, unlike TAVODeviceAccelerateResultParser, which overrides textForError.
class TAVOGetChannelDeviceNumParser : public TAVOHttpDataParser {
public:
    static std::shared_ptr<TAVOGetChannelDeviceNumParser> create() { return std::shared_ptr<TAVOGetChannelDeviceNumParser>(new TAVOGetChannelDeviceNumParser()); }
    bool parserVData(const ns::Value& vdata) override;

protected:
    TAVOGetChannelDeviceNumParser() = default;
};
