/*
 * Runs one session task: turns a URLTransfer's worker-thread callbacks into events on the
 * session's delegate queue, and for downloads writes the body to a temporary file. Every event
 * goes through deliver(), which holds events while the task is suspended and replays them in order
 * on resume(). finish() runs at most once, closes the file and posts the single completion, which
 * goes to a completion handler if one is set, otherwise to the session delegate, and then tells
 * the session. State changes reach registered observers outside the lock. Cancelling resolves a
 * pending trust challenge and cancels the transfer before the completion is posted.
 */
#include "platform/net/URLSessionTask.h"

#include <cstdio>
#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/HTTPURLResponse.h"
#include "platform/foundation/InputStream.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UUID.h"
#include "platform/net/ChallengeResponder.h"
#include "platform/net/InputStreamBodySource.h"
#include "platform/net/URLError.h"
#include "platform/net/URLProtectionSpace.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionDataTask.h"
#include "platform/net/URLSessionDownloadTask.h"

namespace ns {

// Cancels a transfer that is still attached and closes the download file under fileMutex_, the
// lock onData() holds while writing on the transfer's thread.
URLSessionTask::~URLSessionTask() {
    if (transfer_) transfer_->cancel();
    std::lock_guard<std::mutex> lock(fileMutex_);
    if (downloadFile_) std::fclose(downloadFile_);
}

URLSessionTaskState URLSessionTask::state() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

URLResponsePtr URLSessionTask::response() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return response_;
}

ErrorPtr URLSessionTask::error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

// Returns the current counter and then advances it, so successive registrations get increasing
// tokens.
std::uint64_t URLSessionTask::addStateObserver(StateObserver observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observers_[nextObserver_] = std::move(observer);
    return nextObserver_++;
}

void URLSessionTask::removeStateObserver(std::uint64_t token) {
    std::lock_guard<std::mutex> lock(mutex_);
    observers_.erase(token);
}

// Observers are copied under the lock and called after it is released, so an observer may call
// state(), addStateObserver() or removeStateObserver() without deadlocking on mutex_.
void URLSessionTask::setState(URLSessionTaskState state) {
    std::vector<StateObserver> observers;
    URLSessionTaskState old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old = state_;
        state_ = state;
        for (const auto& [token, observer] : observers_) observers.push_back(observer);
    }
    for (const auto& observer : observers) observer(old, state);
}

// Works only from Suspended; the first resume starts the transfer, and later ones only replay held
// events.
void URLSessionTask::resume() {
    std::vector<Event> held;
    bool startNow = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != URLSessionTaskState::Suspended) return;
        startNow = !started_;
        started_ = true;
        // Takes every event held during the suspension; they are queued again in their original
        // order, ahead of anything the transfer delivers after the state becomes Running. If the
        // session is gone they are dropped.
        held.swap(held_);
    }
    setState(URLSessionTaskState::Running);
    auto session = session_.lock();
    for (auto& event : held)
        if (session) session->enqueue(std::move(event));
    if (startNow) start();
}

// Only the state changes; the transfer keeps running. deliver() then holds events, so a data
// task's unacknowledged bytes are not acknowledged and stop being released until resume().
void URLSessionTask::suspend() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != URLSessionTaskState::Running) return;
    }
    setState(URLSessionTaskState::Suspended);
}

// The cancellation error carries the request's URL string, or an empty string when the request has
// no URL.
void URLSessionTask::cancel() {
    cancelWithError(makeURLError(kURLErrorCancelled, currentRequest_.url() ? currentRequest_.url()->absoluteString() : ""));
}

// Does nothing once the task has finished, completed or begun cancelling, so repeated cancels are
// harmless.
void URLSessionTask::cancelWithError(ErrorPtr error) {
    std::shared_ptr<URLTransfer> transfer;
    std::shared_ptr<ChallengeResponder> challenge;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_ || state_ == URLSessionTaskState::Completed || state_ == URLSessionTaskState::Canceling) return;
        transfer = std::move(transfer_);
        challenge = std::move(pendingChallenge_);
        // Events held for a later resume are dropped: after a cancel the delegate hears only the
        // completion.
        held_.clear();  // nothing of the transfer arrives after cancel
    }
    setState(URLSessionTaskState::Canceling);
    // The challenge is resolved before the transfer is cancelled. A worker blocked in
    // askForTrust() would otherwise keep waiting, and the cancel waits for that callback to
    // return.
    if (challenge) challenge->resolve(TrustAnswer::Cancel);
    if (transfer) transfer->cancel();
    finish(std::move(error));
}

// Header fields already set on the request win over the session's additional headers with the same
// name.
TransferRequest URLSessionTask::makeTransferRequest() {
    auto session = session_.lock();
    TransferRequest transfer;
    transfer.url = currentRequest_.url() ? currentRequest_.url()->absoluteString() : std::string();
    transfer.method = currentRequest_.HTTPMethod();
    transfer.headers = currentRequest_.allHTTPHeaderFields().fields();
    if (session) {
        for (const auto& [name, value] : session->configuration()->HTTPAdditionalHeaders)
            if (!currentRequest_.allHTTPHeaderFields().contains(name)) transfer.headers.emplace_back(name, value);
    }
    transfer.timeoutInterval = currentRequest_.timeoutInterval();
    // A request still on the default timeout takes the session's timeoutIntervalForRequest
    // instead.
    if (session && transfer.timeoutInterval == URLRequest::kDefaultTimeoutInterval)
        transfer.timeoutInterval = session->configuration()->timeoutIntervalForRequest;
    // The body comes from the first source present: the upload body, then the upload source, then
    // the request's HTTPBody, then its body stream.
    if (uploadBody_) {
        transfer.body = uploadBody_;
    } else if (uploadSource_) {
        transfer.bodySource = uploadSource_;
        transfer.bodyLength = expectedToSend_;
    } else if (currentRequest_.HTTPBody()) {
        transfer.body = std::make_shared<Data>(*currentRequest_.HTTPBody());
    } else if (currentRequest_.HTTPBodyStream()) {
        transfer.bodySource = std::make_shared<InputStreamBodySource>(currentRequest_.HTTPBodyStream());
        transfer.bodyLength = InputStreamBodySource::declaredLength(currentRequest_);
    }
    // A resumed download asks for the rest of the resource, for example a resumeOffset_ of 1000
    // gives "Range: bytes=1000-". If-Range with the stored validator makes the server send the
    // whole resource when it has changed.
    if (kind_ == Kind::Download && resumeOffset_ > 0) {
        transfer.headers.emplace_back("Range", "bytes=" + std::to_string(resumeOffset_) + "-");
        if (resumeValidator_) transfer.headers.emplace_back("If-Range", *resumeValidator_);
    }
    return transfer;
}

// Called from resume(), on the first resume only. A start error recorded earlier fails the task
// without a transfer.
void URLSessionTask::start() {
    if (startError_) return finish(startError_);
    if (kind_ == Kind::Download) {
        std::lock_guard<std::mutex> lock(fileMutex_);
        // The temporary path is chosen once, so a resumed download keeps using the same file.
        if (downloadPath_.empty()) {
            std::string folder = temporaryDirectory();
            std::error_code ignored;
            std::filesystem::create_directories(folder, ignored);
            downloadPath_ = folder + "/CFNetworkDownload_" + UUID().UUIDString() + ".tmp";
        }
        // "ab" keeps the bytes already on disk for a resume; "wb" starts an empty file.
        downloadFile_ = std::fopen(downloadPath_.c_str(), resumeOffset_ > 0 ? "ab" : "wb");
    }
    if (kind_ == Kind::Download && !downloadFile_)
        return finish(makeURLError(kURLErrorCannotCreateFile, currentRequest_.url() ? currentRequest_.url()->absoluteString() : ""));
    // Callbacks hold only a weak reference, so the transfer does not keep the task alive. Once the
    // task is gone, a trust question is answered Cancel and every other callback does nothing.
    std::weak_ptr<URLSessionTask> weak = self<URLSessionTask>();
    TransferCallbacks callbacks;
    callbacks.serverTrust = [weak](const sec::TrustPtr& trust, const std::string& host, int port) {
        auto self = weak.lock();
        return self ? self->askForTrust(trust, host, port) : TrustAnswer::Cancel;
    };
    callbacks.response = [weak](int status, const HeaderList& headers) {
        if (auto self = weak.lock()) self->onResponse(status, headers);
    };
    callbacks.data = [weak](const std::uint8_t* bytes, std::size_t length) {
        if (auto self = weak.lock()) self->onData(bytes, length);
    };
    callbacks.bodySent = [weak](std::int64_t written, std::int64_t total, std::int64_t expected) {
        auto self = weak.lock();
        if (!self) return;
        self->sent_ = total;
        self->deliver([self, written, total, expected] {
            auto session = self->session_.lock();
            auto delegate = session ? session->delegate() : nullptr;
            if (delegate) delegate->taskDidSendBodyData(session, self, written, total, expected);
        });
    };
    callbacks.complete = [weak](const ErrorPtr& error) {
        if (auto self = weak.lock()) self->finish(error);
    };
    auto transfer = URLTransfer::start(makeTransferRequest(), std::move(callbacks));
    // A data task's transfer stops reading once 4 MiB are unacknowledged. onData() acknowledges
    // each chunk after its event runs, which bounds memory when the delegate queue falls behind.
    // Downloads write to disk and get no limit.
    if (kind_ != Kind::Download) transfer->setUnacknowledgedLimit(4 * 1024 * 1024);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A cancel or finish may have happened while the transfer was starting; then it is
        // cancelled instead of being stored.
        if (state_ != URLSessionTaskState::Canceling && !finished_) {
            transfer_ = transfer;
            return;
        }
    }
    // Cancelled while starting. Not under the lock: a cancel waits for a
    // callback under way, and the callbacks take that lock.
    transfer->cancel();
}

// Runs on the transfer's thread and blocks in wait() until the delegate answers or a cancel
// resolves the responder. pendingChallenge_ is how cancelWithError() reaches it.
TrustAnswer URLSessionTask::askForTrust(const sec::TrustPtr& trust, const std::string& host, int port) {
    auto responder = std::make_shared<ChallengeResponder>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A finished task refuses the certificate without asking anyone.
        if (finished_) return TrustAnswer::Cancel;
        pendingChallenge_ = responder;
    }
    auto self = this->self<URLSessionTask>();
    auto space = URLProtectionSpace::create(host, port, kURLProtectionSpaceHTTPS, kURLAuthenticationMethodServerTrust, trust);
    auto challenge = URLAuthenticationChallenge::create(space, responder);
    ChallengeCompletion answer = [responder](URLSessionAuthChallengeDisposition disposition,
                                             const URLCredentialPtr& credential) {
        // A credential carrying a server trust accepts the certificate, and a credential without
        // one falls back to default handling. Every other disposition cancels.
        switch (disposition) {
            case URLSessionAuthChallengeDisposition::UseCredential:
                responder->resolve(credential && credential->serverTrust() ? TrustAnswer::Accept
                                                                           : TrustAnswer::DefaultHandling);
                break;
            case URLSessionAuthChallengeDisposition::PerformDefaultHandling:
                responder->resolve(TrustAnswer::DefaultHandling);
                break;
            default: responder->resolve(TrustAnswer::Cancel);
        }
    };
    // Challenges are never held back by a suspension: the handshake waits.
    if (auto session = session_.lock()) {
        session->enqueue([self, challenge, answer, responder] {
            auto session = self->session_.lock();
            auto delegate = session ? session->delegate() : nullptr;
            // With no delegate the system's default evaluation applies; a task being cancelled
            // refuses the certificate.
            if (!delegate || self->state() == URLSessionTaskState::Canceling) {
                responder->resolve(delegate ? TrustAnswer::Cancel : TrustAnswer::DefaultHandling);
            } else if (delegate->implementsTaskDidReceiveChallenge()) {
                delegate->taskDidReceiveChallenge(session, self, challenge, answer);
            } else if (delegate->implementsSessionDidReceiveChallenge()) {
                delegate->sessionDidReceiveChallenge(session, challenge, answer);
            } else {
                responder->resolve(TrustAnswer::DefaultHandling);
            }
        });
    } else {
        responder->resolve(TrustAnswer::Cancel);
    }
    TrustAnswer result = responder->wait();
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared only if it is still this responder, so a later challenge's responder is not dropped.
    if (pendingChallenge_ == responder) pendingChallenge_.reset();
    return result;
}

// Runs on the transfer's thread when the status line and headers arrive, before any body data.
void URLSessionTask::onResponse(int status, const HeaderList& headers) {
    auto response = HTTPURLResponse::create(currentRequest_.url(), status, "HTTP/1.1", headers);
    status_ = status;
    expectedToReceive_ = response->expectedContentLength();
    if (kind_ == Kind::Download) {
        // A resumed download continues only on a partial answer; anything
        // else is the whole resource again.
        appending_ = resumeOffset_ > 0 && status == 206;
        if (resumeOffset_ > 0 && !appending_) {
            std::lock_guard<std::mutex> lock(fileMutex_);
            if (downloadFile_) std::fclose(downloadFile_);
            downloadFile_ = std::fopen(downloadPath_.c_str(), "wb");
        }
        std::int64_t offset = appending_ ? resumeOffset_ : 0;
        if (!appending_) resumeOffset_ = 0;
        received_ = offset;
        std::int64_t expected = response->expectedContentLength() >= 0 ? offset + response->expectedContentLength() : -1;
        expectedToReceive_ = expected;
        // The delegate hears of a resume only when downloadCompletion_ is not set.
        if (offset > 0 || resumeValidator_) {
            auto self = this->self<URLSessionTask>();
            deliver([self, offset, expected] {
                auto session = self->session_.lock();
                auto delegate = session ? session->delegate() : nullptr;
                if (delegate && !self->downloadCompletion_)
                    delegate->downloadTaskDidResumeAtOffset(session, std::static_pointer_cast<URLSessionDownloadTask>(self),
                                                            offset, expected);
            });
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        response_ = response;
        // ETag is preferred over Last-Modified; if the response has neither, the previous
        // validator stays.
        if (auto validator = response->valueForHTTPHeaderField("ETag")) resumeValidator_ = validator;
        else if (auto modified = response->valueForHTTPHeaderField("Last-Modified")) resumeValidator_ = modified;
    }
    // Download tasks and data tasks with a completion handler get no didReceiveResponse call.
    if (kind_ == Kind::Download || dataCompletion_) return;
    auto self = this->self<URLSessionTask>();
    deliver([self, response] {
        auto session = self->session_.lock();
        auto delegate = session ? session->delegate() : nullptr;
        if (!delegate || !delegate->implementsDataTaskDidReceiveResponse()) return;
        delegate->dataTaskDidReceiveResponse(session, std::static_pointer_cast<URLSessionDataTask>(self), response,
                                             [self](URLSessionResponseDisposition disposition) {
                                                 // Only Cancel changes anything; every other
                                                 // disposition lets the transfer continue.
                                                 if (disposition == URLSessionResponseDisposition::Cancel) self->cancel();
                                             });
    });
}

// Runs on the transfer's thread for each piece of body read.
void URLSessionTask::onData(const std::uint8_t* bytes, std::size_t length) {
    auto self = this->self<URLSessionTask>();
    if (kind_ == Kind::Download) {
        // Written here, on the transfer's thread: the file is the buffer.
        bool written;
        {
            std::lock_guard<std::mutex> lock(fileMutex_);
            written = downloadFile_ && std::fwrite(bytes, 1, length, downloadFile_) == length;
        }
        if (!written) {
            // After a cancel, finish() has closed the file, so a failed write is expected and
            // ignored.
            if (state() == URLSessionTaskState::Canceling) return;
            return finish(makeURLError(kURLErrorCannotWriteToFile, currentRequest_.url()->absoluteString()));
        }
        // received_ counts the resume offset too, so total is the size of the file on disk.
        std::int64_t total = received_ += static_cast<std::int64_t>(length);
        std::int64_t expected = expectedToReceive_;
        deliver([self, length, total, expected] {
            auto session = self->session_.lock();
            auto delegate = session ? session->delegate() : nullptr;
            if (delegate && !self->downloadCompletion_)
                delegate->downloadTaskDidWriteData(session, std::static_pointer_cast<URLSessionDownloadTask>(self),
                                                   static_cast<std::int64_t>(length), total, expected);
        });
        return;
    }
    received_ += static_cast<std::int64_t>(length);
    // The bytes are copied so the queued event owns them.
    auto chunk = std::make_shared<Data>(bytes, length);
    deliver([self, chunk] {
        // With a completion handler the body is gathered for finish(); otherwise each chunk goes
        // to the delegate as it arrives.
        if (self->dataCompletion_) {
            self->gathered_.append(*chunk);
        } else {
            auto session = self->session_.lock();
            auto delegate = session ? session->delegate() : nullptr;
            if (delegate) delegate->dataTaskDidReceiveData(session, std::static_pointer_cast<URLSessionDataTask>(self), *chunk);
        }
        std::shared_ptr<URLTransfer> transfer;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            transfer = self->transfer_;
        }
        // Acknowledging only after the chunk reached its receiver makes the transfer's limit track
        // what the delegate has actually consumed.
        if (transfer) transfer->acknowledge(chunk->length());
    });
}

void URLSessionTask::deliver(Event event) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // While a cancel is under way and before finish() has run, transfer events are dropped.
        if (state_ == URLSessionTaskState::Canceling && !finished_) return;
        if (state_ == URLSessionTaskState::Suspended) {
            held_.push_back(std::move(event));
            return;
        }
    }
    // The transfer runs ahead of the delegate queue: an event queued just
    // before a suspend must still wait for the resume, in its place.
    auto self = this->self<URLSessionTask>();
    // State is checked again when the event runs: an event queued just before a suspend is held
    // then, behind events held earlier.
    auto checked = [self, event = std::move(event)]() mutable {
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            if (self->state_ == URLSessionTaskState::Suspended) {
                self->held_.push_back(std::move(event));
                return;
            }
        }
        event();
    };
    if (auto session = session_.lock()) session->enqueue(std::move(checked));
}

// Only the first call has any effect, whether it comes from the transfer, a cancel or a write
// failure.
void URLSessionTask::finish(ErrorPtr error) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_) return;
        finished_ = true;
        // Dropping the transfer here makes later deliveries find no transfer to acknowledge.
        transfer_.reset();
    }
    {
        std::lock_guard<std::mutex> lock(fileMutex_);
        if (downloadFile_) std::fclose(downloadFile_);
        downloadFile_ = nullptr;
    }
    // Errors in the URL domain get the failing URL added, and downloads also get resume data built
    // from the file and validator kept so far.
    if (error && error->domain() == kURLErrorDomain && currentRequest_.url()) {
        Dictionary info = error->userInfo();
        info.set(kURLErrorFailingURLErrorKey, Value(currentRequest_.url()));
        if (kind_ == Kind::Download) {
            if (auto resume = static_cast<const URLSessionDownloadTask*>(this)->makeResumeData())
                info.set(kURLSessionDownloadTaskResumeData, *resume);
        }
        error = Error::create(error->domain(), error->code(), std::move(info));
    }
    auto self = this->self<URLSessionTask>();
    auto complete = [self, error] {
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->error_ = error;
        }
        // The state is Completed before any receiver runs, so a handler or delegate that reads
        // state() sees the final value.
        self->setState(URLSessionTaskState::Completed);
        auto session = self->session_.lock();
        auto delegate = session ? session->delegate() : nullptr;
        if (self->kind_ == Kind::Download) {
            URLPtr location = error ? nullptr : URL::fileURLWithPath(self->downloadPath_);
            if (self->downloadCompletion_) {
                // A completion handler takes the place of every delegate call for this task.
                self->downloadCompletion_(location, self->response(), error);
            } else if (delegate) {
                if (location)
                    delegate->downloadTaskDidFinishDownloadingToURL(
                        session, std::static_pointer_cast<URLSessionDownloadTask>(self), location);
                delegate->taskDidCompleteWithError(session, self, error);
            }
            // The temporary file is gone once its receiver had its turn;
            // a failed or cancelled one stays for its resume data.
            if (location) {
                std::error_code ignored;
                std::filesystem::remove(self->downloadPath_, ignored);
            }
        } else if (self->dataCompletion_) {
            std::optional<Data> body;
            // The gathered body is handed over only on success; on error the handler gets no body.
            if (!error) body = std::move(self->gathered_);
            self->dataCompletion_(body, self->response(), error);
        } else if (delegate) {
            delegate->taskDidCompleteWithError(session, self, error);
        }
        // The handlers are cleared after their single call, which releases whatever they captured.
        self->dataCompletion_ = nullptr;
        self->downloadCompletion_ = nullptr;
        if (session) session->taskCompleted(self);
    };
    bool cancelling = state() == URLSessionTaskState::Canceling;
    // A cancelling task's completion goes straight onto the session's queue, bypassing deliver()'s
    // suspension check. Every other completion goes through deliver() like the events before it.
    if (cancelling) {
        if (auto session = session_.lock()) session->enqueue(complete);
    } else {
        deliver(complete);
    }
}

}  // namespace ns
