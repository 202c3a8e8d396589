/*
 * Draws a router picture over an optional background, with one or more light images that a timer
 * steps through. The background and logo views are made on first use, and startAnimation stacks
 * them as background, then lights, then logo. setLightsImage rebuilds the light views. doAnimation
 * either fades a single light or shows the next of several in turn. startAnimation sets wanted_,
 * and didMoveToWindow reads it to stop the timer when the view leaves a window or start it again
 * when the view comes back.
 */
#include "screens/account/TAVOLogoBreathView.h"

#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

const ui::ImageViewPtr& TAVOLogoBreathView::bgView() {
    if (!bgView_) {
        bgView_ = ui::ImageView::create(bounds());
        addSubview(bgView_);
    }
    return bgView_;
}

const ui::ImageViewPtr& TAVOLogoBreathView::logoView() {
    if (!logoView_) {
        logoView_ = ui::ImageView::create(cg::RectZero);
        addSubview(logoView_);
    }
    return logoView_;
}

void TAVOLogoBreathView::setLightsImage(const std::vector<ui::ImagePtr>& images) {
    // The old light views are removed first, so calling this again replaces the lights instead of
    // adding to them, and the turns start again from the first light.
    for (const auto& light : lightViews_) light->removeFromSuperview();
    lightViews_.clear();
    lightsImage_ = images;
    const cg::Rect b = bounds();
    for (const auto& image : images) {
        const cg::Size size = image ? image->size() : cg::SizeZero;
        // Each light is centred across and dropped kLightDrop of the height below the centre: with
        // bounds 100 tall, a 20-tall image gets y = 40 + 20 = 60. A null image gives a zero-size
        // view.
        auto light = ui::ImageView::create(cg::RectMake((b.size.width - size.width) / 2,
                                                        (b.size.height - size.height) / 2 + b.size.height * kLightDrop,
                                                        size.width, size.height));
        light->setImage(image);
        light->setHidden(true);
        addSubview(light);
        lightViews_.push_back(light);
    }
    currentLight_ = 0;
}

// Every light gets the same frame, so the lights sit on top of one another.
void TAVOLogoBreathView::setLightsFrame(const cg::Rect& frame) {
    for (const auto& light : lightViews_) light->setFrame(frame);
}

void TAVOLogoBreathView::startAnimation() {
    if (usingDefault) {
        logoView()->setImage(ui::Image::imageNamed("public_router"));
        setLightsImage({ui::Image::imageNamed("public_router_light")});
    }
    if (bgView_) sendSubviewToBack(bgView_);
    if (logoView_ && bgView_) insertSubviewAbove(logoView_, bgView_);
    // The light breathes behind the router, over the background: in front
    // of it the glow would wash the picture out.
    for (const auto& light : lightViews_) {
        if (logoView_) insertSubviewBelow(light, logoView_);
        else bringSubviewToFront(light);
    }
    wanted_ = true;
    doAnimation();
    std::weak_ptr<TAVOLogoBreathView> weak = self<TAVOLogoBreathView>();
    // Each tick locks a weak reference, so the timer never keeps the view alive; once the view is
    // gone, a tick does nothing.
    timer_.start(kStepSeconds, true, [weak] {
        if (auto view = weak.lock()) view->doAnimation();
    });
}

void TAVOLogoBreathView::stopAnimation() {
    // Clearing wanted_ stops didMoveToWindow from starting the timer again.
    wanted_ = false;
    timer_.stop();
}

void TAVOLogoBreathView::hideAll() {
    for (const auto& light : lightViews_) light->setHidden(true);
}

void TAVOLogoBreathView::doAnimation() {
    if (lightViews_.empty()) return;
    if (lightViews_.size() == 1) {
        auto light = lightViews_.front();
        light->setHidden(false);
        // Held weakly: a fade still running must not keep the light alive.
        std::weak_ptr<ui::ImageView> weak = light;
        ui::ViewAnimation::animate(kFadeSeconds, [weak] {
            if (auto l = weak.lock()) l->setAlpha(1.0);
        }, [weak](bool) {
            ui::ViewAnimation::animate(kFadeSeconds, [weak] {
                if (auto l = weak.lock()) l->setAlpha(kDimAlpha);
            });
        });
        return;
    }
    // Wraps the turn: with three lights the steps show 0, 1, 2, 0 and so on. The counter also goes
    // back to 0 when the lights have been replaced by fewer.
    if (currentLight_ >= static_cast<int>(lightViews_.size())) currentLight_ = 0;
    hideAll();
    lightViews_[static_cast<std::size_t>(currentLight_)]->setHidden(false);
    ++currentLight_;
}

void TAVOLogoBreathView::layoutSubviews() {
    View::layoutSubviews();
    // Only a logo still at its zero frame and holding an image is placed. It is centred at the
    // image's size, so bounds of 200×100 and an 80×60 image give an origin of (60, 20). A frame
    // set elsewhere is kept.
    if (logoView_ && logoView_->frame() == cg::RectZero && logoView_->image()) {
        const cg::Size size = logoView_->image()->size();
        const cg::Rect b = bounds();
        logoView_->setFrame(
            cg::RectMake((b.size.width - size.width) / 2, (b.size.height - size.height) / 2, size.width, size.height));
    }
}

void TAVOLogoBreathView::didMoveToWindow() {
    // Out of a window the steps stop; back in, they go on where wanted.
    if (!window()) {
        timer_.stop();
    } else if (wanted_ && !timer_.isRunning()) {
        std::weak_ptr<TAVOLogoBreathView> weak = self<TAVOLogoBreathView>();
        timer_.start(kStepSeconds, true, [weak] {
            if (auto view = weak.lock()) view->doAnimation();
        });
    }
}
