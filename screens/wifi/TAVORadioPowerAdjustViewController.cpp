/*
 * Builds the radio-power screen: a wave header, a three-stop slider and a description label, then
 * asks the account manager for the power in force. A slider release goes through adjustControl to
 * setRadio, which sends the power and marks it pending in lastRadioPower_. Answers to the set
 * request store the power the router took in radioPower_, clear the pending mark through settle
 * and redraw. updateView derives header, slider and text from radioPower_ alone, so an answer that
 * leaves radioPower_ unchanged puts the slider back. updateView needs the views that viewDidLoad
 * creates, so it must not run before loading.
 */
#include "screens/wifi/TAVORadioPowerAdjustViewController.h"

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterQueryRadioPower.h"
#include "protocol/requests/catalogue/TAVORouterSetRadioPowerRequest.h"
#include "screens/wifi/TAVORadioPowerReading.h"

namespace {

constexpr double kHeaderHeightTall = 343;
constexpr double kHeaderHeightShort = 333;
constexpr double kSliderHeight = 60;
constexpr double kSliderGapTall = 53;
constexpr double kSliderGapShort = 22;
constexpr double kDescriptionHeight = 40;
constexpr double kDescriptionBottomTall = 60;
constexpr double kDescriptionBottomShort = 40;
constexpr double kDescriptionFontSize = 13;
// The slider's stops are the five-step positions 2, 3 and 4.
constexpr int kFirstSliderPosition = 2;

}  // namespace

std::shared_ptr<TAVORadioPowerAdjustViewController> TAVORadioPowerAdjustViewController::create() {
    auto screen = make<TAVORadioPowerAdjustViewController>();
    screen->hidesBottomBarWhenPushed = true;
    return screen;
}

std::string TAVORadioPowerAdjustViewController::getStr(int position) {
    static const char* const keys[] = {"radio power most weak mode for detail", "radio power weak mode for detail",
                                       "radio power normal mode for detail", "radio power strong mode for detail",
                                       "radio power more strong mode for detail"};
    // Anything outside 0–4 falls back to the normal-mode key, so getStr(7) and getStr(-1) both
    // give the normal description.
    return position >= 0 && position <= 4 ? keys[position] : keys[2];
}

void TAVORadioPowerAdjustViewController::viewDidLoad() {
    TAVOBaseViewController::viewDidLoad();
    hidesBottomBarWhenPushed = true;
    navBar()->setBgImage(nullptr);
    // The bar has no background here: the light arrow stands on the green header.
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleBackArrow);
    navBar()->setTitle(TAVOLocalizedString("Radio power adjust"), ui::Color::whiteColor());

    const bool tall = TAVOCommonUtility::is4InchScreen();
    const double w = view()->bounds().size.width;
    const double h = view()->bounds().size.height;
    // The header spans the full width, and the panel below it fills the rest of the height with
    // the screen's background colour.
    const double headerHeight = tall ? kHeaderHeightTall : kHeaderHeightShort;
    headView_ = TAVOSignalAdjustingHeaderView::create(cg::RectMake(0, 0, w, headerHeight));
    view()->addSubview(headView_);
    auto panel = ui::View::create(cg::RectMake(0, headerHeight, w, h - headerHeight));
    panel->setBackgroundColor(backgroundColor());
    view()->addSubview(panel);

    adjustView_ = TAVOSignalAdjustingControlView::create(
        cg::RectMake(0, headerHeight + (tall ? kSliderGapTall : kSliderGapShort), w, kSliderHeight));
    adjustView_->setBackgroundColor(ui::Color::clearColor());
    adjustView_->setTitleArray({TAVOLocalizedString("radio power saving level1"),
                                TAVOLocalizedString("radio power saving level3"),
                                TAVOLocalizedString("radio power saving level5")});
    adjustView_->setDelegate(self<TAVORadioPowerAdjustViewController>());
    view()->addSubview(adjustView_);

    // The label is anchored to the bottom: on a tall screen of height 568 it starts at 568 − 60 −
    // 40 = 468.
    const double bottom = tall ? kDescriptionBottomTall : kDescriptionBottomShort;
    introduceLabel_ = ui::Label::create(cg::RectMake(0, h - bottom - kDescriptionHeight, w, kDescriptionHeight));
    introduceLabel_->setNumberOfLines(0);
    introduceLabel_->setTextAlignment(ui::TextAlignment::Center);
    introduceLabel_->setFont(ui::Font::systemFontOfSize(kDescriptionFontSize));
    introduceLabel_->setTextColor(ui::Color::white(0.4));
    introduceLabel_->setBackgroundColor(ui::Color::clearColor());
    view()->addSubview(introduceLabel_);
    // The label and the navigation bar are raised so that the header and the panel added earlier
    // cannot cover them.
    view()->bringSubviewToFront(introduceLabel_);
    view()->bringSubviewToFront(navBar());

    auto self = this->self<TAVORadioPowerAdjustViewController>();
    // The listeners are registered before getRadio sends the query, so the answer cannot arrive
    // before they are in place.
    TAVORequestAnswers::listen<TAVORouterQueryRadioPower>(
        self, [this](const ns::Value& records, const ns::Dictionary&) { getRadioOK(records); },
        [this](const TAVOErrorPtr& error, const ns::Dictionary&) {
            dismissToast();
            showError(getErrMsgFromObject(error));
        });
    TAVORequestAnswers::listen<TAVORouterSetRadioPowerRequest>(
        self,
        [this](const ns::Value&, const ns::Dictionary& userInfo) {
            dismissToast();
            // Each answer says which power the router took: with two
            // releases in flight the first answer is not the last value.
            const int taken = answeredPower(userInfo);
            // A negative value leaves radioPower_ as it was, which is the case when no parameter
            // was sent and nothing is pending.
            if (taken >= 0) radioPower_ = taken;
            settle(taken);
            updateView();
        },
        [this](const TAVOErrorPtr& error, const ns::Dictionary& userInfo) {
            dismissToast();
            showError(getErrMsgFromObject(error));
            // A refusal leaves radioPower_ untouched, so the updateView that follows moves the
            // slider back to the power in force.
            settle(answeredPower(userInfo));
            updateView();
        });
    updateView();
    getRadio();
    auto center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<TAVORadioPowerAdjustViewController> weak = self;
    // The observer holds the screen only weakly, so a screen that has already gone away is never
    // redrawn.
    becameActive_ = ns::ScopedObserver(center, center->addObserverForName(ns::UIApplicationDidBecomeActiveNotification, {}, nullptr,
                                                                          [weak](const ns::NotificationPtr&) {
                                                                              if (auto screen = weak.lock()) screen->updateView();
                                                                          }));
}

void TAVORadioPowerAdjustViewController::getRadio() {
    // A negative result means the query was not sent, and the generic failure text is shown.
    if (TAVOAccountManager::shareInstance()->getRadio() < 0) showError("");
}

void TAVORadioPowerAdjustViewController::setRadio(int power) {
    // When sending fails, nothing is marked pending, so lastRadioPower_ keeps its earlier value.
    if (TAVOAccountManager::shareInstance()->setRadio(power) < 0) {
        showError("");
        return;
    }
    lastRadioPower_ = power;
}

int TAVORadioPowerAdjustViewController::answeredPower(const ns::Dictionary& userInfo) const {
    const ns::Value power = userInfo["param"]["power"];
    // A refusal made before sending carries no parameters: it is the answer
    // to the value just sent.
    return power.isNilOrNull() ? lastRadioPower_ : power.intValue();
}

void TAVORadioPowerAdjustViewController::settle(int answered) {
    // The value last sent stays pending until its own answer arrives.
    if (answered == lastRadioPower_) lastRadioPower_ = -1;
}

void TAVORadioPowerAdjustViewController::adjustControl(TAVOSignalAdjustingControlView&, int position) {
    // Slider stops 0–2 become five-step positions 2–4; stop 1, for example, asks for the power of
    // position 3.
    setRadio(TAVOCommonUtility::getRadioByPosition(position + kFirstSliderPosition));
}

void TAVORadioPowerAdjustViewController::getRadioOK(const ns::Value& records) {
    dismissToast();
    // When the records hold no current power, radioPower_ keeps the value the opener gave.
    if (auto power = TAVORadioPowerReading::currentPower(records)) radioPower_ = static_cast<int>(*power);
    updateView();
}

// Positions 0 and 1 lie below the slider's range. The header still shows them, but the slider sits
// on stop 0 and the text is the normal description. Position 4 gives stop 2.
void TAVORadioPowerAdjustViewController::updateView() {
    const int position = TAVOCommonUtility::getPostionNum(radioPower_);
    introduceLabel_->setText(TAVOLocalizedString(getStr(std::max(position, kFirstSliderPosition))));
    headView_->setStrength(position);
    adjustView_->setPosition(position < kFirstSliderPosition ? 0 : position - kFirstSliderPosition);
}

void TAVORadioPowerAdjustViewController::showError(const std::string& text) {
    // An empty text, as passed by the send failures, is replaced with the generic setting-failure
    // message.
    showToast(CustomizedHUDTypeWarning, text.empty() ? TAVOLocalizedString("fail to set router setting") : text);
}
