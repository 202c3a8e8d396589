/*
 * Assembles a popover from three stacked subviews: a shadow image filling the bounds, the
 * PopoverContainerView holding background and content, and the arrow image on top. setContentSize
 * sizes the container. setArrowFrame places the arrow and tells the container which strip to leave
 * free, so that its background box meets the arrow.
 */
#include "widgets/PopoverViewInternal.h"

#include <algorithm>

#include "platform/ui/ViewAnimation.h"

namespace {
constexpr double kArrowOverlap = 1;
}  // namespace

void PopoverViewInternal::initWithFrame(const cg::Rect& frame) {
    ui::View::initWithFrame(frame);
    setClipsToBounds(true);
    bgShadowView_ = ui::ImageView::create(bounds());
    bgShadowView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    addSubview(bgShadowView_);
    containerView_ = PopoverContainerView::create();
    containerView_->setBackgroundColor(ui::Color::clearColor());
    addSubview(containerView_);
    arrowView_ = ui::ImageView::create();
    arrowView_->setContentMode(ui::ContentMode::ScaleToFill);
    // Added last, the arrow draws over the edge of the container where they overlap.
    addSubview(arrowView_);
}

void PopoverViewInternal::setContentSize(const cg::Size& size, bool animated) {
    contentSize_ = size;
    const auto container = containerView_;
    const cg::Rect frame = cg::RectMake(0, 0, size.width, size.height);
    if (!animated) {
        container->setFrame(frame);
        return;
    }
    // Laying out inside the block moves the container's background and content to their new frames
    // within the same animation as the container.
    ui::ViewAnimation::animate(kResizeDuration, [container, frame] {
        container->setFrame(frame);
        container->layoutIfNeeded();
    });
}

void PopoverViewInternal::setArrowFrame(const cg::Rect& frame, int direction) {
    if (direction == kArrowUp)
        arrowView_->setImage(upArrowImage_ ? upArrowImage_ : ui::Image::imageNamed("popover_bg_arrow_up.png"));
    else if (direction == kArrowDown)
        arrowView_->setImage(downArrowImage_ ? downArrowImage_ : ui::Image::imageNamed("popover_bg_arrow_down.png"));
    arrowView_->setFrame(frame);
    // The box starts one point inside the arrow's strip: the arrow's base
    // covers the box's border there, so the two read as one outline.
    const double strip = std::max(0.0, frame.size.height - kArrowOverlap);
    if (direction == kArrowUp)
        containerView_->setArrowInsets(strip, 0);
    else if (direction == kArrowDown)
        containerView_->setArrowInsets(0, strip);
}

cg::Size PopoverViewInternal::arrowSize() const {
    const auto& image = arrowView_->image();
    return image ? image->size() : cg::Size{};
}

// No image keeps the current background; otherwise the new one is laid out at once.
void PopoverViewInternal::setBgContainerImage(const ui::ImagePtr& image) {
    if (!image) return;
    containerView_->setBgImage(image);
    containerView_->layoutIfNeeded();
}
