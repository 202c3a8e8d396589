// Both decoders against nlohmann-json on generated valid documents, in
// every layout nlohmann writes (compact, indented, ASCII-only escapes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "JsonDocumentGenerator.h"
#include "net/json/JSONDecoder.h"
#include "net/json/TinyJsonParser.h"

namespace {

// Whether a decoded value says what nlohmann read. Number kinds may differ
// where the codecs choose differently (TinyJson keeps exact decimals, JetJson
// reads "-0" as a double); the values must not.
::testing::AssertionResult matches(const ns::Value& v, const nlohmann::json& j, const std::string& path = "$") {
    auto fail = [&]() {
        return ::testing::AssertionFailure() << path << ": decoded " << v.description() << ", expected " << j.dump();
    };
    switch (j.type()) {
        case nlohmann::json::value_t::null: return v.isNull() ? ::testing::AssertionSuccess() : fail();
        case nlohmann::json::value_t::boolean:
            return v.isBool() && v.boolValue() == j.get<bool>() ? ::testing::AssertionSuccess() : fail();
        case nlohmann::json::value_t::number_integer:
        // Integers are compared as text, so no precision is lost above 2^53. A double is accepted
        // only as zero where nlohmann holds 0, which is the "-0" case in the note above.
        case nlohmann::json::value_t::number_unsigned: {
            const std::string expected = j.dump();
            if (v.isDecimal()) return v.decimalText() == expected ? ::testing::AssertionSuccess() : fail();
            if (v.kind() == ns::ValueKind::Integer)
                return std::to_string(v.longLongValue()) == expected ? ::testing::AssertionSuccess() : fail();
            if (v.kind() == ns::ValueKind::Unsigned)
                return std::to_string(v.unsignedLongLongValue()) == expected ? ::testing::AssertionSuccess() : fail();
            if (v.isDouble() && expected == "0" && v.doubleValue() == 0) return ::testing::AssertionSuccess();
            return fail();
        }
        // Decimal text is run through strtod and must equal nlohmann's double exactly, so both
        // sides must round the same way.
        case nlohmann::json::value_t::number_float: {
            const double expected = j.get<double>();
            if (v.isDecimal())
                return std::strtod(v.decimalText().c_str(), nullptr) == expected ? ::testing::AssertionSuccess()
                                                                                 : fail();
            return v.isDouble() && v.doubleValue() == expected ? ::testing::AssertionSuccess() : fail();
        }
        case nlohmann::json::value_t::string:
            return v.isString() && v.asString() == j.get<std::string>() ? ::testing::AssertionSuccess() : fail();
        // Arrays are compared element by element, with the path growing like $[0][2]. The first
        // failing result is returned as is, so its path survives.
        case nlohmann::json::value_t::array: {
            if (!v.isArray() || v.count() != j.size()) return fail();
            for (std::size_t i = 0; i < j.size(); ++i) {
                auto r = matches(v[i], j[i], path + "[" + std::to_string(i) + "]");
                if (!r) return r;
            }
            return ::testing::AssertionSuccess();
        }
        // Counts must match, and every nlohmann key must be found with a matching value.
        case nlohmann::json::value_t::object: {
            if (!v.isDictionary() || v.count() != j.size()) return fail();
            for (const auto& [key, item] : j.items()) {
                const ns::Value* found = v.asDictionary().find(key);
                if (!found) return fail() << " (missing key " << key << ")";
                auto r = matches(*found, item, path + "." + key);
                if (!r) return r;
            }
            return ::testing::AssertionSuccess();
        }
        // Any other nlohmann type never matches.
        default: return fail();
    }
}

}  // namespace

TEST(JsonDecoderDifferential, BothDecodersAgreeWithNlohmannOnValidDocuments) {
    // The fixed seed makes the generated documents the same on every run.
    jsontest::JsonDocumentGenerator generator(20261210);
    // The same decoder is reused for all documents, so its cache carries state from one document
    // to the next.
    auto jet = JSONDecoder::decoder();  // one decoder: its cache spans the documents
    auto tiny = TinyJsonParser::create();
    for (int i = 0; i < 1500; ++i) {
        const nlohmann::json doc = generator.document();
        // Every third document is indented by 2 and the rest are compact. i % 4 == 1 escapes
        // non-ASCII, so i = 9 is both indented and ASCII-only.
        const int indent = i % 3 == 0 ? 2 : -1;
        const bool asciiOnly = i % 4 == 1;
        const std::string text = doc.dump(indent, ' ', asciiOnly);
        // The reference is what nlohmann reads back from this same text, not the generated tree,
        // because the decoders see only the text.
        const nlohmann::json reread = nlohmann::json::parse(text);

        ns::ErrorPtr error;
        const ns::Value a = jet->objectWithUTF8String(text.data(), text.size(), &error);
        ASSERT_TRUE(matches(a, reread)) << text << (error ? "\n" + error->localizedDescription() : "");
        const ns::Value b = tiny->objectWithString(std::string_view(text), &error);
        ASSERT_TRUE(matches(b, reread)) << text << (error ? "\n" + error->localizedDescription() : "");
    }
}

TEST(JsonDecoderDifferential, LargeDocumentsAgreeAndOutliveTheirDecoders) {
    // Documents this large are made in the decoders' arenas: trees kept
    // past the next decodes (and past the decoders) stay whole.
    jsontest::JsonDocumentGenerator generator(20261212);
    std::vector<std::pair<ns::Value, nlohmann::json>> kept;
    {
        auto jet = JSONDecoder::decoder();
        auto tiny = TinyJsonParser::create();
        for (int i = 0; i < 6; ++i) {
            // Generated documents are appended until the compact text is at least 65536 bytes.
            nlohmann::json doc = nlohmann::json::array();
            while (doc.dump().size() < 64 * 1024) doc.push_back(generator.document());
            // Even rounds are compact; odd rounds use an indent of 1.
            const std::string text = doc.dump(i % 2 == 0 ? -1 : 1);
            ns::Value a = jet->objectWithUTF8String(text.data(), text.size(), nullptr);
            ns::Value b = tiny->objectWithString(std::string_view(text), nullptr);
            ASSERT_TRUE(matches(a, doc)) << i;
            ASSERT_TRUE(matches(b, doc)) << i;
            // Only a subtree of a is kept, so it must stay valid after its root goes out of scope
            // at the end of the iteration.
            kept.emplace_back(a[i], doc[i]);  // a part of the tree only
            kept.emplace_back(std::move(b), doc);
        }
    }
    // Both decoders are destroyed by now; every kept tree must still match its document.
    for (const auto& [value, doc] : kept) EXPECT_TRUE(matches(value, doc));
}
