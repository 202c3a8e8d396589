// A transfer handed to a worker once the process has begun to exit, when
// the worker pool takes no more work: from a loop that ends under it, or
// from start() on a thread whose loop does not wait for it. No worker will
// drive it, so it must end there and then, as a cancel ends it: its
// connection closed (the server sees its client leave while the transfer
// is still held) and nothing heard. The case runs in a child process (this
// test binary again) whose exit finds the transfers in that state.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "emulator/HttpServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/WorkerPool.h"
#include "platform/net/URLTransfer.h"
#include "tests/support/ExitChild.h"
#include "tests/support/Harness.h"

namespace {

using emulator::Fault;
using emulator::HttpServer;
using emulator::LoggedRequest;
using emulator::Reply;
using keelbox::test::isExitChild;
using keelbox::test::keepThroughExit;
using keelbox::test::tellParent;

// Counts the callbacks of a transfer that must stay silent.
ns::TransferCallbacks counting(const std::shared_ptr<std::atomic<int>>& heard) {
    ns::TransferCallbacks c;
    c.response = [heard](int, const ns::HeaderList&) { ++*heard; };
    c.data = [heard](const std::uint8_t*, std::size_t) { ++*heard; };
    c.bodySent = [heard](std::int64_t, std::int64_t, std::int64_t) { ++*heard; };
    c.complete = [heard](const ns::ErrorPtr&) { ++*heard; };
    return c;
}

// Whether the server saw the client of its request to `path` leave (a
// hang's deadline: a connection nobody drives stays open for good).
bool clientLeft(HttpServer& server, const std::string& path) {
    return server.log().waitUntil(
        [&](const auto& entries) {
            for (const auto& entry : entries)
                if (entry.path == path) return entry.outcome == LoggedRequest::Outcome::Dropped;
            return false;
        },
        20);
}

// A request to 127.0.0.1:`port` over a plain socket (no transfer: the
// transfers' own exit step must not be registered yet); whether an answer came.
bool askOnce(int port, const std::string& path) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    char head[64];
    answered = answered && ::recv(fd, head, sizeof head, 0) > 0;
    ::close(fd);
    return answered;
}

void report(const std::string& which, bool left, const ns::URLTransfer& transfer, int heard) {
    if (left) tellParent(which + ": the client left");
    if (transfer.isCancelled()) tellParent(which + ": cancelled");
    if (heard == 0) tellParent(which + ": nothing heard");
}

TEST(URLTransferHandedOverAtExitChild, TransfersHandedToAWorkerDuringTheExit) {
    if (!isExitChild()) GTEST_SKIP() << "run by URLTransferHandedOverAtExitTest";
    // Registered before the first transfer starts, so that this step runs
    // before the transfers' own (which cancels every live one), with the
    // pool already refusing work.
    struct Scene {
        HttpServer server;
        std::shared_ptr<ns::Thread> loopThread;
        std::shared_ptr<ns::URLTransfer> onLoop;
        std::shared_ptr<std::atomic<int>> onLoopHeard = std::make_shared<std::atomic<int>>(0);
    };
    auto& scene = keepThroughExit(std::make_shared<Scene>());
    for (const char* path : {"/loop", "/started"}) {
        scene.server.route("GET", path, [](const LoggedRequest&, Reply& reply) { reply.body = "late"; });
        scene.server.setFault(path, Fault::stalling());
    }
    ASSERT_TRUE(scene.server.start());
    // The server's library makes some tables of its own on its first
    // request, and the exit frees them in the reverse order of making: a
    // first request during the exit would find them freed. One before
    // anything of the exit is registered makes them first.
    ASSERT_TRUE(askOnce(scene.server.port(), "/warm"));
    ns::WorkerPool::atExit([&scene] {
        // The loop's thread ends, and the loop with it: the transfer it
        // drives goes to a worker, and is refused.
        scene.loopThread->runLoop()->perform([] { ns::Thread::currentThread()->cancel(); });
        scene.loopThread->waitUntilFinished(20);
        scene.loopThread.reset();
        report("from an ending loop", clientLeft(scene.server, "/loop"), *scene.onLoop, *scene.onLoopHeard);

        // Sent from the calling thread, whose loop does not wait for it.
        auto heard = std::make_shared<std::atomic<int>>(0);
        ns::TransferRequest request;
        request.url = scene.server.url("/started");
        request.mayBeginOnCallingThread = true;
        auto& started = keepThroughExit(ns::URLTransfer::start(request, counting(heard)));
        report("from start()", clientLeft(scene.server, "/started"), started, *heard);
    });

    // A loop that drives the transfer it started; the server keeps quiet,
    // and the virtual clock never lets the loop's grace run out.
    scene.loopThread = ns::Thread::create([] {
        while (!ns::Thread::currentThread()->isCancelled())
            ns::RunLoop::current()->runMode(ns::kDefaultRunLoopMode, ns::Date::distantFuture());
    });
    scene.loopThread->start();
    std::mutex mutex;
    std::condition_variable changed;
    bool begun = false;
    scene.loopThread->runLoop()->perform([&] {
        ns::TransferRequest request;
        request.url = scene.server.url("/loop");
        request.mayBeginOnCallingThread = true;
        request.callingLoop = ns::RunLoop::current();
        auto transfer = ns::URLTransfer::start(request, counting(scene.onLoopHeard));
        std::lock_guard<std::mutex> lock(mutex);
        scene.onLoop = transfer;
        begun = true;
        changed.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return begun; }));
    }
    // Its request went out: the loop waits for the answer.
    ASSERT_TRUE(scene.server.log().waitUntil(
        [](const auto& entries) {
            return std::any_of(entries.begin(), entries.end(), [](const auto& e) { return e.path == "/loop"; });
        },
        20));
    keelbox::test::leaveAsTheProgramDoes();
}

TEST(URLTransferHandedOverAtExitTest, ATransferTheExitingPoolRefusesIsClosedAndSilent) {
    if (isExitChild()) GTEST_SKIP();
    const auto child =
        keelbox::test::runExitChild("URLTransferHandedOverAtExitChild.TransfersHandedToAWorkerDuringTheExit", 120);
    ASSERT_TRUE(child.ended) << "the child's exit hung";
    EXPECT_TRUE(child.exitedCleanly()) << "status " << child.status;
    for (const char* which : {"from an ending loop", "from start()"}) {
        for (const char* what : {": the client left", ": cancelled", ": nothing heard"}) {
            const std::string line = std::string(which) + what;
            EXPECT_TRUE(child.said(line)) << "the child did not say: " << line;
        }
    }
}

}  // namespace
