// One HTTP(S) exchange over libcurl, on a worker thread of its own (one of
// the shared worker pool's, held for the whole exchange), or for a short
// plain-HTTP reply on the run loop that asked for it.
//
// This is the engine under ns::URLConnection and ns::URLSession: it knows
// nothing of delegates. Callbacks run on the worker thread (see
// TransferRequest::mayBeginOnCallingThread and callingLoop for the
// exceptions), in
// order: serverTrust (HTTPS only, inside the TLS handshake, before any
// request byte is sent), response (the final non-1xx head), bodySent / data
// as they happen, then complete exactly once. Once cancel() has returned no
// callback starts, and none but a trust question is still running (see
// TransferCallbacks for what that asks of a callback). The end of the
// process cancels every transfer still live.
//
// Every transfer opens a fresh connection and a fresh TLS session (so every
// server is evaluated), sends no cookies, follows no redirects, asks for no
// compression, never sends "Expect: 100-continue" and uses no proxy.
// timeoutInterval is an idle time-out measured on ns::Clock: the transfer
// fails with -1001 once nothing has moved for that long.
#pragma once

#include <poll.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Data.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/net/Trust.h"

namespace ns {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Reads the next piece of a streamed request body.
class TransferBodySource {
public:
    virtual ~TransferBodySource() = default;
    // Bytes read into `buffer` (> 0), 0 at the end, < 0 on error.
    virtual long read(std::uint8_t* buffer, std::size_t capacity) = 0;
    // The error behind a negative read.
    virtual ErrorPtr error() const = 0;
};

struct TransferRequest {
    std::string url;
    std::string method = "GET";
    HeaderList headers;
    // A body from memory, or from a source (Content-Length from
    // bodyLength when >= 0, else chunked).
    std::shared_ptr<const Data> body;
    std::shared_ptr<TransferBodySource> bodySource;
    std::int64_t bodyLength = -1;
    double timeoutInterval = 60.0;
    // A plain-HTTP request whose body (if any) is in memory may go out from
    // the thread that calls start(), so that the worker's wake-up overlaps
    // the server's work instead of coming before it. Its response, data and
    // bodySent callbacks may then also run there, before start() returns:
    // only for callers whose callbacks take no lock held around start().
    bool mayBeginOnCallingThread = false;
    // The calling thread's run loop, when that loop keeps running for as
    // long as the transfer lasts (its consumer hears of it there). A
    // transfer that begins on the calling thread then waits for a short
    // reply on that loop, so that the reply wakes one thread rather than a
    // worker and then the loop; its callbacks run on the loop. A loop that
    // is not turning (a pool thread's, under a dispatch block) is not
    // waited on: the transfer goes to a worker. One that is
    // still running after a quarter of a second, or has handed over more
    // than a short body, moves to a worker.
    std::shared_ptr<RunLoop> callingLoop;
};

enum class TrustAnswer {
    Accept,          // the credential for the trust: go on
    Cancel,          // the challenge was cancelled: fail with -1012
    DefaultHandling  // the system's own evaluation (system roots, host name)
};

// Every callback but serverTrust runs under the transfer's delivery lock,
// and cancel() called on another thread waits for the one under way to
// return. A callback therefore must not wait for what a thread may hold
// while it cancels the transfer: a lock held around cancel() (the
// canceller waits for the callback, the callback for the lock), an answer
// from that thread's loop or queue (a sync onto it), or the cancel of
// another transfer whose own callbacks may cancel this one (each waits for
// the other). A callback may cancel its own transfer: cancel() does not
// wait for the callback it is called from.
//
// serverTrust is the exception: it waits for an answer that the cancelling
// thread may be the one to give (a cancel answers a prompt), so it runs
// outside the lock, cancel() does not wait for it, and it may still be
// running when cancel() returns; its answer is then ignored.
struct TransferCallbacks {
    // HTTPS: decides on the server's chain (leaf first). May block; when
    // unset, default handling applies.
    std::function<TrustAnswer(const sec::TrustPtr& trust, const std::string& host, int port)> serverTrust;
    std::function<void(int status, const HeaderList& headers)> response;
    std::function<void(const std::uint8_t* bytes, std::size_t length)> data;
    std::function<void(std::int64_t written, std::int64_t totalWritten, std::int64_t totalExpected)> bodySent;
    // nullptr on success.
    std::function<void(const ErrorPtr& error)> complete;
    // The worker has handed over all it has for now and is about to wait
    // (for the network, or for the consumer to make room): a consumer that
    // holds the callbacks above back may pass them on here at the latest.
    std::function<void()> settled;
};

class URLTransfer : public std::enable_shared_from_this<URLTransfer> {
public:
    // Starts at once, on a worker thread or as the request allows.
    static std::shared_ptr<URLTransfer> start(TransferRequest request, TransferCallbacks callbacks);
    ~URLTransfer();

    // Silent: once this returns no callback starts, and none is still
    // running but a trust question (see TransferCallbacks). A callback
    // under way on another thread is waited for; the one this is called
    // from is not. The worker winds down on its own.
    void cancel();
    bool isCancelled() const { return cancelled_; }

    // Flow control: data callbacks hand over bytes that the consumer may
    // deliver later; the worker stops reading from the network while more
    // than `limit` bytes are handed over and not yet acknowledged. Without a
    // limit (the default), reading never waits.
    void setUnacknowledgedLimit(std::size_t limit);
    void acknowledge(std::size_t bytes);

    // Test switch: while on, every transfer fails at once with -1009.
    static void setOfflineForTesting(bool offline);
    // Transfers under way on the loop that started them, rather than on a
    // worker (which WorkerPool::busyCount() counts): with both at none, no
    // transfer is under way.
    static int countOnLoops();

private:
    URLTransfer(TransferRequest request, TransferCallbacks callbacks);
    struct Curl;
    // Who drives curl. One owner at a time, and only the owner touches
    // curl's handles; the value changes only by compare-and-swap, so
    // whoever tears down or hands over claims the transfer first.
    enum class Owner {
        OnLoop,        // the calling loop, waiting on curl's sockets: free to claim
        InCurlOnLoop,  // the calling thread is inside curl (start(), or a pump on its loop)
        OnWorker,      // a worker drives it to its end
        Done           // over: its claimer closes (or has closed) curl
    };
    bool claim(Owner from, Owner to);
    // Whether the request may go out from the calling thread (see TransferRequest).
    bool beginsOnCallingThread() const;
    // Checks the URL and sets the handles up; an error when it cannot start.
    ErrorPtr open();
    // The worker's side: drives curl to the end of the exchange.
    void run();
    // Ends the exchange once curl is done with `result`: the last upload
    // report, the head if none went yet, then complete.
    void concludeWith(int curlResult);
    // Lets curl do what it can now; whether the exchange is over (its
    // result then in `curlResult`).
    bool performStep(int& curlResult);

    // Driving from the calling loop (see TransferRequest::callingLoop),
    // all while the calling thread is in curl, on its own thread.
    // Watches the sockets curl waits on and lets go of the transfer to the
    // loop; `onlyToRead`: hands over to a worker unless the request has
    // gone out whole.
    void waitOnLoop(bool onlyToRead);
    std::vector<pollfd> socketsCurlWaitsOn() const;
    // Whether curl still waits to connect or to send.
    bool isSending() const;
    // The loop's watch fired: one step of curl's work.
    void pumpOnLoop();
    // Ends the transfer claimed from the loop's side: its watch and grace
    // timer go, then its connection. The claimer calls it, on any thread.
    void endClaimedFromLoop();
    // Hands over a transfer claimed for a worker from the loop's side.
    void moveClaimedToWorker();
    // Gives a transfer claimed for a worker to one; closes it, cancelled,
    // when the process is exiting and the pool takes no more work.
    void handClaimedToWorker();
    // Whether the calling thread has read all the body it may (curl then
    // holds the next piece back for the worker).
    bool callerShareSpent() const { return handedOverOnCaller_ > kCallerBodyBytes; }
    static constexpr std::size_t kCallerBodyBytes = 256 * 1024;

    void markActive();
    // Tells bodySent about body bytes curl has sent since the last report.
    void reportUploaded(std::int64_t sent, std::int64_t curlTotal);
    void countHandedOver(std::size_t bytes);
    // Waits while more than the limit is handed over and unacknowledged.
    bool waitForRoom();
    void settle();
    // Callbacks from libcurl.
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onRead(char* buffer, std::size_t size, std::size_t count, void* self);
    static int onProgress(void* self, std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal, std::int64_t ulNow);
    static int onSSLContext(void* curl, void* sslContext, void* self);
    static int onVerify(void* storeContext, void* self);
    ErrorPtr errorFor(int curlCode);

    TransferRequest request_;
    TransferCallbacks callbacks_;
    std::atomic<bool> cancelled_{false};
    // A callback starts only under this lock and after a look at the flag;
    // cancel() from another thread takes the lock once after setting the
    // flag, so a callback that was about to start when the cancel came ends
    // before cancel() returns (see deliver()).
    std::mutex deliveryMutex_;
    std::atomic<std::thread::id> deliveringThread_{};
    template <class Callback>
    void deliver(Callback&& callback);
    std::atomic<Owner> owner_{Owner::OnWorker};
    std::unique_ptr<Curl> curl_;
    bool opened_ = false;  // open() ran (on the calling thread)
    ErrorPtr openError_;

    // The calling loop's side, read and written by the owner only.
    std::weak_ptr<RunLoop> loop_;
    std::uint64_t watchId_ = 0;         // the watch on curl's sockets, while one is set
    std::shared_ptr<Timer> loopGrace_;  // hands a slow reply over to a worker
    std::size_t handedOverOnCaller_ = 0;

    // Worker-thread state.
    std::string host_;
    int port_ = 0;
    int status_ = 0;
    HeaderList headers_;
    bool headDelivered_ = false;
    std::size_t memoryOffset_ = 0;
    std::int64_t lastUploaded_ = 0;
    std::int64_t bodySentSeen_ = 0;  // body bytes on the wire, as of the last step
    std::atomic<double> lastActivity_{0};
    ErrorPtr bodyError_;
    enum class TrustOutcome { NotAsked, Accepted, Cancelled, Untrusted } trustOutcome_ = TrustOutcome::NotAsked;

    // Flow control.
    std::mutex flowMutex_;
    std::condition_variable flowChanged_;
    std::size_t unacknowledged_ = 0;
    std::size_t limit_ = 0;
    bool readerWaiting_ = false;
};

}  // namespace ns
