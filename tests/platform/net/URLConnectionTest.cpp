/*
 * Runs URL connections against local HTTP and HTTPS test servers and checks what the delegate
 * sees: the order of its calls, the thread they come on, the response, the body and the error.
 * Recorder turns each delegate call into a named event, folding runs of data or sent calls into
 * one, and answers server-trust challenges through an optional function. Before each test the
 * fixture gives both servers the /echo and /missing routes and starts them. Each test then creates
 * connections and spins the main loop with runMainLoopUntil until a done flag is set, or checks
 * that nothing more happens within a short wait. Further tests cover idle time-outs on the harness
 * clock, cancelling, ended run loops, memory bounds on large bodies, the shared receive buffer
 * pool, the request hook, streamed bodies and the one-shot form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <unistd.h>
#include <vector>
#if KEELBOX_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include "app/lib/AllocatorSettings.h"
#include "emulator/HttpServer.h"
#include "platform/foundation/HTTPURLResponse.h"
#include "platform/foundation/InputStream.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/net/ReceiveBufferPool.h"
#include "platform/net/URLConnection.h"
#include "tests/platform/net/WorkerLoop.h"
#include "tests/support/Harness.h"

namespace {

using emulator::Fault;
using emulator::HttpServer;
using emulator::LoggedRequest;
using emulator::Reply;
using emulator::TestPKI;
using keelbox::test::runMainLoopUntil;

// Records the delegate calls in order, and on which thread they came.
class Recorder : public ns::URLConnectionDelegate {
public:
    std::vector<std::string> events;
    // Set when the Recorder is built, so a Recorder made on the main thread expects the main
    // thread unless a test replaces it, as the worker test does.
    std::shared_ptr<ns::Thread> expectedThread = ns::Thread::currentThread();
    // Starts true and turns false for good after the first call on any other thread.
    bool rightThread = true;
    ns::URLResponsePtr response;
    std::string body;
    ns::ErrorPtr error;
    // Atomic because the main loop's wait predicate reads it while, in the worker test, the worker
    // thread writes it.
    std::atomic<bool> done{false};
    std::function<ns::TrustAnswer(const sec::TrustPtr&)> trust;  // set: answers challenges
    std::function<void(const ns::URLConnectionPtr&)> onResponse;

    // The challenge call is advertised only when trust is set. With no handler the connection
    // settles server trust by itself, and the last server-trust case expects that to reject the
    // test server.
    bool implementsWillSendRequestForAuthenticationChallenge() const override { return bool(trust); }
    void connectionWillSendRequestForAuthenticationChallenge(const ns::URLConnectionPtr&,
                                                             const ns::URLAuthenticationChallengePtr& c) override {
        note("challenge");
        auto space = c->protectionSpace();
        EXPECT_EQ(space->authenticationMethod(), ns::kURLAuthenticationMethodServerTrust);
        EXPECT_EQ(space->host(), "127.0.0.1");
        // Accept builds its credential from the same server trust the function just evaluated; the
        // other two answers hand the challenge back to the sender to cancel it or to handle it by
        // default.
        switch (trust(space->serverTrust())) {
            case ns::TrustAnswer::Accept:
                c->sender()->useCredential(ns::URLCredential::credentialForTrust(space->serverTrust()), c);
                break;
            case ns::TrustAnswer::Cancel: c->sender()->cancelAuthenticationChallenge(c); break;
            case ns::TrustAnswer::DefaultHandling: c->sender()->performDefaultHandlingForAuthenticationChallenge(c);
        }
    }
    bool connectionShouldUseCredentialStorage(const ns::URLConnectionPtr&) override {
        // The server-trust test expects this event before every other.
        note("storage");
        return true;
    }
    void connectionDidReceiveResponse(const ns::URLConnectionPtr& c, const ns::URLResponsePtr& r) override {
        note("response");
        response = r;
        if (onResponse) onResponse(c);
    }
    void connectionDidReceiveData(const ns::URLConnectionPtr&, const ns::Data& data) override {
        // Only the first call of an unbroken run of data calls becomes an event, so the event list
        // does not depend on how the body is split; body still gathers every piece.
        if (events.empty() || events.back() != "data") note("data");
        body.append(reinterpret_cast<const char*>(data.bytes()), data.length());
    }
    void connectionDidSendBodyData(const ns::URLConnectionPtr&, std::int64_t, std::int64_t, std::int64_t) override {
        if (events.empty() || events.back() != "sent") note("sent");
    }
    void connectionDidFinishLoading(const ns::URLConnectionPtr&) override {
        note("finish");
        done = true;
    }
    void connectionDidFailWithError(const ns::URLConnectionPtr&, const ns::ErrorPtr& e) override {
        note("fail");
        error = e;
        done = true;
    }
    // 0 when no error arrived, which the server-trust cases use as the code for success.
    int code() const { return error ? static_cast<int>(error->code()) : 0; }
    // Null when there is no response or it is not an HTTP one.
    std::shared_ptr<ns::HTTPURLResponse> http() const { return std::dynamic_pointer_cast<ns::HTTPURLResponse>(response); }

private:
    void note(const std::string& event) {
        events.push_back(event);
        rightThread = rightThread && ns::Thread::currentThread() == expectedThread;
    }
};

ns::URLRequest requestFor(const std::string& url, const std::string& method = "GET",
                          std::optional<std::string> body = std::nullopt, double timeout = 60) {
    // The request ignores cached data; timeout is in seconds, and the time-out test shows it
    // counting from the last activity.
    ns::MutableURLRequest request(ns::URL::URLWithString(url), ns::kURLRequestReloadIgnoringLocalCacheData, timeout);
    request.setHTTPMethod(method);
    if (body) request.setHTTPBody(ns::Data::fromString(*body));
    return request;
}

class URLConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both servers get the same routes. /echo answers any method with the request's body as
        // text with a charset; /missing answers GET with 404 and "gone". A failed start ends SetUp
        // and the test.
        for (HttpServer* server : {&http, &https}) {
            server->route("*", "/echo", [](const LoggedRequest& request, Reply& reply) {
                reply.contentType = "text/plain; charset=iso-8859-1";
                reply.body = request.body;
                // Two header lines whose names differ only in case, so the first test can check
                // that they come back as the single value "a, b".
                reply.headers = {{"X-Twice", "a"}, {"x-twice", "b"}};
            });
            server->route("GET", "/missing", [](const LoggedRequest&, Reply& reply) {
                reply.status = 404;
                reply.body = "gone";
            });
            ASSERT_TRUE(server->start());
        }
    }
    HttpServer http;
    HttpServer https{{.https = true}};
};

TEST_F(URLConnectionTest, PostOnTheMainLoopDeliversResponseDataAndFinishInOrderOnTheMainThread) {
    auto delegate = std::make_shared<Recorder>();
    auto connection = ns::URLConnection::create(requestFor(http.url("/echo"), "POST", "a=1&b=%20"), delegate);
    // Delegate calls are queued for the run loop, so none may happen inside create.
    EXPECT_TRUE(delegate->events.empty());  // nothing inside the call that started it
    ASSERT_TRUE(runMainLoopUntil([&] { return delegate->done.load(); }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"sent", "response", "data", "finish"}));
    EXPECT_TRUE(delegate->rightThread);
    EXPECT_EQ(delegate->body, "a=1&b=%20");
    auto response = delegate->http();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusCode(), 200);
    // The lookup ignores the case of the header name, and repeated fields are joined with a comma
    // and a space.
    EXPECT_EQ(response->valueForHTTPHeaderField("X-TWICE").value_or(""), "a, b");
    // MIME type and text encoding are split out of the Content-Type value the route set.
    EXPECT_EQ(response->MIMEType().value_or(""), "text/plain");
    EXPECT_EQ(response->textEncodingName().value_or(""), "iso-8859-1");
    // 9 is the length of "a=1&b=%20".
    EXPECT_EQ(response->expectedContentLength(), 9);
    // A body sent without a Content-Type gets the form-encoded type.
    EXPECT_EQ(http.log().last()->header("Content-Type").value_or(""), "application/x-www-form-urlencoded");

    // Once finished, the connection lets go of its delegate even while the
    // connection itself lives on (delegates commonly own their connection).
    std::weak_ptr<Recorder> weakDelegate = delegate;
    // Dropping the test's only reference must free the delegate at once, which holds only if the
    // finished connection keeps none.
    delegate.reset();
    EXPECT_TRUE(weakDelegate.expired());
    EXPECT_TRUE(connection);

    // An HTTP error status is a normal response.
    auto missing = std::make_shared<Recorder>();
    // The returned connection is discarded, yet the full sequence of events is still expected.
    ns::URLConnection::create(requestFor(http.url("/missing")), missing);
    ASSERT_TRUE(runMainLoopUntil([&] { return missing->done.load(); }));
    EXPECT_EQ(missing->events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(missing->http()->statusCode(), 404);
    // 4 is the length of "gone".
    EXPECT_EQ(missing->http()->expectedContentLength(), 4);
}

TEST_F(URLConnectionTest, AWorkerThreadsRunLoopGetsTheSameSequenceOnThatThread) {
    keelbox::test::WorkerLoop worker;
    auto delegate = std::make_shared<Recorder>();
    delegate->expectedThread = worker.thread();
    // The connection is created on the worker, so its delegate calls go to the worker's run loop;
    // the final true makes the main thread wait until the creation has run.
    ns::performOnThread(worker.thread(), [&] {
        ns::URLConnection::create(requestFor(http.url("/echo"), "POST", "from a worker"), delegate);
    }, true);
    ASSERT_TRUE(runMainLoopUntil([&] { return delegate->done.load(); }));
    // events and body are plain members written on the worker.
    ns::performOnThread(worker.thread(), [] {}, true);  // let the worker settle before reading
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"sent", "response", "data", "finish"}));
    EXPECT_TRUE(delegate->rightThread);
    EXPECT_EQ(delegate->body, "from a worker");
}

TEST_F(URLConnectionTest, StalledServerTimesOutAfterTheIdleIntervalAndAClosedPortCannotConnect) {
    // With the stalling fault the server takes the request and never answers.
    http.setFault("/echo", Fault::stalling());
    auto stalled = std::make_shared<Recorder>();
    // An idle time-out of 10 seconds.
    ns::URLConnection::create(requestFor(http.url("/echo"), "POST", "x", 10), stalled);
    // Idleness counts from the last activity: the body going out.
    ASSERT_TRUE(runMainLoopUntil([&] { return http.log().count() == 1 && !stalled->events.empty(); }));
    // Nine seconds on the harness clock are short of the limit, so no failure may arrive; one more
    // second reaches 10 and the connection must fail with the time-out error.
    keelbox::test::advance(9.0);
    EXPECT_FALSE(runMainLoopUntil([&] { return stalled->done.load(); }, 0.2));
    keelbox::test::advance(1.0);
    ASSERT_TRUE(runMainLoopUntil([&] { return stalled->done.load(); }));
    EXPECT_EQ(stalled->events, (std::vector<std::string>{"sent", "fail"}));
    EXPECT_EQ(stalled->code(), ns::kURLErrorTimedOut);
    EXPECT_EQ(stalled->error->domain(), ns::kURLErrorDomain);
    // The error's user info names the URL that was requested.
    auto failing = stalled->error->userInfo()[ns::kURLErrorFailingURLErrorKey].as<ns::URL>();
    ASSERT_TRUE(failing);
    EXPECT_EQ(failing->absoluteString(), http.url("/echo"));

    // Starting and then stopping a server gives a URL on a port with no listener, which must end
    // in the cannot-connect error.
    HttpServer closed;
    ASSERT_TRUE(closed.start());
    std::string url = closed.url("/");
    closed.stop();
    auto refused = std::make_shared<Recorder>();
    ns::URLConnection::create(requestFor(url), refused);
    ASSERT_TRUE(runMainLoopUntil([&] { return refused->done.load(); }));
    EXPECT_EQ(refused->code(), ns::kURLErrorCannotConnectToHost);
}

// Events wait for the end of a burst of reads; a peer that pauses must not
// keep what it already sent from the delegate.
TEST_F(URLConnectionTest, WhatASlowPeerHasSentArrivesBeforeItsNextPiece) {
    http.route("GET", "/slow", [](const LoggedRequest&, Reply& reply) { reply.body = "abcdef"; });
    // The trickling fault holds the body back and sends it in pieces.
    http.setFault("/slow", Fault::trickling(3, 60));
    auto delegate = std::make_shared<Recorder>();
    auto connection = ns::URLConnection::create(requestFor(http.url("/slow")), delegate);
    // The first half of the body, with the response before it and no finish after it, must reach
    // the delegate while the rest is held back.
    ASSERT_TRUE(runMainLoopUntil([&] { return delegate->body == "abc"; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"response", "data"}));
    // Ends the transfer before the test returns.
    connection->cancel();
}

TEST_F(URLConnectionTest, CancelIsSilentAndTheServerSeesTheRequestDropped) {
    http.setFault("/echo", Fault::stalling());
    auto delegate = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> weakDelegate = delegate;
    auto connection = ns::URLConnection::create(requestFor(http.url("/echo"), "POST", "x"), delegate);
    // The server may log the request before the body's progress reaches the
    // main loop: wait for both, so that what follows the cancel is all it tests.
    ASSERT_TRUE(runMainLoopUntil([&] { return http.log().count() == 1 && !delegate->events.empty(); }));
    connection->cancel();
    // The server must log the request as dropped within 5 seconds of the cancel.
    EXPECT_TRUE(http.log().waitUntil(
        [](const auto& e) { return e.size() == 1 && e[0].outcome == LoggedRequest::Outcome::Dropped; }, 5));
    // Silent: no fail and no finish after the cancel.
    EXPECT_FALSE(runMainLoopUntil([&] { return delegate->events.size() > 1; }, 0.3));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"sent"}));

    // Cancelling from inside a delegate call stops everything after it, and
    // the connection lets go of its delegate.
    http.clearFaults();
    auto inner = std::make_shared<Recorder>();
    // Cancels from inside the response call.
    inner->onResponse = [](const ns::URLConnectionPtr& c) { c->cancel(); };
    std::weak_ptr<Recorder> weakInner = inner;
    ns::URLConnection::create(requestFor(http.url("/echo"), "POST", "y"), inner);
    ASSERT_TRUE(runMainLoopUntil([&] { return !inner->events.empty() && inner->events.back() == "response"; }));
    // No event may follow the response.
    EXPECT_FALSE(runMainLoopUntil([&] { return inner->events.back() != "response"; }, 0.3));
    inner.reset();
    // Once the test lets go, the delegate must be freed within 2 seconds of looping, so the
    // cancelled connection no longer holds it.
    EXPECT_TRUE(runMainLoopUntil([&] { return weakInner.expired(); }, 2));
}

// Most delegates own their connection. When the loop the connection
// delivers on ends (a finished thread's loop, a finished test's) while the
// transfer is still going or its events wait undelivered, neither keeps the
// other alive.
TEST_F(URLConnectionTest, AnEndedLoopLetsGoOfTheConnectionAndOfTheDelegateThatOwnsIt) {
    // The delegate owns its connection while the connection holds the delegate, so each keeps the
    // other alive.
    struct Owner : Recorder {
        ns::URLConnectionPtr connection;
    };
    // With false the server stalls and the transfer is still going; with true the server answers
    // and the events wait undelivered, since the main loop is not run before the reset.
    for (bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "answer undelivered" : "transfer going");
        http.log().clear();
        if (answered)
            http.clearFaults();
        else
            http.setFault("/echo", Fault::stalling());
        auto owner = std::make_shared<Owner>();
        // A short idle time-out ends the stalled transfer soon after the loop.
        owner->connection = ns::URLConnection::create(requestFor(http.url("/echo"), "POST", "z", 0.5), owner);
        std::weak_ptr<Owner> weakOwner = owner;
        std::weak_ptr<ns::URLConnection> weakConnection = owner->connection;
        // After this only the two objects' references to each other remain.
        owner.reset();
        const auto outcome = answered ? LoggedRequest::Outcome::Answered : LoggedRequest::Outcome::Pending;
        // Waits for the server's log to show the case's state, so that the loop is ended at that
        // point.
        ASSERT_TRUE(http.log().waitUntil([&](const auto& e) { return e.size() == 1 && e[0].outcome == outcome; }, 5));
        // Ending the main loop must free both objects within 5 seconds.
        ns::RunLoop::resetMainForTesting();
        EXPECT_TRUE(runMainLoopUntil([&] { return weakOwner.expired() && weakConnection.expired(); }, 5));
    }
}

// The memory measured here is what the application would hold, so the
// allocator runs with the application's settings, made as it makes them:
// before any thread exists.
[[maybe_unused]] const bool allocatorSettingsApplied = (applyAllocatorSettings(), true);

// The second field of /proc/self/statm is the count of resident pages; the first is read only to
// get past it. Pages are turned into bytes with the page size.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// What the process holds on its heap: the engine's read-ahead lives there,
// while what the two sockets' kernel buffers hold (up to tcp_rmem's maximum,
// tens of megabytes on some machines) does not.
std::size_t heapBytesInUse() {
#if KEELBOX_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    // uordblks counts the bytes of allocated chunks and hblkhd the bytes in memory-mapped blocks;
    // the sum covers both small and large allocations.
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

TEST_F(URLConnectionTest, ATwentyMegabyteBodyArrivesIntactWithBoundedMemory) {
    constexpr std::uint64_t kSize = 20 * 1024 * 1024;
    http.route("GET", "/big", [](const LoggedRequest&, Reply& reply) {
        reply.contentType = "application/octet-stream";
        // The server makes the body on demand; the byte at position p is (p * 7) % 253, so
        // position 37 gives 259 % 253 = 6.
        reply.streamLength = kSize;
        reply.streamFill = [](std::uint64_t offset, char* out, std::size_t length) {
            for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>(((offset + i) * 7) % 253);
        };
    });
    // Checks the bytes as they come and keeps none; the loop is slow on
    // purpose, so an engine that read ahead without limit would pile up the
    // whole body in memory.
    class Checker : public ns::URLConnectionDelegate {
    public:
        // heapBefore is measured when the Checker is built, before the connection exists.
        std::uint64_t received = 0, heapBefore = heapBytesInUse(), maxHeapGrowth = 0;
        bool intact = true;
        std::atomic<bool> done{false};
        ns::ErrorPtr error;
        void connectionDidReceiveData(const ns::URLConnectionPtr&, const ns::Data& data) override {
            for (std::size_t i = 0; i < data.length(); ++i)
                intact = intact && data[i] == static_cast<std::uint8_t>(((received + i) * 7) % 253);
            received += data.length();
            const std::size_t heap = heapBytesInUse();
            // Only growth above the starting point counts, and the largest seen is kept.
            if (heap > heapBefore) maxHeapGrowth = std::max<std::uint64_t>(maxHeapGrowth, heap - heapBefore);
            // One millisecond of sleep on each data call during the first 4 MiB keeps the loop
            // behind the network; after that it runs at full speed.
            if (received < 4 * 1024 * 1024) usleep(1000);
        }
        void connectionDidFinishLoading(const ns::URLConnectionPtr&) override { done = true; }
        void connectionDidFailWithError(const ns::URLConnectionPtr&, const ns::ErrorPtr& e) override {
            error = e;
            done = true;
        }
    };
    auto checker = std::make_shared<Checker>();
    // Unused when the address sanitizer is on, because the resident-memory check below is left out
    // then.
    [[maybe_unused]] std::size_t before = residentBytes();
    ns::URLConnection::create(requestFor(http.url("/big")), checker);
    ASSERT_TRUE(runMainLoopUntil([&] { return checker->done.load(); }, 60));
    // The message is only built when the assertion fails, that is when error is set.
    ASSERT_FALSE(checker->error) << checker->error->description();
    EXPECT_EQ(checker->received, kSize);
    EXPECT_TRUE(checker->intact);
    // The engine reads ahead its undelivered limit (4 MiB) and a receive
    // piece, held in the batch being delivered and the one gathering, whose
    // capacity can be twice their length: about 12.7 MiB at most, against
    // the 20 MiB and more that an engine without the limit piles up here.
    EXPECT_LT(checker->maxHeapGrowth, 16u * 1024 * 1024);
#if !KEELBOX_ADDRESS_SANITIZER
    // std::min turns a shrunk resident size into zero growth instead of an unsigned wrap-around.
    EXPECT_LT(residentBytes() - std::min(before, residentBytes()), 16u * 1024 * 1024);
#endif
}

TEST_F(URLConnectionTest, ConnectionsOneAfterAnotherShareReceiveBuffersAndEachGetsOnlyItsOwnBytes) {
    // A large body first leaves large buffers behind; the short bodies after
    // it must not see any of its bytes, and what is kept stays bounded.
    http.route("GET", "/large", [](const LoggedRequest&, Reply& reply) { reply.body = std::string(3 << 20, 'L'); });
    const std::vector<std::pair<std::string, std::string>> runs = {
        {"/large", std::string(3 << 20, 'L')}, {"/echo", "short"}, {"/large", std::string(3 << 20, 'L')}, {"/echo", "x"}};
    // The runs alternate a 3 MiB GET with a short POST to /echo, so each short body comes right
    // after a large one.
    for (const auto& [path, expected] : runs) {
        auto delegate = std::make_shared<Recorder>();
        const bool post = path == "/echo";
        ns::URLConnection::create(requestFor(http.url(path), post ? "POST" : "GET",
                                             post ? std::optional<std::string>(expected) : std::nullopt),
                                  delegate);
        ASSERT_TRUE(runMainLoopUntil([&] { return delegate->done.load(); }, 30)) << path;
        EXPECT_FALSE(delegate->error) << path;
        EXPECT_EQ(delegate->body.size(), expected.size()) << path;
        // Comparing with == inside EXPECT_TRUE keeps a failure from printing two 3 MiB strings.
        EXPECT_TRUE(delegate->body == expected) << path;
        // After every run, what the pool keeps stays within its limit.
        EXPECT_LE(ns::ReceiveBufferPool::keptBytes(), ns::ReceiveBufferPool::kKeptBytes);
    }
}

TEST_F(URLConnectionTest, AFreshReceiveBufferTakesAWholeDownloadPieceWithoutGrowing) {
    // A download piece is 1 MiB and its last byte. Gathered whole before the
    // loop took it, it once grew a 1 MiB buffer to 2 MiB: fresh memory in the
    // middle of a download.
    std::vector<ns::Data> kept;  // emptied out of the pool, so that the next one is fresh
    // Taking kKeptBuffers buffers empties the pool, so the next take must hand out a new buffer.
    for (std::size_t i = 0; i < ns::ReceiveBufferPool::kKeptBuffers; ++i) kept.push_back(ns::ReceiveBufferPool::take());
    ns::Data fresh = ns::ReceiveBufferPool::take();
    // The start of the storage, to tell later whether it moved.
    const std::uint8_t* const start = fresh.vector().data();
    const std::string piece((1 << 20) + 1, 'p');
    // 16384-byte appends: 64 full ones and a last one of a single byte make 1 MiB and 1.
    for (std::size_t at = 0; at < piece.size(); at += 16384)
        fresh.append(piece.data() + at, std::min<std::size_t>(16384, piece.size() - at));
    EXPECT_EQ(fresh.length(), piece.size());
    // An unchanged address means no reallocation, so the new buffer's capacity was already at
    // least 1 MiB and 1.
    EXPECT_EQ(fresh.vector().data(), start) << "the buffer grew";
    // Gives every buffer back, so the pool holds what it held before the test.
    ns::ReceiveBufferPool::give(std::move(fresh));
    for (auto& buffer : kept) ns::ReceiveBufferPool::give(std::move(buffer));
}

TEST_F(URLConnectionTest, ServerTrustIsAskedFirstAndARefusedServerNeverSeesARequest) {
    // Builds a challenge answer that swaps in the given policy, makes the test root the only
    // anchor, and accepts only when the chain is trusted, cancelling otherwise.
    auto anchoredToTestCA = [](sec::PolicyPtr policy) {
        return [policy](const sec::TrustPtr& trust) {
            trust->setPolicies({policy});
            trust->setAnchorCertificates({sec::Certificate::createWithData(TestPKI::rootCA())});
            return trust->evaluateIsTrusted() ? ns::TrustAnswer::Accept : ns::TrustAnswer::Cancel;
        };
    };
    // Three more HTTPS servers, each presenting a different certificate of the test PKI.
    HttpServer foreign({.https = true, .identity = emulator::Identity::ForeignServer});
    HttpServer expired({.https = true, .identity = emulator::Identity::Expired});
    HttpServer wrongHost({.https = true, .identity = emulator::Identity::WrongHost});
    for (HttpServer* s : {&foreign, &expired, &wrongHost}) {
        s->route("*", "/echo", [](const LoggedRequest&, Reply& reply) { reply.body = "ok"; });
        ASSERT_TRUE(s->start());
    }
    auto basic = sec::Policy::createBasicX509();
    auto ssl = sec::Policy::createSSL(true, std::string("127.0.0.1"));
    struct Case {
        const char* what;
        HttpServer* server;
        std::function<ns::TrustAnswer(const sec::TrustPtr&)> trust;
        int code;
    };
    // A code of 0 means the transfer succeeded.
    const std::vector<Case> cases = {
        {"test CA is the only anchor", &https, anchoredToTestCA(ssl), 0},
        {"foreign CA", &foreign, anchoredToTestCA(basic), ns::kURLErrorUserCancelledAuthentication},
        {"expired leaf", &expired, anchoredToTestCA(basic), ns::kURLErrorUserCancelledAuthentication},
        {"wrong host, host not checked", &wrongHost, anchoredToTestCA(basic), 0},
        {"wrong host, host checked", &wrongHost, anchoredToTestCA(ssl), ns::kURLErrorUserCancelledAuthentication},
        {"no challenge handler: system roots", &https, nullptr, ns::kURLErrorServerCertificateUntrusted},
    };
    for (const auto& c : cases) {
        auto delegate = std::make_shared<Recorder>();
        delegate->trust = c.trust;
        std::size_t before = c.server->log().count();
        ns::URLConnection::create(requestFor(c.server->url("/echo"), "POST", "secret"), delegate);
        ASSERT_TRUE(runMainLoopUntil([&] { return delegate->done.load(); })) << c.what;
        EXPECT_EQ(delegate->code(), c.code) << c.what;
        // Checked before events[1] is read.
        ASSERT_GE(delegate->events.size(), 2u);
        // The credential-storage question comes before the challenge.
        EXPECT_EQ(delegate->events[0], "storage") << c.what;
        if (c.trust) {
            EXPECT_EQ(delegate->events[1], "challenge") << c.what;
        }
        // The log grows by one only on success: a server whose certificate was refused never
        // receives the request.
        EXPECT_EQ(c.server->log().count(), before + (c.code == 0 ? 1 : 0)) << c.what;
        if (c.code == 0) {
            // The fixture's HTTPS server echoes "secret", while the other servers answer "ok".
            EXPECT_EQ(delegate->body, c.server == &https ? "secret" : "ok");
        }
    }
}

TEST_F(URLConnectionTest, RequestHookRunsFirstAndCanStopTheRequest) {
    class Hooked : public Recorder {
    public:
        bool stop = false;
        // Turns on the request hook.
        bool implementsWillSendRequest() const override { return true; }
        std::optional<ns::URLRequest> connectionWillSendRequestRedirectResponse(const ns::URLConnectionPtr&,
                                                                               const ns::URLRequest& request,
                                                                               const ns::URLResponsePtr& redirect) override {
            events.push_back("will send");
            // A first request has no redirect response.
            EXPECT_FALSE(redirect);
            // Returning no request stops the transfer.
            if (stop) return std::nullopt;
            ns::MutableURLRequest changed(request);
            // The value comes first and the header name second.
            changed.setValue("hooked", "X-Hook");
            return changed;
        }
    };
    auto hooked = std::make_shared<Hooked>();
    ns::URLConnection::create(requestFor(http.url("/echo"), "POST", "z"), hooked);
    ASSERT_TRUE(runMainLoopUntil([&] { return hooked->done.load(); }));
    EXPECT_EQ(hooked->events.front(), "will send");
    EXPECT_EQ(http.log().last()->header("X-Hook").value_or(""), "hooked");

    auto stopped = std::make_shared<Hooked>();
    stopped->stop = true;
    ns::URLConnection::create(requestFor(http.url("/echo"), "POST", "z"), stopped);
    // Only the hook runs: no other delegate call follows, and the server log still holds only the
    // first request.
    EXPECT_FALSE(runMainLoopUntil([&] { return stopped->events.size() > 1; }, 0.3));
    EXPECT_EQ(stopped->events, (std::vector<std::string>{"will send"}));
    EXPECT_EQ(http.log().count(), 1u);
}

// A body stream of our own: `text` in pieces of three bytes, failing
// halfway when asked to.
class PieceStream : public ns::InputStream {
public:
    PieceStream(std::string text, bool failHalfway) : text_(std::move(text)), failHalfway_(failHalfway) {}
    // Returns at most three bytes, and 0 at the end. When failing, the first read at or past half
    // fails: for 16 bytes the reads give 3, 3 and 3, and the fourth read, at 9 of 16, returns -1
    // with the stream's error set.
    std::int64_t read(std::uint8_t* buffer, std::size_t maxLength) override {
        if (failHalfway_ && offset_ >= text_.size() / 2) {
            fail(ns::Error::create("PieceStreamDomain", 42));
            return -1;
        }
        std::size_t piece = std::min<std::size_t>({maxLength, 3, text_.size() - offset_});
        std::copy_n(text_.data() + offset_, piece, buffer);
        offset_ += piece;
        return static_cast<std::int64_t>(piece);
    }
    // False once every byte has been read.
    bool hasBytesAvailable() const override { return offset_ < text_.size(); }

private:
    std::string text_;
    bool failHalfway_;
    std::size_t offset_ = 0;
};

TEST_F(URLConnectionTest, StreamedBodiesUseTheDeclaredLengthOrChunksAndAStreamErrorFailsTheTransfer) {
    for (bool declared : {true, false}) {
        ns::MutableURLRequest request(requestFor(http.url("/echo"), "POST"));
        request.setHTTPBodyStream(std::make_shared<PieceStream>("streamed body!", false));
        // 14 is the length of "streamed body!"; without it the body must go out chunked.
        if (declared) request.setValue("14", "Content-Length");
        auto delegate = std::make_shared<Recorder>();
        ns::URLConnection::create(request, delegate);
        ASSERT_TRUE(runMainLoopUntil([&] { return delegate->done.load(); }));
        EXPECT_EQ(delegate->body, "streamed body!");
        auto logged = http.log().last();
        if (declared) {
            EXPECT_EQ(logged->header("Content-Length").value_or(""), "14");
        } else {
            EXPECT_EQ(logged->header("Transfer-Encoding").value_or(""), "chunked");
        }
    }
    ns::MutableURLRequest request(requestFor(http.url("/echo"), "POST"));
    request.setHTTPBodyStream(std::make_shared<PieceStream>("0123456789abcdef", true));
    auto delegate = std::make_shared<Recorder>();
    ns::URLConnection::create(request, delegate);
    ASSERT_TRUE(runMainLoopUntil([&] { return delegate->done.load(); }));
    ASSERT_TRUE(delegate->error);
    // The stream's own error domain and code reach the delegate unchanged.
    EXPECT_EQ(delegate->error->domain(), "PieceStreamDomain");
    EXPECT_EQ(delegate->error->code(), 42);
}

TEST_F(URLConnectionTest, OneShotFormAnswersOnTheQueue) {
    std::atomic<bool> answered{false};
    ns::URLResponsePtr response;
    std::optional<ns::Data> body;
    ns::ErrorPtr error;
    bool onMain = false;
    // The completion runs on the given queue, here the main one, with the response, the body and
    // the error.
    ns::URLConnection::sendAsynchronousRequest(
        requestFor(http.url("/echo"), "POST", "one shot"), ns::OperationQueue::mainQueue(),
        [&](const ns::URLResponsePtr& r, const std::optional<ns::Data>& b, const ns::ErrorPtr& e) {
            response = r;
            body = b;
            error = e;
            onMain = ns::Thread::isMainThread();
            answered = true;
        });
    ASSERT_TRUE(runMainLoopUntil([&] { return answered.load(); }));
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(error);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->toString(), "one shot");

    answered = false;
    // Offline mode must fail the request with not-connected and give no response and no body.
    ns::URLTransfer::setOfflineForTesting(true);
    ns::URLConnection::sendAsynchronousRequest(requestFor(http.url("/echo")), ns::OperationQueue::mainQueue(),
                                               [&](const ns::URLResponsePtr& r, const std::optional<ns::Data>& b,
                                                   const ns::ErrorPtr& e) {
                                                   response = r;
                                                   body = b;
                                                   error = e;
                                                   answered = true;
                                               });
    ASSERT_TRUE(runMainLoopUntil([&] { return answered.load(); }));
    EXPECT_FALSE(response);
    EXPECT_FALSE(body);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), ns::kURLErrorNotConnectedToInternet);
}

}  // namespace
