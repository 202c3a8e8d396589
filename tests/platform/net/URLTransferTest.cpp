// The libcurl engine on its own: callbacks arrive on the worker thread, so
// these tests collect them under a lock and wait in real time for I/O.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "emulator/AnswerHold.h"
#include "emulator/Fault.h"
#include "emulator/HttpServer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/URLTransfer.h"
#include "tests/support/Harness.h"

namespace {

using emulator::Fault;
using emulator::HttpServer;
using emulator::LoggedRequest;
using emulator::Reply;
using emulator::TestPKI;

// Collects one transfer's callbacks under its mutex, since they arrive on whichever thread drives
// the transfer. `changed` is notified on a response, a note and a completion, but not on data or
// body progress, so waits on it suit only those events. The callbacks capture `this`, so a
// Recorder must outlive every transfer started with its callbacks.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    int status = 0;
    ns::HeaderList headers;
    std::string body;
    ns::ErrorPtr error;
    bool completed = false;
    std::thread::id completedOn;
    std::int64_t sent = 0, expected = 0;
    // `serverTrust` is set only when a decision function is given. When it is set, it records
    // "trust" before deferring to that function, so the event list shows whether trust was asked
    // before anything else. The host and port arguments are ignored.
    ns::TransferCallbacks callbacks(std::function<ns::TrustAnswer(const sec::TrustPtr&)> trust = nullptr) {
        ns::TransferCallbacks c;
        if (trust)
            c.serverTrust = [this, trust](const sec::TrustPtr& t, const std::string&, int) {
                note("trust");
                return trust(t);
            };
        c.response = [this](int s, const ns::HeaderList& h) {
            std::lock_guard<std::mutex> lock(mutex);
            status = s;
            headers = h;
            events.push_back("response");
            changed.notify_all();
        };
        c.data = [this](const std::uint8_t* bytes, std::size_t length) {
            std::lock_guard<std::mutex> lock(mutex);
            body.append(reinterpret_cast<const char*>(bytes), length);
            // Consecutive pieces of the body collapse into one "data" event. For example, pieces
            // arriving as response, data, data, finish are recorded as response, data, finish, so
            // the order checks do not depend on how the body was split.
            if (events.empty() || events.back() != "data") events.push_back("data");
        };
        // Keeps only the running total and the expected size. The per-call byte count is ignored,
        // and nobody is notified.
        c.bodySent = [this](std::int64_t, std::int64_t total, std::int64_t exp) {
            std::lock_guard<std::mutex> lock(mutex);
            sent = total;
            expected = exp;
        };
        c.complete = [this](const ns::ErrorPtr& e) {
            std::lock_guard<std::mutex> lock(mutex);
            error = e;
            completed = true;
            // Tests compare this with their own thread id to tell whether completion was delivered
            // by a loop they turned or by a worker.
            completedOn = std::this_thread::get_id();
            events.push_back(e ? "fail" : "finish");
            changed.notify_all();
        };
        return c;
    }
    void note(const std::string& event) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
        changed.notify_all();
    }
    // Returns false when the time runs out. With zero seconds it only checks the flag, which lets
    // runMainLoopUntil predicates poll it without blocking the loop.
    bool waitCompleted(double seconds = 10) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return completed; });
    }
    // Zero means no error, matching the `code == 0` convention of the trust cases below.
    int errorCode() {
        std::lock_guard<std::mutex> lock(mutex);
        return error ? static_cast<int>(error->code()) : 0;
    }
};

// Two servers, plain and HTTPS, each serve /echo. It returns the request body, sends the request's
// Content-Type back as its own (or "none" when there was none) and adds a header named twice, so
// tests can check the body, the type sent and repeated headers.
class URLTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (HttpServer* server : {&http, &https}) {
            server->route("*", "/echo", [](const LoggedRequest& request, Reply& reply) {
                reply.contentType = request.header("Content-Type").value_or("none");
                reply.body = request.body;
                reply.headers = {{"X-Twice", "a"}, {"X-Twice", "b"}};
            });
            // A server that fails to start stops the test here, before any transfer is aimed at
            // it.
            ASSERT_TRUE(server->start());
        }
    }
    // A POST to /echo with the body wrapped as Data. Callers may still change the URL or drop the
    // body.
    ns::TransferRequest post(const HttpServer& server, const std::string& body) {
        ns::TransferRequest request;
        request.url = server.url("/echo");
        request.method = "POST";
        request.body = std::make_shared<ns::Data>(ns::Data::fromString(body));
        return request;
    }
    HttpServer http;
    HttpServer https{{.https = true}};
};

TEST_F(URLTransferTest, PostsABodyAndReportsHeadDataAndFinishInOrder) {
    Recorder r;
    auto request = post(http, "a=1&b=2");
    request.headers = {{"X-Probe", "1"}};
    ns::URLTransfer::start(request, r.callbacks());
    ASSERT_TRUE(r.waitCompleted());
    EXPECT_EQ(r.events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "a=1&b=2");
    // Both counts are 7, the length of "a=1&b=2": the whole body went out and its size was known
    // in advance.
    EXPECT_EQ(r.sent, 7);
    EXPECT_EQ(r.expected, 7);
    auto logged = http.log().last();
    ASSERT_TRUE(logged);
    // An untyped POST body is a form; no Expect, no compression, no reuse.
    EXPECT_EQ(logged->header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    EXPECT_FALSE(logged->header("Expect"));
    EXPECT_FALSE(logged->header("Accept-Encoding"));
    EXPECT_EQ(logged->header("X-Probe").value_or(""), "1");
    int twice = 0;
    // Two entries mean repeated header names reach the callback as separate pairs rather than
    // merged into one.
    for (const auto& [name, value] : r.headers) twice += name == "X-Twice";
    EXPECT_EQ(twice, 2);
}

// Each method is sent with neither a body nor a body source. The 5-second wait bounds the case
// where the server is left expecting body bytes that never come.
TEST_F(URLTransferTest, BodilessPostAndPutDeclareAnEmptyBody) {
    for (const char* method : {"POST", "PUT", "DELETE"}) {
        Recorder r;
        ns::TransferRequest request;
        request.url = http.url("/echo");
        request.method = method;
        request.timeoutInterval = 5;
        ns::URLTransfer::start(request, r.callbacks());
        ASSERT_TRUE(r.waitCompleted(5)) << method << ": the server waited for a body";
        EXPECT_EQ(r.errorCode(), 0) << method;
        EXPECT_EQ(http.log().last()->method, method);
    }
}

// Run twice, so that the second request would carry the cookie set by the first if any were kept.
// The 302 itself is the final status, with no error.
TEST_F(URLTransferTest, RedirectsAreAnswersAndCookiesAreNeverSent) {
    http.route("GET", "/moved", [](const LoggedRequest&, Reply& reply) {
        reply.status = 302;
        reply.headers = {{"Location", "/echo"}, {"Set-Cookie", "session=1"}};
    });
    for (int i = 0; i < 2; ++i) {
        Recorder r;
        ns::TransferRequest request;
        request.url = http.url("/moved");
        ns::URLTransfer::start(request, r.callbacks());
        ASSERT_TRUE(r.waitCompleted());
        EXPECT_EQ(r.status, 302);
        EXPECT_EQ(r.errorCode(), 0);
    }
    auto entries = http.log().entries();
    ASSERT_EQ(entries.size(), 2u);  // the Location was not followed
    EXPECT_FALSE(entries[1].header("Cookie"));
}

// Hands out at most 3 bytes per read and returns 0 once the text is used up. For example, "hello
// world" goes out as 3, 3, 3, 2, then 0.
class ChunkSource : public ns::TransferBodySource {
public:
    ChunkSource(std::string text, bool failHalfway) : text_(std::move(text)), failHalfway_(failHalfway) {}
    long read(std::uint8_t* buffer, std::size_t capacity) override {
        // With failHalfway, "0123456789abcdef" (16 bytes, half 8) reads 3, 3 and 3. The fourth
        // read starts at offset 9, which is at least 8, so it returns -1 after 9 bytes have gone
        // out.
        if (failHalfway_ && offset_ >= text_.size() / 2) return -1;
        std::size_t piece = std::min<std::size_t>({capacity, 3, text_.size() - offset_});
        std::memcpy(buffer, text_.data() + offset_, piece);
        offset_ += piece;
        return static_cast<long>(piece);
    }
    // The error the transfer should report when a read returns -1, checked as domain
    // "StreamDomain" and code 7.
    ns::ErrorPtr error() const override { return ns::Error::create("StreamDomain", 7); }

private:
    std::string text_;
    bool failHalfway_;
    std::size_t offset_ = 0;
};

// 11 is the length of "hello world" and should become a Content-Length. -1 leaves the length
// unknown and should use chunked encoding.
TEST_F(URLTransferTest, StreamsBodiesWithDeclaredLengthOrChunkedAndFailsWithTheStreamsError) {
    for (std::int64_t declared : {std::int64_t(11), std::int64_t(-1)}) {
        Recorder r;
        ns::TransferRequest request;
        request.url = http.url("/echo");
        request.method = "PUT";
        request.bodySource = std::make_shared<ChunkSource>("hello world", false);
        request.bodyLength = declared;
        ns::URLTransfer::start(request, r.callbacks());
        ASSERT_TRUE(r.waitCompleted());
        EXPECT_EQ(r.body, "hello world");
        auto logged = http.log().last();
        EXPECT_EQ(logged->method, "PUT");
        // A streamed PUT gets no Content-Type, unlike the untyped POST body of the first test,
        // which is sent as a form.
        EXPECT_EQ(logged->header("Content-Type").value_or("none"), "none");
        if (declared >= 0)
            EXPECT_EQ(logged->header("Content-Length").value_or(""), "11");
        else
            EXPECT_EQ(logged->header("Transfer-Encoding").value_or(""), "chunked");
    }
    Recorder r;
    ns::TransferRequest request = post(http, "");
    // With the Data body dropped, only the failing source supplies bytes, so the reported error
    // can come only from it.
    request.body.reset();
    request.bodySource = std::make_shared<ChunkSource>("0123456789abcdef", true);
    ns::URLTransfer::start(request, r.callbacks());
    ASSERT_TRUE(r.waitCompleted());
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->domain(), "StreamDomain");
    EXPECT_EQ(r.error->code(), 7);
}

TEST_F(URLTransferTest, MapsTransportFailuresToURLErrorsWithTheFailingURL) {
    // Started and then stopped, so its URL names a port where nothing listens any more.
    HttpServer closed;
    ASSERT_TRUE(closed.start());
    std::string closedURL = closed.url("/echo");
    closed.stop();
    http.setFault("/cut", Fault::closingMidBody(3));
    http.route("GET", "/cut", [](const LoggedRequest&, Reply& reply) { reply.body = "0123456789"; });
    http.setFault("/refused", Fault::refusing());

    struct Case {
        std::string url;
        int code;
    };
    // The last case speaks HTTPS to the plain server's port, so the handshake itself fails. The
    // bad-port case checks that even an unparsable URL is reported with its string unchanged.
    const std::vector<Case> cases = {
        {closedURL, ns::kURLErrorCannotConnectToHost},
        {http.url("/cut"), ns::kURLErrorNetworkConnectionLost},
        {http.url("/refused"), ns::kURLErrorNetworkConnectionLost},
        {"http://127.0.0.1:notaport/", ns::kURLErrorBadURL},
        {"ftp://127.0.0.1/file", ns::kURLErrorUnsupportedURL},
        {"https://127.0.0.1:" + std::to_string(http.port()) + "/echo", ns::kURLErrorSecureConnectionFailed},
    };
    // A request allowed to go out from the calling thread, or waited for on
    // the calling loop, fails the same way.
    enum class From { Worker, Caller, CallingLoop };
    // Worker forbids beginning on the calling thread. Caller allows it with no loop named.
    // CallingLoop also names the main loop, so the test must turn that loop before the completion
    // can arrive.
    for (From from : {From::Worker, From::Caller, From::CallingLoop}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(static_cast<int>(from));
            Recorder r;
            ns::TransferRequest request;
            request.url = c.url;
            request.mayBeginOnCallingThread = from != From::Worker;
            if (from == From::CallingLoop) request.callingLoop = ns::RunLoop::main();
            ns::URLTransfer::start(request, r.callbacks());
            if (from == From::CallingLoop) {
                ASSERT_TRUE(keelbox::test::runMainLoopUntil([&] { std::lock_guard<std::mutex> l(r.mutex); return r.completed; }, 10));
            }
            ASSERT_TRUE(r.waitCompleted()) << c.url;
            ASSERT_TRUE(r.error) << c.url;
            EXPECT_EQ(r.error->domain(), ns::kURLErrorDomain);
            EXPECT_EQ(r.error->code(), c.code) << c.url;
            EXPECT_EQ(r.error->userInfo()[ns::kURLErrorFailingURLStringErrorKey].asString(), c.url);
            // Only a transfer waited for on the main loop may complete on the test thread. In the
            // other two modes, completion must come from elsewhere, even when the transfer was
            // allowed to begin here.
            if (from != From::CallingLoop) {
                EXPECT_NE(r.completedOn, std::this_thread::get_id()) << c.url;
            }
        }
    }

    // With the flag set, a POST to a live server fails as not connected. The flag is cleared again
    // afterwards so later tests go out normally.
    ns::URLTransfer::setOfflineForTesting(true);
    Recorder offline;
    ns::URLTransfer::start(post(http, "x"), offline.callbacks());
    ASSERT_TRUE(offline.waitCompleted());
    EXPECT_EQ(offline.errorCode(), ns::kURLErrorNotConnectedToInternet);
    ns::URLTransfer::setOfflineForTesting(false);
}

TEST_F(URLTransferTest, IdleTimeOutFollowsTheClockAndCancelIsSilent) {
    http.setFault("/echo", Fault::stalling());
    Recorder stalled;
    auto request = post(http, "x");
    request.timeoutInterval = 5;
    ns::URLTransfer::start(request, stalled.callbacks());
    ASSERT_TRUE(http.log().waitUntil([](const auto& e) { return e.size() == 1; }, 10));
    // The last activity is the body going out; idleness counts from there.
    for (int i = 0; i < 500 && [&] { std::lock_guard<std::mutex> l(stalled.mutex); return stalled.sent < 1; }(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The interval is 5 seconds. After 4 virtual seconds the idle time has not run out; one more
    // second brings it to 5, and the transfer fails as timed out.
    ns::Clock::moveVirtual(4.0);
    EXPECT_FALSE(stalled.waitCompleted(0.2));  // not idle long enough yet
    ns::Clock::moveVirtual(1.0);
    ASSERT_TRUE(stalled.waitCompleted());
    EXPECT_EQ(stalled.errorCode(), ns::kURLErrorTimedOut);

    Recorder cancelled;
    auto transfer = ns::URLTransfer::start(post(http, "y"), cancelled.callbacks());
    ASSERT_TRUE(http.log().waitUntil([](const auto& e) { return e.size() == 2; }, 10));
    // A cancel drops the connection, which the server logs as Dropped, and no callback of any kind
    // follows it.
    transfer->cancel();
    EXPECT_TRUE(http.log().waitUntil(
        [](const auto& e) { return e.size() == 2 && e[1].outcome == LoggedRequest::Outcome::Dropped; }, 10));
    EXPECT_FALSE(cancelled.waitCompleted(0.1));
    EXPECT_TRUE(cancelled.events.empty());
}

TEST_F(URLTransferTest, TheCallingLoopWaitsForAShortReplyAndHandsALongOrSlowOneToAWorker) {
    // Longer than the socket's buffers hold at once.
    http.route("GET", "/long", [](const LoggedRequest&, Reply& reply) { reply.body.assign(32 << 20, 'k'); });
    auto loop = ns::RunLoop::main();
    // Declared before `started`, so they are destroyed after it: the cancels run while the
    // recorders still exist.
    Recorder shortReply, longReply, stalled, cancelled;
    // Cancelled before the recorders go, should an assertion end the test
    // while a worker still hands bytes over.
    struct CancelOnExit {
        std::vector<std::shared_ptr<ns::URLTransfer>> transfers;
        ~CancelOnExit() {
            for (const auto& transfer : transfers) transfer->cancel();
        }
    } started;
    auto fromLoop = [&](ns::TransferRequest request) {
        request.mayBeginOnCallingThread = true;
        request.callingLoop = loop;
        return request;
    };
    auto completed = [](Recorder& r, double seconds = 10) {
        return keelbox::test::runMainLoopUntil([&] { std::lock_guard<std::mutex> l(r.mutex); return r.completed; }, seconds);
    };

    // A short reply: the loop's own thread hears it all, its end never
    // inside start() (a fast server's head and data may come in there).
    started.transfers.push_back(ns::URLTransfer::start(fromLoop(post(http, "a=1")), shortReply.callbacks()));
    // Nothing completes inside start(), even for a reply that may already have arrived there.
    EXPECT_FALSE(shortReply.completed);
    ASSERT_TRUE(completed(shortReply));
    EXPECT_EQ(shortReply.events, (std::vector<std::string>{"response", "data", "finish"}));
    EXPECT_EQ(shortReply.body, "a=1");
    EXPECT_EQ(shortReply.sent, 3);
    // The main loop, turned by runMainLoopUntil on this thread, delivered the completion.
    EXPECT_EQ(shortReply.completedOn, std::this_thread::get_id());

    // A long body goes on on a worker, every byte of it.
    ns::TransferRequest get;
    get.url = http.url("/long");
    started.transfers.push_back(ns::URLTransfer::start(fromLoop(get), longReply.callbacks()));
    ASSERT_TRUE(completed(longReply, 60));
    // 32 << 20 is 33,554,432 bytes, all received. Completing off this thread shows that a worker
    // took the transfer over.
    EXPECT_EQ(longReply.body.size(), 32u << 20);
    EXPECT_EQ(longReply.errorCode(), 0);
    EXPECT_NE(longReply.completedOn, std::this_thread::get_id());

    // A server that keeps quiet: a worker takes over after a quarter of a
    // second, and the idle time-out still counts from the body going out.
    http.setFault("/echo", Fault::stalling());
    auto slow = post(http, "x");
    slow.timeoutInterval = 5;
    started.transfers.push_back(ns::URLTransfer::start(fromLoop(slow), stalled.callbacks()));
    ASSERT_TRUE(http.log().waitUntil([](const auto& e) { return e.size() == 3; }, 10));
    // 0.3 virtual seconds passes the quarter-second handover but not the 5-second idle limit. The
    // next 5.0 seconds bring the total to 5.3, and the worker reports the time-out.
    ns::Clock::moveVirtual(0.3);
    EXPECT_FALSE(completed(stalled, 0.2));
    ns::Clock::moveVirtual(5.0);
    ASSERT_TRUE(completed(stalled));
    EXPECT_EQ(stalled.errorCode(), ns::kURLErrorTimedOut);
    EXPECT_NE(stalled.completedOn, std::this_thread::get_id());

    // Cancelled on the loop's thread while it waits: the server sees its
    // client leave at once, and nothing is heard.
    auto transfer = ns::URLTransfer::start(fromLoop(post(http, "y")), cancelled.callbacks());
    started.transfers.push_back(transfer);
    ASSERT_TRUE(http.log().waitUntil([](const auto& e) { return e.size() == 4; }, 10));
    // The cancel is called on the loop's own thread, between turns of that loop.
    transfer->cancel();
    EXPECT_TRUE(http.log().waitUntil(
        [](const auto& e) { return e.size() == 4 && e[3].outcome == LoggedRequest::Outcome::Dropped; }, 10));
    EXPECT_FALSE(completed(cancelled, 0.1));
    EXPECT_TRUE(cancelled.events.empty());
}

TEST_F(URLTransferTest, ATransferUnderWayOnItsLoopIsCountedUntilItEnds) {
    // The server holds its answers until released, so the transfers stay
    // on the loop, which a worker count cannot see. The hold is shared with
    // the server's threads: the cancelled request's handler may wake only
    // after this test has returned.
    auto hold = std::make_shared<emulator::AnswerHold>();
    // The handler captures the shared hold, so a handler still blocked after this test returns
    // keeps the hold alive.
    http.route("POST", "/held", [hold](const LoggedRequest& request, Reply& reply) {
        hold->wait();
        reply.body = request.body;
    });
    // Releases in its destructor too, so a failing assertion cannot leave the server's threads
    // blocked on the hold.
    struct ReleaseOnExit {
        std::shared_ptr<emulator::AnswerHold> hold;
        void release() { hold->release(); }
        ~ReleaseOnExit() { release(); }
    } releaseOnExit{hold};
    auto held = [&](const std::string& body) {
        auto request = post(http, body);
        request.url = http.url("/held");
        request.mayBeginOnCallingThread = true;
        request.callingLoop = ns::RunLoop::main();
        return request;
    };
    ASSERT_EQ(ns::URLTransfer::countOnLoops(), 0);
    Recorder answered, cancelled;
    auto first = ns::URLTransfer::start(held("a"), answered.callbacks());
    auto second = ns::URLTransfer::start(held("b"), cancelled.callbacks());
    ASSERT_TRUE(http.log().waitUntil([](const auto& e) { return e.size() == 2; }, 10));
    EXPECT_EQ(ns::URLTransfer::countOnLoops(), 2);
    second->cancel();
    // The count drops as soon as cancel() returns, without the loop turning.
    EXPECT_EQ(ns::URLTransfer::countOnLoops(), 1);
    releaseOnExit.release();
    // waitCompleted(0) only reads the flag, so the main loop keeps turning between checks until
    // the released answer is delivered.
    ASSERT_TRUE(keelbox::test::runMainLoopUntil([&] { return answered.waitCompleted(0); }, 10));
    EXPECT_EQ(answered.body, "a");
    EXPECT_EQ(ns::URLTransfer::countOnLoops(), 0);
}

TEST_F(URLTransferTest, AStartFromALoopThatDoesNotTurnRunsOnAWorkerAndACancelAnywhereEndsAWaitOnTheLoop) {
    // A pool thread's loop, under a dispatch block, never turns: waiting
    // on it, the transfer would never end.
    Recorder unturned;
    // This thread's current loop is never turned. The test passes only if the transfer is moved to
    // a worker rather than waited for on that loop.
    std::thread caller([&] {
        auto request = post(http, "a=1");
        request.mayBeginOnCallingThread = true;
        request.callingLoop = ns::RunLoop::current();
        ns::URLTransfer::start(request, unturned.callbacks());
        EXPECT_TRUE(unturned.waitCompleted(5)) << "the loop that does not turn held the transfer";
    });
    caller.join();
    EXPECT_EQ(unturned.errorCode(), 0);
    EXPECT_EQ(unturned.body, "a=1");

    // Waiting for a quiet server on the main loop, a cancel from another
    // thread ends the connection at once, while the loop does not turn.
    http.setFault("/echo", Fault::stalling());
    Recorder cancelled;
    auto request = post(http, "y");
    request.mayBeginOnCallingThread = true;
    request.callingLoop = ns::RunLoop::main();
    auto transfer = ns::URLTransfer::start(request, cancelled.callbacks());
    ASSERT_TRUE(http.log().waitUntil([](const auto& e) { return e.size() == 2; }, 10));
    // The cancel comes from a separate, joined thread while the main loop is not turning. The
    // server must still log the client as Dropped within 5 seconds.
    std::thread([&] { transfer->cancel(); }).join();
    EXPECT_TRUE(http.log().waitUntil(
        [](const auto& e) { return e.size() == 2 && e[1].outcome == LoggedRequest::Outcome::Dropped; }, 5));
    // Turning the loop for 0.1 seconds afterwards must deliver nothing: the cancel left no
    // completion pending on the loop.
    EXPECT_FALSE(keelbox::test::runMainLoopUntil([&] { return cancelled.waitCompleted(0); }, 0.1));
    EXPECT_TRUE(cancelled.events.empty());
}

TEST_F(URLTransferTest, TrustIsDecidedInsideTheHandshakeBeforeAnyRequestByte) {
    // Builds a decision function that sets one policy and makes the test PKI's DER certificate the
    // only anchor. It accepts when evaluation trusts the chain and cancels otherwise.
    auto anchoredTo = [](const char* anchor, sec::PolicyPtr policy) {
        return [anchor, policy](const sec::TrustPtr& trust) {
            trust->setPolicies({policy});
            trust->setAnchorCertificates({sec::Certificate::createWithData(TestPKI::read(anchor, "der"))});
            return trust->evaluateIsTrusted() ? ns::TrustAnswer::Accept : ns::TrustAnswer::Cancel;
        };
    };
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
        std::function<ns::TrustAnswer(const sec::TrustPtr&)> decide;
        int code;  // 0: answered
    };
    const std::vector<Case> cases = {
        {"test CA as the only anchor", &https, anchoredTo("root-ca", ssl), 0},
        {"foreign CA", &foreign, anchoredTo("root-ca", basic), ns::kURLErrorUserCancelledAuthentication},
        {"expired leaf", &expired, anchoredTo("root-ca", basic), ns::kURLErrorUserCancelledAuthentication},
        {"wrong host, host not checked", &wrongHost, anchoredTo("root-ca", basic), 0},
        {"wrong host, SSL policy", &wrongHost, anchoredTo("root-ca", ssl), ns::kURLErrorUserCancelledAuthentication},
        {"default handling: system roots", &https, [](const sec::TrustPtr&) { return ns::TrustAnswer::DefaultHandling; },
         ns::kURLErrorServerCertificateUntrusted},
    };
    for (const auto& c : cases) {
        // Counted per case because the wrong-host server serves two cases. A refused handshake
        // must leave the count unchanged, proving no request reached the handler.
        std::size_t before = c.server->log().count();
        Recorder r;
        ns::URLTransfer::start(post(*c.server, "secret"), r.callbacks(c.decide));
        ASSERT_TRUE(r.waitCompleted()) << c.what;
        ASSERT_FALSE(r.events.empty());
        // The trust decision is the first event, ahead of any response.
        EXPECT_EQ(r.events.front(), "trust") << c.what;
        EXPECT_EQ(r.errorCode(), c.code) << c.what;
        if (c.code == 0) {
            EXPECT_EQ(c.server->log().count(), before + 1) << c.what;
        } else {
            EXPECT_EQ(c.server->log().count(), before) << c.what << ": the refused server saw a request";
        }
    }
}

// Three sequential transfers to the same server each ask for a decision, so an accepted
// certificate is not remembered between transfers. Each transfer completes before the next starts,
// so `asked` is only written by one at a time.
TEST_F(URLTransferTest, EveryTransferIsEvaluatedAfresh) {
    int asked = 0;
    for (int i = 0; i < 3; ++i) {
        Recorder r;
        ns::URLTransfer::start(post(https, "x"), r.callbacks([&](const sec::TrustPtr&) {
            ++asked;
            return ns::TrustAnswer::Accept;
        }));
        ASSERT_TRUE(r.waitCompleted());
        EXPECT_EQ(r.errorCode(), 0);
    }
    EXPECT_EQ(asked, 3);
}

}  // namespace
