// Fetches the markup of one page for the web view: a local file read from
// disk, an http or https address through our URL loading (the server's
// certificate judged by the platform's trust evaluation, optionally with
// extra anchors). Every load ends exactly once, on a later main-loop turn,
// with the page's bytes or an NSURLErrorDomain error: -1001 when the server
// falls silent for the time-out, -1103 when the page is bigger than the cap,
// -1100 for a missing file, -1002 for any other scheme. Cancelling ends it
// without an answer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/net/Certificate.h"

namespace ns {
class URLConnection;
}

namespace ui::web {

struct WebPageLoadOptions {
    double timeout = 30;                         // seconds of silence before giving up
    std::size_t maxBytes = 2 * 1024 * 1024;      // a bigger page fails
    std::vector<sec::CertificatePtr> anchors;    // trusted besides the system's roots
};

class WebPageLoader {
public:
    static constexpr int kURLErrorDataLengthExceedsMaximum = -1103;
    using Completion = std::function<void(const std::string& markup, const ns::ErrorPtr& error)>;

    // Starts loading; keep the loader to be able to cancel.
    static std::shared_ptr<WebPageLoader> load(const std::string& url, const WebPageLoadOptions& options,
                                               Completion completion);
    // A local file's markup, read at once; the error a load of it ends with.
    static ns::ErrorPtr readLocalFile(const std::string& url, std::size_t maxBytes, std::string& markup);

    ~WebPageLoader();
    void cancel();

    // Used by the connection's delegate.
    void received(const std::string& bytes);
    void ended(const ns::ErrorPtr& error);

private:
    std::string url_;
    std::size_t maxBytes_ = 0;
    std::string markup_;
    Completion completion_;
    std::shared_ptr<ns::URLConnection> connection_;
};

}  // namespace ui::web
