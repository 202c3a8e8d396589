// An answer held back until the test lets it go. A delay in real seconds
// can run out before a slow, loaded machine has looked at the screen; a hold
// keeps the call in flight for exactly as long as the test needs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace emulator {

class AnswerHold {
public:
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }
    // Longest a held answer waits for its release.
    static constexpr double kLimitSeconds = 30;

    // Waits until released, but never longer than kLimitSeconds: a test that
    // fails before it lets go must not leave the service answering nothing.
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::duration<double>(kLimitSeconds), [this] { return released_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
};

}  // namespace emulator
