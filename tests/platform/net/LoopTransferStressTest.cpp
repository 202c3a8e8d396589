// Hundreds of short transfers driven by the run loop that started them,
// cancelled from another thread at random moments, some on a loop that ends
// while they are in flight. Whatever the timing: `complete` comes at most
// once, and exactly once to a transfer nobody cancelled; no callback starts
// once cancel() has returned; every transfer ends and is let go of.
//
// The timing is random, the promises are not: each assertion holds on
// every run of a sound engine. scripts/tsan runs this under
// ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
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

// What one transfer's callbacks saw, from whichever thread they ran on.
struct Witness {
    std::size_t expectedBytes = 0;
    std::atomic<int> completions{0};
    std::atomic<bool> failed{false};
    std::atomic<std::size_t> bytes{0};
    std::atomic<bool> cancelReturned{false};
    std::atomic<int> callbacksAfterCancel{0};
    std::atomic<const char*> lateCallback{nullptr};  // the first one heard after the cancel

    void sawCallback(const char* name) {
        if (!cancelReturned) return;
        if (++callbacksAfterCancel == 1) lateCallback = name;
    }
    bool isOver() const { return completions > 0 || cancelReturned; }

    static ns::TransferCallbacks callbacksFor(const std::shared_ptr<Witness>& witness) {
        ns::TransferCallbacks c;
        c.response = [witness](int, const ns::HeaderList&) { witness->sawCallback("response"); };
        c.data = [witness](const std::uint8_t*, std::size_t length) {
            witness->sawCallback("data");
            witness->bytes += length;
        };
        c.bodySent = [witness](std::int64_t, std::int64_t, std::int64_t) { witness->sawCallback("bodySent"); };
        c.settled = [witness] { witness->sawCallback("settled"); };
        c.complete = [witness](const ns::ErrorPtr& error) {
            witness->sawCallback("complete");
            if (error) witness->failed = true;
            ++witness->completions;
        };
        return c;
    }
};

struct Tracked {
    std::shared_ptr<Witness> witness;
    std::weak_ptr<ns::URLTransfer> transfer;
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
            offer.transfer->cancel();
            offer.witness->cancelReturned = true;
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
    // long enough to move to a worker half-way.
    ns::TransferRequest requestNumber(int i, const std::shared_ptr<ns::RunLoop>& loop, Witness& witness) {
        ns::TransferRequest request;
        if (i % 5 == 4) {
            request.url = http.url("/long");
            witness.expectedBytes = kLongBody;
        } else {
            const std::string body = "transfer " + std::to_string(i);
            request.url = http.url("/echo");
            request.method = "POST";
            request.body = std::make_shared<ns::Data>(ns::Data::fromString(body));
            witness.expectedBytes = body.size();
        }
        request.mayBeginOnCallingThread = true;
        request.callingLoop = loop;
        return request;
    }

    Tracked startNumber(int i, const std::shared_ptr<ns::RunLoop>& loop) {
        auto witness = std::make_shared<Witness>();
        auto request = requestNumber(i, loop, *witness);
        auto transfer = ns::URLTransfer::start(std::move(request), Witness::callbacksFor(witness));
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
        int stillHeld = 0, twice = 0, late = 0, unfinished = 0, wrong = 0;
        std::string lateOnes;
        for (const auto& t : tracked) {
            const Witness& w = *t.witness;
            stillHeld += !t.transfer.expired();
            twice += w.completions > 1;
            if (w.callbacksAfterCancel > 0) {
                ++late;
                lateOnes += std::string(" ") + w.lateCallback.load();
            }
            if (w.cancelReturned) continue;
            unfinished += w.completions != 1;
            wrong += w.completions == 1 && (w.failed || w.bytes != w.expectedBytes);
        }
        EXPECT_TRUE(allGone) << stillHeld << " of " << tracked.size() << " transfers never ended";
        EXPECT_EQ(twice, 0) << "transfers completed more than once";
        EXPECT_EQ(late, 0) << "transfers called back after their cancel had returned, first:" << lateOnes;
        EXPECT_EQ(unfinished, 0) << "uncancelled transfers that never completed";
        EXPECT_EQ(wrong, 0) << "uncancelled transfers that failed or lost bytes";
        EXPECT_GT(canceller.cancelled(), 0);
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
        tracked.push_back(startNumber(i, loop));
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
        // The loop turns a random few times, then its thread ends with
        // whatever it still drives.
        const int turns = static_cast<int>(random() % 4);
        auto thread = ns::Thread::create([&, round, turns] {
            auto loop = ns::RunLoop::current();
            for (int k = 0; k < kTransfersPerLoop; ++k) {
                auto started = startNumber(round * kTransfersPerLoop + k, loop);
                std::lock_guard<std::mutex> lock(trackedMutex);
                tracked.push_back(std::move(started));
            }
            for (int turn = 0; turn < turns; ++turn)
                loop->runMode(ns::kDefaultRunLoopMode, ns::Date::withTimeIntervalSinceNow(0.001));
        });
        thread->setName("ending loop");
        thread->start();
        ASSERT_TRUE(thread->waitUntilFinished(30)) << "round " << round;
    }
    expectEveryTransferEndedOnce(tracked);
}

}  // namespace
