// Registration against the emulated account service: by e-mail with the
// captcha the service demands, and by phone with the SMS code and the
// resend count-down, each ending signed in on the tabs; empty input is
// refused before anything is sent.
#include <gtest/gtest.h>

#include "core/app/TAVORouterPreference.h"
#include "management/facade/TAVOAccountManager.h"
#include "screens/account/TAVOArdoAccountLoginViewController.h"
#include "screens/account/TAVOArdoAccountPhoneRegViewController.h"
#include "screens/account/TAVOArdoAccountRegViewController.h"
#include "tests/screens/account/AccountScreensSupport.h"

namespace keelbox::test {
namespace {

using Reg = TAVOArdoAccountRegViewController;
using PhoneReg = TAVOArdoAccountPhoneRegViewController;

// The number typed for phone registration. expectSignedInAs also expects it as the resulting
// username.
constexpr const char* kPhone = "13800138000";

// Each test starts on the registration screen, pushed by the login screen's register button.
class AccountRegistration : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(app.launch());
        auto login = jumpTo<TAVOArdoAccountLoginViewController>(app, &TAVOAppJumper::jumpToRemoteAccountPage);
        ASSERT_TRUE(login);
        ASSERT_TRUE(app.screen().tap(login->regButton()));
        app.screen().wait(1.0);
        reg = topScreenAs<Reg>(app);
        ASSERT_TRUE(reg);
    }
    // Checks the signed-in account's name and that the preferences' stored "q" equals the
    // account's own "q".
    void expectSignedInAs(const std::string& name) {
        auto account = TAVOAccountManager::shareInstance()->currentAccountData();
        ASSERT_TRUE(account);
        EXPECT_EQ(account->username(), name);
        EXPECT_EQ(TAVORouterPreference::shareInstance()->getQT()["q"].stringValue(), account->q());
    }

    AppFixture app;
    std::shared_ptr<Reg> reg;
};

TEST_F(AccountRegistration, ByEmailWithTheCaptchaTheServiceDemandsEndsSignedIn) {
    // Tells the emulated service to demand a captcha for e-mail registration, so the first
    // completion is answered with one.
    app.peers().accounts().setCaptchaForEmailRegistration(true);
    // The screen opens on the phone view, with the e-mail view hidden.
    EXPECT_FALSE(reg->phoneNumberRegView()->isHidden());
    EXPECT_TRUE(reg->emailRegView()->isHidden());
    EXPECT_TRUE(reg->phoneNumberInput()->isFirstResponder()) << "the phone field takes the keyboard";

    ASSERT_TRUE(app.screen().tapText(L("reg with email")));
    app.screen().wait(0.5);
    // Tapping the "reg with email" text selects segment 1, which swaps the two views and moves
    // focus to the e-mail field.
    EXPECT_EQ(reg->currentSegControlIndex(), 1);
    EXPECT_TRUE(reg->phoneNumberRegView()->isHidden());
    EXPECT_FALSE(reg->emailRegView()->isHidden());
    EXPECT_TRUE(reg->emailInput()->isFirstResponder());

    ASSERT_TRUE(app.screen().type("new@keelbox.org"));
    ASSERT_TRUE(app.screen().pressReturn());
    EXPECT_TRUE(reg->pswForEmailRegInput()->isFirstResponder()) << "return moves to the password";
    ASSERT_TRUE(app.screen().type("Secret123"));
    // The first completion is sent without a captcha; the service's demand shows a picture and an
    // SC.
    ASSERT_TRUE(app.screen().tap(reg->completeReg()));

    ASSERT_TRUE(app.screen().waitUntil([&] {
        return reg->codeImageView() && reg->codeImageView()->image() && !reg->codeSC().empty();
    }, kAnswerSeconds)) << "the service asked for a captcha";
    EXPECT_EQ(reg->emailInput()->text(), "new@keelbox.org") << "what was typed stays";
    EXPECT_EQ(reg->pswForEmailRegInput()->text(), "Secret123");
    // Once the captcha row exists, the password field's Return key reads Next rather than
    // finishing.
    EXPECT_EQ(reg->pswForEmailRegInput()->returnKeyType(), ui::ReturnKeyType::Next);
    EXPECT_FALSE(reg->emailRegView()->isHidden());

    // The emulator's most recent captcha code is entered, and the second completion signs in.
    const auto code = app.peers().accounts().lastCaptchaCode();
    ASSERT_TRUE(code);
    ASSERT_TRUE(fill(app, reg->authCodeField(), *code));
    ASSERT_TRUE(app.screen().tap(reg->completeReg()));
    ASSERT_TRUE(waitForTabScreen(app));
    expectSignedInAs("new@keelbox.org");
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->text, L("ok to login"));
}

TEST_F(AccountRegistration, ByPhoneWithTheSmsCodeAndTheResendCountDownEndsSignedIn) {
    ASSERT_TRUE(app.screen().type(kPhone));
    ASSERT_TRUE(app.screen().tap(reg->nextStep()));
    ASSERT_TRUE(app.screen().waitWhileTimePasses([&] {
        return topScreenAs<PhoneReg>(app) != nullptr;
    }, kAnswerSeconds)) << app.screen().describe();
    auto phone = topScreenAs<PhoneReg>(app);
    EXPECT_EQ(phone->phoneNumberLabel()->text(), kPhone);

    // The resend button counts down one number a second, then opens.
    auto resend = phone->smsCodeBtn();
    // The resend button starts disabled while the count-down runs.
    EXPECT_FALSE(resend->isEnabled());
    // The screen came in while the code's answer arrived: a tick or two may
    // have passed already.
    const int shownAtArrival = phone->retainingTime() + 1;
    // At least 55 allows only a few ticks to have passed since the count started; a resend
    // restarts it at 60.
    EXPECT_GE(shownAtArrival, 55);
    EXPECT_EQ(resend->currentTitle(), PhoneReg::countDownTitle(shownAtArrival));
    app.screen().wait(shownAtArrival - 1);
    EXPECT_FALSE(resend->isEnabled());
    EXPECT_EQ(resend->currentTitle(), PhoneReg::countDownTitle(1));
    app.screen().wait(1.0);
    EXPECT_TRUE(resend->isEnabled());
    EXPECT_EQ(resend->currentTitle(), L("resend the verified code"));

    // Remembered so the resend can be shown to issue a different code.
    const auto firstCode = app.peers().accounts().smsCode(kPhone);
    ASSERT_TRUE(app.screen().tap(resend));
    // The button going disabled again marks a confirmed resend and a restarted count-down.
    ASSERT_TRUE(app.screen().waitUntil([&] { return !resend->isEnabled(); }, kAnswerSeconds));
    EXPECT_EQ(resend->currentTitle(), PhoneReg::countDownTitle(60)) << "a confirmed resend starts again at 60";
    const auto code = app.peers().accounts().smsCode(kPhone);
    ASSERT_TRUE(code);
    EXPECT_NE(code, firstCode);

    ASSERT_TRUE(fill(app, phone->smsInput(), *code));
    // Return in the SMS field moves focus to the password field.
    ASSERT_TRUE(app.screen().pressReturn());
    EXPECT_TRUE(phone->pswInput()->isFirstResponder());
    ASSERT_TRUE(app.screen().type("Secret123"));
    ASSERT_TRUE(app.screen().tap(phone->completeButton()));
    ASSERT_TRUE(waitForTabScreen(app)) << "the screen that left still brings the user to the tabs";
    expectSignedInAs(kPhone);
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->text, L("ok to login"));
}

TEST_F(AccountRegistration, ByEmailAfterThePhoneStepAndBackEndsSignedInOnTheTabs) {
    ASSERT_TRUE(app.screen().type(kPhone));
    ASSERT_TRUE(app.screen().tap(reg->nextStep()));
    ASSERT_TRUE(app.screen().waitWhileTimePasses([&] {
        return topScreenAs<PhoneReg>(app) != nullptr;
    }, kAnswerSeconds)) << app.screen().describe();
    // Goes back from the phone step; the same registration screen instance must be on top again.
    topScreenAs<PhoneReg>(app)->leftNavItemPressed();
    app.screen().wait(1.0);
    ASSERT_EQ(topScreenAs<Reg>(app), reg) << "back on the registration";

    ASSERT_TRUE(app.screen().tapText(L("reg with email")));
    app.screen().wait(0.5);
    ASSERT_TRUE(fill(app, reg->emailInput(), "back@keelbox.org"));
    ASSERT_TRUE(fill(app, reg->pswForEmailRegInput(), "Secret123"));
    ASSERT_TRUE(app.screen().tap(reg->completeReg()));
    ASSERT_TRUE(waitForTabScreen(app)) << app.screen().describe();
    expectSignedInAs("back@keelbox.org");
    app.screen().wait(1.0);
    EXPECT_FALSE(topScreenAs<Reg>(app)) << "the registration is left";
    EXPECT_TRUE(tabScreenOnTop(app));
}

TEST_F(AccountRegistration, EmptyInputIsRefusedBeforeAnythingIsSent) {
    // At open the phone field holds the keyboard, so Return here acts on an empty number.
    ASSERT_TRUE(app.screen().pressReturn());
    EXPECT_FALSE(app.screen().toast()) << "return with no number does nothing";
    ASSERT_TRUE(app.screen().tap(reg->nextStep()));
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->text, L("the phone number is nil"));
    app.screen().wait(2.0);

    // Selects the e-mail segment (index 1) and then calls the change handler directly.
    reg->segmentControl()->setSelectedIndex(1);
    reg->segmentControlValueChange();
    app.screen().wait(0.5);
    ASSERT_TRUE(app.screen().tap(reg->completeReg()));
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->text, L("name or psw is null"));
    // No call has reached the account service so far.
    EXPECT_TRUE(app.peers().accounts().calls().empty());

    // A phone step created directly with a number and an SMS code but no password; completing it
    // gives the nil-code-or-password toast.
    auto phone = PhoneReg::create();
    phone->setPhoneNumber(kPhone);
    app.push(phone);
    phone->smsInput()->setText("123456");
    ASSERT_TRUE(app.screen().tap(phone->completeButton()));
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->text, L("the verified code or psw is nil"));
    app.screen().wait(2.0);
    // Return in the empty password field only ends editing, and still nothing is sent.
    ASSERT_TRUE(app.screen().tap(phone->pswInput()));
    ASSERT_TRUE(app.screen().pressReturn());
    EXPECT_FALSE(phone->pswInput()->isFirstResponder()) << "return with no password only hides the keyboard";
    EXPECT_TRUE(app.peers().accounts().calls().empty());
}

}  // namespace
}  // namespace keelbox::test
