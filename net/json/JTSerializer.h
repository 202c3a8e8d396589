// JTSerializer: the JetJson encoder. Writes arrays, dictionaries (in their
// own order), strings, numbers, booleans and null as compact or indented
// UTF-8 JSON, as text or as bytes. Integers are written exactly, doubles
// with "%.17g"; strings must be valid UTF-8. Nesting deeper than kMaxDepth
// fails cleanly (a mutable collection that contains itself, for one).
// Failures give nil and the first error (domain "JTErrorDomain", code -1).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "net/json/JetJsonOptions.h"
#include "net/json/JsonTextBuffer.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class JTSerializer : public ns::Object {
public:
    static constexpr std::size_t kMaxDepth = 512;
    static constexpr const char* kNestingMessage = "Nested too deep: more than 512 levels of arrays and objects.";

    static std::shared_ptr<JTSerializer> serializer() { return std::shared_ptr<JTSerializer>(new JTSerializer()); }
    // A one-off serializer for one call.
    static ns::Value serializeObject(const ns::Value& object, unsigned options, unsigned encodeOption,
                                     ns::ErrorPtr* error = nullptr) {
        return serializer()->serialize(object, options, encodeOption, error);
    }

    // options: kJTSerializeOption* bits; encodeOption: the result type
    // (kJTEncodeOptionAsData / AsString) plus the kJTEncodeOption* checks.
    // A string value, a data value, or nil with error set.
    ns::Value serialize(const ns::Value& object, unsigned options, unsigned encodeOption, ns::ErrorPtr* error = nullptr);

private:
    JTSerializer() = default;
    void fail(const std::string& message);
    // The structure's writer comes in a compact and a pretty form, so that
    // compact text (nearly all of it) tests no layout option per bracket.
    template <bool Pretty>
    bool encodeTree(const ns::Value& root);
    bool encodeScalar(const ns::Value& value);
    bool encodeString(std::string_view text, bool quotes);
    bool encodeDouble(double d);

    JsonTextBuffer out_;
    unsigned options_ = 0;
    unsigned encodeOption_ = 0;
    ns::ErrorPtr error_;
};
