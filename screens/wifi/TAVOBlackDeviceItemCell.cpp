/*
 * Shows one device in a table cell: an icon on the left, the device's display name, and a restore
 * button on the right. initWithStyle builds the three subviews once. layoutSubviews places them on
 * each layout pass, sizing the button from its title and giving the name whatever width remains.
 * setDevice fills the name and icon from a device. A tap on the button is passed to the delegate
 * with this cell.
 */
#include "screens/wifi/TAVOBlackDeviceItemCell.h"

#include <algorithm>
#include <cmath>

#include "core/app/TAVOImageGetter.h"
#include "core/app/TAVOLocalizedString.h"

namespace {

constexpr double kIconX = 13;
constexpr double kIconSide = 36;
constexpr double kButtonWidth = 60;
constexpr double kButtonHeight = 30;
constexpr double kTitlePadding = 8;
constexpr double kRightInset = 13;
constexpr double kGap = 13;
constexpr double kFontSize = 17;
// The background image keeps 5 points unstretched at its left and top edges, so its outline's
// corners are not distorted when the button widens.
constexpr long kButtonCap = 5;

}  // namespace

void TAVOBlackDeviceItemCell::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
    ui::TableViewCell::initWithStyle(style, reuseIdentifier);
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    setBackgroundColor(ui::Color::clearColor());

    iconView_ = ui::ImageView::createWithImage(ui::Image::imageNamed("device_icon_phone"));
    name_ = ui::Label::create();
    name_->setFont(ui::Font::systemFontOfSize(kFontSize));
    name_->setTextColor(ui::Color::white(0.2));
    name_->setBackgroundColor(ui::Color::clearColor());
    name_->setLineBreakMode(ui::LineBreakMode::TruncatingTail);

    restoreButton_ = ui::Button::create();
    auto background = ui::Image::imageNamed("home_visitor_btn01");
    // If the image is missing, the button gets no background image.
    restoreButton_->setBackgroundImage(background ? background->stretchableImageWithLeftCapWidth(kButtonCap, kButtonCap)
                                                  : nullptr,
                                       ui::ControlStateNormal);
    restoreButton_->setTitle(TAVOLocalizedString("restore the connection"), ui::ControlStateNormal);
    restoreButton_->setTitleColor(ui::Color::white(0.2), ui::ControlStateNormal);
    restoreButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(kFontSize));
    // The handler holds the cell only weakly, so once the cell is gone a tap does nothing.
    std::weak_ptr<TAVOBlackDeviceItemCell> weak = self<TAVOBlackDeviceItemCell>();
    restoreButton_->addTarget(self<TAVOBlackDeviceItemCell>(), "restoreButtonClick", [weak](ui::Control&) {
        if (auto cell = weak.lock()) cell->restoreButtonClick();
    }, ui::ControlEventTouchUpInside);

    for (const ui::ViewPtr& v : std::initializer_list<ui::ViewPtr>{iconView_, name_, restoreButton_})
        contentView()->addSubview(v);
}

void TAVOBlackDeviceItemCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const cg::Rect b = contentView()->bounds();
    // Centred vertically and rounded up: in a cell 60 high the icon's top is ceil(12) = 12.
    iconView_->setFrame(cg::RectMake(kIconX, std::ceil((b.size.height - kIconSide) / 2), kIconSide, kIconSide));
    // At least 60 wide; a longer title widens the box so that it keeps
    // some air inside the outline.
    const auto& title = *restoreButton_->titleLabel();
    // For example, a title 70 points wide gives 70 + 16 = 86; a title 30 wide gives 46, which is
    // raised to 60.
    const double width = std::max(
        kButtonWidth, std::ceil(title.font().sizeOfString(restoreButton_->currentTitle()).width) + 2 * kTitlePadding);
    const double buttonX = b.size.width - kRightInset - width;
    restoreButton_->setFrame(
        cg::RectMake(buttonX, std::ceil((b.size.height - kButtonHeight) / 2), width, kButtonHeight));
    const double nameX = kIconX + kIconSide + kGap;
    // With a 320-wide cell and a 60-wide button, buttonX = 247 and nameX = 62, so the name gets
    // 172 points. A negative width is clamped to 0.
    name_->setFrame(cg::RectMake(nameX, 0, std::max(0.0, buttonX - kGap - nameX), b.size.height));
}

void TAVOBlackDeviceItemCell::setDevice(const TAVORouterJoiningDevicePtr& device) {
    // A null device is ignored, and the previous device stays shown.
    if (!device) return;
    device_ = device;
    name_->setText(TAVOImageGetter::getShowNameFromDevice(
        {device->alias, device->end_type_id, device->end_type, device->end_name}));
    // Only is_wifi == 1 uses the icon for the device's type id; any other value shows the PC icon.
    iconView_->setImage(device->is_wifi == 1 ? TAVOImageGetter::getDeviceModelIconById(device->end_type_id)
                                             : ui::Image::imageNamed("device-list_pc"));
}

void TAVOBlackDeviceItemCell::restoreButtonClick() {
    if (auto d = delegate()) d->restoreButtonClick(*this);
}
