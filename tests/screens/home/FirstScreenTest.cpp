// The first screen's roads to the main tabs against the emulated peers: the
// router on the phone's Wi-Fi (set-up check, saved sign-in, admin
// password), the saved account (automatic sign-in, router list), and what
// each failure leaves on screen; the splash holds back what it covers.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "core/app/TAVOViewControllerState.h"
#include "emulator/CallFault.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "screens/home/TAVORootViewController.h"
#include "tests/support/screen/AppFixture.h"
#include "widgets/TAVOAccountLoginTaking.h"
#include "widgets/TAVORouterSetupPage.h"

namespace keelbox::test {
namespace {

using Root = TAVORootViewController;

// The tests expect the home Wi-Fi to carry this name and access point: the welcome line and the
// prompt's title are compared with kHomeSSID, and the saved sign-in record is stored and looked up
// under kHomeBSSID.
constexpr const char* kHomeSSID = "Keelbox-Home";
constexpr const char* kHomeBSSID = "aa:bb:cc:00:00:01";
// The admin password the emulated home router accepts in the first test; saveRecord stores the
// same one with its ticket.
constexpr const char* kAdminPassword = "admin1234";
// Upper bound for every wait below; a wait that runs out returns false and the surrounding ASSERT
// fails instead of the test hanging.
constexpr double kAnswerSeconds = 20;

// Builds expected texts from the same keys the screens look up, so the checks hold in whatever
// language the strings resolve to.
std::string L(const char* key) { return TAVOLocalizedString(key); }

class FirstScreen : public ::testing::Test {
protected:
    // The root screen is the first controller of the app's navigation controller; null before that
    // controller exists, or when the first controller is not a TAVORootViewController.
    std::shared_ptr<Root> root() {
        auto nav = TAVOViewControllerState::appNavigationController();
        return nav ? std::dynamic_pointer_cast<Root>(nav->viewControllers().front()) : nullptr;
    }
    // The tabs count as shown once the view controller state hands out a tab view controller.
    bool tabsShown() { return TAVOViewControllerState::getTabViewController() != nullptr; }
    // Lets time pass while the peers answer.
    bool waitFor(const std::function<bool()>& condition) {
        // Returns false if the condition is still false after kAnswerSeconds, which is why callers
        // wrap it in ASSERT_TRUE.
        return app.screen().waitWhileTimePasses(condition, kAnswerSeconds);
    }
    // Counts every call with this command the emulated router has logged since launch, so a test
    // that needs a later call compares with a count taken beforehand.
    std::size_t callCount(const std::string& cmd) {
        const auto calls = app.peers().router().calls();
        return std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.cmd == cmd; });
    }
    // Fills the router prompt and presses connect. The field is cleared first so earlier input, or
    // the error text the screen writes into it, doesn't join the new password; an empty password
    // types nothing. A failed ASSERT here only leaves this helper, and the test carries on.
    void connectWith(const std::string& password) {
        auto prompt = root()->loginLocalRouterAlerView();
        ASSERT_TRUE(prompt);
        ASSERT_TRUE(app.screen().tap(prompt->psw()));
        prompt->psw()->clear();
        if (!password.empty()) {
            ASSERT_TRUE(app.screen().type(password));
        }
        ASSERT_TRUE(app.screen().pressAlertButton(L("connect")));
    }
    // Writes the home router's sign-in record keyed by kHomeBSSID, as an earlier run would have.
    // Waiting for the file operations puts the record in place before the launch that reads it.
    void saveRecord(const std::string& ticket) {
        auto router = TAVORouterModel::create();
        router->ticket = ticket;
        router->mac = "AA:BB:CC:00:00:01";
        router->router_id = EmulatedPeers::kHomeRouter;
        auto preferences = TAVORouterPreference::shareInstance();
        preferences->saveLocalRouterInfo(TAVORouterPreference::localRouterRecord(*router, kHomeBSSID, kAdminPassword));
        preferences->waitForFileOperations();
    }

    // gtest builds a new fixture per test, so each test launches its own app and emulated peers.
    AppFixture app;
};

TEST_F(FirstScreen, OnTheHomeWiFiTheRouterIsNamedAfterTheSplashAndThePasswordSignsIn) {
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi}));
    auto screen = root();
    ASSERT_TRUE(screen);
    // Disabled straight after launch, before the splash has ended.
    EXPECT_FALSE(screen->loginLocalRouterBtn()->isEnabled());
    // The set-up check goes out right away, while the splash still shows.
    ASSERT_TRUE(app.screen().waitUntil([&] { return callCount("init.check") == 1; }, kAnswerSeconds))
        << "asked at once, under the splash";
    app.settle();
    EXPECT_FALSE(screen->loginLocalRouterBtn()->isEnabled()) << "the splash still covers the panel";
    // The check's answer is held back as a pending step until the splash ends.
    EXPECT_TRUE(screen->hasPendingStep());
    // 2.5 s is past the splash's end, which its own test sees between 1.9 s and 2.1 s.
    app.screen().wait(2.5);
    EXPECT_TRUE(screen->startupView()->isHidden());
    EXPECT_TRUE(screen->loginLocalRouterBtn()->isEnabled());
    EXPECT_EQ(screen->welcomeView()->infoLabel()->text(), kHomeSSID);

    // With a router found, the button opens the password prompt titled with the SSID, and the
    // screen stays settled.
    ASSERT_TRUE(app.screen().tap(screen->loginLocalRouterBtn()));
    EXPECT_EQ(screen->viewState(), Root::ViewStateSettled);
    ASSERT_TRUE(app.screen().alert());
    EXPECT_EQ(app.screen().alert()->title(), kHomeSSID);
    // An empty password never reaches the router: the field shows the "psw is null" text and no
    // login.login call is logged.
    connectWith("");
    EXPECT_EQ(screen->loginLocalRouterAlerView()->psw()->text(), L("psw is null"));
    EXPECT_EQ(callCount("login.login"), 0u);

    // A wrong password brings the prompt back with the router's reason.
    auto first = screen->loginLocalRouterAlerView();
    // A refusal replaces the prompt with a new object, so the wait looks for a prompt other than
    // the first one that also shows an error.
    connectWith("wrong-one");
    ASSERT_TRUE(waitFor([&] {
        auto prompt = screen->loginLocalRouterAlerView();
        return prompt != first && prompt->showErrorInfo();
    }));
    // The field holds the "psw is wrong" text within a longer line rather than equal to it.
    EXPECT_NE(screen->loginLocalRouterAlerView()->psw()->text().find(L("psw is wrong")), std::string::npos);
    // A refused password leaves no current router.
    EXPECT_FALSE(TAVOAccountManager::shareInstance()->currentRouter());
    app.screen().wait(1.0);

    // The right one: signed in, the sign-in kept for this access point, and
    // with no account the login screen is offered (it may be skipped).
    connectWith(kAdminPassword);
    // With no stored account, a navigation controller whose first screen is the account login is
    // presented after the sign-in.
    ASSERT_TRUE(waitFor([&] { return screen->presentedViewController() != nullptr; }));
    auto presented = std::dynamic_pointer_cast<ui::NavigationController>(screen->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(std::dynamic_pointer_cast<TAVOAccountLoginTaking>(presented->viewControllers().front()));
    // The current router carries the access point and the admin password just typed.
    auto router = TAVOAccountManager::shareInstance()->currentRouter();
    ASSERT_TRUE(router);
    EXPECT_EQ(router->bssid, kHomeBSSID);
    EXPECT_EQ(router->adminPsw(), kAdminPassword);
    auto preferences = TAVORouterPreference::shareInstance();
    // The record is written asynchronously; waiting first keeps the lookup from reading an older
    // state.
    preferences->waitForFileOperations();
    // The record found by BSSID holds the current router's ticket and the password that signed in.
    const ns::Value record = preferences->getLocalRouterInfoAccording({{kLocalRouterBssid, kHomeBSSID}});
    ASSERT_TRUE(record.isDictionary());
    EXPECT_EQ(record[kLocalRouterTicket].stringValue(), router->ticket);
    EXPECT_EQ(record[kLocalRouterAdmin].stringValue(), kAdminPassword);
}

TEST_F(FirstScreen, ASavedSignInTheRouterAcceptsReachesTheTabsWithoutAPrompt) {
    // The emulated router is made to accept "saved-ticket" before launch, so the record saved next
    // holds a valid ticket.
    app.peers().state().withRouter(EmulatedPeers::kHomeRouter,
                                   [](emulator::EmulatedRouter& r) { r.tickets.insert("saved-ticket"); });
    saveRecord("saved-ticket");
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi}));
    // A saved record is checked with system.checkticket once; no password prompt follows.
    ASSERT_TRUE(app.screen().waitUntil([&] { return callCount("system.checkticket") == 1; }, kAnswerSeconds));
    app.settle();
    EXPECT_FALSE(tabsShown()) << "the tabs wait for the splash";
    // After the splash, the accepted ticket leads on to the tabs.
    ASSERT_TRUE(app.reachTabs(kAnswerSeconds));
    EXPECT_FALSE(app.screen().alert()) << "no prompt";
    // The current router is built from the saved record: ticket, router id, access point and admin
    // password.
    auto router = TAVOAccountManager::shareInstance()->currentRouter();
    EXPECT_EQ(router->ticket, "saved-ticket");
    EXPECT_EQ(router->router_id, EmulatedPeers::kHomeRouter);
    EXPECT_EQ(router->bssid, kHomeBSSID);
    EXPECT_EQ(router->adminPsw(), kAdminPassword);
    EXPECT_EQ(root()->viewState(), Root::ViewStateSettled);
}

TEST_F(FirstScreen, ASavedSignInTheRouterRefusesAsksForThePassword) {
    // The router was never given "stale-ticket", so it refuses it; after the splash the password
    // prompt appears and the tabs stay hidden.
    saveRecord("stale-ticket");
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi}));
    app.screen().wait(2.5);
    ASSERT_TRUE(waitFor([&] { return root()->loginLocalRouterAlerView() != nullptr; }));
    EXPECT_EQ(root()->viewState(), Root::ViewStateSettled);
    EXPECT_FALSE(tabsShown());
}

TEST_F(FirstScreen, ARouterNotSetUpIsOfferedItsSetUpPage) {
    // vdata is what the router returns for init.check; reminder is whether the set-up alert must
    // follow.
    struct Case {
        const char* what;
        ns::Value vdata;
        bool reminder;
    };
    // Type 0 as text, 1 as a number and a missing type all count as not set up; only "2" produces
    // no reminder.
    const std::vector<Case> cases{
        {"type 0", ns::Value::dictionary({{"type", "0"}}), true},
        {"type 1", ns::Value::dictionary({{"type", 1}}), true},
        {"no type", ns::Value::dictionary({}), true},
        {"type 2", ns::Value::dictionary({{"type", "2"}}), false},
    };
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi}));
    app.screen().wait(2.5);
    // The button enables once the launch check has been answered, so each round starts from a
    // settled screen.
    ASSERT_TRUE(waitFor([&] { return root()->loginLocalRouterBtn()->isEnabled(); }));
    // The application records each opened URL, which lets the test see where "sure" leads.
    auto application = ui::Application::existing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The router's answer is changed before each round triggers a new check.
        app.peers().state().withRouter(EmulatedPeers::kHomeRouter,
                                       [&](emulator::EmulatedRouter& r) { r.model.set("init_check_vdata", c.vdata); });
        // Launch and earlier rounds have already called init.check, so the round waits for the
        // count to grow past this.
        const std::size_t before = callCount("init.check");
        // Coming back from the background asks again.
        root()->applicationWillEnterForeground();
        ASSERT_TRUE(waitFor([&] { return callCount("init.check") > before && root()->loginLocalRouterBtn()->isEnabled(); }));
        // Wait until the answer has been handled, then half a second for an alert to appear.
        app.peers().waitUntilAnswered();
        app.screen().wait(0.5);
        // The alert's presence must match the case exactly; type 2 has no alert and ends its round
        // here.
        ASSERT_EQ(app.screen().alert() != nullptr, c.reminder);
        if (!c.reminder) continue;
        // The message is the SSID in double quotes, a space, then the localized set-up text.
        EXPECT_EQ(app.screen().alert()->message(), std::string("\"") + kHomeSSID + "\" " + L("need to initialize the router"));
        ASSERT_TRUE(app.screen().pressAlertButton(L("sure")));
        // Pressing "sure" opens the router set-up page's address.
        EXPECT_EQ(application->openedURLs().back(), TAVORouterSetupPage::address());
        app.screen().wait(1.0);
    }
}

TEST_F(FirstScreen, OnNoWiFiOrAFailedCheckNoRouterIsFound) {
    // Launched with no Wi-Fi: the welcome line says no router was found, the button stays off and
    // no check is sent.
    ASSERT_TRUE(app.launch());
    app.screen().wait(2.5);
    EXPECT_EQ(root()->welcomeView()->infoLabel()->text(), L("not found the Ardo router"));
    EXPECT_FALSE(root()->loginLocalRouterBtn()->isEnabled());
    EXPECT_EQ(callCount("init.check"), 0u);

    // On the router's Wi-Fi, but the router does not answer the check.
    app.network().setWiFi(sc::WiFiNetwork{kHomeSSID, kHomeBSSID});
    // The emulated router answers init.check with error -1, so the check fails.
    app.peers().router().setCallFault("init.check", emulator::CallFault::error(-1, "blocked"));
    root()->applicationWillEnterForeground();
    ASSERT_TRUE(waitFor([&] { return callCount("init.check") == 1; }));
    app.peers().waitUntilAnswered();
    // A failed check shows the same no-router line as having no Wi-Fi, and the button stays
    // disabled.
    EXPECT_TRUE(waitFor([&] { return root()->welcomeView()->infoLabel()->text() == L("not found the Ardo router"); }));
    EXPECT_FALSE(root()->loginLocalRouterBtn()->isEnabled());
}

TEST_F(FirstScreen, TheSavedAccountSignsInListsItsRoutersAndOpensTheTabs) {
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi, .storedAccount = EmulatedPeers::kDemoUser}));
    // A stored account puts the screen into the account sign-in state at once.
    EXPECT_EQ(root()->viewState(), Root::ViewStateAccountLogin);
    ASSERT_TRUE(app.reachTabs(kAnswerSeconds));
    // While the account signs in, init.check is never sent, even though the phone is on the home
    // Wi-Fi.
    EXPECT_EQ(callCount("init.check"), 0u) << "the Wi-Fi is not looked at while the account signs in";
    auto facade = TAVOAccountManager::shareInstance();
    // Both emulated routers are bound to the demo account, so the list holds two and one becomes
    // current.
    EXPECT_EQ(facade->currentRoutersList().size(), 2u);
    ASSERT_TRUE(facade->currentRouter());
    EXPECT_EQ(root()->viewState(), Root::ViewStateSettled);
}

TEST_F(FirstScreen, ARefusedRoutersListFallsBackToTheHomeRouter) {
    // The cloud fails the router list with -1 before launch.
    app.peers().cloud().setCallFault("router.getRouterList", emulator::CallFault::error(-1, "down"));
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi, .storedAccount = EmulatedPeers::kDemoUser}));
    app.screen().wait(2.5);
    // The failed list falls back to the Wi-Fi path: one init.check, then the button enables and
    // the tabs stay hidden.
    ASSERT_TRUE(waitFor([&] { return callCount("init.check") == 1 && root()->loginLocalRouterBtn()->isEnabled(); }));
    EXPECT_EQ(root()->viewState(), Root::ViewStateSettled);
    EXPECT_FALSE(tabsShown());
}

}  // namespace
}  // namespace keelbox::test
