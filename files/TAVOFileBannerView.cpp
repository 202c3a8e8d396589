/*
 * Draws a centred picture with a one-line caption under it, in a transparent view that covers a
 * page and ignores touches. createInPage builds the view at the page's size with both subviews
 * hidden, then lays them out once. layoutSubviews places them again each time the page resizes the
 * banner. The caller fills in the image and text and shows or hides the two subviews.
 */
#include "files/TAVOFileBannerView.h"

namespace {
const ui::Color kCaptionColor = ui::Color::rgb255(153, 153, 153);
constexpr double kCaptionFontSize = 18;
}  // namespace

// The banner's frame is the page's bounds and resizes with it. `lift` stays fixed for the banner's
// lifetime.
std::shared_ptr<TAVOFileBannerView> TAVOFileBannerView::createInPage(const ui::ViewPtr& page, double lift) {
    auto banner = make<TAVOFileBannerView>(page->bounds());
    banner->lift_ = lift;
    banner->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    banner->setBackgroundColor(ui::Color::clearColor());
    banner->setUserInteractionEnabled(false);

    banner->picture_ = ui::ImageView::create(cg::RectMake(0, 0, kPictureWidth, kPictureHeight));
    banner->picture_->setContentMode(ui::ContentMode::ScaleAspectFit);
    banner->picture_->setHidden(true);
    banner->addSubview(banner->picture_);

    banner->caption_ = ui::Label::create(cg::RectMake(0, 0, page->bounds().size.width, kCaptionHeight));
    banner->caption_->setBackgroundColor(ui::Color::clearColor());
    banner->caption_->setTextAlignment(ui::TextAlignment::Center);
    banner->caption_->setFont(ui::Font::systemFontOfSize(kCaptionFontSize));
    banner->caption_->setTextColor(kCaptionColor);
    banner->caption_->setHidden(true);
    banner->addSubview(banner->caption_);
    // Both subviews were made at origin 0, so this first layout moves them into place before the
    // banner joins the page.
    banner->layoutSubviews();
    page->addSubview(banner);
    return banner;
}

void TAVOFileBannerView::layoutSubviews() {
    ui::View::layoutSubviews();
    // ui::View's setup can lay out before createInPage has made the subviews; until then there is
    // nothing to place.
    if (!picture_) return;
    const cg::Size page = bounds().size;
    // Example: page 320×500, lift 20: y = (500 − 69) / 2 − 20 = 195.5. The picture's x is 133, and
    // the caption's top is at 264.5.
    const double y = (page.height - kPictureHeight) / 2 - lift_;
    picture_->setFrame(cg::RectMake((page.width - kPictureWidth) / 2, y, kPictureWidth, kPictureHeight));
    caption_->setFrame(cg::RectMake(0, y + kPictureHeight, page.width, kCaptionHeight));
}
