/*
 * Drives the pull states shared by the header and the footer. willMoveToSuperview starts observing
 * the new scroll view's content offset. contentOffsetChanged then moves between Pulling and Ready
 * while the user drags, and a release in Ready becomes Refreshing. setState updates the status
 * text and, on entering Refreshing or on returning to Pulling from it, animates the subclass's
 * inset change. The refresh action runs after the open animation, and didClose after the close.
 * finish, called by the owner, stops the ring and returns to Pulling once the animation duration
 * has passed.
 */
#include "uikit/PullRefreshView.h"

#include <algorithm>

#include "platform/ui/ViewAnimation.h"

namespace {

const ui::Color kTextColor = ui::Color::white(0.6);
constexpr double kStatusFontSize = 14;

}  // namespace

void PullRefreshView::initWithFrame(const cg::Rect& frame) {
    ui::View::initWithFrame(frame);
    setBackgroundColor(ui::Color::clearColor());
    circleIndicatorView_ = CircleIndicatorView::create();
    addSubview(circleIndicatorView_);
    statusLB_ = ui::Label::create();
    statusLB_->setFont(ui::Font::systemFontOfSize(kStatusFontSize));
    statusLB_->setTextColor(kTextColor);
    statusLB_->setTextAlignment(ui::TextAlignment::Center);
    statusLB_->setBackgroundColor(ui::Color::clearColor());
    addSubview(statusLB_);
    // This only sets the pulling text: there is no scroll view yet, so no animation runs.
    setState(PullRefreshState::Pulling);
}

void PullRefreshView::setTarget(const std::shared_ptr<ns::Object>& target, std::function<void()> action) {
    target_ = target;
    action_ = std::move(action);
}

void PullRefreshView::willMoveToSuperview(const ui::ViewPtr& superview) {
    // The old observation is dropped first, so a view moved out of one scroll view stops reacting
    // to it. A superview that is not a scroll view leaves the view unobserved.
    offsetObservation_.reset();
    auto scrollView = std::dynamic_pointer_cast<ui::ScrollView>(superview);
    scrollView_ = scrollView;
    if (!scrollView) return;
    // The inset is captured once, on entering the scroll view. Opening and closing compute from
    // it, so later inset changes made by the owner are not picked up.
    originalContentInset_ = scrollView->contentInset();
    offsetObservation_ = scrollView->observeContentOffset(
        [weak = weakSelf<PullRefreshView>()](cg::Point, cg::Point offset) {
            if (auto me = weak.lock()) me->contentOffsetChanged(offset);
        });
    attach(*scrollView);
}

void PullRefreshView::contentOffsetChanged(const cg::Point& offset) {
    auto scrollView = scrollView_.lock();
    // While refreshing, offset changes are ignored until finish resets the state.
    if (!scrollView || state_ == PullRefreshState::Refreshing) return;
    // Let go while ready: whatever the offset springs back to, the work
    // starts.
    if (!scrollView->isDragging()) {
        if (state_ == PullRefreshState::Ready) setState(PullRefreshState::Refreshing);
        return;
    }
    const double distance = pulledDistance(offset);
    if (distance <= 0) return;
    // How far past the resting position, as a share of the 64 points.
    const auto percent = static_cast<unsigned>(std::clamp(distance / kHeight * 100, 0.0, 100.0));
    const bool withinThreshold = distance <= kHeight;
    // Pulling within the threshold fills the ring, and Pulling past it moves to Ready. Ready
    // pulled back within the threshold returns to Pulling with the ring refilled to match. Ready
    // past the threshold changes nothing.
    if (state_ == PullRefreshState::Pulling && withinThreshold) {
        circleIndicatorView_->setPercent(percent);
    } else if (state_ == PullRefreshState::Pulling) {
        setState(PullRefreshState::Ready);
    } else if (state_ == PullRefreshState::Ready && withinThreshold) {
        circleIndicatorView_->setPercent(percent);
        setState(PullRefreshState::Pulling);
    }
}

void PullRefreshView::setState(PullRefreshState state) {
    const PullRefreshState previous = state_;
    state_ = state;
    auto scrollView = scrollView_.lock();
    switch (state) {
        case PullRefreshState::Ready: statusLB_->setText(texts().ready); break;
        case PullRefreshState::Refreshing:
            statusLB_->setText(texts().working);
            circleIndicatorView_->startLoading();
            if (!scrollView) break;
            // The action fires only after the open animation completes, and only while both this
            // view and the target still exist.
            ui::ViewAnimation::animate(kInsetAnimationDuration, 0, ui::ViewAnimationOptionCurveLinear,
                                       [&] { openInset(*scrollView); },
                                       [weak = weakSelf<PullRefreshView>()](bool) {
                                           auto me = weak.lock();
                                           if (!me || !me->action_) return;
                                           if (auto target = me->target_.lock()) me->action_();
                                       });
            break;
        case PullRefreshState::Pulling:
            // Entering Pulling from Ready, or at start, only changes the text. Only leaving
            // Refreshing closes the inset.
            if (previous != PullRefreshState::Refreshing || !scrollView) {
                statusLB_->setText(texts().pulling);
                break;
            }
            ui::ViewAnimation::animate(kInsetAnimationDuration, 0, ui::ViewAnimationOptionCurveLinear,
                                       [&] { closeInset(*scrollView); },
                                       [weak = weakSelf<PullRefreshView>()](bool) {
                                           auto me = weak.lock();
                                           if (!me) return;
                                           // The pulling text is set only after the close
                                           // animation, so any text a subclass showed on finishing
                                           // stays visible until then.
                                           me->statusLB_->setText(me->texts().pulling);
                                           me->didClose();
                                       });
            break;
    }
}

void PullRefreshView::finish() {
    circleIndicatorView_->stopLoading();
    // The timer fires once. Going from Refreshing to Pulling triggers the close animation in
    // setState.
    endTimer_.start(kInsetAnimationDuration, false, [this] { setState(PullRefreshState::Pulling); });
}
