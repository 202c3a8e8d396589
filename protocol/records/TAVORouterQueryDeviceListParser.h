// The connected-device list with the router's totals.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

class TAVORouterQueryDeviceListParser : public TAVOHttpDataParser {
public:
    // Uses new, not std::make_shared, which cannot reach the protected constructor;
    // TAVORouterJoiningDevice instead derives a local type to allow it.
    static std::shared_ptr<TAVORouterQueryDeviceListParser> create() { return std::shared_ptr<TAVORouterQueryDeviceListParser>(new TAVORouterQueryDeviceListParser()); }
    // Overrides the base parser's payload hook.
    bool parserVData(const ns::Value& vdata) override;

protected:
    TAVORouterQueryDeviceListParser() = default;
};
