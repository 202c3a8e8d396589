/*
 * A root screen that finds out how the user reaches a router and then pushes the tab bar.
 * viewDidLoad builds the welcome panel and its buttons, and shows either the introduction or the
 * splash. It observes foreground and auto-login notifications and, when an account is stored,
 * starts the account road, which parks the Wi-Fi road. On each appearance the current SSID is
 * checked and the router init check is started; its answer leads to the uninitialised dialog, the
 * SSID panel, or a sign-in with a saved record or a typed password. Steps that would show screens
 * while the splash animates wait in the single slot nextStep_ until startupAnimationStop. Request
 * answers are heard only between appearing and disappearing, through weak pointers.
 */
#include "screens/home/TAVORootViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "core/app/TAVOWIFIUtility.h"
#include "core/crypto/ControlFactory.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "core/records/TAVORouterModel.h"
#include "management/account/TAVOZARAdapter.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterBindRequest.h"
#include "protocol/requests/catalogue/TAVORouterBindToAccountRequest.h"
#include "protocol/requests/catalogue/TAVORouterInitCheckRequest.h"
#include "protocol/requests/catalogue/TAVORouterTicketVerificationRequest.h"
#include "protocol/requests/catalogue/TAVORoutersListRequest.h"
#include "uikit/MAAlertView.h"
#include "uikit/TKTabBarController.h"
#include "widgets/TAVOAccountLoginTaking.h"
#include "widgets/TAVOGreenButton.h"
#include "widgets/TAVORouterSetupPage.h"
#include "widgets/TAVOScreenClassRegistry.h"
#include "widgets/TAVOWIFIViewControler.h"

namespace {

constexpr const char* kHelpImage = "icon_help_getwifi_button_bind";
constexpr const char* kIndicatorOnImage = "icon_welcome_indicator_on_bind.jpg";
constexpr const char* kIndicatorOffImage = "icon_welcome_indicator_off_bind.jpg";
constexpr const char* kSpinnerImage = "loadingIcon_white";
// The tab screens in tab order, made by class name in createTabViewControllers.
constexpr const char* kTabNames[] = {"TAVOMyWiFiViewController", "TAVOSafeProtectionViewController",
                                     "TAVOFileBrowserViewController"};

// Used for the bar background and for both edge colours, so the tab edges match the bar.
ui::Color tabGrey() { return ui::Color::rgb255(42, 47, 47); }

// The welcome panel: on white, the greeting and the name picture drawn for
// light grounds, the Wi-Fi picture in the room below them, the spinner
// under that picture and one grey line, raised into the picture's bottom on
// tall screens.
constexpr double kGreetingY = 66;
constexpr double kGreetingHeight = 16;
constexpr double kGreetingFontSize = 15;
constexpr int kGreetingGrey = 102;
constexpr const char* kNameImage = "loadingpage_bgname_onlight";
constexpr double kNameScale = 0.8;
constexpr double kNameGap = 11;
constexpr double kPictureGap = 30;
constexpr double kPictureBottomRoom = 58;
constexpr double kSpinnerExtraHeight = 20;
constexpr double kInfoHeight = 15;
constexpr double kTallInfoHeight = 18;
constexpr double kTallInfoLift = 20;
constexpr double kInfoFontSize = 14;

}  // namespace

// Clears the splash's delegate so that the startup view keeps no pointer to this controller while
// it is destroyed.
TAVORootViewController::~TAVORootViewController() {
    if (startupView_) startupView_->setDelegate(nullptr);
}

// Builds a new tab bar on each call. Every registered tab screen gets its own navigation stack,
// and screens deriving from TAVOWIFIViewControler are given the tab bar controller before being
// wrapped.
std::shared_ptr<TKTabBarController> TAVORootViewController::createTabViewControllers() {
    auto tabs = TKTabBarController::create(kTabBarHeight);
    // A 4×4 grey image stretched around 1-point caps fills any bar size. If creating the image
    // fails, the bar keeps no background image.
    if (auto background = TAVOCommonUtility::createImageFromColor(tabGrey(), cg::SizeMake(4, 4)))
        tabs->backgroundImage = background->stretchableImageWithLeftCapWidth(1, 1);
    tabs->textColor = ui::Color::rgb255(128, 128, 128);
    tabs->selectedTextColor = ui::Color::rgb255(26, 202, 69);
    tabs->tabEdgeColor = tabGrey();
    tabs->selectedTabEdgeColor = tabGrey();
    std::vector<ui::ViewControllerPtr> stacks;
    for (const char* name : kTabNames) {
        // A tab whose screen is not registered is left out.
        auto screen = TAVOScreenClassRegistry::create(name);
        if (!screen) continue;
        if (auto tab = std::dynamic_pointer_cast<TAVOWIFIViewControler>(screen)) tab->setTabBarController(tabs);
        stacks.push_back(ui::NavigationController::create(screen));
    }
    tabs->setViewControllers(stacks);
    return tabs;
}

// Everything comes from the constants above except the info line, which depends on the screen. On
// a 4-inch screen the info gap is -20 and its height is 18; otherwise they are 0 and 15.
TAVOWelcomeLayout TAVORootViewController::welcomeLayout() {
    // Equal red, green and blue levels give a grey; kGreetingGrey (102) gives a mid grey.
    const auto grey = [](int level) { return ui::Color::rgb255(level, level, level); };
    TAVOWelcomeLayout layout;
    layout.background = ui::Color::whiteColor();
    layout.greeting = TAVOLocalizedString("welcome to use");
    layout.greetingY = kGreetingY;
    layout.greetingHeight = kGreetingHeight;
    layout.greetingFontSize = kGreetingFontSize;
    layout.greetingColor = grey(kGreetingGrey);
    layout.nameImage = kNameImage;
    layout.nameScale = kNameScale;
    layout.nameGap = kNameGap;
    layout.pictureGap = kPictureGap;
    layout.pictureBottomRoom = kPictureBottomRoom;
    layout.spinnerExtraHeight = kSpinnerExtraHeight;
    const bool tall = TAVOCommonUtility::is4InchScreen();
    layout.infoGap = tall ? -kTallInfoLift : 0;
    layout.infoHeight = tall ? kTallInfoHeight : kInfoHeight;
    layout.infoFontSize = kInfoFontSize;
    layout.nameColor = TAVOWelcomeLayout::statusColor();
    layout.errorColor = TAVOWelcomeLayout::statusColor();
    return layout;
}

// ---- life cycle ----

void TAVORootViewController::viewDidLoad() {
    TAVOBaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(248.0 / 255.0, 1));
    const cg::Rect bounds = view()->bounds();
    // The panel leaves kWelcomeBottomSpace free at the bottom. layoutButtons places the buttons
    // from this panel's frame, so the panel must exist first.
    welcomeView_ = TAVOWelcomeView::create(cg::RectMake(0, 0, bounds.size.width, bounds.size.height - kWelcomeBottomSpace),
                                           welcomeLayout());
    view()->addSubview(welcomeView_);
    layoutButtons();

    if (TAVORouterPreference::shareInstance()->shouldShowIntroduce())
        showIntroduceView();
    else
        showStartupView(true);

    // The observers hold only a weak pointer, so a notification that arrives after the controller
    // is gone does nothing.
    std::weak_ptr<TAVORootViewController> weak = self<TAVORootViewController>();
    auto center = ns::NotificationCenter::defaultCenter();
    // Wraps a handler member function in a block that runs it only while the controller lives. The
    // returned ScopedObserver is kept in a member field.
    const auto observe = [&](const std::string& name, void (TAVORootViewController::*handler)()) {
        return ns::ScopedObserver(center, center->addObserverForName(name, {}, nullptr,
                                                                      [weak, handler](const ns::NotificationPtr&) {
                                                                          if (auto s = weak.lock()) ((*s).*handler)();
                                                                      }));
    };
    // Going to the background changes nothing; coming back looks again.
    backgroundObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ns::UIApplicationDidEnterBackgroundNotification, {}, nullptr,
                                           [](const ns::NotificationPtr&) {}));
    foregroundObserver_ = observe(ns::UIApplicationWillEnterForegroundNotification,
                                  &TAVORootViewController::applicationWillEnterForeground);
    autoLoginOKObserver_ = observe(kZARAutoLoginOKNotification, &TAVORootViewController::autoLoginOK);
    autoLoginNGObserver_ = observe(kZARAutoLoginNGNotification, &TAVORootViewController::autoLoginNG);

    // A stored account dictionary starts an auto-login with its "q" and "t" strings. If the start
    // is not refused, the state becomes ViewStateAccountLogin. In that state checkCurrentWIFI
    // returns at once until autoLoginOK or autoLoginNG moves things on.
    const ns::Value account = TAVORouterPreference::shareInstance()->accountDic();
    if (account.isDictionary()) {
        const auto refused = TAVOAccountManager::shareInstance()->autoLogin(account["q"].stringValue(),
                                                                            account["t"].stringValue());
        if (!refused) viewState_ = ViewStateAccountLogin;
    }
}

// Stacks the buttons under the welcome panel. The green button sits 24 points lower, with 25-point
// side margins; on a 320-point width it is 270 wide and 43 tall. The account button sits 40 points
// below that, full width and 30 tall. The green button starts disabled, and showSSIDName enables
// it.
void TAVORootViewController::layoutButtons() {
    const cg::Rect bounds = view()->bounds();
    loginLocalRouterBtn_ = TAVOGreenButton::create(
        cg::RectMake(25, cg::RectGetMaxY(welcomeView_->frame()) + 24, bounds.size.width - 50, 43),
        TAVOLocalizedString("join to current router"), 16);
    loginLocalRouterBtn_->setEnabled(false);
    loginLocalRouterBtn_->addTarget(self<TAVORootViewController>(), &TAVORootViewController::logingLocalRouter,
                                    "logingLocalRouter", ui::ControlEventTouchUpInside);
    view()->addSubview(loginLocalRouterBtn_);

    loginArdoAccountBtn_ = ControlFactory::createButton(TAVOLocalizedString("login to Ardo to manage the routers"),
                                                        ui::Font::systemFontOfSize(13),
                                                        ui::Color::rgb255(10, 167, 75));
    loginArdoAccountBtn_->setFrame(
        cg::RectMake(0, cg::RectGetMaxY(loginLocalRouterBtn_->frame()) + 40, bounds.size.width, 30));
    loginArdoAccountBtn_->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Center);
    loginArdoAccountBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
    loginArdoAccountBtn_->setEnabled(true);
    loginArdoAccountBtn_->addTarget(self<TAVORootViewController>(), &TAVORootViewController::loginArdoAccountBtnClick,
                                    "loginArdoAccountBtnClick", ui::ControlEventTouchUpInside);
    view()->addSubview(loginArdoAccountBtn_);

    helpButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    helpButton_->setFrame(cg::RectMake(kHelpButtonX, kHelpButtonY, kHelpButtonSize, kHelpButtonSize));
    helpButton_->setImage(ui::Image::imageNamed(kHelpImage), ui::ControlStateNormal);
    helpButton_->addTarget(self<TAVORootViewController>(), &TAVORootViewController::showGetWifiHelp, "showGetWifiHelp",
                           ui::ControlEventTouchUpInside);
    view()->addSubview(helpButton_);
}

void TAVORootViewController::viewWillAppear(bool animated) {
    TAVOBaseViewController::viewWillAppear(animated);
    // ViewStateSettled means a road has ended, for example after the password prompt, so the
    // splash is hidden. The Wi-Fi is rechecked only in the initial or settled state; a ticket
    // check or account login still under way is left alone.
    if (viewState_ == ViewStateSettled) showStartupView(false);
    if (viewState_ == ViewStateInitial || viewState_ == ViewStateSettled) checkCurrentWIFI();
    listenToRouterAnswers();
}

void TAVORootViewController::viewWillDisappear(bool animated) {
    TAVOBaseViewController::viewWillDisappear(animated);
    // Only these three listeners are stopped here. The ticket and routers-list listeners are
    // removed by their own result handlers.
    stopListeningToRouterAnswers();
}

// Coming back from the background rechecks the Wi-Fi, which is again skipped during an account
// login.
void TAVORootViewController::applicationWillEnterForeground() { checkCurrentWIFI(); }

void TAVORootViewController::listenToRouterAnswers() {
    listenTo<TAVORouterInitCheckRequest>([](Self& s, const ns::Value& type) { s.initCheckResultOK(type); },
                                         [](Self& s, const TAVOErrorPtr& error) { s.initCheckResultNG(error); });
    listenTo<TAVORouterBindRequest>([](Self& s, const ns::Value& router) { s.loginLocalRouterOK(router); },
                                    [](Self& s, const TAVOErrorPtr& error) { s.loginLocalRouterNG(error); });
    listenTo<TAVORouterBindToAccountRequest>([](Self& s, const ns::Value& router) { s.bindRemoteRouterOK(router); },
                                             [](Self& s, const TAVOErrorPtr&) { s.bindRemoteRouterNG(); });
}

void TAVORootViewController::stopListeningToRouterAnswers() {
    TAVORequestAnswers::stopListening<TAVORouterInitCheckRequest>(this);
    TAVORequestAnswers::stopListening<TAVORouterBindRequest>(this);
    TAVORequestAnswers::stopListening<TAVORouterBindToAccountRequest>(this);
}

template <class Request>
void TAVORootViewController::listenTo(Succeeded succeeded, Failed failed) {
    // Registered afresh each time: stopped first, so that no answer is
    // heard twice.
    TAVORequestAnswers::stopListening<Request>(this);
    // The handlers receive the controller by reference only after the weak pointer locks, so
    // answers arriving after it is freed are dropped.
    std::weak_ptr<Self> weak = self<Self>();
    TAVORequestAnswers::listen<Request>(
        self<Self>(),
        [weak, succeeded](const ns::Value& result, const ns::Dictionary&) {
            if (auto s = weak.lock()) succeeded(*s, result);
        },
        [weak, failed](const TAVOErrorPtr& error, const ns::Dictionary&) {
            if (auto s = weak.lock()) failed(*s, error);
        });
}

// Hands the token from a started request to deliverRefusal, with the NG handler wrapped like
// listenTo's handlers. Its return value is ignored.
void TAVORootViewController::failIfRefused(std::int32_t token, Failed failed) {
    std::weak_ptr<Self> weak = self<Self>();
    (void)TAVORequestAnswers::deliverRefusal(token, self<Self>(),
                                             [weak, failed](const TAVOErrorPtr& error, const ns::Dictionary&) {
                                                 if (auto s = weak.lock()) failed(*s, error);
                                             });
}

// ---- the splash ----

void TAVORootViewController::showStartupView(bool show) {
    // Hiding keeps the view, so a later show reuses it and only restarts the animation.
    if (!show) {
        if (startupView_) startupView_->setHidden(true);
        return;
    }
    // Created once, on the first show. Later shows only unhide it, bring it to the front and
    // animate.
    if (!startupView_) {
        startupView_ = TAVORouterStartupView::create(view()->bounds());
        // It continues the launch picture the system showed.
        startupView_->bgView()->setImage(
            ui::Image::imageNamed(TAVOCommonUtility::is4InchScreen() ? "Default-568h" : "Default"));
        startupView_->setDelegate(self<TAVORootViewController>());
        view()->addSubview(startupView_);
    }
    startupView_->setHidden(false);
    view()->bringSubviewToFront(startupView_);
    startupView_->startAnimation();
}

bool TAVORootViewController::splashAnimating() const { return startupView_ && startupView_->isAnimating(); }

// While the splash animates, the step waits in nextStep_. For example, showSSIDName deferred and
// then showRouterStateViewController deferred leaves only the latter to run.
void TAVORootViewController::runOrDefer(std::function<void()> step) {
    if (splashAnimating()) {
        nextStep_ = std::move(step);  // a later step replaces an earlier one
        return;
    }
    step();
}

void TAVORootViewController::whenSplashEnds(void (TAVORootViewController::*step)()) {
    std::weak_ptr<TAVORootViewController> weak = self<TAVORootViewController>();
    runOrDefer([weak, step] {
        if (auto s = weak.lock()) ((*s).*step)();
    });
}

// With atOnce the splash hides even mid-animation. Otherwise, while it animates, a re-check is
// stored in nextStep_ and replaces any step already waiting there.
void TAVORootViewController::checkHideStartView(bool atOnce) {
    if (!atOnce && splashAnimating()) {
        std::weak_ptr<TAVORootViewController> weak = self<TAVORootViewController>();
        nextStep_ = [weak] {
            if (auto s = weak.lock()) s->checkHideStartView(false);
        };
        return;
    }
    showStartupView(false);
}

void TAVORootViewController::startupAnimationStop() {
    // Taken out first: the step may defer nothing more, but it may show
    // the splash's successor screens.
    auto step = std::move(nextStep_);
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly before the step may fill it again.
    nextStep_ = nullptr;
    if (step) step();
}

// ---- the Wi-Fi and the welcome panel ----

void TAVORootViewController::checkCurrentWIFI() {
    if (viewState_ == ViewStateAccountLogin) return;
    wifiInfo_ = TAVOWIFIUtility::fetchSSIDInfo();
    clearSSIDName();
    if (wifiInfo_.count() == 0 || ssid().empty()) {
        showNotFoundInfo();
        return;
    }
    welcomeView_->setIndicator(ui::Image::imageNamed(kSpinnerImage));
    failIfRefused(TAVOAccountManager::shareInstance()->checkRouterInit(),
                  [](Self& s, const TAVOErrorPtr& error) { s.initCheckResultNG(error); });
}

// Turns the indicator off and disables the join button until a later positive answer calls
// showSSIDName.
void TAVORootViewController::clearSSIDName() {
    welcomeView_->setArdoWifiSSID("");
    welcomeView_->welcomeImageView()->setImage(ui::Image::imageNamed(kIndicatorOffImage));
    loginLocalRouterBtn_->setEnabled(false);
}

// Closes any password prompt still up, shows the error text, and opens the help while the
// introduction is still wanted. The splash is hidden once its animation ends, and startup is
// marked finished.
void TAVORootViewController::showNotFoundInfo() {
    welcomeView_->setIndicator(nullptr);
    closePrompt(false);
    welcomeView_->setErrorInfo(TAVOLocalizedString("not found the Ardo router"));
    loginLocalRouterBtn_->setEnabled(false);
    auto preferences = TAVORouterPreference::shareInstance();
    if (preferences->shouldShowIntroduce()) showGetWifiHelp();
    checkHideStartView();
    preferences->finishStartup();
}

// The positive ending of a check: the SSID and the on indicator are shown, both buttons are
// enabled, and startup is marked finished.
void TAVORootViewController::showSSIDName() {
    welcomeView_->setIndicator(nullptr);
    welcomeView_->setArdoWifiSSID(ssid());
    welcomeView_->welcomeImageView()->setImage(ui::Image::imageNamed(kIndicatorOnImage));
    loginLocalRouterBtn_->setEnabled(true);
    loginArdoAccountBtn_->setEnabled(true);
    checkHideStartView();
    TAVORouterPreference::shareInstance()->finishStartup();
}

void TAVORootViewController::showNetPermitInfo() {
    showToastAttachToWindow(CustomizedHUDTypeWarning, TAVOLocalizedString("netpermit has opened, cann't join the network"),
                            true);
}

void TAVORootViewController::showGetWifiHelp() {
    if (auto help = TAVOScreenClassRegistry::create("TAVOGetWIFIHelpViewController"))
        presentViewController(help, true);
}

void TAVORootViewController::initCheckResultOK(const ns::Value& type) {
    // A type at or below kUninitialisedType means the router needs setting up, so that dialog
    // follows the splash.
    if (type.intValue() <= kUninitialisedType) {
        whenSplashEnds(&TAVORootViewController::showUnInitDialog);
        return;
    }
    // A saved record for this BSSID is used to sign in without asking only in the initial state.
    // Later checks just show the name.
    if (viewState_ != ViewStateInitial) {
        whenSplashEnds(&TAVORootViewController::showSSIDName);
        return;
    }
    const ns::Value record = TAVORouterPreference::shareInstance()->getLocalRouterInfoAccording(
        ns::Dictionary{{kLocalRouterBssid, bssid()}});
    if (record.isDictionary()) {
        savedLocalRouterInfo_ = record.asDictionary();
        autoLoginLocalRouter(savedLocalRouterInfo_);
        return;
    }
    whenSplashEnds(&TAVORootViewController::showSSIDName);
}

void TAVORootViewController::initCheckResultNG(const TAVOErrorPtr& error) {
    // Any failure shows the not-found panel. The net-permit error code adds a warning toast on
    // top.
    showNotFoundInfo();
    if (error && error->errorCode() == kNetPermitErrorCode) showNetPermitInfo();
}

// Hides the splash at once and asks about setup, quoting the SSID. "sure" opens the router setup
// page through openURL. The SSID panel is shown beneath the dialog either way.
void TAVORootViewController::showUnInitDialog() {
    checkHideStartView(true);
    auto alert = MAAlertView::create(TAVOLocalizedString("dialog reminder"),
                                     "\"" + ssid() + "\" " + TAVOLocalizedString("need to initialize the router"));
    alert->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel, [](const MAAlertViewPtr&) {});
    std::weak_ptr<TAVORootViewController> weak = self<TAVORootViewController>();
    alert->addButtonWithTitle(TAVOLocalizedString("sure"), MAAlertViewButtonTypeDefault, [weak](const MAAlertViewPtr&) {
        if (auto s = weak.lock()) s->doRouterInitialization();
    });
    alert->show();
    showSSIDName();
}

void TAVORootViewController::doRouterInitialization() {
    ui::Application::sharedApplication()->openURL(TAVORouterSetupPage::address());
}

// ---- the local road ----

void TAVORootViewController::logingLocalRouter() {
    const ns::Value record = TAVORouterPreference::shareInstance()->getLocalRouterInfoAccording(
        ns::Dictionary{{kLocalRouterBssid, bssid()}});
    if (record.isDictionary()) {
        savedLocalRouterInfo_ = record.asDictionary();
        autoLoginLocalRouter(savedLocalRouterInfo_);
        return;
    }
    viewState_ = ViewStateSettled;
    reqLoginLocalRouter();
}

void TAVORootViewController::autoLoginLocalRouter(const ns::Dictionary& record) {
    // ViewStateTicketCheck keeps viewWillAppear from starting a new Wi-Fi check while the ticket
    // is being verified.
    viewState_ = ViewStateTicketCheck;
    const std::string ticket = record[kLocalRouterTicket].stringValue();
    if (ticket.empty()) {
        // Nothing to check: as for a ticketless record once checked.
        ticketCheckResultOK();
        return;
    }
    // This listener lives only for the one check; both result handlers remove it.
    listenTo<TAVORouterTicketVerificationRequest>([](Self& s, const ns::Value&) { s.ticketCheckResultOK(); },
                                                  [](Self& s, const TAVOErrorPtr&) { s.ticketCheckResultNG(); });
    failIfRefused(TAVOAccountManager::shareInstance()->ticketCheck(ticket),
                  [](Self& s, const TAVOErrorPtr&) { s.ticketCheckResultNG(); });
}

// Builds the router fields from the saved record, leaving out empty values. A record without a
// ticket falls back to the password prompt, deferred past the splash. With a ticket, the router is
// made from the fields, given this BSSID and the saved admin password, set as both local and
// current router, and the tabs follow. If the model cannot be made, the state is still settled but
// nothing more happens.
void TAVORootViewController::ticketCheckResultOK() {
    TAVORequestAnswers::stopListening<TAVORouterTicketVerificationRequest>(this);
    const auto& saved = savedLocalRouterInfo_;
    ns::Dictionary fields;
    const auto put = [&fields](const std::string& key, const std::string& value) {
        if (!value.empty()) fields.set(key, value);
    };
    put("mac", saved[kLocalRouterMac].stringValue());
    put("router_id", saved[kLocalRouterRouterId].stringValue());
    put("ticket", saved[kLocalRouterTicket].stringValue());
    put("ssid", ssid());
    viewState_ = ViewStateSettled;
    if (saved[kLocalRouterTicket].stringValue().empty()) {
        std::weak_ptr<TAVORootViewController> weak = self<TAVORootViewController>();
        runOrDefer([weak] {
            if (auto s = weak.lock()) s->reqLoginLocalRouter();
        });
        return;
    }
    auto router = TAVORouterModel::initWithDictionary(ns::Value(fields));
    if (!router) return;
    router->bssid = bssid();
    router->setAdminPsw(saved[kLocalRouterAdmin].stringValue());
    auto facade = TAVOAccountManager::shareInstance();
    facade->setLocalRouter(router);
    facade->setCurrentRouter(router);
    showRouterStateViewController();
}

// A rejected or refused ticket falls back to asking for the password.
void TAVORootViewController::ticketCheckResultNG() {
    viewState_ = ViewStateSettled;
    TAVORequestAnswers::stopListening<TAVORouterTicketVerificationRequest>(this);
    reqLoginLocalRouter();
}

void TAVORootViewController::closePrompt(bool animated) {
    if (loginLocalRouterAlerView_) loginLocalRouterAlerView_->dismissAnimated(animated);
}

// Hides the splash at once and shows the SSID panel. The prompt is titled with the SSID, or
// "unknown name" when it is empty. "connect" passes the typed password to loginLocalRouter. A
// non-empty error is shown inside the new prompt, as after a failed sign-in.
void TAVORootViewController::reqLoginLocalRouter(const std::string& error) {
    checkHideStartView(true);
    showSSIDName();
    const std::string title = ssid().empty() ? TAVOLocalizedString("unknown name") : ssid();
    auto prompt = MAPasswordAlertView::create(title);
    prompt->psw()->setPlaceholder(TAVOLocalizedString("placeholder for login router"));
    prompt->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel,
                               [](const MAPasswordAlertViewPtr& alert) {
                                   alert->dismissAnimated(true);
                                   return std::string();
                               });
    std::weak_ptr<TAVORootViewController> weak = self<TAVORootViewController>();
    prompt->addButtonWithTitle(TAVOLocalizedString("connect"), MAAlertViewButtonTypeDefault,
                               [weak](const MAPasswordAlertViewPtr& alert) {
                                   if (auto s = weak.lock()) s->loginLocalRouter(alert->password());
                                   return std::string();
                               });
    // A prompt still up gives way to the new one.
    closePrompt(false);
    loginLocalRouterAlerView_ = prompt;
    if (!error.empty()) prompt->showErrorMsg(error);
    prompt->show();
}

// An empty password keeps the prompt up with the "psw is null" message. Otherwise the prompt
// closes and a spinner toast stays until an answer. A new router model carrying only the password
// is made the current router before loginRouter is started.
void TAVORootViewController::loginLocalRouter(const std::string& password) {
    auto prompt = loginLocalRouterAlerView_;
    if (password.empty() || (prompt && prompt->showErrorInfo())) {
        if (prompt) prompt->showErrorMsg(TAVOLocalizedString("psw is null"));
        return;
    }
    closePrompt(true);
    showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("in login progress"), false);
    auto candidate = TAVORouterModel::create();
    candidate->setAdminPsw(password);
    auto facade = TAVOAccountManager::shareInstance();
    facade->setCurrentRouter(candidate);
    failIfRefused(facade->loginRouter(), [](Self& s, const TAVOErrorPtr& error) { s.loginLocalRouterNG(error); });
}

void TAVORootViewController::loginLocalRouterOK(const ns::Value& answer) {
    // The prompt was only dismissed, not released, at the start of the sign-in, so the typed
    // password can still be read here.
    const std::string password = loginLocalRouterAlerView_ ? loginLocalRouterAlerView_->password() : std::string();
    closePrompt(false);
    auto router = answer.as<TAVORouterModel>();
    if (!router) {
        // A reply without a router record signs nothing in.
        loginLocalRouterNG(nullptr);
        return;
    }
    router->bssid = bssid();
    auto facade = TAVOAccountManager::shareInstance();
    facade->setLocalRouter(router);
    facade->setCurrentRouter(router);
    if (auto current = facade->currentRouter()) current->setAdminPsw(password);
    // Only a router with a ticket is remembered for this BSSID. A ticketless one means typing the
    // password again next time.
    if (!router->ticket.empty())
        TAVORouterPreference::shareInstance()->saveLocalRouterInfo(
            TAVORouterPreference::localRouterRecord(*router, bssid(), password));
    auto account = facade->currentAccountData();
    // A signed-in account with a non-empty qt goes on to bind the router. Otherwise the spinner
    // closes and the account login is offered without being forced.
    if (account && !account->qt().empty()) {
        bindToAccount();
        return;
    }
    dismissToast();
    loginArdoAccount(false);
}

void TAVORootViewController::loginLocalRouterNG(const TAVOErrorPtr& error) {
    // Drops the candidate router set before the sign-in, then prompts again with the error's
    // message or "fail to login".
    TAVOAccountManager::shareInstance()->setCurrentRouter(nullptr);
    dismissToast();
    std::string message = getErrMsgFromObject(error);
    if (message.empty()) message = TAVOLocalizedString("fail to login");
    reqLoginLocalRouter(message);
}

void TAVORootViewController::bindToAccount() {
    // A negative token means the bind was refused when started. Otherwise the answer arrives at
    // bindRemoteRouterOK or bindRemoteRouterNG, and the spinner stays until then.
    if (TAVOAccountManager::shareInstance()->bindRouter() < 0) {
        // Refused at once: the router stays local.
        showRouterStateViewController();
        return;
    }
}

void TAVORootViewController::bindRemoteRouterOK(const ns::Value& answer) {
    dismissToast();
    auto router = answer.as<TAVORouterModel>();
    if (!router) return;
    // The bound router is marked as managed by the account before it becomes the local and current
    // router.
    router->isManagedByArdoAccount = true;
    router->bssid = bssid();
    auto facade = TAVOAccountManager::shareInstance();
    facade->setLocalRouter(router);
    facade->setCurrentRouter(router);
    showRouterStateViewController();
}

// A failed bind only closes the spinner; the screen stays as it is.
void TAVORootViewController::bindRemoteRouterNG() { dismissToast(); }

// ---- the account road ----

void TAVORootViewController::autoLoginOK() {
    // After the account auto-login, the routers list is fetched; both the answer and a refused
    // start end the account road.
    listenTo<TAVORoutersListRequest>([](Self& s, const ns::Value&) { s.requestRoutersListOK(); },
                                     [](Self& s, const TAVOErrorPtr&) { s.requestRoutersListNG(); });
    failIfRefused(TAVOAccountManager::shareInstance()->requestRoutersList(),
                  [](Self& s, const TAVOErrorPtr&) { s.requestRoutersListNG(); });
}

void TAVORootViewController::autoLoginNG() {
    // Settling the state lets later Wi-Fi checks run. The forced account login follows the splash.
    viewState_ = ViewStateSettled;
    std::weak_ptr<TAVORootViewController> weak = self<TAVORootViewController>();
    runOrDefer([weak] {
        if (auto s = weak.lock()) s->loginArdoAccount(true);
    });
}

void TAVORootViewController::requestRoutersListOK() {
    TAVORequestAnswers::stopListening<TAVORoutersListRequest>(this);
    auto facade = TAVOAccountManager::shareInstance();
    const auto routers = facade->currentRoutersList();
    // A previous router is chosen only when none is current and the list is not empty. The tabs
    // are shown even for an empty list.
    if (!facade->currentRouter() && !routers.empty()) facade->selectPreviousRouter(routers);
    viewState_ = ViewStateSettled;
    showRouterStateViewController();
}

void TAVORootViewController::requestRoutersListNG() {
    viewState_ = ViewStateSettled;
    TAVORequestAnswers::stopListening<TAVORoutersListRequest>(this);
    // The state is settled first, so this Wi-Fi check is no longer skipped.
    checkCurrentWIFI();
}

void TAVORootViewController::loginArdoAccount(bool force) {
    // The login screen is made by class name. If it is not registered, nothing is shown. The force
    // and modal settings apply only when the screen implements TAVOAccountLoginTaking.
    auto login = TAVOScreenClassRegistry::create("TAVOArdoAccountLoginViewController");
    if (!login) return;
    if (auto taking = std::dynamic_pointer_cast<TAVOAccountLoginTaking>(login)) {
        taking->setForceLogin(force);
        taking->setShowWay(TAVOAccountLoginTaking::kShowWayModal);
    }
    auto stack = ui::NavigationController::create(login);
    stack->setNavigationBarHidden(true);
    presentViewController(stack, true);
}

// ---- the tabs ----

void TAVORootViewController::showRouterStateViewController() {
    // Waits for the splash to end by deferring itself.
    if (splashAnimating()) {
        whenSplashEnds(&TAVORootViewController::showRouterStateViewController);
        return;
    }
    checkHideStartView(true);
    dismissToast();
    // Without a navigation stack nothing is shown. Otherwise a new tab bar is pushed without
    // animation onto this controller's stack.
    auto nav = navigationController();
    if (!nav) return;
    nav->pushViewController(createTabViewControllers(), false);
}
