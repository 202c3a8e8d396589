// The end of the process while transfers still wait: on their consumer (a
// download larger than the undelivered limit, the loop no longer turning)
// or on a trust prompt nobody answers. Each case runs in a child process
// (this test binary again, with a filter) that leaves with the transfer in
// that state; the parent times the exit and reads its status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "emulator/HttpServer.h"
#include "platform/net/URLConnection.h"
#include "platform/net/URLTransfer.h"
#include "tests/support/Harness.h"

namespace {

using emulator::HttpServer;
using emulator::LoggedRequest;
using emulator::Reply;

constexpr const char* kChildSwitch = "KEELBOX_EXIT_CHILD";
constexpr const char* kLeaving = "leaving now";

// In the child: says so to the parent, then leaves as the program does
// after its last window closed, with everything still in place.
[[noreturn]] void leave() {
    std::printf("\n%s\n", kLeaving);
    std::fflush(stdout);
    std::exit(0);
}

bool isChild() { return std::getenv(kChildSwitch) != nullptr; }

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

// What the child leaves behind in place: never destroyed, and reachable
// from here, so the exit neither stops it nor reports it lost.
std::vector<std::shared_ptr<void>>* keptAtExit = new std::vector<std::shared_ptr<void>>;
template <class T>
T& keep(std::shared_ptr<T> object) {
    keptAtExit->push_back(object);
    return *object;
}

TEST(URLTransferExitChild, StalledDownload) {
    if (!isChild()) GTEST_SKIP() << "run by ExitWithATransferStillWaitingIsQuickAndClean";
    auto* server = &keep(std::make_shared<HttpServer>());
    server->route("GET", "/long", [](const LoggedRequest&, Reply& reply) { reply.body.assign(32 << 20, 'k'); });
    ASSERT_TRUE(server->start());
    constexpr std::size_t kLimit = 1 << 20;
    struct Progress {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t received = 0;
        bool waiting = false;
    };
    auto* progress = &keep(std::make_shared<Progress>());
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
    keep(ns::URLTransfer::start(request, callbacks)).setUnacknowledgedLimit(kLimit);
    {
        std::unique_lock<std::mutex> lock(progress->mutex);
        ASSERT_TRUE(progress->changed.wait_for(lock, std::chrono::seconds(10), [&] { return progress->waiting; }));
    }
    leave();
}

TEST(URLTransferExitChild, OpenTrustPrompt) {
    if (!isChild()) GTEST_SKIP() << "run by ExitWithATransferStillWaitingIsQuickAndClean";
    auto* server = &keep(std::make_shared<HttpServer>(HttpServer::Options{.https = true}));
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
    keep(ns::URLConnection::create(ns::URLRequest(ns::URL::URLWithString(server->url("/echo"))), prompt));
    ASSERT_TRUE(keelbox::test::runMainLoopUntil([&] { return prompt->open != nullptr; }, 10));
    leave();
}

TEST(URLTransferExitTest, ExitWithATransferStillWaitingIsQuickAndClean) {
    if (isChild()) GTEST_SKIP();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const char* name : {"StalledDownload", "OpenTrustPrompt"}) {
        SCOPED_TRACE(name);
        // The child runs its one case, whatever shard this one is.
        const std::string command = std::string("env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX ") + kChildSwitch +
                                    "=1 '" + self + "' --gtest_filter=URLTransferExitChild." + name;
        FILE* child = ::popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        bool left = false;
        char line[512];
        while (!left && std::fgets(line, sizeof line, child)) left = std::string(line) == std::string(kLeaving) + "\n";
        const auto leaving = std::chrono::steady_clock::now();
        const int status = ::pclose(child);
        const double exitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - leaving).count();
        ASSERT_TRUE(left) << "the child failed before it could leave";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        // A transfer left waiting holds the exit for the worker pool's
        // whole grace (5 s); an exit that ends it takes one to three tenths
        // with the sanitizers' own work at exit, also on a loaded machine.
        EXPECT_LT(exitSeconds, 1.0 + kSanitizerExitPause);
    }
}

}  // namespace
