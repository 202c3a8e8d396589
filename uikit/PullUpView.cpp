/*
 * Specializes the shared base for the bottom of a scroll view. The footer sits after the content,
 * or at the bottom of the visible area when the content is shorter, and follows content-size
 * changes through an observation started in attach. A pull is measured past the offset where the
 * content rests at its end (or at its top when it is short). Opening the footer adds its height,
 * plus any empty gap below short content, to the bottom inset.
 */
#include "uikit/PullUpView.h"

#include <algorithm>

namespace {

constexpr double kStatusWidth = 100;
constexpr double kStatusHeight = 30;
constexpr double kStatusDrop = 10;

}  // namespace

const PullRefreshView::Texts& PullUpView::texts() const {
    static const Texts texts{"上拉加载更多", "释放立即刷新", "加载中..."};
    return texts;
}

void PullUpView::setLoadingTarget(const std::shared_ptr<ns::Object>& target, Action action) {
    setTarget(target, [this, action = std::move(action)] { action(*this); });
}

void PullUpView::willMoveToSuperview(const ui::ViewPtr& superview) {
    // The size observation is dropped before the base handles the new superview, so a footer that
    // moves away stops following the old scroll view. attach starts a fresh observation.
    sizeObservation_.reset();
    PullRefreshView::willMoveToSuperview(superview);
}

void PullUpView::attach(ui::ScrollView& scrollView) {
    sizeObservation_ = scrollView.observeContentSize([weak = weakSelf<PullUpView>()](cg::Size, cg::Size) {
        if (auto me = weak.lock()) me->adjustContentSize();
    });
    adjustContentSize();
}

void PullUpView::adjustContentSize() {
    auto scrollView = this->scrollView();
    if (!scrollView) return;
    const cg::EdgeInsets inset = scrollView->contentInset();
    const double visibleBottom = scrollView->bounds().size.height - inset.top - inset.bottom;
    // Example: content 300 tall in a 500-tall view with no insets gives visibleBottom 500, so the
    // footer sits at y 500 rather than 300.
    setFrame(cg::RectMake(0, std::max(scrollView->contentSize().height, visibleBottom),
                          scrollView->bounds().size.width, kHeight));
}

void PullUpView::layoutSubviews() {
    const cg::Size size = bounds().size;
    const cg::Rect status = cg::RectMake((size.width - kStatusWidth) / 2, (size.height - kStatusHeight) / 2 + kStatusDrop,
                                         kStatusWidth, kStatusHeight);
    statusLB()->setFrame(status);
    circleIndicatorView()->setFrame(
        cg::RectMake(status.origin.x - kStatusHeight, status.origin.y, kStatusHeight, kStatusHeight));
}

double PullUpView::beyond() const {
    auto scrollView = this->scrollView();
    if (!scrollView) return 0;
    const cg::EdgeInsets inset = scrollView->contentInset();
    // Example: content 800 tall in a 500-tall view with zero insets is 300 below the visible area.
    // Content 300 tall gives -200.
    return scrollView->contentSize().height - (scrollView->bounds().size.height - inset.bottom - inset.top);
}

double PullUpView::pulledDistance(const cg::Point& offset) const {
    auto scrollView = this->scrollView();
    if (!scrollView) return 0;
    // Short content rests at -top, and long content at its scrolled-to-end offset. For example,
    // beyond 300 with top 0 gives a base of 300, so an offset of 364 is a 64-point pull.
    const double base = std::max(beyond(), 0.0) - scrollView->contentInset().top;
    return offset.y - base;
}

void PullUpView::openInset(ui::ScrollView& scrollView) {
    const double gap = beyond();
    cg::EdgeInsets inset = scrollView.contentInset();
    // The gap below short content is added so that the footer, placed at the visible bottom, can
    // be scrolled into view. With beyond at -200 the bottom inset becomes 264 plus the original.
    inset.bottom = kHeight + originalContentInset_.bottom + (gap < 0 ? -gap : 0);
    scrollView.setContentInset(inset);
    // The content rests above the open footer.
    const cg::Point offset = scrollView.contentOffset();
    const double bottom = scrollView.maximumContentOffset().y;
    // The content is scrolled up to the new end only when it sits above it, which brings the open
    // footer into view.
    if (offset.y < bottom) scrollView.setContentOffset(cg::PointMake(offset.x, bottom));
}

void PullUpView::closeInset(ui::ScrollView& scrollView) {
    scrollView.setContentInset(originalContentInset_);
    const cg::Point offset = scrollView.contentOffset();
    const double bottom = scrollView.maximumContentOffset().y;
    // The content is pulled back to the end only when it was scrolled past it.
    if (offset.y > bottom) scrollView.setContentOffset(cg::PointMake(offset.x, bottom));
}
