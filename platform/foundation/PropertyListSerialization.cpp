/*
 * Reads and writes XML property lists over the Value type. Writing first validates the tree: no
 * nil, null or object values, and nesting within kMaxDepth. writeValue then emits tab-indented
 * elements, with data as Base64 through OpenSSL and dates as whole-second UTC text. Reading strips
 * a UTF-8 byte order mark and hands the text to PlistReader, a small recursive-descent reader.
 * PlistReader accepts either the plist wrapper or a bare value and rejects anything left over
 * after the root. The file helpers at the end join these steps with file input and output and keep
 * only dictionaries or arrays as roots.
 */
#include "platform/foundation/PropertyListSerialization.h"

#include <openssl/evp.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/foundation/CocoaError.h"
#include "platform/foundation/FileData.h"
#include "platform/foundation/Utf16.h"

namespace ns {

namespace {

// ------------------------------------------------------------------ Base64

std::string base64Encode(const Data& data) {
    // EVP_EncodeBlock writes 4 characters per 3 input bytes, rounded up, plus a terminating NUL.
    // For 4 bytes that is 8 characters plus 1; resizing to n then drops the NUL.
    std::string out(4 * ((data.length() + 2) / 3) + 1, '\0');
    // Empty data skips the call, so the result is an empty string.
    int n = data.empty() ? 0 : EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.bytes(), static_cast<int>(data.length()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// White space is skipped; anything else outside the alphabet, or a length
// that is not a whole number of quads, fails.
std::optional<Data> base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
        if (!ok) return std::nullopt;
        clean.push_back(c);
    }
    // The length is checked after white space is removed, so "QUJD\nRA==" is cleaned to 8
    // characters and passes.
    if (clean.size() % 4 != 0) return std::nullopt;
    if (clean.empty()) return Data();
    // Padding is counted only from the last two characters, so there are at most two.
    std::size_t padding = 0;
    if (clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
    // '=' may only end the text.
    if (clean.find('=') < clean.size() - padding) return std::nullopt;
    // EVP_DecodeBlock emits 3 bytes for every quad, including zero bytes for the padding, so the
    // padding is subtracted afterwards. "QQ==" gives n = 3, and 3 - 2 leaves 1 byte.
    Data out = Data::withLength(clean.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.mutableBytes(), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    out.setLength(static_cast<std::size_t>(n) - padding);
    return out;
}

// ------------------------------------------------------------------ dates

std::string isoDate(const Date& date) {
    // floor drops fractional seconds toward the earlier time even before 1970, so -0.5 becomes -1
    // and prints as 1969-12-31T23:59:59Z.
    double secs = std::floor(date.timeIntervalSince1970());
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    // When gmtime_r cannot convert the time, the epoch text is written instead.
    if (!gmtime_r(&t, &tm)) return "1970-01-01T00:00:00Z";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<Date> parseIsoDate(std::string_view s) {
    int y, mo, d, h, mi, sec;
    char z;
    std::string text(s);
    // Only the exact 20-character form "YYYY-MM-DDTHH:MM:SSZ" is accepted. All seven fields must
    // scan, and the last character must be Z.
    if (text.size() != 20 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &z) != 7 || z != 'Z') {
        return std::nullopt;
    }
    // The day is not checked against the month's length. timegm normalises out-of-range fields, so
    // February 31 of a non-leap year becomes March 3, and second 60 rolls into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60 || h < 0 || mi < 0 || sec < 0) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    return Date::withTimeIntervalSince1970(static_cast<double>(timegm(&tm)));
}

// ------------------------------------------------------------------ writing

void appendEscaped(std::string& out, std::string_view s) {
    // Only &, < and > are escaped, because output text appears only inside element content, never
    // in attributes.
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out.push_back(c);
        }
    }
}

// NaN and the infinities are written as words that real() in the reader accepts back.
std::string realText(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
    return formatDouble(d);
}

// Depth counts from 1, the same way the reader counts. Keys need no check because they are
// strings; nil, null and objects have no property list form.
bool validPlist(const Value& v, int depth) {
    if (depth > PropertyListSerialization::kMaxDepth) return false;
    switch (v.kind()) {
        case ValueKind::Nil:
        case ValueKind::Null:
        case ValueKind::Object:
            return false;
        case ValueKind::Array:
            for (const Value& item : v.asArray()) {
                if (!validPlist(item, depth + 1)) return false;
            }
            return true;
        case ValueKind::Dictionary:
            for (const auto& [key, item] : v.asDictionary()) {
                if (!validPlist(item, depth + 1)) return false;
            }
            return true;
        default:
            return true;
    }
}

// Each value is written on its own line, indented by indent tabs, and a container's closing tag
// gets the same indent. An array holding 1 at indent 0 becomes
// "<array>\n\t<integer>1</integer>\n</array>\n".
void writeValue(std::string& out, const Value& v, int indent) {
    std::string tabs(static_cast<std::size_t>(indent), '\t');
    out += tabs;
    switch (v.kind()) {
        case ValueKind::Bool: out += v.boolValue() ? "<true/>" : "<false/>"; break;
        case ValueKind::Integer:
        case ValueKind::Unsigned: out += "<integer>" + v.stringValue() + "</integer>"; break;
        case ValueKind::Double: out += "<real>" + realText(v.doubleValue()) + "</real>"; break;
        case ValueKind::Decimal: out += "<real>" + v.decimalText() + "</real>"; break;
        case ValueKind::String:
            out += "<string>";
            appendEscaped(out, v.asString());
            out += "</string>";
            break;
        case ValueKind::Data: out += "<data>" + base64Encode(v.asData()) + "</data>"; break;
        case ValueKind::Date: out += "<date>" + isoDate(v.asDate()) + "</date>"; break;
        case ValueKind::Array:
            if (v.asArray().empty()) {
                out += "<array/>";
                break;
            }
            out += "<array>\n";
            for (const Value& item : v.asArray()) writeValue(out, item, indent + 1);
            out += tabs + "</array>";
            break;
        case ValueKind::Dictionary:
            if (v.asDictionary().empty()) {
                out += "<dict/>";
                break;
            }
            out += "<dict>\n";
            for (const auto& [key, item] : v.asDictionary()) {
                // A key is indented one tab deeper than its dict tag, at the same level as its
                // value.
                out += tabs + "\t<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                writeValue(out, item, indent + 1);
            }
            out += tabs + "</dict>";
            break;
        // A kind that validation excludes would leave only the indent and a newline.
        default: break;  // excluded by validation
    }
    out.push_back('\n');
}

// ------------------------------------------------------------------ reading

// A small XML reader for exactly what property lists use: elements without
// namespaces, text with the five entities and character references, CDATA,
// comments, processing instructions and a document type line.
class PlistReader {
public:
    explicit PlistReader(std::string_view text) : s_(text) {}

    // If the first element is not plist, mark rewinds to its opening tag so the bare value is
    // parsed as the root. An empty <plist/> is refused, and any content after the root fails.
    std::optional<Value> document() {
        skipMisc();
        std::string name;
        bool empty = false;
        std::size_t mark = pos_;
        if (!openTag(name, empty)) return std::nullopt;
        std::optional<Value> root;
        if (name == "plist") {
            if (empty) return std::nullopt;
            skipMisc();
            root = value(1);
            if (!root) return std::nullopt;
            skipMisc();
            if (!closeTag("plist")) return std::nullopt;
        } else {
            pos_ = mark;  // a bare value without the plist element
            root = value(1);
            if (!root) return std::nullopt;
        }
        skipMisc();
        if (pos_ != s_.size()) return std::nullopt;
        return root;
    }

private:
    bool atEnd() const { return pos_ >= s_.size(); }
    bool startsWith(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipSpace() {
        while (!atEnd() && isSpace(s_[pos_])) ++pos_;
    }
    // When the terminator is missing, pos_ stays where it was.
    bool skipPast(std::string_view end) {
        std::size_t at = s_.find(end, pos_);
        if (at == std::string_view::npos) return false;
        pos_ = at + end.size();
        return true;
    }

    // White space, comments, processing instructions and a document type
    // line (with an internal subset in brackets).
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipPast("?>")) return false;
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (startsWith("<!DOCTYPE")) {
                // Brackets are counted so that a '>' inside the internal subset does not end the
                // document type line.
                int brackets = 0;
                for (++pos_; !atEnd(); ++pos_) {
                    char c = s_[pos_];
                    if (c == '[') ++brackets;
                    else if (c == ']') --brackets;
                    else if (c == '>' && brackets <= 0) break;
                }
                if (atEnd()) return false;
                ++pos_;
            } else {
                return true;
            }
        }
    }

    // "<name attr="v" ...>" or "<name .../>"; attributes are skipped.
    bool openTag(std::string& name, bool& empty) {
        if (atEnd() || s_[pos_] != '<') return false;
        ++pos_;
        std::size_t start = pos_;
        while (!atEnd() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' || s_[pos_] == '-' || s_[pos_] == ':')) ++pos_;
        if (pos_ == start) return false;
        name.assign(s_.substr(start, pos_ - start));
        char quote = 0;
        // Attribute values are skipped with their quotes tracked, so a '>' inside quotes does not
        // end the tag; a '<' outside quotes fails. The tag is empty when '/' comes right before
        // '>'.
        for (; !atEnd(); ++pos_) {
            char c = s_[pos_];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                empty = pos_ > start && s_[pos_ - 1] == '/';
                ++pos_;
                return true;
            } else if (c == '<') {
                return false;
            }
        }
        return false;
    }

    // White space is allowed before the '>', so "</dict >" closes a dict.
    bool closeTag(std::string_view name) {
        if (!startsWith("</")) return false;
        pos_ += 2;
        if (s_.substr(pos_, name.size()) != name) return false;
        pos_ += name.size();
        skipSpace();
        if (atEnd() || s_[pos_] != '>') return false;
        ++pos_;
        return true;
    }

    // Character data up to the closing tag of `name`, entities decoded.
    std::optional<std::string> text(std::string_view name) {
        // CDATA is copied verbatim and comments are dropped. Any other markup fails, so elements
        // cannot nest inside text. The finished text must be valid UTF-8.
        std::string out;
        for (;;) {
            if (atEnd()) return std::nullopt;
            char c = s_[pos_];
            if (c == '<') {
                if (startsWith("<![CDATA[")) {
                    std::size_t at = s_.find("]]>", pos_ + 9);
                    if (at == std::string_view::npos) return std::nullopt;
                    out.append(s_.substr(pos_ + 9, at - pos_ - 9));
                    pos_ = at + 3;
                } else if (startsWith("<!--")) {
                    if (!skipPast("-->")) return std::nullopt;
                } else if (closeTag(name)) {
                    if (!utf16::isValidUtf8(out)) return std::nullopt;
                    return out;
                } else {
                    return std::nullopt;
                }
            } else if (c == '&') {
                // At most 12 characters may lie between '&' and ';', which is room for
                // "&#x10FFFF;".
                std::size_t semi = s_.find(';', pos_);
                if (semi == std::string_view::npos || semi - pos_ > 12) return std::nullopt;
                std::string_view entity = s_.substr(pos_ + 1, semi - pos_ - 1);
                if (entity == "lt") out.push_back('<');
                else if (entity == "gt") out.push_back('>');
                else if (entity == "amp") out.push_back('&');
                else if (entity == "quot") out.push_back('"');
                else if (entity == "apos") out.push_back('\'');
                else if (entity.size() > 1 && entity[0] == '#') {
                    bool hex = entity[1] == 'x' || entity[1] == 'X';
                    std::string digits(entity.substr(hex ? 2 : 1));
                    if (digits.empty()) return std::nullopt;
                    char* end = nullptr;
                    unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                    // Trailing non-digits, NUL, values beyond U+10FFFF and surrogates are all
                    // refused. "&#65;" appends 'A'.
                    if (*end || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
                    utf16::appendUtf8(out, static_cast<char32_t>(cp));
                } else {
                    return std::nullopt;
                }
                pos_ = semi + 1;
            } else {
                out.push_back(c);
                ++pos_;
            }
        }
    }

    // Numbers, dates and data have their surrounding white space trimmed; strings and keys use
    // scalarTextRaw instead.
    std::optional<std::string> scalarText(const std::string& name, bool empty) {
        if (empty) return std::string();
        auto t = text(name);
        if (!t) return std::nullopt;
        std::size_t b = 0, e = t->size();
        while (b < e && isSpace((*t)[b])) ++b;
        while (e > b && isSpace((*t)[e - 1])) --e;
        return t->substr(b, e - b);
    }

    // Only an optional sign followed by digits is accepted. Negative text goes through strtoll;
    // other text goes through strtoull without the sign. Values up to INT64_MAX become signed and
    // larger ones become unsigned, so "18446744073709551615" is unsigned while
    // "-9223372036854775809" fails with ERANGE.
    static std::optional<Value> integer(const std::string& t) {
        if (t.empty()) return std::nullopt;
        std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
        if (i == t.size()) return std::nullopt;
        for (std::size_t k = i; k < t.size(); ++k) {
            if (t[k] < '0' || t[k] > '9') return std::nullopt;
        }
        errno = 0;
        if (t[0] == '-') {
            long long v = std::strtoll(t.c_str(), nullptr, 10);
            if (errno == ERANGE) return std::nullopt;
            return Value(static_cast<std::int64_t>(v));
        }
        unsigned long long u = std::strtoull(t.c_str() + i, nullptr, 10);
        if (errno == ERANGE) return std::nullopt;
        if (u <= static_cast<unsigned long long>(INT64_MAX)) return Value(static_cast<std::int64_t>(u));
        return Value(static_cast<std::uint64_t>(u));
    }

    // The word forms are matched first. Empty text is refused before strtod, which would otherwise
    // read it as 0 with nothing left over; any unconsumed character also fails.
    static std::optional<Value> real(const std::string& t) {
        if (t == "nan") return Value(std::nan(""));
        if (t == "+infinity" || t == "inf" || t == "infinity") return Value(HUGE_VAL);
        if (t == "-infinity" || t == "-inf") return Value(-HUGE_VAL);
        if (t.empty()) return std::nullopt;
        char* end = nullptr;
        double d = std::strtod(t.c_str(), &end);
        if (*end) return std::nullopt;
        return Value(d);
    }

    // Dispatches on the tag name, and an unknown tag fails. A dict reads key and value pairs until
    // its closing tag, an array reads values until its own, and each child is one level deeper.
    std::optional<Value> value(int depth) {
        if (depth > PropertyListSerialization::kMaxDepth) return std::nullopt;
        skipMisc();
        std::string name;
        bool empty = false;
        if (!openTag(name, empty)) return std::nullopt;
        if (name == "dict") {
            Dictionary dict;
            if (empty) return Value(std::move(dict));
            for (;;) {
                if (!skipMisc()) return std::nullopt;
                if (closeTag("dict")) return Value(std::move(dict));
                std::string keyTag;
                bool keyEmpty = false;
                if (!openTag(keyTag, keyEmpty) || keyTag != "key") return std::nullopt;
                auto key = scalarTextRaw(keyTag, keyEmpty);
                if (!key) return std::nullopt;
                auto item = value(depth + 1);
                if (!item) return std::nullopt;
                dict.set(std::move(*key), std::move(*item));
            }
        }
        if (name == "array") {
            Array array;
            if (empty) return Value(std::move(array));
            for (;;) {
                if (!skipMisc()) return std::nullopt;
                if (closeTag("array")) return Value(std::move(array));
                auto item = value(depth + 1);
                if (!item) return std::nullopt;
                array.push_back(std::move(*item));
            }
        }
        if (name == "string") {
            auto t = scalarTextRaw(name, empty);
            if (!t) return std::nullopt;
            return Value(std::move(*t));
        }
        // true and false may be an empty element or have a closing tag, but they cannot hold
        // content.
        if (name == "true" || name == "false") {
            if (!empty && !closeTag(name)) return std::nullopt;
            return Value(name == "true");
        }
        auto t = scalarText(name, empty);
        if (!t) return std::nullopt;
        if (name == "integer") return integer(*t);
        if (name == "real") return real(*t);
        if (name == "date") {
            auto d = parseIsoDate(*t);
            if (!d) return std::nullopt;
            return Value(*d);
        }
        if (name == "data") {
            auto d = base64Decode(*t);
            if (!d) return std::nullopt;
            return Value(std::move(*d));
        }
        return std::nullopt;
    }

    // Text kept exactly (strings and keys keep their white space).
    std::optional<std::string> scalarTextRaw(const std::string& name, bool empty) {
        if (empty) return std::string();
        return text(name);
    }

    // The reader only views the text and does not own it, so the data must outlive the reader.
    std::string_view s_;
    std::size_t pos_ = 0;
};

}  // namespace

// The root counts as depth 1, matching the reader.
bool PropertyListSerialization::propertyListIsValid(const Value& plist) { return validPlist(plist, 1); }

std::optional<Data> PropertyListSerialization::dataWithPropertyList(const Value& plist, PropertyListFormat format,
                                                                    ErrorPtr* error) {
    // Only the XML format is written; any other format fails with an error and no data.
    if (format != PropertyListFormat::XML) {
        setError(error, cocoaError(kPropertyListWriteInvalidError, "Only XML property lists are written."));
        return std::nullopt;
    }
    if (!propertyListIsValid(plist)) {
        setError(error, cocoaError(kPropertyListWriteInvalidError, "Property list invalid for format."));
        return std::nullopt;
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeValue(out, plist, 0);
    out += "</plist>\n";
    return Data::fromString(out);
}

Value PropertyListSerialization::propertyListWithData(const Data& data, ErrorPtr* error) {
    std::string_view text(reinterpret_cast<const char*>(data.bytes()), data.length());
    // A leading UTF-8 byte order mark is skipped before parsing.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    auto v = PlistReader(text).document();
    if (!v) {
        // On failure, an empty Value is returned along with the error.
        setError(error, cocoaError(kPropertyListReadCorruptError, "The data couldn’t be read because it isn’t in the correct format."));
        return Value();
    }
    return *v;
}

// A root that is not a dictionary gives an empty Value, the same as an unreadable file.
Value dictionaryWithContentsOfFile(const std::string& path) {
    auto data = dataWithContentsOfFile(path);
    if (!data) return Value();
    Value v = PropertyListSerialization::propertyListWithData(*data);
    return v.isDictionary() ? v : Value();
}

Value arrayWithContentsOfFile(const std::string& path) {
    auto data = dataWithContentsOfFile(path);
    if (!data) return Value();
    Value v = PropertyListSerialization::propertyListWithData(*data);
    return v.isArray() ? v : Value();
}

bool writePropertyListToFile(const Value& plist, const std::string& path, bool atomically, ErrorPtr* error) {
    // Only an array or dictionary root can be written to a file; any other root fails before
    // serialising.
    if (!plist.isArray() && !plist.isDictionary()) {
        setError(error, cocoaError(kPropertyListWriteInvalidError, "Only dictionaries and arrays are written to files."));
        return false;
    }
    auto data = PropertyListSerialization::dataWithPropertyList(plist, PropertyListFormat::XML, error);
    return data && writeDataToFile(*data, path, atomically, error);
}

}  // namespace ns
