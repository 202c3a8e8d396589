/*
 * Keeps one indicator per visitor MAC and spreads them over six places. setGuesterList removes the
 * indicators whose MAC left the list and frees their places in postion_ (1 taken, 0 free). It then
 * adds new indicators at x = kOutOfSight. layoutSubviews gives each unplaced indicator among the
 * first six a random free place with a random offset from basePoint. Taps reach the delegate
 * through showOperation. An animated dismiss removes the indicators one at a time on a timer
 * before the field itself.
 */
#include "screens/wifi/TAVOVisitorNetView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ViewAnimation.h"

namespace {
constexpr int kHorizontalSpread = 75;
constexpr double kMiddleRowShift = 56.25;
}  // namespace

cg::Point TAVOVisitorNetView::basePoint(int place) const {
    const cg::Size size = bounds().size;
    // Even places are the left column and odd ones the right; rows are thirds of the height. In a
    // 300 by 450 field, place 3 starts at (150, 150).
    const int column = place % 2;
    const int row = place / 2;
    return cg::PointMake(std::ceil(column * size.width / 2), row * size.height / 3);
}

bool TAVOVisitorNetView::hasExist(const TAVORouterJoiningGuestDevice& device) const {
    return std::any_of(indicators_.begin(), indicators_.end(),
                       [&](const TAVOVisitorIndicatorPtr& i) { return i->visitorMac == device.end_mac; });
}

void TAVOVisitorNetView::removeIndicator(const TAVOVisitorIndicatorPtr& indicator) {
    ui::ViewAnimation::animate(kRemoveSeconds, [indicator] { indicator->removeFromSuperview(); });
    // Only an indicator that holds a place frees it, so one still waiting out of sight frees
    // nothing.
    if (indicator->posIndex >= 0 && indicator->posIndex < kPlaces) postion_[static_cast<std::size_t>(indicator->posIndex)] = 0;
    indicator->posIndex = -1;
    indicators_.erase(std::remove(indicators_.begin(), indicators_.end(), indicator), indicators_.end());
}

void TAVOVisitorNetView::setGuesterList(const std::vector<std::shared_ptr<TAVORouterJoiningGuestDevice>>& guests) {
    const auto gone = [&](const TAVOVisitorIndicatorPtr& i) {
        // A null entry in the list matches no indicator.
        return std::none_of(guests.begin(), guests.end(), [&](const auto& g) { return g && g->end_mac == i->visitorMac; });
    };
    // Iterates a copy, since removeIndicator erases from indicators_.
    for (const auto& indicator : std::vector<TAVOVisitorIndicatorPtr>(indicators_))
        if (gone(indicator)) removeIndicator(indicator);

    // No taller than a third of the field, so each of the three rows can hold one indicator.
    const double side = std::min(kIndicatorSide, bounds().size.height / 3);
    std::weak_ptr<TAVOVisitorNetView> weak = self<TAVOVisitorNetView>();
    for (const auto& guest : guests) {
        if (!guest || hasExist(*guest)) continue;
        // Created out of sight. layoutSubviews recognises unplaced indicators by this exact x.
        auto indicator = TAVOVisitorIndicator::create(cg::RectMake(kOutOfSight, 0, kIndicatorWidth, side));
        indicator->showDevice(guest);
        std::weak_ptr<TAVOVisitorIndicator> weakIndicator = indicator;
        indicator->addTarget(self<TAVOVisitorNetView>(), "showOperation", [weak, weakIndicator](ui::Control&) {
            auto field = weak.lock();
            auto i = weakIndicator.lock();
            if (field && i) field->showOperation(i);
        }, ui::ControlEventTouchUpInside);
        addSubview(indicator);
        indicators_.push_back(indicator);
    }
    // Lays out at once, so new indicators get their places before this returns.
    setNeedsLayout();
    layoutIfNeeded();
}

std::vector<int> TAVOVisitorNetView::unusedPostion() const {
    std::vector<int> free;
    for (int i = 0; i < kPlaces; ++i)
        if (postion_[static_cast<std::size_t>(i)] == 0) free.push_back(i);
    return free;
}

void TAVOVisitorNetView::layoutSubviews() {
    ui::View::layoutSubviews();
    // Only the first six in list order can be placed. A later newcomer waits until removals move
    // it into the first six.
    const std::size_t shown = std::min<std::size_t>(indicators_.size(), kPlaces);
    for (std::size_t n = 0; n < shown; ++n) {
        const auto& indicator = indicators_[n];
        if (indicator->frame().origin.x != kOutOfSight) continue;
        const auto free = unusedPostion();
        // No free place: this indicator and the rest keep waiting out of sight.
        if (free.empty()) return;
        const int place = free[random_() % free.size()];
        postion_[static_cast<std::size_t>(place)] = 1;
        indicator->posIndex = place;

        const cg::Size size = indicator->frame().size;
        // A shift of 0 to 0.45 of the height, in tenths. For height 75 and a draw of 4: floor(0.4
        // × 75 × 0.5) = 15.
        const double shift = std::floor(static_cast<double>(random_() % 10) / 10 * size.height * 0.5);
        const double spread = static_cast<double>(random_() % kHorizontalSpread);
        cg::Point origin = basePoint(place);
        // The top row moves down and the bottom row up, toward the middle. The middle row moves
        // either way and spreads a quarter as far, and its right column sits 56.25 further right.
        if (place < 2) {
            origin.y += shift;
            origin.x += spread;
        } else if (place >= 4) {
            origin.y -= shift;
            origin.x += spread;
        } else {
            origin.y += (random_() % 2 == 0) ? shift : -shift;
            origin.x += spread / 4 + (place % 2 == 1 ? kMiddleRowShift : 0);
        }
        // A wide indicator (room for its name) stays inside the field.
        origin.x = std::max(0.0, std::min(origin.x, bounds().size.width - size.width));
        // When the field is narrower than the indicator, the clamp gives x = 0.
        indicator->setFrame(cg::RectMake(origin.x, origin.y, size.width, size.height));
    }
}

void TAVOVisitorNetView::showOperation(const TAVOVisitorIndicatorPtr& indicator) {
    if (auto d = delegate()) d->visitorNetViewShowOperationWithControl(*this, indicator);
}

void TAVOVisitorNetView::dismiss(bool animated) {
    if (!animated) {
        removeFromSuperview();
        return;
    }
    dismissIndicator();
}

void TAVOVisitorNetView::dismissIndicator() {
    // Holds the field while this step may remove it from its superview.
    auto keep = self<TAVOVisitorNetView>();
    if (indicators_.empty()) {
        removeFromSuperview();
        return;
    }
    auto first = indicators_.front();
    // An indicator that was never placed ends the chain; neither it nor the field is removed here.
    if (first->frame().origin.x == kOutOfSight) return;
    ui::ViewAnimation::animate(kDismissStepSeconds, [first] { first->removeFromSuperview(); });
    indicators_.erase(indicators_.begin());
    // Each step schedules the next after kDismissDelay, until the list is empty and the field
    // goes.
    dismissTimer_.start(kDismissDelay, false, [this] { dismissIndicator(); });
}
