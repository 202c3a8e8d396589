// The end of the process while transfers still wait: on their consumer (a
// download larger than the undelivered limit, the loop no longer turning)
// or on a trust prompt nobody answers. Each case runs in a child process
// (this test binary again, with a filter) that leaves with the transfer in
// that state; the parent times the exit and reads its status.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// What became of a child: whether it said it was leaving, its status, and
// what went wrong on the way.
struct ChildRun {
    bool left = false;
    int status = 0;
    std::string problem;
};

// Runs this binary again as a child with one case, reading its output for
// the leaving line. Each phase has its own limit, past which the child is
// killed and the problem named, so a hang shows as a message of its own
// rather than as the whole suite's time-out.
ChildRun runChild(const std::string& self, const std::string& name, double setUpLimit, double exitLimit) {
    using Clock = std::chrono::steady_clock;
    ChildRun run;
    int out[2];
    if (::pipe(out) != 0) {
        run.problem = "no pipe for the child's output";
        return run;
    }
    // The child runs its one case, whatever shard this one is.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("GTEST_TOTAL_SHARDS=", 0) != 0 && text.rfind("GTEST_SHARD_INDEX=", 0) != 0) {
            environment.push_back(text);
        }
    }
    environment.push_back(std::string(kChildSwitch) + "=1");
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = self;
    std::string filter = "--gtest_filter=URLTransferExitChild." + name;
    char* argv[] = {program.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, out[0]);
    ::posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(out[1]);
        run.problem = "the child could not be started";
        return run;
    }
    ::close(out[1]);
    std::string seen;
    bool ended = false;
    bool outputClosed = false;
    // Reads what the child prints until the condition holds, the child ends
    // or the deadline passes.
    const auto waitUntil = [&](Clock::time_point deadline, const std::function<bool()>& done) {
        while (!done() && !ended) {
            if (::waitpid(pid, &run.status, WNOHANG) == pid) {
                ended = true;
                break;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) break;
            const int nap = static_cast<int>(std::min<long long>(left, 10));
            pollfd readable{out[0], POLLIN, 0};
            if (outputClosed || ::poll(&readable, 1, nap) <= 0) {
                if (outputClosed) ::poll(nullptr, 0, nap);
                continue;
            }
            char chunk[512];
            const ssize_t got = ::read(out[0], chunk, sizeof chunk);
            if (got > 0) seen.append(chunk, static_cast<std::size_t>(got));
            else outputClosed = true;
        }
    };
    const auto seconds = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g s", value);
        return std::string(text);
    };
    const std::string leavingLine = std::string("\n") + kLeaving + "\n";
    const auto after = [](double seconds) {
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    };
    waitUntil(after(setUpLimit), [&] { return seen.find(leavingLine) != std::string::npos; });
    run.left = seen.find(leavingLine) != std::string::npos;
    if (!run.left && !ended) {
        run.problem = "the child did not reach its exit within " + seconds(setUpLimit);
    } else if (run.left) {
        waitUntil(after(exitLimit), [&] { return ended; });
        if (!ended) {
            run.problem = "the child's exit did not end within " + seconds(exitLimit) +
                          ": something still waiting held it";
        }
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &run.status, 0);
    }
    ::close(out[0]);
    return run;
}

TEST(URLTransferExitTest, ExitWithATransferStillWaitingIsQuickAndClean) {
    if (isChild()) GTEST_SKIP();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The child's own waits end after ten seconds.
    constexpr double kSetUpLimit = 30.0;
    // A transfer left waiting holds the exit for the worker pool's whole
    // grace (5 s). An exit that ends it takes a few tenths, but with the
    // leak check's scan at exit on a machine loaded eight times over it
    // has been seen to take two seconds: past four the exit is taken as
    // held, and ended.
    constexpr double kExitLimit = 4.0;
    for (const char* name : {"StalledDownload", "OpenTrustPrompt"}) {
        SCOPED_TRACE(name);
        const ChildRun run = runChild(self, name, kSetUpLimit, kExitLimit + kSanitizerExitPause);
        ASSERT_TRUE(run.problem.empty()) << run.problem;
        ASSERT_TRUE(run.left) << "the child failed before it could leave, status " << run.status;
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
    }
}

}  // namespace
