/*
 * Sign-in screen for an Ardo account. buildCentre lays out the form: account, password, an
 * optional captcha row, the login button and two text links. buildBottom fills the space below
 * with a picture and a hint. Pressing login hands the fields to TAVOAccountManager, and the
 * outcome arrives as notifications observed from viewWillAppear. Success saves the account's q and
 * t, then binds the current router or fetches the router list, and those answers close the screen.
 * A failure that demands a captcha rebuilds the form and fetches a code picture. Every callback
 * holds the screen weakly, and all observers are dropped in viewWillDisappear.
 */
#include "screens/account/TAVOArdoAccountLoginViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "core/app/TAVOViewControllerState.h"
#include "management/TAVOAuthCodeModel.h"
#include "management/account/TAVOZARAdapter.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterBindToAccountRequest.h"
#include "protocol/requests/catalogue/TAVORoutersListRequest.h"
#include "screens/account/TAVOAccountFormControls.h"
#include "screens/account/TAVOAccountWebAddresses.h"
#include "screens/account/TAVOArdoAccountRegViewController.h"
#include "screens/account/TAVOBaseAccountViewController.h"

namespace {

using Form = TAVOAccountFormControls;

// Tolerates empty members, so the first buildCentre can clear views that were never built.
void removeFromSuperview(const ui::ViewPtr& view) {
    if (view) view->removeFromSuperview();
}

}  // namespace

std::shared_ptr<TAVOArdoAccountLoginViewController> TAVOArdoAccountLoginViewController::create() {
    auto screen = ui::ViewController::make<TAVOArdoAccountLoginViewController>();
    // Pushed in a tab's stack it takes the whole screen: the main tab bar
    // would cover the hint at its foot.
    screen->hidesBottomBarWhenPushed = true;
    return screen;
}

void TAVOArdoAccountLoginViewController::viewDidLoad() {
    TAVOBaseViewController::viewDidLoad();
    hidesBottomBarWhenPushed = true;  // also when made by class name
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(TAVOLocalizedString("NOT LOGIN"));
    // The ignore button appears only when login is not forced; rightNavItemPressed checks the same
    // flag.
    if (!forceLogin_) {
        navBar()->setRightBarItemText(TAVOLocalizedString("ignore"));
        if (auto right = navBar()->rightBarButtonItem())
            right->setTitleColor(Form::accentColor(), ui::ControlStateNormal);
    }
    // The centre must be built first, because buildBottom measures regButton_. On first load
    // bottomPicture_ is still empty, so buildCentre does not call buildBottom and it runs once
    // here.
    buildCentre();
    buildBottom();
}

void TAVOArdoAccountLoginViewController::buildCentre() {
    // Removes the views of an earlier build so a rebuild does not stack duplicates. The icons,
    // fields and separators live inside bgView_ and go with it. The captcha members are cleared so
    // a form without captcha has none.
    for (const ui::ViewPtr& old : std::initializer_list<ui::ViewPtr>{bgView_, okButton_, forgetPswButton_, regButton_})
        removeFromSuperview(old);
    authCodeField_.reset();
    codeImageView_.reset();

    const double width = view()->bounds().size.width - 2 * kBoxMarginX;
    const double top = cg::RectGetMaxY(navBar()->frame()) + kBoxTopGap;
    const double boxHeight = showCaptcha_ ? kBoxHeightWithCaptcha : kBoxHeight;
    bgView_ = Form::inputBox(cg::RectMake(kBoxMarginX, top, width, boxHeight));
    view()->addSubview(bgView_);

    auto self = this->self<TAVOArdoAccountLoginViewController>();
    // Places a row's icon at kIconInset, centred vertically in kRowHeight, and returns the frame
    // left for the field to its right. For example, with an inset of 10, an icon 20 wide and a box
    // 280 wide, the field starts at x 40 and is 230 wide.
    auto addRow = [&](const char* iconName, double y) {
        auto icon = ui::ImageView::createWithImage(ui::Image::imageNamed(iconName));
        const cg::Size size = icon->frame().size;
        icon->setFrame(cg::RectMake(kIconInset, y + (kRowHeight - size.height) / 2, size.width, size.height));
        bgView_->addSubview(icon);
        return cg::RectMake(2 * kIconInset + size.width, y, width - 3 * kIconInset - size.width, kRowHeight);
    };

    accountField_ = Form::plainField(addRow(kUserIcon, 0), TAVOLocalizedString("placeholder for Ardo account"),
                                     ui::ReturnKeyType::Next);
    // Prefilled with the name saved in onOkButtonPressed.
    if (auto last = TAVORouterPreference::shareInstance()->lastArdoAccountName()) accountField_->setText(*last);
    accountField_->setDelegate(self);
    bgView_->addSubview(accountField_);
    bgView_->addSubview(Form::separator(cg::RectMake(0, kRowHeight, width, 0.5)));

    passwdField_ = Form::field(addRow(kPasswordIcon, kRowHeight), TAVOLocalizedString("placeholder for input password"),
                               ui::ReturnKeyType::Done);
    // The password row has no clear button and hides its text.
    passwdField_->clearButtonMode = ui::TextFieldViewMode::Never;
    passwdField_->setSecureTextEntry(true);
    passwdField_->setDelegate(self);
    bgView_->addSubview(passwdField_);

    if (showCaptcha_) {
        const double y = 2 * kRowHeight;
        // The captcha row takes whatever height the taller box has beyond the two fixed rows.
        const double rowHeight = kBoxHeightWithCaptcha - y;
        bgView_->addSubview(Form::separator(cg::RectMake(0, y, width, 0.5)));
        // The code's text in the same column as the fields above.
        const double textX = passwdField_->frame().origin.x;
        codeImageView_ = Form::captchaView(cg::RectMake(0, y, width, rowHeight), kCaptchaWidth);
        // The code field stops kIconInset before the picture, so the text never runs under it.
        authCodeField_ = Form::plainField(
            cg::RectMake(textX, y, codeImageView_->frame().origin.x - kIconInset - textX, rowHeight),
            kCaptchaPlaceholder, ui::ReturnKeyType::Done);
        authCodeField_->setDelegate(self);
        bgView_->addSubview(authCodeField_);
        auto tap = ui::TapGestureRecognizer::create();
        // The gesture's handler holds the screen weakly, so the recognizer does not keep it alive.
        std::weak_ptr<TAVOArdoAccountLoginViewController> weak = self;
        tap->addTarget(self, "tapCodeImage", [weak](ui::GestureRecognizer&) {
            if (auto screen = weak.lock()) screen->tapCodeImage();
        });
        codeImageView_->addGestureRecognizer(tap);
        bgView_->addSubview(codeImageView_);
    }

    const cg::Rect box = bgView_->frame();
    // The login button sits kLoginButtonGap under the box, as wide as the box.
    okButton_ = Form::actionButton(cg::RectMake(box.origin.x, cg::RectGetMaxY(box) + kLoginButtonGap, width,
                                                Form::kButtonHeight),
                                   TAVOLocalizedString("login"), kLoginTitleSize);
    okButton_->addTarget(self, &TAVOArdoAccountLoginViewController::onOkButtonPressed, "onOkButtonPressed",
                         ui::ControlEventTouchUpInside);
    view()->addSubview(okButton_);

    // The two links share the box width in halves, forget password on the left and register on the
    // right.
    const double linkY = cg::RectGetMaxY(okButton_->frame()) + kLinkGap;
    forgetPswButton_ = Form::textButton(cg::RectMake(box.origin.x, linkY, width / 2, kLinkHeight),
                                        TAVOLocalizedString("forget password"), kLinkTitleSize);
    forgetPswButton_->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Left);
    forgetPswButton_->addTarget(self, &TAVOArdoAccountLoginViewController::onForgetButtonPressed,
                                "onForgetButtonPressed", ui::ControlEventTouchUpInside);
    view()->addSubview(forgetPswButton_);
    regButton_ = Form::textButton(cg::RectMake(box.origin.x + width / 2, linkY, width / 2, kLinkHeight),
                                  TAVOLocalizedString("regist"), kLinkTitleSize);
    regButton_->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Right);
    regButton_->addTarget(self, &TAVOArdoAccountLoginViewController::onRegButtonPressed, "onRegButtonPressed",
                          ui::ControlEventTouchUpInside);
    view()->addSubview(regButton_);
    // After a rebuild with a different box height, the bottom is rebuilt so the picture is centred
    // again against the new regButton_ position.
    if (bottomPicture_) buildBottom();
}

void TAVOArdoAccountLoginViewController::buildBottom() {
    removeFromSuperview(bottomPicture_);
    removeFromSuperview(introduceLabel_);
    const cg::Rect bounds = view()->bounds();
    // Its right edge lines up with the form's.
    introduceLabel_ = ui::Label::create(cg::RectMake(kBoxMarginX, bounds.size.height - kIntroduceMargin - kIntroduceHeight,
                                                     bounds.size.width - 2 * kBoxMarginX, kIntroduceHeight));
    introduceLabel_->setText(TAVOLocalizedString("login introduce"));
    introduceLabel_->setFont(ui::Font::systemFontOfSize(kIntroduceFontSize));
    introduceLabel_->setTextColor(ui::Color::white(kIntroduceWhite));
    introduceLabel_->setTextAlignment(ui::TextAlignment::Right);
    introduceLabel_->setNumberOfLines(0);
    view()->addSubview(introduceLabel_);

    // The picture sits in the middle of the room left under the buttons.
    bottomPicture_ = ui::ImageView::createWithImage(ui::Image::imageNamed(kBottomPicture));
    const cg::Size size = bottomPicture_->frame().size;
    // The picture is centred in the gap between the links and the hint, and never rises above the
    // links. For example, from 300 to 500 with a 120-high picture it goes to 300 + 40 = 340. With
    // a gap of only 100, max gives 0, so it sits at 300.
    const double spaceTop = cg::RectGetMaxY(regButton_->frame());
    const double spaceBottom = introduceLabel_->frame().origin.y;
    bottomPicture_->setFrame(cg::RectMake((bounds.size.width - size.width) / 2,
                                          spaceTop + std::max(0.0, (spaceBottom - spaceTop - size.height) / 2),
                                          size.width, size.height));
    view()->addSubview(bottomPicture_);
}

void TAVOArdoAccountLoginViewController::viewWillAppear(bool animated) {
    TAVOBaseViewController::viewWillAppear(animated);
    auto center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<TAVOArdoAccountLoginViewController> weak = self<TAVOArdoAccountLoginViewController>();
    // Registered on each appearance and dropped in stopListening, so login results are handled
    // only while the screen is showing.
    loginOKObserver_ = ns::ScopedObserver(center, center->addObserverForName(kZARLoginOKNotification, {}, nullptr,
                                                                             [weak](const ns::NotificationPtr&) {
                                                                                 if (auto s = weak.lock()) s->loginOK();
                                                                             }));
    loginNGObserver_ = ns::ScopedObserver(center, center->addObserverForName(kZARLoginNGNotification, {}, nullptr,
                                                                             [weak](const ns::NotificationPtr& n) {
                                                                                 if (auto s = weak.lock()) s->loginNG(n);
                                                                             }));
    // Answers to the bind and router-list requests that loginOK starts.
    TAVORequestAnswers::listen<TAVORouterBindToAccountRequest>(
        self<TAVOArdoAccountLoginViewController>(),
        [weak](const ns::Value& router, const ns::Dictionary&) {
            if (auto s = weak.lock()) s->bindRemoteRouterOK(router);
        },
        [weak](const TAVOErrorPtr&, const ns::Dictionary&) {
            if (auto s = weak.lock()) s->bindRemoteRouterNG();
        });
    TAVORequestAnswers::listen<TAVORoutersListRequest>(
        self<TAVOArdoAccountLoginViewController>(),
        [weak](const ns::Value&, const ns::Dictionary&) {
            if (auto s = weak.lock()) s->requestRoutersListOK();
        },
        [weak](const TAVOErrorPtr&, const ns::Dictionary&) {
            if (auto s = weak.lock()) s->requestRoutersListNG();
        });
}

void TAVOArdoAccountLoginViewController::viewWillDisappear(bool animated) {
    TAVOBaseViewController::viewWillDisappear(animated);
    stopListening();
}

void TAVOArdoAccountLoginViewController::stopListening() {
    loginOKObserver_.reset();
    loginNGObserver_.reset();
    // The captcha observers are dropped too, so a code picture that arrives after the screen
    // leaves is ignored.
    authCodeOKObserver_.reset();
    authCodeNGObserver_.reset();
    TAVORequestAnswers::stopListening<TAVORouterBindToAccountRequest>(this);
    TAVORequestAnswers::stopListening<TAVORoutersListRequest>(this);
}

void TAVOArdoAccountLoginViewController::onOkButtonPressed() {
    const std::string name = accountField_->text();
    const std::string psw = passwdField_->text();
    // Empty when there is no captcha row; the code is used only while showCaptcha_ is set.
    const std::string code = authCodeField_ ? authCodeField_->text() : std::string();
    if (name.empty() || psw.empty()) {
        showToast(CustomizedHUDTypeWarning, TAVOLocalizedString("name or psw is null"));
        return;
    }
    // Only the password field is resigned; focus on another field is left as it is.
    if (passwdField_->isFirstResponder()) passwdField_->resignFirstResponder();
    if (showCaptcha_)
        loginWithArdoID(name, psw, code);
    else
        loginWithArdoID(name, psw);
    // The name is saved even when startedLogin refuses the attempt.
    TAVORouterPreference::shareInstance()->saveLastArdoAccountName(name);
}

void TAVOArdoAccountLoginViewController::loginWithArdoID(const std::string& name, const std::string& psw) {
    // The manager returns a refusal message if it will not start the login, or nothing once the
    // login is under way.
    startedLogin(TAVOAccountManager::shareInstance()->login(name, psw));
}

void TAVOArdoAccountLoginViewController::loginWithArdoID(const std::string& name, const std::string& psw,
                                                         const std::string& code) {
    // Sends codeSC_ as received with the last code picture, together with the typed code.
    startedLogin(TAVOAccountManager::shareInstance()->loginWithCode(name, psw, code, codeSC_));
}

void TAVOArdoAccountLoginViewController::startedLogin(const std::optional<std::string>& refusal) {
    if (refusal) {
        showToast(CustomizedHUDTypeWarning, *refusal);
        return;
    }
    // The spinner stays up until a bind or list handler calls dismissToast.
    showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("in login progress"), false);
}

void TAVOArdoAccountLoginViewController::loginOK() {
    auto facade = TAVOAccountManager::shareInstance();
    if (auto account = facade->currentAccountData())
        TAVORouterPreference::shareInstance()->saveQT(account->q(), account->t());
    auto router = facade->currentRouter();
    if (router) router->isManagedByArdoAccount = true;
    // The screen waits for the answers.
    if (router && !router->ticket.empty())
        (void)facade->bindRouter();
    else
        (void)facade->requestRoutersList();
}

void TAVOArdoAccountLoginViewController::loginNG(const ns::NotificationPtr& notification) {
    // The failure text comes from the notification's "msg" entry. A captcha demand switches to the
    // captcha flow instead of showing a toast.
    const std::string message = notification->userInfo()["msg"].stringValue();
    if (TAVOBaseAccountViewController::isCaptchaDemand(message)) {
        showCaptcha();
        return;
    }
    // An empty message falls back to the generic try-later text.
    showToast(CustomizedHUDTypeWarning,
              message.empty() ? TAVOLocalizedString("fail to login, try it later") : message);
}

void TAVOArdoAccountLoginViewController::bindRemoteRouterOK(const ns::Value& result) {
    // Only a router result is marked and made current. In either case the spinner goes and the
    // screen moves on to the main tabs.
    if (auto router = result.as<TAVORouterModel>()) {
        router->isManagedByArdoAccount = true;
        TAVOAccountManager::shareInstance()->setCurrentRouter(router);
    }
    dismissToast();
    gotoMainViewController();
}

void TAVOArdoAccountLoginViewController::bindRemoteRouterNG() {
    dismissToast();
    // When binding fails, a modal screen still goes to the main tabs, while a pushed one goes
    // back.
    if (showWay_ == ShowWayModal)
        gotoMainViewController();
    else
        leftNavItemPressed();
}

void TAVOArdoAccountLoginViewController::requestRoutersListOK() {
    auto facade = TAVOAccountManager::shareInstance();
    const auto routers = facade->currentRoutersList();
    // A previous router is picked only when none is current and the list is not empty.
    if (!facade->currentRouter() && !routers.empty()) facade->selectPreviousRouter(routers);
    leaveAfterLogin();
}

void TAVOArdoAccountLoginViewController::requestRoutersListNG() {
    // The sign-in itself succeeded; only the list is missing.
    leaveAfterLogin();
}

void TAVOArdoAccountLoginViewController::leaveAfterLogin() {
    dismissToast();
    // Attached to the window so the success message stays visible while the screen goes away.
    showToastAttachToWindow(CustomizedHUDTypeInfo, TAVOLocalizedString("ok to login"), true);
    if (showWay_ == ShowWayModal)
        gotoMainViewController();
    else
        leftNavItemPressed();
}

void TAVOArdoAccountLoginViewController::gotoMainViewController() {
    TAVOViewControllerState::backToTabViewController();
}

void TAVOArdoAccountLoginViewController::leftNavItemPressed() {
    // A modal screen is closed by dismissing its navigation controller rather than popping it.
    if (showWay_ == ShowWayModal) {
        if (auto nav = navigationController()) nav->dismissViewControllerAnimated(true);
        return;
    }
    TAVOBaseViewController::leftNavItemPressed();
}

void TAVOArdoAccountLoginViewController::rightNavItemPressed() {
    // When login is forced the ignore press does nothing, even though the button is not shown in
    // that case.
    if (!forceLogin_) gotoMainViewController();
}

void TAVOArdoAccountLoginViewController::onForgetButtonPressed() {
    if (auto app = ui::Application::existing()) app->openURL(TAVOAccountWebAddresses::passwordRecoveryPage());
}

void TAVOArdoAccountLoginViewController::onRegButtonPressed() {
    if (auto nav = navigationController()) nav->pushViewController(TAVOArdoAccountRegViewController::create(), true);
}

void TAVOArdoAccountLoginViewController::showCaptcha() {
    // On the first demand the screen warns, sets the flag and rebuilds with the captcha row; later
    // demands only show a different warning. Either way a new picture is fetched.
    if (showCaptcha_) {
        showToastAttachToWindow(CustomizedHUDTypeWarning, kCaptchaAgainText, true);
    } else {
        showToastAttachToWindow(CustomizedHUDTypeWarning, kCaptchaPromptText, true);
        showCaptcha_ = true;
        buildCentre();
    }
    // The size is taken after any rebuild, so it matches the new picture view; it is zero if there
    // is none.
    getAuthCode(codeImageView_ ? codeImageView_->frame().size : cg::Size{});
}

void TAVOArdoAccountLoginViewController::tapCodeImage() {
    getAuthCode(codeImageView_ ? codeImageView_->frame().size : cg::Size{});
}

void TAVOArdoAccountLoginViewController::getAuthCode(const cg::Size& size) {
    // The picture is requested at the view's size, and its result arrives as a notification
    // observed below.
    TAVOAccountManager::shareInstance()->getZARAuthCode(size.width, size.height);
    auto center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<TAVOArdoAccountLoginViewController> weak = self<TAVOArdoAccountLoginViewController>();
    authCodeOKObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(kEmailAuthCodeOKNotification, {}, nullptr, [weak](const ns::NotificationPtr& n) {
            if (auto s = weak.lock()) s->authCodeResultOK(n);
        }));
    authCodeNGObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(kEmailAuthCodeNGNotification, {}, nullptr, [weak](const ns::NotificationPtr&) {
            if (auto s = weak.lock()) s->authCodeResultNG();
        }));
}

void TAVOArdoAccountLoginViewController::authCodeResultOK(const ns::NotificationPtr& notification) {
    if (auto code = notification->userInfo()["data"].as<TAVOAuthCodeModel>()) {
        // Replaces the picture and keeps sc for the next loginWithCode, then drops both observers
        // so each fetch handles one answer.
        if (codeImageView_ && code->codeImage) codeImageView_->setImage(ui::Image::imageWithCGImage(code->codeImage));
        codeSC_ = code->sc;
    }
    authCodeOKObserver_.reset();
    authCodeNGObserver_.reset();
}

// On failure the old picture and codeSC_ are kept; only the observers are dropped.
void TAVOArdoAccountLoginViewController::authCodeResultNG() {
    authCodeOKObserver_.reset();
    authCodeNGObserver_.reset();
}

bool TAVOArdoAccountLoginViewController::textFieldShouldReturn(ui::TextField& field) {
    // Return in the account field moves to the password. In the password field it submits if the
    // password is not empty. In the code field it does nothing but return true.
    if (&field == accountField_.get()) {
        passwdField_->becomeFirstResponder();
    } else if (&field == passwdField_.get()) {
        passwdField_->resignFirstResponder();
        if (!passwdField_->text().empty()) onOkButtonPressed();
    }
    return true;
}
