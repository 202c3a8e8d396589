// The speed curve: its scale table, the history it keeps from the polls
// (padded at first, one sample per later answer, never more than 100), the
// current speeds, the read-out texts, and closing.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/Format.h"
#include "screens/home/TAVOSpeedPlotViewController.h"
#include "tests/screens/home/DashboardFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/screen/AppFixture.h"
#include "uikit/UIViewControllerPUPopupViewController.h"
#include "widgets/TAVOPopupViewController.h"

namespace keelbox::test {
namespace {

// Upper bound for every wait in this file.
constexpr double kAnswerSeconds = 20;

// Collects only the Y tick label texts, in the plot's order, dropping their values.
std::vector<std::string> tickLabels(const TAVOLinePlotData& plot) {
    std::vector<std::string> labels;
    for (const auto& [value, text] : plot.tickerValuesAndLabelsY) labels.push_back(text);
    return labels;
}

TEST(SpeedCurveScale, StepsLabelsAndUnitFollowTheLargestSpeed) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    // step is the gap between grid lines, labels the Y texts expected bottom to top, megabytes
    // whether the axis switches to MB/s.
    struct Case {
        double maxKB;
        double step;
        std::vector<std::string> labels;
        bool megabytes;
    };
    // The top line a little above the largest speed, so that the curve
    // fills most of the height, at a step whose labels read plainly.
    const std::vector<Case> cases{
        {100, 15, {"0", "30", "60", "90", "120", ""}, false},
        {95, 10, {"0", "20", "40", "60", "80", ""}, false},
        {3, 0.4, {"0", "0.8", "1.6", "2.4", "3.2", ""}, false},
        {10, 1.5, {"0", "3", "6", "9", "12", ""}, false},
        {0.2, 0.1, {"0", "0.2", "0.4", "0.6", "0.8", ""}, false},
        {0, 0.2, {"0", "0.4", "0.8", "1.2", "1.6", ""}, true},
        {2048, 0.25, {"0", "0.5", "1.0", "1.5", "2.0", ""}, true},
        {3 * 1024, 0.4, {"0", "0.8", "1.6", "2.4", "3.2", ""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxKB);
        // The static scale is checked on its own, before a screen draws with it.
        const auto scale = TAVOSpeedPlotViewController::scaleForMaxKB(c.maxKB);
        EXPECT_NEAR(scale.step, c.step, 1e-9);
        EXPECT_EQ(scale.megabytes, c.megabytes);

        // A fresh screen per case; view() loads it before drawing.
        auto screen = TAVOSpeedPlotViewController::create();
        screen->setSpeedMaxKB(c.maxKB);
        screen->view();
        // Two points, the largest speed and half of it, so the first point decides the scale.
        screen->drawPlotViewWithData({c.maxKB, c.maxKB / 2});
        const auto& plot = *screen->linePlotView()->firstPlot();
        EXPECT_EQ(tickLabels(plot), c.labels);
        // The plot's top is ten steps, as in the table: 10 × 15 = 150 for 100 KB/s.
        EXPECT_NEAR(plot.maxValue, 10 * c.step, 1e-5);
        EXPECT_EQ(screen->unitLabel()->text(), ns::format(TAVOLocalizedString("%@(unit)"), c.megabytes ? "MB/s" : "KB/s"));
        ASSERT_EQ(plot.values().size(), 2u);
        // Values are stored in the axis unit: 2048 KB is drawn as 2.0 on a megabyte chart.
        EXPECT_FLOAT_EQ(plot.values()[0], static_cast<float>(c.megabytes ? c.maxKB / 1024 : c.maxKB));
    }
}

TEST(SpeedCurveScale, TheAxisFollowsTheSpeedsShownNotTheLinesCapacity) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    auto screen = TAVOSpeedPlotViewController::create();
    screen->setSpeedMaxKB(12500000.0 / 1024);  // a 100 Mbit/s line, as the dashboard passes it
    screen->view();
    auto& plot = *screen->linePlotView()->firstPlot();
    // 12500000 / 1024 KB is about 11.9 MB/s, and an empty chart is topped at 15 for it.
    EXPECT_NEAR(plot.maxValue, 15, 1e-5) << "an empty chart is scaled to the line";

    // Once data arrives the largest shown speed, 4 MB/s, sets the scale: step 0.5, top 5, labels
    // every 1.0.
    screen->drawPlotViewWithData({0, 2048, 4 * 1024, 3 * 1024});
    EXPECT_NEAR(plot.maxValue, 5, 1e-5) << "a 2 to 4 MB/s curve fills most of the height";
    EXPECT_EQ(tickLabels(plot), (std::vector<std::string>{"0", "1.0", "2.0", "3.0", "4.0", ""}));
    // The read-out for a point is the speed label's text for its KB value, not the axis number.
    EXPECT_EQ(screen->annotationTextAtIndex(1, plot, *screen->linePlotView()), TAVOSpeedLabel::formatStringForSpeed(2048));
}

TEST(SpeedCurveScale, AMegabyteChartReadsOutKilobytesAgain) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    auto screen = TAVOSpeedPlotViewController::create();
    screen->setSpeedMaxKB(2048);
    screen->view();
    // The chart is in MB/s, yet the read-out for 1536 is formatted from kilobytes.
    screen->drawPlotViewWithData({1536, 512});
    auto& plot = *screen->linePlotView()->firstPlot();
    EXPECT_EQ(screen->annotationTextAtIndex(0, plot, *screen->linePlotView()), TAVOSpeedLabel::formatStringForSpeed(1536));
    // Index 2 is past the two drawn values, so there is no read-out.
    EXPECT_EQ(screen->annotationTextAtIndex(2, plot, *screen->linePlotView()), std::nullopt);
}

// Counts how often the curve tells its delegate it will close.
struct CloseListener : TAVOSpeedPlotViewControllerDelegate {
    void speedVPlotiewControllerWillDismiss(TAVOSpeedPlotViewController&) override { ++closes; }
    int closes = 0;
};

TEST(SpeedCurveScreen, TheFirstAnswerFillsTheHistoryAndLaterOnesAddOneSampleEach) {
    AppFixture app;
    // The router's samples in bytes per second: the chart shows KB/s.
    app.peers().state().withRouter(EmulatedPeers::kHomeRouter, [](emulator::EmulatedRouter& r) {
        // Bytes per second divided by 1024: the last sample, 30720, shows as 30 KB/s.
        r.model.set("speed_samples", ns::Value::array({10240, 20480, 30720}));
    });
    // Signed in and waited until a current router exists, so the curve's poll has a router to ask.
    ASSERT_TRUE(app.launch({.storedAccount = EmulatedPeers::kDemoUser}));
    ASSERT_TRUE(app.screen().waitUntil([] { return TAVOAccountManager::shareInstance()->currentRouter() != nullptr; },
                                       kAnswerSeconds));
    auto screen = TAVOSpeedPlotViewController::create();
    auto listener = std::make_shared<CloseListener>();
    screen->setDelegate(listener);
    auto popup = TAVOPopupViewController::popupViewControllerWithChildViewController(screen);
    ASSERT_TRUE(app.screen().topScreen());
    app.screen().topScreen()->presentViewController(popup, false);

    // The first answer fills the history at once.
    ASSERT_TRUE(app.screen().waitUntil([&] { return !screen->speedsKB().empty(); }, kAnswerSeconds));
    const auto& first = screen->speedsKB();
    // Padded to 100 samples: 97 zeros, then the router's three, ending in 30; the largest, 30,
    // becomes the chart's maximum.
    ASSERT_EQ(first.size(), 100u);
    EXPECT_EQ(std::count(first.begin(), first.begin() + 97, 0.0), 97);
    EXPECT_EQ(first.back(), 30);
    EXPECT_EQ(screen->speedMaxKB(), 30);
    EXPECT_TRUE(screen->linePlotView()->enablePanGesture());

    // The next answers, 5 s apart, each push one sample and the oldest out.
    app.peers().state().withRouter(EmulatedPeers::kHomeRouter, [](emulator::EmulatedRouter& r) {
        // 40960 bytes/s is 40 KB/s; each later answer adds one 40 to the history.
        r.model.set("speed_samples", ns::Value::array({99, 40960}));
    });
    for (int poll = 1; poll <= 2; ++poll) {
        app.screen().wait(5.0);
        // The count of 40s equals the number of polls, so each answer adds exactly one sample.
        ASSERT_TRUE(app.screen().waitUntil(
            [&] { return std::count(screen->speedsKB().begin(), screen->speedsKB().end(), 40.0) == poll; }, kAnswerSeconds));
    }
    EXPECT_EQ(screen->speedsKB().size(), 100u);
    // Still 100 samples: two 40s came in and two of the 97 padding zeros went out, leaving 95.
    EXPECT_EQ(std::count(screen->speedsKB().begin(), screen->speedsKB().end(), 0.0), 95);
    EXPECT_GT(screen->downloadSpeedLabel()->speedKB(), 0);

    // Closing calls the delegate once; after the popup is gone the curve no longer holds a speed
    // listener.
    screen->userDidClickClose(*popup);
    EXPECT_EQ(listener->closes, 1);
    popup->dismissViewControllerAnimated(false);
    app.screen().wait(0.5);
    EXPECT_FALSE(screen->speedListener());
}

TEST(SpeedCurveScreen, OverThePollingDashboardItTakesOneSamplePerPeriodFromItsOwnPoll) {
    AppFixture app;
    auto d = home::openDashboard(app);
    ASSERT_TRUE(d.screen) << app.screen().describe();
    app.peers().state().withRouter(EmulatedPeers::kHomeRouter, [](emulator::EmulatedRouter& r) {
        r.model.set("speed_samples", ns::Value::array({99, 40960}));
    });
    // Opened from the dashboard, whose own speed poll goes on under the popup.
    d.screen->statusView(*d.screen->statusView(), TAVORouterStatusView::ActionAverageSpeed);
    app.screen().wait(1.0);
    // The popup is found through the tab controller that presents it.
    auto popup = std::dynamic_pointer_cast<TAVOPopupViewController>(
        UIViewControllerPUPopupViewController::pu_popupViewController(d.tabs));
    ASSERT_TRUE(popup);
    auto curve = std::dynamic_pointer_cast<TAVOSpeedPlotViewController>(popup->childViewController());
    ASSERT_TRUE(curve);
    // Counts the 40 KB/s samples; each answer of the curve's own poll adds one.
    auto samples = [&] { return std::count(curve->speedsKB().begin(), curve->speedsKB().end(), 40.0); };
    ASSERT_TRUE(app.screen().waitUntil([&] { return samples() == 1; }, kAnswerSeconds));

    constexpr int kPeriods = 3;
    for (int period = 1; period <= kPeriods; ++period) {
        // Each period lasts the listener's speed delay, and one more sample must follow.
        app.screen().wait(TAVORouterGetSpeedListener::kSpeedDelay);
        ASSERT_TRUE(app.screen().waitUntil([&] { return samples() > period; }, kAnswerSeconds)) << period;
    }
    // Every answer on the wire handled, the dashboard's own speed answer
    // too: a second sample it put on the curve would count now.
    ASSERT_TRUE(app.settle());
    app.screen().wait(0.1);
    // One sample from the first answer plus one per period: 1 + 3 = 4.
    EXPECT_EQ(samples(), 1 + kPeriods) << "one sample per period";
    curve->userDidClickClose(*popup);
}

TEST(SpeedCurveScreen, ItGoesOnSamplingAcrossARouterChange) {
    AppFixture app;
    // Signed in, so that either router is reached through the cloud.
    for (const char* router : {EmulatedPeers::kHomeRouter, EmulatedPeers::kCloudRouter})
        app.peers().state().withRouter(router, [](emulator::EmulatedRouter& r) {
            // Both routers answer with the same samples, so either one adds a 40 KB/s entry.
            r.model.set("speed_samples", ns::Value::array({99, 40960}));
        });
    ASSERT_TRUE(app.launch({.storedAccount = EmulatedPeers::kDemoUser}));
    ASSERT_TRUE(app.screen().waitUntil([] { return TAVOAccountManager::shareInstance()->currentRouter() != nullptr; },
                                       kAnswerSeconds));
    auto curve = TAVOSpeedPlotViewController::create();
    auto popup = TAVOPopupViewController::popupViewControllerWithChildViewController(curve);
    ASSERT_TRUE(app.screen().topScreen());
    app.screen().topScreen()->presentViewController(popup, false);
    auto samples = [&] { return std::count(curve->speedsKB().begin(), curve->speedsKB().end(), 40.0); };
    ASSERT_TRUE(app.screen().waitUntil([&] { return samples() == 1; }, kAnswerSeconds));

    // The next sample is asked for and held while another router becomes
    // the current one.
    auto speedCalls = [&] {
        std::size_t n = 0;
        // A speed request may go straight to the router or through the cloud, so both logs are
        // counted.
        for (const auto& call : app.peers().router().calls()) n += call.cmd == "router.getSpeed";
        for (const auto& entry : app.peers().cloud().server().log().entries()) n += entry.path == "/router/getSpeed";
        return n;
    };
    // One hold stops both paths' answers, whichever the request takes.
    auto hold = std::make_shared<emulator::AnswerHold>();
    app.peers().router().setCallFault("router.getSpeed", emulator::CallFault::heldBy(hold));
    app.peers().cloud().setCallFault("router.getSpeed", emulator::CallFault::heldBy(hold));
    const std::size_t asked = speedCalls();
    app.screen().wait(TAVORouterGetSpeedListener::kSpeedDelay);
    // Waiting past the delay for a new call puts the request in flight, its answer held.
    ASSERT_TRUE(app.screen().waitUntil([&] { return speedCalls() > asked; }, kAnswerSeconds));
    // The current router changes while that answer is held back.
    auto other = TAVORouterModel::create();
    other->router_id = EmulatedPeers::kCloudRouter;
    TAVOAccountManager::shareInstance()->setCurrentRouter(other);
    // Faults are cleared before the release, so later requests answer freely.
    app.peers().router().clearCallFaults();
    app.peers().cloud().clearCallFaults();
    hold->release();

    // After the change, two more periods must each add a sample.
    for (int period = 1; period <= 2; ++period) {
        app.screen().wait(TAVORouterGetSpeedListener::kSpeedDelay);
        ASSERT_TRUE(app.screen().waitUntil([&] { return samples() > period; }, kAnswerSeconds))
            << "sampling goes on, period " << period;
    }
    // Every outstanding answer is handled before the popup closes.
    ASSERT_TRUE(app.peers().waitUntilAnswered());
    popup->dismissViewControllerAnimated(false);
    app.screen().wait(0.5);
}

}  // namespace
}  // namespace keelbox::test
