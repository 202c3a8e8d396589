// The settings screen: its rows by account and router state and what each
// opens, the LED switch, restart and factory reset with their confirmation,
// count-down and the router coming back, the firmware row, and signing out.
#include "screens/account/TAVOSettingViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "platform/ui/NavigationController.h"
#include "protocol/records/TAVORouterRomUpdataInfo.h"
#include "screens/account/TAVOAboutViewController.h"
#include "screens/account/TAVOBindRouterPswViewController.h"
#include "screens/account/TAVOFeedbackViewController.h"
#include "screens/account/TAVORouterAdminPwdViewController.h"
#include "screens/account/TAVORouterInfoViewController.h"
#include "screens/account/TAVOUpgradeViewController.h"
#include "tests/screens/account/AccountScreensSupport.h"
#include "tests/screens/account/SettingsScreensFixture.h"
#include "widgets/TAVOScreenClassRegistry.h"
#include "widgets/TAVOSettingCell.h"
#include "widgets/TAVOSettingSwitchCell.h"

namespace keelbox::test {
namespace {

using Row = TAVOSettingViewController::Row;

// Adds helpers that open the settings screen and address its table by row and section.
class Settings : public SettingsScreens {
protected:
    // As the dashboard shows it: presented in a navigation controller of its own.
    void open() {
        // Presents the screen over the top of the stack in its own navigation controller with the
        // bar hidden. The half-second wait lets the presentation settle before any cell is read.
        screen = TAVOSettingViewController::create();
        nav = ui::NavigationController::create(screen);
        nav->setNavigationBarHidden(true);
        app.screen().navigationStack().back()->presentViewController(nav, false);
        app.screen().wait(0.5);
    }
    ui::TableViewCellPtr cell(long row, long section) {
        return screen->tableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, section));
    }
    // Returns whether the harness could select the row, so a missing row fails the assertion.
    bool select(long row, long section) {
        return app.screen().selectRow(screen->tableView(), ui::IndexPath::indexPathForRow(row, section));
    }
    std::shared_ptr<TAVOSettingViewController> screen;
    std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(Settings, RowsFollowTheAccountAndTheRouter) {
    open();
    auto& table = *screen->tableView();
    // Signed in with a router, section 0 holds the account row and then the routers list.
    EXPECT_EQ(screen->rowAt(ui::IndexPath::indexPathForRow(0, 0)), Row::Account);
    EXPECT_EQ(screen->rowAt(ui::IndexPath::indexPathForRow(1, 0)), Row::RoutersList);
    // Section 1 holds five router rows and section 3 holds two, restart and factory reset.
    EXPECT_EQ(table.numberOfRowsInSection(1), 5);
    EXPECT_EQ(table.numberOfRowsInSection(3), 2);
    // Row 4 of section 1 is the firmware row. Its subtitle joins the localized prefix and the ROM
    // version with no separator.
    auto rom = std::dynamic_pointer_cast<TAVOSettingCell>(cell(4, 1));
    ASSERT_TRUE(rom);
    EXPECT_EQ(rom->subTitle(), TAVOLocalizedString("current router version is") + emulated().romVersion);
    // Row 0 of section 2 is the app version row. Because the running version is the newest, it
    // shows the latest-version label and hides the accessory.
    auto app_ = std::dynamic_pointer_cast<TAVOSettingCell>(cell(0, 2));
    ASSERT_TRUE(app_);
    EXPECT_EQ(app_->subTitle(), TAVOLocalizedString("current version is") + "1.0");
    EXPECT_FALSE(app_->isLatestVersionLabel()->isHidden());
    EXPECT_TRUE(app_->accessorView()->isHidden());
    auto led = std::dynamic_pointer_cast<TAVOSettingSwitchCell>(cell(3, 1));
    ASSERT_TRUE(led);
    // The switch cell is built with a 9-point gap.
    EXPECT_EQ(led->space_between(), 9);
    // The switch mirrors the emulated router's LED state.
    EXPECT_EQ(led->switchControl()->isOn(), emulated().model["led"].intValue() != 0);

    // A router that cannot be managed: no router rows, no header over them.
    TAVOAccountManager::shareInstance()->setCurrentRouterCriticalErrorCode(100002);
    table.reloadData();
    EXPECT_EQ(table.numberOfRowsInSection(1), 0);
    EXPECT_EQ(table.numberOfRowsInSection(3), 0);
    // The emptied section 1 loses its header, but section 3 keeps kSectionHeaderHeight. Section 0
    // never has a header.
    EXPECT_EQ(screen->heightForHeaderInSection(table, 1), 0);
    EXPECT_EQ(screen->heightForHeaderInSection(table, 3), TAVOSettingViewController::kSectionHeaderHeight);
    EXPECT_EQ(screen->heightForHeaderInSection(table, 0), 0);
}

TEST_F(Settings, RowsOpenTheirScreens) {
    open();
    struct Case {
        long row, section;
        std::function<bool(const ui::ViewControllerPtr&)> opened;
    };
    // Each case pairs a row with a check on the type of the controller pushed onto the settings'
    // own navigation controller.
    const std::vector<Case> cases{
        {0, 1, [](auto s) { return !!std::dynamic_pointer_cast<TAVORouterInfoViewController>(s); }},
        {1, 1, [](auto s) { return !!std::dynamic_pointer_cast<TAVORouterAdminPwdViewController>(s); }},
        {1, 2, [](auto s) { return !!std::dynamic_pointer_cast<TAVOFeedbackViewController>(s); }},
        {2, 2, [](auto s) { return !!std::dynamic_pointer_cast<TAVOAboutViewController>(s); }},
    };
    for (const auto& c : cases) {
        // Traces a combined number, such as 11 for row 1 of section 1.
        SCOPED_TRACE(c.row + 10 * c.section);
        ASSERT_TRUE(select(c.row, c.section));
        app.screen().wait(1.0);
        EXPECT_TRUE(c.opened(nav->viewControllers().back()));
        // Pops back to the settings between cases, so each selection starts from the same stack.
        nav->popToRootViewControllerAnimated(false);
        app.screen().wait(1.0);
    }
    // The routers list belongs to another module; not there, nothing opens.
    ASSERT_TRUE(select(1, 0));
    app.screen().wait(1.0);
    // The routers list opens only when its screen class is registered. The stack then holds 2
    // controllers, otherwise it stays at 1.
    EXPECT_EQ(nav->viewControllers().size(), TAVOScreenClassRegistry::isRegistered("TAVORoutersListViewController") ? 2u : 1u);
}

TEST_F(Settings, TheLEDSwitchAsksTheRouterAndARefusalPutsItBack) {
    open();
    const bool lit = emulated().model["led"].intValue() != 0;
    auto led = std::dynamic_pointer_cast<TAVOSettingSwitchCell>(cell(3, 1));
    ASSERT_TRUE(led);
    ASSERT_TRUE(app.screen().tap(led->switchControl()));
    // The screen's LED state flips at once on the tap, before the router answers.
    EXPECT_EQ(screen->currentLEDState(), lit ? 0 : 1);
    // The emulated router's LED state changes only once ledControl has reached it.
    ASSERT_TRUE(until([&] { return (emulated().model["led"].intValue() != 0) != lit; }));

    emulator::CallFault refused;
    refused.errcode = -1;
    refused.errdesc = "LED busy";
    // Every later ledControl call is refused.
    fault("router.ledControl", refused);
    // The cell is fetched again because the table may have replaced it after the first toggle.
    led = std::dynamic_pointer_cast<TAVOSettingSwitchCell>(cell(3, 1));
    ASSERT_TRUE(app.screen().tap(led->switchControl()));
    // Trace: the second tap tries to flip back to the first state. The refusal restores the state
    // set by the first tap and shows a toast.
    ASSERT_TRUE(until([&] { return screen->currentLEDState() == (lit ? 0 : 1) && app.screen().toast(); }));
    app.screen().wait(0.1);
    led = std::dynamic_pointer_cast<TAVOSettingSwitchCell>(cell(3, 1));
    EXPECT_EQ(led->switchControl()->isOn(), !lit) << "the switch shows the state restored";
}

TEST_F(Settings, RestartAndResetAskThenCountDownWhileTheRouterComesBack) {
    struct Case {
        long row;
        const char* message;
        const char* countDown;
        const char* call;
    };
    // Row 0 of section 3 restarts and row 1 resets, and each has its own confirmation text,
    // count-down text and router call.
    for (const auto& c : std::vector<Case>{{0, "will restart router", "restart progress", "router.reboot"},
                                           {1, "will reset router", "reset progress", "router.factoryReset"}}) {
        SCOPED_TRACE(c.call);
        // Each case opens the screen again because the previous case dismissed it.
        open();
        ASSERT_TRUE(select(c.row, 3));
        auto alert = app.screen().alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), TAVOLocalizedString("dialog reminder"));
        EXPECT_EQ(alert->message(), TAVOLocalizedString(c.message));
        // Answering NO must send nothing to the router.
        ASSERT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("NO")));
        app.screen().wait(0.5);
        EXPECT_EQ(callsTo(c.call), 0u);

        // The restart counter is read before confirming, so the next wait can see the router go
        // away.
        const auto restarts = emulated().model["restarts"].intValue();
        ASSERT_TRUE(select(c.row, 3));
        ASSERT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("YES")));
        ASSERT_TRUE(until([&] { return screen->countDownView() != nullptr; })) << app.screen().describe();
        EXPECT_EQ(callsTo(c.call), 1u);
        EXPECT_EQ(screen->countDownView()->contentLabel()->text(), TAVOLocalizedString(c.countDown));
        // The polls still on the wire may already have spent the calls the
        // router leaves unanswered while away.
        EXPECT_TRUE(until([&] { return emulated().model["restarts"].intValue() > restarts; })) << "the router went away";

        // The status poll keeps asking; the router answers again meanwhile.
        auto away = [&] { return emulated().model["restarting_calls"].intValue(); };
        // Advances time in 5-second answered steps until the router answers again, for at most 18
        // steps (90 seconds).
        for (int i = 0; i < 18 && away() > 0; ++i) advanceAnswered(5.0);
        EXPECT_EQ(away(), 0);
        // After kRestartSeconds the count-down has run out and its view is removed.
        app.screen().wait(TAVOSettingViewController::kRestartSeconds);
        EXPECT_FALSE(screen->countDownView());
        nav->dismissViewControllerAnimated(false);
        app.screen().wait(1.0);
        // Marks the emulated router as initialised again before the next case opens the screen.
        app.peers().state().withRouter(routerId, [](emulator::EmulatedRouter& r) { r.initialised = true; });
    }
}

TEST_F(Settings, TheFirmwareRowChecksQuietlyOnAppearAndOpensTheUpgradeOnceKnown) {
    // The router reports no update, and the cleared updateInfo makes the screen ask on appearing.
    app.peers().state().withRouter(routerId, [](emulator::EmulatedRouter& r) {
        r.model.set("rom", ns::Value::dictionary({{"is_update", 0}}));
    });
    TAVOAccountManager::shareInstance()->currentRouter()->updateInfo = nullptr;
    open();
    ASSERT_TRUE(until([&] { return callsTo("system.checkUpdate") >= 1; }));
    ASSERT_TRUE(app.settle());  // its answer handled: a loud one would show now
    app.screen().wait(0.5);
    EXPECT_FALSE(app.screen().toast()) << "quiet on appearing";
    // Selecting the firmware row while no update is known runs a loud check, which ends with the
    // latest-version toast.
    ASSERT_TRUE(select(4, 1));
    ASSERT_TRUE(until([&] { return app.screen().toast().has_value(); }));
    EXPECT_EQ(app.screen().toast()->text, TAVOLocalizedString("this is the latest version"));
    app.screen().wait(1.5);  // the toast goes

    // With an update now known, the row shows the new-version badge once reloaded, and selecting
    // it opens the upgrade screen instead of checking.
    auto offered = TAVORouterRomUpdataInfo::create();
    offered->update_type = 1;
    offered->version = "2.0.0";
    TAVOAccountManager::shareInstance()->currentRouter()->updateInfo = offered;
    // Cells read updateInfo only when they are built, so the table must reload for the badge to
    // show.
    screen->tableView()->reloadData();
    auto rom = std::dynamic_pointer_cast<TAVOSettingCell>(cell(4, 1));
    ASSERT_TRUE(rom);
    EXPECT_FALSE(rom->hasNewVersionView()->isHidden());
    ASSERT_TRUE(select(4, 1));
    app.screen().wait(1.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<TAVOUpgradeViewController>(nav->viewControllers().back()));
}

TEST_F(Settings, SigningOutClearsTheTicketAndReturnsToTheFirstScreen) {
    open();
    // Selecting the account row asks for confirmation before signing out.
    ASSERT_TRUE(select(0, 0));
    auto alert = app.screen().alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), TAVOLocalizedString("make sure to quit ArdoID"));
    ASSERT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("sure")));
    app.screen().wait(1.0);
    EXPECT_FALSE(TAVOAccountManager::shareInstance()->currentAccountData());
    // The stored account dictionary's "q" entry is emptied.
    EXPECT_TRUE(TAVORouterPreference::shareInstance()->accountDic()["q"].stringValue().empty());
    EXPECT_FALSE(nav->presentingViewController()) << "the settings are gone";
    EXPECT_EQ(app.screen().navigationStack().size(), 1u) << "back at the first screen";
}

TEST(SettingsSignedOut, SwitchRouterTakesTheRouterOnTheWiFiByItsLocalLogin) {
    AppFixture app;
    // Launches on the home WiFi with no account signed in.
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi}));
    // Waits out the splash before presenting the settings.
    app.screen().wait(2.5);  // the splash
    auto screen = TAVOSettingViewController::create();
    auto nav = ui::NavigationController::create(screen);
    nav->setNavigationBarHidden(true);
    app.screen().navigationStack().back()->presentViewController(nav, false);
    app.screen().wait(0.5);
    // Signed out, row 1 of section 0 switches routers instead of listing them.
    ASSERT_EQ(screen->rowAt(ui::IndexPath::indexPathForRow(1, 0)), Row::SwitchRouter);
    ASSERT_TRUE(app.screen().selectRow(screen->tableView(), ui::IndexPath::indexPathForRow(1, 0)));
    app.screen().wait(1.0);
    auto bind = std::dynamic_pointer_cast<TAVOBindRouterPswViewController>(nav->viewControllers().back());
    ASSERT_TRUE(bind);
    // With no account signed in, the bind screen does not require an account check, so the local
    // login is enough.
    EXPECT_FALSE(bind->isCheckRouterArdoAccount()) << "signed out: the local login is enough";
    EXPECT_EQ(bind->title(), L("switch router"));
    // The local login button is enabled only once the router on the WiFi has answered, within
    // kAnswerSeconds.
    ASSERT_TRUE(app.screen().waitWhileTimePasses([&] { return bind->loginLocalRouterBtn()->isEnabled(); }, kAnswerSeconds));

    ASSERT_TRUE(app.screen().tap(bind->loginLocalRouterBtn()));
    auto prompt = bind->loginLocalRouterAlerView();
    ASSERT_TRUE(prompt);
    ASSERT_TRUE(app.screen().tap(prompt->psw()));
    ASSERT_TRUE(app.screen().type("admin1234"));
    ASSERT_TRUE(app.screen().pressAlertButton(L("connect")));
    // A successful local login dismisses the settings themselves, not just the bind screen.
    EXPECT_TRUE(app.screen().waitWhileTimePasses([&] { return !nav->presentingViewController(); }, kAnswerSeconds))
        << "the settings close back to the dashboard";
    // As the settings close, the welcome screen under them comes back, finds
    // the record just saved and logs in with it once more: the local router
    // is then its own record of the same router, and the record in use stays
    // the current one.
    app.settle();
    auto facade = TAVOAccountManager::shareInstance();
    // After the welcome screen logs in again, the local and current routers are separate records
    // that compare equal.
    auto local = facade->localRouter(), current = facade->currentRouter();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->router_id, EmulatedPeers::kHomeRouter);
    EXPECT_TRUE(current && current->isEqualToRouter(local)) << "the local router is the current one";
    // The second login must not end in the bind-failure toast.
    EXPECT_FALSE(app.screen().toast() && app.screen().toast()->text == L("fail to bind"));
    app.screen().wait(2.0);
}

}  // namespace
}  // namespace keelbox::test
