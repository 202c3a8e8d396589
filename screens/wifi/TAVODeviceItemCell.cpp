/*
 * Draws one row for a device connected to the router. The row holds a model icon with an admin
 * badge, the name with an optional speed-limit mark, upload and download speeds, and a signal
 * image with a "5G" label that shows only for Wi-Fi devices on `connect_point` 2 or above. Wired
 * devices with `net_control` 2 get a cut-off image instead. A tappable arrow sits at the right.
 * setDevice fills the views and requests layout. layoutSubviews places everything from the content
 * bounds, giving the speeds and the name the room between the admin badge and the signal image. An
 * arrow tap is reported to `eventDelegate` as open or close according to the slide state, and
 * changeIndicatorState turns the arrow to match.
 */
#include "screens/wifi/TAVODeviceItemCell.h"

#include <algorithm>
#include <cmath>

#include "core/app/TAVOImageGetter.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kIconX = 13;
constexpr double kIconSide = 36;
constexpr double kNameGap = 13;
constexpr double kNameToSignal = 10;
constexpr double kArrowSide = 20;
constexpr double kArrowRight = 10;
constexpr double kArrowTop = 10;
constexpr double kSignalWidth = 20;
constexpr double kSignalHeight = 16;
constexpr double kSignalToArrow = 10;
constexpr double kBandLabelHeight = 12;
constexpr double kBandFontSize = 10;
constexpr double kCutOffSide = 16;
constexpr double kSpeedIconSide = 12;
// One column for the download speed in every row, the new device's row
// (whose buttons leave it the least room) included: a speed such as
// "9.99 MB/s" fits each half.
constexpr double kSpeedColumn = 71;
constexpr double kSpeedIconGap = 3;
constexpr double kSpeedFontSize = 11;
constexpr double kNameFontSize = 16;
// A limited device's name gives up this much room to the mark.
constexpr double kLimitRoom = 45;
constexpr double kLimitGap = 5;
constexpr double kLimitTop = 13;
constexpr double kLimitWidth = 30;
constexpr double kLimitFontSize = 10;
constexpr int kLimitBorderGrey = 85;

// Colour of the "5G" text under the signal image.
ui::Color bandGreen() { return ui::Color::rgb255(10, 167, 75); }

// A null name gives an image view with no image set.
std::shared_ptr<ui::ImageView> namedImageView(const char* name) {
    auto view = ui::ImageView::create();
    if (name) view->setImage(ui::Image::imageNamed(name));
    return view;
}

}  // namespace

// Every subview is created once per cell and reused for each device. The cell draws no selection
// highlight, since rows act through their slide buttons and the arrow.
void TAVODeviceItemCell::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
    SlideTableViewCell::initWithStyle(style, reuseIdentifier);
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    const auto content = contentView();

    iconView_ = namedImageView("device_icon_phone");
    adminView_ = namedImageView("device-list_admin");
    // Hidden until setIsLocal(true) marks the phone's own device.
    adminView_->setHidden(true);
    name_ = ui::Label::create();
    name_->setFont(ui::Font::systemFontOfSize(kNameFontSize));
    name_->setTextColor(ui::Color::white(0.2));
    name_->setBackgroundColor(ui::Color::clearColor());
    name_->setLineBreakMode(ui::LineBreakMode::TruncatingTail);
    uploadIndicator_ = namedImageView("speed_upload_mywifi");
    downloadIndicator_ = namedImageView("speed_down_mywifi");
    // Takes the two label members by address so both speed labels are created and styled alike.
    for (auto* label : {&uploadSpeed_, &downloadSpeed_}) {
        *label = ui::Label::create();
        (*label)->setFont(ui::Font::systemFontOfSize(kSpeedFontSize));
        (*label)->setTextColor(ui::Color::white(0.4));
        (*label)->setBackgroundColor(ui::Color::clearColor());
    }
    strengthIndicator_ = namedImageView("device_icon_wifi_none");
    labelFor5G_ = ui::Label::create();
    labelFor5G_->setText("5G");
    labelFor5G_->setTextAlignment(ui::TextAlignment::Center);
    labelFor5G_->setFont(ui::Font::systemFontOfSize(kBandFontSize));
    labelFor5G_->setTextColor(bandGreen());
    labelFor5G_->setBackgroundColor(ui::Color::clearColor());
    disconnectIndicator_ = namedImageView("device-list_wifiline_off");
    disconnectIndicator_->setHidden(true);

    expendIndicator_ = namedImageView("icon_close_cell");
    expendIndicator_->setUserInteractionEnabled(true);
    auto tap = ui::TapGestureRecognizer::create();
    // The recognizer belongs to a subview of the cell, so a strong capture would keep the cell
    // alive through its own child.
    std::weak_ptr<TAVODeviceItemCell> weak = self<TAVODeviceItemCell>();
    tap->addTarget(self<TAVODeviceItemCell>(), "expendIndicatorIsClicked", [weak](ui::GestureRecognizer&) {
        if (auto cell = weak.lock()) cell->expendIndicatorIsClicked();
    });
    expendIndicator_->addGestureRecognizer(tap);

    limitMark_ = ui::View::create();
    limitMark_->layer()->setBorderWidth(1);
    limitMark_->layer()->setBorderColor(ui::Color::rgb255(kLimitBorderGrey, kLimitBorderGrey, kLimitBorderGrey));
    // The mark starts hidden. setDevice shows it only for speed-limited devices, and its label is
    // a subview, so the two hide together.
    limitMark_->setHidden(true);
    limitLabel_ = ui::Label::create();
    limitLabel_->setText(kLimitMarkText);
    limitLabel_->setTextAlignment(ui::TextAlignment::Center);
    limitLabel_->setFont(ui::Font::systemFontOfSize(kLimitFontSize));
    limitLabel_->setTextColor(ui::Color::rgb255(kLimitBorderGrey, kLimitBorderGrey, kLimitBorderGrey));
    limitLabel_->setBackgroundColor(ui::Color::clearColor());
    limitMark_->addSubview(limitLabel_);

    for (const ui::ViewPtr& v :
         std::initializer_list<ui::ViewPtr>{iconView_, adminView_, name_, uploadIndicator_, uploadSpeed_,
                                            downloadIndicator_, downloadSpeed_, strengthIndicator_, labelFor5G_,
                                            disconnectIndicator_, expendIndicator_, limitMark_})
        content->addSubview(v);
}

// Strength 80 and up is full, 60–79 three bars, 40–59 two, 1–39 one, and 0 or below none. For
// example, 65 gives three bars.
const char* TAVODeviceItemCell::strengthImageName(int strength) {
    if (strength >= 80) return "device_icon_wifi_full";
    if (strength >= 60) return "device_icon_wifi_three";
    if (strength >= 40) return "device_icon_wifi_two";
    if (strength >= 1) return "device_icon_wifi_one";
    return "device_icon_wifi_none";
}

// A null device leaves the row showing the previous device.
void TAVODeviceItemCell::setDevice(const TAVORouterJoiningDevicePtr& device) {
    if (!device) return;
    device_ = device;
    name_->setText(TAVOImageGetter::getShowNameFromDevice(
        {device->alias, device->end_type_id, device->end_type, device->end_name}));
    // The name's text height is measured once per device and used as the limit mark's height in
    // placeNameAndLimitMark.
    nameTextHeight_ = name_->font().sizeOfString(name_->text()).height;
    setSpeed(device->end_spdup, device->end_spddown);
    if (device->is_wifi == 1) {
        iconView_->setImage(TAVOImageGetter::getDeviceModelIconById(device->end_type_id));
        const bool on5G = device->connect_point >= 2;
        strengthIndicator_->setHidden(!on5G);
        labelFor5G_->setHidden(!on5G);
        // Only 5G connections show a signal, and they always get the full-strength image.
        if (on5G) setStrength(100);
        disconnectIndicator_->setHidden(true);
    } else {
        strengthIndicator_->setHidden(true);
        labelFor5G_->setHidden(true);
        // For wired devices, the cut-off image shows only when `net_control` is 2.
        disconnectIndicator_->setHidden(device->net_control != 2);
        iconView_->setImage(ui::Image::imageNamed("device-list_pc"));
    }
    limitMark_->setHidden(!device->isLimitSpeed);
    // Layout is redone because the limit mark's visibility changes how wide the name may be.
    setNeedsLayout();
}

void TAVODeviceItemCell::setIsLocal(bool isLocal) {
    isLocal_ = isLocal;
    adminView_->setHidden(!isLocal);
}

void TAVODeviceItemCell::setSpeed(double up, double down) {
    uploadSpeed_->setText(TAVOCommonUtility::convertSpeedToStandardValueWithBlankSpace(up));
    downloadSpeed_->setText(TAVOCommonUtility::convertSpeedToStandardValueWithBlankSpace(down));
}

void TAVODeviceItemCell::setStrength(int strength) {
    strengthIndicator_->setImage(ui::Image::imageNamed(strengthImageName(strength)));
}

void TAVODeviceItemCell::changeIndicatorState(bool atRest) {
    // At rest the arrow is unturned. Open, it is turned a quarter turn.
    expendIndicator_->setTransform(atRest ? cg::AffineTransformIdentity : cg::AffineTransformMakeRotation(M_PI_2));
}

void TAVODeviceItemCell::expendIndicatorIsClicked() {
    auto d = eventDelegate();
    // With no event delegate, a tap does nothing.
    if (!d) return;
    // Mid-swipe (neither open nor closed) the arrow means nothing.
    if (cellState() == SlideCellState::Right)
        d->cellEvent(*this, kEventClose);
    else if (cellState() == SlideCellState::Center)
        d->cellEvent(*this, kEventOpen);
}

// Both limits read frames set in layoutSubviews, so they are valid only after the badge and signal
// have been placed. A hidden signal image still keeps its frame, so its room is reserved on every
// row.
double TAVODeviceItemCell::nameLeft() const { return cg::RectGetMaxX(adminView_->frame()) + kNameGap; }

double TAVODeviceItemCell::nameRightLimit() const { return strengthIndicator_->frame().origin.x - kNameToSignal; }

void TAVODeviceItemCell::layoutSubviews() {
    SlideTableViewCell::layoutSubviews();
    const cg::Rect b = contentView()->bounds();
    const double h = b.size.height;
    // Centres the icon vertically. For a 60-point row, iconY = ceil((60 - 36) / 2) = 12.
    const double iconY = std::ceil((h - kIconSide) / 2);
    iconView_->setTransform(cg::AffineTransformIdentity);
    iconView_->setFrame(cg::RectMake(kIconX, iconY, kIconSide, kIconSide));
    // Pins the badge to the icon's bottom-right corner, using 14×14 when there is no image.
    const cg::Size admin = adminView_->image() ? adminView_->image()->size() : cg::Size{14, 14};
    adminView_->setFrame(cg::RectMake(kIconX + kIconSide - admin.width, iconY + kIconSide - admin.height,
                                      admin.width, admin.height));

    const double arrowX = b.size.width - kArrowRight - kArrowSide;
    // A view's frame is only meaningful under the identity transform. The rotation is lifted while
    // the frame is set and then put back, so an open row's arrow stays turned.
    const cg::AffineTransform turn = expendIndicator_->transform();
    expendIndicator_->setTransform(cg::AffineTransformIdentity);
    expendIndicator_->setFrame(cg::RectMake(arrowX, kArrowTop, kArrowSide, kArrowSide));
    expendIndicator_->setTransform(turn);

    // Speeds are centred on the line two thirds down the row. For a 60-point row, topPart = 40 and
    // signalY = floor((40 - 16) / 2) = 12.
    const double topPart = std::floor(h * 2 / 3);
    // For a 320-point row, arrowX = 320 - 10 - 20 = 290 and signalX = 290 - 10 - 20 = 260.
    const double signalX = arrowX - kSignalToArrow - kSignalWidth;
    const double signalY = std::floor((topPart - kSignalHeight) / 2);
    strengthIndicator_->setFrame(cg::RectMake(signalX, signalY, kSignalWidth, kSignalHeight));
    // The "5G" label is 10 points wider than the signal image and centred under it.
    labelFor5G_->setFrame(cg::RectMake(signalX - 5, signalY + kSignalHeight, kSignalWidth + 10, kBandLabelHeight));
    disconnectIndicator_->setFrame(cg::RectMake(signalX + (kSignalWidth - kCutOffSide) / 2,
                                                std::floor((h - kCutOffSide) / 2), kCutOffSide, kCutOffSide));

    // The two speeds share the room the name has, so that nothing at the
    // row's right (the new-device buttons) covers them; the download speed
    // stands in the same column in every row.
    const double x = nameLeft();
    // Example: a badge ending at x 49 gives x = 62. A signal at 260 gives a limit of 250, so room
    // = 188, column = min(71, 94) = 71 and labelWidth = 71 - 12 - 3 = 56. With only 100 points of
    // room, column = 50 and labelWidth = 35.
    const double room = std::max(0.0, nameRightLimit() - x);
    const double column = std::min(kSpeedColumn, std::floor(room / 2));
    const double labelWidth = std::max(0.0, column - kSpeedIconSide - kSpeedIconGap);
    // The icons straddle the two-thirds line. The labels are 4 points taller and start 2 points
    // higher, so text and icon share a centre.
    const double speedY = topPart - kSpeedIconSide / 2;
    uploadIndicator_->setFrame(cg::RectMake(x, speedY, kSpeedIconSide, kSpeedIconSide));
    uploadSpeed_->setFrame(
        cg::RectMake(x + kSpeedIconSide + kSpeedIconGap, speedY - 2, labelWidth, kSpeedIconSide + 4));
    downloadIndicator_->setFrame(cg::RectMake(x + column, speedY, kSpeedIconSide, kSpeedIconSide));
    downloadSpeed_->setFrame(
        cg::RectMake(x + column + kSpeedIconSide + kSpeedIconGap, speedY - 2, labelWidth, kSpeedIconSide + 4));
    // Runs last because it reads the signal frame placed above.
    placeNameAndLimitMark();
}

// The name fills the top two thirds of the row up to the signal. When the limit mark shows, the
// name instead stops `kLimitRoom` before the signal's centre minus the gap. Example: signal centre
// 270 and x 62 give (270 - 10) - 62 - 45 = 153 against 188, so the width is 153 and the mark
// starts at 62 + 153 + 5 = 220.
void TAVODeviceItemCell::placeNameAndLimitMark() {
    const cg::Rect b = contentView()->bounds();
    const double x = nameLeft();
    const double height = std::floor(b.size.height * 2 / 3);
    double width = nameRightLimit() - x;
    if (!limitMark_->isHidden()) {
        const double signalMid = cg::RectGetMidX(strengthIndicator_->frame());
        width = std::min(width, (signalMid - kNameToSignal) - x - kLimitRoom);
    }
    // A negative width on a narrow row becomes zero.
    name_->setFrame(cg::RectMake(x, 0, std::max(0.0, width), height));
    if (!limitMark_->isHidden()) {
        limitMark_->setFrame(cg::RectMake(cg::RectGetMaxX(name_->frame()) + kLimitGap, kLimitTop, kLimitWidth,
                                          nameTextHeight_));
        limitLabel_->setFrame(limitMark_->bounds());
    }
}
