/*
 * Starts one page fetch and calls its completion at most once. An http or https address gets a
 * URLConnection whose delegate forwards chunks and the end to received and ended. Any other
 * address is read at once, and its result is handed over on a later main-loop turn. The delegate
 * and the queued task hold the loader only weakly, so dropping the last shared pointer runs the
 * destructor, which cancels.
 */
#include "platform/ui/web/WebPageLoader.h"

#include <filesystem>
#include <fstream>

#include "platform/foundation/URL.h"
#include "platform/foundation/URLRequest.h"
#include "platform/net/URLConnection.h"
#include "platform/net/URLCredential.h"
#include "platform/net/URLError.h"
#include "platform/ui/MainLoop.h"

namespace ui::web {

namespace {

// Hears one page's connection on the main loop and hands what it hears to
// the loader, which it does not keep alive.
class PageConnectionDelegate : public ns::URLConnectionDelegate {
public:
    PageConnectionDelegate(std::weak_ptr<WebPageLoader> loader, std::vector<sec::CertificatePtr> anchors)
        : loader_(std::move(loader)), anchors_(std::move(anchors)) {}

    bool implementsWillSendRequestForAuthenticationChallenge() const override { return true; }
    void connectionWillSendRequestForAuthenticationChallenge(
        const ns::URLConnectionPtr&, const ns::URLAuthenticationChallengePtr& challenge) override {
        // Extra anchors are added to the system roots rather than replacing them. With no anchors,
        // no server trust or a failed evaluation, the platform's default handling decides.
        const auto& trust = challenge->protectionSpace()->serverTrust();
        if (trust && !anchors_.empty()) {
            trust->setAnchorCertificates(anchors_);
            trust->setAnchorCertificatesOnly(false);
            if (trust->evaluateIsTrusted()) {
                challenge->sender()->useCredential(ns::URLCredential::credentialForTrust(trust), challenge);
                return;
            }
        }
        challenge->sender()->performDefaultHandlingForAuthenticationChallenge(challenge);
    }
    void connectionDidReceiveData(const ns::URLConnectionPtr&, const ns::Data& data) override {
        if (auto loader = loader_.lock()) loader->received(data.toString());
    }
    void connectionDidFinishLoading(const ns::URLConnectionPtr&) override {
        if (auto loader = loader_.lock()) loader->ended(nullptr);
    }
    void connectionDidFailWithError(const ns::URLConnectionPtr&, const ns::ErrorPtr& error) override {
        if (auto loader = loader_.lock()) loader->ended(error);
    }

private:
    std::weak_ptr<WebPageLoader> loader_;
    std::vector<sec::CertificatePtr> anchors_;
};

}  // namespace

std::shared_ptr<WebPageLoader> WebPageLoader::load(const std::string& url, const WebPageLoadOptions& options,
                                                   Completion completion) {
    auto loader = std::make_shared<WebPageLoader>();
    loader->url_ = url;
    loader->maxBytes_ = options.maxBytes;
    loader->completion_ = std::move(completion);
    std::weak_ptr<WebPageLoader> weak = loader;
    auto parsed = ns::URL::URLWithString(url);
    // An address that does not parse has no scheme and takes the local path, where readLocalFile
    // turns anything that is not a file URL into an unsupported-URL error.
    const std::string scheme = parsed && parsed->scheme() ? *parsed->scheme() : "";
    if (scheme == "http" || scheme == "https") {
        ns::MutableURLRequest request{ns::URLRequest(parsed)};
        request.setTimeoutInterval(options.timeout);
        loader->connection_ = ns::URLConnection::create(
            request, std::make_shared<PageConnectionDelegate>(weak, options.anchors), true);
        return loader;
    }
    std::string markup;
    ns::ErrorPtr error = readLocalFile(url, options.maxBytes, markup);
    // Even a file read at once answers on a later turn, so the caller gets the loader back before
    // its completion runs. The completion is moved out and cleared first, so it runs once.
    mainloop::performLater([weak, markup = std::move(markup), error] {
        auto loader = weak.lock();
        if (!loader || !loader->completion_) return;
        auto completion = std::move(loader->completion_);
        loader->completion_ = nullptr;
        completion(markup, error);
    });
    return loader;
}

ns::ErrorPtr WebPageLoader::readLocalFile(const std::string& url, std::size_t maxBytes, std::string& markup) {
    auto parsed = ns::URL::URLWithString(url);
    if (!parsed || !parsed->isFileURL()) return ns::makeURLError(ns::kURLErrorUnsupportedURL, url);
    std::error_code failure;
    // A failed size query and a failed open both count as a missing file. The cap is checked
    // before any byte is read.
    const auto size = std::filesystem::file_size(parsed->path(), failure);
    std::ifstream in(parsed->path(), std::ios::binary);
    if (failure || !in) return ns::makeURLError(ns::kURLErrorFileDoesNotExist, url);
    if (size > maxBytes) return ns::makeURLError(kURLErrorDataLengthExceedsMaximum, url);
    markup.assign(static_cast<std::size_t>(size), '\0');
    in.read(markup.data(), static_cast<std::streamsize>(size));
    // Shrinks to what was actually read, in case the file got shorter between the size query and
    // the read.
    markup.resize(static_cast<std::size_t>(in.gcount()));
    return nullptr;
}

WebPageLoader::~WebPageLoader() { cancel(); }

// Clearing the completion silences every later path. Moving the connection out means a second
// cancel, or the destructor after a cancel, finds none.
void WebPageLoader::cancel() {
    completion_ = nullptr;
    if (auto connection = std::move(connection_)) connection->cancel();
}

void WebPageLoader::received(const std::string& bytes) {
    if (!completion_) return;
    // The cap is checked before appending. With the default of 2,097,152 bytes, holding 2,000,000
    // and receiving 100,000 gives 2,100,000, so the load ends with -1103.
    if (markup_.size() + bytes.size() > maxBytes_) {
        if (auto connection = std::move(connection_)) connection->cancel();
        markup_.clear();
        ended(ns::makeURLError(kURLErrorDataLengthExceedsMaximum, url_));
        return;
    }
    markup_ += bytes;
}

void WebPageLoader::ended(const ns::ErrorPtr& error) {
    if (!completion_) return;
    auto completion = std::move(completion_);
    completion_ = nullptr;
    connection_.reset();
    // A failed load always hands over empty markup, even if some bytes arrived.
    std::string markup = error ? std::string() : std::move(markup_);
    completion(markup, error);
}

}  // namespace ui::web
