#include "core/crypto/StringAddition.h"

#include <algorithm>

#include "core/crypto/Base64Codec.h"
#include "core/crypto/DataMd5.h"
#include "core/crypto/TextBytes.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/StringEncoding.h"

std::string KXMd5String(const std::string& text) {
    return md5(ns::Data::fromString(textbytes::upToFirstZero(text)));
}

std::string URLEncode(const std::string& text) {
    // The platform's escaping leaves letters, digits and "-_.!~*'()" plus the
    // URL delimiters alone; these are escaped as well, so that only letters,
    // digits, "-", "." and "_" remain as they are.
    static constexpr std::string_view kAlsoEscaped = ":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`";
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // ASCII, as nearly every form value is (Base64, numbers, keys): the
        // same result byte by byte, without reading characters and sets. The
        // session key's wrapping spent more time here than in its cipher.
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string out;
        out.reserve(text.size() + text.size() / 2);
        for (const char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_') {
                out += c;
                continue;
            }
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
        return out;
    }
    return ns::str::addingPercentEscapes(text, {}, kAlsoEscaped).value_or("");
}

std::optional<std::string> URLDecode(const std::string& text) { return ns::str::removingPercentEncoding(text); }

std::optional<std::string> KXBase64Encoding(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return Base64Codec::encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::optional<std::string> KXBase64Decoding(const std::string& text) {
    auto decoded = KXBase64DecodeToData(text);
    if (!decoded) return std::nullopt;
    return ns::str::fromData(*decoded, ns::kASCIIStringEncoding);
}

std::optional<ns::Data> KXBase64DecodeToData(std::string_view text) {
    // Decoding already refuses every non-ASCII byte before the first zero
    // byte, where it stops; the text must be ASCII past that point as well.
    if (const auto zero = text.find('\0'); zero != std::string_view::npos)
        for (const unsigned char c : text.substr(zero))
            if (c >= 0x80) return std::nullopt;
    return Base64Codec::decodeStrict(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
