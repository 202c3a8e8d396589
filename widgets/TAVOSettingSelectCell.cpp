/*
 * Builds the cell's icon, title, status label, arrow and flag with no frames at init, and places
 * them all in layoutSubviews from the cell size, the content size and each image's size. The
 * status label's right edge is chosen last, from the arrow's position and, when shown, the flag's
 * picture.
 */
#include "widgets/TAVOSettingSelectCell.h"

#include <algorithm>

namespace {

constexpr double kIconX = 13;
constexpr double kTitleGap = 10;
constexpr double kArrowRightMargin = 13;
constexpr double kStatusWidth = 100;
// The status text ends this far before an arrow.
constexpr double kStatusArrowGap = 8;
constexpr double kFlagArrowGap = 20;
constexpr double kStatusFlagGap = 6;
constexpr double kTitleFontSize = 16;
constexpr double kTitleGrey = 0.2;
constexpr double kStatusFontSize = 12;
constexpr double kStatusGrey = 0.333;

cg::Size imageSize(const ui::ImageView& view) { return view.image() ? view.image()->size() : cg::Size{0, 0}; }

}  // namespace

void TAVOSettingSelectCell::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    iconImage_ = ui::ImageView::create();
    iconImage_->setContentMode(ui::ContentMode::Center);

    settingTitle_ = ui::Label::create();
    settingTitle_->setTextAlignment(ui::TextAlignment::Left);
    settingTitle_->setTextColor(ui::Color::white(kTitleGrey));
    settingTitle_->setFont(ui::Font::systemFontOfSize(kTitleFontSize));
    settingTitle_->setBackgroundColor(ui::Color::clearColor());

    statusLabel_ = LXAttributedLabel::create();
    statusLabel_->setTextAlignment(ui::TextAlignment::Right);
    statusLabel_->setTextColor(ui::Color::white(kStatusGrey));
    statusLabel_->setFont(ui::Font::systemFontOfSize(kStatusFontSize));
    statusLabel_->setBackgroundColor(ui::Color::clearColor());
    statusLabel_->setCenterVertically(true);

    arrowView_ = ui::ImageView::create();
    arrowView_->setImage(ui::Image::imageNamed(kArrowImageName));
    flagImage_ = ui::ImageView::create();
    flagImage_->setContentMode(ui::ContentMode::Center);

    for (const ui::ViewPtr& v : std::initializer_list<ui::ViewPtr>{iconImage_, settingTitle_, statusLabel_, arrowView_, flagImage_})
        contentView()->addSubview(v);
}

void TAVOSettingSelectCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double h = bounds().size.height;
    const cg::Rect content = contentView()->frame();
    const cg::Rect contentBounds = contentView()->bounds();

    // With manualLayout_ the icon keeps the size already set on its frame instead of its image's
    // size; either way it is centred on the cell's height.
    const cg::Size icon = manualLayout_ ? iconImage_->frame().size : imageSize(*iconImage_);
    iconImage_->setFrame(cg::RectMake(kIconX, (h - icon.height) / 2, icon.width, icon.height));

    const double iconRight = kIconX + icon.width;
    // Without an icon the title starts at 13 with no gap.
    const double titleX = iconRight + (icon.width > 0 ? kTitleGap : 0);
    settingTitle_->setFrame(cg::RectMake(titleX, contentBounds.origin.y, contentBounds.size.width, contentBounds.size.height));

    // A missing arrow image gives width 0, placing arrowX 13 from the content's right edge and the
    // status's right edge at it.
    const cg::Size arrow = imageSize(*arrowView_);
    const double arrowX = content.size.width - kArrowRightMargin - arrow.width;
    arrowView_->setFrame(cg::RectMake(arrowX, (h - arrow.height) / 2, arrow.width, arrow.height));

    const double side = content.size.height;
    // The flag is a square as tall as the content, 20 before the arrow: with content 320 by 44 and
    // an 8-wide arrow, arrowX = 299 and the flag spans 235 to 279.
    const cg::Rect flag = cg::RectMake(arrowX - kFlagArrowGap - side, 0, side, side);
    flagImage_->setFrame(flag);

    // A shown flag pushes the status text to its left, so the flag never
    // covers it.
    double statusRight = arrow.width > 0 ? arrowX - kStatusArrowGap : arrowX;
    if (const cg::Size picture = imageSize(*flagImage_); !flagImage_->isHidden() && picture.width > 0)
        statusRight = std::min(statusRight, flag.origin.x + (side - picture.width) / 2 - kStatusFlagGap);
    statusLabel_->setFrame(cg::RectMake(statusRight - kStatusWidth, 0, kStatusWidth, side));
}
