// What the dashboard does when the user acts: the strip's buttons and the
// menu open the other modules' screens by name (refused while the router
// cannot be reached), the channel optimisation and its promotion watch,
// and the help, speed-curve and speed-test popups.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "core/errors/TAVORouterErrorUtility.h"
#include "emulator/CallFault.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "screens/home/TAVOSpeedPlotViewController.h"
#include "tests/screens/home/DashboardFixture.h"
#include "tests/support/Harness.h"
#include "uikit/UIViewControllerPUPopupViewController.h"
#include "widgets/TAVOPopupViewController.h"

namespace keelbox::test {
namespace {

using home::callCount;

// Short form of the localised-string lookup, used in comparisons below.
std::string L(const std::string& key) { return TAVOLocalizedString(key); }

class DashboardActions : public ::testing::Test {
protected:
    // Opens the dashboard through the shared helper and keeps the tab controller's navigation
    // controller. Both checks stop the test when either is missing.
    void open() {
        d = home::openDashboard(app);
        ASSERT_TRUE(d.screen) << app.screen().describe();
        nav = d.tabs->navigationController();
        ASSERT_TRUE(nav);
    }
    TAVORouterStatusView& status() { return *d.screen->statusView(); }
    // Returns the popup attached to the tab controller, or null when none is open or it is another
    // kind.
    TAVOPopupViewControllerPtr popup() {
        return std::dynamic_pointer_cast<TAVOPopupViewController>(UIViewControllerPUPopupViewController::pu_popupViewController(d.tabs));
    }
    // The class names on the navigation stack, joined by spaces, printed when a check fails.
    std::string stack() {
        std::string names;
        for (const auto& c : nav->viewControllers()) names += c->className() + " ";
        return names;
    }
    // The router goes offline: every status answer from now on says so.
    void makeUnreachable() {
        // Every later status call fails with -1101. The wait lasts until the manager's router
        // state turns to 100002, the code whose message the refusal toasts show.
        app.peers().router().setCallFault("router.getRouterInfo", emulator::CallFault::error(-1101));
        ASSERT_TRUE(app.screen().waitWhileTimePasses([&] {
            return TAVOAccountManager::shareInstance()->routerState() == 100002;
        }));
    }

    AppFixture app;
    home::Dashboard d;
    std::shared_ptr<ui::NavigationController> nav;
};

// The strip's five buttons each push the screen named at the same index, and only while the router
// answers.
TEST_F(DashboardActions, StripButtonsPushTheirScreensByNameOnlyWhileTheRouterAnswers) {
    open();
    const std::vector<std::string> screens{"TAVODevicesListViewController", "TAVOSpeedupModeViewController",
                                           "TAVOGuestModeViewController", "TAVORadioPowerAdjustViewController",
                                           "TAVOHealthModeViewController"};
    const auto& buttons = d.screen->panelView()->controls();
    ASSERT_EQ(buttons.size(), screens.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(screens[i]);
        ASSERT_TRUE(app.screen().tap(buttons[i]));
        app.screen().wait(1.0);
        // The stack holds two controllers before the tap, so one push makes three.
        ASSERT_EQ(nav->viewControllers().size(), 3u);
        EXPECT_EQ(nav->topViewController()->className(), screens[i]);
        // Each pushed screen is popped without animation, and the wait lets the pop settle before
        // the next button.
        nav->popViewControllerAnimated(false);
        app.screen().wait(0.5);
    }

    makeUnreachable();
    for (const auto& button : buttons) {
        // The previous refusal's toast has gone.
        app.screen().wait(1.5);
        ASSERT_TRUE(app.screen().tap(button));
        app.screen().wait(0.2);
        ASSERT_TRUE(app.screen().toast()) << stack();
        EXPECT_EQ(app.screen().toast()->text, TAVORouterErrorUtility::getErrorMsgByErrorCode(100002));
        // The refusal leaves the stack at its two controllers.
        EXPECT_EQ(nav->viewControllers().size(), 2u);
    }
    // The settings are open whatever the router does.
    d.screen->rightNavItemPressed();
    app.screen().wait(1.0);
    auto presented = std::dynamic_pointer_cast<ui::NavigationController>(d.tabs->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(presented->isNavigationBarHidden());
    auto setting = std::dynamic_pointer_cast<TAVOWIFIViewControler>(presented->viewControllers().front());
    ASSERT_TRUE(setting);
    // The root is cast to TAVOWIFIViewControler, yet its class name must be
    // TAVOSettingViewController.
    EXPECT_EQ(setting->className(), "TAVOSettingViewController");
    EXPECT_EQ(setting->tabBarController(), d.tabs);
}

TEST_F(DashboardActions, TheOptimisationAsksForTheBandsThatArePoorAndReportsTheAnswer) {
    open();
    struct Case {
        int level24, level5, type;
    };
    // The levels go in the second and fourth fields. In these cases equal levels give 0, a higher
    // first level gives 1, and a higher second level gives 2: (4,2) → 1 and (2,5) → 2.
    const Case cases[] = {{3, 3, 0}, {1, 1, 0}, {4, 2, 1}, {2, 5, 2}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TAVOMyWiFiViewController::bandTypeForLevels(ChannelLevelInfo{1, c.level24, 36, c.level5}), c.type)
            << c.level24 << "/" << c.level5;
    }

    // Through the status view: the levels it shows (2.4 GHz poor here).
    d.screen->statusView(status(), TAVORouterStatusView::ActionOptimise);
    ASSERT_TRUE(app.screen().waitUntil([&] { return status().channelState() == TAVORouterStatusView::ChannelStateOptimised; }));
    auto sent = wifi::callsOf(app, "wifi.optimizeChannel");
    ASSERT_EQ(sent.size(), 1u);
    // The type sent follows the levels the status view shows at that moment.
    EXPECT_EQ(sent[0]["type"].intValue(), TAVOMyWiFiViewController::bandTypeForLevels(status().currentLevel()));

    // Refused twice: each failure is told once, and a later success is
    // still heard.
    app.peers().router().setCallFault("wifi.optimizeChannel", emulator::CallFault::error(-5, "busy"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::size_t before = wifi::callsOf(app, "wifi.optimizeChannel").size();
        d.screen->requestOptChannel(ChannelLevelInfo{6, 2, 149, 4});
        ASSERT_TRUE(app.screen().waitUntil([&] { return app.screen().toast().has_value(); }));
        EXPECT_EQ(app.screen().toast()->text, L("fail to opt"));
        EXPECT_EQ(status().channelState(), TAVORouterStatusView::ChannelStatePoor);
        EXPECT_EQ(wifi::callsOf(app, "wifi.optimizeChannel").size(), before + 1);
        app.screen().wait(2.0);
    }
    app.peers().router().clearCallFaults();
    // With the faults cleared the same request succeeds.
    d.screen->requestOptChannel(ChannelLevelInfo{6, 2, 149, 4});
    ASSERT_TRUE(app.screen().waitUntil([&] { return status().channelState() == TAVORouterStatusView::ChannelStateOptimised; }));
    sent = wifi::callsOf(app, "wifi.optimizeChannel");
    // One call from the status view, two refused and one success make four. The last type is 2
    // because the fourth field, 4, is above the second, 2.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent.back()["type"].intValue(), 2);
}

TEST_F(DashboardActions, AfterAnOptimisationTheDiscsShowTheQualityTheRouterNowReports) {
    open();
    // The emulated router starts with a poor 2.4 GHz channel, told once the
    // detection has run.
    for (int step = 0; step < 20 && status().channelState() != TAVORouterStatusView::ChannelStatePoor; ++step)
        app.screen().wait(0.5);
    // Waits up to 20 half-second steps for the detection to report the poor channel.
    ASSERT_EQ(status().channelState(), TAVORouterStatusView::ChannelStatePoor);
    ASSERT_EQ(status().currentLevel().levelFor24, 3);
    auto issue = status().channelIssueView();
    ASSERT_TRUE(issue);
    // Laying out the window first gives the opt button a real frame for the tap to hit.
    app.window()->layoutIfNeeded();
    ASSERT_TRUE(app.screen().tap(issue->optButton()));

    // The whole road, as the user waits: the optimisation, the restart's
    // count-down, the promotion and its end, with the status poll running.
    bool good = false;
    // Up to 240 half-second steps, 120 s of emulated time in all. The settle after each step lets
    // pending answers be handled before the state is read.
    for (int step = 0; step < 240 && !good; ++step) {
        app.screen().wait(0.5);
        ASSERT_TRUE(app.settle());
        good = status().channelState() == TAVORouterStatusView::ChannelStateGood;
    }
    ASSERT_TRUE(good) << "channel state " << status().channelState();
    // The whole run sends exactly one optimisation request, and the 2.4 GHz level improves from 3
    // to 1.
    EXPECT_EQ(callCount(app, "wifi.optimizeChannel"), 1u);
    EXPECT_EQ(status().currentLevel().levelFor24, 1);

    const auto& discs = status().doubleChannelIndicator();
    ASSERT_TRUE(discs);
    EXPECT_EQ(discs->statusLabel()->text(), L("router is in goole state"));
    EXPECT_EQ(discs->channel_24G_indicator()->detailLabel()->text(), L("greate channel signal"));
    EXPECT_EQ(discs->channel_5G_indicator()->detailLabel()->text(), L("good channel singal"));  // not optimised

    // A later answer that changes a band's quality without changing the
    // verdict shows at once too.
    const std::string router = app.peers().state().localRouterId();
    // Only the emulated 5 GHz quality changes; the channel state the test reached stays the same.
    app.peers().state().withRouter(router, [](emulator::EmulatedRouter& r) {
        ns::Value band = r.model["wifi_5g"];
        band.mutableDictionary().set("quality", "1");
        r.model.set("wifi_5g", band);
    });
    EXPECT_TRUE(app.screen().waitWhileTimePasses(
        [&] { return discs->channel_5G_indicator()->detailLabel()->text() == L("greate channel signal"); }));
    EXPECT_EQ(discs->channel_24G_indicator()->detailLabel()->text(), L("greate channel signal"));
}

// The promotion watch asks for the promotion once and then stops.
TEST_F(DashboardActions, ThePromotionIsWatchedUntilItsFirstAnswer) {
    open();
    d.screen->statusView(status(), TAVORouterStatusView::ActionWatchPromotion);
    ASSERT_TRUE(d.screen->channelOptLisener());
    ASSERT_TRUE(app.screen().waitUntil([&] { return callCount(app, "wifi.getChannelPromotion") >= 1; }));
    // Its answer is handled before the clock moves: a watch that went on
    // past it would ask again 3 s after it, within the time that passes.
    ASSERT_TRUE(app.settle());
    app.screen().wait(0.1);
    // Four waits of 3 s, each followed by a settle, give a watch that went on four chances to ask
    // again.
    for (int i = 0; i < 4; ++i) {
        app.screen().wait(3.0);
        ASSERT_TRUE(app.settle());
    }
    EXPECT_EQ(callCount(app, "wifi.getChannelPromotion"), 1u);
}

// Each case starts from clean faults. It either stores a promotion in the emulated router or makes
// the promotion call fail.
TEST_F(DashboardActions, AnOptimisationWithoutAGainToShowEndsWithAWord) {
    open();
    struct Case {
        const char* what;
        std::optional<ns::Value> promotion;  // none: the router refuses to tell
        bool told;
    };
    const Case cases[] = {
        {"gains to show", ns::Value::dictionary({{"2.4G", 30}, {"5G", 12}}), false},
        {"no gain", ns::Value::dictionary({{"2.4G", 0}, {"5G", 0}}), true},
        {"no answer", std::nullopt, true},
    };
    const std::string router = app.peers().state().localRouterId();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.peers().router().clearCallFaults();
        if (c.promotion) {
            app.peers().state().withRouter(router, [&](emulator::EmulatedRouter& r) { r.model.set("channel_promotion", *c.promotion); });
        } else {
            app.peers().router().setCallFault("wifi.getChannelPromotion", emulator::CallFault::error(-5, "busy"));
        }
        // The count taken before starting means the wait below sees this case's own call, not an
        // earlier one.
        const std::size_t asked = callCount(app, "wifi.getChannelPromotion");
        d.screen->statusView(status(), TAVORouterStatusView::ActionWatchPromotion);
        ASSERT_TRUE(app.screen().waitUntil([&] { return callCount(app, "wifi.getChannelPromotion") > asked; }));
        auto told = [&] {
            const auto toast = app.screen().toast();
            return toast.has_value() && toast->text == L("opt complete");
        };
        if (c.told) {
            // No gain and a refused answer both end with the "opt complete" toast.
            EXPECT_TRUE(app.screen().waitUntil(told));
        } else {
            // Real gains switch the status view to its promotion state instead, without that
            // toast.
            ASSERT_TRUE(app.screen().waitUntil(
                [&] { return status().channelState() == TAVORouterStatusView::ChannelStatePromotion; }));
            EXPECT_FALSE(told());
        }
        app.screen().wait(5.0);  // the toast and the promotion have ended
    }
}

// The help pages, the speed curve and the speed test each open as a popup over the tab bar, and
// the test checks how each one closes.
TEST_F(DashboardActions, PopupsOpenOverTheTabBarAndClosingTheCurveGivesTheStatusPollBack) {
    open();
    // Help pages, made 0.5 s after appearing.
    ASSERT_TRUE(d.screen->helpsViewFor24G());
    for (int action : {TAVORouterStatusView::ActionHelp24G, TAVORouterStatusView::ActionHelp5G}) {
        d.screen->statusView(status(), action);
        app.screen().wait(1.0);
        ASSERT_TRUE(popup()) << action;
        EXPECT_EQ(popup()->childView(), action == 0 ? d.screen->helpsViewFor24G() : d.screen->helpsViewFor50G());
        EXPECT_EQ(popup()->parentView(), d.tabs->view());
        // Both rounds close through the 2.4 GHz help view, and the popup goes either way.
        d.screen->dismissHelpsView(*d.screen->helpsViewFor24G());
        app.screen().wait(1.0);
        EXPECT_FALSE(popup());
    }

    // The speed curve, scaled to the line's top speed, takes the status poll.
    d.screen->statusView(status(), TAVORouterStatusView::ActionAverageSpeed);
    app.screen().wait(1.0);
    ASSERT_TRUE(popup());
    auto curve = std::dynamic_pointer_cast<TAVOSpeedPlotViewController>(popup()->childViewController());
    ASSERT_TRUE(curve);
    // The curve's top speed is 12500000 / 1024, which is 12207.03125.
    EXPECT_DOUBLE_EQ(curve->speedMaxKB(), 12500000.0 / 1024);
    auto statusLisener = TAVOAccountManager::shareInstance()->statusLisener();
    ASSERT_TRUE(statusLisener);
    // While the curve is open, the manager's status poller reports to the curve's listener. Once
    // it closes, the dashboard's listener gets the poller back.
    EXPECT_EQ(statusLisener->delegate.lock(), curve->speedListener());
    curve->userDidClickClose(*popup());
    app.screen().wait(1.0);
    EXPECT_FALSE(popup());
    statusLisener = TAVOAccountManager::shareInstance()->statusLisener();
    ASSERT_TRUE(statusLisener);
    EXPECT_EQ(statusLisener->delegate.lock(), d.screen->speedListener());
    // At least two more status calls must follow the close, so a single call already under way
    // when the count was taken cannot pass the check alone.
    const std::size_t statuses = callCount(app, "router.getRouterInfo");
    ASSERT_TRUE(app.screen().waitWhileTimePasses([&] {
        return callCount(app, "router.getRouterInfo") > statuses + 1;
    }));

    // The speed test, opened by name, closes through the dashboard.
    d.screen->statusView(status(), TAVORouterStatusView::ActionTopSpeed);
    app.screen().wait(1.0);
    ASSERT_TRUE(popup());
    auto test = popup()->childViewController();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->className(), "TAVOSpeedTestViewController");
    // The speed-test popup is closed through its popup-delegate method, the same path the popup's
    // close button uses.
    auto closing = std::dynamic_pointer_cast<TAVOPopupViewControllerDelegate>(test);
    ASSERT_TRUE(closing);
    closing->userDidClickClose(*popup());
    app.screen().wait(1.0);
    EXPECT_FALSE(popup());

    // Neither opens while the router cannot be reached.
    makeUnreachable();
    // While the router is unreachable, both actions show the 100002 refusal toast and open no
    // popup.
    for (int action : {TAVORouterStatusView::ActionAverageSpeed, TAVORouterStatusView::ActionTopSpeed}) {
        d.screen->statusView(status(), action);
        app.screen().wait(0.5);
        EXPECT_FALSE(popup());
        ASSERT_TRUE(app.screen().toast());
        EXPECT_EQ(app.screen().toast()->text, TAVORouterErrorUtility::getErrorMsgByErrorCode(100002));
    }
}

}  // namespace
}  // namespace keelbox::test
