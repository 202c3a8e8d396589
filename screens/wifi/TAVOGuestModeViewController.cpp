/*
 * Runs the guest-mode screen. It asks the router through a TAVODeviceEngine to open a guest window
 * of kWindowSeconds. Once the router confirms, it starts the count-down, the halo and a net view
 * of recent guests fed by the engine's guest-list query. The stop request (startGuestMode(0)) is
 * answered under the same StartGuestMode operation, so startGuestMode_ tells a start reply from a
 * stop reply. Leaving goes through leftNavItemPressed, which sends the stop at most once
 * (stopSent_) and leaves at most once (leaving_). A tapped guest opens the action view, and its
 * add-to-black action kicks that device and drops it from the list on success.
 */
#include "screens/wifi/TAVOGuestModeViewController.h"

#include <algorithm>
#include <cmath>

#include "core/app/TAVOBackgroundTaskMgr.h"
#include "core/app/TAVOLocalizedString.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/BlockOperation.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimation.h"
#include "protocol/records/TAVORouterJoiningDevicesList.h"
#include "screens/wifi/TAVORouterBlackListViewController.h"
#include "widgets/UIImageUtil.h"
#include "widgets/UIViewBusyIndicator.h"

namespace {

constexpr double kCountDownSide = 111;
constexpr double kIntroduceGap = 15;
constexpr double kIntroduceHeight = 15;
constexpr double kNameGap = 2;
constexpr double kNameHeight = 20;
constexpr double kFieldInset = 10;
constexpr double kFieldGap = 20;
constexpr double kLabelFadeSeconds = 0.3;
constexpr double kNameFadeSeconds = 2.0;
constexpr double kSpinnerSide = 16;
// The boxed bar buttons: 54 x 30 at least, 19 points down, 13 from the edges;
// a title longer than the box widens it so that it is not cut.
constexpr double kBarButtonTop = 19;
// The box width grows with the title: a title 60.3 points wide gives ceil 61 + 2 * 8 = 77, while a
// 20-point title gives 36 and stays at the minimum of 54.
constexpr double kBarButtonWidth = 54;
constexpr double kBarButtonHeight = 30;
constexpr double kBarButtonTitlePadding = 8;
constexpr int kBarMargin = 13;
constexpr double kBarButtonFontSize = 15;
constexpr long kBarButtonCap = 5;
constexpr int kHaloThreeRings = 2;
// Visitors connected longer than this are no longer new.
constexpr int kNewVisitorSeconds = 59;

// Light on the dark green background: the line and the name must read.
ui::Color introduceColor() { return ui::Color::white(1, 0.8); }
ui::Color guestNameColor() { return ui::Color::rgb255(150, 240, 160); }

// A bar button on the white box of the guest screen; the exit button also
// lights up while pressed.
ui::ButtonPtr boxedBarButton(const std::string& title, bool lightWhenPressed) {
    auto button = AppNavigationBar::createButton();
    button->setTitle(title, ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(kBarButtonFontSize));
    const double width =
        std::max(kBarButtonWidth, std::ceil(button->titleLabel()->font().sizeOfString(title).width) + 2 * kBarButtonTitlePadding);
    button->setFrame(cg::RectMake(0, kBarButtonTop, width, kBarButtonHeight));
    auto box = ui::Image::imageNamed("home_visitor_btn01");
    // The cap width of 5 keeps the box corners unstretched when the button is wider than the
    // image.
    if (box) box = box->stretchableImageWithLeftCapWidth(kBarButtonCap, kBarButtonCap);
    button->setBackgroundImage(box, ui::ControlStateNormal);
    // The pressed image is the box overlaid with the light image; it is built only for the exit
    // button and only when the box image loaded, so otherwise the button keeps its normal
    // background when pressed.
    if (auto pressed = lightWhenPressed && box ? UIImageUtil::imageByOverlapping(
                                                     box, ui::Image::imageNamed("home_btn_pre_light"), false)
                                               : nullptr)
        button->setBackgroundImage(pressed->stretchableImageWithLeftCapWidth(kBarButtonCap, kBarButtonCap),
                                   ui::ControlStateHighlighted);
    return button;
}

}  // namespace

TAVOGuestModeViewController::~TAVOGuestModeViewController() {
    // The engine's observers are cancelled here; the engine itself can outlive the screen through
    // the capture in appDidEnterBackground.
    if (deviceEngine_) deviceEngine_->cancelObservers();
}

void TAVOGuestModeViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(ui::Color::clearColor());
    root->setClipsToBounds(true);
    const cg::Rect b = root->bounds();
    auto background = ui::ImageView::create(b);
    background->setImage(ui::Image::imageNamed("home_visitor_bg01.jpg"));
    background->setContentMode(ui::ContentMode::ScaleToFill);
    background->setAutoresizingMask(ui::ViewAutoresizingFlexibleHeight);
    // Index 0 puts the background behind every view added later, including the navigation bar.
    root->insertSubviewAtIndex(background, 0);

    navBar()->setBgImage(nullptr);
    navBar()->setMargin(kBarMargin);
    navBar()->setLeftBarButtonItem(boxedBarButton(TAVOLocalizedString("exit"), true));
    navBar()->setRightBarButtonItem(boxedBarButton(TAVOLocalizedString("black device list"), false));
    // The bar wires the buttons it holds to the screen's actions.
    const auto base = self<TAVOBaseViewController>();
    navBar()->addLeftBarItemTarget(base, &TAVOBaseViewController::leftNavItemPressed, "leftNavItemPressed");
    navBar()->addRightBarItemTarget(base, &TAVOBaseViewController::rightNavItemPressed, "rightNavItemPressed");

    countDownView_ = TAVOVisitModeProgress::create(cg::RectMake(0, 0, kCountDownSide, kCountDownSide));
    countDownView_->setCenter(cg::PointMake(b.size.width / 2, b.size.height / 2));
    // The progress view reports its end through timeout(), which leaves the screen like the exit
    // button does.
    countDownView_->setDelegate(self<TAVOGuestModeViewController>());

    const double below = cg::RectGetMaxY(countDownView_->frame());
    // The hint sits 15 points below the count-down circle, and the guest name sits 2 points below
    // the hint.
    searchIntroduceLabel_ = ui::Label::create(cg::RectMake(0, below + kIntroduceGap, b.size.width, kIntroduceHeight));
    searchIntroduceLabel_->setTextAlignment(ui::TextAlignment::Center);
    searchIntroduceLabel_->setFont(ui::Font::systemFontOfSize(12));
    searchIntroduceLabel_->setTextColor(introduceColor());
    searchIntroduceLabel_->setBackgroundColor(ui::Color::clearColor());
    searchIntroduceLabel_->setText(TAVOLocalizedString("make your friend search"));

    guestWIFISSID_ = ui::Label::create(
        cg::RectMake(0, cg::RectGetMaxY(searchIntroduceLabel_->frame()) + kNameGap, b.size.width, kNameHeight));
    guestWIFISSID_->setTextAlignment(ui::TextAlignment::Center);
    guestWIFISSID_->setFont(ui::Font::systemFontOfSize(16));
    guestWIFISSID_->setTextColor(guestNameColor());
    guestWIFISSID_->setBackgroundColor(ui::Color::clearColor());
    guestWIFISSID_->setText(visitorWifiName());

    // The halo spans the whole screen and is centred on the count-down, so it does not take
    // touches; otherwise it would swallow taps meant for the views under it.
    haloView_ = TAVOHaloView::create(cg::RectMake(0, 0, b.size.width, b.size.height));
    haloView_->setCenter(countDownView_->center());
    haloView_->setUserInteractionEnabled(false);
    root->addSubview(haloView_);
    root->addSubview(searchIntroduceLabel_);
    root->addSubview(guestWIFISSID_);
    root->addSubview(countDownView_);
    // Subviews were added after the bar, so the bar is brought back on top to keep its buttons
    // reachable.
    root->bringSubviewToFront(navBar());

    actionView_ = TAVOVisitorAddBlackListView::create(b);
    actionView_->setHidden(true);
    actionView_->setDelegate(self<TAVOGuestModeViewController>());
    root->addSubview(actionView_);

    startCountDown();
}

void TAVOGuestModeViewController::viewWillAppear(bool animated) {
    TAVOWIFIViewControler::viewWillAppear(animated);
    auto center = ns::NotificationCenter::defaultCenter();
    // A weak capture keeps the notification block from holding the screen alive.
    std::weak_ptr<TAVOGuestModeViewController> weak = self<TAVOGuestModeViewController>();
    backgroundObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ns::UIApplicationDidEnterBackgroundNotification, {}, nullptr,
                                           [weak](const ns::NotificationPtr&) {
                                               if (auto s = weak.lock()) s->appDidEnterBackground();
                                           }));
}

void TAVOGuestModeViewController::viewWillDisappear(bool animated) {
    TAVOWIFIViewControler::viewWillDisappear(animated);
    // Assigning an empty observer drops the one registered in viewWillAppear, so backgrounding no
    // longer triggers appDidEnterBackground. The same is done in viewDidDisappear.
    backgroundObserver_ = ns::ScopedObserver();
}

void TAVOGuestModeViewController::viewDidDisappear(bool animated) {
    TAVOWIFIViewControler::viewDidDisappear(animated);
    backgroundObserver_ = ns::ScopedObserver();
}

std::string TAVOGuestModeViewController::visitorWifiName() const {
    auto router = TAVOAccountManager::shareInstance()->currentRouter();
    if (!router || router->ssid.empty()) return "";
    // For example, an SSID of "Home" gives "Home-Guest"; with no router or an empty SSID the name
    // is empty.
    return ns::format("%@-Guest", router->ssid);
}

// ---- the window ----

void TAVOGuestModeViewController::startCountDown() {
    // Without a router the screen schedules its own exit instead of sending a start.
    if (isRouterAvailable())
        requestOperation(kOperationStart);
    else
        exitController();
}

void TAVOGuestModeViewController::stopCountDown() {
    // stopSent_ is shared with appDidEnterBackground, so exit, timeout and backgrounding send at
    // most one stop between them.
    if (stopSent_) return;
    stopSent_ = true;
    requestOperation(kOperationStop);
}

void TAVOGuestModeViewController::exitController() {
    // The exit is a no-op while leaving or while an exit is already scheduled. The delayed exit
    // goes through leftNavItemPressed, so it also sends the stop.
    if (leaving_ || exitTimer_.isRunning()) return;
    exitTimer_.start(kExitDelay, false, [this] { leftNavItemPressed(); });
}

void TAVOGuestModeViewController::leftNavItemPressed() {
    stopCountDown();
    leave();
}

void TAVOGuestModeViewController::leave() {
    if (leaving_) return;
    leaving_ = true;
    // Stops a scheduled exit so it cannot run once the screen is already leaving.
    exitTimer_.stop();
    TAVOWIFIViewControler::leftNavItemPressed();
}

void TAVOGuestModeViewController::rightNavItemPressed() {
    if (auto nav = navigationController()) nav->pushViewController(TAVORouterBlackListViewController::create(), true);
}

void TAVOGuestModeViewController::timeout(TAVOVisitModeProgress&) { leftNavItemPressed(); }

void TAVOGuestModeViewController::appDidEnterBackground() {
    // A stop is sent only if the router confirmed the start and no stop is out yet. The screen
    // leaves in every case.
    if (startGuestMode_ && !stopSent_ && isRouterAvailable(false)) {
        stopSent_ = true;
        checkDeviceEngine();
        // The stop needs only the engine: it goes out on the main queue
        // even when the screen is gone by then.
        std::shared_ptr<TAVODeviceEngine> engine = deviceEngine_;
        // The block captures only the engine, so the stop still reaches the router after this
        // controller is gone.
        TAVOBackgroundTaskMgr::sharedInstance()->addOperation(ns::BlockOperation::create([engine] {
            dispatch::Queue::main()->async([engine] { (void)engine->startGuestMode(0); });
        }));
    }
    leave();
}

void TAVOGuestModeViewController::checkDeviceEngine() {
    // Created lazily, and created again after doStopCountDown has dropped the engine.
    if (deviceEngine_) return;
    deviceEngine_ = TAVODeviceEngine::create();
    deviceEngine_->delegate = self<TAVOGuestModeViewController>();
}

void TAVOGuestModeViewController::requestOperation(int operation) {
    checkDeviceEngine();
    switch (operation) {
        case kOperationStart: {
            UIViewBusyIndicator::showBusyIndicator(countDownView_, countDownView_->busyIndicatorFrame(kSpinnerSide),
                                                   ui::ActivityIndicatorViewStyle::White, false);
            // A negative result means the start could not be sent; this shows error 1, "cannot
            // start visitor mode".
            if (deviceEngine_->startGuestMode(kWindowSeconds) < 0) {
                currentHandlingDevice_ = nullptr;
                showError(1);
            }
            break;
        }
        case kOperationStop:
            if (deviceEngine_->startGuestMode(0) < 0) showError(2);
            break;
        case kOperationPutOut:
            // The kick needs a device under operation; without one, or when sending fails, error 3
            // shows.
            if (!currentHandlingDevice_ || deviceEngine_->kickDevice(currentHandlingDevice_->end_mac) < 0) {
                showError(3);
                break;
            }
            // The spinning toast is dismissed by the KickDevice reply in operationOK.
            showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("device operation in progress"),
                                 false);
            break;
        default:
            break;
    }
}

void TAVOGuestModeViewController::requestGuestList() {
    checkDeviceEngine();
    // This query feeds the GuestList replies and is ended in doStopCountDown.
    deviceEngine_->startQueryGuestListQuitely();
}

void TAVOGuestModeViewController::showError(int error) {
    // Code 1 means the start failed and code 2 means the stop failed; every other code, including
    // 3, reports a failed black-list kick.
    const char* key = error == 1 ? "cannot start visitor mode"
                      : error == 2 ? "cannot stop visitor mode"
                                   : "fail to add black list in visitor mode";
    showToast(CustomizedHUDTypeWarning, TAVOLocalizedString(key));
}

std::vector<std::shared_ptr<TAVORouterJoiningGuestDevice>> TAVOGuestModeViewController::getGuestListIn30Second(
    const ns::Value& devices) {
    std::vector<std::shared_ptr<TAVORouterJoiningGuestDevice>> recent;
    if (!devices.isArray()) return recent;
    for (const auto& value : devices.asArray())
        if (auto guest = value.as<TAVORouterJoiningGuestDevice>(); guest && guest->remainTime.intValue() <= kNewVisitorSeconds)
            recent.push_back(guest);
    return recent;
}

void TAVOGuestModeViewController::operationOK(TAVODeviceEngine&, int operation, const ns::Value& data) {
    switch (operation) {
        case TAVODeviceEngine::GuestList: {
            auto reply = data.as<TAVORouterJoiningDevicesList>();
            // A reply that does not parse yields an empty Value and so an empty list, which clears
            // the net view.
            guestList_ = getGuestListIn30Second(reply ? reply->devicesList : ns::Value());
            updateNetView();
            break;
        }
        case TAVODeviceEngine::KickDevice: {
            dismissToast();
            std::vector<std::shared_ptr<TAVORouterJoiningGuestDevice>> kept;
            for (const auto& guest : guestList_)
                if (!currentHandlingDevice_ || (guest != currentHandlingDevice_ && !guest->isEqual(*currentHandlingDevice_)))
                    kept.push_back(guest);
            guestList_ = std::move(kept);
            updateNetView();
            actionView_->dismiss(true);
            break;
        }
        case TAVODeviceEngine::StartGuestMode:
            UIViewBusyIndicator::dismissBusyIndicator(countDownView_);
            // The first confirmed reply starts the window. A later reply, to the stop, ends it. If
            // the user left or a stop went out before the start reply came, the window is not
            // started at all.
            if (startGuestMode_)
                doStopCountDown();
            else if (!leaving_ && !stopSent_)
                doStartCountDown();
            break;
        default:
            break;
    }
}

void TAVOGuestModeViewController::operationNG(TAVODeviceEngine&, int operation, const std::string& errMsg) {
    showToast(CustomizedHUDTypeWarning, errMsg);
    if (operation == TAVODeviceEngine::StartGuestMode) {
        UIViewBusyIndicator::dismissBusyIndicator(countDownView_);
        // After a failed start or stop, the screen schedules its exit, which sends a stop unless
        // one is already out.
        exitController();
    }
}

void TAVOGuestModeViewController::doStartCountDown() {
    startGuestMode_ = true;
    // When the counter runs out, timeout() fires, which stops guest mode and leaves.
    countDownView_->startCounter(kWindowSeconds);
    auto introduce = searchIntroduceLabel_;
    auto name = guestWIFISSID_;
    ui::ViewAnimation::animate(kLabelFadeSeconds, [introduce, name] {
        introduce->setAlpha(1);
        name->setAlpha(1);
    });
    guestWIFISSID_->setText(visitorWifiName());
    // The halo is started with kHaloThreeRings.
    haloView_->startAnimation(kHaloThreeRings);
    createNetView();
    requestGuestList();
}

void TAVOGuestModeViewController::doStopCountDown() {
    startGuestMode_ = false;
    dismissToast();
    countDownView_->stopCounter();
    auto name = guestWIFISSID_;
    // The guest name fades to fully visible over kNameFadeSeconds.
    ui::ViewAnimation::animate(kNameFadeSeconds, [name] { name->setAlpha(1); });
    haloView_->stopAnimation();
    if (netView_) netView_->dismiss(true);
    netView_ = nullptr;
    // Ends the guest-list query and drops the engine, so the next request creates a fresh one
    // through checkDeviceEngine.
    if (deviceEngine_) deviceEngine_->endQueryGuestListQuitely();
    deviceEngine_ = nullptr;
    guestList_.clear();
    // The action view closes without animation, since the guests it could act on are gone.
    actionView_->dismiss(false);
}

void TAVOGuestModeViewController::createNetView() {
    const cg::Rect b = view()->bounds();
    // For bounds of 320 x 568 and a bar ending at y 64, the frame is 10, 84, 300, 548.
    netView_ = TAVOVisitorNetView::create(cg::RectMake(kFieldInset, cg::RectGetMaxY(navBar()->frame()) + kFieldGap,
                                                       b.size.width - 2 * kFieldInset, b.size.height - 2 * kFieldInset));
    netView_->setBackgroundColor(ui::Color::clearColor());
    netView_->setDelegate(self<TAVOGuestModeViewController>());
    view()->addSubview(netView_);
    // Keeps the action popup above the newly added net view.
    view()->bringSubviewToFront(actionView_);
}

void TAVOGuestModeViewController::updateNetView() {
    if (netView_) netView_->setGuesterList(guestList_);
}

void TAVOGuestModeViewController::visitorNetViewShowOperationWithControl(TAVOVisitorNetView& netView,
                                                                         const TAVOVisitorIndicatorPtr& indicator) {
    handlingIndicator_ = indicator;
    // The indicator stays hidden while its popup is open. It is shown again only on the closed
    // action.
    indicator->setHidden(true);
    const cg::Rect frame = indicator->frame();
    // The indicator's frame is converted into the action view's coordinates so the popup opens
    // exactly over the tapped guest.
    const cg::Point origin = netView.convertPointToView(frame.origin, actionView_);
    actionView_->setGuestDevice(indicator->device);
    actionView_->show(true, cg::RectMake(origin.x, origin.y, frame.size.width, frame.size.height));
}

void TAVOGuestModeViewController::visitorAddBlackListViewAction(TAVOVisitorAddBlackListView& popup, int action) {
    if (action == TAVOVisitorAddBlackListView::kActionAddBlack) {
        // The device is taken from the popup, not from handlingIndicator_, and is removed from
        // guestList_ once the kick reply arrives.
        currentHandlingDevice_ = popup.device();
        requestOperation(kOperationPutOut);
    } else if (action == TAVOVisitorAddBlackListView::kActionClosed && handlingIndicator_) {
        handlingIndicator_->setHidden(false);
    }
}
