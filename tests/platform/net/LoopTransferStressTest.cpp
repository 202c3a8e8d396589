// Hundreds of short transfers driven by the run loop that started them,
// cancelled from another thread at random moments and from inside
// callbacks (their own, on a worker; an earlier transfer's, inside
// start()), some on a loop that ends while they are in flight. Whatever
// the timing: `complete` comes at most once, and exactly once to a transfer
// nobody cancelled; once cancel() has returned no callback starts and none
// is still running; every cancel returns; every transfer ends and is let
// go of.
//
// The timing is random, the promises are not: each assertion holds on
// every run of a sound engine. scripts/tsan runs this under
// ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "emulator/HttpServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/net/URLTransfer.h"
#include "tests/support/Harness.h"

namespace {

using emulator::HttpServer;
using emulator::LoggedRequest;
using emulator::Reply;
using keelbox::test::runMainLoopUntil;

// Longer than what the loop itself reads before a worker takes over.
constexpr std::size_t kLongBody = 320 * 1024;

// Ends the run, naming the cancel, when a cancel has not returned after
// the time a hang takes. A cancel that waits for a callback which waits for
// it never returns: the test would hang instead of failing, with threads
// that still use its objects. Never destroyed, as callbacks on workers may
// still cancel while a failed test ends.
class CancelDeadline {
public:
    static CancelDeadline& shared() {
        static auto* deadline = new CancelDeadline;
        return *deadline;
    }

    void cancel(ns::URLTransfer& transfer, const char* where) {
        std::uint64_t id;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            id = next_++;
            open_[id] = {where, std::chrono::steady_clock::now()};
        }
        transfer.cancel();
        std::lock_guard<std::mutex> lock(mutex_);
        open_.erase(id);
    }

private:
    static constexpr auto kHang = std::chrono::seconds(30);
    struct Open {
        const char* where;
        std::chrono::steady_clock::time_point since;
    };
    CancelDeadline() {
        std::thread([this] { watch(); }).detach();
    }
    [[noreturn]] void watch() {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            std::lock_guard<std::mutex> lock(mutex_);
            for (const auto& [id, open] : open_) {
                if (std::chrono::steady_clock::now() - open.since < kHang) continue;
                std::fprintf(stderr, "A cancel %s has not returned after %lld s: it waits for a callback that waits for it.\n",
                             open.where, static_cast<long long>(kHang.count()));
                std::abort();
            }
        }
    }
    std::mutex mutex_;
    std::map<std::uint64_t, Open> open_;
    std::uint64_t next_ = 0;
};

struct Witness;

struct Tracked {
    std::shared_ptr<Witness> witness;
    std::weak_ptr<ns::URLTransfer> transfer;
};

// The witness of the transfer whose start() the calling thread is in.
thread_local const Witness* tStarting = nullptr;

// What one transfer's callbacks saw, from whichever thread they ran on.
struct Witness {
    // What the transfer does from inside its own callbacks.
    enum class Role {
        Plain,
        // Cancels itself from a callback off the thread that started it,
        // that is on a worker.
        CancelsItselfOnAWorker,
        // Cancels the transfer started before it from a callback inside its
        // own start().
        CancelsThePreviousInsideStart,
    };

    std::size_t expectedBytes = 0;
    Role role = Role::Plain;
    std::thread::id startedOn;
    Tracked previous;
    std::atomic<int> completions{0};
    std::atomic<bool> failed{false};
    std::atomic<std::size_t> bytes{0};
    std::atomic<bool> cancelReturned{false};
    std::atomic<int> callbacksAfterCancel{0};
    std::atomic<const char*> lateCallback{nullptr};  // the first one heard after the cancel
    std::atomic<int> inFlight{0};                    // callbacks running now
    // Cancels after which a callback (other than the cancelling one) was
    // still running.
    std::atomic<int> runningAfterCancel{0};
    std::atomic<const char*> runningAfter{nullptr};  // the first such cancel's caller
    std::atomic<bool> cancelledFromInside{false};

    void setTransfer(const std::shared_ptr<ns::URLTransfer>& transfer) {
        std::lock_guard<std::mutex> lock(transferMutex_);
        transfer_ = transfer;
    }
    bool isOver() const { return completions > 0 || cancelReturned; }

    // Cancels `target` (this transfer or another) and checks, right after
    // the return, that none of its callbacks but the caller's own still runs.
    static void cancel(ns::URLTransfer& transfer, Witness& target, const char* where, int callerOwn = 0) {
        CancelDeadline::shared().cancel(transfer, where);
        if (target.inFlight != callerOwn && ++target.runningAfterCancel == 1) target.runningAfter = where;
        target.cancelReturned = true;
    }

    static ns::TransferCallbacks callbacksFor(const std::shared_ptr<Witness>& witness) {
        ns::TransferCallbacks c;
        c.response = [witness](int, const ns::HeaderList&) { witness->during("response", [] {}); };
        c.data = [witness](const std::uint8_t*, std::size_t length) {
            witness->during("data", [&] {
                witness->bytes += length;
                witness->cancelItselfOffTheStartingThread();
            });
        };
        c.bodySent = [witness](std::int64_t, std::int64_t, std::int64_t) {
            witness->during("bodySent", [&] { witness->cancelThePreviousInsideStart(); });
        };
        c.settled = [witness] { witness->during("settled", [&] { witness->cancelThePreviousInsideStart(); }); };
        c.complete = [witness](const ns::ErrorPtr& error) {
            witness->during("complete", [&] {
                if (error) witness->failed = true;
                ++witness->completions;
            });
        };
        return c;
    }

private:
    // Each callback lingers a little, as a consumer's own work would, so
    // that a cancel from another thread often comes while one runs.
    template <class Body>
    void during(const char* name, Body&& body) {
        ++inFlight;
        if (cancelReturned && ++callbacksAfterCancel == 1) lateCallback = name;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        body();
        --inFlight;
    }

    void cancelItselfOffTheStartingThread() {
        if (role != Role::CancelsItselfOnAWorker || std::this_thread::get_id() == startedOn || cancelledFromInside)
            return;
        std::shared_ptr<ns::URLTransfer> transfer;
        {
            std::lock_guard<std::mutex> lock(transferMutex_);
            transfer = transfer_.lock();
        }
        if (!transfer) return;  // start() has not returned yet
        cancelledFromInside = true;
        cancel(*transfer, *this, "from its own callback on a worker", 1);
    }

    void cancelThePreviousInsideStart() {
        if (role != Role::CancelsThePreviousInsideStart || tStarting != this || cancelledFromInside) return;
        auto earlier = previous.transfer.lock();
        if (!earlier) return;  // none, or over and let go of
        cancelledFromInside = true;
        cancel(*earlier, *previous.witness, "of another transfer from a callback inside start()");
    }

    std::mutex transferMutex_;
    std::weak_ptr<ns::URLTransfer> transfer_;  // once start() has returned
};

// Cancels about half of the transfers it is offered, each up to a few
// milliseconds after it was offered (later when it falls behind): before
// the request went out, in the middle of the reply, or after the end.
class Canceller {
public:
    Canceller() : thread_([this] { serve(); }) {}
    ~Canceller() { finish(); }

    void offer(std::shared_ptr<ns::URLTransfer> transfer, std::shared_ptr<Witness> witness) {
        std::lock_guard<std::mutex> lock(mutex_);
        offered_.push_back({std::move(transfer), std::move(witness), std::chrono::steady_clock::now()});
        changed_.notify_all();
    }
    void finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable()) thread_.join();
    }
    int cancelled() const { return cancelled_; }

private:
    struct Offer {
        std::shared_ptr<ns::URLTransfer> transfer;
        std::shared_ptr<Witness> witness;
        std::chrono::steady_clock::time_point at;
    };
    void serve() {
        std::mt19937 random(20261213);
        std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
        for (;;) {
            Offer offer;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                changed_.wait(lock, [&] { return closing_ || !offered_.empty(); });
                if (offered_.empty()) return;
                offer = std::move(offered_.front());
                offered_.pop_front();
            }
            const bool cancel = random() % 2 == 0;
            const auto moment = offer.at + std::chrono::microseconds(delayMicroseconds(random));
            if (!cancel) continue;
            std::this_thread::sleep_until(moment);
            Witness::cancel(*offer.transfer, *offer.witness, "from another thread");
            ++cancelled_;
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Offer> offered_;
    bool closing_ = false;
    std::atomic<int> cancelled_{0};
    std::thread thread_;
};

class LoopTransferStressTest : public ::testing::Test {
protected:
    void SetUp() override {
        http.route("POST", "/echo", [](const LoggedRequest& request, Reply& reply) { reply.body = request.body; });
        http.route("GET", "/long", [](const LoggedRequest&, Reply& reply) { reply.body.assign(kLongBody, 'l'); });
        ASSERT_TRUE(http.start());
    }

    // The i-th request of a run: mostly short echoes, every fifth a reply
    // long enough to move to a worker half-way. Every other long one
    // cancels itself there; the short one after each of the others cancels
    // it from inside its own start().
    ns::TransferRequest requestNumber(int i, const std::shared_ptr<ns::RunLoop>& loop, Witness& witness) {
        ns::TransferRequest request;
        if (i % 5 == 4) {
            request.url = http.url("/long");
            witness.expectedBytes = kLongBody;
            if (i % 10 == 9) witness.role = Witness::Role::CancelsItselfOnAWorker;
        } else {
            const std::string body = "transfer " + std::to_string(i);
            request.url = http.url("/echo");
            request.method = "POST";
            request.body = std::make_shared<ns::Data>(ns::Data::fromString(body));
            witness.expectedBytes = body.size();
            if (i % 10 == 5) witness.role = Witness::Role::CancelsThePreviousInsideStart;
        }
        request.mayBeginOnCallingThread = true;
        request.callingLoop = loop;
        return request;
    }

    Tracked startNumber(int i, const std::shared_ptr<ns::RunLoop>& loop, Tracked previous) {
        auto witness = std::make_shared<Witness>();
        auto request = requestNumber(i, loop, *witness);
        witness->startedOn = std::this_thread::get_id();
        witness->previous = std::move(previous);
        tStarting = witness.get();
        auto transfer = ns::URLTransfer::start(std::move(request), Witness::callbacksFor(witness));
        tStarting = nullptr;
        witness->setTransfer(transfer);
        canceller.offer(transfer, witness);
        return {witness, transfer};
    }

    // Waits until every transfer has let go of its engine, then checks each
    // one's promises.
    void expectEveryTransferEndedOnce(const std::vector<Tracked>& tracked) {
        canceller.finish();
        const bool allGone = runMainLoopUntil(
            [&] {
                return std::all_of(tracked.begin(), tracked.end(),
                                   [](const Tracked& t) { return t.transfer.expired(); });
            },
            30);
        int stillHeld = 0, twice = 0, late = 0, running = 0, unfinished = 0, wrong = 0;
        int cancelsOnAWorker = 0, cancelsInsideStart = 0;
        std::string lateOnes, runningOnes;
        for (const auto& t : tracked) {
            const Witness& w = *t.witness;
            stillHeld += !t.transfer.expired();
            twice += w.completions > 1;
            if (w.runningAfterCancel > 0) {
                ++running;
                runningOnes += std::string("; ") + w.runningAfter.load();
            }
            if (w.callbacksAfterCancel > 0) {
                ++late;
                lateOnes += std::string(" ") + w.lateCallback.load();
            }
            if (w.cancelledFromInside) {
                cancelsOnAWorker += w.role == Witness::Role::CancelsItselfOnAWorker;
                cancelsInsideStart += w.role == Witness::Role::CancelsThePreviousInsideStart;
            }
            if (w.cancelReturned) continue;
            unfinished += w.completions != 1;
            wrong += w.completions == 1 && (w.failed || w.bytes != w.expectedBytes);
        }
        EXPECT_TRUE(allGone) << stillHeld << " of " << tracked.size() << " transfers never ended";
        EXPECT_EQ(twice, 0) << "transfers completed more than once";
        EXPECT_EQ(late, 0) << "transfers called back after their cancel had returned, first:" << lateOnes;
        EXPECT_EQ(running, 0) << "transfers whose callback was still running when their cancel returned, cancelled"
                              << runningOnes;
        EXPECT_EQ(unfinished, 0) << "uncancelled transfers that never completed";
        EXPECT_EQ(wrong, 0) << "uncancelled transfers that failed or lost bytes";
        EXPECT_GT(canceller.cancelled(), 0);
        EXPECT_GT(cancelsOnAWorker, 0) << "no transfer cancelled itself from a callback on a worker";
        EXPECT_GT(cancelsInsideStart, 0) << "no transfer cancelled another from a callback inside start()";
    }

    HttpServer http;
    Canceller canceller;
};

TEST_F(LoopTransferStressTest, TransfersOnTheMainLoopCancelledFromAnotherThreadOrLeftByTheLoopEachEndOnce) {
    constexpr int kTransfers = 400;
    constexpr std::size_t kInFlight = 8;
    auto loop = ns::RunLoop::main();
    std::vector<Tracked> tracked;
    for (int i = 0; i < kTransfers; ++i) {
        tracked.push_back(startNumber(i, loop, tracked.empty() ? Tracked{} : tracked.back()));
        // A few go on longer than the loop's grace and move to a worker;
        // now and then the main loop ends (as at the end of a test) under
        // the ones it drives, and a fresh one takes its place.
        if (i % 50 == 49) keelbox::test::advance(0.3);
        if (i % 100 == 74) {
            ns::RunLoop::resetMainForTesting();
            loop = ns::RunLoop::main();
        }
        ASSERT_TRUE(runMainLoopUntil(
            [&] {
                return static_cast<std::size_t>(std::count_if(tracked.begin(), tracked.end(), [](const Tracked& t) {
                           return !t.witness->isOver();
                       })) < kInFlight;
            },
            30))
            << "transfer " << i;
    }
    expectEveryTransferEndedOnce(tracked);
}

TEST_F(LoopTransferStressTest, ALoopThatEndsWithTransfersInFlightHandsThemOnAndEachEndsOnce) {
    constexpr int kLoops = 24;
    constexpr int kTransfersPerLoop = 8;
    std::mt19937 random(1213);
    std::vector<Tracked> tracked;
    std::mutex trackedMutex;
    for (int round = 0; round < kLoops; ++round) {
        // The transfers start from a block the loop runs, so that the loop
        // drives them; it turns a random few times more, then its thread
        // ends with whatever it still drives.
        const int turns = static_cast<int>(random() % 4);
        auto thread = ns::Thread::create([&, round, turns] {
            auto loop = ns::RunLoop::current();
            loop->perform([&, round, loop] {
                Tracked previous;
                for (int k = 0; k < kTransfersPerLoop; ++k) {
                    previous = startNumber(round * kTransfersPerLoop + k, loop, previous);
                    std::lock_guard<std::mutex> lock(trackedMutex);
                    tracked.push_back(previous);
                }
            });
            for (int turn = 0; turn <= turns; ++turn)
                loop->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSinceNow(0.001));
        });
        thread->setName("ending loop");
        thread->start();
        ASSERT_TRUE(thread->waitUntilFinished(30)) << "round " << round;
    }
    expectEveryTransferEndedOnce(tracked);
}

}  // namespace
