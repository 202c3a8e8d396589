/*
 * Scans the markup once, keeping a stack of open element names. Start tags that can hold content
 * push a name, matching end tags pop, and the largest stack size seen is the depth. Raw-text
 * elements jump straight to their end tag. The scan stops early once the depth passes the limit or
 * a comment or tag is left unterminated.
 */
#include "platform/ui/web/WebMarkupDepth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace ui::web {

namespace {

// Longer names are cut to this (no element of HTML is longer).
constexpr std::size_t kMaxNameLength = 12;

constexpr std::array<std::string_view, 14> kEmptyElements{"area", "base", "br",   "col",   "embed", "hr",    "img",
                                                          "input", "link", "meta", "param", "source", "track", "wbr"};
constexpr std::array<std::string_view, 13> kSiblingClosed{"p",  "li", "dt",     "dd",       "tr",    "td",      "th",
                                                          "option", "optgroup", "thead", "tbody", "tfoot", "colgroup"};
constexpr std::array<std::string_view, 4> kRawText{"script", "style", "title", "textarea"};

template <std::size_t N>
bool isOneOf(const std::string& name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Case-insensitive search for "</name" from `from`.
std::size_t findClosing(std::string_view html, std::size_t from, const std::string& name) {
    for (std::size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
        // Once too few characters remain for the name after this "</", none can remain after a
        // later one either.
        if (at + 2 + name.size() > html.size()) return std::string_view::npos;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(html[at + 2 + i])) == name[i];
        if (same) return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t markupNestingDepth(std::string_view html, std::size_t limit) {
    std::vector<std::string> open;
    std::size_t deepest = 0;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.substr(at, 4) == "<!--") {
            const std::size_t end = html.find("-->", at + 4);
            if (end == std::string_view::npos) break;
            at = end + 3;
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t i = at + 1 + (closing ? 1 : 0);
        std::string name;
        while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i]))) {
            if (name.size() < kMaxNameLength) name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[i])));
            ++i;
        }
        const std::size_t end = html.find('>', i);
        if (end == std::string_view::npos) break;
        at = end + 1;
        // A tag whose first character is not alphanumeric, such as <!DOCTYPE> or </>, gives no
        // name and is skipped.
        if (name.empty()) continue;
        if (closing) {
            auto found = std::find(open.rbegin(), open.rend(), name);
            // This pops the innermost open element of that name and everything above it: [html,
            // body, div, span] with </div> leaves [html, body].
            if (found != open.rend()) open.erase(std::next(found).base(), open.end());
            continue;
        }
        if (isOneOf(name, kRawText)) {
            const std::size_t close = findClosing(html, at, name);
            if (close == std::string_view::npos) break;
            // The scan resumes at the "</" of the end tag, which the next pass reads as a closing
            // tag. It matches nothing on the stack, because raw-text elements are never pushed.
            at = close;
            continue;
        }
        // A '/' just before '>' marks a self-closed tag such as <div/>.
        if (html[end - 1] == '/' || isOneOf(name, kEmptyElements) || isOneOf(name, kSiblingClosed)) continue;
        open.push_back(std::move(name));
        deepest = std::max(deepest, open.size());
        // Example: with limit 2, the third nested push makes deepest 3 and ends the scan, so the
        // result is at most limit + 1.
        if (deepest > limit) break;
    }
    return deepest;
}

}  // namespace ui::web
