// libFuzzer target: the reply of every numbered request. The first byte
// picks the request; the rest is the reply body, read through that
// request's own parser: the envelope ("errcode", "errdesc", "vdata") and
// then the router records the payload becomes. Nothing may crash, hang or
// read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "protocol/requests/TAVOHttpDataParser.h"
#include "protocol/requests/TAVORequestCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& rows = TAVORequestCatalogue::rows();
    const auto& row = rows[data[0] % rows.size()];
    auto request = TAVORequestCatalogue::createRequest(row.className);
    if (!request) std::abort();  // every row names a registered class
    auto parser = request->createParser();
    if (!parser) return 0;
    try {
        parser->parseNewData(ns::Data(data + 1, size - 1));
    } catch (const std::exception&) {
        // A payload of the wrong shape: the request reports it as a parse
        // error, as it does for every std::exception.
    }
    return 0;
}
