/*
 * Turns raw facts about files into the text, icons and order the file lists use, and guards names
 * the router sends. The helpers keep no state between calls and need no order of calls. One
 * exception is reDefinationNames, which renames records in place. The others return a fresh string
 * or number, or sort the given vector.
 */
#include "protocol/commands/TAVOFileCommonUtility.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StringPaths.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"

int TAVOFileCommonUtility::getFileTypeByString(const std::string& type) { return type == "d" ? 0 : 1; }

std::string TAVOFileCommonUtility::getLogoByName(const std::string& name, int fileType) {
    if (fileType == 0) return "ic_type_folder";
    if (fileType != 1) return "ic_type_unknow";
    std::string extension = ns::str::pathExtension(name);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension.empty()) return "ic_type_unknown";
    // An icon is named only when its @2x image ships in the main bundle; an unknown extension
    // falls back to the generic icon rather than naming a missing image.
    if (ns::Bundle::mainBundle()->pathForResource("ft_" + extension + "@2x", "png").empty()) return "ic_type_unknown";
    return "ft_" + extension;
}

namespace {
// Below a tenth of a kilobyte a size is given in bytes, but for none.
constexpr float kSmallestKilobyteText = 102.4f;
}  // namespace

std::string TAVOFileCommonUtility::getFileSizeString(float bytes) {
    char text[64];
    // The comparisons are ordered from large to small. For example, 5,000,000 bytes is under 2^30
    // and at least 2^20, so it gives "4.8MB". Exactly 1073741824 bytes is not above 2^30, so it
    // reads "1024.0MB". 50 bytes gives "50B", 0 gives "0.0KB" and 2048 gives "2.0KB".
    if (bytes > 1073741824.0f)
        std::snprintf(text, sizeof text, "%.1fGB", static_cast<double>(bytes) / 1073741824.0);
    else if (bytes >= 1048576.0f)
        std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(bytes) / 1048576.0);
    else if (bytes > 0 && bytes < kSmallestKilobyteText)
        // A file of a few bytes would read "0.0KB", as if it were empty; an
        // empty one still does.
        std::snprintf(text, sizeof text, "%.0fB", static_cast<double>(bytes));
    else
        std::snprintf(text, sizeof text, "%.1fKB", static_cast<double>(bytes) / 1024.0);
    return text;
}

std::string TAVOFileCommonUtility::getFileDateStringByDate(ns::Date date) {
    auto formatter = ns::DateFormatter::create();
    formatter->setLocaleIdentifier("en_US");
    formatter->setDateFormat("yyyy-MM-dd HH:mm");
    return formatter->stringFromDate(date);
}

void TAVOFileCommonUtility::orderFiles(std::vector<TAVOFileInfoPtr>& files) {
    // stable_sort rather than sort, so records with equal timestamps keep the order they arrived
    // in.
    std::stable_sort(files.begin(), files.end(),
                     [](const TAVOFileInfoPtr& a, const TAVOFileInfoPtr& b) { return a->timestamp > b->timestamp; });
}

namespace {

// The integer at the start of a text: its leading digits, 0 without any.
int leadingInteger(const std::string& text) {
    long long value = 0;
    std::size_t i = 0;
    // Reading stops once the value reaches 100000000, so at most one more digit is added and the
    // result stays within int.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000000) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    return static_cast<int>(value);
}

}  // namespace

void TAVOFileCommonUtility::reDefinationNames(const std::vector<TAVOFileInfoPtr>& newItems,
                                              const std::vector<TAVOFileInfoPtr>& allItems) {
    // The working list starts as a copy of allItems and grows by each processed item, which lets
    // later items of this call clash with earlier ones.
    std::vector<TAVOFileInfoPtr> existing(allItems.begin(), allItems.end());
    for (const auto& item : newItems) {
        if (!item) continue;
        const std::string base = ns::str::deletingPathExtension(item->fileName);
        const std::string ext = ns::str::pathExtension(item->fileName);
        int highest = 0;
        for (const auto& other : existing) {
            // An item that already sits in allItems is skipped, so it is never compared with its
            // own name.
            if (!other || other == item) continue;
            const std::string otherBase = ns::str::deletingPathExtension(other->fileName);
            // Any name containing the base counts as a match, not only names that start with it.
            if (otherBase.find(base) == std::string::npos) continue;
            // The number is read after "<base>-". For example, base "report" and other "report-3"
            // give substr("3"), so highest is 3 and the item becomes "report-4.<ext>". A plain
            // "report" match adds 0 and gives "report-1.<ext>".
            if (base.size() + 1 < otherBase.size()) highest = std::max(highest, leadingInteger(otherBase.substr(base.size() + 1)));
            // The name is rewritten on every match but always from the original base and
            // extension, so the last write holds the highest number seen.
            item->fileName = ns::format("%s-%d.%s", base.c_str(), highest + 1, ext.c_str());
        }
        existing.push_back(item);
    }
}

double TAVOFileCommonUtility::getTotalDiskSpaceInBytes() {
    std::error_code error;
    // Reads the available space, not the capacity. The error_code overload reports a failure
    // through error instead of throwing, and that case returns 0.
    const auto space = std::filesystem::space(ns::homeDirectory(), error);
    return error ? 0 : static_cast<double>(space.available);
}

bool TAVOFileCommonUtility::isSafeLocalName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name == ".router") return false;
    // Embedded NUL bytes are rejected too, since they could end the name early at a C-level file
    // call.
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}
