/*
 * Emulates a router's USB disk on a private temporary folder that is created at construction and
 * removed with the object. resolve maps router paths under that folder and refuses any component
 * that starts with a dot. Each file operation first checks that the status is 1, meaning mounted.
 * The status is guarded by a mutex and changed through setStatus and umount. Listing, deleting,
 * writing pieces and computing read ranges act directly on the folder.
 */
#include "emulator/EmulatedUsbDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace emulator {

namespace {

// Doubled or leading separators yield empty parts, which every caller skips. A trailing separator
// adds none, so "a;b;" gives "a" and "b".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    // At most 19 digits keeps the result below 2^64, so accumulation cannot overflow. Signs,
    // spaces and empty text are rejected.
    if (text.empty() || text.size() > 19) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

}  // namespace

// mkdtemp fills in the XXXXXX in place, hence the writable, terminated copy. If it fails, root_
// stays empty and resolve then refuses every path.
EmulatedUsbDisk::EmulatedUsbDisk() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/keelbox-usb-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) root_ = fs::path(buffer.data());
}

// The whole folder with its contents goes, and errors are ignored.
EmulatedUsbDisk::~EmulatedUsbDisk() {
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
}

void EmulatedUsbDisk::setStatus(int status) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
}

int EmulatedUsbDisk::status() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

// Empty components are skipped, so "/a//b" and "a/b" map alike. The path is not checked for
// existence here.
std::optional<fs::path> EmulatedUsbDisk::resolve(const std::string& routerPath) const {
    if (root_.empty()) return std::nullopt;
    fs::path out = root_;
    for (const auto& component : split(routerPath, '/')) {
        if (component.empty()) continue;
        // Rejecting every component that starts with a dot covers "." and ".." as well as hidden
        // names, so no path can climb out of root_.
        if (component == "." || component == ".." || component[0] == '.') return std::nullopt;
        if (component.find('\0') != std::string::npos) return std::nullopt;
        out /= component;
    }
    return out;
}

APIResult EmulatedUsbDisk::getStatus() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Any status but 1 replies with success and only the status figure.
    if (status_ != 1) return APIResult{0, "", ns::Value::dictionary({{"status", status_}})};
    std::error_code error;
    const auto space = fs::space(root_, error);
    // Sizes are in KiB. If the space query fails, every figure is 0, so the used figure is 0 too.
    const std::uint64_t total = error ? 0 : space.capacity / 1024;
    const std::uint64_t free = error ? 0 : space.available / 1024;
    return APIResult{0, "",
                     ns::Value::dictionary({{"status", 1},
                                            {"manufacturer", "Keelbox"},
                                            {"product", "Emulated Disk"},
                                            {"usb_path", "/"},
                                            {"usb_total", std::to_string(total)},
                                            {"usb_used", std::to_string(total - free)},
                                            {"usb_free", std::to_string(free)}})};
}

APIResult EmulatedUsbDisk::getFileList(const std::string& path) const {
    if (status() != 1) return APIResult{-1301, "no disk", {}};
    auto folder = resolve(path);
    std::error_code error;
    if (!folder || !fs::is_directory(*folder, error)) return APIResult{-1302, "no such folder", {}};
    struct Entry {
        std::string name;
        struct stat info;
        bool isFolder() const { return S_ISDIR(info.st_mode); }
    };
    std::vector<Entry> entries;
    for (const auto& found : fs::directory_iterator(*folder, error)) {
        Entry entry{found.path().filename().string(), {}};
        // Hidden names are left out, matching what resolve refuses.
        if (entry.name.empty() || entry.name[0] == '.') continue;
        // Entries that stat cannot read are dropped rather than failing the listing.
        if (::stat(found.path().c_str(), &entry.info) != 0) continue;
        entries.push_back(std::move(entry));
    }
    // The file system's own order changes from one disk to the next: the
    // listing gives folders first, then files, each by name, so that the
    // same disk always lists the same way.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isFolder() != b.isFolder()) return a.isFolder();
        return a.name < b.name;
    });
    ns::Array list;
    for (const auto& entry : entries) {
        const bool isFolder = entry.isFolder();
        list.push_back(ns::Value::dictionary({{"name", entry.name},
                                              {"type", isFolder ? "d" : "f"},
                                              {"size", static_cast<std::int64_t>(isFolder ? 0 : entry.info.st_size)},
                                              {"date", static_cast<std::int64_t>(entry.info.st_mtime)}}));
    }
    // The echoed path always ends in a slash, so "" becomes "/" and "docs" becomes "docs/".
    std::string shown = path.empty() ? "/" : path;
    if (shown.back() != '/') shown += "/";
    const auto count = static_cast<std::int64_t>(list.size());
    return APIResult{0, "", ns::Value::dictionary({{"path", shown}, {"length", count}, {"filelist", ns::Value(std::move(list))}})};
}

// Names are joined by ';'. A name counts as failed when it resolves to nothing, is the root
// itself, removes nothing because it is absent, or raises an error. The reply is still a success
// with the count in "result", so "a;b" with b absent gives 1.
APIResult EmulatedUsbDisk::deleteFiles(const std::string& joinedNames) {
    if (status() != 1) return APIResult{-1301, "no disk", {}};
    int failed = 0;
    for (const auto& name : split(joinedNames, ';')) {
        if (name.empty()) continue;
        auto target = resolve(name);
        std::error_code error;
        if (!target || *target == root_ || fs::remove_all(*target, error) == 0 || error) ++failed;
    }
    return APIResult{0, "", ns::Value::dictionary({{"result", failed}})};
}

// This only marks the disk unmounted, so later operations answer "no disk". The files stay, and
// the reply always carries status 1.
APIResult EmulatedUsbDisk::umount() {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = 0;
    return APIResult{0, "", ns::Value::dictionary({{"status", 1}})};
}

APIResult EmulatedUsbDisk::writePiece(const std::string& folder, const std::string& fileName,
                                      const std::optional<std::string>& contentRange, const std::string& bytes) {
    if (status() != 1) return APIResult{-1301, "no disk", {}};
    if (fileName.empty() || fileName.find('/') != std::string::npos) return APIResult{-1303, "bad file name", {}};
    auto target = resolve(folder + "/" + fileName);
    std::error_code error;
    if (!target || !fs::is_directory(target->parent_path(), error)) return APIResult{-1302, "no such folder", {}};
    std::uint64_t first = 0;
    if (contentRange) {
        // "bytes first-last/total"
        std::uint64_t last = 0, total = 0;
        const std::string& r = *contentRange;
        const auto dash = r.find('-'), slash = r.find('/');
        // The text must start with "bytes " and carry a dash before a slash, with three unsigned
        // numbers and last not below first.
        if (r.rfind("bytes ", 0) != 0 || dash == std::string::npos || slash == std::string::npos || slash < dash ||
            !parseUnsigned(r.substr(6, dash - 6), first) || !parseUnsigned(r.substr(dash + 1, slash - dash - 1), last) ||
            !parseUnsigned(r.substr(slash + 1), total) || last < first)
            return APIResult{-1304, "bad range", {}};
        // The phone names the end as the offset just past the piece
        // ("bytes 0-1048576/3000000"); the HTTP form names the last byte.
        // The piece's length tells them apart.
        const bool pastEnd = last - first == bytes.size() && last <= total;
        // An empty piece with first equal to last passes as past-the-end. "bytes
        // 0-1048575/3000000" with 1048576 bytes passes as the last-byte form.
        const bool lastByte = last - first + 1 == bytes.size() && last < total;
        if (!pastEnd && !lastByte) return APIResult{-1304, "bad range", {}};
    }
    // With no range, or a piece at offset 0, the file is truncated. Later pieces keep what is
    // already written and land at their offset.
    const int fd = ::open(target->c_str(), O_WRONLY | O_CREAT | (contentRange && first > 0 ? 0 : O_TRUNC), 0644);
    if (fd < 0) return APIResult{-1305, std::strerror(errno), {}};
    std::size_t done = 0;
    // pwrite may write less than asked, so the loop continues from where it stopped. A zero or
    // negative return ends the loop and is reported as a failure.
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(first + done));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done != bytes.size()) return APIResult{-1305, "write failed", {}};
    return APIResult{0, "", ns::Value::dictionary({})};
}

// With no disk, a missing path, a non-regular file or a size error, out is returned as
// constructed.
EmulatedUsbDisk::Range EmulatedUsbDisk::readRange(const std::string& routerPath,
                                                  const std::optional<std::string>& rangeHeader) const {
    Range out;
    auto target = resolve(routerPath);
    std::error_code error;
    if (status() != 1 || !target || !fs::is_regular_file(*target, error)) return out;
    out.size = fs::file_size(*target, error);
    if (error) return out;
    // Without a header, the whole file is sent with status 200.
    if (!rangeHeader) {
        out.status = 200;
        out.length = out.size;
        return out;
    }
    // "bytes=first-last" or "bytes=first-"
    const std::string& r = *rangeHeader;
    const auto dash = r.find('-');
    std::uint64_t first = 0, last = 0;
    if (r.rfind("bytes=", 0) != 0 || dash == std::string::npos || !parseUnsigned(r.substr(6, dash - 6), first)) {
        out.status = 416;
        return out;
    }
    const std::string lastText = r.substr(dash + 1);
    if (lastText.empty()) {
        // An open-ended range runs to the last byte. For an empty file, first is at least size 0,
        // so the check below answers 416.
        last = out.size ? out.size - 1 : 0;
    } else if (!parseUnsigned(lastText, last) || last < first) {
        out.status = 416;
        return out;
    }
    if (first >= out.size) {
        out.status = 416;
        return out;
    }
    // An end past the file is clamped. "bytes=10-99999" on a 100-byte file gives offset 10 and
    // length 90.
    if (last >= out.size) last = out.size - 1;
    out.status = 206;
    out.offset = first;
    out.length = last - first + 1;
    return out;
}

}  // namespace emulator
