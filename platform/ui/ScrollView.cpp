/*
 * Scrolls content by moving the view's bounds origin, which is the content offset, within a range
 * set by the content size, the insets and the bounds size. A pan recognizer drives beginDragging,
 * dragBy and endDragging, and the wheel replays those three steps. Each offset change goes to the
 * offset observers and then to the delegate's scrollViewDidScroll. The end of an animation or
 * deceleration is reported later through one pending main-loop call, pendingEnd_, which
 * stopScrolling cancels.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The delegate sees each offset and may change the insets (a settings list
// hides its top header while scrolled down and shows it again near the
// top); a run that stopped at the old edge then goes on within the new
// range, as the platform's deceleration passes through it. A few rounds
// settle any delegate that does not flip back and forth.
constexpr int kInsetChangeRounds = 4;

// Each round clamps the free target into the current range and moves there, and the
// scrollViewDidScroll that follows may change that range. Example: a target y of 300 with a
// maximum of 200 stops at 200; if the delegate then raises the maximum to 260, the next round goes
// on to 260 and the third returns.
void runTo(ScrollView& scroll, const cg::Point& freeTarget) {
    for (int round = 0; round < kInsetChangeRounds; ++round) {
        const cg::Point min = scroll.minimumContentOffset(), max = scroll.maximumContentOffset();
        const cg::Point target{std::clamp(freeTarget.x, min.x, max.x), std::clamp(freeTarget.y, min.y, max.y)};
        if (target == scroll.contentOffset()) return;
        scroll.setContentOffset(target);
    }
}

}  // namespace

void ScrollView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    setClipsToBounds(true);
    pan_ = PanGestureRecognizer::create();
    // Weak, so the target call held by the recognizer, which this view owns, does not keep the
    // view alive.
    std::weak_ptr<ScrollView> weak = self<ScrollView>();
    pan_->addTarget(nullptr, "handlePan", [weak](GestureRecognizer& g) {
        if (auto s = weak.lock()) s->handlePan(g);
    });
    // Makes this view the pan's delegate, so gestureRecognizerShouldBegin below can refuse pans
    // along an axis that does not scroll.
    pan_->setDelegate(std::static_pointer_cast<GestureRecognizerDelegate>(self<ScrollView>()));
    addGestureRecognizer(pan_);
}

void ScrollView::setScrollEnabled(bool on) {
    scrollEnabled_ = on;
    pan_->setEnabled(on);
}

bool ScrollView::scrollsHorizontally() const {
    // Example: content 300 wide with no insets in a 320-wide view does not scroll across unless
    // alwaysBounceHorizontal is set.
    return alwaysBounceHorizontal ||
           contentSize_.width + contentInset_.left + contentInset_.right > bounds().size.width;
}

bool ScrollView::scrollsVertically() const {
    return alwaysBounceVertical ||
           contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().size.height;
}

cg::Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// Never below the minimum, so content smaller than the view gives an empty range rather than an
// inverted one. Example: content 1000 high, bottom inset 20 and view 480 high give a maximum y of
// 540.
cg::Point ScrollView::maximumContentOffset() const {
    cg::Point min = minimumContentOffset();
    return {std::max(min.x, contentSize_.width + contentInset_.right - bounds().size.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - bounds().size.height)};
}

cg::Point ScrollView::clamped(const cg::Point& p) const {
    cg::Point min = minimumContentOffset(), max = maximumContentOffset();
    return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

void ScrollView::setContentOffset(const cg::Point& offset) {
    cg::Point old = contentOffset();
    if (old == offset) return;
    cg::Rect b = bounds();
    b.origin = offset;
    setBounds(b);
    setNeedsLayout();
    // Keeps the view alive while observers and the delegate run, in case one of them drops the
    // last other reference.
    auto keep = self<ScrollView>();
    // Observers whose token was dropped are pruned here, and the copy lets a call add or drop
    // observers during the loop.
    std::erase_if(offsetObservers_, [](const auto& w) { return w.expired(); });
    auto observers = offsetObservers_;
    for (auto& w : observers)
        if (auto o = w.lock()) (*o)(old, offset);
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(const cg::Point& offset, bool animated) {
    stopScrolling();
    if (!animated || offset == contentOffset()) {
        setContentOffset(offset);
        return;
    }
    // The offset jumps at once; only the end notice waits for the animation's length.
    setContentOffset(offset);
    std::weak_ptr<ScrollView> weak = self<ScrollView>();
    pendingEnd_ = mainloop::performAfter(kScrollAnimationDuration, [weak] {
        auto s = weak.lock();
        if (!s) return;
        // Cleared before the delegate is told, so a stopScrolling from inside that call cancels
        // nothing already spent.
        s->pendingEnd_ = 0;
        if (auto d = s->delegate()) d->scrollViewDidEndScrollingAnimation(*s);
    });
}

void ScrollView::stopScrolling() {
    if (pendingEnd_) {
        mainloop::cancel(pendingEnd_);
        pendingEnd_ = 0;
    }
    decelerating_ = false;
}

void ScrollView::setContentSize(const cg::Size& size) {
    cg::Size old = contentSize_;
    if (old == size) return;
    contentSize_ = size;
    auto keep = self<ScrollView>();
    std::erase_if(sizeObservers_, [](const auto& w) { return w.expired(); });
    auto observers = sizeObservers_;
    for (auto& w : observers)
        if (auto o = w.lock()) (*o)(old, size);
}

// The offset is not clamped to the new range here; runTo rereads the range each round.
void ScrollView::setContentInset(const cg::EdgeInsets& inset) { contentInset_ = inset; }

std::shared_ptr<void> ScrollView::observeContentOffset(PointObserver observer) {
    // The list keeps only a weak reference, so the observer is called only while the caller holds
    // the returned token.
    auto holder = std::make_shared<PointObserver>(std::move(observer));
    offsetObservers_.push_back(holder);
    return holder;
}

std::shared_ptr<void> ScrollView::observeContentSize(SizeObserver observer) {
    auto holder = std::make_shared<SizeObserver>(std::move(observer));
    sizeObservers_.push_back(holder);
    return holder;
}

// Moves the least needed: a rect above the view aligns its top with the view's top, and one below
// aligns its bottom. Example: offset y 0, view 480 high and a rect at y 600 that is 50 high give y
// 170.
void ScrollView::scrollRectToVisible(const cg::Rect& rect, bool animated) {
    cg::Point o = contentOffset();
    cg::Size s = bounds().size;
    if (rect.origin.x < o.x) o.x = rect.origin.x;
    else if (cg::RectGetMaxX(rect) > o.x + s.width) o.x = cg::RectGetMaxX(rect) - s.width;
    if (rect.origin.y < o.y) o.y = rect.origin.y;
    else if (cg::RectGetMaxY(rect) > o.y + s.height) o.y = cg::RectGetMaxY(rect) - s.height;
    setContentOffset(clamped(o), animated);
}

void ScrollView::scrollToTop() {
    auto d = delegate();
    if (!scrollsToTop || (d && !d->scrollViewShouldScrollToTop(*this))) return;
    setContentOffset({contentOffset().x, -contentInset_.top}, true);
    if (d) d->scrollViewDidScrollToTop(*this);
}

void ScrollView::beginDragging() {
    stopScrolling();
    dragging_ = true;
    // dragBy measures from this offset, because the pan's translation is cumulative from the
    // gesture's start.
    dragStart_ = contentOffset();
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragBy(const cg::Point& t) {
    if (!dragging_) return;
    // The offset moves against the finger, only on axes that scroll. Example: start y 100 and
    // translation y 30 give y 70.
    cg::Point p = dragStart_;
    if (scrollsHorizontally()) p.x -= t.x;
    if (scrollsVertically()) p.y -= t.y;
    if (!bounces) p = clamped(p);
    setContentOffset(p);
}

void ScrollView::endDragging(const cg::Point& fingerVelocity) {
    if (!dragging_) return;
    auto keep = self<ScrollView>();
    // The offset moves against the finger; the platform reports points per
    // millisecond.
    cg::Point v{scrollsHorizontally() ? -fingerVelocity.x / 1000 : 0,
                scrollsVertically() ? -fingerVelocity.y / 1000 : 0};
    cg::Point o = contentOffset();
    cg::Point target;
    cg::Point freeTarget = o;
    if (pagingEnabled) {
        cg::Size page = bounds().size;
        // Rounds toward the direction of travel. Example: offset 500 with page 320 gives index
        // 1.5625, so velocity 0.1 picks 640, -0.1 picks 320, and 0 rounds to 640.
        auto pick = [](double offset, double size, double velocity) {
            if (size <= 0) return offset;
            double index = offset / size;
            if (velocity > 0.05) index = std::ceil(index);
            else if (velocity < -0.05) index = std::floor(index);
            else index = std::round(index);
            return index * size;
        };
        target = clamped({pick(o.x, page.width, v.x), pick(o.y, page.height, v.y)});
    } else {
        // The sum of a velocity that shrinks by the rate each step, v·r/(1 − r). Example: a rate
        // of 0.998 gives 499.
        double travel = decelerationRate / (1 - decelerationRate);
        freeTarget = {o.x + v.x * travel, o.y + v.y * travel};
        target = clamped(freeTarget);
    }
    const cg::Point proposed = target;
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, v, target);
    // A target the delegate chose is where the run ends; otherwise the run
    // may go on past a range the delegate widens on the way.
    if (target != proposed) freeTarget = target;
    dragging_ = false;
    // Without a change of target, no deceleration notices follow.
    const bool decelerate = target != o;
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    if (!decelerate) return;
    decelerating_ = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    // A free run goes through runTo, so it can go on into a range the delegate widens on the way.
    if (pagingEnabled) setContentOffset(target);
    else runTo(*this, freeTarget);
    std::weak_ptr<ScrollView> weak = keep;
    pendingEnd_ = mainloop::performAfter(kDecelerationDuration, [weak] {
        auto s = weak.lock();
        if (!s) return;
        s->pendingEnd_ = 0;
        s->decelerating_ = false;
        if (auto d = s->delegate()) d->scrollViewDidEndDecelerating(*s);
    });
}

bool ScrollView::scrollByWheel(const cg::Point& distance) {
    if (!scrollEnabled_ || dragging_) return false;
    cg::Point o = contentOffset();
    const cg::Point freeTarget{scrollsHorizontally() ? o.x + distance.x : o.x,
                               scrollsVertically() ? o.y + distance.y : o.y};
    // False when the move would leave the offset where it is, as at an edge.
    if (clamped(freeTarget) == o) return false;
    auto keep = self<ScrollView>();
    // With zero velocity a free run stops where runTo left it without decelerating, while a paging
    // view snaps to the nearest page.
    beginDragging();
    runTo(*this, freeTarget);
    endDragging({0, 0});
    return true;
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
    if (&recognizer != pan_.get()) return View::gestureRecognizerShouldBegin(recognizer);
    cg::Point t = pan_->translationInView(nullptr);
    // Equal movement on both axes counts as vertical.
    bool across = std::fabs(t.x) > std::fabs(t.y);
    return across ? scrollsHorizontally() : scrollsVertically();
}

void ScrollView::handlePan(GestureRecognizer& g) {
    auto& pan = static_cast<PanGestureRecognizer&>(g);
    switch (g.state()) {
        case GestureRecognizerState::Began:
            beginDragging();
            dragBy(pan.translationInView(nullptr));
            break;
        case GestureRecognizerState::Changed: dragBy(pan.translationInView(nullptr)); break;
        case GestureRecognizerState::Ended: endDragging(pan.velocityInView(nullptr)); break;
        case GestureRecognizerState::Cancelled: endDragging({0, 0}); break;
        default: break;
    }
}

}  // namespace ui
