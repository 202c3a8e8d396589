// The web view: pages rendered by litehtml through our own drawing (see
// platform/ui/web), in a scroll view that the wheel and a drag move. Loads
// keep a back/forward history and reach the delegate in the platform's order
// (should-start, then did-start and did-finish or did-fail on later turns).
// Local files and HTML text show at once; http and https pages are fetched
// (WebPageLoader: the platform's trust, a time-out, a size cap). A tapped
// link asks the delegate with LinkClicked and then loads. Scripts never run.
// Tests may decide how loads end instead of fetching (setLoadOutcome).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/web/WebPageLoader.h"
#include "platform/ui/web/WebPageView.h"

namespace ui {

class WebView;
class GestureRecognizer;

enum class WebViewNavigationType { LinkClicked = 0, FormSubmitted = 1, BackForward = 2, Reload = 3,
                                   FormResubmitted = 4, Other = 5 };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(WebView&, const std::string& /*url*/, WebViewNavigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void didFailLoadWithError(WebView&, const ns::ErrorPtr&) {}
};

class WebView : public View {
public:
    using View::View;
    static std::shared_ptr<WebView> create(const cg::Rect& frame = {}) { return make<WebView>(frame); }

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<WebViewDelegate>& d) { delegate_ = d; }

    void loadRequest(const std::string& url);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void reload();
    void stopLoading();
    void goBack();
    void goForward();
    bool canGoBack() const { return position_ > 0; }
    bool canGoForward() const { return position_ + 1 < history_.size(); }
    bool isLoading() const { return loading_; }
    // The page shown (or loading); empty before the first load.
    std::string currentURL() const;
    // The markup of the page shown.
    const std::string& loadedHTML() const { return html_; }
    // Every load asked for, in order, including refused ones' absence.
    const std::vector<std::string>& loadLog() const { return loads_; }
    bool scalesPageToFit = false;
    const ScrollViewPtr& scrollView() const { return scrollView_; }
    // The rendered page (no document before a page has loaded).
    const std::shared_ptr<web::WebPageView>& pageView() const { return pageView_; }
    // The time-out, size cap and extra trusted anchors of remote pages.
    const web::WebPageLoadOptions& loadOptions() const { return loadOptions_; }
    void setLoadOptions(web::WebPageLoadOptions options) { loadOptions_ = std::move(options); }

    // Tests: how a load of a URL ends instead of fetching it (null error: it
    // finishes, showing the HTML given or a local file, never a remote page).
    using Outcome = std::function<ns::ErrorPtr(const std::string& url)>;
    void setLoadOutcome(Outcome outcome) { outcome_ = std::move(outcome); }
    // A link tapped in the page.
    void tapLink(const std::string& url);

    void initWithFrame(const cg::Rect& frame) override;
    void layoutSubviews() override;

private:
    struct Entry {
        std::string url;
        std::optional<std::string> html;  // given as text rather than fetched
    };
    void start(Entry entry, WebViewNavigationType type, bool addToHistory, std::size_t newPosition);
    void fetch(std::uint64_t generation);
    void ended(std::uint64_t generation, const std::string& markup, const ns::ErrorPtr& error);
    // False when the markup cannot be shown (the page before stays).
    bool showPage(const std::string& markup, const std::string& url);
    void layoutPage();
    void pageTapped(GestureRecognizer& recognizer);

    std::weak_ptr<WebViewDelegate> delegate_;
    std::vector<Entry> history_;
    std::size_t position_ = 0;
    std::vector<std::string> loads_;
    std::string html_;
    bool loading_ = false;
    std::uint64_t generation_ = 0;
    Outcome outcome_;
    web::WebPageLoadOptions loadOptions_;
    std::shared_ptr<web::WebPageLoader> loader_;
    ScrollViewPtr scrollView_;
    std::shared_ptr<web::WebPageView> pageView_;
    double laidOutWidth_ = -1;
};

}  // namespace ui
