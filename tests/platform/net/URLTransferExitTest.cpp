// The end of the process while transfers still wait: on their consumer (a
// download larger than the undelivered limit, the loop no longer turning)
// or on a trust prompt nobody answers. Each case runs in a child process
// (this test binary again, with a filter) that leaves with the transfer in
// that state; the parent times the exit and reads its status.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <memory>
#include <string>

#include "emulator/HttpServer.h"
#include "platform/net/URLConnection.h"
#include "platform/net/URLTransfer.h"
#include "tests/support/ExitChild.h"
#include "tests/support/Harness.h"

namespace {

using emulator::HttpServer;
using emulator::LoggedRequest;
using emulator::Reply;
using keelbox::test::isExitChild;
using keelbox::test::keepThroughExit;

constexpr const char* kLeaving = "leaving now";

// In the child: says so to the parent, then leaves as the program does
// after its last window closed, with everything still in place.
[[noreturn]] void leave() {
    // On a line of its own, whatever the test's own output left pending.
    std::fflush(stdout);
    keelbox::test::tellParent(std::string("\n") + kLeaving);
    keelbox::test::leaveAsTheProgramDoes();
}

// ThreadSanitizer waits a second at exit for the other threads' last
// reports; the exit's own time comes on top.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KEELBOX_THREAD_SANITIZER 1
#endif
#endif
#if defined(KEELBOX_THREAD_SANITIZER) || defined(__SANITIZE_THREAD__)
constexpr double kSanitizerExitPause = 1.0;
#else
constexpr double kSanitizerExitPause = 0.0;
#endif

TEST(URLTransferExitChild, StalledDownload) {
    if (!isExitChild()) GTEST_SKIP() << "run by ExitWithATransferStillWaitingIsQuickAndClean";
    auto* server = &keepThroughExit(std::make_shared<HttpServer>());
    server->route("GET", "/long", [](const LoggedRequest&, Reply& reply) { reply.body.assign(32 << 20, 'k'); });
    ASSERT_TRUE(server->start());
    constexpr std::size_t kLimit = 1 << 20;
    struct Progress {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t received = 0;
        bool waiting = false;
    };
    auto* progress = &keepThroughExit(std::make_shared<Progress>());
    ns::TransferCallbacks callbacks;
    callbacks.data = [progress](const std::uint8_t*, std::size_t length) {
        std::lock_guard<std::mutex> lock(progress->mutex);
        progress->received += length;
    };
    // Past the limit, the worker settles just before it waits for room.
    callbacks.settled = [progress] {
        std::lock_guard<std::mutex> lock(progress->mutex);
        if (progress->received > kLimit) progress->waiting = true;
        progress->changed.notify_all();
    };
    ns::TransferRequest request;
    request.url = server->url("/long");
    keepThroughExit(ns::URLTransfer::start(request, callbacks)).setUnacknowledgedLimit(kLimit);
    {
        std::unique_lock<std::mutex> lock(progress->mutex);
        ASSERT_TRUE(progress->changed.wait_for(lock, std::chrono::seconds(10), [&] { return progress->waiting; }));
    }
    leave();
}

TEST(URLTransferExitChild, OpenTrustPrompt) {
    if (!isExitChild()) GTEST_SKIP() << "run by ExitWithATransferStillWaitingIsQuickAndClean";
    auto* server = &keepThroughExit(std::make_shared<HttpServer>(HttpServer::Options{.https = true}));
    server->route("*", "/echo", [](const LoggedRequest&, Reply& reply) { reply.body = "ok"; });
    ASSERT_TRUE(server->start());
    // Keeps the challenge and never answers it.
    class Prompt : public ns::URLConnectionDelegate {
    public:
        bool implementsWillSendRequestForAuthenticationChallenge() const override { return true; }
        void connectionWillSendRequestForAuthenticationChallenge(const ns::URLConnectionPtr&,
                                                                 const ns::URLAuthenticationChallengePtr& c) override {
            open = c;
        }
        ns::URLAuthenticationChallengePtr open;
    };
    auto prompt = std::make_shared<Prompt>();
    keepThroughExit(ns::URLConnection::create(ns::URLRequest(ns::URL::URLWithString(server->url("/echo"))), prompt));
    ASSERT_TRUE(keelbox::test::runMainLoopUntil([&] { return prompt->open != nullptr; }, 10));
    leave();
}

TEST(URLTransferExitTest, ExitWithATransferStillWaitingIsQuickAndClean) {
    if (isExitChild()) GTEST_SKIP();
    // The child's own waits end after ten seconds.
    constexpr double kSetUpLimit = 30.0;
    // A transfer left waiting holds the exit for the worker pool's whole
    // grace (5 s). An exit that ends it takes a few tenths, but with the
    // leak check's scan at exit on a machine loaded eight times over it
    // has been seen to take two seconds: past four the exit is taken as
    // held, and ended.
    constexpr double kExitLimit = 4.0 + kSanitizerExitPause;
    for (const char* name : {"StalledDownload", "OpenTrustPrompt"}) {
        SCOPED_TRACE(name);
        const auto child = keelbox::test::runExitChild(std::string("URLTransferExitChild.") + name, kSetUpLimit,
                                                       {kLeaving, kExitLimit});
        ASSERT_TRUE(child.said(kLeaving)) << (child.ended ? "the child failed before it could leave, status " +
                                                                std::to_string(child.status)
                                                          : "the child did not reach its exit in time");
        ASSERT_TRUE(child.ended) << "the child's exit did not end within " << kExitLimit
                                 << " s: something still waiting held it";
        EXPECT_TRUE(child.exitedCleanly()) << "status " << child.status;
    }
}

}  // namespace
