#include "platform/net/URLTransfer.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <poll.h>
#include <sys/select.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <set>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/WorkerPool.h"
#include "platform/net/URLError.h"

namespace ns {

namespace {

std::atomic<bool> offlineForTesting{false};

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        onTestReset([] { offlineForTesting = false; });
    });
}

std::string trim(std::string text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool equalsIgnoringCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// How long the worker sleeps between checks for cancel and idleness when
// nothing happens on the socket.
constexpr int kPollMilliseconds = 20;

// How long, and for how many body bytes, the calling loop drives a
// transfer before a worker takes it over (see TransferRequest::callingLoop).
constexpr double kLoopGraceSeconds = 0.25;

// The result of a step after which curl has nothing left to do but never
// said how the exchange ended (not one of curl's own codes).
constexpr int kEndedUnheard = CURL_LAST;

constexpr long kReceiveBufferBytes = 256 * 1024;
constexpr long kSendBufferBytes = 256 * 1024;

// Multi handles kept from one transfer to the next: making and dropping
// one per transfer cost more than a small transfer's own work. A transfer
// takes one where it starts (which may be the calling thread) and its
// worker hands it back when done. Nothing of one transfer stays in it for
// the next: connections are closed after each (see run()). The pool is
// never destroyed, as workers may still hand one back during exit.
struct MultiPool {
    std::mutex mutex;
    std::vector<CURLM*> kept;
};
MultiPool& multiPool() {
    static auto* pool = new MultiPool;
    return *pool;
}
CURLM* takeMulti() {
    auto& pool = multiPool();
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.kept.empty()) {
            CURLM* multi = pool.kept.back();
            pool.kept.pop_back();
            return multi;
        }
    }
    return curl_multi_init();
}
void giveMulti(CURLM* multi) {
    if (!multi) return;
    auto& pool = multiPool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    // Kept twice, one handle would serve two transfers and be freed twice.
    const bool keptAlready = std::find(pool.kept.begin(), pool.kept.end(), multi) != pool.kept.end();
    assert(!keptAlready && "a multi handle handed back twice");
    if (!keptAlready) pool.kept.push_back(multi);
}

bool startsWithPlainHTTP(const std::string& url) { return strncasecmp(url.c_str(), "http://", 7) == 0; }

// Every transfer not yet destroyed, so that the end of the process can
// cancel them: a worker waiting for its consumer or for a quiet server
// would otherwise hold the exit for the pool's whole grace. Never
// destroyed: a worker may still end its transfer while statics go.
struct LiveTransfers {
    std::mutex mutex;
    std::set<URLTransfer*> live;
    bool exiting = false;
};
LiveTransfers& liveTransfers() {
    static auto* transfers = [] {
        auto* made = new LiveTransfers;
        WorkerPool::atExit([made] {
            std::vector<std::shared_ptr<URLTransfer>> cancelling;
            {
                std::lock_guard<std::mutex> lock(made->mutex);
                made->exiting = true;
                // One being destroyed cannot be locked, and needs no cancel.
                for (URLTransfer* transfer : made->live)
                    if (auto held = transfer->weak_from_this().lock()) cancelling.push_back(std::move(held));
            }
            for (const auto& transfer : cancelling) transfer->cancel();
        });
        return made;
    }();
    return *transfers;
}

}  // namespace

struct URLTransfer::Curl {
    CURLM* multi = nullptr;  // from the pool, for this transfer's time
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // Closes the connection and hands the multi handle back.
    void close() {
        if (easy) {
            if (multi) curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        giveMulti(multi);
        multi = nullptr;
    }
    // The worker has always closed by now; this is for a transfer whose
    // worker never ran.
    ~Curl() {
        close();
        curl_slist_free_all(headers);
    }
};

void URLTransfer::setOfflineForTesting(bool offline) {
    initialiseCurlOnce();
    offlineForTesting = offline;
}

int URLTransfer::countOnLoops() {
    auto& transfers = liveTransfers();
    std::lock_guard<std::mutex> lock(transfers.mutex);
    return static_cast<int>(std::count_if(transfers.live.begin(), transfers.live.end(), [](const URLTransfer* transfer) {
        const Owner owner = transfer->owner_.load();
        return owner == Owner::OnLoop || owner == Owner::InCurlOnLoop;
    }));
}

URLTransfer::URLTransfer(TransferRequest request, TransferCallbacks callbacks)
    : request_(std::move(request)), callbacks_(std::move(callbacks)), curl_(std::make_unique<Curl>()) {}

URLTransfer::~URLTransfer() {
    auto& transfers = liveTransfers();
    std::lock_guard<std::mutex> lock(transfers.mutex);
    transfers.live.erase(this);
}

std::shared_ptr<URLTransfer> URLTransfer::start(TransferRequest request, TransferCallbacks callbacks) {
    initialiseCurlOnce();
    std::shared_ptr<URLTransfer> transfer(new URLTransfer(std::move(request), std::move(callbacks)));
    {
        auto& transfers = liveTransfers();
        std::lock_guard<std::mutex> lock(transfers.mutex);
        transfers.live.insert(transfer.get());
        // Started while the process ends: it never runs, and says nothing.
        if (transfers.exiting) {
            transfer->cancelled_ = true;
            transfer->owner_ = Owner::Done;
            return transfer;
        }
    }
    // Held weakly from here on: the loop's watch holds the transfer.
    const auto loop = std::move(transfer->request_.callingLoop);
    transfer->request_.callingLoop.reset();
    if (!transfer->beginsOnCallingThread()) {
        // A thread of its own for as long as it runs, taken from the shared
        // pool: a parked thread starts at once where a brand-new one queues
        // behind everything else when the machine is busy.
        transfer->handClaimedToWorker();
        return transfer;
    }
    // Connect and send at once; the calling loop or a worker picks up from
    // there. Nobody else knows of the transfer yet but the end of the
    // process, which only cancels.
    transfer->owner_ = Owner::InCurlOnLoop;
    transfer->opened_ = true;
    transfer->openError_ = transfer->open();
    transfer->markActive();
    int running = 0;
    if (!transfer->openError_) {
        // A fast server's reply may already come in here: it is read as on
        // the calling loop (see onWrite).
        curl_multi_perform(transfer->curl_->multi, &running);
        // A connection made at once still needs a second call to send.
        if (running && transfer->isSending()) curl_multi_perform(transfer->curl_->multi, &running);
        // What went out here went out after the mark above.
        curl_off_t sent = 0;
        if (curl_easy_getinfo(transfer->curl_->easy, CURLINFO_SIZE_UPLOAD_T, &sent) == CURLE_OK)
            transfer->bodySentSeen_ = sent;
    }
    // The loop waits for the reply only if it turns: one that does not (a
    // pool thread's, a dispatch block's) would never hear it. A long body
    // and an open error go to a worker.
    const bool loopTurns = loop && loop == RunLoop::current() && (loop->isMain() || !loop->currentMode().empty());
    if (transfer->openError_ || transfer->callerShareSpent() || !loopTurns) {
        transfer->claim(Owner::InCurlOnLoop, Owner::OnWorker);
        transfer->handClaimedToWorker();
        return transfer;
    }
    transfer->loop_ = loop;
    if (!running) {
        // The whole exchange ended in here (a fast server's reply, a
        // refusal): the loop's next turn concludes it, so that nothing ends
        // inside this call; a loop that ends first hands it to a worker.
        transfer->claim(Owner::InCurlOnLoop, Owner::OnLoop);
        auto toWorker = [transfer] {
            if (transfer->claim(Owner::OnLoop, Owner::OnWorker)) transfer->moveClaimedToWorker();
        };
        if (!loop->performUnlessEnded([transfer] { transfer->pumpOnLoop(); }, toWorker)) toWorker();
        // A cancel that came while we were in curl could not claim it.
        if (transfer->cancelled_ && transfer->claim(Owner::OnLoop, Owner::Done)) transfer->endClaimedFromLoop();
        return transfer;
    }
    std::weak_ptr<URLTransfer> weak = transfer;
    transfer->loopGrace_ = Timer::timerWithTimeInterval(kLoopGraceSeconds, false, [weak](std::shared_ptr<Timer>) {
        if (auto self = weak.lock(); self && self->claim(Owner::OnLoop, Owner::OnWorker)) self->moveClaimedToWorker();
    });
    loop->addTimer(transfer->loopGrace_, kRunLoopCommonModes);
    // curl reports a body's progress only on its next call, which a quiet
    // server may never bring.
    curl_off_t uploaded = 0;
    if (curl_easy_getinfo(transfer->curl_->easy, CURLINFO_SIZE_UPLOAD_T, &uploaded) == CURLE_OK)
        transfer->reportUploaded(static_cast<std::int64_t>(uploaded), -1);
    transfer->settle();
    transfer->waitOnLoop(true);
    return transfer;
}

bool URLTransfer::claim(Owner from, Owner to) { return owner_.compare_exchange_strong(from, to, std::memory_order_acq_rel); }

bool URLTransfer::beginsOnCallingThread() const {
    // HTTPS stays on the worker: its trust callback waits for an answer
    // that the calling thread may be the one to give.
    return request_.mayBeginOnCallingThread && !request_.bodySource && !offlineForTesting &&
           startsWithPlainHTTP(request_.url);
}

void URLTransfer::cancel() {
    cancelled_ = true;
    {
        std::lock_guard<std::mutex> lock(flowMutex_);
        flowChanged_.notify_all();
    }
    // The server sees its client leave at once. Waiting on the loop, the
    // transfer is free to claim, on any thread; inside curl, its thread
    // looks at the flag as it comes out; a worker sees it within a slice.
    if (claim(Owner::OnLoop, Owner::Done)) endClaimedFromLoop();
    // A callback that another thread had begun to hand over ends before
    // this returns, so none starts afterwards. A cancel from inside a
    // callback does not wait for itself.
    if (deliveringThread_.load() != std::this_thread::get_id()) std::lock_guard<std::mutex> wait(deliveryMutex_);
}

template <class Callback>
void URLTransfer::deliver(Callback&& callback) {
    if (deliveringThread_.load() == std::this_thread::get_id()) {
        if (!cancelled_) callback();
        return;
    }
    std::lock_guard<std::mutex> lock(deliveryMutex_);
    if (cancelled_) return;
    deliveringThread_ = std::this_thread::get_id();
    callback();
    deliveringThread_ = std::thread::id();
}

std::vector<pollfd> URLTransfer::socketsCurlWaitsOn() const {
    fd_set reading, writing, failing;
    FD_ZERO(&reading);
    FD_ZERO(&writing);
    FD_ZERO(&failing);
    int highest = -1;
    curl_multi_fdset(curl_->multi, &reading, &writing, &failing, &highest);
    std::vector<pollfd> sockets;
    for (int fd = 0; fd <= highest; ++fd) {
        const short events = static_cast<short>((FD_ISSET(fd, &reading) ? POLLIN : 0) | (FD_ISSET(fd, &writing) ? POLLOUT : 0));
        if (events) sockets.push_back({fd, events, 0});
    }
    return sockets;
}

bool URLTransfer::isSending() const {
    const auto sockets = socketsCurlWaitsOn();
    return std::any_of(sockets.begin(), sockets.end(), [](const pollfd& p) { return (p.events & POLLOUT) != 0; });
}

void URLTransfer::waitOnLoop(bool onlyToRead) {
    auto loop = loop_.lock();
    auto sockets = socketsCurlWaitsOn();
    // Nothing to watch: curl waits on a timer of its own, which a worker
    // serves. Still connecting or sending at the start: a worker finishes
    // that, so the request goes out whether or not the loop turns soon.
    const bool stillSending =
        onlyToRead && std::any_of(sockets.begin(), sockets.end(), [](const pollfd& p) { return (p.events & POLLOUT) != 0; });
    if (loop && !sockets.empty() && !stillSending) {
        auto self = shared_from_this();
        // A loop that ends before the watch runs hands the transfer to a
        // worker, so that it still ends and lets go of its consumer.
        watchId_ = loop->watchSockets(
            std::move(sockets), [self] { self->pumpOnLoop(); },
            [self] {
                if (self->claim(Owner::OnLoop, Owner::OnWorker)) self->moveClaimedToWorker();
            });
    }
    if (!watchId_) {
        claim(Owner::InCurlOnLoop, Owner::OnWorker);
        return moveClaimedToWorker();
    }
    claim(Owner::InCurlOnLoop, Owner::OnLoop);
    // A cancel that came while we were in curl could not claim the
    // transfer: it is ours to end.
    if (cancelled_ && claim(Owner::OnLoop, Owner::Done)) endClaimedFromLoop();
}

void URLTransfer::pumpOnLoop() {
    if (!claim(Owner::OnLoop, Owner::InCurlOnLoop)) return;  // claimed by a cancel or a hand-over
    watchId_ = 0;  // fired: spent
    int result = CURLE_OK;
    const bool over = !cancelled_ && performStep(result);
    if (over || cancelled_) {
        claim(Owner::InCurlOnLoop, Owner::Done);
        if (!cancelled_) concludeWith(result);
        return endClaimedFromLoop();
    }
    if (callerShareSpent()) {
        claim(Owner::InCurlOnLoop, Owner::OnWorker);
        return moveClaimedToWorker();
    }
    settle();
    waitOnLoop(false);
}

void URLTransfer::endClaimedFromLoop() {
    if (auto loop = loop_.lock(); loop && watchId_) loop->stopWatching(watchId_);
    watchId_ = 0;
    if (loopGrace_) loopGrace_->invalidate();
    loopGrace_ = nullptr;
    curl_->close();
}

void URLTransfer::moveClaimedToWorker() {
    if (auto loop = loop_.lock(); loop && watchId_) loop->stopWatching(watchId_);
    watchId_ = 0;
    if (loopGrace_) loopGrace_->invalidate();
    loopGrace_ = nullptr;
    handClaimedToWorker();
}

void URLTransfer::handClaimedToWorker() {
    auto self = shared_from_this();
    if (WorkerPool::submit([self] { self->run(); })) return;
    // The process has begun to exit and the pool takes no more work: no
    // worker will ever drive the transfer, so it ends here, as a cancel
    // ends it, and as the exit itself ends every transfer still live:
    // without a word. A failure told here would come on the thread that
    // handed the transfer over (inside start(), which never ends a
    // transfer, or a loop being destroyed) to a consumer that the exit is
    // taking apart; and a consumer that asks sees it cancelled. Its
    // connection closes now, so the server sees its client leave, rather
    // than whenever the last holder lets go of the transfer.
    cancelled_ = true;
    if (claim(Owner::OnWorker, Owner::Done)) curl_->close();
}

void URLTransfer::setUnacknowledgedLimit(std::size_t limit) {
    std::lock_guard<std::mutex> lock(flowMutex_);
    limit_ = limit;
    flowChanged_.notify_all();
}

void URLTransfer::acknowledge(std::size_t bytes) {
    bool wake;
    {
        std::lock_guard<std::mutex> lock(flowMutex_);
        unacknowledged_ = bytes >= unacknowledged_ ? 0 : unacknowledged_ - bytes;
        wake = readerWaiting_;
    }
    // The reader mostly runs ahead of the limit: no wake-up to pay for then.
    if (wake) flowChanged_.notify_all();
}

void URLTransfer::countHandedOver(std::size_t bytes) {
    // Counted before the hand-over, so that an acknowledgement can never
    // arrive ahead of its own count.
    std::lock_guard<std::mutex> lock(flowMutex_);
    unacknowledged_ += bytes;
}

bool URLTransfer::waitForRoom() {
    std::unique_lock<std::mutex> lock(flowMutex_);
    auto roomOrEnd = [this] { return cancelled_ || limit_ == 0 || unacknowledged_ <= limit_; };
    if (roomOrEnd()) return !cancelled_;
    // The consumer makes room only for what it has heard of.
    lock.unlock();
    settle();
    lock.lock();
    readerWaiting_ = true;
    flowChanged_.wait(lock, roomOrEnd);
    readerWaiting_ = false;
    return !cancelled_;
}

void URLTransfer::settle() {
    if (callbacks_.settled) deliver([this] { callbacks_.settled(); });
}

void URLTransfer::markActive() { lastActivity_ = Clock::monotonic(); }

ErrorPtr URLTransfer::open() {
    // Where we connect: needed for the trust challenge, and a URL that does
    // not even parse never reaches the network.
    {
        CURLU* parsed = curl_url();
        bool ok = curl_url_set(parsed, CURLUPART_URL, request_.url.c_str(), 0) == CURLUE_OK;
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        if (ok) ok = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                     curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
                     curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK;
        std::string schemeText = scheme ? scheme : "";
        if (host) host_ = host;
        if (port) port_ = std::atoi(port);
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
        curl_url_cleanup(parsed);
        if (!ok) return makeURLError(kURLErrorBadURL, request_.url);
        if (schemeText != "http" && schemeText != "https")
            return makeURLError(kURLErrorUnsupportedURL, request_.url);
        // Brackets of an IPv6 literal are not part of the name to check.
        if (host_.size() > 2 && host_.front() == '[') host_ = host_.substr(1, host_.size() - 2);
    }

    curl_->multi = takeMulti();
    CURL* easy = curl_->easy = curl_easy_init();
    if (!easy || !curl_->multi) return makeURLError(kURLErrorUnknown, request_.url);
    curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Every transfer is a fresh connection with a fresh TLS session, so every
    // server is evaluated; no cookies, redirects, compression or proxies.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    // Trust is decided by our own verification callback inside the
    // handshake; the peer must still be verified so that a refusal ends it.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &URLTransfer::onSSLContext);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, this);

    // Larger reads and sends than curl's defaults: each read is one hand-over
    // to the consumer and each send one call into a body source.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, kSendBufferBytes);

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &URLTransfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &URLTransfer::onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &URLTransfer::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);

    const bool hasBody = request_.body || request_.bodySource;
    const std::string& method = request_.method.empty() ? std::string("GET") : request_.method;
    bool typed = false;
    for (const auto& [name, value] : request_.headers) {
        if (equalsIgnoringCase(name, "Content-Type")) typed = true;
        // curl's own framing headers stay curl's.
        if (equalsIgnoringCase(name, "Content-Length") || equalsIgnoringCase(name, "Transfer-Encoding")) continue;
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_->headers = curl_slist_append(curl_->headers, line.c_str());
    }
    curl_->headers = curl_slist_append(curl_->headers, "Expect:");
    if (hasBody) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        if (request_.body) {
            // From memory, curl sends the head and the body in one go.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(request_.body->bytes()));
        } else {
            curl_easy_setopt(easy, CURLOPT_READFUNCTION, &URLTransfer::onRead);
            curl_easy_setopt(easy, CURLOPT_READDATA, this);
        }
        std::int64_t length = request_.body ? static_cast<std::int64_t>(request_.body->length()) : request_.bodyLength;
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(length < 0 ? -1 : length));
        if (length < 0) curl_->headers = curl_slist_append(curl_->headers, "Transfer-Encoding: chunked");
        // Only an untyped POST body is a form; other methods send no type.
        if (method != "POST" && !typed) curl_->headers = curl_slist_append(curl_->headers, "Content-Type:");
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == "POST") {
        // An empty POST still says so; a server would otherwise wait for a body.
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    } else if (method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "PUT" || method == "PATCH") curl_->headers = curl_slist_append(curl_->headers, "Content-Length: 0");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, curl_->headers);

    curl_multi_add_handle(curl_->multi, easy);
    return nullptr;
}

void URLTransfer::run() {
    // The connection closes as soon as the worker is done, whoever still
    // holds the transfer (a cancelled server sees its client leave at once).
    struct CloseOnExit {
        URLTransfer& transfer;
        ~CloseOnExit() {
            transfer.claim(Owner::OnWorker, Owner::Done);
            transfer.curl_->close();
        }
    } closeOnExit{*this};
    auto finish = [this](const ErrorPtr& error) {
        if (callbacks_.complete) deliver([&] { callbacks_.complete(error); });
    };
    if (cancelled_) return;
    if (!opened_) {
        if (offlineForTesting) return finish(makeURLError(kURLErrorNotConnectedToInternet, request_.url));
        openError_ = open();
        markActive();
    }
    if (openError_) return finish(openError_);
    // The calling thread left curl holding a piece back for us.
    if (callerShareSpent()) curl_easy_pause(curl_->easy, CURLPAUSE_CONT);
    const double idleLimit = request_.timeoutInterval > 0 ? request_.timeoutInterval : 60.0;
    int result = CURLE_OK;
    for (;;) {
        if (cancelled_) return;
        if (performStep(result)) break;
        if (Clock::monotonic() - lastActivity_ >= idleLimit) {
            curl_->close();
            return finish(makeURLError(kURLErrorTimedOut, request_.url));
        }
        // curl_multi_wait rather than curl_multi_poll: measurably quicker to
        // return on socket activity here; cancel is seen within one slice.
        settle();
        curl_multi_wait(curl_->multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    if (cancelled_) return;
    concludeWith(result);
}

bool URLTransfer::performStep(int& curlResult) {
    // Body bytes that went out in this step count as activity from the
    // step's beginning: curl may report them to us only in a later step, and
    // a late report must not move the idle time-out's origin past the send.
    const double began = Clock::monotonic();
    int running = 0;
    curl_multi_perform(curl_->multi, &running);
    curl_off_t sent = 0;
    if (curl_easy_getinfo(curl_->easy, CURLINFO_SIZE_UPLOAD_T, &sent) == CURLE_OK && sent > bodySentSeen_) {
        bodySentSeen_ = sent;
        if (began > lastActivity_) lastActivity_ = began;
    }
    bool done = false;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(curl_->multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            curlResult = message->data.result;
            done = true;
        }
    }
    // Nothing left to do, yet curl never said how it ended: no success.
    if (!done && running == 0) {
        curlResult = kEndedUnheard;
        done = true;
    }
    return done;
}

void URLTransfer::concludeWith(int curlResult) {
    const auto result = static_cast<CURLcode>(curlResult);
    CURL* easy = curl_->easy;
    auto finish = [this](const ErrorPtr& error) {
        if (callbacks_.complete) deliver([&] { callbacks_.complete(error); });
    };
    // curl may finish a fast upload without a progress call after its last
    // bytes went out: report them before the completion, so a body's progress
    // always reaches its total first.
    curl_off_t uploaded = 0;
    if (result == CURLE_OK && curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded) == CURLE_OK)
        reportUploaded(static_cast<std::int64_t>(uploaded), -1);
    // The connection closes on the way out, after the completion is handed
    // over: closing first only kept the consumer waiting.
    if (result != CURLE_OK) return finish(errorFor(result));
    if (!headDelivered_ && status_ > 0) {
        headDelivered_ = true;
        if (callbacks_.response) deliver([this] { callbacks_.response(status_, headers_); });
    }
    if (!headDelivered_) return finish(makeURLError(kURLErrorBadServerResponse, request_.url));
    finish(nullptr);
}

ErrorPtr URLTransfer::errorFor(int curlCode) {
    if (bodyError_) return bodyError_;
    if (trustOutcome_ == TrustOutcome::Cancelled) return makeURLError(kURLErrorUserCancelledAuthentication, request_.url);
    if (trustOutcome_ == TrustOutcome::Untrusted) return makeURLError(kURLErrorServerCertificateUntrusted, request_.url);
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_URL_MALFORMAT: return makeURLError(kURLErrorBadURL, request_.url);
        case CURLE_UNSUPPORTED_PROTOCOL: return makeURLError(kURLErrorUnsupportedURL, request_.url);
        case CURLE_COULDNT_RESOLVE_HOST: return makeURLError(kURLErrorCannotFindHost, request_.url);
        case CURLE_COULDNT_CONNECT: return makeURLError(kURLErrorCannotConnectToHost, request_.url);
        case CURLE_OPERATION_TIMEDOUT: return makeURLError(kURLErrorTimedOut, request_.url);
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return makeURLError(kURLErrorNetworkConnectionLost, request_.url);
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_BAD_CONTENT_ENCODING:
            return makeURLError(kURLErrorBadServerResponse, request_.url);
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED:
            return makeURLError(kURLErrorSecureConnectionFailed, request_.url);
        default: {
            Dictionary info;
            info.set(kLocalizedDescriptionKey, std::string(curl_easy_strerror(static_cast<CURLcode>(curlCode))));
            return makeURLError(kURLErrorUnknown, request_.url,
                                Error::create("curl", curlCode, std::move(info)));
        }
    }
}

std::size_t URLTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<URLTransfer*>(self);
    std::size_t length = size * count;
    if (t->cancelled_) return 0;
    t->markActive();
    std::string line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new head (after 1xx heads or a proxy's): start over.
        t->headers_.clear();
        auto space = line.find(' ');
        t->status_ = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
    } else if (trim(line).empty()) {
        bool informational = t->status_ >= 100 && t->status_ < 200;
        if (!informational && t->status_ > 0 && !t->headDelivered_) {
            t->headDelivered_ = true;
            if (t->callbacks_.response) t->deliver([t] { t->callbacks_.response(t->status_, t->headers_); });
        }
    } else if ((line[0] == ' ' || line[0] == '\t') && !t->headers_.empty()) {
        t->headers_.back().second += " " + trim(line);  // folded continuation
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        t->headers_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return t->cancelled_ ? 0 : length;
}

std::size_t URLTransfer::onWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<URLTransfer*>(self);
    std::size_t length = size * count;
    if (t->cancelled_) return 0;
    t->markActive();
    if (!t->headDelivered_) {
        t->headDelivered_ = true;
        if (t->callbacks_.response) t->deliver([t] { t->callbacks_.response(t->status_, t->headers_); });
    }
    if (length == 0) return 0;
    // The calling thread (inside start(), or its loop) reads a short body
    // only: curl keeps the piece past it while a worker takes over for the
    // rest (see start() and pumpOnLoop), so a long download neither holds
    // that thread nor reaches its consumer in one lump.
    const bool onCallingThread = t->owner_.load(std::memory_order_relaxed) == Owner::InCurlOnLoop;
    if (onCallingThread && t->handedOverOnCaller_ + length > kCallerBodyBytes) {
        t->handedOverOnCaller_ = kCallerBodyBytes + 1;  // spent: see callerShareSpent()
        return CURL_WRITEFUNC_PAUSE;
    }
    t->countHandedOver(length);
    if (t->callbacks_.data)
        t->deliver([&] { t->callbacks_.data(reinterpret_cast<const std::uint8_t*>(data), length); });
    // Nor does it wait for its consumer.
    if (onCallingThread) {
        t->handedOverOnCaller_ += length;
        return t->cancelled_ ? 0 : length;
    }
    if (!t->waitForRoom()) return 0;
    // Waiting for the consumer is not the server being idle.
    t->markActive();
    return length;
}

std::size_t URLTransfer::onRead(char* buffer, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<URLTransfer*>(self);
    std::size_t capacity = size * count;
    if (t->cancelled_) return CURL_READFUNC_ABORT;
    t->markActive();
    if (t->request_.body) {
        const Data& body = *t->request_.body;
        std::size_t piece = std::min(capacity, body.length() - t->memoryOffset_);
        std::memcpy(buffer, body.bytes() + t->memoryOffset_, piece);
        t->memoryOffset_ += piece;
        return piece;
    }
    long read = t->request_.bodySource->read(reinterpret_cast<std::uint8_t*>(buffer), capacity);
    if (read < 0) {
        t->bodyError_ = t->request_.bodySource->error();
        if (!t->bodyError_) t->bodyError_ = makeURLError(kURLErrorUnknown, t->request_.url);
        return CURL_READFUNC_ABORT;
    }
    return static_cast<std::size_t>(read);
}

int URLTransfer::onProgress(void* self, std::int64_t, std::int64_t dlNow, std::int64_t ulTotal, std::int64_t ulNow) {
    auto* t = static_cast<URLTransfer*>(self);
    if (t->cancelled_) return 1;
    t->reportUploaded(ulNow, ulTotal);
    (void)dlNow;
    return t->cancelled_ ? 1 : 0;
}

void URLTransfer::reportUploaded(std::int64_t sent, std::int64_t curlTotal) {
    // Only a report: the step that sent these bytes has counted them as
    // activity already, from before they went out.
    if (sent <= lastUploaded_) return;
    std::int64_t written = sent - lastUploaded_;
    lastUploaded_ = sent;
    std::int64_t expected = request_.body ? static_cast<std::int64_t>(request_.body->length())
                                          : (request_.bodyLength >= 0 ? request_.bodyLength : -1);
    if (expected < 0 && curlTotal > 0) expected = curlTotal;
    if (callbacks_.bodySent) deliver([&] { callbacks_.bodySent(written, sent, expected); });
}

int URLTransfer::onSSLContext(void*, void* sslContext, void* self) {
    auto* ctx = static_cast<SSL_CTX*>(sslContext);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(
        ctx, [](X509_STORE_CTX* store, void* arg) { return URLTransfer::onVerify(store, arg); }, self);
    SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_OFF);
    return CURLE_OK;
}

int URLTransfer::onVerify(void* storeContext, void* self) {
    auto* t = static_cast<URLTransfer*>(self);
    auto* store = static_cast<X509_STORE_CTX*>(storeContext);
    if (t->cancelled_) return 0;

    std::vector<sec::CertificatePtr> chain;
    X509* leaf = X509_STORE_CTX_get0_cert(store);
    if (auto cert = sec::Certificate::createWithX509(leaf)) chain.push_back(cert);
    if (STACK_OF(X509)* sent = X509_STORE_CTX_get0_untrusted(store)) {
        for (int i = 0; i < sk_X509_num(sent); ++i) {
            X509* cert = sk_X509_value(sent, i);
            if (X509_cmp(cert, leaf) == 0) continue;
            if (auto c = sec::Certificate::createWithX509(cert)) chain.push_back(c);
        }
    }
    auto trust = sec::Trust::create(chain, {sec::Policy::createSSL(true, t->host_)});
    if (!trust) {
        t->trustOutcome_ = TrustOutcome::Untrusted;
        return 0;
    }
    // Not through deliver(): the question waits for an answer from the
    // loop that may be the one cancelling, and a cancel answers it.
    TrustAnswer answer = t->callbacks_.serverTrust ? t->callbacks_.serverTrust(trust, t->host_, t->port_)
                                                   : TrustAnswer::DefaultHandling;
    t->markActive();
    if (t->cancelled_) return 0;
    switch (answer) {
        case TrustAnswer::Accept:
            t->trustOutcome_ = TrustOutcome::Accepted;
            return 1;
        case TrustAnswer::Cancel:
            t->trustOutcome_ = TrustOutcome::Cancelled;
            X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
            return 0;
        case TrustAnswer::DefaultHandling: {
            // The system's own judgement: its root store and the host name.
            auto fresh = sec::Trust::create(chain, {sec::Policy::createSSL(true, t->host_)});
            if (fresh->evaluateIsTrusted()) {
                t->trustOutcome_ = TrustOutcome::Accepted;
                return 1;
            }
            t->trustOutcome_ = TrustOutcome::Untrusted;
            X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_UNTRUSTED);
            return 0;
        }
    }
    return 0;
}

}  // namespace ns
