// The account login screen against the emulated account service: a sign-in
// lists the account's routers and returns to the tabs with the ticket kept
// until sign-out; a captcha the service demands is shown, a wrong one is
// refused and the right one passes; empty fields, the skip button and the
// password-recovery page.
#include <gtest/gtest.h>

#include "core/app/TAVORouterPreference.h"
#include "core/app/TAVOViewControllerState.h"
#include "emulator/AccountWire.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "protocol/TAVORequestNumber.h"
#include "screens/account/TAVOAccountWebAddresses.h"
#include "screens/account/TAVOArdoAccountLoginViewController.h"
#include "screens/account/TAVOArdoAccountRegViewController.h"
#include "tests/screens/account/AccountScreensSupport.h"

namespace keelbox::test {
namespace {

using Login = TAVOArdoAccountLoginViewController;

// Each test begins with the app launched and the login screen reached through the app's jump to
// the remote account page. `login` is the screen that every helper below reads and taps.
class AccountLogin : public ::testing::Test {
public:
    // An ASSERT failing in SetUp stops the test before its body can use a null `login`.
    void SetUp() override {
        ASSERT_TRUE(app.launch());
        login = jumpTo<Login>(app, &TAVOAppJumper::jumpToRemoteAccountPage);
        ASSERT_TRUE(login);
    }
    // Fills both fields through the fixture's typing, then taps OK, which is the same route a user
    // takes to sign in.
    void signInWith(const std::string& name, const std::string& password) {
        ASSERT_TRUE(fill(app, login->accountField(), name));
        ASSERT_TRUE(fill(app, login->passwdField(), password));
        ASSERT_TRUE(app.screen().tap(login->okButton()));
    }
    // Counts the calls the emulated account service recorded with the method "UserIntf.login".
    // Each comparison adds 1 or 0, so three recorded calls of which one is a login give 1.
    std::size_t loginCalls() {
        std::size_t n = 0;
        for (const auto& call : app.peers().accounts().calls()) n += call.method == "UserIntf.login";
        return n;
    }
    // Passes once an image is shown and the captcha's SC differs from previousSC. Passing ""
    // accepts the first captcha shown; passing the current SC waits for a replacement picture. The
    // wait is bounded by kAnswerSeconds.
    bool waitForCaptchaPicture(const std::string& previousSC) {
        return app.screen().waitUntil([&] {
            return login->codeImageView() && login->codeImageView()->image() && login->codeSC() != previousSC;
        }, kAnswerSeconds);
    }

    AppFixture app;
    std::shared_ptr<Login> login;
};

// A forced login offers no skip button. The toast moves from "in login progress" to "ok to login".
// The facade then holds the account, its router list and a current router. The preferences keep
// the last name and the q/t ticket until quitArdoAccount clears them.
TEST_F(AccountLogin, ASignInListsTheRoutersReturnsToTheTabsAndKeepsTheTicketUntilSignOut) {
    EXPECT_TRUE(login->forceLogin());
    EXPECT_FALSE(login->navBar()->rightBarButtonItem()) << "a forced login cannot be skipped";
    signInWith(EmulatedPeers::kDemoUser, EmulatedPeers::kDemoPassword);
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->text, L("in login progress"));

    ASSERT_TRUE(waitForTabScreen(app)) << "the pushed login goes back to the screen under it";
    auto toast = app.screen().toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text, L("ok to login"));
    // The toast's view hangs on the window itself, not on the login screen, so it is still shown
    // after that screen is gone.
    EXPECT_EQ(toast->view->superview(), app.window()) << "it outlives the login screen";

    auto facade = TAVOAccountManager::shareInstance();
    auto account = facade->currentAccountData();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->username(), EmulatedPeers::kDemoUser);
    EXPECT_FALSE(facade->currentRoutersList().empty());
    ASSERT_TRUE(facade->currentRouter()) << "the first router of the list becomes current";
    EXPECT_TRUE(facade->currentRouter()->isManagedByArdoAccount);

    auto preferences = TAVORouterPreference::shareInstance();
    EXPECT_EQ(preferences->lastArdoAccountName(), std::optional<std::string>(EmulatedPeers::kDemoUser));
    // The stored value is a dictionary whose "q" and "t" entries must equal the signed-in
    // account's own values.
    const ns::Value stored = preferences->getQT();
    EXPECT_EQ(stored["q"].stringValue(), account->q());
    EXPECT_EQ(stored["t"].stringValue(), account->t());

    facade->quitArdoAccount();
    EXPECT_TRUE(preferences->getQT().isNil()) << "sign-out clears the stored ticket";
}

TEST_F(AccountLogin, ACaptchaTheServiceDemandsIsShownAWrongOneRefusedAndTheRightOnePasses) {
    // The service demands a captcha after two failed sign-ins of a name.
    for (int attempt = 0; attempt < 2; ++attempt) {
        signInWith(EmulatedPeers::kDemoUser, "wrong");
        ASSERT_TRUE(waitForToast(app, "Wrong user name or password."));
        // Two seconds of screen time pass between attempts before the captcha state is checked.
        app.screen().wait(2.0);
        EXPECT_FALSE(login->isShowingCaptcha());
    }
    signInWith(EmulatedPeers::kDemoUser, "wrong");
    // "" as the previous SC means any captcha picture that has an SC counts as shown.
    ASSERT_TRUE(waitForCaptchaPicture(""));
    EXPECT_TRUE(login->isShowingCaptcha());
    // The box grows to kBoxHeightWithCaptcha to make room for the captcha row.
    EXPECT_EQ(login->bgView()->frame().size.height, Login::kBoxHeightWithCaptcha);
    EXPECT_EQ(login->accountField()->text(), EmulatedPeers::kDemoUser) << "the stored last name comes back";
    EXPECT_EQ(login->passwdField()->text(), "") << "the rebuilt password row starts empty";
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->text, Login::kCaptchaPromptText);

    // Return in the captcha field does not sign in.
    const std::size_t before = loginCalls();
    // "0000" stays in the captcha field, so the sign-in tapped below sends a wrong captcha.
    ASSERT_TRUE(fill(app, login->authCodeField(), "0000"));
    ASSERT_TRUE(app.screen().pressReturn());
    EXPECT_EQ(loginCalls(), before);

    // Keeps the current SC so that the wait below passes only when a different captcha picture has
    // arrived.
    std::string sc = login->codeSC();
    ASSERT_TRUE(fill(app, login->passwdField(), EmulatedPeers::kDemoPassword));
    ASSERT_TRUE(app.screen().tap(login->okButton()));
    ASSERT_TRUE(waitForToast(app, Login::kCaptchaAgainText)) << "a wrong captcha is refused";
    ASSERT_TRUE(waitForCaptchaPicture(sc)) << "and a new one is shown";
    // The last recorded call is a captcha fetch: the refusal is followed by a request for a new
    // picture.
    EXPECT_EQ(app.peers().accounts().calls().back().method, "UserIntf.getCaptcha");

    // The emulator reports the code of the captcha it issued last, which is the one now shown.
    const auto code = app.peers().accounts().lastCaptchaCode();
    ASSERT_TRUE(code);
    ASSERT_TRUE(fill(app, login->authCodeField(), *code));
    ASSERT_TRUE(app.screen().tap(login->okButton()));
    ASSERT_TRUE(waitForTabScreen(app));
    ASSERT_TRUE(TAVOAccountManager::shareInstance()->currentAccountData());
    // Scans every recorded call and keeps the "uc" parameter of the last login, i.e. the captcha
    // sent with the sign-in that succeeded.
    std::string sentCode;
    for (const auto& call : app.peers().accounts().calls())
        if (call.method == "UserIntf.login") sentCode = emulator::paramValue(call.params, "uc");
    EXPECT_EQ(sentCode, *code);
}

TEST_F(AccountLogin, EmptyFieldsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        const char* password;
    };
    // Three cases: an empty name, an empty password, and both empty. setText fills the fields
    // without typing.
    for (const auto& c : std::vector<Case>{{"", "secret"}, {"demo", ""}, {"", ""}}) {
        // Failures are labelled "name/password", e.g. "/secret" for the first case.
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        login->accountField()->setText(c.name);
        login->passwdField()->setText(c.password);
        ASSERT_TRUE(app.screen().tap(login->okButton()));
        ASSERT_TRUE(app.screen().toast());
        EXPECT_EQ(app.screen().toast()->text, L("name or psw is null"));
        EXPECT_EQ(app.screen().toast()->type, CustomizedHUDTypeWarning);
        app.screen().wait(2.0);
    }
    // None of the three taps reached the account service.
    EXPECT_EQ(loginCalls(), 0u);
    // Return in the password field with an empty password only ends editing.
    ASSERT_TRUE(app.screen().tap(login->passwdField()));
    ASSERT_TRUE(app.screen().pressReturn());
    EXPECT_FALSE(login->passwdField()->isFirstResponder());
    EXPECT_FALSE(app.screen().toast());
}

// The recovery button opens the default address. A deployment value replaces it, and secured()
// turns any given address into an https one.
TEST_F(AccountLogin, ThePasswordRecoveryPageIsAlwaysOpenedOverHttps) {
    auto application = ui::Application::existing();
    ASSERT_TRUE(application);
    ASSERT_TRUE(app.screen().tap(login->forgetPswButton()));
    ASSERT_FALSE(application->openedURLs().empty());
    EXPECT_EQ(application->openedURLs().back(), TAVOAccountWebAddresses::kDefaultPasswordRecovery);

    // A deployment that names a plain-HTTP page still gets the secure one.
    app.peers().setDeploymentValue(ns::Bundle::deploymentEnvironmentName(TAVOAccountWebAddresses::kPasswordRecoveryName),
                                   "http://accounts.example.org/findpwd/");
    // The deployment now names an http page; the opened URL keeps its host and path but uses
    // https.
    ASSERT_TRUE(app.screen().tap(login->forgetPswButton()));
    EXPECT_EQ(application->openedURLs().back(), "https://accounts.example.org/findpwd/");

    struct Case {
        const char* given;
        const char* opened;
    };
    // An upper-case scheme, an address that is already https, and an address with no scheme all
    // end as https with the same host and path.
    for (const auto& c : std::vector<Case>{{"HTTP://a.example/findpwd/", "https://a.example/findpwd/"},
                                           {"https://a.example/findpwd/", "https://a.example/findpwd/"},
                                           {"a.example/findpwd/", "https://a.example/findpwd/"}})
        EXPECT_EQ(TAVOAccountWebAddresses::secured(c.given), c.opened) << c.given;
}

TEST_F(AccountLogin, RegistrationIsPushedFromTheLoginScreen) {
    ASSERT_TRUE(app.screen().tap(login->regButton()));
    // One second lets the push finish before the top screen is read.
    app.screen().wait(1.0);
    EXPECT_TRUE(topScreenAs<TAVOArdoAccountRegViewController>(app));
}

// A router reached on the home network carries a ticket: the sign-in binds
// it to the account instead of listing the routers.
TEST(AccountLoginBinding, ASignInWithALocalRouterBindsItToTheAccount) {
    // This test builds its own fixture because the launch must put the phone on the home Wi-Fi.
    AppFixture app;
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi}));
    // Over the tabs, so that the first screen hears nothing of the router's
    // login sent below.
    TAVOViewControllerState::backToTabViewController();
    app.screen().wait(1.0);
    auto facade = TAVOAccountManager::shareInstance();
    // The dashboard's speed measurement goes out with no router chosen; its
    // refusal is heard before a router is, or the error system would take
    // it for the new router's and ask to sign in again.
    auto provider = facade->dataProvider(1);
    // Waits until the provider has no remote request outstanding.
    ASSERT_TRUE(app.screen().waitUntil([&] { return provider->remoteRequests().empty(); }, kAnswerSeconds));
    // A local router record carrying the home router's id and its admin password.
    auto local = TAVORouterModel::create();
    local->router_id = EmulatedPeers::kHomeRouter;
    local->setAdminPsw("admin1234");
    // The router's own login gives the ticket the binding is sent with.
    (void)provider->reqData(TAVORequestNumber::RouterBind, ns::Value::dictionary({{"router", ns::Value(local)}}));
    ASSERT_TRUE(app.screen().waitUntil([&] { return provider->remoteRequests().empty(); }, kAnswerSeconds));
    auto router = app.peers().state().router(EmulatedPeers::kHomeRouter);
    // Exactly one ticket must have been issued, so it is certainly the one this login produced; it
    // is copied into the local record.
    ASSERT_TRUE(router && router->tickets.size() == 1u);
    local->ticket = *router->tickets.begin();
    facade->setLocalRouter(local);
    facade->setCurrentRouter(local);
    ASSERT_FALSE(facade->currentRouter()->ticket.empty());

    // With that ticketed router current, the account sign-in is expected to send exactly one
    // "device.bind" to the router. The current router must then be account-managed and keep the
    // home router's id.
    auto login = jumpTo<Login>(app, &TAVOAppJumper::jumpToRemoteAccountPage);
    ASSERT_TRUE(login);
    ASSERT_TRUE(fill(app, login->accountField(), EmulatedPeers::kDemoUser));
    ASSERT_TRUE(fill(app, login->passwdField(), EmulatedPeers::kDemoPassword));
    ASSERT_TRUE(app.screen().tap(login->okButton()));
    ASSERT_TRUE(waitForTabScreen(app));
    std::size_t binds = 0;
    // Counts the emulated router's recorded "device.bind" commands.
    for (const auto& call : app.peers().router().calls()) binds += call.cmd == "device.bind";
    EXPECT_EQ(binds, 1u);
    ASSERT_TRUE(facade->currentRouter());
    EXPECT_TRUE(facade->currentRouter()->isManagedByArdoAccount);
    EXPECT_EQ(facade->currentRouter()->router_id, EmulatedPeers::kHomeRouter);
}

// A login screen created directly with forceLogin off shows an "ignore" button, and tapping it
// returns to the tabs.
TEST(AccountLoginSkip, AnOptionalLoginCanBeSkippedToTheTabs) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    auto login = Login::create();
    login->setForceLogin(false);
    app.push(login);
    auto ignore = login->navBar()->rightBarButtonItem();
    ASSERT_TRUE(ignore);
    EXPECT_EQ(ignore->titleForState(ui::ControlStateNormal), std::optional<std::string>(L("ignore")));
    ASSERT_TRUE(app.screen().tap(ignore));
    app.screen().wait(1.0);
    EXPECT_TRUE(tabScreenOnTop(app));
}

}  // namespace
}  // namespace keelbox::test
