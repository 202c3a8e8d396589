// The Wi-Fi timer reply.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

class TAVORouterGetWIFITimeParser : public TAVOHttpDataParser {
public:
    static std::shared_ptr<TAVORouterGetWIFITimeParser> create() { return std::shared_ptr<TAVORouterGetWIFITimeParser>(new TAVORouterGetWIFITimeParser()); }
    // Gives this reply its own reading of the payload, overriding TAVOHttpDataParser.
    bool parserVData(const ns::Value& vdata) override;

protected:
    // Protected, so instances come only from create, each owned by a shared_ptr.
    TAVORouterGetWIFITimeParser() = default;
};
