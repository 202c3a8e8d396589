// A picture with its caption under it, standing in for a file list (no
// files, no disk, remote management, no Wi-Fi): it covers the page, and
// keeps the picture centred in the page (raised by `lift`) whenever the page
// is sized, so a banner shown before the page has its final height stands
// where the others do. It lets touches through to the list beneath.
#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TAVOFileBannerView : public ui::View {
public:
    using ui::View::View;
    static constexpr double kPictureWidth = 54, kPictureHeight = 69;
    static constexpr double kCaptionHeight = 40;

    // Over the whole of `page`, following its size.
    static std::shared_ptr<TAVOFileBannerView> createInPage(const ui::ViewPtr& page, double lift);

    const ui::ImageViewPtr& picture() const { return picture_; }
    const ui::LabelPtr& caption() const { return caption_; }

    void layoutSubviews() override;

private:
    double lift_ = 0;
    ui::ImageViewPtr picture_;
    ui::LabelPtr caption_;
};

using TAVOFileBannerViewPtr = std::shared_ptr<TAVOFileBannerView>;
