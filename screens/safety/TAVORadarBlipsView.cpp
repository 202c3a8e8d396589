/*
 * Places and animates the radar's device blips. setDeviceCount keeps one image view per counted
 * device, up to kMaxBlips; layoutSubviews centres each on its spiral spot; ping lights the next
 * blip in turn, or a random spot before any count. Because spot depends only on index and size, a
 * blip keeps its place across answers and resizes.
 */
#include "screens/safety/TAVORadarBlipsView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "widgets/TAVORandomPointGenerator.h"

namespace {

// The spiral's turn between two blips (the golden angle) spreads any
// number of them evenly; their distances run from the inner to the outer
// share of the radar's radius.
constexpr double kGoldenAngle = 2.399963229728653;
constexpr double kInnerShare = 0.3;
constexpr double kOuterShare = 0.85;

}  // namespace

cg::Point TAVORadarBlipsView::spot(int index, const cg::Size& size) {
    const double radius = std::min(size.width, size.height) / 2;
    // The square root spreads blips evenly by area: index 0 gives sqrt(0.5/12) ≈ 0.204, so its
    // distance is (0.3 + 0.55 × 0.204) ≈ 0.41 of the radius.
    const double share = std::sqrt((index + 0.5) / kMaxBlips);
    const double distance = radius * (kInnerShare + (kOuterShare - kInnerShare) * share);
    // Subtracting a quarter turn puts index 0 straight above the centre in y-down coordinates.
    const double angle = index * kGoldenAngle - std::numbers::pi / 2;
    return cg::PointMake(size.width / 2 + distance * std::cos(angle), size.height / 2 + distance * std::sin(angle));
}

void TAVORadarBlipsView::setDeviceCount(int count) {
    // Runs only on the first count, dropping every subview, searching rings included.
    if (deviceCount_ < 0) {
        // The searching blips would read as devices beside the counted ones.
        for (const auto& ping : subviews()) {
            ping->layer()->removeAllAnimations();
            ping->removeFromSuperview();
        }
    }
    deviceCount_ = count;
    // A negative count shows no blips; counts above kMaxBlips are capped.
    const std::size_t shown = static_cast<std::size_t>(std::clamp(count, 0, kMaxBlips));
    while (blips_.size() > shown) {
        blips_.back()->removeFromSuperview();
        blips_.pop_back();
    }
    while (blips_.size() < shown) {
        auto blip = ui::ImageView::createWithImage(ui::Image::imageNamed(kBlipImage));
        addSubview(blip);
        blips_.push_back(blip);
    }
    setNeedsLayout();
}

void TAVORadarBlipsView::ping() {
    auto image = ui::Image::imageNamed(kBlipImage);
    auto self = this->self<ui::View>();
    if (deviceCount_ < 0) {
        TAVORandomPointGenerator::generateRandomPointInView(self, image);
        return;
    }
    if (blips_.empty()) return;
    // Wraps the turn if the count shrank since the last ping.
    nextPing_ %= static_cast<int>(blips_.size());
    TAVORandomPointGenerator::generatePointInView(self, image, spot(nextPing_, bounds().size));
    ++nextPing_;
}

void TAVORadarBlipsView::layoutSubviews() {
    ui::View::layoutSubviews();
    for (std::size_t i = 0; i < blips_.size(); ++i) blips_[i]->setCenter(spot(static_cast<int>(i), bounds().size));
}
