/*
 * Runs a per-thread loop of queued blocks, mode-tagged timers and one-shot socket watches, woken
 * through one eventfd. Any thread appends work under mutex_ and then writes the eventfd. The
 * owning thread runs runInternal, which pushes the mode and calls runOneTurn (blocks first, then
 * due timers in fire order); when nothing ran, it consumes the wake signal, re-checks its work and
 * ppolls the eventfd plus watched sockets until the limit or the next timer. A process-wide
 * registry of live loops lets virtual-clock moves wake every loop and lets the test harness query
 * timers across loops. The main loop sits in a never-destroyed holder and can be retired and
 * replaced between tests.
 */
#include "platform/foundation/RunLoop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

namespace ns {

namespace {

// The "no timer" answer of earliestTimerLocked and nextTimerDateAfter; in runInternal
// min(limitWall, infinity) leaves just the limit.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Waits are cut into slices of at most this many real seconds so a loop
// notices a switch between real and virtual time.
constexpr double kMaxWaitSlice = 1.0;
// A loop without its wake signal (no descriptor was left to make one)
// looks again this often instead.
constexpr double kUnsignalledWaitSlice = 0.01;

// Every live loop, so that moving virtual time can wake them all and the
// harness can find the next due timer.
struct Registry {
    std::mutex mutex;
    // Raw pointers, inserted by the constructor and erased by the destructor, so the set only
    // names loops whose destructor has not started.
    std::set<RunLoop*> loops;
};
Registry& registry() {
    static auto* r = new Registry;  // never destroyed: worker loops may outlive static teardown
    return *r;
}

// Leaked like the registry; main() creates its loop lazily under this mutex, so concurrent first
// callers get the same loop.
struct MainHolder {
    std::mutex mutex;
    std::shared_ptr<RunLoop> loop;
};
MainHolder& mainHolder() {
    static auto* h = new MainHolder;
    return *h;
}

// Keeps a worker thread's loop alive for the thread's life; the main thread never fills it because
// current() returns main() first.
thread_local std::shared_ptr<RunLoop> tCurrentLoop;

// Holds the registry lock while writing each eventfd; wakeUp takes no loop mutex, so this never
// waits on a busy loop.
void wakeAllLoops() {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (RunLoop* loop : r.loops) loop->wakeUp();
}

// Moving virtual time wakes every loop and every sleeping worker.
const bool kClockListenerInstalled = [] {
    // Runs once during this file's static initialisation; the bool only exists to make the lambda
    // run.
    Clock::setVirtualTimeListener([] {
        wakeAllLoops();
        Thread::clockMoved();
    });
    return true;
}();

}  // namespace

// Counter starts at 0; non-blocking so takeWakeLocked returns at once on an empty counter instead
// of stalling the loop thread under its lock.
RunLoop::RunLoop() : wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wakeFd_ < 0) logWarning("RunLoop: no wake signal; the loop looks for work every 10 ms");
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // From here on wakeAllLoops and the harness queries can reach this loop.
    r.loops.insert(this);
}

// Unregisters first so no cross-loop query touches a loop being torn down, then reports leftover
// blocks and watches through their dropped callbacks on the destroying thread.
RunLoop::~RunLoop() {
    {
        auto& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.loops.erase(this);
    }
    if (wakeFd_ >= 0) ::close(wakeFd_);
    callDropped(blocks_, watches_);
}

// std::exchange clears each callback before calling it, so a callback runs at most once even if
// the same containers are passed again.
void RunLoop::callDropped(std::deque<PendingBlock>& blocks, std::vector<SocketWatch>& watches) {
    for (auto& pending : blocks)
        if (pending.dropped) std::exchange(pending.dropped, nullptr)();
    for (auto& watch : watches)
        if (watch.dropped) std::exchange(watch.dropped, nullptr)();
}

std::shared_ptr<RunLoop> RunLoop::main() {
    auto& h = mainHolder();
    std::lock_guard<std::mutex> lock(h.mutex);
    if (!h.loop) {
        h.loop = std::make_shared<RunLoop>();
        h.loop->isMain_ = true;
    }
    return h.loop;
}

// No lock needed: tCurrentLoop is per thread.
std::shared_ptr<RunLoop> RunLoop::current() {
    if (Thread::isMainThread()) return main();
    if (!tCurrentLoop) tCurrentLoop = std::make_shared<RunLoop>();
    return tCurrentLoop;
}

// Any loop the thread held before is released unless someone else owns it.
void RunLoop::bindCurrent(std::shared_ptr<RunLoop> loop) { tCurrentLoop = std::move(loop); }

bool RunLoop::isMain() const { return isMain_; }

// A list holding only the common marker is stored as empty, e.g. {kRunLoopCommonModes} becomes {},
// so blockRunsIn takes its short path; a list mixing it with other modes stays as given and
// modeMatches handles the marker.
bool RunLoop::perform(std::function<void()> block, RunLoopModes modes) {
    if (modes.size() == 1 && modes[0] == kRunLoopCommonModes) modes.clear();
    if (modes.empty()) return perform(std::move(block));
    return enqueue({std::move(block), std::move(modes), nullptr});
}

bool RunLoop::perform(std::function<void()> block) { return enqueue({std::move(block), {}, nullptr}); }

bool RunLoop::performUnlessEnded(std::function<void()> block, std::function<void()> dropped) {
    return enqueue({std::move(block), {}, std::move(dropped)});
}

// On a retired loop the pending entry is destroyed here: neither the block nor its dropped
// callback runs, and the false return is the caller's only signal.
bool RunLoop::enqueue(PendingBlock pending) {
    if (!pending.block) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (retired_) return false;  // a finished test's loop: the block is dropped
        blocks_.push_back(std::move(pending));
    }
    // Written after the push, so a turn that consumes this signal finds the block.
    signalWake();
    return true;
}

// Adding the same timer again in another mode only widens its mode set: default then tracking
// gives one entry {default, tracking}, and the timer still fires at most once per turn.
void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, const std::string& mode) {
    if (!timer || !timer->isValid()) return;
    if (!timer->attachTo(std::static_pointer_cast<RunLoop>(shared_from_this()))) {
        logWarning("RunLoop: a timer can be scheduled on one run loop only; ignored");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (retired_) return;
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const TimerEntry& e) { return e.timer == timer; });
        if (it == timers_.end()) {
            timers_.push_back({timer, {mode}});
        } else {
            it->modes.insert(mode);
        }
    }
    signalWake();
}

// An unknown pointer is a no-op.
void RunLoop::removeTimer(const Timer* timer) {
    std::shared_ptr<Timer> keep;  // released after the lock
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(timers_.begin(), timers_.end(),
                           [&](const TimerEntry& e) { return e.timer.get() == timer; });
    if (it != timers_.end()) {
        keep = std::move(it->timer);
        timers_.erase(it);
    }
}

void RunLoop::wakeUp() { signalWake(); }

// runInternal clears the flag when it returns Stopped, so one stop ends one run; a stop sent while
// the loop is idle ends the next runInternal at its first check.
void RunLoop::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopRequested_ = true;
    }
    signalWake();
}

// Each write adds 1 to the eventfd counter, so many wakes collapse into one nonzero count that a
// single read resets.
void RunLoop::signalWake() {
    if (wakeFd_ < 0) return;
    const std::uint64_t one = 1;
    // A full counter already wakes the poll: a failed write loses nothing.
    [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
}

// The read returns and zeroes the whole counter; on an empty counter the non-blocking read fails
// at once.
void RunLoop::takeWakeLocked() {
    if (wakeFd_ < 0) return;
    std::uint64_t count = 0;
    [[maybe_unused]] auto read = ::read(wakeFd_, &count, sizeof count);
}

// Ids start at 1 and only grow, so 0 never names a watch and serves as the refusal value.
std::uint64_t RunLoop::watchSockets(std::vector<pollfd> sockets, std::function<void()> ready,
                                    std::function<void()> dropped) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (retired_ || !ready || sockets.empty()) return 0;
    const std::uint64_t id = nextWatchId_++;
    watches_.push_back({id, std::move(sockets), std::move(ready), std::move(dropped)});
    return id;
}

// The watch is only destroyed, after the lock; its dropped callback is not called.
void RunLoop::stopWatching(std::uint64_t id) {
    std::vector<SocketWatch> dropped;  // released after the lock
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find_if(watches_.begin(), watches_.end(), [id](const SocketWatch& w) { return w.id == id; });
    if (it == watches_.end()) return;
    dropped.push_back(std::move(*it));
    watches_.erase(it);
}

// fds[0] is the wake descriptor; each owners entry records where a watch's sockets start. Watches
// A (two sockets) and B (one) give fds [wake, a1, a2, b1] and owners [(A,1), (B,3)], so A covers
// 1..2 and B covers 3.
bool RunLoop::waitLocked(std::unique_lock<std::mutex>& lock, double seconds) {
    if (wakeFd_ < 0) seconds = std::min(seconds, kUnsignalledWaitSlice);
    std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}};
    std::vector<std::pair<std::uint64_t, std::size_t>> owners;  // watch id, its first entry in fds
    for (const auto& watch : watches_) {
        owners.emplace_back(watch.id, fds.size());
        for (const auto& socket : watch.sockets) fds.push_back({socket.fd, socket.events, 0});
    }
    timespec limit{};
    // Negative waits become 0, and 1.25 s becomes tv_sec 1, tv_nsec 250000000.
    const double clamped = std::max(0.0, seconds);
    limit.tv_sec = static_cast<time_t>(clamped);
    limit.tv_nsec = static_cast<long>((clamped - static_cast<double>(limit.tv_sec)) * 1e9);
    // A look keeps the lock: nothing can slip in between it and the turn's
    // own checks.
    if (clamped > 0) lock.unlock();
    // fds is a snapshot built under the lock; watches changed while it was released are matched
    // back by id below.
    const int ready = ::ppoll(fds.data(), fds.size(), &limit, nullptr);
    if (clamped > 0) lock.lock();
    // A timeout (0) or an error such as an interrupted call (-1) fires nothing; the wake counter
    // is not read here, so it stays set.
    if (ready <= 0) return false;
    bool fired = false;
    for (std::size_t o = 0; o < owners.size(); ++o) {
        const std::size_t end = o + 1 < owners.size() ? owners[o + 1].second : fds.size();
        bool isReady = false;
        // Any revents counts, including hang-up, error and invalid-descriptor bits that ppoll
        // reports unasked.
        for (std::size_t i = owners[o].second; i < end; ++i) isReady = isReady || fds[i].revents != 0;
        if (!isReady) continue;
        // Dropped while the poll ran: nothing to run.
        auto it = std::find_if(watches_.begin(), watches_.end(),
                               [&](const SocketWatch& w) { return w.id == owners[o].first; });
        if (it == watches_.end()) continue;
        // The fired watch becomes a common-modes block that keeps its dropped callback, so a
        // retired loop still reports it; erasing the watch makes it one-shot.
        blocks_.push_back({std::move(it->ready), {}, std::move(it->dropped)});
        watches_.erase(it);
        fired = true;
    }
    return fired;
}

// Nested runMode calls push onto modeStack_, so this is the innermost running mode.
std::string RunLoop::currentMode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return modeStack_.empty() ? std::string() : modeStack_.back();
}

// A turn in "X" matches only lists containing "X"; a turn in default or tracking also matches the
// common marker.
template <class Modes>
bool RunLoop::modeMatches(const std::string& mode, const Modes& modes) {
    auto contains = [&](const std::string& m) { return std::find(modes.begin(), modes.end(), m) != modes.end(); };
    if (contains(mode)) return true;
    bool isCommon = mode == kDefaultRunLoopMode || mode == kTrackingRunLoopMode;
    return isCommon && contains(kRunLoopCommonModes);
}

// Empty modes run only in default and tracking, so perform() blocks wait while a custom mode runs.
bool RunLoop::blockRunsIn(const std::string& mode, const PendingBlock& pending) {
    if (pending.modes.empty()) return mode == kDefaultRunLoopMode || mode == kTrackingRunLoopMode;
    return modeMatches(mode, pending.modes);
}

bool RunLoop::hasReadyBlockLocked(const std::string& mode) const {
    for (const auto& b : blocks_) {
        if (blockRunsIn(mode, b)) return true;
    }
    return false;
}

double RunLoop::earliestTimerLocked(const std::string& mode) const {
    double earliest = kInfinity;
    for (const auto& e : timers_) {
        if (!modeMatches(mode, e.modes) || !e.timer->isValid()) continue;
        earliest = std::min(earliest, e.timer->fireWall());
    }
    return earliest;
}

// Blocks are taken out under the lock and run without it, so they may post more work; blocks for
// other modes keep their place in the queue.
bool RunLoop::runOneTurn(const std::string& mode) {
    bool ran = false;
    // Blocks posted while this batch runs wait for the next turn.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = blocks_.begin(); it != blocks_.end();) {
            if (blockRunsIn(mode, *it)) {
                batch.push_back(std::move(it->block));
                it = blocks_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& block : batch) {
        block();
        block = nullptr;  // release captures before the next block runs
        ran = true;
    }

    // Sampled once after the blocks ran; every timer due by this instant fires at most once this
    // turn.
    double now = Clock::now();
    std::vector<std::shared_ptr<Timer>> due;
    std::vector<std::shared_ptr<Timer>> dead;  // released after the lock
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stays true until the due timers have fired, so otherLoopsHaveDueTimers sees a loop
        // mid-firing even after its due list was taken.
        firingTimers_ = true;
        for (auto it = timers_.begin(); it != timers_.end();) {
            // Invalid timers are pruned here; their references are released after the lock.
            if (!it->timer->isValid()) {
                dead.push_back(std::move(it->timer));
                it = timers_.erase(it);
                continue;
            }
            if (modeMatches(mode, it->modes) && it->timer->fireWall() <= now) due.push_back(it->timer);
            ++it;
        }
    }
    // Earliest first, ties in the order they were added: with timers at 5.0 and 3.0 and now 6.0,
    // the 3.0 timer fires first.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a->fireWall() < b->fireWall(); });
    for (auto& timer : due) {
        if (!timer->isValid() || timer->fireWall() > now) continue;  // changed by an earlier timer
        timer->fireFromRunLoop(now);
        ran = true;
    }
    // Drops the turn's timer references before the lock is taken again.
    due.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    firingTimers_ = false;
    return ran;
}

// A pending stop returns before the mode is pushed; PopMode pops it on every other return path.
RunLoop::RunResult RunLoop::runInternal(const std::string& mode, double limitWall) {
    using namespace std::chrono;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopRequested_) {
            stopRequested_ = false;
            return RunResult::Stopped;
        }
        modeStack_.push_back(mode);
    }
    struct PopMode {
        RunLoop* loop;
        ~PopMode() {
            std::lock_guard<std::mutex> lock(loop->mutex_);
            loop->modeStack_.pop_back();
        }
    } popMode{this};

    const auto realStart = steady_clock::now();
    // On a virtual clock a limit 10 s ahead ends the run after 10 real seconds at most, however
    // time is moved meanwhile.
    const double wallStart = Clock::now();
    // With a virtual clock nobody may move time while we wait, so a wait
    // for a limit also ends after the same span of real time.
    const double realSpan = std::max(0.0, limitWall - wallStart);

    for (;;) {
        if (runOneTurn(mode)) return RunResult::Handled;
        std::unique_lock<std::mutex> lock(mutex_);
        // Whatever woke us before this point is seen by the checks below;
        // whatever comes after it sets the signal again and ends the wait.
        takeWakeLocked();
        if (stopRequested_) {
            stopRequested_ = false;
            return RunResult::Stopped;
        }
        // Only blocks that can run in this mode justify another turn.
        if (hasReadyBlockLocked(mode)) continue;
        // A pass without waiting still looks at the sockets.
        if (!watches_.empty() && waitLocked(lock, 0)) continue;
        double now = Clock::now();
        // Checked after a turn, so a limit in the past still gives exactly one pass.
        if (now >= limitWall) return RunResult::TimedOut;
        double nextTimer = earliestTimerLocked(mode);
        if (nextTimer <= now) continue;

        double realElapsed = duration<double>(steady_clock::now() - realStart).count();
        double wait;
        // Virtual timers only become due when the clock moves, which wakes the loop through the
        // listener, so only the real span bounds the wait. Real time: now 100, limit 105, timer
        // 102 waits 2 s, split into two 1 s slices.
        if (Clock::isVirtual()) {
            wait = realSpan - realElapsed;
        } else {
            wait = std::min(limitWall, nextTimer) - now;
        }
        // On a virtual clock this is where the real span runs out.
        if (wait <= 0) return RunResult::TimedOut;
        // Whatever ended the wait, the next iteration re-checks everything.
        waitLocked(lock, std::min(wait, kMaxWaitSlice));
    }
}

bool RunLoop::runMode(const std::string& mode, Date limit) {
    // Both Stopped and TimedOut give false.
    return runInternal(mode, limit.timeIntervalSince1970()) == RunResult::Handled;
}

// runInternal returns after each handled turn, so this repeats it until a stop, the wall limit, or
// on a virtual clock the real span.
void RunLoop::runUntilDate(Date limit) {
    using namespace std::chrono;
    const double limitWall = limit.timeIntervalSince1970();
    const auto realStart = steady_clock::now();
    const double realSpan = std::max(0.0, limitWall - Clock::now());
    for (;;) {
        if (runInternal(kDefaultRunLoopMode, limitWall) == RunResult::Stopped) return;
        if (Clock::now() >= limitWall) return;
        if (Clock::isVirtual() && duration<double>(steady_clock::now() - realStart).count() >= realSpan) return;
    }
}

void RunLoop::run() {
    const double forever = Date::distantFuture().timeIntervalSince1970();
    // Handled and TimedOut both keep looping; only a stop ends it.
    while (runInternal(kDefaultRunLoopMode, forever) != RunResult::Stopped) {
    }
}

// Counts every loop's valid timers strictly after wallTime, whatever their mode and whether the
// loop runs; locks registry, then each loop.
double RunLoop::nextTimerDateAfter(double wallTime) {
    double earliest = kInfinity;
    auto& r = registry();
    std::lock_guard<std::mutex> registryLock(r.mutex);
    for (RunLoop* loop : r.loops) {
        std::lock_guard<std::mutex> lock(loop->mutex_);
        for (const auto& e : loop->timers_) {
            if (!e.timer->isValid()) continue;
            double at = e.timer->fireWall();
            if (at > wallTime) earliest = std::min(earliest, at);
        }
    }
    return earliest;
}

bool RunLoop::otherLoopsHaveDueTimers(double wallTime) {
    auto& r = registry();
    std::lock_guard<std::mutex> registryLock(r.mutex);
    for (RunLoop* loop : r.loops) {
        std::lock_guard<std::mutex> lock(loop->mutex_);
        // Loops that are not running have an empty mode stack; the innermost mode decides which
        // timers count.
        if (loop->isMain_ || loop->retired_ || loop->modeStack_.empty()) continue;
        if (loop->firingTimers_) return true;
        if (loop->earliestTimerLocked(loop->modeStack_.back()) <= wallTime) return true;
    }
    return false;
}

// Swapped out first so main() at once builds a fresh loop; retiring the old one makes enqueue,
// addTimer and watchSockets refuse further work.
void RunLoop::resetMainForTesting() {
    std::shared_ptr<RunLoop> old;
    {
        auto& h = mainHolder();
        std::lock_guard<std::mutex> lock(h.mutex);
        old.swap(h.loop);
    }
    if (!old) return;
    std::deque<PendingBlock> blocks;
    std::vector<TimerEntry> timers;
    std::vector<SocketWatch> watches;
    {
        std::lock_guard<std::mutex> lock(old->mutex_);
        old->retired_ = true;
        blocks.swap(old->blocks_);
        timers.swap(old->timers_);
        watches.swap(old->watches_);
    }
    // Timers are invalidated and dropped callbacks run only after old->mutex_ is released.
    for (auto& e : timers) e.timer->invalidate();
    callDropped(blocks, watches);
}

}  // namespace ns
