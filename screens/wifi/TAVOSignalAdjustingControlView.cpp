/*
 * Draws a three-stop slider. A stretched bar image holds a knob and a fill that runs from the
 * bar's left inset to the knob's centre. Titles are drawn above each stop. Dragging moves the knob
 * freely, and on release it snaps to the nearest stop, animates there and reports that stop to the
 * delegate. setPosition moves it from code, and knobCentreOf gives the bar-relative centre of each
 * stop for both the knob and the titles.
 */
#include "screens/wifi/TAVOSignalAdjustingControlView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/GraphicsContextStack.h"
#include "platform/graphics/StringDrawing.h"
#include "platform/ui/Font.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewAnimation.h"

namespace {

constexpr double kBarX = 18;
constexpr double kTitleBand = 15;
constexpr long kBarLeftCap = 30;
constexpr long kFillLeftCap = 18;
constexpr double kKnobX = 1;
constexpr double kKnobY = -3;
constexpr double kFillInset = 3;
constexpr double kCornerRadius = 10;
constexpr double kTitleGrey = 68.0 / 255.0;

ui::ImagePtr stretched(const char* name, long leftCap) {
    auto image = ui::Image::imageNamed(name);
    // A missing image gives null here, and the bar then has a height of 0.
    return image ? image->stretchableImageWithLeftCapWidth(leftCap, 0) : nullptr;
}

}  // namespace

void TAVOSignalAdjustingControlView::initWithFrame(const cg::Rect& frame) {
    ui::View::initWithFrame(frame);
    setBackgroundColor(ui::Color::redColor());
    const double w = frame.size.width;
    const double h = frame.size.height;

    auto bar = stretched("home_xhtj_tjbar", kBarLeftCap);
    const double barHeight = bar ? bar->size().height : 0;
    bgView_ = ui::ImageView::createWithImage(bar);
    // The bar is centred in the height left below the 15-point title band: with h = 60 and a bar
    // 20 high, y = (60 − 15 − 20) / 2 + 15 = 27.5.
    bgView_->setFrame(cg::RectMake(kBarX, (h - kTitleBand - barHeight) / 2 + kTitleBand, w - 2 * kBarX, barHeight));
    addSubview(bgView_);

    adjustImageView_ = ui::ImageView::createWithImage(ui::Image::imageNamed("home_xhtj_tjbtn"));
    const cg::Size knob = adjustImageView_->frame().size;
    adjustImageView_->setFrame(cg::RectMake(kKnobX, kKnobY, knob.width, knob.height));
    // The knob and the fill are subviews of the bar, so their coordinates are measured from the
    // bar.
    bgView_->addSubview(adjustImageView_);

    currentRadioIndicator_ = ui::ImageView::createWithImage(stretched("home_xhtj_tjcd", kFillLeftCap));
    currentRadioIndicator_->setBackgroundColor(ui::Color::clearColor());
    currentRadioIndicator_->setFrame(cg::RectMake(kFillInset, kFillInset, 0, barHeight - 2 * kFillInset));
    // The fill starts with zero width and is inserted below the knob, so the knob is drawn over
    // its end.
    bgView_->insertSubviewBelow(currentRadioIndicator_, adjustImageView_);

    setPosition(0);
    layer()->setCornerRadius(kCornerRadius);
    layer()->setMasksToBounds(true);
    setClipsToBounds(true);
}

void TAVOSignalAdjustingControlView::setPosition(int position) {
    // Asking for the stop already held does nothing, not even the animation.
    if (position == position_) return;
    position_ = position;
    ui::ViewAnimation::animate(kMoveDuration, [this] { updatePosition(); });
}

void TAVOSignalAdjustingControlView::moveKnobTo(double x) {
    adjustImageView_->setCenter(cg::PointMake(x, adjustImageView_->center().y));
    cg::Rect fill = currentRadioIndicator_->frame();
    // The fill's width equals the knob's centre x, so with a 3-point inset it ends 3 points to the
    // right of the centre.
    fill.size.width = x;
    currentRadioIndicator_->setFrame(fill);
}

double TAVOSignalAdjustingControlView::knobCentreOf(int stop) const {
    const double half = bgView_->frame().size.width / 2;
    const double k = adjustImageView_->frame().size.width;
    // Any stop other than 1 or 2, including 0 and out-of-range values, maps to the left end. For a
    // bar 284 wide with a knob 30 wide, stops 0, 1 and 2 give 16, 142 and 268.
    if (stop == 1) return half;
    if (stop == 2) return 2 * half - k / 2 - 1;
    return k / 2 + 1;
}

void TAVOSignalAdjustingControlView::updatePosition() { moveKnobTo(knobCentreOf(position_)); }

void TAVOSignalAdjustingControlView::update(const cg::Point& point, bool end) {
    const double barWidth = bgView_->frame().size.width;
    const double k = adjustImageView_->frame().size.width;
    double x = point.x;
    // A point less than one knob width from the left jumps to the left-stop centre k/2 + 1, and a
    // point beyond barWidth − k/2 is held one point inside the right end.
    if (x < k) x = k / 2 + 1;
    else if (x > barWidth - k / 2) x = barWidth - k / 2 - 1;
    moveKnobTo(x);
    if (!end) return;
    const double half = std::trunc(barWidth / 2);
    // The stop is x divided by half the bar, rounded. With a half of 142, x = 16 gives 0, x = 200
    // gives 1 and x = 268 gives 2. A bar of zero width gives 0.
    position_ = half > 0 ? static_cast<int>(std::lround(x / half)) : 0;
    ui::ViewAnimation::animate(kMoveDuration, [this] { updatePosition(); });
    // position_ is set directly, and the delegate is told even when the stop is unchanged.
    if (auto d = delegate()) d->adjustControl(*this, position_);
}

void TAVOSignalAdjustingControlView::touchesMoved(const ui::TouchSet& touches, const ui::Event*) {
    if (touches.empty()) return;
    // Only the first touch counts. The knob follows the finger, but a stop is chosen only when the
    // touch ends.
    update(touches.front()->locationInView(bgView_), false);
}

void TAVOSignalAdjustingControlView::touchesEnded(const ui::TouchSet& touches, const ui::Event*) {
    if (touches.empty()) return;
    update(touches.front()->locationInView(bgView_), true);
}

void TAVOSignalAdjustingControlView::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    if (!context) return;
    // One line per title: a longer title is cut in its middle, not wrapped.
    const double height = std::min(bounds().size.height - bgView_->frame().size.height, kTitleFontSize + 4);
    const auto font = ui::Font::systemFontOfSize(kTitleFontSize).ctFont();
    context->setRGBFillColor(kTitleGrey, kTitleGrey, kTitleGrey, 1);
    // Each title stands over its stop: centred on the knob's place there.
    for (std::size_t i = 0; i < titleArray_.size() && i < 3; ++i) {
        const double centre = bgView_->frame().origin.x + knobCentreOf(static_cast<int>(i));
        ct::drawInRect(*context, titleArray_[i], cg::RectMake(centre - kTitleWidth / 2, 0, kTitleWidth, height), font,
                       ct::LineBreakMode::TruncatingMiddle, ct::TextAlignment::Center);
    }
}
