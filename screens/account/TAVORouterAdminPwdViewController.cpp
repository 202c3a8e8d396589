/*
 * Lets the user change the router's admin password, using three secure fields for the current, new
 * and repeated password, a tip and a finish button. viewDidLoad builds the form, focuses the first
 * field and listens for answers to the update request. submit checks the input on the device, then
 * updateAdminPwd sends the request and shows a spinner. The answer comes back through
 * updateAdminPwdOK, which stores the new ticket and password on the current router and leaves the
 * screen, or through updateAdminPwdNG, which shows the server's message.
 */
#include "screens/account/TAVORouterAdminPwdViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterUpdateAdminPwdRequest.h"
#include "widgets/TAVOGreenButton.h"

namespace {
constexpr double kSideMargin = 15;
constexpr double kFieldFontSize = 15;
constexpr double kFieldTopInRow = 6;
constexpr double kFieldHeight = 30;
constexpr double kLabelX = 10;
constexpr double kLabelGap = 10;
constexpr double kTipGap = 15;
constexpr double kTipHeight = 30;
constexpr double kTipFontSize = 13;
constexpr double kButtonFontSize = 16;
constexpr int kInputCaps = 7;

// Labels made here all get a clear background and grey text at the given white level; the key is
// localized.
ui::LabelPtr makeLabel(const cg::Rect& frame, const std::string& key, double size, double grey) {
    auto label = ui::Label::create(frame);
    label->setText(TAVOLocalizedString(key));
    label->setFont(ui::Font::systemFontOfSize(size));
    label->setTextColor(ui::Color::white(grey));
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}
}  // namespace

void TAVORouterAdminPwdViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(TAVOLocalizedString("modify the admin pwd"));
    buildLayout();
    oldPwdField_->becomeFirstResponder();

    auto self = this->self<TAVORouterAdminPwdViewController>();
    std::weak_ptr<TAVORouterAdminPwdViewController> weak = self;
    // The handlers hold the screen weakly, so a reply that arrives after the screen is gone is
    // dropped.
    TAVORequestAnswers::listen<TAVORouterUpdateAdminPwdRequest>(
        self,
        [weak](const ns::Value& reply, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->updateAdminPwdOK(reply);
        },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->updateAdminPwdNG(error);
        });
}

ui::TextFieldPtr TAVORouterAdminPwdViewController::makeField(const cg::Rect& frame, ui::ReturnKeyType returnKey) {
    auto field = ui::TextField::create(frame);
    field->setFont(ui::Font::systemFontOfSize(kFieldFontSize));
    field->setBackgroundColor(ui::Color::clearColor());
    field->setSecureTextEntry(true);
    field->setPlaceholder(TAVOLocalizedString("pwd length tip"));
    field->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
    field->traits.autocorrectionType = 1;     // no
    field->traits.autocapitalizationType = 0;  // none
    field->traits.enablesReturnKeyAutomatically = false;
    field->setReturnKeyType(returnKey);
    // The controller is the delegate of every field, which sends each return key through
    // textFieldShouldReturn.
    field->setDelegate(self<TAVORouterAdminPwdViewController>());
    return field;
}

void TAVORouterAdminPwdViewController::buildLayout() {
    const double width = view()->bounds().size.width;
    const double top = cg::RectGetMaxY(navBar()->frame()) + kBoxTopGap;
    const double boxWidth = width - 2 * kSideMargin;

    auto box = ui::ImageView::create(cg::RectMake(kSideMargin, top, boxWidth, 3 * kRowHeight));
    box->setImage(ui::Image::imageNamed("bg_reg_input")->stretchableImageWithLeftCapWidth(kInputCaps, kInputCaps));
    box->setUserInteractionEnabled(true);
    view()->addSubview(box);
    // Two separators, at one and two row heights, split the box into three rows.
    for (int line = 1; line < 3; ++line) {
        auto separator = ui::ImageView::create(cg::RectMake(0, line * kRowHeight, boxWidth, 0.5));
        separator->setImage(ui::Image::imageNamed("seperator_line"));
        box->addSubview(separator);
    }
    const char* labels[] = {"old pwd", "new pwd", "confirm pwd"};
    const double fieldX = kLabelX + kLabelWidth + kLabelGap;
    ui::TextFieldPtr* fields[] = {&oldPwdField_, &newerPwdField_, &confirmPwdFiled_};
    // Each field starts after the label column and stops kLabelX short of the box's right edge,
    // matching the label's left inset. The first two fields show a Next return key and the last
    // shows Done.
    for (int row = 0; row < 3; ++row) {
        box->addSubview(makeLabel(cg::RectMake(kLabelX, row * kRowHeight, kLabelWidth, kRowHeight), labels[row],
                                  kFieldFontSize, 0.2));
        *fields[row] = makeField(
            cg::RectMake(fieldX, row * kRowHeight + kFieldTopInRow, boxWidth - fieldX - kLabelX, kFieldHeight),
            row < 2 ? ui::ReturnKeyType::Next : ui::ReturnKeyType::Done);
        box->addSubview(*fields[row]);
    }

    auto tip = makeLabel(cg::RectMake(kSideMargin, cg::RectGetMaxY(box->frame()) + kTipGap, boxWidth, kTipHeight),
                         "router pwd tips", kTipFontSize, 0.4);
    view()->addSubview(tip);

    // The button sits one kTipGap below the tip, just as the tip sits below the box.
    completeBtn_ = TAVOGreenButton::create(
        cg::RectMake(kSideMargin, cg::RectGetMaxY(tip->frame()) + kTipGap, boxWidth, kButtonHeight),
        TAVOLocalizedString("finish"), kButtonFontSize);
    completeBtn_->addTarget(self<TAVORouterAdminPwdViewController>(), &TAVORouterAdminPwdViewController::submit,
                            "submit:", ui::ControlEventTouchUpInside);
    view()->addSubview(completeBtn_);
}

void TAVORouterAdminPwdViewController::submit() {
    // The current password must itself be a valid one before the new ones
    // are looked at.
    std::optional<std::string> message = TAVOCommonUtility::checkRouterAdminPwd(oldPwdField_->text());
    // No message means the current password passed; only then are the new ones compared and the
    // repeated one checked. Only a non-empty message at the end stops the request, with a warning.
    if (!message) {
        if (newerPwdField_->text() == confirmPwdFiled_->text())
            message = TAVOCommonUtility::checkRouterAdminPwd(confirmPwdFiled_->text());
        else
            message = TAVOLocalizedString("the twice pwds are not the same");
    }
    if (message && !message->empty()) {
        showToast(CustomizedHUDTypeWarning, *message);
        return;
    }
    // The repeated password is sent as the new one; after the equality check it matches the new
    // field.
    updateAdminPwd(confirmPwdFiled_->text(), oldPwdField_->text());
    view()->endEditing(true);
}

void TAVORouterAdminPwdViewController::updateAdminPwd(const std::string& newPwd,
                                                      const std::optional<std::string>& oldPwd) {
    (void)TAVOAccountManager::shareInstance()->updateAdminPwd(newPwd, oldPwd.value_or(""));
    // The request's return value is not used. Success or failure arrives through the listeners set
    // up in viewDidLoad while this spinner waits.
    showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("submit the update admin pwd"), false);
}

bool TAVORouterAdminPwdViewController::textFieldShouldReturn(ui::TextField& field) {
    // Return moves the focus down the form. On the last field it submits when text is entered,
    // first enabling the button if the new field is also filled; with nothing entered it just
    // closes the keyboard. The return is always allowed through.
    if (&field == oldPwdField_.get()) {
        newerPwdField_->becomeFirstResponder();
    } else if (&field == newerPwdField_.get()) {
        confirmPwdFiled_->becomeFirstResponder();
    } else if (&field == confirmPwdFiled_.get()) {
        if (!confirmPwdFiled_->text().empty()) {
            if (!newerPwdField_->text().empty()) completeBtn_->setEnabled(true);
            submit();
        } else {
            confirmPwdFiled_->resignFirstResponder();
        }
    }
    return true;
}

void TAVORouterAdminPwdViewController::updateAdminPwdOK(const ns::Value& reply) {
    auto facade = TAVOAccountManager::shareInstance();
    // On success, the admin-password safety value is reset to 0 when a status listener exists, and
    // then the ticket is stored.
    if (auto listener = facade->statusLisener()) listener->setAdminPasswordSafety(0);
    saveNewTicket(reply["ticket"].stringValue());
    // Keep the screen alive through the toast: going back may release it.
    auto keep = self<TAVORouterAdminPwdViewController>();
    // The screen goes back before the toast is shown; the toast is attached to the window, so it
    // stays visible after this screen leaves.
    leftNavItemPressed();
    showToastAttachToWindow(CustomizedHUDTypeInfo, TAVOLocalizedString("pwd is update ok"), true);
}

void TAVORouterAdminPwdViewController::updateAdminPwdNG(const TAVOErrorPtr& error) {
    std::string message = getErrMsgFromObject(error);
    // A blank server message falls back to the generic failure text.
    if (message.empty()) message = TAVOLocalizedString("pwd is update ng");
    showServerError(message);
}

void TAVORouterAdminPwdViewController::saveNewTicket(const std::string& ticket) {
    // Nothing is saved without a ticket or a current router.
    if (ticket.empty()) return;
    auto router = TAVOAccountManager::shareInstance()->currentRouter();
    if (!router) return;
    router->ticket = ticket;
    // The password is taken from the new field, which submit has required to equal the repeated
    // one; a missing field gives an empty password.
    const std::string password = newerPwdField_ ? newerPwdField_->text() : std::string();
    router->setAdminPsw(password);

    // The record is saved under the router's bssid together with the new password, so the local
    // router info holds the new login.
    TAVORouterPreference::shareInstance()->saveLocalRouterInfo(
        TAVORouterPreference::localRouterRecord(*router, router->bssid, password));
}
