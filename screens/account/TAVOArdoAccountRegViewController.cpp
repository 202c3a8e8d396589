/*
 * Two input parts share one frame under a segmented control, and only one is visible at a time.
 * The phone part checks the number, asks the base screen for an SMS code and, on sendSmsCodeOK,
 * pushes the phone step. The e-mail part submits through the base screen and is rebuilt with a
 * captcha row the first time showCaptcha runs. Captcha pictures are requested from the account
 * manager, and the replies arrive as notifications held by two scoped observers; those observers
 * are dropped after a reply or when the screen leaves. The registration, binding and routers-list
 * results all end in gotoMainViewController.
 */
#include "screens/account/TAVOArdoAccountRegViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "core/crypto/CommonUtility.h"
#include "management/TAVOAuthCodeModel.h"
#include "management/account/TAVOZARAdapter.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"
#include "screens/account/TAVOAccountFormControls.h"
#include "screens/account/TAVOArdoAccountPhoneRegViewController.h"

namespace {
using Form = TAVOAccountFormControls;
}  // namespace

std::shared_ptr<TAVOArdoAccountRegViewController> TAVOArdoAccountRegViewController::create() {
    return ui::ViewController::make<TAVOArdoAccountRegViewController>();
}

// The segmented control must exist before either part is built, because partFrame places each part
// under its bottom edge.
void TAVOArdoAccountRegViewController::viewDidLoad() {
    TAVOBaseAccountViewController::viewDidLoad();
    navBar()->setLeftBarItemText(TAVOLocalizedString("cancel"), AppNavigationBar::LeftStyleText);
    if (auto left = navBar()->leftBarButtonItem()) left->setTitleColor(Form::accentColor(), ui::ControlStateNormal);
    navBar()->setTitle(TAVOLocalizedString("register the Ardo account"));
    view()->setBackgroundColor(Form::pageColor());

    // Both side margins come off the view's width; a 375-point-wide view gives 375 - 2 * 30 = 315.
    const double width = view()->bounds().size.width - 2 * kMarginX;
    segmentControl_ = SGExtendSegControl::create(
        cg::RectMake(kMarginX, cg::RectGetMaxY(navBar()->frame()) + kGap, width, kSegmentHeight));
    segmentControl_->setFont(ui::Font::systemFontOfSize(kSegmentFontSize));
    segmentControl_->setNormalcolor(Form::accentColor());
    segmentControl_->setSelectedColor(ui::Color::whiteColor());
    segmentControl_->setSegSpace(0);
    segmentControl_->setItemArray({ns::Value(TAVOLocalizedString("reg with phone number")),
                                   ns::Value(TAVOLocalizedString("reg with email"))});
    // Index 0 matches currentSegControlIndex_ set below, so the handler ignores this starting
    // value and acts only when the user switches.
    segmentControl_->setSelectedIndex(0);
    // One rounded outline around both halves and a square green fill that
    // the outline's corners clip: each half drawn as its own rounded box
    // would leave a notch where they meet.
    segmentControl_->setSelectedImage(nullptr);
    // The selection view may be absent, so the fill colour is set only when there is one.
    if (const auto& selection = segmentControl_->selectionView()) selection->setBackgroundColor(Form::accentColor());
    segmentControl_->layer()->setCornerRadius(kSegmentCorner);
    segmentControl_->layer()->setBorderColor(Form::accentColor());
    segmentControl_->layer()->setBorderWidth(kSegmentBorder);
    segmentControl_->setClipsToBounds(true);
    segmentControl_->setBackgroundColor(ui::Color::whiteColor());
    segmentControl_->addTarget(self<TAVOArdoAccountRegViewController>(),
                               &TAVOArdoAccountRegViewController::segmentControlValueChange,
                               "segmentControlValueChange", ui::ControlEventValueChanged);
    view()->addSubview(segmentControl_);

    // Both parts get the same frame from partFrame, so they overlap and hiding decides which one
    // shows.
    buildPhonePart();
    buildEmailPart();
    // The phone part shows first; buildEmailPart keeps this hidden state when it rebuilds the
    // e-mail part.
    emailRegView_->setHidden(true);
    currentSegControlIndex_ = 0;
}

void TAVOArdoAccountRegViewController::viewDidAppear(bool animated) {
    TAVOBaseAccountViewController::viewDidAppear(animated);
    // The phone field takes the keyboard once, when the screen first shows.
    if (!keyboardGiven_) {
        keyboardGiven_ = true;
        phoneNumberInput_->becomeFirstResponder();
    }
}

void TAVOArdoAccountRegViewController::viewWillDisappear(bool animated) {
    TAVOBaseAccountViewController::viewWillDisappear(animated);
    // Dropping the base registrations and the captcha observers keeps late replies from reaching a
    // screen that is no longer shown.
    removeAllRegistrations();
    endAuthCodeRequest();
}

// Every part starts kGap below the segmented control and spans the width between the two side
// margins.
cg::Rect TAVOArdoAccountRegViewController::partFrame(double height) const {
    return cg::RectMake(kMarginX, cg::RectGetMaxY(segmentControl_->frame()) + kGap,
                        const_cast<TAVOArdoAccountRegViewController*>(this)->view()->bounds().size.width - 2 * kMarginX,
                        height);
}

void TAVOArdoAccountRegViewController::buildPhonePart() {
    auto self = this->self<TAVOArdoAccountRegViewController>();
    phoneNumberRegView_ = ui::View::create(partFrame(kPhonePartHeight));
    const double width = phoneNumberRegView_->bounds().size.width;
    auto box = Form::inputBox(cg::RectMake(0, 0, width, kRowHeight));
    phoneNumberInput_ = Form::field(cg::RectMake(kFieldInset, 0, width - 2 * kFieldInset, kRowHeight),
                                    TAVOLocalizedString("placeholder with phone number's reg"), ui::ReturnKeyType::Done);
    phoneNumberInput_->setKeyboardType(ui::KeyboardType::PhonePad);
    // Setting the screen as delegate sends the Done key to textFieldShouldReturn, which runs
    // doNextStep.
    phoneNumberInput_->setDelegate(self);
    box->addSubview(phoneNumberInput_);
    phoneNumberRegView_->addSubview(box);
    nextStep_ = Form::actionButton(cg::RectMake(0, kRowHeight + kGap, width, Form::kButtonHeight),
                                   TAVOLocalizedString("next step"), kButtonTitleSize);
    nextStep_->addTarget(self, &TAVOArdoAccountRegViewController::doNextStep, "doNextStep",
                         ui::ControlEventTouchUpInside);
    phoneNumberRegView_->addSubview(nextStep_);
    view()->addSubview(phoneNumberRegView_);
}

// Runs once at load and again when the captcha is first demanded; a rebuild saves the typed e-mail
// and password and the hidden state, then removes the old part before adding the new one.
void TAVOArdoAccountRegViewController::buildEmailPart() {
    bool hidden = false;
    if (emailRegView_) {
        cachedEmailName_ = emailInput_->text();
        cachedPassword_ = pswForEmailRegInput_->text();
        hidden = emailRegView_->isHidden();
        emailRegView_->removeFromSuperview();
    }
    auto self = this->self<TAVOArdoAccountRegViewController>();
    // With the captcha row the box is 2 * 43 + 40 = 126 points high; without it, 86.
    const double boxHeight = 2 * kRowHeight + (showCaptcha_ ? kCaptchaRowHeight : 0);
    emailRegView_ = ui::View::create(partFrame(boxHeight + kGap + Form::kButtonHeight));
    emailRegView_->setHidden(hidden);
    const double width = emailRegView_->bounds().size.width;
    auto box = Form::inputBox(cg::RectMake(0, 0, width, boxHeight));
    const double fieldWidth = width - 2 * kFieldInset;
    emailInput_ = Form::plainField(cg::RectMake(kFieldInset, 0, fieldWidth, kRowHeight),
                                   TAVOLocalizedString("please input the email"), ui::ReturnKeyType::Next);
    emailInput_->setKeyboardType(ui::KeyboardType::EmailAddress);
    emailInput_->setDelegate(self);
    box->addSubview(emailInput_);
    box->addSubview(Form::separator(cg::RectMake(0, kRowHeight, width, 0.5)));
    pswForEmailRegInput_ = Form::field(cg::RectMake(kFieldInset, kRowHeight, fieldWidth, kRowHeight),
                                       TAVOLocalizedString("set the Ardo account psw"),
                                       showCaptcha_ ? ui::ReturnKeyType::Next : ui::ReturnKeyType::Done);
    pswForEmailRegInput_->setSecureTextEntry(true);
    pswForEmailRegInput_->setDelegate(self);
    box->addSubview(pswForEmailRegInput_);
    // Clearing both references means that without a captcha they stay null, and submitEmailReg and
    // textFieldShouldReturn check authCodeField_ for that.
    authCodeField_.reset();
    codeImageView_.reset();
    if (showCaptcha_) {
        // The cached text is only put back in the captcha branch, which is the only rebuild that
        // follows a first build.
        emailInput_->setText(cachedEmailName_);
        pswForEmailRegInput_->setText(cachedPassword_);
        const double y = 2 * kRowHeight;
        box->addSubview(Form::separator(cg::RectMake(0, y, width, 0.5)));
        codeImageView_ = Form::captchaView(cg::RectMake(0, y, width, kCaptchaRowHeight), kCaptchaWidth);
        // The field ends two insets before the captcha picture's left edge: one inset matches its
        // left offset, the other keeps a gap before the picture.
        authCodeField_ = Form::plainField(
            cg::RectMake(kFieldInset, y, codeImageView_->frame().origin.x - 2 * kFieldInset, kCaptchaRowHeight),
            kCaptchaPlaceholder, ui::ReturnKeyType::Done);
        authCodeField_->setDelegate(self);
        box->addSubview(authCodeField_);
        auto tap = ui::TapGestureRecognizer::create();
        // The tap closure holds only a weak pointer, so the gesture recognizer does not keep the
        // screen alive.
        std::weak_ptr<TAVOArdoAccountRegViewController> weak = self;
        tap->addTarget(self, "tapCodeImage", [weak](ui::GestureRecognizer&) {
            if (auto screen = weak.lock()) screen->tapCodeImage();
        });
        codeImageView_->addGestureRecognizer(tap);
        box->addSubview(codeImageView_);
    }
    emailRegView_->addSubview(box);
    completeReg_ = Form::actionButton(cg::RectMake(0, boxHeight + kGap, width, Form::kButtonHeight),
                                      TAVOLocalizedString("complete to reg"), kButtonTitleSize);
    // The cast names the no-argument submitEmailReg of this class as the button's action.
    completeReg_->addTarget(self, static_cast<void (TAVOArdoAccountRegViewController::*)()>(
                                      &TAVOArdoAccountRegViewController::submitEmailReg),
                            "submitEmailReg", ui::ControlEventTouchUpInside);
    emailRegView_->addSubview(completeReg_);
    view()->addSubview(emailRegView_);
}

void TAVOArdoAccountRegViewController::segmentControlValueChange() {
    const int index = segmentControl_->selectedIndex();
    // Tapping the segment that is already selected does nothing.
    if (index == currentSegControlIndex_) return;
    currentSegControlIndex_ = index;
    auto phone = phoneNumberRegView_;
    auto email = emailRegView_;
    auto phoneField = phoneNumberInput_;
    auto emailField = emailInput_;
    // Index 1 shows the e-mail part; any other index shows the phone part.
    const bool toEmail = index == 1;
    // The closure captures copies of the shared pointers, so it uses the same views even if
    // buildEmailPart later replaces emailRegView_.
    ui::ViewAnimation::animate(kSwitchSeconds, [=] {
        phone->setHidden(toEmail);
        email->setHidden(!toEmail);
        if (toEmail)
            emailField->becomeFirstResponder();
        else
            phoneField->becomeFirstResponder();
    });
}

void TAVOArdoAccountRegViewController::doNextStep() {
    // The keyboard is closed first, so a warning toast is not covered by it.
    view()->endEditing(true);
    const std::string phone = phoneNumberInput_->text();
    if (phone.empty()) {
        showToast(CustomizedHUDTypeWarning, TAVOLocalizedString("the phone number is nil"));
        return;
    }
    // CommonUtility::isValidPhoneNumber returns 0 for an accepted number, and any other value is
    // refused.
    if (CommonUtility::isValidPhoneNumber(phone) != 0) {
        showToast(CustomizedHUDTypeWarning, TAVOLocalizedString("the phone number's format is not right"));
        return;
    }
    requestSmsCode(phone);
}

void TAVOArdoAccountRegViewController::sendSmsCodeOK() {
    auto next = TAVOArdoAccountPhoneRegViewController::create();
    // The phone step receives the number from the field as it stands when the SMS code is
    // confirmed.
    next->setPhoneNumber(phoneNumberInput_->text());
    if (auto nav = navigationController()) nav->pushViewController(next, true);
}

void TAVOArdoAccountRegViewController::submitEmailReg() {
    const std::string email = emailInput_->text();
    const std::string psw = pswForEmailRegInput_->text();
    // The empty check runs before endEditing, so on a refusal the keyboard stays up for the user
    // to type.
    if (email.empty() || psw.empty()) {
        showToast(CustomizedHUDTypeWarning, TAVOLocalizedString("name or psw is null"));
        return;
    }
    view()->endEditing(true);
    // Once a captcha is shown, the typed code (empty if the field is missing) goes with the sc of
    // the latest captcha reply.
    if (showCaptcha_)
        TAVOBaseAccountViewController::submitEmailReg(email, psw, authCodeField_ ? authCodeField_->text() : "", codeSC_);
    else
        TAVOBaseAccountViewController::submitEmailReg(email, psw);
}

void TAVOArdoAccountRegViewController::regOK() {
    auto facade = TAVOAccountManager::shareInstance();
    // The account's q and t are saved into the router preferences before binding, so they are
    // stored even if binding fails.
    if (auto account = facade->currentAccountData())
        TAVORouterPreference::shareInstance()->saveQT(account->q(), account->t());
    auto router = facade->currentRouter();
    // A current router with a non-empty ticket is bound to the account; with no router, or with an
    // empty ticket, the account's routers list is fetched instead.
    if (router && !router->ticket.empty())
        bindRemoteRouter();
    else
        requestRoutersList();
}

void TAVOArdoAccountRegViewController::bindOK() {
    dismissToast();
    gotoMainViewController();
}

// A failed binding still leads to the main tabs, just as a successful one does.
void TAVOArdoAccountRegViewController::bindNG() {
    dismissToast();
    gotoMainViewController();
}

void TAVOArdoAccountRegViewController::routersListOK() {
    auto facade = TAVOAccountManager::shareInstance();
    const auto routers = facade->currentRoutersList();
    // A router is picked from the list only when none is current and the list has entries; then
    // routersListNG shows the success toast and leaves.
    if (!facade->currentRouter() && !routers.empty()) facade->selectPreviousRouter(routers);
    routersListNG();
}

void TAVOArdoAccountRegViewController::routersListNG() {
    // The toast is attached to the window, so it stays visible while the screen changes to the
    // main tabs.
    showToastAttachToWindow(CustomizedHUDTypeInfo, TAVOLocalizedString("ok to login"), true);
    gotoMainViewController();
}

void TAVOArdoAccountRegViewController::showCaptcha() {
    // A repeat demand only asks again; the first demand sets the flag and rebuilds the e-mail part
    // so that the captcha row exists.
    if (showCaptcha_) {
        showToastAttachToWindow(CustomizedHUDTypeWarning, kCaptchaAgainText, true);
    } else {
        showToastAttachToWindow(CustomizedHUDTypeWarning, kCaptchaPromptText, true);
        showCaptcha_ = true;
        buildEmailPart();
    }
    // The picture is requested at the image view's size, or at an empty size if there is no image
    // view.
    getAuthCode(codeImageView_ ? codeImageView_->frame().size : cg::Size{});
}

void TAVOArdoAccountRegViewController::tapCodeImage() {
    getAuthCode(codeImageView_ ? codeImageView_->frame().size : cg::Size{});
}

void TAVOArdoAccountRegViewController::getAuthCode(const cg::Size& size) {
    TAVOAccountManager::shareInstance()->getZARAuthCode(size.width, size.height);
    auto center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<TAVOArdoAccountRegViewController> weak = self<TAVOArdoAccountRegViewController>();
    // Assigning new scoped observers replaces the earlier pair, so repeated taps keep only one
    // pair of listeners.
    authCodeOKObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(kEmailAuthCodeOKNotification, {}, nullptr, [weak](const ns::NotificationPtr& n) {
            if (auto s = weak.lock()) s->authCodeResultOK(n);
        }));
    authCodeNGObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(kEmailAuthCodeNGNotification, {}, nullptr, [weak](const ns::NotificationPtr&) {
            if (auto s = weak.lock()) s->endAuthCodeRequest();
        }));
}

void TAVOArdoAccountRegViewController::authCodeResultOK(const ns::NotificationPtr& notification) {
    // A reply whose "data" is not a TAVOAuthCodeModel leaves the picture and codeSC_ unchanged,
    // but still ends the request.
    if (auto code = notification->userInfo()["data"].as<TAVOAuthCodeModel>()) {
        if (codeImageView_ && code->codeImage) codeImageView_->setImage(ui::Image::imageWithCGImage(code->codeImage));
        codeSC_ = code->sc;
    }
    endAuthCodeRequest();
}

void TAVOArdoAccountRegViewController::endAuthCodeRequest() {
    authCodeOKObserver_.reset();
    authCodeNGObserver_.reset();
}

// Return moves from e-mail to password; password, phone and captcha submit only when their own
// text is non-empty. The method always returns true.
bool TAVOArdoAccountRegViewController::textFieldShouldReturn(ui::TextField& field) {
    if (&field == emailInput_.get()) {
        pswForEmailRegInput_->becomeFirstResponder();
    } else if (&field == pswForEmailRegInput_.get()) {
        pswForEmailRegInput_->resignFirstResponder();
        if (!field.text().empty()) submitEmailReg();
    } else if (&field == phoneNumberInput_.get()) {
        if (!field.text().empty()) doNextStep();
    } else if (authCodeField_ && &field == authCodeField_.get()) {
        if (!field.text().empty()) submitEmailReg();
    }
    return true;
}
