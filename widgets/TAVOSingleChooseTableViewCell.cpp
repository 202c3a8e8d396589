/*
 * Builds a white table row with a disclosure arrow, a centred icon at the left, and two labels
 * stacked beside it: a dark title over the top share of the height and a smaller, lighter subtitle
 * under it. All frames are worked out once at init from the content view's size, and the labels
 * then follow that size through their resizing mask.
 */
#include "widgets/TAVOSingleChooseTableViewCell.h"

namespace {

constexpr double kIconX = 15;
constexpr double kTextGap = 12;
// The labels run this far past the content view's right edge.
constexpr double kTextOverhang = 24;
constexpr double kTitleShare = 0.6;
constexpr double kTitleFontSize = 16;
constexpr double kTitleGrey = 0.2;
constexpr double kSubtitleFontSize = 12;
// Grey 117 on white reads at 4.6:1; a subtitle is read, not a decoration.
constexpr double kSubtitleGrey = 0.46;

constexpr unsigned kFlexibleSize = ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight;

ui::LabelPtr rowLabel(const cg::Rect& frame, double fontSize, double grey) {
    auto label = ui::Label::create(frame);
    label->setAutoresizingMask(kFlexibleSize);
    label->setFont(ui::Font::systemFontOfSize(fontSize));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextColor(ui::Color::white(grey));
    return label;
}

}  // namespace

void TAVOSingleChooseTableViewCell::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(ui::Color::whiteColor());
    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    const cg::Size content = contentView()->bounds().size;

    const auto icon = ui::Image::imageNamed(kIconImageName);
    // Without the named image, the icon view has zero width, so the labels start at 15 + 0 + 12 =
    // 27.
    iconView_ = ui::ImageView::create(cg::RectMake(kIconX, 0, icon ? icon->size().width : 0, content.height));
    iconView_->setImage(icon);
    iconView_->setContentMode(ui::ContentMode::Center);
    contentView()->addSubview(iconView_);

    const double x = iconView_->frame().origin.x + iconView_->frame().size.width + kTextGap;
    // x less the gap is the icon's right edge: with a 320-wide content and a 20-wide icon, x = 47
    // and width = 320 - 35 + 24 = 309, so the labels end at 356.
    const double width = content.width - (x - kTextGap) + kTextOverhang;
    // With a 44-high content, the title takes the top 26.4 points and the subtitle the 17.6 below
    // them.
    titleLabel_ = rowLabel(cg::RectMake(x, 0, width, content.height * kTitleShare), kTitleFontSize, kTitleGrey);
    contentView()->addSubview(titleLabel_);
    subtitleLabel_ = rowLabel(cg::RectMake(x, content.height * kTitleShare, width, content.height * (1 - kTitleShare)),
                              kSubtitleFontSize, kSubtitleGrey);
    contentView()->addSubview(subtitleLabel_);
}
