/*
 * Builds help popups from a registered interface factory: registerInterface adds, once, a factory
 * that makes the view at the card size with a web view filling it and the scroll bar started.
 * helpViewWithTag loads the view through that factory, then looks up the tag's page in the
 * localized folder and loads it. The scroll bar is placed again on each content offset or size
 * change and on each layout. Closing the popup only forwards to the delegate, and only while the
 * delegate still exists.
 */
#include "widgets/TAVOHelpsView.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "core/app/CustomViewFromNib.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/URL.h"
#include "platform/ui/NibRegistry.h"

namespace {

// The interface file's layout: the size of the popup's card, the web view
// filling it.
constexpr cg::Rect kViewFrame{{0, 0}, {290, 420}};
// The scroll bar: a thin rounded grey bar inside the right edge, never
// shorter than a finger's hint.
constexpr double kScrollBarWidth = 3;
constexpr double kScrollBarInset = 3;
constexpr double kScrollBarMinLength = 24;
const ui::Color kScrollBarColor = ui::Color::white(0, 0.35);

}  // namespace

void TAVOHelpsView::registerInterface() {
    static std::once_flag once;
    // call_once keeps a second registration from happening even when called from several threads;
    // later calls return at once.
    std::call_once(once, [] {
        ui::NibRegistry::registerNib("TAVOHelpsView", [](const ns::ObjectPtr&) {
            auto view = ui::View::make<TAVOHelpsView>(kViewFrame);
            auto web = ui::WebView::create(view->bounds());
            web->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
            view->addSubview(web);
            view->setWebView(web);
            // Must follow setWebView, since showScrollPosition does nothing without a web view.
            view->showScrollPosition();
            return std::vector<ns::ObjectPtr>{view};
        });
    });
}

std::string TAVOHelpsView::pageNameForTag(long tag) {
    static const std::map<long, std::string> pages{
        {1001, "2_4G"},         {1002, "5G"},
        {1003, "account_safty"}, {1004, "dns_hijack"},
        {1005, "prevent_illegal_join"}, {1006, "malicious_url_block"},
        {1007, "safe_ic_arp"},   {1008, "safe_ic_hearbleed"},
        {1009, "heath_mode"},
    };
    auto found = pages.find(tag);
    return found == pages.end() ? "" : found->second;
}

std::shared_ptr<TAVOHelpsView> TAVOHelpsView::helpViewWithTag(long tag) {
    registerInterface();
    auto view = CustomViewFromNib::customViewFromNib<TAVOHelpsView>();
    // A view without a web view is returned as it is, with no page loaded.
    if (!view || !view->webView()) return view;
    auto bundle = ns::Bundle::mainBundle();
    const std::string folder = bundle->localizedString(kFolderKey, "", "");
    const std::string name = pageNameForTag(tag);
    view->webView()->setBackgroundColor(webBackgroundColor());
    // A tag without a page (or a missing page) leaves the page empty
    // rather than loading a request for nothing.
    auto url = name.empty() ? nullptr : bundle->URLForResource(name, kPageExtension, folder);
    if (url) view->webView()->loadRequest(url->absoluteString());
    return view;
}

void TAVOHelpsView::showScrollPosition() {
    // Repeated calls add no second bar or observers.
    if (!webView_ || scrollBar_) return;
    scrollBar_ = ui::View::create();
    scrollBar_->setBackgroundColor(kScrollBarColor);
    scrollBar_->layer()->setCornerRadius(kScrollBarWidth / 2);
    scrollBar_->setUserInteractionEnabled(false);
    addSubview(scrollBar_);
    // The closures hold only a weak pointer, so they never keep the view alive and do nothing once
    // it is gone.
    std::weak_ptr<TAVOHelpsView> weak = self<TAVOHelpsView>();
    const auto& scroll = webView_->scrollView();
    offsetWatch_ = scroll->observeContentOffset([weak](cg::Point, cg::Point) {
        if (auto self = weak.lock()) self->placeScrollBar();
    });
    sizeWatch_ = scroll->observeContentSize([weak](cg::Size, cg::Size) {
        if (auto self = weak.lock()) self->placeScrollBar();
    });
    placeScrollBar();
}

void TAVOHelpsView::layoutSubviews() {
    View::layoutSubviews();
    // Placed again here so the bar follows changes to the view's size.
    placeScrollBar();
}

void TAVOHelpsView::placeScrollBar() {
    if (!scrollBar_ || !webView_) return;
    const auto& scroll = webView_->scrollView();
    const double visible = scroll->bounds().size.height;
    const double content = scroll->contentSize().height;
    // Hidden when the content fits to within half a point or the visible height is 0; this also
    // keeps the divisions below from dividing by 0 or less.
    scrollBar_->setHidden(content <= visible + 0.5 || visible <= 0);
    if (scrollBar_->isHidden()) return;
    const cg::Rect b = bounds();
    const double track = b.size.height - 2 * kScrollBarInset;
    // E.g. bounds 290 by 420 give a track of 414. A visible 420 of content 1260 gives length 138;
    // an offset of 420 out of 840 scrollable gives fraction 0.5, so the bar sits at y 3 + 276 x
    // 0.5 = 141 and x 284.
    const double length = std::max(kScrollBarMinLength, track * visible / content);
    // The clamp keeps the bar on the track while the page bounces past either end.
    const double fraction = std::clamp(scroll->contentOffset().y / (content - visible), 0.0, 1.0);
    scrollBar_->setFrame(cg::RectMake(b.size.width - kScrollBarInset - kScrollBarWidth,
                                      kScrollBarInset + (track - length) * fraction, kScrollBarWidth, length));
}

void TAVOHelpsView::userDidClickClose(TAVOPopupViewController& /*popup*/) {
    // The popup argument is unused; nothing happens once the delegate is gone.
    if (auto delegate = delegate_.lock()) delegate->dismissHelpsView(*this);
}
