#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Perform.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"
#include "tests/support/Harness.h"

namespace {

using keelbox::test::advance;
using keelbox::test::drainMainLoop;
using keelbox::test::runMainLoopUntil;

struct Recorder {
    double start = ns::Clock::now();
    std::vector<std::pair<std::string, double>> events;
    void operator()(const std::string& what) { events.emplace_back(what, ns::Clock::now() - start); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : events) out.push_back(e.first);
        return out;
    }
};

TEST(RunLoopTest, MainQueueIsFifoAndNeverRunsInsideTheCaller) {
    std::vector<int> order;
    auto main = dispatch::Queue::main();
    main->async([&] {
        order.push_back(1);
        main->async([&] { order.push_back(4); });
        EXPECT_EQ(order.size(), 1u) << "a block posted from a block runs on a later turn";
    });
    main->async([&] { order.push_back(2); });
    ns::RunLoop::main()->perform([&] { order.push_back(3); });
    EXPECT_TRUE(order.empty());
    drainMainLoop();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(RunLoopTest, TimerMainQueueAndCrossThreadPerformFireInOrderUnderAdvance) {
    Recorder rec;
    auto target = std::make_shared<ns::Object>();
    auto timer = ns::Timer::scheduledTimerWithTimeInterval(5.0, false, [&](auto) {
        rec("timer");
        dispatch::Queue::main()->async([&] { rec("posted by timer"); });
    });
    ns::performAfterDelay(target, "refresh", 3.0, [&] { rec("delayed perform"); });
    dispatch::after(2.0, dispatch::Queue::main(), [&] { rec("after"); });
    dispatch::Queue::main()->async([&] { rec("main queue"); });
    auto worker = ns::Thread::detachNewThread([&] {
        ns::performOnMainThread([&] { rec(ns::Thread::isMainThread() ? "cross-thread" : "wrong thread"); }, false);
    });
    ASSERT_TRUE(worker->waitUntilFinished(5.0));
    EXPECT_TRUE(rec.events.empty());

    advance(4.9);
    EXPECT_EQ(rec.names(), (std::vector<std::string>{"main queue", "cross-thread", "after", "delayed perform"}));
    advance(0.1);
    ASSERT_EQ(rec.names(), (std::vector<std::string>{"main queue", "cross-thread", "after", "delayed perform", "timer",
                                                     "posted by timer"}));
    EXPECT_DOUBLE_EQ(rec.events[2].second, 2.0);
    EXPECT_DOUBLE_EQ(rec.events[3].second, 3.0);
    EXPECT_DOUBLE_EQ(rec.events[4].second, 5.0);
    EXPECT_DOUBLE_EQ(rec.events[5].second, 5.0);
    EXPECT_FALSE(timer->isValid());
}

TEST(RunLoopTest, ModesSelectWhatATurnRuns) {
    std::vector<std::string> ran;
    auto loop = ns::RunLoop::main();
    loop->perform([&] { ran.push_back("tracking only"); }, {ns::kTrackingRunLoopMode});
    loop->perform([&] { ran.push_back("common"); });
    loop->perform([&] { ran.push_back("default only"); }, {ns::kDefaultRunLoopMode});
    EXPECT_TRUE(loop->runMode(ns::kTrackingRunLoopMode, ns::Date::distantPast()));
    EXPECT_EQ(ran, (std::vector<std::string>{"tracking only", "common"}));
    drainMainLoop();
    EXPECT_EQ(ran.back(), "default only");
    EXPECT_FALSE(loop->runMode(ns::kDefaultRunLoopMode, ns::Date::distantPast()));
}

TEST(RunLoopTest, RunUntilDateAndStopReturnWithAVirtualClock) {
    auto loop = ns::RunLoop::main();
    // Nobody moves virtual time here: the wait ends after the same span of real time.
    loop->runUntilDate(ns::Date::withTimeIntervalSinceNow(0.05));
    int ran = 0;
    loop->perform([&] {
        ++ran;
        loop->stop();
    });
    loop->run();
    EXPECT_EQ(ran, 1);
}

TEST(RunLoopTest, WorkerThreadRunLoopRunsPerformsAndTimers) {
    std::atomic<bool> stop{false};
    auto worker = ns::Thread::create([&] {
        while (!stop) ns::RunLoop::current()->runMode(ns::kDefaultRunLoopMode, ns::Date::distantFuture());
    });
    worker->setName("worker");
    worker->start();

    std::atomic<int> performs{0}, timerFires{0};
    std::atomic<bool> onWorker{true};
    ns::performOnThread(worker, [&] {
        onWorker = onWorker && ns::Thread::currentThread() == worker;
        ++performs;
    }, true);
    EXPECT_EQ(performs, 1);

    auto timer = ns::Timer::timerWithTimeInterval(1.0, true, [&](auto) {
        onWorker = onWorker && ns::Thread::currentThread() == worker && !ns::Thread::isMainThread();
        ++timerFires;
    });
    worker->runLoop()->addTimer(timer, ns::kDefaultRunLoopMode);
    advance(0.5);
    EXPECT_EQ(timerFires, 0);
    advance(2.5);
    EXPECT_TRUE(runMainLoopUntil([&] { return timerFires == 3; }, 5.0)) << timerFires;
    timer->invalidate();
    EXPECT_TRUE(onWorker);

    ns::performOnThread(worker, [&] { stop = true; }, false);
    EXPECT_TRUE(worker->waitUntilFinished(5.0));
}

TEST(RunLoopTest, LeftoverWorkIsDroppedWhenTheMainLoopIsReset) {
    bool ran = false;
    auto old = ns::RunLoop::main();
    old->perform([&] { ran = true; });
    ns::Timer::scheduledTimerWithTimeInterval(1.0, false, [&](auto) { ran = true; });
    ns::RunLoop::resetMainForTesting();
    EXPECT_FALSE(old->perform([&] { ran = true; }));
    EXPECT_NE(ns::RunLoop::main(), old);
    advance(2.0);
    EXPECT_FALSE(ran);
}

TEST(RunLoopTest, AWatchedSocketRunsItsBlockOnceWhileTheLoopWaitsAndAPostStillWakesIt) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    auto loop = ns::RunLoop::main();
    const auto realSeconds = [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    int ready = 0;
    auto watch = [&](std::shared_ptr<int> held = nullptr) {
        return loop->watchSockets({{pair[0], POLLIN, 0}}, [&ready, held] { ++ready; });
    };

    // The loop waits in the poll: another thread's byte wakes it.
    ASSERT_NE(watch(), 0u);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(::write(pair[1], "x", 1), 1);
    });
    EXPECT_TRUE(runMainLoopUntil([&] { return ready == 1; }, 5));
    writer.join();
    // One-shot: the byte still unread does not run it again.
    EXPECT_FALSE(runMainLoopUntil([&] { return ready > 1; }, 0.05));
    EXPECT_EQ(ready, 1);

    // A watch dropped before it fires never runs.
    loop->stopWatching(watch());
    EXPECT_FALSE(runMainLoopUntil([&] { return ready > 1; }, 0.05));

    // Waiting on a quiet socket, the loop still runs a block posted from
    // another thread at once rather than at the end of its wait.
    char byte;
    ASSERT_EQ(::read(pair[0], &byte, 1), 1);
    const auto quiet = watch();
    bool posted = false;
    const double before = realSeconds();
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop->perform([&] { posted = true; });
    });
    EXPECT_TRUE(loop->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSinceNow(5)));
    poster.join();
    EXPECT_TRUE(posted);
    EXPECT_LT(realSeconds() - before, 0.9) << "the post ended the poll";
    loop->stopWatching(quiet);

    // A loop that ends before a watch's block ran lets go of it unrun and
    // tells the watcher, whether the watch fired or not.
    auto held = std::make_shared<int>(0);
    int dropped = 0;
    const auto watchTellingDrop = [&] {
        return loop->watchSockets({{pair[0], POLLIN, 0}}, [&ready, held] { ++ready; }, [&dropped] { ++dropped; });
    };
    ASSERT_NE(watchTellingDrop(), 0u);
    ASSERT_EQ(::write(pair[1], "x", 1), 1);
    ASSERT_NE(watchTellingDrop(), 0u);
    // A pass in a mode of its own looks at the sockets (both watches fire)
    // but runs no common-mode block.
    loop->runMode("ns.test.otherMode", ns::Date::withTimeIntervalSinceNow(-1));
    ASSERT_NE(watchTellingDrop(), 0u);  // and one that never fires
    EXPECT_EQ(held.use_count(), 4);
    loop.reset();
    ns::RunLoop::resetMainForTesting();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(dropped, 3);
    ::close(pair[0]);
    ::close(pair[1]);
}

TEST(RunLoopTest, APostOrAStopFromAnotherThreadEndsAWaitOnAQuietSocketAtOnce) {
    // The loop watches a socket that never becomes ready, so every turn
    // looks at it and then waits on it; posts and stops come at random
    // moments, so some land between that look and the wait.
    using Clock = std::chrono::steady_clock;
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    std::atomic<ns::RunLoop*> loopSeen{nullptr};
    std::shared_ptr<ns::RunLoop> loop;
    std::atomic<bool> done{false};
    std::atomic<int> runsEnded{0};
    std::thread looper([&] {
        auto own = ns::RunLoop::current();
        own->watchSockets({{pair[0], POLLIN, 0}}, [] {});
        loop = own;
        loopSeen = own.get();
        while (!done) {
            own->run();
            ++runsEnded;
        }
    });
    while (!loopSeen) std::this_thread::yield();
    std::mt19937 random(54);
    // Busy: a sleep is too coarse to land inside the loop's turn.
    std::uniform_int_distribution<int> pauseNanos(0, 40000);
    const auto pause = [&] {
        const auto until = Clock::now() + std::chrono::nanoseconds(pauseNanos(random));
        while (Clock::now() < until) {
        }
    };
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };

    // A lost wake-up costs the loop's whole wait slice (a second): no act
    // may wait that long. How promptly the rest are seen is reported, not
    // held: a loaded machine may leave a thread unscheduled for tens of
    // milliseconds now and then, which is no fault of the loop's.
    constexpr double kLate = 0.5;
    const auto report = [](const char* what, std::vector<double> delays) {
        std::sort(delays.begin(), delays.end());
        if (delays.empty()) return;
        std::printf("%s seen: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms over %zu\n", what,
                    delays[delays.size() / 2] * 1e3, delays[delays.size() * 99 / 100] * 1e3, delays.back() * 1e3,
                    delays.size());
    };
    // Wakes the loop with a block, acts at a random moment on the loop's
    // way back to its wait, and times until the act is seen. Each trial
    // waits for its own act, so nothing later can end a wait it started.
    const auto timeUntilSeen = [&](const std::function<void()>& act, const std::function<bool()>& seen) {
        loop->perform([] {});
        pause();
        const auto acted = Clock::now();
        act();
        while (!seen() && Clock::now() - acted < std::chrono::seconds(5)) std::this_thread::yield();
        return seconds(Clock::now() - acted);
    };
    constexpr int kTrials = 5000;
    std::atomic<int> ran{0};
    std::vector<double> posts;
    for (int i = 0; i < kTrials && (posts.empty() || posts.back() < kLate); ++i) {
        const int target = ran + 1;
        posts.push_back(timeUntilSeen([&] { loop->perform([&] { ++ran; }); }, [&] { return ran >= target; }));
    }
    EXPECT_LT(*std::max_element(posts.begin(), posts.end()), kLate) << "a block posted from another thread waited";
    report("posts", posts);
    std::vector<double> stops;
    for (int i = 0; i < kTrials && (stops.empty() || stops.back() < kLate); ++i) {
        const int target = runsEnded + 1;
        stops.push_back(timeUntilSeen([&] { loop->stop(); }, [&] { return runsEnded >= target; }));
    }
    EXPECT_LT(*std::max_element(stops.begin(), stops.end()), kLate) << "a stop from another thread waited";
    report("stops", stops);

    done = true;
    loop->stop();
    looper.join();
    loop.reset();
    ::close(pair[0]);
    ::close(pair[1]);
}

}  // namespace
