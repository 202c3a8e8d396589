// JTParseState: one JetJson decoder's parser: options, position, the
// string buffer, the object stack and the object cache.
//
// One pass over the bytes, recursive over containers (bounded by
// kMaxDepth so hostile input cannot exhaust the stack). Every container is
// made by the build mode of the call: the platform's ns::Array and
// ns::Dictionary, or the codec's JTArray / JTDictionary objects, or their
// mutable twins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/json/JTTokenCache.h"
#include "net/json/JsonPlatformDictionary.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

class JTParseState {
public:
    enum class Build { PlatformCollections, Collections, MutableCollections };
    // Containers nested deeper than this fail with kNestingMessage.
    static constexpr std::size_t kMaxDepth = 512;
    static constexpr const char* kNestingMessage = "Nested too deep: more than 512 levels of arrays and objects.";

    explicit JTParseState(unsigned options) : options_(options) {}

    // Decodes one document; nil on failure with the first error in error().
    ns::Value parse(const unsigned char* bytes, std::size_t length, Build build);
    const ns::ErrorPtr& error() const { return error_; }
    void clearCache() { cache_.clear(); }

private:
    // Tokens are only made where the reader meets something its loops do not
    // take, to report it; well-formed text is read byte by byte.
    enum class TokenKind { Number, String, ObjectBegin, ObjectEnd, ArrayBegin, ArrayEnd, Colon, Comma, True, False, Null };
    struct Token {
        TokenKind kind;
        const unsigned char* start;
        std::size_t length;
    };
    struct Pair {  // a member of one of the codec's own dictionaries
        ns::Value key;
        std::uint32_t keyHash;
        ns::Value value;
    };
    enum Expect : unsigned { kValue = 1, kComma = 2, kClose = 4 };
    // Where a token stands, for the error it makes there.
    enum class Place { Array, Object, MemberValue, Colon };

    void fail(const unsigned char* at, const std::string& message);
    void failUnexpectedToken(const unsigned char* at);
    void failExpectation(unsigned expect, bool inObject, const Token& token);
    bool failToken(Place place, unsigned expect);
    void skipWhitespace();
    bool toNextToken();
    bool readToken(Token& token);
    bool readLiteral(const char* word, std::size_t n);
    // The string whose opening quote is at at_: text gets its decoded bytes,
    // in the input, or in buffer_ until the next string with escapes.
    bool readString(std::string_view& text);
    bool decodeString(const unsigned char* start, const unsigned char* q, std::string_view& text);
    bool readHexQuad(const unsigned char*& q, std::uint32_t& value);
    // The number at at_: its kind and the 8 bytes of its value.
    bool readNumber(JTTokenCache::Kind& kind, std::uint64_t& bits);
    bool isValueToken(TokenKind kind) const;
    // The codec's own collections take the decoder's key hashes and share
    // cached objects; platform collections need neither. Each kind has a
    // reader of its own, so that its loops never ask which one they build.
    template <bool kPlatform>
    bool parseValue(std::size_t depth, ns::Value& out, Place place, unsigned expect);
    template <bool kPlatform>
    ns::Value stringValue(std::string_view text);
    // A string of the codec's own collections, shared through the cache.
    ns::Value cachedString(std::string_view text, std::uint32_t hash);
    template <bool kPlatform>
    ns::Value numberValue(JTTokenCache::Kind kind, std::uint64_t bits);
    template <bool kPlatform>
    bool parseArray(std::size_t depth, ns::Value& out);
    template <bool kPlatform>
    bool parseObject(std::size_t depth, ns::Value& out);
    ns::Value makeArray(std::size_t depth);
    ns::Value makeDictionary(std::size_t base);

    unsigned options_;
    const unsigned char* begin_ = nullptr;
    const unsigned char* end_ = nullptr;
    const unsigned char* at_ = nullptr;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
    Build build_ = Build::PlatformCollections;
    std::string buffer_;              // decoded string bytes
    jsonpairs::ContainerLevels levels_;  // children of the open arrays and platform objects
    std::vector<Pair> pairs_;            // children of the codec's open objects
    JTTokenCache cache_;
    ns::ErrorPtr error_;
};
