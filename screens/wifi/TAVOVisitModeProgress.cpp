/*
 * Shows a count-down as a green ring around the router picture. initWithFrame stacks a circle
 * progress view under an aspect-fit router icon. startCounter runs a repeating timer every kTick
 * seconds, and each tick fills the ring by whole ticks. When the ring is full, tick stops the
 * timer and calls the delegate's timeout. busyIndicatorFrame places a spinner between the glyph
 * and the ring.
 */
#include "screens/wifi/TAVOVisitModeProgress.h"

#include <algorithm>
#include <cmath>

namespace {
ui::Color green(double alpha = 1) { return ui::Color::rgb255(2, 203, 29, alpha); }
constexpr double kTrackAlpha = 0.1;
constexpr double kRingWidth = 5;
// The router glyph's foot, as a share of its art's height (the art is
// square, drawn aspect-fit in the ring).
constexpr double kGlyphFootShare = 65.0 / 90.0;
}  // namespace

void TAVOVisitModeProgress::initWithFrame(const cg::Rect& frame) {
    ui::Button::initWithFrame(frame);
    progressView_ = TAVOCircleProgressView::create(bounds());
    progressView_->setUserInteractionEnabled(false);
    progressView_->setProgressColor(green());
    progressView_->setTrackColor(green(kTrackAlpha));
    progressView_->setBorderWidth(0);
    progressView_->setBorderColor(ui::Color::clearColor());
    progressView_->setInnerRadius(bounds().size.width / 2 - kRingWidth);
    progressView_->setProgress(0);
    progressView_->setImageDone(nullptr);
    progressView_->setImageWaiting(nullptr);
    addSubview(progressView_);
    iconView_ = ui::ImageView::create(bounds());
    iconView_->setImage(ui::Image::imageNamed("home_visitor_router"));
    iconView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    iconView_->setUserInteractionEnabled(false);
    // Added after the progress view, so the router picture draws over the ring.
    addSubview(iconView_);
}

cg::Rect TAVOVisitModeProgress::busyIndicatorFrame(double side) const {
    const cg::Rect b = bounds();
    const double art = std::min(b.size.width, b.size.height);
    // (height − art) / 2 is where the aspect-fit art starts when the button is taller than it is
    // wide.
    const double foot = (b.size.height - art) / 2 + art * kGlyphFootShare;
    const double ringInside = b.size.height / 2 + art / 2 - kRingWidth;
    // Example, bounds 90 by 90: art is 90, the foot is at 0 + 90 × 65/90 = 65, and the ring's
    // inside is at 45 + 45 − 5 = 85. The middle is 75, so a side of 20 gives the frame (35, 65,
    // 20, 20).
    const double middle = (foot + ringInside) / 2;
    return cg::RectMake((b.size.width - side) / 2, std::round(middle - side / 2), side, side);
}

void TAVOVisitModeProgress::startCounter(int seconds) {
    counter_ = seconds;
    counting_ = true;
    timer_.start(kTick, true, [this] { tick(); });
}

void TAVOVisitModeProgress::stopCounter() {
    counting_ = false;
    timer_.stop();
}

void TAVOVisitModeProgress::tick() {
    ++currentTimeoutCount_;
    // Counted in whole ticks so that the window ends on its last tick
    // exactly (600 of them for 60 s).
    const int ticksInWindow = static_cast<int>(counter_ / kTick + 0.5);
    // A window of 0 seconds is full on the first tick. With 60 s, tick 300 shows 0.5.
    const bool full = ticksInWindow <= 0 || currentTimeoutCount_ >= ticksInWindow;
    progressView_->setProgress(full ? 1.0f : static_cast<float>(currentTimeoutCount_) / ticksInWindow);
    if (!full) return;
    stopCounter();
    // Keeps the button alive across the delegate call, so a delegate that lets go of it cannot end
    // its life while tick is still running.
    auto keep = self<TAVOVisitModeProgress>();
    if (auto d = delegate()) d->timeout(*this);
}
