/*
 * Runs the health mode screen: a gradient header whose picture gives way to a ring and a
 * percentage figure when the radio power maps to a reduction level, over a scrollable list with a
 * radio switch, a level control and a Wi-Fi timer switch. The timer switch's start and finish rows
 * open a time picker. viewDidLoad builds the views, then loadData asks the router for the timer
 * and the radio power. Replies flow through changeTopAndSignalView or controlWIFITimeContainer,
 * which show or hide views with short animations and then restretch the scroll view. Radio changes
 * show at once and are rolled back when the router refuses them, while a timer switch change sends
 * one request per type (1 start, 2 finish) whose ready flags decide the rows.
 */
#include "screens/wifi/TAVOHealthModeViewController.h"

#include <algorithm>
#include <cstdio>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"
#include "protocol/commands/TAVOCloseWiFiTimeCommand.h"
#include "protocol/commands/TAVOCloseWiFiTimeParser.h"
#include "protocol/commands/TAVOCommonService.h"
#include "protocol/commands/TAVOGetRadioCommand.h"
#include "protocol/commands/TAVOGetRadioParser.h"
#include "protocol/commands/TAVOGetWIFITimeCommand.h"
#include "protocol/commands/TAVOGetWiFiTimeParser.h"
#include "protocol/commands/TAVOSetWiFiTimeCommand.h"
#include "protocol/commands/TAVOSetWiFiTimeParser.h"
#include "protocol/commands/TAVOUpdateRadioCommand.h"
#include "protocol/commands/TAVOUpdateRadioParser.h"
#include "protocol/records/TAVOWIFITime.h"
#include "screens/wifi/TAVOHealthModeRingView.h"
#include "screens/wifi/TAVORadioPowerReading.h"
#include "uikit/UIViewControllerPUPopupViewController.h"
#include "widgets/TAVOPopupViewController.h"
#include "widgets/UIViewLights.h"

namespace {

// These seed the start and finish dates before the router answers; getWifiTimer overwrites them
// with the times it reads.
constexpr const char* kInitialStart = "07:00";
constexpr const char* kInitialFinish = "23:00";
// A time row shows these whenever its date is empty, as updateTimeLB does.
constexpr const char* kFallbackStart = "06:00";
constexpr const char* kFallbackFinish = "23:00";
constexpr const char* kPowerBand = "2.4G";
// This power is sent when the radio switch is turned on; setRadio stores it as the percentage that
// decides the level.
constexpr int kPowerOnReduced = 75;
// Above 75 per cent: no reduction.
constexpr int kPowerOffReduced = 85;
constexpr double kLabelX = 13;
constexpr double kFontSize = 14;
constexpr double kLineHeight = 0.5;
constexpr double kLineMargin = 13;
// Tags a row's bottom separator so that addLineToBottom and removeLineFromBottom can find it, and
// so that a second one is never added.
constexpr long kBottomLineTag = 9001;
constexpr double kPickerHeight = 380;
// The popover hangs this far below the screen: its confirm button ends a
// small margin above the bottom edge (the taller content is blank below it).
constexpr double kPickerBottomMargin = 8;
// changeTime adds this to the screen height to get the popover's y position.
constexpr double kPickerDrop = kPickerHeight - TAVODatePickerViewController::kContentHeight - kPickerBottomMargin;
constexpr double kCircleLineWidth = 8;
constexpr double kCircleDuration = 3.0;
constexpr unsigned kCircleFrames = 200;
constexpr double kArrowWidth = 7;
constexpr double kArrowHeight = 12;
constexpr double kTimeLabelWidth = 80;

// The background ring uses alpha 0.3 and the filled arc alpha 1.0, as set in
// animateCirlceWithPercent.
ui::Color lightGrey(double alpha) { return ui::Color::rgb255(241, 241, 241, alpha); }

// Builds the grey title label at the left margin, as tall as a row. Every row in the list uses it.
ui::LabelPtr rowTitle(const std::string& text, double width) {
    auto label = ui::Label::create(cg::RectMake(kLabelX, 0, width, TAVOHealthModeViewController::kRowHeight));
    label->setText(text);
    label->setFont(ui::Font::systemFontOfSize(kFontSize));
    label->setTextColor(ui::Color::white(0.2));
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

// Maps a level to the ring fill, matching the -40%, -60% and -80% titles of the level control.
// Level 0 gives 0.4, level 1 gives 0.6, and any other value gives 0.8.
float circleFill(int position) { return position == 0 ? 0.4f : position == 1 ? 0.6f : 0.8f; }

}  // namespace

std::shared_ptr<TAVOHealthModeViewController> TAVOHealthModeViewController::create() {
    auto screen = make<TAVOHealthModeViewController>();
    screen->hidesBottomBarWhenPushed = true;
    return screen;
}

// Formats a date as HH:MM, or returns empty when there is no date. The modulo keeps each field to
// two digits so the text fits the 8-byte buffer; for example, 7:05 gives 07:05.
std::string TAVOHealthModeViewController::getDateString(const std::optional<ns::Date>& date) {
    if (!date) return "";
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", TAVOCommonUtility::getHour(*date) % 100,
                  TAVOCommonUtility::getMinute(*date) % 100);
    return text;
}

// Returns the tip shown under the header for a level. Any other value, including the negative
// no-reduction level, gets the general tip.
std::string TAVOHealthModeViewController::tipForPosition(int position) {
    switch (position) {
        case 0: return "WiFi覆盖范围适合两居室";
        case 1: return "WiFi覆盖范围适合一居室";
        case 2: return "WiFi覆盖范围适合单间";
        default: return "降低WiFi辐射，开始健康生活";
    }
}

// The order matters here. initData seeds the dates and power, and the screen branch sets the sizes
// that the setup methods read. The nav bar is raised over the header, which is added after it.
// loadData runs last because its replies update the views built here.
void TAVOHealthModeViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    initData();
    hidesBottomBarWhenPushed = true;
    // 4-inch screens get a 343-point header, a 20-point gap above the tip and a 180-point ring.
    // Other screens get a 270-point header shifted down 13 points, with a 170-point ring.
    if (TAVOCommonUtility::is4InchScreen()) {
        centerViewHeight_ = 343;
        tipViewMargin_ = 20;
        centerViewYPosition_ = 0;
        circleSize_ = cg::SizeMake(180, 180);
    } else {
        centerViewHeight_ = 270;
        tipViewMargin_ = 0;
        centerViewYPosition_ = 13;
        circleSize_ = cg::SizeMake(170, 170);
    }
    setupTopUI();
    setupCenterUI();
    setupBottomUI();
    setupHelpUI();
    view()->bringSubviewToFront(navBar());
    loadData();
}

void TAVOHealthModeViewController::initData() {
    startDate_ = TAVOCommonUtility::getDateFromString(kInitialStart);
    finishDate_ = TAVOCommonUtility::getDateFromString(kInitialFinish);
    wifiPowerPercent_ = 100;
    hasAddLineInAdjustView_ = false;
    auto center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<TAVOHealthModeViewController> weak = self<TAVOHealthModeViewController>();
    // Restarts the picture's flashing when the app becomes active again. The weak pointer makes
    // the callback do nothing once the screen is gone.
    becameActive_ = ns::ScopedObserver(center, center->addObserverForName(ns::UIApplicationDidBecomeActiveNotification, {},
                                                                          nullptr, [weak](const ns::NotificationPtr&) {
                                                                              if (auto screen = weak.lock())
                                                                                  screen->restoreMainImageAnimation();
                                                                          }));
}

void TAVOHealthModeViewController::setupTopUI() {
    navBar()->setBgImage(nullptr);
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleBackArrow);
    navBar()->setTitle(TAVOLocalizedString("health mode"), ui::Color::whiteColor());
    navBar()->setRightBarItemImage(ui::Image::imageNamed("topbar_ic_info"));
}

void TAVOHealthModeViewController::setupCenterUI() {
    const double w = view()->bounds().size.width;
    centerView_ = TAVOGradientView::create(cg::RectMake(0, 0, w, centerViewHeight_));
    centerView_->changeTopLeftColor(ui::Color::rgb255(132, 209, 126), ui::Color::rgb255(10, 167, 75), false);
    view()->addSubview(centerView_);

    // The picture, the hidden percentage container and later the ring all share this centre point,
    // so changeTopAndSignalView can swap one for the other.
    const cg::Point middle = cg::PointMake(w / 2, centerViewHeight_ / 2 + centerViewYPosition_);
    mainImageView_ = ui::ImageView::createWithImage(ui::Image::imageNamed("healthmode_ic_main"));
    mainImageView_->setCenter(middle);
    centerView_->addSubview(mainImageView_);

    // The labels inside are placed relative to the circle's middle: the title sits 55 points above
    // it, the 65-point figure starts 35 points above it, and the % sign sits just right of the
    // figure.
    percentContainer_ = ui::View::create(cg::RectMake(middle.x - circleSize_.width / 2, middle.y - circleSize_.height / 2,
                                                      circleSize_.width, circleSize_.height));
    percentContainer_->setBackgroundColor(ui::Color::clearColor());
    percentContainer_->setHidden(true);
    auto title = ui::Label::create(cg::RectMake(0, circleSize_.height / 2 - 55, circleSize_.width, 20));
    title->setText("WiFi辐射减少");
    title->setFont(ui::Font::boldSystemFontOfSize(14));
    title->setTextColor(ui::Color::whiteColor());
    title->setTextAlignment(ui::TextAlignment::Center);
    percentContainer_->addSubview(title);
    percentLB_ = ui::Label::create(cg::RectMake(0, circleSize_.height / 2 - 35, circleSize_.width, 70));
    percentLB_->setFont(ui::Font::systemFontOfSize(65));
    percentLB_->setTextColor(ui::Color::whiteColor());
    percentLB_->setTextAlignment(ui::TextAlignment::Center);
    percentContainer_->addSubview(percentLB_);
    auto percentSign = ui::Label::create(cg::RectMake(circleSize_.width / 2 + 38, circleSize_.height / 2 - 15, 20, 20));
    percentSign->setText("%");
    percentSign->setFont(ui::Font::systemFontOfSize(14));
    percentSign->setTextColor(ui::Color::whiteColor());
    percentContainer_->addSubview(percentSign);
    centerView_->addSubview(percentContainer_);

    // Below the ring, which is larger than the picture it replaces.
    const double tipY = std::max(cg::RectGetMaxY(mainImageView_->frame()), middle.y + circleSize_.height / 2) + tipViewMargin_;
    centerTipLB_ = ui::Label::create(cg::RectMake(0, tipY, w, 30));
    centerTipLB_->setFont(ui::Font::systemFontOfSize(14));
    centerTipLB_->setTextAlignment(ui::TextAlignment::Center);
    centerTipLB_->setTextColor(ui::Color::whiteColor());
    centerTipLB_->setText(TAVOLocalizedString("default wifi tip text"));
    centerView_->addSubview(centerTipLB_);
}

// Builds a white row with optional separators, each either full width or inset by kLineMargin.
// Only the bottom separator is tagged, so it is the only one the add and remove helpers touch.
ui::ViewPtr TAVOHealthModeViewController::createCommonCellView(const cg::Rect& frame, bool addTopLine, bool addBottomLine,
                                                               bool topLineAddMargin, bool bottomLineAddMargin) {
    auto row = ui::View::create(frame);
    row->setBackgroundColor(ui::Color::whiteColor());
    auto line = [&](double y, bool margin) {
        auto image = ui::Image::imageNamed("seperator_line");
        // The separator image is stretched with a 1-point left cap so that the thin image spans
        // the row's width.
        auto view = ui::ImageView::createWithImage(image ? image->stretchableImageWithLeftCapWidth(1, 0) : nullptr);
        const double x = margin ? kLineMargin : 0;
        view->setFrame(cg::RectMake(x, y, frame.size.width - x, kLineHeight));
        row->addSubview(view);
        return view;
    };
    if (addTopLine) line(0, topLineAddMargin);
    if (addBottomLine) line(frame.size.height - kLineHeight, bottomLineAddMargin)->setTag(kBottomLineTag);
    return row;
}

// Does nothing when there is no row or when a tagged line is already there, so repeated calls
// still leave exactly one line.
void TAVOHealthModeViewController::addLineToBottom(const ui::ViewPtr& row) {
    if (!row || row->viewWithTag(kBottomLineTag)) return;
    auto image = ui::Image::imageNamed("seperator_line");
    auto line = ui::ImageView::createWithImage(image ? image->stretchableImageWithLeftCapWidth(1, 0) : nullptr);
    line->setFrame(cg::RectMake(0, row->bounds().size.height - kLineHeight, row->bounds().size.width, kLineHeight));
    line->setTag(kBottomLineTag);
    row->addSubview(line);
}

// Removes only the tagged bottom line; any top line stays.
void TAVOHealthModeViewController::removeLineFromBottom(const ui::ViewPtr& row) {
    if (!row) return;
    if (auto line = row->viewWithTag(kBottomLineTag)) line->removeFromSuperview();
}

void TAVOHealthModeViewController::setupBottomUI() {
    const double w = view()->bounds().size.width;
    const double h = view()->bounds().size.height;
    // The scroll view fills the screen under the header. It starts with the radio row and the
    // timer row, and later gains the level control and the time rows that placeTimeRows stacks.
    bottomScrollView_ = ui::ScrollView::create(cg::RectMake(0, centerViewHeight_, w, h - centerViewHeight_));
    bottomScrollView_->setBackgroundColor(ui::Color::clearColor());
    bottomScrollView_->showsVerticalScrollIndicator = true;
    bottomScrollView_->delaysContentTouches = true;
    bottomScrollView_->canCancelContentTouches = true;
    bottomScrollView_->directionalLockEnabled = true;
    bottomScrollView_->setContentInset(cg::EdgeInsets{0, 0, 20, 0});
    view()->addSubview(bottomScrollView_);

    auto self = this->self<TAVOHealthModeViewController>();
    auto makeSwitch = [&](long tag) {
        // Each switch is a fifth of the width less the margin, right-aligned and inset 8 points.
        // For example, width 320 gives a 51-point switch at x 256.
        const double width = w / 5 - kLabelX;
        auto control = ToggleSwitch::create(cg::RectMake(w - kLabelX - width, 8, width, kRowHeight - 16));
        control->setTag(tag);
        // Both switches go to wifiSwitchChanged, which tells them apart by tag. The weak capture
        // stops the control from keeping the screen alive.
        control->addTarget(self, "wifiSwitchChanged", [weak = std::weak_ptr(self)](ui::Control& c) {
            if (auto screen = weak.lock()) screen->wifiSwitchChanged(static_cast<ToggleSwitch&>(c));
        }, ui::ControlEventValueChanged);
        return control;
    };
    // The radio row gets only a top line here. Its bottom line comes later from addLineToBottom,
    // so that it carries the tag and can move to the level control.
    signalSwitchContainer_ = createCommonCellView(cg::RectMake(0, 0, w, kRowHeight), true, false, false, false);
    signalSwitchContainer_->addSubview(rowTitle("WiFi辐射调节", w / 2));
    signalSwitchControl_ = makeSwitch(kRadioSwitchTag);
    signalSwitchContainer_->addSubview(signalSwitchControl_);
    bottomScrollView_->addSubview(signalSwitchContainer_);

    timeSwitchContainer_ = createCommonCellView(cg::RectMake(0, kRowHeight + kRowGap, w, kRowHeight), true, true, false, false);
    timeSwitchContainer_->addSubview(rowTitle(TAVOLocalizedString("wifi time switch"), w / 2));
    timeSwitchControl_ = makeSwitch(kTimerSwitchTag);
    timeSwitchContainer_->addSubview(timeSwitchControl_);
    bottomScrollView_->addSubview(timeSwitchContainer_);
    addLineToBottom(signalSwitchContainer_);
    // The content height is set here and set again after every show or hide animation.
    strechScrollView();
}

void TAVOHealthModeViewController::setupHelpUI() {
    helpsView_ = TAVOHelpsView::helpViewWithTag(kHelpTag);
    // helpViewWithTag may return nothing; in that case rightNavItemPressed does nothing.
    if (helpsView_) helpsView_->setDelegate(self<TAVOHealthModeViewController>());
}

void TAVOHealthModeViewController::rightNavItemPressed() {
    if (!helpsView_) return;
    auto popup = TAVOPopupViewController::popupViewControllerWithChildView(helpsView_);
    popup->setParentView(view());
    UIViewControllerPUPopupViewController::presentPopupViewController(self<TAVOHealthModeViewController>(), popup, 0);
}

void TAVOHealthModeViewController::dismissHelpsView(TAVOHelpsView&) {
    UIViewControllerPUPopupViewController::dismissPopupViewControllerWithanimationType(self<TAVOHealthModeViewController>(), 0);
}

void TAVOHealthModeViewController::leftNavItemPressed() {
    // Stops the ring's animation before the base class handles leaving.
    stopCircle();
    TAVOWIFIViewControler::leftNavItemPressed();
}

void TAVOHealthModeViewController::loadData() {
    // These are two separate requests whose replies may arrive in either order, since each updates
    // only its own part of the screen.
    getWifiTimer();
    getRadio();
}

// --- Radio power -----------------------------------------------------------------

void TAVOHealthModeViewController::getRadio() {
    auto self = this->self<TAVOHealthModeViewController>();
    TAVOCommonService::ordaneService()->sendCommand(
        TAVOGetRadioCommand::create(), 0, TAVOGetRadioParser::create(),
        [self](const ns::Value& result) {
            // A reply that is not an array is ignored and leaves the toast up. A reply without a
            // readable power keeps the current value but still redraws.
            if (!result.isArray()) return;
            self->dismissToast();
            if (auto power = TAVORadioPowerReading::currentPower(result)) self->wifiPowerPercent_ = *power;
            self->changeTopAndSignalView();
        },
        [self](const TAVOErrorPtr& error) {
            self->dismissToast();
            self->showTAVOError(ns::ObjectPtr(error));
        });
}

void TAVOHealthModeViewController::setRadio(int power) {
    // The new power is shown before the router answers. The old value is kept so the error handler
    // can restore it and redraw.
    oldWifiPowerPercent_ = wifiPowerPercent_;
    wifiPowerPercent_ = static_cast<float>(power);
    changeTopAndSignalView();
    auto command = TAVOUpdateRadioCommand::create();
    command->freq = kPowerBand;
    command->power = power;
    auto self = this->self<TAVOHealthModeViewController>();
    TAVOCommonService::ordaneService()->sendCommand(
        command, 0, TAVOUpdateRadioParser::create(), [self](const ns::Value&) { self->dismissToast(); },
        [self](const TAVOErrorPtr& error) {
            self->dismissToast();
            self->showTAVOError(ns::ObjectPtr(error));
            self->wifiPowerPercent_ = self->oldWifiPowerPercent_;
            self->changeTopAndSignalView();
        });
}

// A level picked on the control first stops the ring, then sends that level's power. setRadio
// redraws, which restarts the ring at the new fill.
void TAVOHealthModeViewController::adjustControl(TAVOSignalAdjustingControlView&, int position) {
    stopCircle();
    setRadio(TAVOCommonUtility::getRadioByRadiatePosition(position));
}

// A negative level means no reduction: the ring is removed and the picture shows again. Any other
// level hides the picture and animates the ring to that level's fill. In both cases the tip, the
// radio switch and the level control all follow the same level.
void TAVOHealthModeViewController::changeTopAndSignalView() {
    const int position = TAVOCommonUtility::getRadiatePositionByRadio(static_cast<int>(wifiPowerPercent_));
    if (position < 0) {
        stopCircle();
        if (centerCircleView_) centerCircleView_->removeFromSuperview();
        centerCircleView_ = nullptr;
        mainImageView_->setHidden(false);
        percentContainer_->setHidden(true);
    } else {
        mainImageView_->setHidden(true);
        percentContainer_->setHidden(false);
        animateCirlceWithPercent(circleFill(position));
    }
    centerTipLB_->setText(tipForPosition(position));
    signalSwitchControl_->setOn(position >= 0, true);
    changeSignalAdjustViewByPosition(position);
}

// For a negative level, this drops the level control, gives the radio row back its bottom line and
// slides the time rows up. Otherwise it makes the control if needed, invisible and just under the
// radio row, and slides the rows down. It then moves the separator onto the control, fades the
// control in and sets its position. Each completion relocks the weak pointer and checks the
// control, since it may have been removed in between.
void TAVOHealthModeViewController::changeSignalAdjustViewByPosition(int position) {
    const double w = bottomScrollView_->bounds().size.width;
    std::weak_ptr<TAVOHealthModeViewController> weak = self<TAVOHealthModeViewController>();
    if (position < 0) {
        if (signalAdjustView_) signalAdjustView_->removeFromSuperview();
        signalAdjustView_ = nullptr;
        addLineToBottom(signalSwitchContainer_);
        ui::ViewAnimation::animate(kMoveDuration, 0, ui::ViewAnimationOptionCurveLinear, [this] { placeTimeRows(); },
                                   [weak](bool) {
                                       if (auto screen = weak.lock()) screen->strechScrollView();
                                   });
        return;
    }
    if (!signalAdjustView_) {
        signalAdjustView_ = TAVOSignalAdjustingControlView::create(
            cg::RectMake(0, cg::RectGetMaxY(signalSwitchContainer_->frame()), w, kAdjustHeight));
        signalAdjustView_->setAlpha(0);
        signalAdjustView_->setTitleArray({"-40%", "-60%", "-80%"});
        signalAdjustView_->setDelegate(self<TAVOHealthModeViewController>());
        signalAdjustView_->setBackgroundColor(ui::Color::whiteColor());
        // A white band between white rows: its rounded corners would show
        // the grey page in notches.
        signalAdjustView_->layer()->setCornerRadius(0);
        bottomScrollView_->addSubview(signalAdjustView_);
    }
    ui::ViewAnimation::animate(kMoveDuration, 0, ui::ViewAnimationOptionCurveLinear, [this] { placeTimeRows(); },
                               [weak, position](bool) {
                                   auto screen = weak.lock();
                                   if (!screen || !screen->signalAdjustView_) return;
                                   screen->removeLineFromBottom(screen->signalSwitchContainer_);
                                   // The flag limits this to the first time. addLineToBottom would
                                   // also skip a control that still has its line.
                                   if (!screen->hasAddLineInAdjustView_) {
                                       screen->addLineToBottom(screen->signalAdjustView_);
                                       screen->hasAddLineInAdjustView_ = true;
                                   }
                                   ui::ViewAnimation::animate(
                                       kMoveDuration, 0, ui::ViewAnimationOptionCurveLinear,
                                       [screen] { screen->signalAdjustView_->setAlpha(1); },
                                       [weak, position](bool) {
                                           auto again = weak.lock();
                                           if (!again || !again->signalAdjustView_) return;
                                           again->signalAdjustView_->setPosition(position);
                                           again->strechScrollView();
                                       });
                               });
}

// The time-switch row 20 points under the level control (or the radio row),
// the time rows stacked under it.
void TAVOHealthModeViewController::placeTimeRows() {
    // This is called inside animation blocks so that the moves animate. A missing time row is
    // skipped, and the next row takes its place.
    const cg::Rect above = signalAdjustView_ ? signalAdjustView_->frame() : signalSwitchContainer_->frame();
    cg::Rect row = timeSwitchContainer_->frame();
    row.origin.y = cg::RectGetMaxY(above) + kRowGap;
    timeSwitchContainer_->setFrame(row);
    double y = cg::RectGetMaxY(row);
    for (const auto& timeRow : {startContainer_, finishContainer_}) {
        if (!timeRow) continue;
        cg::Rect frame = timeRow->frame();
        frame.origin.y = y;
        timeRow->setFrame(frame);
        y += frame.size.height;
    }
}

void TAVOHealthModeViewController::strechScrollView() {
    // Both time rows are counted by the finish row's height, since makeTimeRow makes the two rows
    // the same height.
    double height = signalSwitchContainer_->frame().size.height + (signalAdjustView_ ? signalAdjustView_->frame().size.height : 0) +
                    kRowGap + timeSwitchContainer_->frame().size.height +
                    (finishContainer_ ? 2 * finishContainer_->frame().size.height : 0);
    bottomScrollView_->setContentSize(cg::SizeMake(bottomScrollView_->contentSize().width, height));
}

// An existing ring is stopped and restarted at the new fill. Only a new ring is created, in the
// percentage container's frame. The figure then fades in over the fill fraction of
// kCircleDuration, so 0.6 gives 1.8 seconds.
void TAVOHealthModeViewController::animateCirlceWithPercent(float percent) {
    if (centerCircleView_) {
        centerCircleView_->stop();
    } else {
        const double w = centerView_->bounds().size.width;
        centerCircleView_ = TAVOHealthModeRingView::create(
            cg::RectMake(w / 2 - circleSize_.width / 2, centerViewHeight_ / 2 + centerViewYPosition_ - circleSize_.height / 2,
                         circleSize_.width, circleSize_.height),
            lightGrey(0.3), lightGrey(1.0));
        centerCircleView_->setLineWidth(kCircleLineWidth);
        centerCircleView_->setDuration(kCircleDuration);
        centerCircleView_->setFrameCount(kCircleFrames);
        centerCircleView_->setDelegate(self<TAVOHealthModeViewController>());
        percentLB_->setAlpha(0);
        ui::ViewAnimation::animate(percent * kCircleDuration, 0, ui::ViewAnimationOptionCurveLinear,
                                   [this] { percentLB_->setAlpha(1); });
    }
    centerCircleView_->setStopPercent(percent);
    centerCircleView_->start();
    centerView_->addSubview(centerCircleView_);
}

void TAVOHealthModeViewController::stopCircle() {
    if (centerCircleView_) centerCircleView_->stop();
}

// Handles the ring's progress callback by showing the fraction as a whole percentage; for example,
// 0.6 becomes 60.
void TAVOHealthModeViewController::animateCircleWithProgress(TAVOCircleAngleView&, float progress) {
    char text[16];
    std::snprintf(text, sizeof text, "%.f", progress * 100);
    percentLB_->setText(text);
}

// Always stops the current flashing first; an empty name leaves the picture still.
void TAVOHealthModeViewController::startFlashingUsingMaskImage(const std::string& imageName) {
    UIViewLights::stopLightsAnimation(mainImageView_);
    if (!imageName.empty()) UIViewLights::animateLights(mainImageView_, ui::Image::imageNamed(imageName));
}

// There is nothing to restore while no flashing image name is set.
void TAVOHealthModeViewController::restoreMainImageAnimation() {
    if (!currentFlightImageStr_.empty()) startFlashingUsingMaskImage(currentFlightImageStr_);
}

void TAVOHealthModeViewController::showError(const std::string& text) {
    // Empty text falls back to the general failure message.
    showToast(CustomizedHUDTypeWarning, text.empty() ? TAVOLocalizedString("fail to set router setting") : text);
}

// --- Wi-Fi timer -----------------------------------------------------------------

void TAVOHealthModeViewController::getWifiTimer() {
    auto self = this->self<TAVOHealthModeViewController>();
    TAVOCommonService::ordaneService()->sendCommand(
        TAVOGetWIFITimeCommand::create(), 0, TAVOGetWiFiTimeParser::create(),
        [self](const ns::Value& result) {
            // Anything other than a timer record is ignored, and the toast stays up.
            auto timer = result.isObject() ? result.as<TAVOWIFITime>() : nullptr;
            if (!timer) return;
            self->dismissToast();
            // The switch counts as on only when both the open and the close timers are working;
            // otherwise the time rows are hidden.
            const bool on = timer->isOpenWork && timer->isCloseWork;
            self->timeSwitchControl_->setOn(on, true);
            self->controlWIFITimeContainer(on);
            // A date is replaced only when the router's string parses; otherwise the earlier date
            // stays.
            if (auto start = TAVOCommonUtility::getDateFromString(timer->openTime.isString() ? timer->openTime.stringValue() : ""))
                self->startDate_ = start;
            if (auto finish = TAVOCommonUtility::getDateFromString(timer->closeTime.isString() ? timer->closeTime.stringValue() : ""))
                self->finishDate_ = finish;
            self->updateTimeLB();
        },
        [self](const TAVOErrorPtr& error) { self->showTAVOError(ns::ObjectPtr(error)); });
}

void TAVOHealthModeViewController::wifiSwitchChanged(ToggleSwitch& control) {
    // The radio switch maps on and off to two powers. setRadio then redraws from the level that
    // power maps to.
    if (control.tag() == kRadioSwitchTag) {
        setRadio(control.isOn() ? kPowerOnReduced : kPowerOffReduced);
        return;
    }
    if (control.tag() != kTimerSwitchTag) return;
    // Turning the timer on sends both times as a pair, 1 for start and 2 for finish; turning it
    // off closes both. The replies meet in checkAllTimerState.
    if (control.isOn()) {
        setWIFITimer(getDateString(startDate_), 1, TimerSource::Pair);
        setWIFITimer(getDateString(finishDate_), 2, TimerSource::Pair);
    } else {
        closeWifiTimer(1);
        closeWifiTimer(2);
    }
}

// The source decides how the reply is handled. A Picker change stores the accepted time and closes
// the picker. A Pair request marks its type ready and leaves the rows to checkAllTimerState.
void TAVOHealthModeViewController::setWIFITimer(const std::string& time, int type, TimerSource source) {
    auto command = TAVOSetWiFiTimeCommand::create();
    command->time = time;
    command->type = type;
    auto self = this->self<TAVOHealthModeViewController>();
    TAVOCommonService::ordaneService()->sendCommand(
        command, 0, TAVOSetWiFiTimeParser::create(),
        [self, time, type, source](const ns::Value&) {
            self->dismissToast();
            if (source == TimerSource::Picker) {
                // The row shows the time the router took.
                auto date = TAVOCommonUtility::getDateFromString(time);
                // Type 1 sets the start date; any other type sets the finish date.
                if (date) (type == 1 ? self->startDate_ : self->finishDate_) = date;
                self->closePicker();
                self->updateTimeLB();
                return;
            }
            self->updateTimeLB();
            self->setReadyState(type);
            self->checkAllTimerState();
        },
        [self, source](const TAVOErrorPtr& error) {
            self->showTAVOError(ns::ObjectPtr(error));
            self->updateTimeLB();
            // Only the switch's pair decides the switch; a refused picker
            // change leaves the timer as the router has it.
            if (source == TimerSource::Pair) self->checkAllTimerState();
        });
}

// On success this marks the type ready, like the pair path of setWIFITimer. On failure it turns
// the switch back on and changes no ready flag.
void TAVOHealthModeViewController::closeWifiTimer(int type) {
    auto command = TAVOCloseWiFiTimeCommand::create();
    command->type = type;
    auto self = this->self<TAVOHealthModeViewController>();
    TAVOCommonService::ordaneService()->sendCommand(
        command, 0, TAVOCloseWiFiTimeParser::create(),
        [self, type](const ns::Value&) {
            self->dismissToast();
            self->setReadyState(type);
            self->checkAllTimerState();
        },
        [self](const TAVOErrorPtr& error) {
            self->showTAVOError(ns::ObjectPtr(error));
            self->timeSwitchControl_->setOn(true, true);
        });
}

void TAVOHealthModeViewController::setReadyState(int type) {
    if (type == 1) openStateReady_ = true;
    if (type == 2) closeStateReady_ = true;
}

// Each paired reply lands here. When both flags are set, the rows follow the switch and the flags
// reset. When neither is set, the rows hide and the switch goes off. When only one is set, it
// waits. For example, turning the switch on marks open ready on the start reply, then both on the
// finish reply, and the rows appear.
void TAVOHealthModeViewController::checkAllTimerState() {
    if (openStateReady_ && closeStateReady_) {
        controlWIFITimeContainer(timeSwitchControl_->isOn());
        openStateReady_ = false;
        closeStateReady_ = false;
    } else if (!openStateReady_ && !closeStateReady_) {
        controlWIFITimeContainer(false);
        timeSwitchControl_->setOn(false, true);
    }
    updateTimeLB();
}

// The labels exist only while the rows do. An empty date shows the fallback time.
void TAVOHealthModeViewController::updateTimeLB() {
    if (startTimeLB_) {
        const std::string start = getDateString(startDate_);
        startTimeLB_->setText(start.empty() ? kFallbackStart : start);
    }
    if (finishTimeLB_) {
        const std::string finish = getDateString(finishDate_);
        finishTimeLB_->setText(finish.empty() ? kFallbackFinish : finish);
    }
}

// The start row has no separators, while the finish row has an inset top line and a tagged bottom
// line. The time label is right-aligned to the left of the arrow; width 320 puts it at x 212, 80
// points wide. The label is stored for updateTimeLB, and a tap opens the picker for this row.
ui::ViewPtr TAVOHealthModeViewController::makeTimeRow(const std::string& titleKey, bool start) {
    const double w = bottomScrollView_->bounds().size.width;
    auto row = start ? createCommonCellView(cg::RectMake(0, 0, w, kRowHeight), false, false, false, false)
                     : createCommonCellView(cg::RectMake(0, 0, w, kRowHeight), true, true, true, false);
    row->addSubview(rowTitle(TAVOLocalizedString(titleKey), w / 2));
    auto arrow = ui::ImageView::createWithImage(ui::Image::imageNamed("public_list_arrows"));
    arrow->setFrame(cg::RectMake(w - kLabelX - kArrowWidth, (kRowHeight - kArrowHeight) / 2, kArrowWidth, kArrowHeight));
    row->addSubview(arrow);
    auto time = ui::Label::create(cg::RectMake(w - kLabelX - kArrowWidth - 8 - kTimeLabelWidth, 0, kTimeLabelWidth, kRowHeight));
    time->setFont(ui::Font::systemFontOfSize(kFontSize));
    time->setTextAlignment(ui::TextAlignment::Right);
    time->setTextColor(ui::Color::white(0.4));
    time->setText(start ? kFallbackStart : kFallbackFinish);
    row->addSubview(time);
    (start ? startTimeLB_ : finishTimeLB_) = time;
    auto tap = ui::TapGestureRecognizer::create();
    std::weak_ptr<TAVOHealthModeViewController> weak = self<TAVOHealthModeViewController>();
    tap->addTarget(self<TAVOHealthModeViewController>(), "changeTime", [weak, start](ui::GestureRecognizer&) {
        if (auto screen = weak.lock()) screen->changeTime(start);
    });
    row->addGestureRecognizer(tap);
    bottomScrollView_->addSubview(row);
    return row;
}

void TAVOHealthModeViewController::addWIFIStartTimeView() {
    // The row is created only once; later calls keep the existing one.
    if (!startContainer_) startContainer_ = makeTimeRow("wifi start time text", true);
}

void TAVOHealthModeViewController::addWIFIFiishTimeView() {
    if (!finishContainer_) finishContainer_ = makeTimeRow("wifi close time text", false);
}

// Showing builds any missing rows, stacks them, fills in their times and fades them in from alpha
// 0. Hiding when there are no rows does nothing.
void TAVOHealthModeViewController::controlWIFITimeContainer(bool show) {
    std::weak_ptr<TAVOHealthModeViewController> weak = self<TAVOHealthModeViewController>();
    if (show) {
        addWIFIStartTimeView();
        addWIFIFiishTimeView();
        placeTimeRows();
        updateTimeLB();
        startContainer_->setAlpha(0);
        finishContainer_->setAlpha(0);
        ui::ViewAnimation::animate(kMoveDuration, 0, ui::ViewAnimationOptionCurveLinear,
                                   [this] {
                                       startContainer_->setAlpha(1);
                                       finishContainer_->setAlpha(1);
                                   },
                                   [weak](bool) {
                                       if (auto screen = weak.lock()) screen->strechScrollView();
                                   });
        return;
    }
    if (!startContainer_ && !finishContainer_) return;
    // These copies hold the views through the fade. With the members cleared, placeTimeRows and
    // strechScrollView no longer count the rows.
    auto start = startContainer_;
    auto finish = finishContainer_;
    // The rows leave the screen's state at once; their fade-out ends them.
    startContainer_ = nullptr;
    finishContainer_ = nullptr;
    startTimeLB_ = nullptr;
    finishTimeLB_ = nullptr;
    ui::ViewAnimation::animate(kMoveDuration, 0, ui::ViewAnimationOptionCurveLinear,
                               [start, finish] {
                                   if (start) start->setAlpha(0);
                                   if (finish) finish->setAlpha(0);
                               },
                               [weak, start, finish](bool) {
                                   if (start) start->removeFromSuperview();
                                   if (finish) finish->removeFromSuperview();
                                   if (auto screen = weak.lock()) screen->strechScrollView();
                               });
}

// --- Time picker -----------------------------------------------------------------

void TAVOHealthModeViewController::changeTime(bool startRow) {
    // Each tap builds a new picker and popover. setIsOpen records which row asked, so dateIsSet
    // can send type 1 or 2. The popover is shown from a rect that starts kPickerDrop below the
    // screen's bottom edge.
    const double w = view()->bounds().size.width;
    const double h = view()->bounds().size.height;
    datePickerController_ = TAVODatePickerViewController::create();
    datePickerController_->setDelegate(self<TAVOHealthModeViewController>());
    datePickerController_->setIsOpen(startRow);
    const auto& date = startRow ? startDate_ : finishDate_;
    // When there is no date, the picker's date is left unset.
    if (date) datePickerController_->setDate(*date);
    popoverController_ = PopoverController::create(datePickerController_);
    popoverController_->setEventUnableThroughViews({datePickerController_->view()});
    popoverController_->setContentSize(cg::SizeMake(w, kPickerHeight), false);
    popoverController_->showFromRect(cg::RectMake(0, h + kPickerDrop, w, kPickerHeight), view(), 2, 0);
}

void TAVOHealthModeViewController::dateIsSet(const ns::Date& date, TAVODatePickerViewController& picker) {
    // The start row sends type 1 and the finish row type 2. The popover stays open until the
    // router accepts the change, because only the success path in setWIFITimer closes it.
    setWIFITimer(getDateString(date), picker.isOpen() ? 1 : 2, TimerSource::Picker);
}

void TAVOHealthModeViewController::closePicker() {
    // Drops the picker, then dismisses the popover and releases it.
    datePickerController_ = nullptr;
    if (popoverController_) popoverController_->dismissAnimated(true);
    popoverController_ = nullptr;
}
