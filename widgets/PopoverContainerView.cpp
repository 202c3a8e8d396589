/*
 * Lays out a clipped popover body: a stretchable background image inset by the arrow strips, with
 * the content view over it at full size. setArrowInsets and setBgImage only store their input and
 * ask for layout. setContentView swaps content either directly or through a cross-dissolve
 * transition that removes the old view when it finishes.
 */
#include "widgets/PopoverContainerView.h"

#include <algorithm>

#include "platform/ui/ViewAnimation.h"

void PopoverContainerView::initWithFrame(const cg::Rect& frame) {
    ui::View::initWithFrame(frame);
    setClipsToBounds(true);
    bgImageView_ = ui::ImageView::create(bounds());
    auto background = ui::Image::imageNamed("popover_bg.png");
    bgImageView_->setImage(background ? background->stretchableImageWithLeftCapWidth(kBackgroundCap, kBackgroundCap)
                                      : nullptr);
    addSubview(bgImageView_);
}

void PopoverContainerView::setBgImage(const ui::ImagePtr& image) {
    bgImageView_->setImage(image);
    setNeedsLayout();
}

void PopoverContainerView::setArrowInsets(double top, double bottom) {
    arrowTop_ = top;
    arrowBottom_ = bottom;
    setNeedsLayout();
}

void PopoverContainerView::layoutSubviews() {
    ui::View::layoutSubviews();
    const cg::Size size = bounds().size;
    // Worked: a 200-point-tall body with a 12-point top strip gets a background at y 12 that is
    // 188 high. Strips taller than the body leave the background zero high rather than negative.
    bgImageView_->setFrame(
        cg::RectMake(0, arrowTop_, size.width, std::max(0.0, size.height - arrowTop_ - arrowBottom_)));
    if (contentView_) contentView_->setFrame(cg::RectMake(0, 0, size.width, size.height));
}

void PopoverContainerView::setContentView(const ui::ViewPtr& view, bool animated) {
    if (view == contentView_) return;
    auto old = contentView_;
    contentView_ = view;
    if (view) view->setClipsToBounds(true);
    // Without animation, or with no view on either side, the swap happens at once and layout then
    // sizes the new view.
    if (!animated || !old || !view) {
        if (old) old->removeFromSuperview();
        if (view) addSubview(view);
        setNeedsLayout();
        return;
    }
    // The new view comes in where the old one is, at its own size, and the
    // old one dissolves into it.
    const cg::Rect oldFrame = old->frame();
    const cg::Size size = view->bounds().size;
    view->setFrame(cg::RectMake(oldFrame.origin.x, oldFrame.origin.y, size.width, size.height));
    addSubview(view);
    std::weak_ptr<PopoverContainerView> weak = self<PopoverContainerView>();
    ui::ViewAnimation::transition(
        self<PopoverContainerView>(), kSwapDuration, ui::ViewAnimationOptionTransitionCrossDissolve, [] {},
        [weak, old](bool) {
            // Swapped back meanwhile: the old view is the content again.
            auto container = weak.lock();
            if (container && container->contentView_ == old) return;
            // If the container is gone, the old view is removed anyway; if the old view was moved
            // under another superview in the meantime, it is left where it is.
            if (!container || old->superview() == container) old->removeFromSuperview();
        });
}
