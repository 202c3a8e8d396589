// The firmware upgrade: the offered firmware shown, a whole scripted
// upgrade followed to 100 % and through the router's restart count-down,
// the bar that never moves back, the failure statuses, and the count-down
// that always leaves with the screen.
#include "screens/account/TAVOUpgradeViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "tests/screens/account/SettingsScreensFixture.h"

namespace keelbox::test {
namespace {

using Upgrade = SettingsScreens;

// A full scripted upgrade runs from the offered firmware, through the router taking the order and
// the progress answers, to the restart count-down and the pop.
TEST_F(Upgrade, AScriptedUpgradeReportsEverySecondThenCountsTheRestartDown) {
    auto screen = show(TAVOUpgradeViewController::create());
    // The update button is enabled only once the offered firmware has loaded. describe() prints
    // the screen if that never happens.
    ASSERT_TRUE(until([&] { return screen->updateButton()->isEnabled(); })) << app.screen().describe();
    EXPECT_EQ(screen->versionLabel()->text(), TAVOLocalizedString("version") + " 2.0.0");
    EXPECT_FALSE(screen->dateLabel()->isHidden());
    EXPECT_EQ(screen->textView()->text(), "Faster Wi-Fi.");
    // The latest-version label stays hidden because an upgrade is on offer.
    EXPECT_TRUE(screen->latestVersionLabel()->isHidden());

    ASSERT_TRUE(app.screen().tap(screen->updateButton()));
    // The button hides once the router accepts the order, and the bar's background then shows.
    ASSERT_TRUE(until([&] { return screen->updateButton()->isHidden(); })) << "the router took the order";
    EXPECT_FALSE(screen->bgUpdateImg()->isHidden());

    // One progress answer a second: the bar follows it up to the full width.
    std::vector<int> seen;
    // Runs at most 160 answered steps and stops early when the count-down appears. Each new
    // progress value is recorded once, in order, so a value that went back down would break the
    // sort check.
    for (int step = 0; step < 160 && !screen->countDownView(); ++step) {
        advanceAnswered(kStep);
        const int progress = static_cast<int>(screen->currentProgress());
        if (seen.empty() || seen.back() != progress) seen.push_back(progress);
        // While the status label shows this text, the bar must already be at the background's full
        // width.
        if (screen->updateStatusLB()->text() == "安装中...") {
            EXPECT_EQ(screen->updateProgressView()->frame().size.width, screen->bgUpdateImg()->bounds().size.width);
        }
    }
    ASSERT_GE(seen.size(), 5u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The recorded values never decrease and end at 100.
    EXPECT_EQ(seen.back(), 100);
    ASSERT_TRUE(screen->countDownView()) << "done: the router restarts";
    EXPECT_EQ(screen->updateStatusLB()->text(), "升级成功");
    // On success the manager's offer is cleared, polling stops, and the emulated router reports
    // the new version.
    EXPECT_FALSE(TAVOAccountManager::shareInstance()->currentRouter()->updateInfo);
    EXPECT_FALSE(screen->listener()->isPolling());
    EXPECT_EQ(emulated().romVersion, "2.0.0");

    // The count-down ends: the view goes and so does the pushed screen.
    app.screen().wait(TAVOUpgradeViewController::kRestartSeconds);
    EXPECT_FALSE(screen->countDownView());
    EXPECT_NE(app.screen().navigationStack().back(), screen);
}

// Progress and status callbacks are fed straight to the screen, with no router involved.
TEST_F(Upgrade, TheBarNeverMovesBackAndFailuresReturnToIdle) {
    auto screen = show(TAVOUpgradeViewController::create());
    auto& listener = *screen->listener();
    const double full = screen->bgUpdateImg()->bounds().size.width;
    // The bar's width is full × progress / 100. 30 gives 0.3; 20 keeps 0.3 because the bar never
    // moves back; 50 gives 0.5.
    for (auto [progress, width] : std::vector<std::pair<float, double>>{{30, 0.3}, {20, 0.3}, {50, 0.5}}) {
        screen->listenerProgress(listener, progress);
        EXPECT_DOUBLE_EQ(screen->updateProgressView()->frame().size.width, full * width) << progress;
        EXPECT_EQ(screen->updateStatusLB()->text(), "下载中...");
    }
    struct Case {
        int status;
        bool toast;
    };
    // Every status listed here, 50 included, returns the screen to idle. Only -1 does so without
    // the failure toast.
    for (const auto& c : std::vector<Case>{{-1, false}, {-5, true}, {-3, true}, {-2, true}, {50, true}}) {
        SCOPED_TRACE(c.status);
        // Waiting 1.5 s lets the previous round's toast go, so each round's toast is its own.
        app.screen().wait(1.5);
        // Progress 60 first, so each reset is seen starting from a moving bar.
        screen->listenerProgress(listener, 60);
        screen->listenerWithStatus(listener, c.status);
        EXPECT_TRUE(screen->bgUpdateImg()->isHidden());
        EXPECT_FALSE(screen->updateButton()->isHidden());
        EXPECT_EQ(screen->updateProgressView()->frame().size.width, 0);
        auto toast = app.screen().toast();
        EXPECT_EQ(toast.has_value() && toast->text == TAVOLocalizedString("fail to update rom"), c.toast);
    }
    // The order's answer that comes after the upgrade's first figures
    // leaves the bar where they put it.
    screen->listenerProgress(listener, 70);
    const double shown = screen->updateProgressView()->frame().size.width;
    // Progress 70 is already shown when the order's answer arrives, and it keeps both that figure
    // and the bar's width. Polling also stays on.
    screen->listenerEventIdErr(listener, 0, std::nullopt);
    EXPECT_EQ(screen->currentProgress(), 70);
    EXPECT_DOUBLE_EQ(screen->updateProgressView()->frame().size.width, shown);
    EXPECT_TRUE(screen->listener()->isPolling());
    // A second "done" makes no second count-down.
    screen->listenerWithStatus(listener, 100);
    auto first = screen->countDownView();
    screen->listenerWithStatus(listener, 100);
    // The second status 100 leaves the same count-down view in place.
    EXPECT_EQ(screen->countDownView(), first);
}

TEST_F(Upgrade, DoneHeardFromIdleShowsTheFinishedBarBehindTheCountDown) {
    // The screen opened after the router had installed (or it missed the
    // installing status): the count-down lets the screen show through, and
    // behind it stands the full bar, not the idle button.
    auto screen = show(TAVOUpgradeViewController::create());
    ASSERT_TRUE(until([&] { return screen->updateButton()->isEnabled(); })) << app.screen().describe();
    // Status 100 arrives while the screen is still idle, with no download or install shown before
    // it.
    screen->listenerWithStatus(*screen->listener(), 100);
    ASSERT_TRUE(screen->countDownView());
    EXPECT_TRUE(screen->updateButton()->isHidden());
    EXPECT_FALSE(screen->bgUpdateImg()->isHidden());
    EXPECT_EQ(screen->updateProgressView()->frame().size.width, screen->bgUpdateImg()->bounds().size.width);
    EXPECT_EQ(screen->updateStatusLB()->text(), "升级成功");
    // The white status text is what this check shows against the full bar.
    EXPECT_EQ(screen->updateStatusLB()->textColor(), ui::Color::whiteColor());
}

TEST_F(Upgrade, TheCountDownLeavesWithTheScreenPushedOrPresented) {
    for (bool presented : {false, true}) {
        SCOPED_TRACE(presented);
        // In the pushed round the screen goes on the app's stack. In the presented round it is
        // wrapped in its own navigation controller and presented over the top screen.
        auto screen = TAVOUpgradeViewController::create();
        std::shared_ptr<ui::NavigationController> own;
        if (presented) {
            own = ui::NavigationController::create(screen);
            app.screen().navigationStack().back()->presentViewController(own, false);
        } else {
            app.push(screen);
        }
        // Half a second lets the screen appear before the count-down is started by hand.
        app.screen().wait(0.5);
        screen->showRestartRouterIndicator();
        ASSERT_TRUE(screen->countDownView());
        app.screen().wait(TAVOUpgradeViewController::kRestartSeconds);
        EXPECT_FALSE(screen->countDownView());
        // Each of the screen's subviews is checked, so no count-down view is left behind after it
        // ends.
        for (const auto& view : screen->view()->subviews())
            EXPECT_FALSE(std::dynamic_pointer_cast<TAVORestartCountDownView>(view)) << "never left over the screen";
        if (presented) {
            EXPECT_FALSE(own->presentingViewController()) << "dismissed";
        } else {
            EXPECT_NE(app.screen().navigationStack().back(), screen) << "popped";
        }
        // The extra second lets the pop or dismissal finish before the next round.
        app.screen().wait(1.0);
    }
}

TEST_F(Upgrade, WhileTheNotesLoadTheSpinnerStandsInTheirPlaceAndTheHeadingWaits) {
    auto late = std::make_shared<emulator::AnswerHold>();
    // Both peers are held by the same hold, so the router and the cloud stay silent together and
    // one release frees them both.
    app.peers().router().setCallFault("system.checkUpdate", emulator::CallFault::heldBy(late));
    app.peers().cloud().setCallFault("system.checkUpdate", emulator::CallFault::heldBy(late));
    auto screen = show(TAVOUpgradeViewController::create());
    // Returns the first activity indicator among the screen's subviews, or null when there is
    // none.
    auto spinner = [&]() -> ui::ViewPtr {
        for (const auto& view : screen->view()->subviews())
            if (std::dynamic_pointer_cast<ui::ActivityIndicatorView>(view)) return view;
        return nullptr;
    };
    ASSERT_TRUE(spinner()) << app.screen().describe();
    EXPECT_TRUE(screen->updateDes()->isHidden());
    // The spinner sits inside the notes' text view and clear of the hidden heading.
    EXPECT_TRUE(cg::RectContainsRect(screen->textView()->frame(), spinner()->frame()));
    EXPECT_FALSE(cg::RectIntersectsRect(screen->updateDes()->frame(), spinner()->frame()));

    late->release();
    ASSERT_TRUE(until([&] { return screen->updateButton()->isEnabled(); })) << app.screen().describe();
    EXPECT_FALSE(spinner()) << "gone with the answer";
    EXPECT_FALSE(screen->updateDes()->isHidden());
}

TEST_F(Upgrade, NoNewFirmwareShowsTheLatestVersion) {
    // The emulated router's firmware record offers no update.
    app.peers().state().withRouter(routerId, [](emulator::EmulatedRouter& r) {
        r.model.set("rom", ns::Value::dictionary({{"is_update", 0}}));
    });
    // The manager's stored offer is cleared too, so only the emulated router's answer decides what
    // the screen shows.
    TAVOAccountManager::shareInstance()->currentRouter()->updateInfo = nullptr;
    auto screen = show(TAVOUpgradeViewController::create());
    ASSERT_TRUE(until([&] {
        auto toast = app.screen().toast();
        return toast && toast->text == TAVOLocalizedString("this is the latest version");
    }));
    // With nothing to install, the button stays disabled and the latest-version label takes the
    // notes' place.
    EXPECT_FALSE(screen->updateButton()->isEnabled());
    EXPECT_FALSE(screen->latestVersionLabel()->isHidden());
    EXPECT_TRUE(screen->updateDes()->isHidden());
    EXPECT_TRUE(screen->dateLabel()->isHidden());
    // Without a version in the record the polled router's own one shows.
    EXPECT_EQ(screen->versionLabel()->text(), TAVOLocalizedString("version") + " 1.0.0");
}

}  // namespace
}  // namespace keelbox::test
