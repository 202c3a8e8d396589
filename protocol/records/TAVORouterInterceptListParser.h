// The intercepted pages and the last clean time.
#pragma once

#include "protocol/requests/TAVOHttpDataParser.h"

class TAVORouterInterceptListParser : public TAVOHttpDataParser {
public:
    // Wraps a raw new in a shared_ptr, since std::make_shared cannot call the protected
    // constructor below.
    static std::shared_ptr<TAVORouterInterceptListParser> create() { return std::shared_ptr<TAVORouterInterceptListParser>(new TAVORouterInterceptListParser()); }
    // Overrides TAVOHttpDataParser's payload reader for this reply.
    bool parserVData(const ns::Value& vdata) override;

protected:
    TAVORouterInterceptListParser() = default;
};
