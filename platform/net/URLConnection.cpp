#include "platform/net/URLConnection.h"

#include "platform/foundation/HTTPURLResponse.h"
#include "platform/net/ChallengeResponder.h"
#include "platform/net/InputStreamBodySource.h"
#include "platform/net/ReceiveBufferPool.h"
#include "platform/net/URLError.h"
#include "platform/net/URLProtectionSpace.h"

namespace ns {

namespace {

// A body gathered up to this size waits for the end of the worker's burst of
// reads, so that a short reply's head, body and end cost the loop one
// wake-up; past it the loop hears at once, so that a long body streams.
constexpr std::size_t kQuietBodyBytes = 256 * 1024;

// Runs its action when destroyed: whether the loop ran the block that
// carries it or dropped it unrun.
struct OnRelease {
    explicit OnRelease(std::function<void()> run) : action(std::move(run)) {}
    OnRelease(const OnRelease&) = delete;
    OnRelease& operator=(const OnRelease&) = delete;
    ~OnRelease() {
        if (action) action();
    }

    std::function<void()> action;
};

// Carried by each posted event: cancels the connection when the event is
// destroyed without having run (its loop was retired or is gone), so that
// the connection and its delegate do not keep each other alive.
struct Delivery {
    explicit Delivery(URLConnectionPtr owner) : connection(std::move(owner)) {}
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    ~Delivery() {
        if (!ran && connection) connection->cancel();
    }

    URLConnectionPtr connection;
    bool ran = false;
};

}  // namespace

URLConnectionPtr URLConnection::create(const URLRequest& request, std::shared_ptr<URLConnectionDelegate> delegate,
                                       bool startImmediately) {
    URLConnectionPtr connection(new URLConnection(request, std::move(delegate)));
    if (startImmediately) {
        connection->scheduleInRunLoop(RunLoop::current(), kDefaultRunLoopMode);
        connection->start();
    }
    return connection;
}

bool URLConnection::canHandleRequest(const URLRequest& request) {
    if (!request.url() || !request.url()->scheme()) return false;
    std::string scheme = *request.url()->scheme();
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

URLConnection::~URLConnection() {
    if (transfer_) transfer_->cancel();
    ReceiveBufferPool::give(std::move(gathered_));
}

void URLConnection::scheduleInRunLoop(const std::shared_ptr<RunLoop>& runLoop, const std::string& mode) {
    if (!runLoop) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return;
    auto current = runLoop_.lock();
    if (current && current != runLoop) return;
    runLoop_ = runLoop;
    if (std::find(modes_.begin(), modes_.end(), mode) == modes_.end()) modes_.push_back(mode);
}

void URLConnection::unscheduleFromRunLoop(const std::shared_ptr<RunLoop>& runLoop, const std::string& mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (runLoop_.lock() != runLoop) return;
    std::erase(modes_, mode);
}

void URLConnection::start() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (started_ || ended_) return;
        started_ = true;
        if (!runLoop_.lock() || modes_.empty()) {
            runLoop_ = RunLoop::current();
            modes_ = {kDefaultRunLoopMode};
        }
        keepAlive_ = self<URLConnection>();
    }
    if (delegate_ && delegate_->implementsWillSendRequest()) {
        // The request hook runs on the loop before anything goes out.
        post([](const URLConnectionPtr& connection, URLConnectionDelegate& delegate) {
            auto request = delegate.connectionWillSendRequestRedirectResponse(connection, connection->currentRequest_,
                                                                             nullptr);
            if (!request) return connection->end();
            connection->currentRequest_ = *request;
            connection->beginTransfer();
        });
    } else {
        beginTransfer();
    }
}

void URLConnection::beginTransfer() {
    const URLRequest& request = currentRequest_;
    TransferRequest transfer;
    transfer.url = request.url() ? request.url()->absoluteString() : std::string();
    transfer.method = request.HTTPMethod();
    transfer.headers = request.allHTTPHeaderFields().fields();
    transfer.timeoutInterval = request.timeoutInterval();
    // Our callbacks only queue events under locks of their own.
    transfer.mayBeginOnCallingThread = true;
    // Begun on the thread of the loop we deliver on, which runs while we
    // last: that loop may wait for the reply itself.
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto loop = runLoop_.lock(); loop && loop == RunLoop::current()) transfer.callingLoop = loop;
    }
    if (request.HTTPBody()) {
        transfer.body = std::make_shared<Data>(*request.HTTPBody());
    } else if (request.HTTPBodyStream()) {
        transfer.bodySource = std::make_shared<InputStreamBodySource>(request.HTTPBodyStream());
        transfer.bodyLength = InputStreamBodySource::declaredLength(request);
    }

    std::weak_ptr<URLConnection> weak = self<URLConnection>();
    auto url = request.url();
    TransferCallbacks callbacks;
    callbacks.serverTrust = [weak](const sec::TrustPtr& trust, const std::string& host, int port) {
        auto self = weak.lock();
        return self ? self->askDelegateForTrust(trust, host, port) : TrustAnswer::Cancel;
    };
    callbacks.response = [weak, url](int status, const HeaderList& headers) {
        auto self = weak.lock();
        if (!self) return;
        URLResponsePtr response = HTTPURLResponse::create(url, status, "HTTP/1.1", headers);
        self->queue([response](const URLConnectionPtr& c, URLConnectionDelegate& d) {
            d.connectionDidReceiveResponse(c, response);
        });
    };
    callbacks.data = [weak](const std::uint8_t* bytes, std::size_t length) {
        if (auto self = weak.lock()) self->gatherBody(bytes, length);
    };
    callbacks.bodySent = [weak](std::int64_t written, std::int64_t total, std::int64_t expected) {
        if (auto self = weak.lock())
            self->queue([=](const URLConnectionPtr& c, URLConnectionDelegate& d) {
                d.connectionDidSendBodyData(c, written, total, expected);
            });
    };
    callbacks.settled = [weak] {
        if (auto self = weak.lock()) self->flush();
    };
    callbacks.complete = [weak](const ErrorPtr& error) {
        auto self = weak.lock();
        if (!self) return;
        ErrorPtr failure = error ? self->withFailingURL(error) : nullptr;
        self->post([failure](const URLConnectionPtr& c, URLConnectionDelegate& d) {
            c->end();
            if (failure)
                d.connectionDidFailWithError(c, failure);
            else
                d.connectionDidFinishLoading(c);
        });
    };

    auto started = URLTransfer::start(std::move(transfer), std::move(callbacks));
    started->setUnacknowledgedLimit(kUndeliveredBodyLimit);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!ended_) {
            transfer_ = started;
            return;
        }
    }
    // Cancelled while starting. Not under the lock: a cancel waits for a
    // callback under way, and the callbacks take that lock.
    started->cancel();
}

void URLConnection::gatherBody(const std::uint8_t* bytes, std::size_t length) {
    bool postNow = false;
    bool wakeNow = false;
    {
        std::lock_guard<std::mutex> lock(bodyMutex_);
        if (gathered_.vector().capacity() == 0) gathered_ = ReceiveBufferPool::take();
        gathered_.append(bytes, length);
        postNow = !deliveryPosted_;
        deliveryPosted_ = true;
        wakeNow = gathered_.length() >= kQuietBodyBytes;
    }
    if (postNow) queue([](const URLConnectionPtr& c, URLConnectionDelegate& d) { c->deliverGatheredBody(d); });
    if (wakeNow) flush();
}

void URLConnection::deliverGatheredBody(URLConnectionDelegate& delegate) {
    Data batch;
    {
        std::lock_guard<std::mutex> lock(bodyMutex_);
        std::swap(batch, gathered_);
        deliveryPosted_ = false;
    }
    std::shared_ptr<URLTransfer> transfer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        transfer = transfer_;
    }
    if (batch.empty()) return;
    delegate.connectionDidReceiveData(self<URLConnection>(), batch);
    if (transfer) transfer->acknowledge(batch.length());
    ReceiveBufferPool::give(std::move(batch));
}

void URLConnection::post(Event event) {
    queue(std::move(event));
    flush();
}

void URLConnection::queue(Event event) {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    events_.push_back(std::move(event));
}

void URLConnection::flush() {
    // Events wait in the connection's own queue; one block on the loop runs
    // all that arrived by the time it runs. The worker mostly has the head,
    // the body and the end ready within one read, and each block of their
    // own cost the loop a wake-up.
    {
        std::lock_guard<std::mutex> lock(eventsMutex_);
        if (events_.empty() || drainPosted_) return;
        drainPosted_ = true;
    }
    std::shared_ptr<RunLoop> loop;
    RunLoopModes modes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loop = runLoop_.lock();
        modes = modes_;
    }
    // Events a retired loop drops unrun can never be delivered: the
    // connection then ends.
    auto delivery = std::make_shared<Delivery>(self<URLConnection>());
    if (!loop) return;
    loop->perform(
        [delivery] {
            delivery->ran = true;
            delivery->connection->runPostedEvents();
        },
        modes.empty() ? RunLoopModes{kDefaultRunLoopMode} : modes);
}

void URLConnection::runPostedEvents() {
    std::vector<Event> batch;
    {
        std::lock_guard<std::mutex> lock(eventsMutex_);
        batch.swap(events_);
        drainPosted_ = false;
    }
    const auto self = this->self<URLConnection>();
    for (const auto& event : batch) {
        if (ended_) return;
        // The delegate stays alive for the call even if it lets go of us.
        auto delegate = delegate_;
        if (delegate)
            event(self, *delegate);
        else
            event(self, *std::make_shared<URLConnectionDelegate>());
    }
}

TrustAnswer URLConnection::askDelegateForTrust(const sec::TrustPtr& trust, const std::string& host, int port) {
    auto responder = std::make_shared<ChallengeResponder>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ended_) return TrustAnswer::Cancel;
        pendingChallenge_ = responder;
    }
    post([responder, trust, host, port](const URLConnectionPtr& c, URLConnectionDelegate& d) {
        d.connectionShouldUseCredentialStorage(c);
        if (!d.implementsWillSendRequestForAuthenticationChallenge()) {
            responder->resolve(TrustAnswer::DefaultHandling);
            return;
        }
        auto space = URLProtectionSpace::create(host, port, kURLProtectionSpaceHTTPS,
                                                kURLAuthenticationMethodServerTrust, trust);
        d.connectionWillSendRequestForAuthenticationChallenge(c, URLAuthenticationChallenge::create(space, responder));
    });
    TrustAnswer answer = responder->wait();
    std::lock_guard<std::mutex> lock(mutex_);
    if (pendingChallenge_ == responder) pendingChallenge_.reset();
    return answer;
}

void URLConnection::cancel() {
    std::shared_ptr<URLTransfer> transfer;
    std::shared_ptr<ChallengeResponder> challenge;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ended_) return;
        ended_ = true;
        transfer = std::move(transfer_);
        challenge = std::move(pendingChallenge_);
    }
    if (challenge) challenge->resolve(TrustAnswer::Cancel);
    if (transfer) transfer->cancel();
    // Let go of the delegate and of ourselves on a later turn (the caller
    // may be inside a delegate call of ours), or at once when the loop
    // takes no more work; a retired loop dropping the block lets go too.
    std::shared_ptr<RunLoop> loop = runLoop_.lock();
    auto self = this->self<URLConnection>();
    auto release = std::make_shared<OnRelease>([self] {
        std::shared_ptr<URLConnectionDelegate> delegate;
        std::shared_ptr<URLConnection> keepAlive;
        std::lock_guard<std::mutex> lock(self->mutex_);
        delegate = std::move(self->delegate_);
        keepAlive = std::move(self->keepAlive_);
    });
    if (loop) loop->perform([release] {});
}

void URLConnection::end() {
    // The delegate is kept only while loading (it often owns the connection);
    // the call in progress holds its own reference.
    delegate_.reset();
    std::shared_ptr<URLConnection> release;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        transfer_.reset();
        pendingChallenge_.reset();
        release = std::move(keepAlive_);
    }
    // `release` lets go of us once the caller's own reference is done.
}

ErrorPtr URLConnection::withFailingURL(const ErrorPtr& error) const {
    if (!error || error->domain() != kURLErrorDomain || !currentRequest_.url()) return error;
    Dictionary info = error->userInfo();
    info.set(kURLErrorFailingURLErrorKey, Value(currentRequest_.url()));
    info.set(kURLErrorFailingURLStringErrorKey, currentRequest_.url()->absoluteString());
    return Error::create(error->domain(), error->code(), std::move(info));
}

void URLConnection::sendAsynchronousRequest(const URLRequest& request, const std::shared_ptr<OperationQueue>& queue,
                                            CompletionHandler handler) {
    // A private delegate gathers the body and answers on the queue.
    class Gatherer : public URLConnectionDelegate {
    public:
        Gatherer(std::shared_ptr<OperationQueue> queue, CompletionHandler handler)
            : queue_(std::move(queue)), handler_(std::move(handler)) {}
        void connectionDidReceiveResponse(const URLConnectionPtr&, const URLResponsePtr& response) override {
            response_ = response;
            body_ = Data();
        }
        void connectionDidReceiveData(const URLConnectionPtr&, const Data& data) override { body_.append(data); }
        void connectionDidFinishLoading(const URLConnectionPtr&) override {
            answer(response_, std::optional<Data>(std::move(body_)), nullptr);
        }
        void connectionDidFailWithError(const URLConnectionPtr&, const ErrorPtr& error) override {
            answer(nullptr, std::nullopt, error);
        }

    private:
        void answer(URLResponsePtr response, std::optional<Data> body, ErrorPtr error) {
            auto handler = std::move(handler_);
            if (!handler) return;
            auto run = [handler, response, body = std::move(body), error] { handler(response, body, error); };
            if (queue_)
                queue_->addOperationWithBlock(run);
            else
                run();
        }
        std::shared_ptr<OperationQueue> queue_;
        CompletionHandler handler_;
        URLResponsePtr response_;
        Data body_;
    };
    // The loading itself runs on the main loop; only the answer goes to the queue.
    auto connection = create(request, std::make_shared<Gatherer>(queue, std::move(handler)), false);
    connection->scheduleInRunLoop(RunLoop::main(), kRunLoopCommonModes);
    connection->start();
}

}  // namespace ns
