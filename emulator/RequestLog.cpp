/*
 * Keeps the entries under one mutex and signals changed_ after each append, update and clear, so
 * waitUntil re-tests its predicate. Indices keep counting across clear(): base_ is the index of
 * the first entry still kept.
 */
#include "emulator/RequestLog.h"

#include <chrono>
#include <strings.h>

namespace emulator {

std::optional<std::string> LoggedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return std::nullopt;
}

std::optional<std::string> LoggedRequest::field(const std::string& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return std::nullopt;
}

std::size_t RequestLog::append(LoggedRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    // After 3 appends and a clear, base_ is 3, so the next request gets index 3 rather than 0.
    request.index = base_ + entries_.size();
    entries_.push_back(std::move(request));
    changed_.notify_all();
    return entries_.back().index;
}

void RequestLog::update(std::size_t index, const std::function<void(LoggedRequest&)>& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With base_ 10 and 3 entries, only indices 10 to 12 change; the first test keeps index -
    // base_ from wrapping.
    if (index < base_ || index - base_ >= entries_.size()) return;  // cleared meanwhile
    change(entries_[index - base_]);
    changed_.notify_all();
}

std::vector<LoggedRequest> RequestLog::entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so callers read it without holding the lock.
    return entries_;
}

std::size_t RequestLog::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

std::size_t RequestLog::nextIndex() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return base_ + entries_.size();
}

std::optional<LoggedRequest> RequestLog::last() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.empty()) return std::nullopt;
    return entries_.back();
}

void RequestLog::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Advancing base_ keeps indices already bound to faults or held by running requests from
    // matching new entries.
    base_ += entries_.size();
    entries_.clear();
    changed_.notify_all();
}

bool RequestLog::waitUntil(const std::function<bool(const std::vector<LoggedRequest>&)>& predicate,
                           double seconds) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate runs with the log's lock held, so it must use the vector it is given rather
    // than call back into the log.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return predicate(entries_); });
}

const char* outcomeName(LoggedRequest::Outcome outcome) {
    switch (outcome) {
        case LoggedRequest::Outcome::Pending: return "pending";
        case LoggedRequest::Outcome::Answered: return "answered";
        case LoggedRequest::Outcome::Dropped: return "dropped";
        case LoggedRequest::Outcome::Cut: return "cut";
        case LoggedRequest::Outcome::Abandoned: return "abandoned";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

}  // namespace emulator
