// The harness's drivers of the main loop and of virtual time.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/WorkerPool.h"
#include "tests/support/Harness.h"

namespace keelbox::test {

namespace {

// A block that keeps re-posting itself would otherwise spin forever.
constexpr int kMaxTurnsPerDrain = 100000;
// How long advance() lets worker loops fire what just became due.
constexpr auto kWorkerSettleLimit = std::chrono::seconds(2);

void letWorkerLoopsSettle(double now) {
    auto deadline = std::chrono::steady_clock::now() + kWorkerSettleLimit;
    while (ns::RunLoop::otherLoopsHaveDueTimers(now) && std::chrono::steady_clock::now() < deadline) {
        drainMainLoop();  // a worker's timer may wait on the main thread
        // Polls every 200 µs until no other run loop has a timer due at `now`, for at most two
        // seconds of real time. Past that limit it returns without any warning, and advance() goes
        // on as if the workers had settled.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace

void drainMainLoop() {
    auto loop = ns::RunLoop::main();
    int turns = 0;
    // A turn with a distantPast limit does not wait. The loop turns again for as long as a turn
    // reports that it ran something. Work that keeps posting more work is cut off after 100000
    // turns, with a warning.
    while (loop->runMode(ns::kDefaultRunLoopMode, ns::Date::distantPast())) {
        if (++turns >= kMaxTurnsPerDrain) {
            ns::logWarning("drainMainLoop: the main loop never became idle");
            return;
        }
    }
}

void advance(double seconds) {
    if (!ns::Clock::isVirtual()) {
        ADD_FAILURE() << "advance() needs the virtual clock";
        return;
    }
    // A negative step counts as zero, so virtual time never moves backwards.
    const double target = ns::Clock::now() + std::max(seconds, 0.0);
    drainMainLoop();
    for (;;) {
        double now = ns::Clock::now();
        // Each stop is the earlier of the next main-loop timer and the next sleeping worker's
        // wake. For example, advance(3) at time 10, with a timer at 11 and a sleeper due at 12.5,
        // stops at 11, then 12.5, then moves to 13. A date exactly equal to the target still gets
        // its own stop.
        double next = std::min(ns::RunLoop::nextTimerDateAfter(now), ns::Thread::nextSleeperWakeAfter(now));
        if (next > target) break;
        ns::Clock::moveVirtualTo(next);
        letWorkerLoopsSettle(next);
        drainMainLoop();
    }
    // The clock always ends on the target, even when nothing was due on the way. The last settle
    // and drain then run whatever became due exactly there.
    ns::Clock::moveVirtualTo(target);
    letWorkerLoopsSettle(target);
    drainMainLoop();
}

// The predicate is checked before every turn. Each turn waits at most 10 ms, so the predicate and
// the deadline are looked at often. After the deadline the predicate gets one last check, and its
// answer is returned.
bool runMainLoopUntil(const std::function<bool()>& predicate, double realTimeoutSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(
                                                    duration<double>(std::max(realTimeoutSeconds, 0.0)));
    auto loop = ns::RunLoop::main();
    for (;;) {
        if (predicate()) return true;
        auto left = duration<double>(deadline - steady_clock::now()).count();
        if (left <= 0) return predicate();
        loop->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSinceNow(std::min(left, 0.01)));
        loop = ns::RunLoop::main();
    }
}

bool finishBackgroundWork(double realTimeoutSeconds) {
    // Once the pool reports no busy workers, one drain runs the blocks those tasks posted back to
    // the main loop.
    if (!runMainLoopUntil([] { return ns::WorkerPool::busyCount() == 0; }, realTimeoutSeconds)) return false;
    drainMainLoop();
    return true;
}

}  // namespace keelbox::test
