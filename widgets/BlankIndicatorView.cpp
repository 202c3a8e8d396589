/*
 * Builds an empty-state view out of one image view and a list of centred labels, which
 * layoutSubviews stacks as a single vertically centred block. Construction adds the default image
 * and one small bold first line. setBlackIntroduceText replaces every label, that first one
 * included, and setImage replaces only the picture; both ask for a new layout.
 */
#include "widgets/BlankIndicatorView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFirstLineFontSize = 12;
constexpr double kTextLineFontSize = 27;

ui::LabelPtr lineLabel(const ui::Color& color, const ui::Font& font) {
    auto label = ui::Label::create();
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextColor(color);
    label->setFont(font);
    return label;
}

}  // namespace

void BlankIndicatorView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(ui::Color::clearColor());
    imageView_ = ui::ImageView::create();
    imageView_->setImage(ui::Image::imageNamed(kDefaultImageName));
    addSubview(imageView_);
    auto first = lineLabel(firstLineColor(), ui::Font::boldSystemFontOfSize(kFirstLineFontSize));
    addSubview(first);
    textLabels_.push_back(first);
}

void BlankIndicatorView::setImage(const ui::ImagePtr& image) {
    if (!image) return;
    imageView_->setImage(image);
    setNeedsLayout();
}

void BlankIndicatorView::setBlackIntroduceText(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    // A non-empty list drops every current label, so a list of only empty strings ends with no
    // text lines at all.
    for (const auto& label : textLabels_) label->removeFromSuperview();
    textLabels_.clear();
    for (const auto& line : lines) {
        if (line.empty()) continue;
        auto label = lineLabel(textLineColor(), ui::Font::systemFontOfSize(kTextLineFontSize));
        label->setText(line);
        addSubview(label);
        textLabels_.push_back(label);
    }
    setNeedsLayout();
}

void BlankIndicatorView::layoutSubviews() {
    View::layoutSubviews();
    // One block, centred in the view: the image, then each line at its own
    // height under it, so image and text never drift apart however tall the
    // view is.
    const double width = bounds().size.width, height = bounds().size.height;
    const auto& image = imageView_->image();
    const cg::Size size = image ? image->size() : cg::Size{};
    // Worked: a 100-point image and two lines whose line height is 32.2 give 100 + 10 + 33 + 3 +
    // 33 = 179, and in a 300-point view the block starts at floor(121 / 2) = 60.
    double block = size.height;
    for (std::size_t i = 0; i < textLabels_.size(); ++i)
        block += (i == 0 && size.height != 0 ? kImageGap : (i == 0 ? 0 : kLineGap)) +
                 std::ceil(textLabels_[i]->font().lineHeight());
    // Clamped at zero, so a block taller than the view starts at the top and overflows only at the
    // bottom.
    double y = std::max(0.0, std::floor((height - block) / 2));
    imageView_->setFrame(cg::RectMake((width - size.width) * 0.5, y, size.width, size.height));
    y += size.height;
    for (std::size_t i = 0; i < textLabels_.size(); ++i) {
        // The image gap comes before the first line only when there is an image; with no image the
        // size is zero, so the text starts at the block's top.
        y += i == 0 && size.height != 0 ? kImageGap : (i == 0 ? 0 : kLineGap);
        const double line = std::ceil(textLabels_[i]->font().lineHeight());
        textLabels_[i]->setFrame(cg::RectMake(0, y, width, line));
        y += line;
    }
}
