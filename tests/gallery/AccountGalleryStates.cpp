// The account screens: the login empty, filled, waiting, refused and with
// its captcha; registration by phone and by e-mail with its captcha; the
// phone step counting down; the router binding while it looks for the
// router, with the router found, asking for the password, refusing it, and
// with no router found; the Wi-Fi help.
#include <gtest/gtest.h>

#include "core/errors/TAVOAppJumper.h"
#include "emulator/Fault.h"
#include "screens/account/TAVOArdoAccountLoginViewController.h"
#include "screens/account/TAVOArdoAccountPhoneRegViewController.h"
#include "screens/account/TAVOArdoAccountRegViewController.h"
#include "screens/account/TAVOBindRouterPswViewController.h"
#include "screens/account/TAVOGetWIFIHelpViewController.h"
#include "tests/gallery/GalleryRegistry.h"
#include "tests/screens/account/AccountScreensSupport.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;
using test::EmulatedPeers;
using Login = TAVOArdoAccountLoginViewController;
using Reg = TAVOArdoAccountRegViewController;
using PhoneReg = TAVOArdoAccountPhoneRegViewController;
using Bind = TAVOBindRouterPswViewController;

// Launches the app and pushes a fresh login screen, with force passed to setForceLogin before the
// push so the screen is set up before it appears. The launch is only checked with EXPECT, so a
// failed launch still pushes and returns the screen.
std::shared_ptr<Login> loginShown(AppFixture& app, bool force = true) {
    EXPECT_TRUE(app.launch());
    auto login = Login::create();
    login->setForceLogin(force);
    app.push(login);
    return login;
}

// Fills the account field with the emulator's demo user and the password field with the given
// text. Each fill is checked on its own, so a failed first fill still tries the second.
void typeSignIn(AppFixture& app, const std::shared_ptr<Login>& login, const std::string& password) {
    EXPECT_TRUE(test::fill(app, login->accountField(), EmulatedPeers::kDemoUser));
    EXPECT_TRUE(test::fill(app, login->passwdField(), password));
}

// Two refused sign-ins, then a third: the service wants a captcha.
std::shared_ptr<Login> captchaShown(AppFixture& app) {
    // Forced login, as in the filled login states.
    auto login = loginShown(app);
    // Each of the three rounds types the demo user with a wrong password and taps OK. It then
    // waits for a toast of type 1 and lets two more seconds pass before the next round.
    for (int attempt = 0; attempt < 3; ++attempt) {
        typeSignIn(app, login, "wrong");
        EXPECT_TRUE(app.screen().tap(login->okButton()));
        // The wait's result is not checked, so a round whose toast never comes moves on after
        // test::kAnswerSeconds.
        app.screen().waitUntil([&] { return app.screen().toast() && app.screen().toast()->type == 1; },
                               test::kAnswerSeconds);
        app.screen().wait(2.0);
    }
    // The captcha counts as shown only once codeImageView exists and holds an image. Checking the
    // view alone could pass before its image arrives.
    EXPECT_TRUE(app.screen().waitUntil([&] { return login->codeImageView() && login->codeImageView()->image(); },
                                       test::kAnswerSeconds));
    return login;
}

// Launches and pushes the registration screen, then waits half a second so it has settled before a
// state taps or types on it.
std::shared_ptr<Reg> regShown(AppFixture& app) {
    EXPECT_TRUE(app.launch());
    auto reg = Reg::create();
    app.push(reg);
    app.screen().wait(0.5);
    return reg;
}

// Launches on the given network, the home Wi-Fi unless a state passes another, and pushes the bind
// screen. setIsCheckRouterArdoAccount(false) is set before the push.
std::shared_ptr<Bind> bindShown(AppFixture& app, const std::string& wifi = EmulatedPeers::kHomeWiFi) {
    EXPECT_TRUE(app.launch({.wifi = wifi}));
    auto bind = Bind::create();
    bind->setIsCheckRouterArdoAccount(false);
    app.push(bind);
    return bind;
}

// Waits until the bind screen no longer reports it is checking for a router; if
// test::kAnswerSeconds pass first, the EXPECT fails the state.
void checkAnswered(AppFixture& app, const std::shared_ptr<Bind>& bind) {
    EXPECT_TRUE(app.screen().waitUntil([&] { return !bind->isCheckingRouter(); }, test::kAnswerSeconds));
}

}  // namespace

// Registers each account state by its name; each lambda builds its state on the fixture it is
// given.
void registerAccountGalleryStates() {
    GalleryRegistry::add("account_login_empty", [](AppFixture& app) { loginShown(app, false); });
    GalleryRegistry::add("account_login_filled", [](AppFixture& app) {
        auto login = loginShown(app);
        typeSignIn(app, login, EmulatedPeers::kDemoPassword);
    });
    GalleryRegistry::add("account_login_waiting", [](AppFixture& app) {
        // The stalling fault is set on /api.php before launch, so the sign-in tapped below gets no
        // answer and the screen stays waiting.
        app.peers().accounts().server().setFault("/api.php", emulator::Fault::stalling());
        auto login = loginShown(app);
        typeSignIn(app, login, EmulatedPeers::kDemoPassword);
        EXPECT_TRUE(app.screen().tap(login->okButton()));
    });
    GalleryRegistry::add("account_login_wrong_password", [](AppFixture& app) {
        auto login = loginShown(app);
        typeSignIn(app, login, "wrong");
        EXPECT_TRUE(app.screen().tap(login->okButton()));
        test::waitForToast(app, "Wrong user name or password.");
    });
    GalleryRegistry::add("account_login_empty_fields", [](AppFixture& app) {
        auto login = loginShown(app);
        // OK is tapped with both fields left empty.
        EXPECT_TRUE(app.screen().tap(login->okButton()));
    });
    GalleryRegistry::add("account_login_captcha", [](AppFixture& app) { captchaShown(app); });
    GalleryRegistry::add("account_login_captcha_wrong", [](AppFixture& app) {
        auto login = captchaShown(app);
        // Two more seconds pass after the captcha image appears; then the demo password and the
        // code "0000" are typed.
        app.screen().wait(2.0);
        EXPECT_TRUE(test::fill(app, login->passwdField(), EmulatedPeers::kDemoPassword));
        EXPECT_TRUE(test::fill(app, login->authCodeField(), "0000"));
        // codeSC is read before the tap so that the wait below can tell when it changes after the
        // tap.
        const std::string sc = login->codeSC();
        EXPECT_TRUE(app.screen().tap(login->okButton()));
        EXPECT_TRUE(app.screen().waitUntil([&] { return login->codeSC() != sc; }, test::kAnswerSeconds));
    });

    GalleryRegistry::add("account_reg_phone", [](AppFixture& app) { regShown(app); });
    GalleryRegistry::add("account_reg_phone_empty", [](AppFixture& app) {
        auto reg = regShown(app);
        // nextStep is tapped with no phone number entered.
        EXPECT_TRUE(app.screen().tap(reg->nextStep()));
    });
    GalleryRegistry::add("account_reg_email", [](AppFixture& app) {
        regShown(app);
        EXPECT_TRUE(app.screen().tapText(test::L("reg with email")));
        app.screen().wait(0.5);
        EXPECT_TRUE(app.screen().type("new@keelbox.org"));
    });
    GalleryRegistry::add("account_reg_email_captcha", [](AppFixture& app) {
        // Set before the screen is shown, so this registration runs with the accounts emulator's
        // e-mail captcha turned on.
        app.peers().accounts().setCaptchaForEmailRegistration(true);
        auto reg = regShown(app);
        EXPECT_TRUE(app.screen().tapText(test::L("reg with email")));
        app.screen().wait(0.5);
        EXPECT_TRUE(app.screen().type("new@keelbox.org"));
        EXPECT_TRUE(test::fill(app, reg->pswForEmailRegInput(), "Secret123"));
        EXPECT_TRUE(app.screen().tap(reg->completeReg()));
        // As on the login screen, the state is reached only when the code image view exists and
        // holds an image.
        EXPECT_TRUE(app.screen().waitUntil([&] { return reg->codeImageView() && reg->codeImageView()->image(); },
                                           test::kAnswerSeconds));
    });
    GalleryRegistry::add("account_phone_reg_counting", [](AppFixture& app) {
        EXPECT_TRUE(app.launch());
        auto phone = PhoneReg::create();
        // The number is set before the push, so the screen has it when it first appears.
        phone->setPhoneNumber("13800138000");
        app.push(phone);
        // Twelve seconds after the push.
        app.screen().wait(12.0);
    });
    GalleryRegistry::add("account_phone_reg_missing_code", [](AppFixture& app) {
        EXPECT_TRUE(app.launch());
        auto phone = PhoneReg::create();
        phone->setPhoneNumber("13800138000");
        app.push(phone);
        // Sixty-one seconds pass before completeButton is tapped with no code typed.
        app.screen().wait(61.0);
        EXPECT_TRUE(app.screen().tap(phone->completeButton()));
    });

    GalleryRegistry::add("router_bind_checking", [](AppFixture& app) {
        // init.check is held by a new hold that nothing here releases, so the bind screen stays
        // checking for the router.
        app.peers().router().setCallFault("init.check", emulator::CallFault::heldBy(app.peers().newHold()));
        bindShown(app);
    });
    GalleryRegistry::add("router_bind_found", [](AppFixture& app) { checkAnswered(app, bindShown(app)); });
    GalleryRegistry::add("router_bind_not_set_up", [](AppFixture& app) {
        // The home router is marked not initialised before launch, so the check answers for a
        // router that is not set up.
        app.peers().state().withRouter(EmulatedPeers::kHomeRouter,
                                       [](emulator::EmulatedRouter& r) { r.initialised = false; });
        checkAnswered(app, bindShown(app));
        // One more second after the check answers, so whatever the screen shows next has time to
        // appear.
        app.screen().wait(1.0);
    });
    GalleryRegistry::add("router_bind_password", [](AppFixture& app) {
        auto bind = bindShown(app);
        checkAnswered(app, bind);
        // The tap is made only after the check has answered, since the router must be found first.
        EXPECT_TRUE(app.screen().tap(bind->loginLocalRouterBtn()));
        app.screen().wait(1.0);
    });
    GalleryRegistry::add("router_bind_wrong_password", [](AppFixture& app) {
        auto bind = bindShown(app);
        checkAnswered(app, bind);
        EXPECT_TRUE(app.screen().tap(bind->loginLocalRouterBtn()));
        app.screen().wait(1.0);
        // The prompt is kept so that the wait below can tell when the bind screen's prompt is no
        // longer this one.
        auto prompt = bind->loginLocalRouterAlerView();
        EXPECT_TRUE(app.screen().tap(prompt->psw()));
        EXPECT_TRUE(app.screen().type("wrong-one"));
        EXPECT_TRUE(app.screen().pressAlertButton(test::L("connect")));
        EXPECT_TRUE(app.screen().waitWhileTimePasses([&] {
            return bind->loginLocalRouterAlerView() != prompt;
        }, test::kAnswerSeconds));
        app.screen().wait(1.0);
    });
    GalleryRegistry::add("router_bind_not_found", [](AppFixture& app) {
        // init.check fails with an error, and the launch passes an empty Wi-Fi name.
        app.peers().router().setCallFault("init.check", emulator::CallFault::error(-1));
        checkAnswered(app, bindShown(app, ""));
    });
    GalleryRegistry::add("wifi_help", [](AppFixture& app) {
        EXPECT_TRUE(app.launch());
        app.push(TAVOGetWIFIHelpViewController::create());
    });
}

}  // namespace keelbox::gallery
