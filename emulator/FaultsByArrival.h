// The faults a test sets, each bound to the requests that arrive after it.
// A request takes the fault that was set when the server logged it, not the
// one in place by the time its handler looks: a test that waits for a
// request to be logged and then sets another fault never changes what that
// request gets, however late its handler runs on a loaded machine.
//
// Arrival is the position in the server's request log (RequestLog's index);
// the owner passes the log's next index when it sets a fault and the
// request's own index when it looks one up, under one lock of its own.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace emulator {

template <typename Fault>
class FaultsByArrival {
public:
    // From the request logged at `fromIndex` on; no fault when none.
    void set(const std::string& key, std::optional<Fault> fault, std::size_t fromIndex) {
        history_[key].emplace_back(fromIndex, std::move(fault));
    }
    void clearAll(std::size_t fromIndex) {
        for (auto& [key, changes] : history_) changes.emplace_back(fromIndex, std::nullopt);
    }
    // The fault of the request logged at `index`.
    std::optional<Fault> find(const std::string& key, std::size_t index) const {
        auto found = history_.find(key);
        if (found == history_.end()) return std::nullopt;
        // The history is short (one entry per fault a test set) and kept
        // whole: a request held for long may still need an old entry.
        const auto& changes = found->second;
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            if (it->first <= index) return it->second;
        return std::nullopt;
    }

private:
    std::map<std::string, std::vector<std::pair<std::size_t, std::optional<Fault>>>> history_;
};

}  // namespace emulator
