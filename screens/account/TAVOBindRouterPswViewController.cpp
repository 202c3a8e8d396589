/*
 * Binds the router behind the phone's current Wi-Fi, in four steps. On each appearance, and on
 * each return to the foreground, it reads the Wi-Fi info and sends a set-up check. A successful
 * check enables the join button. The button opens a password prompt whose password goes out in a
 * local bind request. The answer's router record is then bound to the account, or in local mode
 * only handed to the facade. Answers come through TAVORequestAnswers and reach the handlers only
 * when initCheck_ or login_ takes them. The prompt, the found router and the Wi-Fi info are held
 * in fields between these steps.
 */
#include "screens/account/TAVOBindRouterPswViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "core/app/TAVOWIFIUtility.h"
#include "core/errors/TAVOErrorSystemManager.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/TAVORequestNumber.h"
#include "protocol/requests/catalogue/TAVORouterBindRequest.h"
#include "protocol/requests/catalogue/TAVORouterBindToAccountRequest.h"
#include "protocol/requests/catalogue/TAVORouterInitCheckRequest.h"
#include "screens/account/TAVOAccountFormControls.h"
#include "screens/account/TAVOGetWIFIHelpViewController.h"
#include "uikit/MAAlertView.h"
#include "widgets/TAVOGreenButton.h"
#include "widgets/TAVORouterSetupPage.h"

namespace {

using Form = TAVOAccountFormControls;

// The screen's bar covers the panel's top; the Wi-Fi picture sits a little
// above the middle of the part below it, leaving room for the line under it.
constexpr double kBarCover = 64;
constexpr double kPictureLift = 20;
constexpr double kInfoInset = 15;
constexpr double kInfoGap = 10;
constexpr double kInfoHeight = 40;
constexpr double kInfoFontSize = 15;
constexpr long kInfoLines = 2;
constexpr double kInfoWhite = 0.4;
// The spinner turns under the Wi-Fi picture, in a strip this much taller
// than its image, where the network name shows once the router is found.
constexpr double kSpinnerExtraHeight = 20;


}  // namespace

std::shared_ptr<TAVOBindRouterPswViewController> TAVOBindRouterPswViewController::create() {
    return ui::ViewController::make<TAVOBindRouterPswViewController>();
}

// errorSystem_ is only set in viewDidLoad, so a screen that never loaded leaves the error system's
// flag as it found it; otherwise the handlers come back on when the screen goes.
TAVOBindRouterPswViewController::~TAVOBindRouterPswViewController() {
    if (errorSystem_) errorSystem_->setShouldIgnorePreErrorHandler(false);
}

TAVOWelcomeLayout TAVOBindRouterPswViewController::welcomeLayout() {
    TAVOWelcomeLayout layout;
    layout.pictureGap = kBarCover;
    // The picture's band ends twice the lift above the panel's bottom, so
    // that its middle is the lift above the middle under the bar.
    layout.pictureBottomRoom = kBarCover + 2 * kPictureLift;
    layout.pictureHugsImage = true;
    layout.spinnerExtraHeight = kSpinnerExtraHeight;
    layout.infoInset = kInfoInset;
    layout.infoGap = kInfoGap;
    layout.infoHeight = kInfoHeight;
    layout.infoFontSize = kInfoFontSize;
    layout.infoLines = kInfoLines;
    layout.nameColor = ui::Color::white(kInfoWhite);
    layout.errorColor = TAVOWelcomeLayout::statusColor();
    return layout;
}

// The title set by whoever pushed the screen wins, and the localized default is used only when it
// is empty.
void TAVOBindRouterPswViewController::viewDidLoad() {
    TAVOBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Form::pageColor());
    view()->setOpaque(true);
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(title().empty() ? TAVOLocalizedString("bind the current router") : title());
    navBar()->setRightBarItemImage(ui::Image::imageNamed(kHelpImage));

    const cg::Rect bounds = view()->bounds();
    welcomeView_ = TAVOWelcomeView::create(
        cg::RectMake(0, 0, bounds.size.width, bounds.size.height - kPanelBottomSpace), welcomeLayout());
    welcomeView_->welcomeLabel()->setHidden(true);
    welcomeView_->nameImageView()->setHidden(true);
    // Going below the bar is what lets the bar cover the panel's top kBarCover points, which the
    // layout allows for.
    view()->insertSubviewBelow(welcomeView_, navBar());

    loginLocalRouterBtn_ = TAVOGreenButton::create(
        cg::RectMake(kButtonMarginX, cg::RectGetMaxY(welcomeView_->frame()) + kButtonGap,
                     bounds.size.width - 2 * kButtonMarginX, Form::kButtonHeight),
        TAVOLocalizedString("join to current router"), kButtonTitleSize);
    // Disabled until a set-up check answers OK; checkCurrentWIFI and showNotFoundInfo disable it
    // again.
    loginLocalRouterBtn_->setEnabled(false);
    loginLocalRouterBtn_->addTarget(self<TAVOBindRouterPswViewController>(),
                                    &TAVOBindRouterPswViewController::loginLocalRouterIsClick,
                                    "loginLocalRouterIsClick", ui::ControlEventTouchUpInside);
    view()->addSubview(loginLocalRouterBtn_);

    listenToAnswers();
    // Switched off only after the views and listeners exist; the destructor switches it back on.
    errorSystem_ = TAVOErrorSystemManager::sharedManager();
    errorSystem_->setShouldIgnorePreErrorHandler(true);
}

// Every closure captures the screen weakly, so these registrations never keep a closed screen
// alive. Both bind request kinds go through login_, so only one login or account binding is
// awaited at a time.
void TAVOBindRouterPswViewController::listenToAnswers() {
    auto self = this->self<TAVOBindRouterPswViewController>();
    std::weak_ptr<TAVOBindRouterPswViewController> weak = self;
    TAVORequestAnswers::listen<TAVORouterInitCheckRequest>(
        self,
        [weak](const ns::Value& type, const ns::Dictionary& userInfo) {
            auto s = weak.lock();
            if (s && s->initCheck_.takes(userInfo)) s->initCheckResultOK(type);
        },
        [weak](const TAVOErrorPtr&, const ns::Dictionary& userInfo) {
            auto s = weak.lock();
            if (s && s->initCheck_.takes(userInfo)) s->initCheckResultNG();
        });
    TAVORequestAnswers::listen<TAVORouterBindRequest>(
        self,
        [weak](const ns::Value& router, const ns::Dictionary& userInfo) {
            auto s = weak.lock();
            if (s && s->login_.takes(userInfo)) s->bindLocaRouterOK(router);
        },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary& userInfo) {
            auto s = weak.lock();
            if (s && s->login_.takes(userInfo)) s->bindLocaRouterNG(error);
        });
    TAVORequestAnswers::listen<TAVORouterBindToAccountRequest>(
        self,
        [weak](const ns::Value& router, const ns::Dictionary& userInfo) {
            auto s = weak.lock();
            if (s && s->login_.takes(userInfo)) s->bindRemoteRouterOK(router);
        },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary& userInfo) {
            auto s = weak.lock();
            if (s && s->login_.takes(userInfo)) s->bindRemoteRouterNG(error);
        });
    auto center = ns::NotificationCenter::defaultCenter();
    foregroundObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ns::UIApplicationWillEnterForegroundNotification, {}, nullptr,
                                           [weak](const ns::NotificationPtr&) {
                                               if (auto s = weak.lock()) s->checkCurrentWIFI();
                                           }));
    // Going to the background changes nothing; coming back looks again.
    backgroundObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ns::UIApplicationDidEnterBackgroundNotification, {}, nullptr,
                                           [](const ns::NotificationPtr&) {}));
}

// Each appearance starts from the not-found state and checks again, for example after returning
// from the help screen or the setup page.
void TAVOBindRouterPswViewController::viewWillAppear(bool animated) {
    TAVOBaseViewController::viewWillAppear(animated);
    checkCurrentWIFI();
}

std::string TAVOBindRouterPswViewController::ssid() const { return wifiInfo_["SSID"].stringValue(); }
std::string TAVOBindRouterPswViewController::bssid() const { return wifiInfo_["BSSID"].stringValue(); }

std::string TAVOBindRouterPswViewController::accountTicket() const {
    auto account = TAVOAccountManager::shareInstance()->currentAccountData();
    return account ? account->qt() : std::string();
}

std::shared_ptr<TAVODeviceDataProvider>& TAVOBindRouterPswViewController::ensureProvider() {
    if (!provider_) provider_ = TAVODeviceDataProvider::create();
    return provider_;
}

// Puts the panel back in its waiting state before the check: no name, the off indicator, the
// button disabled, and the spinner turning. Only then does it store the freshly read Wi-Fi info
// that ssid and bssid read.
void TAVOBindRouterPswViewController::checkCurrentWIFI() {
    ns::Dictionary info = TAVOWIFIUtility::fetchSSIDInfo();
    welcomeView_->setArdoWifiSSID("");
    welcomeView_->welcomeImageView()->setImage(ui::Image::imageNamed(kIndicatorOffImage));
    loginLocalRouterBtn_->setEnabled(false);
    wifiInfo_ = std::move(info);
    welcomeView_->setIndicator(ui::Image::imageNamed(kSpinnerImage));
    checkInit();
}

void TAVOBindRouterPswViewController::checkInit() {
    // One check at a time: the one in flight answers for this look too.
    if (initCheck_.inFlight()) return;
    (void)ensureProvider()->reqData(TAVORequestNumber::RouterInitCheck, ns::Value());
    initCheck_.sent(*provider_);
}

void TAVOBindRouterPswViewController::sendLogin(TAVORequestNumber number, const ns::Dictionary& param) {
    (void)ensureProvider()->reqData(number, ns::Value(param));
    login_.sent(*provider_);
}

void TAVOBindRouterPswViewController::initCheckResultOK(const ns::Value& type) {
    welcomeView_->setIndicator(nullptr);
    welcomeView_->setArdoWifiSSID(ssid());
    welcomeView_->welcomeImageView()->setImage(ui::Image::imageNamed(kIndicatorOnImage));
    loginLocalRouterBtn_->setEnabled(true);
    // For example, type 0 or 1 brings the reminder and type 2 does not. The button is enabled
    // either way, so the user may still try to log in.
    if (type.intValue() <= kUninitialisedType) showInitialisationReminder();
}

void TAVOBindRouterPswViewController::showInitialisationReminder() {
    auto alert = MAAlertView::create(TAVOLocalizedString("dialog reminder"),
                                     "\"" + ssid() + "\" " + TAVOLocalizedString("need to initialize the router"));
    alert->addButtonWithTitle(TAVOLocalizedString("cancel"), 2, [](const MAAlertViewPtr&) {});
    auto self = this->self<TAVOBindRouterPswViewController>();
    // Only this button goes on, to the router setup page in the system browser; cancel does
    // nothing more.
    alert->addButtonWithTitle(TAVOLocalizedString("sure"), 0,
                              [self](const MAAlertViewPtr&) { self->doRouterInitialization(); });
    alert->show();
}

void TAVOBindRouterPswViewController::initCheckResultNG() {
    showNotFoundInfo();
}

void TAVOBindRouterPswViewController::showNotFoundInfo() {
    welcomeView_->setIndicator(nullptr);
    // A password prompt left open from earlier is closed at once, because the router it names is
    // no longer found.
    closePrompt(false);
    welcomeView_->setErrorInfo(TAVOLocalizedString("not found the Ardo router"));
    loginLocalRouterBtn_->setEnabled(false);
}

void TAVOBindRouterPswViewController::closePrompt(bool animated) {
    if (loginLocalRouterAlerView_) loginLocalRouterAlerView_->dismissAnimated(animated);
}

void TAVOBindRouterPswViewController::loginLocalRouterIsClick() { reqLoginLocalRouter(""); }

// An empty message opens a clean prompt; the failure paths pass the error's text so that it shows
// in the field. The prompt is kept in loginLocalRouterAlerView_, where loginLocalRouter and
// bindLocaRouterOK read its password.
void TAVOBindRouterPswViewController::reqLoginLocalRouter(const std::string& message) {
    const std::string name = ssid().empty() ? TAVOLocalizedString("unknown name") : ssid();
    auto prompt = MAPasswordAlertView::create(name);
    prompt->psw()->setPlaceholder(TAVOLocalizedString("placeholder for login router"));
    prompt->addButtonWithTitle(TAVOLocalizedString("cancel"), 2, [](const MAPasswordAlertViewPtr& alert) {
        alert->dismissAnimated(true);
        return std::string();
    });
    std::weak_ptr<TAVOBindRouterPswViewController> weak = self<TAVOBindRouterPswViewController>();
    // Connect does not close the prompt itself: loginLocalRouter closes it only when a password is
    // accepted, so an empty one leaves it open with the error.
    prompt->addButtonWithTitle(TAVOLocalizedString("connect"), 0, [weak](const MAPasswordAlertViewPtr&) {
        if (auto s = weak.lock()) s->loginLocalRouter();
        return std::string();
    });
    loginLocalRouterAlerView_ = prompt;
    if (!message.empty()) prompt->showErrorMsg(message);
    prompt->show();
}

void TAVOBindRouterPswViewController::loginLocalRouter() {
    auto prompt = loginLocalRouterAlerView_;
    if (!prompt) return;
    const std::string password = prompt->password();
    if (password.empty() || prompt->showErrorInfo()) {
        prompt->showErrorMsg(TAVOLocalizedString("psw is null"));
        return;
    }
    prompt->dismissAnimated(true);
    showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("in login progress"), false);
    // The request carries a router record holding only the typed admin password; the rest comes
    // back in the answer.
    auto candidate = TAVORouterModel::create();
    candidate->setAdminPsw(password);
    const std::string ticket = accountTicket();
    // In account mode a signed-in account is required before anything is sent, and its ticket goes
    // along as "qt". Local mode sends the router alone.
    if (isCheckRouterArdoAccount_) {
        if (ticket.empty()) {
            showToast(CustomizedHUDTypeWarning, TAVOLocalizedString("fail to bind"));
            return;
        }
        sendLogin(TAVORequestNumber::RouterBind, ns::Dictionary{{"router", ns::Value(candidate)}, {"qt", ticket}});
        return;
    }
    sendLogin(TAVORequestNumber::RouterBind, ns::Dictionary{{"router", ns::Value(candidate)}});
}

void TAVOBindRouterPswViewController::bindLocaRouterOK(const ns::Value& result) {
    // The prompt is dismissed but still held, so its password can be read here and stored with the
    // router.
    const std::string password = loginLocalRouterAlerView_ ? loginLocalRouterAlerView_->password() : std::string();
    auto answered = result.as<TAVORouterModel>();
    if (!answered) {
        // A reply without a router record: nothing to keep and nothing to
        // hand to the facade, in either mode.
        showToast(CustomizedHUDTypeWarning, TAVOLocalizedString("fail to bind"));
        return;
    }
    // The router's BSSID comes from the screen's Wi-Fi info, not from the reply.
    answered->bssid = bssid();
    answered->setAdminPsw(password);
    router_ = answered;
    // Only a router that gave a login ticket is saved to the phone's list of local routers.
    if (!router_->ticket.empty())
        TAVORouterPreference::shareInstance()->saveLocalRouterInfo(
            TAVORouterPreference::localRouterRecord(*router_, bssid(), password));
    bindToAccount();
}

// Three cases. With an account ticket and a router, the binding request goes out. Without a
// ticket, account mode fails. Local mode then finishes with the local login alone through popSelf.
void TAVOBindRouterPswViewController::bindToAccount() {
    const std::string ticket = accountTicket();
    if (!ticket.empty() && router_) {
        sendLogin(TAVORequestNumber::RouterBindToAccount, ns::Dictionary{{"router", ns::Value(router_)}, {"qt", ticket}});
        return;
    }
    if (isCheckRouterArdoAccount_ || !router_) {
        showToast(CustomizedHUDTypeWarning, TAVOLocalizedString("fail to bind"));
        return;
    }
    popSelf();
}

// Ends a successful local-only or bound login: the router becomes the facade's local and current
// router, and any prompt and toast are cleared before the pop.
void TAVOBindRouterPswViewController::popSelf() {
    if (!router_) return;
    router_->bssid = bssid();
    auto facade = TAVOAccountManager::shareInstance();
    facade->setLocalRouter(router_);
    facade->setCurrentRouter(router_);
    closePrompt(false);
    dismissToast();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void TAVOBindRouterPswViewController::bindLocaRouterNG(const TAVOErrorPtr& error) { askAgainAfter(error, true); }

void TAVOBindRouterPswViewController::bindRemoteRouterNG(const TAVOErrorPtr& error) { askAgainAfter(error, false); }

// The spinner toast is cleared first, then the password prompt reopens with the error's text, so
// the user can retry without going back to the button.
void TAVOBindRouterPswViewController::askAgainAfter(const TAVOErrorPtr& error, bool withLoginFallback) {
    dismissToast();
    std::string message = getErrMsgFromObject(error);
    if (message.empty()) message = TAVOLocalizedString("unknown error");
    if (message.empty() && withLoginFallback) message = TAVOLocalizedString("fail to login");
    reqLoginLocalRouter(message);
}

// The account's router_id and rtoken are copied onto the locally logged-in record, which keeps its
// ticket and password. The binding flag is set even when the reply holds no record.
void TAVOBindRouterPswViewController::bindRemoteRouterOK(const ns::Value& result) {
    if (!router_) return;
    if (auto bound = result.as<TAVORouterModel>()) {
        router_->router_id = bound->router_id;
        router_->rtoken = bound->rtoken;
    }
    router_->isManagedByArdoAccount = true;
    // Local mode goes out through popSelf. Account mode repeats its facade steps below, then shows
    // the success toast on the window, where it stays visible as the screen leaves.
    if (!isCheckRouterArdoAccount_) {
        popSelf();
        return;
    }
    router_->bssid = bssid();
    auto facade = TAVOAccountManager::shareInstance();
    facade->setLocalRouter(router_);
    facade->setCurrentRouter(router_);
    closePrompt(false);
    dismissToast();
    showToastAttachToWindow(CustomizedHUDTypeInfo, TAVOLocalizedString("ok to bind"), true);
    auto nav = navigationController();
    if (!nav) return;
    // The stack the user came through closes; a stack that was not
    // presented (the application's own) gives the screen up instead, so
    // that a finished binding never leaves the user on it.
    if (nav->presentingViewController())
        nav->dismissViewControllerAnimated(true);
    else
        nav->popViewControllerAnimated(true);
}

void TAVOBindRouterPswViewController::doRouterInitialization() {
    if (auto app = ui::Application::existing()) app->openURL(TAVORouterSetupPage::address());
}

// Presented over this screen, so returning from it triggers viewWillAppear and a fresh Wi-Fi
// check.
void TAVOBindRouterPswViewController::rightNavItemPressed() {
    presentViewController(TAVOGetWIFIHelpViewController::create(), true);
}
