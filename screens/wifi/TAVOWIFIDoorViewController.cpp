/*
 * Runs the Wi-Fi door screen. A round button switches the router's Wi-Fi on and off, with rings
 * spreading around it while it is on, and two switch rows turn the scheduled opening and closing
 * times on and off. Requests go out through the account manager, and viewDidLoad registers
 * handlers for the answers to four request kinds. Row type 1 is the open row and 2 the close row
 * throughout, read back from each answer's sent parameters. switchPending_ marks a row whose
 * switch change awaits an answer, so a refusal flips only that switch back. A time picked in the
 * popover goes out as a timer setting, and the popover closes once the router accepts it.
 */
#include "screens/wifi/TAVOWIFIDoorViewController.h"

#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/ui/ImageView.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/records/TAVOWIFITime.h"
#include "protocol/requests/catalogue/TAVORouterCloseWIFITimerRequest.h"
#include "protocol/requests/catalogue/TAVORouterGetWIFITimeRequest.h"
#include "protocol/requests/catalogue/TAVORouterSetWIFITimeRequest.h"
#include "protocol/requests/catalogue/TAVORouterWIFIWorkControlRequest.h"
#include "screens/wifi/TAVOHealthModeViewController.h"

namespace {

constexpr const char* kInitialOpen = "09:00";
constexpr const char* kInitialClose = "23:00";
constexpr const char* kFallbackOpen = "06:00";
constexpr const char* kFallbackClose = "23:00";
constexpr double kWaveHeight = 200;
constexpr double kWaveExtraTall = 100;
constexpr int kWaveCount = 5;
constexpr double kWaveAlpha = 0.22;
constexpr int kLoadRadiusExtraTall = 80;
constexpr int kRadiusExtraTall = 40;
constexpr int kRadiusExtraShort = 20;
constexpr double kCaptionHeight = 24;
constexpr double kCaptionGap = 8;
constexpr double kRowsTop = 20;
constexpr double kPickerHeight = 380;
// The popover hangs this far below the screen: its confirm button ends a
// small margin above the bottom edge (the taller content is blank below it).
constexpr double kPickerBottomMargin = 8;
// For a picker content height of 300, this is 380 − 300 − 8 = 72 points below the view's bottom.
constexpr double kPickerDrop = kPickerHeight - TAVODatePickerViewController::kContentHeight - kPickerBottomMargin;
// Between a row's name and its time.
constexpr const char* kTimeGap = "    ";
constexpr int kMaxPadding = 8;
// The caption names what a press does, in words that cannot be read as
// the state ("On" under a grey button was).
constexpr const char* kTurnOnKey = "turn wifi on";
constexpr const char* kTurnOffKey = "turn wifi off";
constexpr const char* kOffImage = "bg_wifi_close_btn_appcenter";
constexpr const char* kOffPressedImage = "bg_wifi_close_btn_press_appcenter";
constexpr const char* kOnImage = "bg_wifi_open_btn_appcenter";
constexpr const char* kOnPressedImage = "bg_wifi_open_btn_press_appcenter";

ui::Color green() { return ui::Color::rgb255(10, 167, 75); }

// The type a timer answer was for, from the parameters it was sent with; 0 when unknown.
int answeredType(const ns::Dictionary& userInfo) { return userInfo["param"]["type"].intValue(); }

}  // namespace

std::shared_ptr<TAVOWIFIDoorViewController> TAVOWIFIDoorViewController::create() {
    auto screen = make<TAVOWIFIDoorViewController>();
    screen->hidesBottomBarWhenPushed = true;
    return screen;
}

void TAVOWIFIDoorViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    hidesBottomBarWhenPushed = true;
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(TAVOLocalizedString("WIFI door"));

    const bool tall = TAVOCommonUtility::is4InchScreen();
    const double w = view()->bounds().size.width;
    const double h = view()->bounds().size.height;
    // The navigation bar's bottom edge: the wave view, button, caption and rows stack down from
    // here.
    const double top = navBar()->frame().size.height + navBar()->frame().origin.y;
    // 300 high on tall screens, 200 on others.
    const double waveHeight = kWaveHeight + (tall ? kWaveExtraTall : 0);
    waveView_ = TAVOWaveView::create(cg::RectMake(0, top, w, waveHeight));
    waveView_->setBackgroundColor(ui::Color::clearColor());
    // Soft rings in the button's green: the Wi-Fi is sending.
    waveView_->setFillColor(green().colorWithAlphaComponent(kWaveAlpha));
    view()->addSubview(waveView_);
    // The rings run from load. updateView at the end stops them again unless wifiOpen_ is true.
    startAnimation(true);

    auto self = this->self<TAVOWIFIDoorViewController>();
    doorButton_ = ui::Button::create();
    doorButton_->setBackgroundImage(ui::Image::imageNamed(kOffImage), ui::ControlStateNormal);
    doorButton_->setBackgroundImage(ui::Image::imageNamed(kOffPressedImage), ui::ControlStateHighlighted);
    const auto image = ui::Image::imageNamed(kOffImage);
    // Without the image, the button falls back to 120 by 120.
    const cg::Size size = image ? image->size() : cg::SizeMake(120, 120);
    // In the middle of the wave view, where the rings spread from.
    doorButton_->setFrame(
        cg::RectMake((w - size.width) / 2, top + (waveHeight - size.height) / 2, size.width, size.height));
    doorButton_->addTarget(self, &TAVOWIFIDoorViewController::changeDoor, "changeDoor", ui::ControlEventTouchUpInside);
    view()->addSubview(doorButton_);

    const double greyTop = top + waveHeight;
    auto grey = ui::View::create(cg::RectMake(0, greyTop, w, h - greyTop));
    grey->setBackgroundColor(ui::Color::rgb255(250, 250, 250));
    view()->addSubview(grey);

    // The rings fill the wave view down to its bottom edge: the caption
    // stands just below it, clear of them, above the rows.
    doorIntroduceLabel_ = ui::Label::create(cg::RectMake(0, greyTop + kCaptionGap, w, kCaptionHeight));
    doorIntroduceLabel_->setTextAlignment(ui::TextAlignment::Center);
    doorIntroduceLabel_->setTextColor(ui::Color::white(0.2));
    view()->addSubview(doorIntroduceLabel_);
    // The first row starts 20 below the caption. The second sits one row height under it, and its
    // top line is hidden.
    const double rowsTop = cg::RectGetMaxY(doorIntroduceLabel_->frame()) + kRowsTop;
    openWIFICell_ = makeRow(rowsTop, true);
    closeWIFICell_ = makeRow(rowsTop + kRowHeight, false);
    closeWIFICell_->topLine()->setHidden(true);

    TAVORequestAnswers::listen<TAVORouterWIFIWorkControlRequest>(
        self,
        [this](const ns::Value&, const ns::Dictionary&) {
            dismissToast();
            wifiOpen_ = newState_;
            updateView();
        },
        [this](const TAVOErrorPtr& error, const ns::Dictionary&) { showError(getErrMsgFromObject(error)); });
    TAVORequestAnswers::listen<TAVORouterGetWIFITimeRequest>(
        self,
        [this](const ns::Value& result, const ns::Dictionary&) {
            dismissToast();
            // Anything but an object is ignored, leaving the rows and the times as they were.
            auto timer = result.isObject() ? result.as<TAVOWIFITime>() : nullptr;
            if (!timer) return;
            // A reading only ever switches a row on.
            if (timer->isOpenWork) openWIFICell_->switchControl()->setOn(true);
            // A time that does not parse keeps the time held before, at first the 09:00 or 23:00
            // set below.
            if (auto open = TAVOCommonUtility::getDateFromString(timer->openTime.isString() ? timer->openTime.stringValue() : ""))
                openTimer_ = open;
            if (timer->isCloseWork) closeWIFICell_->switchControl()->setOn(true);
            if (auto close = TAVOCommonUtility::getDateFromString(timer->closeTime.isString() ? timer->closeTime.stringValue() : ""))
                closeTimer_ = close;
            updateView();
        },
        [this](const TAVOErrorPtr& error, const ns::Dictionary&) { showError(getErrMsgFromObject(error)); });
    TAVORequestAnswers::listen<TAVORouterSetWIFITimeRequest>(
        self,
        [this](const ns::Value&, const ns::Dictionary& userInfo) {
            // The time and type come from the parameters the request was sent with. This lets
            // setTimerOK tell a picker's time from a switch change by its type.
            setTimerOK(answeredType(userInfo), userInfo["param"]["time"].stringValue());
        },
        [this](const TAVOErrorPtr& error, const ns::Dictionary& userInfo) {
            showError(getErrMsgFromObject(error));
            // Type 0 from an answer without a type matches no row, so nothing is reverted.
            revertRow(answeredType(userInfo));
            updateView();
        });
    TAVORequestAnswers::listen<TAVORouterCloseWIFITimerRequest>(
        self,
        [this](const ns::Value&, const ns::Dictionary& userInfo) {
            dismissToast();
            // Success only clears the pending mark; the switch already shows off.
            rowSettled(answeredType(userInfo));
            updateView();
        },
        [this](const TAVOErrorPtr& error, const ns::Dictionary& userInfo) {
            showError(getErrMsgFromObject(error));
            revertRow(answeredType(userInfo));
            updateView();
        });

    // Defaults for the picker and the rows until getWifiTimer's answer replaces them.
    openTimer_ = TAVOCommonUtility::getDateFromString(kInitialOpen);
    closeTimer_ = TAVOCommonUtility::getDateFromString(kInitialClose);
    getWifiTimer();
    updateView();
}

TAVOSwitcherCellViewPtr TAVOWIFIDoorViewController::makeRow(double y, bool open) {
    const double w = view()->bounds().size.width;
    auto row = TAVOSwitcherCellView::create(cg::RectMake(0, y, w, kRowHeight));
    row->setBackgroundColor(ui::Color::whiteColor());
    // Each row starts off. Only a reading from the router or a tap turns it on.
    row->switchControl()->setOn(false);
    auto self = this->self<TAVOWIFIDoorViewController>();
    row->setDelegate(self);
    // The left kTapWidth of the row opens the time setting, and the switch sits beyond it.
    auto tapArea = ui::Button::create(cg::RectMake(0, 0, kTapWidth, kRowHeight));
    tapArea->addTarget(self, open ? &TAVOWIFIDoorViewController::openWIFICellTimerSetting
                                  : &TAVOWIFIDoorViewController::closeWIFICellTimerSetting,
                       "timerSetting", ui::ControlEventTouchUpInside);
    row->addSubview(tapArea);
    view()->addSubview(row);
    // The switch takes its place at the row's right end now, beside the tap area.
    row->setNeedsLayout();
    row->layoutIfNeeded();
    return row;
}

void TAVOWIFIDoorViewController::startAnimation(bool atLoad) {
    const bool tall = TAVOCommonUtility::is4InchScreen();
    const double w = waveView_->bounds().size.width;
    const double h = waveView_->bounds().size.height;
    // On tall screens, the rings reach 80 past half the width at load and 40 afterwards; on
    // others, 20. For a 320-wide view at load: 160 + 80 = 240.
    const int extra = tall ? (atLoad ? kLoadRadiusExtraTall : kRadiusExtraTall) : kRadiusExtraShort;
    waveView_->startAnimation(kWaveCount, true, cg::PointMake(w / 2, h / 2), static_cast<int>(w / 2 + extra), 0);
}

void TAVOWIFIDoorViewController::updateView() {
    // The button shows the state at a glance: solid green while the Wi-Fi
    // is on (with the waves around it), a grey ring while it is off.
    doorButton_->setBackgroundImage(ui::Image::imageNamed(wifiOpen_ ? kOnImage : kOffImage), ui::ControlStateNormal);
    doorButton_->setBackgroundImage(ui::Image::imageNamed(wifiOpen_ ? kOnPressedImage : kOffPressedImage),
                                    ui::ControlStateHighlighted);
    if (wifiOpen_) {
        doorIntroduceLabel_->setText(TAVOLocalizedString(kTurnOffKey));
        doorIntroduceLabel_->setTextColor(ui::Color::white(0.2));
        // Started only when idle, so repeated updates do not restart the rings.
        if (!waveView_->isAnimating()) startAnimation(false);
    } else {
        doorIntroduceLabel_->setText(TAVOLocalizedString(kTurnOnKey));
        doorIntroduceLabel_->setTextColor(green());
        waveView_->stopAnimation();
    }
    // The two times stand in one column: the shorter name takes the blanks
    // that bring its time nearest the other's.
    const auto names = alignedNames(TAVOLocalizedString("open wifi time"), TAVOLocalizedString("close wifi time"),
                                    openWIFICell_->settingTitle()->font());
    auto title = [](const TAVOSwitcherCellViewPtr& row, const std::string& name, const std::optional<ns::Date>& date,
                    const char* fallback) {
        // A time that is unset or cannot be formatted shows the fallback, 06:00 or 23:00.
        std::string time = TAVOHealthModeViewController::getDateString(date);
        if (time.empty()) time = fallback;
        row->settingTitle()->setText(name + kTimeGap + time);
        // Dark text while the row's switch is on, grey while it is off.
        row->settingTitle()->setTextColor(row->switchControl()->isOn() ? ui::Color::white(0.2) : ui::Color::grayColor());
    };
    title(openWIFICell_, names.first, openTimer_, kFallbackOpen);
    title(closeWIFICell_, names.second, closeTimer_, kFallbackClose);
}

std::pair<std::string, std::string> TAVOWIFIDoorViewController::alignedNames(std::string open, std::string close,
                                                                           const ui::Font& font) {
    // Widths include kTimeGap, as the row titles do.
    auto width = [&font](const std::string& text) { return font.sizeOfString(text + kTimeGap).width; };
    // On a tie, the close name is padded. shorter refers into the by-value copies, so the padding
    // shows in the returned pair.
    std::string& shorter = width(open) < width(close) ? open : close;
    const std::string& longer = &shorter == &open ? close : open;
    for (int i = 0; i < kMaxPadding; ++i) {
        const double gap = width(longer) - width(shorter);
        // Stops once one more space would not bring the widths closer, and after at most
        // kMaxPadding spaces. With a space 6 wide, a longer name of 100 and a shorter one of 80:
        // the spaces take it to 86, 92 and 98. A fourth would give 104, 4 off against 2, so the
        // name gets three spaces.
        if (std::fabs(width(longer) - width(shorter + " ")) >= gap) break;
        shorter += " ";
    }
    return {open, close};
}

void TAVOWIFIDoorViewController::changeDoor() {
    // newState_ waits for the answer, which applies it. A request that cannot go out (a negative
    // result) shows the generic error and changes nothing.
    newState_ = !wifiOpen_;
    if (TAVOAccountManager::shareInstance()->requestWIFIControl(newState_ ? 1 : 0) < 0) showError("");
}

void TAVOWIFIDoorViewController::getWifiTimer() {
    if (TAVOAccountManager::shareInstance()->getWifiTimer() < 0) showError("");
}

void TAVOWIFIDoorViewController::onSwithChanged(ToggleSwitch& control, TAVOSwitcherCellView& cellView) {
    // Called after the switch has already changed.
    const bool open = &cellView == openWIFICell_.get();
    auto row = open ? openWIFICell_ : closeWIFICell_;
    const std::string time = TAVOHealthModeViewController::getDateString(open ? openTimer_ : closeTimer_);
    operationForCell_ = row;
    // With no time to send, the switch goes back and no request is made.
    if (time.empty()) {
        control.setOn(!control.isOn());
        operationForCell_ = nullptr;
        return;
    }
    // Marked before sending, so a refusal puts this switch back, whether it comes at once or in
    // the router's answer.
    switchPending_[open ? 1 : 2] = true;
    // Turning on sends the row's current time as a setting; turning off closes that timer.
    if (control.isOn()) setWIFITimer(time, open ? 1 : 2);
    else closeWifiTimer(time, open ? 1 : 2);
}

void TAVOWIFIDoorViewController::setWIFITimer(const std::string& time, int type) {
    const auto token = TAVOAccountManager::shareInstance()->setWifiTimer(ns::Dictionary{{"time", time}, {"type", type}});
    if (token >= 0) {
        // On the window, so that it stays over the time picker; it stays
        // until the router answers, so a person sees the setting under way.
        ui::ViewPtr window = view()->window();
        showToastAutoDismissParentView(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("router setting in progress"), false,
                                       window ? window : view());
        return;
    }
    // A request that cannot go out reverts at once, as a refused answer would.
    showError("");
    revertRow(type);
}

void TAVOWIFIDoorViewController::closeWifiTimer(const std::string& time, int type) {
    const auto token = TAVOAccountManager::shareInstance()->closeWifiTimer(ns::Dictionary{{"time", time}, {"type", type}});
    if (token >= 0) {
        showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("router setting in progress"), false);
        return;
    }
    showError("");
    revertRow(type);
}

TAVOSwitcherCellViewPtr TAVOWIFIDoorViewController::rowOfType(int type) const {
    // 0 or any other type gives null, which the callers treat as no row.
    return type == 1 ? openWIFICell_ : type == 2 ? closeWIFICell_ : nullptr;
}

void TAVOWIFIDoorViewController::revertRow(int type) {
    // Only a row whose own switch change was refused goes back; a refused
    // picker time leaves every switch as it is.
    auto row = rowOfType(type);
    // isOn() still shows the refused change, so flipping it restores the row's previous state.
    if (row && switchPending_[static_cast<std::size_t>(type)])
        row->switchControl()->setOn(!row->switchControl()->isOn(), true);
    rowSettled(type);
}

void TAVOWIFIDoorViewController::rowSettled(int type) {
    auto row = rowOfType(type);
    if (!row) return;
    switchPending_[static_cast<std::size_t>(type)] = false;
    // operationForCell_ is cleared only when it names this row, so an operation on the other row
    // stays recorded.
    if (operationForCell_ == row) operationForCell_ = nullptr;
}

void TAVOWIFIDoorViewController::setTimerOK(int type, const std::string& time) {
    dismissToast();
    auto row = rowOfType(type);
    // Only an answer of the picker's own type closes it. A switch change answered while the picker
    // is open for the other row leaves the picker open.
    if (datePicker_ && row && datePicker_->isOpen() == (type == 1)) {
        // The row shows the time the router took.
        if (auto date = TAVOCommonUtility::getDateFromString(time)) (type == 1 ? openTimer_ : closeTimer_) = date;
        if (popover_) popover_->dismissAnimated(true);
        popover_ = nullptr;
        datePicker_ = nullptr;
    }
    // Either way, the row's pending mark is cleared and the view redrawn.
    rowSettled(type);
    updateView();
}

void TAVOWIFIDoorViewController::showTimerSettingFor(bool open) {
    const auto& row = open ? openWIFICell_ : closeWIFICell_;
    // A row that is off opens no picker.
    if (!row->switchControl()->isOn()) return;
    showUIDateTimePicker(open);
}

void TAVOWIFIDoorViewController::showUIDateTimePicker(bool open) {
    const double w = view()->bounds().size.width;
    const double h = view()->bounds().size.height;
    datePicker_ = TAVODatePickerViewController::create();
    datePicker_->setIsOpen(open);
    datePicker_->setDelegate(self<TAVOWIFIDoorViewController>());
    const auto& date = open ? openTimer_ : closeTimer_;
    // With no time held, the picker keeps its own starting date.
    if (date) datePicker_->setDate(*date);
    popover_ = PopoverController::create(datePicker_);
    popover_->setEventUnableThroughViews({datePicker_->view()});
    popover_->setContentSize(cg::SizeMake(w, kPickerHeight), false);
    popover_->showFromRect(cg::RectMake(0, h + kPickerDrop, w, kPickerHeight), view(), 2, 0);
}

void TAVOWIFIDoorViewController::dateIsSet(const ns::Date& date, TAVODatePickerViewController& picker) {
    // A time from the picker changes no switch, so a refusal has nothing to put back.
    operationForCell_ = nullptr;
    // The picker keeps which row opened it, so its date goes out as type 1 or 2.
    const int type = picker.isOpen() ? 1 : 2;
    setWIFITimer(TAVOHealthModeViewController::getDateString(date), type);
}

void TAVOWIFIDoorViewController::showError(const std::string& text) {
    // Callers pass an empty text when a request could not go out; it becomes the generic failure
    // message.
    showToast(CustomizedHUDTypeWarning, text.empty() ? TAVOLocalizedString("fail to set router setting") : text);
}
