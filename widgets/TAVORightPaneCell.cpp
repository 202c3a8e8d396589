/*
 * Lays out a table cell with a centred icon at the left, a title to its right and an optional
 * subtitle below the title. With no subtitle the title spans the cell's full height; with one, the
 * title takes the upper two thirds. The stored subTitle_ decides which layout setSubTitle,
 * setTitle and layoutSubviews apply.
 */
#include "widgets/TAVORightPaneCell.h"

namespace {

constexpr double kIconX = 13;
constexpr double kTitleGap = 9;
constexpr double kTitleFontSize = 16;
constexpr double kTitleGrey = 0.2;
constexpr double kSubTitleFontSize = 11;
// Grey 117 on white reads at 4.6:1; a subtitle is read, not a decoration.
constexpr double kSubTitleGrey = 0.46;
// The subtitle starts this far above the lower third.
constexpr double kSubTitleLift = 5;

constexpr unsigned kFlexibleSize = ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight;

}  // namespace

void TAVORightPaneCell::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(ui::Color::clearColor());
    const cg::Size content = contentView()->bounds().size;

    // The icon frame is sized from a fixed sizing image, not from whatever image setIconImage
    // later puts in; centre mode leaves images of other sizes unscaled.
    const auto sizing = ui::Image::imageNamed(kIconSizingImageName);
    const cg::Size icon = sizing ? sizing->size() : cg::Size{0, 0};
    iconView_ = ui::ImageView::create(cg::RectMake(kIconX, (content.height - icon.height) / 2, icon.width, icon.height));
    iconView_->setContentMode(ui::ContentMode::Center);
    iconView_->setAutoresizingMask(kFlexibleSize);
    contentView()->addSubview(iconView_);

    // oneLineTitleFrame reads iconView_'s frame, so the icon must be created first; with a 30-wide
    // icon the title starts at 13 + 30 + 9 = 52.
    titleLabel_ = ui::Label::create(oneLineTitleFrame());
    titleLabel_->setAutoresizingMask(kFlexibleSize);
    titleLabel_->setFont(ui::Font::systemFontOfSize(kTitleFontSize));
    titleLabel_->setTextColor(ui::Color::white(kTitleGrey));
    contentView()->addSubview(titleLabel_);

    subTitleLabel_ = ui::Label::create(oneLineTitleFrame());
    subTitleLabel_->setAutoresizingMask(kFlexibleSize);
    subTitleLabel_->setFont(ui::Font::systemFontOfSize(kSubTitleFontSize));
    subTitleLabel_->setTextColor(ui::Color::white(kSubTitleGrey));
    subTitleLabel_->setBackgroundColor(ui::Color::clearColor());
    subTitleLabel_->setHidden(true);
    contentView()->addSubview(subTitleLabel_);
}

cg::Rect TAVORightPaneCell::oneLineTitleFrame() const {
    const cg::Size content = contentView()->bounds().size;
    const cg::Rect icon = iconView_->frame();
    const double x = icon.origin.x + icon.size.width + kTitleGap;
    return cg::RectMake(x, 0, content.width - x, content.height);
}

void TAVORightPaneCell::applyTwoLineFrames() {
    const double h = contentView()->bounds().size.height;
    cg::Rect title = titleLabel_->frame();
    // For a 44-high cell the title is 29.3 high and the subtitle starts at 24.3, overlapping the
    // title by the lift, and is 14.7 high.
    title.size.height = h * 2 / 3;
    titleLabel_->setFrame(title);
    subTitleLabel_->setFrame(cg::RectMake(title.origin.x, h * 2 / 3 - kSubTitleLift, title.size.width, h / 3));
}

void TAVORightPaneCell::setIconImage(const ui::ImagePtr& image) { iconView_->setImage(image); }

void TAVORightPaneCell::setTitle(const std::string& title) {
    titleLabel_->setText(title);
    subTitleLabel_->setHidden(subTitle_.empty());
}

void TAVORightPaneCell::setSubTitle(const std::string& subTitle) {
    subTitle_ = subTitle;
    if (subTitle.empty()) {
        subTitleLabel_->setHidden(true);
        return;
    }
    subTitleLabel_->setText(subTitle);
    subTitleLabel_->setHidden(false);
    applyTwoLineFrames();
}

void TAVORightPaneCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // Resetting to one line first undoes autoresizing's stretch; the two-line split is then
    // reapplied from the current height.
    titleLabel_->setFrame(oneLineTitleFrame());
    if (!subTitle_.empty()) applyTwoLineFrames();
}
