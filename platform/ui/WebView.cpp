/*
 * Loads pages and shows them in a scroll view. Each navigation call goes through start, which asks
 * the delegate, updates history_ and position_, and schedules a later turn that reports did-start
 * and calls fetch. fetch gets markup from given text, a test outcome, a local file or a
 * WebPageLoader, and the results come back through ended. ended shows the page through showPage
 * and layoutPage, then reports finish or failure. generation_ ties each callback to its load, so
 * callbacks from an older or stopped load are dropped.
 */
#include "platform/ui/WebView.h"

#include <cmath>

#include "platform/foundation/URL.h"
#include "platform/net/URLError.h"
#include "platform/ui/MainLoop.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ui {

void WebView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    // The page view starts at zero height; layoutPage later sizes it to the laid-out document and
    // sets the scroll view's content size to match.
    scrollView_ = ScrollView::create(bounds());
    scrollView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    addSubview(scrollView_);
    pageView_ = web::WebPageView::create(cg::RectMake(0, 0, bounds().size.width, 0));
    pageView_->setBackgroundColor(Color::clearColor());
    scrollView_->addSubview(pageView_);
    auto tap = TapGestureRecognizer::create();
    tap->addTarget(self<WebView>(), &WebView::pageTapped, "pageTapped");
    pageView_->addGestureRecognizer(tap);
}

std::string WebView::currentURL() const { return history_.empty() ? "" : history_[position_].url; }

void WebView::start(Entry entry, WebViewNavigationType type, bool addToHistory, std::size_t newPosition) {
    auto me = self<WebView>();
    // A refusal returns before anything changes: the current load keeps running, and nothing is
    // logged or added to history.
    if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, entry.url, type)) return;
    if (loader_) loader_->cancel();
    loader_.reset();
    loads_.push_back(entry.url);
    if (addToHistory) {
        // Example: history [A,B,C] at position 0 after two goBack calls; loading D leaves [A,D] at
        // position 1.
        if (!history_.empty()) history_.resize(position_ + 1);  // forward pages go
        history_.push_back(std::move(entry));
        position_ = history_.size() - 1;
    } else {
        position_ = newPosition;
    }
    loading_ = true;
    const std::uint64_t generation = ++generation_;
    std::weak_ptr<WebView> weak = me;
    mainloop::performLater([weak, generation] {
        auto w = weak.lock();
        if (!w || w->generation_ != generation) return;
        if (auto d = w->delegate()) d->webViewDidStartLoad(*w);
        // The delegate's did-start callback may call stopLoading or start another load, and either
        // one raises generation_. This second check stops a fetch for a load that no longer
        // counts.
        if (w->generation_ == generation) w->fetch(generation);
    });
}

void WebView::fetch(std::uint64_t generation) {
    // This reads the entry at position_, which start set before scheduling the turn that led here.
    const Entry entry = history_[position_];
    std::weak_ptr<WebView> weak = self<WebView>();
    auto done = [weak, generation](const std::string& markup, const ns::ErrorPtr& error) {
        if (auto w = weak.lock()) w->ended(generation, markup, error);
    };
    // The size cap applies to given HTML too, and the error is still delivered on a later turn,
    // like every other ending.
    if (entry.html && entry.html->size() > loadOptions_.maxBytes) {
        auto error = ns::makeURLError(web::WebPageLoader::kURLErrorDataLengthExceedsMaximum, entry.url);
        mainloop::performLater([done, error] { done("", error); });
        return;
    }
    if (outcome_ || entry.html) {
        // Given text, or a test's decision; a page that finishes then shows
        // the text or a local file, never anything from the network.
        ns::ErrorPtr error = outcome_ ? outcome_(entry.url) : nullptr;
        std::string markup = entry.html.value_or("");
        if (!error && !entry.html) web::WebPageLoader::readLocalFile(entry.url, loadOptions_.maxBytes, markup);
        mainloop::performLater([done, markup = std::move(markup), error] { done(markup, error); });
        return;
    }
    // The loader is kept in loader_ so that stopLoading or a new start can cancel it.
    loader_ = web::WebPageLoader::load(entry.url, loadOptions_, [done](const std::string& markup,
                                                                       const ns::ErrorPtr& error) {
        done(markup, error);
    });
}

void WebView::ended(std::uint64_t generation, const std::string& markup, const ns::ErrorPtr& error) {
    if (generation != generation_) return;
    // A strong reference keeps the view alive while this method runs, even if the delegate
    // releases it during its callback.
    auto keep = self<WebView>();
    loading_ = false;
    loader_.reset();
    ns::ErrorPtr failure = error;
    // Markup that showPage cannot use turns a successful load into a CannotParseResponse failure,
    // and the previous page stays on screen.
    if (!failure && !showPage(markup, currentURL()))
        failure = ns::makeURLError(ns::kURLErrorCannotParseResponse, currentURL());
    if (auto d = delegate()) {
        if (failure)
            d->didFailLoadWithError(*this, failure);
        else
            d->webViewDidFinishLoad(*this);
    }
}

bool WebView::showPage(const std::string& markup, const std::string& url) {
    auto document = std::make_shared<web::WebPageDocument>(markup, url);
    // The document is built and checked before html_ or the page view change, so a failure leaves
    // the old page intact.
    if (!document->isUsable()) return false;
    html_ = markup;
    pageView_->setDocument(std::move(document));
    scrollView_->setContentOffset(cg::Point{0, 0});
    laidOutWidth_ = -1;
    layoutPage();
    return true;
}

void WebView::layoutSubviews() {
    View::layoutSubviews();
    // Only a change of width lays the document out again; a change of height alone keeps the
    // current layout.
    if (bounds().size.width != laidOutWidth_) layoutPage();
}

void WebView::layoutPage() {
    const cg::Size viewport = bounds().size;
    laidOutWidth_ = viewport.width;
    const auto& document = pageView_->document();
    const cg::Size page = document ? document->layout(viewport.width, viewport.height) : cg::Size{};
    // Example: a page laid out 812.3 tall gives content 813 high and exactly as wide as the view.
    const cg::Size content{viewport.width, std::ceil(page.height)};
    pageView_->setFrame(cg::RectMake(0, 0, content.width, content.height));
    pageView_->setNeedsDisplay();
    scrollView_->setContentSize(content);
}

void WebView::pageTapped(GestureRecognizer& recognizer) {
    const auto& document = pageView_->document();
    if (!document) return;
    if (auto link = document->linkAt(recognizer.locationInView(pageView_))) tapLink(*link);
}

void WebView::loadRequest(const std::string& url) { start({url, std::nullopt}, WebViewNavigationType::Other, true, 0); }

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    start({baseURL.empty() ? "about:blank" : baseURL, html}, WebViewNavigationType::Other, true, 0);
}

void WebView::tapLink(const std::string& url) { start({url, std::nullopt}, WebViewNavigationType::LinkClicked, true, 0); }

void WebView::reload() {
    if (history_.empty()) return;
    // The current entry is reloaded in place, so given HTML is shown again rather than fetched.
    start(history_[position_], WebViewNavigationType::Reload, false, position_);
}

// The delegate is not told; the load simply ends.
void WebView::stopLoading() {
    ++generation_;  // pending callbacks of the load are dropped
    if (loader_) loader_->cancel();
    loader_.reset();
    loading_ = false;
}

void WebView::goBack() {
    if (canGoBack()) start(history_[position_ - 1], WebViewNavigationType::BackForward, false, position_ - 1);
}

void WebView::goForward() {
    if (canGoForward()) start(history_[position_ + 1], WebViewNavigationType::BackForward, false, position_ + 1);
}

}  // namespace ui
