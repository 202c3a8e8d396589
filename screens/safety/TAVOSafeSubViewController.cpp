/*
 * Drives a protection screen whose one button turns a protection on or off. The headline, the
 * button's look, the background gradient and each row's status all follow the status set by
 * setSwitcherStatus. A tap moves On or Off to a turning status and locks the button. requestOK
 * then cross-fades the rows' statuses one after another before settling the final status, and
 * requestNG falls back to the status before the tap. The views must be built before any status is
 * set, because setSwitcherStatus writes to the label, button and gradient; an optional help view,
 * chosen by tagForHelpView(), opens as a popup from the right bar item.
 */
#include "screens/safety/TAVOSafeSubViewController.h"

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewAnimation.h"
#include "screens/safety/TAVOSafetyStyle.h"
#include "uikit/LXCommodityStyleModifiers.h"
#include "uikit/UIViewControllerPUPopupViewController.h"
#include "widgets/TAVOPopupViewController.h"
#include "widgets/TAVOSettingSelectCell.h"
#include "widgets/UITableViewCellSeperator.h"
#include "widgets/UIViewLights.h"

namespace {

// Cap width in points for both the left and top caps of the stretched button images, so their
// rounded ends keep their size as the button widens.
constexpr double kButtonCap = 8;
constexpr double kButtonWidth = 260;
constexpr double kButtonHeight = 43;
// A tiny font for the line break between the headline's two lines keeps the gap between them
// small.
constexpr double kJoinFontSize = 5;
const ui::Color kDarkButtonTitle = ui::Color::rgb255(68, 68, 68);

// Header positions: every top is an offset below the navigation bar, and flashSide is the side of
// the square flash image.
struct Layout {
    double flashSide, flashTop, titleTop, titleHeight, buttonTop, tableTop;
};

// The tall (4-inch) layout spreads the header wider. With the bar ending at 64, tall puts the
// flash at 80, the title at 204, the button at 278 and the table from 336; the short layout gives
// 72, 164, 226 and 278.
Layout layoutFor(double navBottom, bool tall) {
    if (tall) return {120, navBottom + 16, navBottom + 140, 64, navBottom + 214, navBottom + 272};
    return {90, navBottom + 8, navBottom + 100, 56, navBottom + 162, navBottom + 214};
}

// Styles one headline line in white, centred on the tall layout and left-aligned otherwise,
// wrapping by character; its line spacing is a third of the point size, about 5.67 for 17 pt.
ns::AttributedStringPtr line(const std::string& text, const ui::Font& font) {
    auto out = TAVOSafetyStyle::styled(text, font, ui::Color::whiteColor());
    const bool tall = TAVOCommonUtility::is4InchScreen();
    LXCommodityStyleModifiers::setTextAlignment(*out, tall ? ct::TextAlignment::Center : ct::TextAlignment::Left,
                                                ct::LineBreakMode::CharWrapping);
    const float spacing = static_cast<float>(font.pointSize() / 3);
    LXCommodityStyleModifiers::modifyParagraphStyles(*out, [spacing](LXParagraphStyle& s) { s.lineSpacing = spacing; });
    return out;
}

}  // namespace

void TAVOSafeSubViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    hidesBottomBarWhenPushed = true;
    view()->setBackgroundColor(TAVOSafetyStyle::pageBackground());
    navBar()->setBgImage(nullptr);
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleBackArrow);
    navBar()->setTitle(titleForViewController, ui::Color::whiteColor());
    // Must run before setCenterVertically and setSwitcherStatus, which use the views made here.
    buildViews();
    titleLabel_->setCenterVertically(true);
    // The first status is drawn without animation, taken from isSwitcherON().
    setSwitcherStatus(isSwitcherON() ? StatusOn : StatusOff, false);
    if (tagForHelpView() != 0) navBar()->setRightBarItemImage(ui::Image::imageNamed(kHelpImageName));
}

// Stacks, back to front, the gradient, flash image, headline, button and table, then raises the
// navigation bar above them all; the table takes whatever height is left below the layout's
// tableTop.
void TAVOSafeSubViewController::buildViews() {
    const cg::Rect b = view()->bounds();
    const bool tall = TAVOCommonUtility::is4InchScreen();
    const Layout l = layoutFor(cg::RectGetMaxY(navBar()->frame()), tall);

    // Inserted at index 0 so it stays behind every other subview, and it stretches with the view.
    gradientView_ = TAVOGradientView::create(b);
    gradientView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    view()->insertSubviewAtIndex(gradientView_, 0);

    // Centred horizontally: on a 320-point-wide view the tall 120-point image starts at x 100.
    flashImageView_ = ui::ImageView::create(cg::RectMake((b.size.width - l.flashSide) / 2, l.flashTop, l.flashSide, l.flashSide));
    flashImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    view()->addSubview(flashImageView_);

    titleLabel_ = LXAttributedLabel::create(cg::RectMake(20, l.titleTop, b.size.width - 40, l.titleHeight));
    titleLabel_->setBackgroundColor(ui::Color::clearColor());
    titleLabel_->setNumberOfLines(0);
    view()->addSubview(titleLabel_);

    buttonEnable_ = ui::Button::create(cg::RectMake((b.size.width - kButtonWidth) / 2, l.buttonTop, kButtonWidth, kButtonHeight));
    buttonEnable_->setBackgroundColor(ui::Color::clearColor());
    buttonEnable_->addTarget(self<TAVOSafeSubViewController>(), &TAVOSafeSubViewController::clickEnableButton,
                             "clickEnableButton", ui::ControlEventTouchUpInside);
    view()->addSubview(buttonEnable_);

    tableView_ = ui::TableView::create(cg::RectMake(0, l.tableTop, b.size.width, b.size.height - l.tableTop));
    tableView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleHeight);
    auto self = this->self<TAVOSafeSubViewController>();
    tableView_->setDataSource(self);
    tableView_->setTableDelegate(self);
    // The table draws no separators itself; cellForRowAtIndexPath adds a top line to each row and
    // a bottom line only to the last.
    tableView_->separatorStyle = 0;
    tableView_->setBackgroundColor(TAVOSafetyStyle::pageBackground());
    view()->addSubview(tableView_);
    view()->bringSubviewToFront(navBar());
}

// The help view is looked up on each appearance; without one, pressing the right item does
// nothing.
void TAVOSafeSubViewController::viewDidAppear(bool animated) {
    TAVOWIFIViewControler::viewDidAppear(animated);
    if (tagForHelpView() == 0) return;
    helpsView_ = TAVOHelpsView::helpViewWithTag(tagForHelpView());
    if (helpsView_) helpsView_->setDelegate(self<TAVOSafeSubViewController>());
}

// Shows the help view in a popup over this view; dismissHelpsView closes it when the help view
// asks.
void TAVOSafeSubViewController::rightNavItemPressed() {
    if (!helpsView_) return;
    auto popup = TAVOPopupViewController::popupViewControllerWithChildView(helpsView_);
    popup->setParentView(view());
    UIViewControllerPUPopupViewController::presentPopupViewController(self<TAVOSafeSubViewController>(), popup, 0);
}

void TAVOSafeSubViewController::dismissHelpsView(TAVOHelpsView&) {
    UIViewControllerPUPopupViewController::dismissPopupViewControllerWithanimationType(self<TAVOSafeSubViewController>(), 0);
}

// Only the settled On and Off statuses respond: the change is reported through
// userDidChangeSwitcher and the matching turning status is shown. The button then stays locked
// until requestOK's steps finish or requestNG restores it. A tap during a turning status returns
// early and leaves the button as it is.
void TAVOSafeSubViewController::clickEnableButton() {
    if (switcherStatus_ == StatusOn) {
        userDidChangeSwitcher(false);
        setSwitcherStatus(StatusTurningOff, true);
    } else if (switcherStatus_ == StatusOff) {
        userDidChangeSwitcher(true);
        setSwitcherStatus(StatusTurningOn, true);
    } else {
        return;
    }
    buttonEnable_->setUserInteractionEnabled(false);
}

// Starts the row-by-row reveal from row 0, in the direction given by isSwitcherON().
void TAVOSafeSubViewController::requestOK() { animateSteps(isSwitcherON() ? StepOn : StepOff, 0); }

// A failed request restores the status before the tap: turning on goes back to Off, and any other
// status, such as turning off, goes to On.
void TAVOSafeSubViewController::requestNG() {
    setSwitcherStatus(switcherStatus_ == StatusTurningOn ? StatusOff : StatusOn, true);
    buttonEnable_->setUserInteractionEnabled(true);
}

// Cross-fades the status label of the row at index, then schedules the next row after
// kStepInterval; after the last row it sets the final status and unlocks the button. With 3 items,
// rows 0, 1 and 2 change one interval apart and the status settles right after row 2; with no
// items the status settles at once.
void TAVOSafeSubViewController::animateSteps(int kind, long index) {
    const long count = static_cast<long>(securityItems.size());
    if (index < count) {
        // A row whose cell the table doesn't hand back as a TAVOSettingSelectCell is skipped, but
        // it still takes up its interval.
        if (auto cell = std::dynamic_pointer_cast<TAVOSettingSelectCell>(tableView_->cellForRowAtIndexPath({0, index}))) {
            auto label = cell->statusLabel();
            const int shown = kind == StepOn ? StatusOn : StatusOff;
            ui::ViewAnimation::transition(label, kTransitionSeconds, ui::ViewAnimationOptionTransitionCrossDissolve, [label, shown] {
                label->setText(statusTextForStatus(shown));
                label->setTextColor(statusColorForStatus(shown));
            });
        }
    }
    if (index + 1 < count) {
        // Each row is reached through its own one-shot timer rather than a loop, so the fades come
        // one interval apart.
        stepTimer_.start(kStepInterval, false, [this, kind, index] { animateSteps(kind, index + 1); });
        return;
    }
    setSwitcherStatus(kind == StepOff ? StatusOff : StatusOn, true);
    buttonEnable_->setUserInteractionEnabled(true);
}

// The mask becomes the picture only when the view has none yet; the lights animation runs over it
// on each call.
void TAVOSafeSubViewController::startFlashingUsingMaskImage(const std::string& maskName) {
    auto mask = ui::Image::imageNamed(maskName);
    if (!flashImageView_->image()) flashImageView_->setImage(mask);
    UIViewLights::animateLights(flashImageView_, mask);
}

// A turning-on status already reads as ON and turning off as OFF, in both text and colour.
std::string TAVOSafeSubViewController::statusTextForStatus(int status) {
    return TAVOLocalizedString(status == StatusOn || status == StatusTurningOn ? "protection ON" : "protection OFF");
}

ui::Color TAVOSafeSubViewController::statusColorForStatus(int status) {
    return status == StatusOn || status == StatusTurningOn ? TAVOSafetyStyle::safeGreen() : TAVOSafetyStyle::warningRed();
}

// On and Off get two lines, a title and a subtitle, joined by a small-font line break. The turning
// statuses get only their title, and any other status gets an empty string. Off keeps the default
// fonts, bold 17 and system 16, while On uses its own title and subtitle fonts.
ns::AttributedStringPtr TAVOSafeSubViewController::headlineForStatus(int status) const {
    std::string first, second;
    ui::Font firstFont = ui::Font::boldSystemFontOfSize(17), secondFont = ui::Font::systemFontOfSize(16);
    switch (status) {
    case StatusOn:
        first = titleOn;
        firstFont = titleFontOn();
        // A positive block count is formatted into subtitleBlockCountFormat, so a blockCount of 3
        // fills that format; zero or less keeps the plain subtitleOn.
        second = blockCount > 0 ? ns::format(subtitleBlockCountFormat, blockCount) : subtitleOn;
        secondFont = subtitleFontOn();
        break;
    case StatusOff:
        first = titleOff;
        second = subtitleOff;
        break;
    case StatusTurningOn: first = titleTurningOn; break;
    case StatusTurningOff: first = titleTurningOff; break;
    default: return ns::AttributedString::create("");
    }
    auto text = line(first, firstFont);
    if (status == StatusOn || status == StatusOff) {
        text->appendAttributedString(*line("\r\n", ui::Font::systemFontOfSize(kJoinFontSize)));
        auto lower = line(second, secondFont);
        // The first run of digits in the lower line, such as the block count, is drawn in the deep
        // figure green.
        TAVOSafetyStyle::colourFirstNumber(*lower, TAVOSafetyStyle::safeFigure());
        text->appendAttributedString(*lower);
    }
    return text;
}

// On and turning off use the dark title colour and the btn02 images; Off and turning on use a
// white title and the btn01 images. A status outside the four clears the title, the title colour
// and both background images.
void TAVOSafeSubViewController::applyButton(int status) {
    const bool dark = status == StatusOn || status == StatusTurningOff;
    std::optional<std::string> title;
    if (status == StatusOn) title = buttonTitleTurnOff;
    else if (status == StatusOff) title = buttonTitleTurnOn;
    else if (status == StatusTurningOn) title = TAVOLocalizedString("turning on...");
    else if (status == StatusTurningOff) title = TAVOLocalizedString("turning off...");
    const bool known = status >= StatusOn && status <= StatusTurningOff;
    auto stretched = [](const char* name) {
        auto image = ui::Image::imageNamed(name);
        // A missing image gives no background image rather than a stretch of nothing.
        return image ? image->stretchableImageWithLeftCapWidth(static_cast<long>(kButtonCap), static_cast<long>(kButtonCap)) : nullptr;
    };
    buttonEnable_->setTitle(title, ui::ControlStateNormal);
    buttonEnable_->setTitleColor(known ? ui::OptionalColor(dark ? kDarkButtonTitle : ui::Color::whiteColor()) : std::nullopt,
                                 ui::ControlStateNormal);
    buttonEnable_->setBackgroundImage(known ? stretched(dark ? "public_btn02" : "public_btn01") : nullptr, ui::ControlStateNormal);
    buttonEnable_->setBackgroundImage(known ? stretched(dark ? "public_btn02_pre" : "public_btn01_pre") : nullptr,
                                      ui::ControlStateHighlighted);
}

// Stores the status first, then builds the headline once and shares it between both paths. When
// animated, the button and the headline cross-fade in two separate transitions; otherwise both
// change at once. The gradient repaints only for On and Off, so a turning status keeps the
// previous gradient.
void TAVOSafeSubViewController::setSwitcherStatus(int status, bool animated) {
    switcherStatus_ = status;
    auto headline = headlineForStatus(status);
    auto apply = [this, status, headline] {
        applyButton(status);
        titleLabel_->setAttributedText(headline);
    };
    if (animated) {
        auto button = buttonEnable_;
        auto label = titleLabel_;
        ui::ViewAnimation::transition(button, kTransitionSeconds, ui::ViewAnimationOptionTransitionCrossDissolve,
                                      [this, status] { applyButton(status); });
        ui::ViewAnimation::transition(label, kTransitionSeconds, ui::ViewAnimationOptionTransitionCrossDissolve,
                                      [label, headline] { label->setAttributedText(headline); });
    } else {
        apply();
    }
    if (status == StatusOn) TAVOSafetyStyle::paint(*gradientView_, TAVOSafetyStyle::safeGradient(), animated);
    else if (status == StatusOff) TAVOSafetyStyle::paint(*gradientView_, TAVOSafetyStyle::warningGradient(), animated);
}

// Each cell is set up once, when it is created; a reused cell only gets its row's content. A row
// past the end of securityItems comes back with no content filled in.
ui::TableViewCellPtr TAVOSafeSubViewController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TAVOSettingSelectCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = TAVOSettingSelectCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(ui::Color::whiteColor());
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        cell->iconImage()->setContentMode(ui::ContentMode::ScaleAspectFit);
        cell->iconImage()->setFrame(cg::RectMake(0, 0, kIconSide, kIconSide));
        cell->setManualLayout(true);
        cell->arrowView()->setImage(nullptr);
        cell->arrowView()->setHidden(true);
        cell->statusLabel()->setTextAlignment(ui::TextAlignment::Right);
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= securityItems.size()) return cell;
    const auto& item = securityItems[row];
    // The image name is item.image formatted with a 1-based number: row 0 asks for image number 1.
    cell->iconImage()->setImage(ui::Image::imageNamed(ns::format(item.image, static_cast<int>(row + 1))));
    cell->settingTitle()->setText(item.title);
    // Rows show the screen's current status, so a reload during turning on shows ON and during
    // turning off shows OFF.
    cell->statusLabel()->setText(statusTextForStatus(switcherStatus_));
    cell->statusLabel()->setTextColor(statusColorForStatus(switcherStatus_));
    showTopSeparatorLine(cell, true, indexPath);
    // Every row gets a top line, and only the last row gets a bottom line.
    showBottomSeperatorLine(cell, row + 1 == securityItems.size());
    return cell;
}
