// The speed test: the dial's table, the operator rate in whole megabits,
// the ring's ticks (0.15 s while waiting, 0.01 s once both answers are in),
// the ten plot points of each direction, cancel and failure.
#include "screens/account/TAVOSpeedTestViewController.h"

#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "platform/foundation/Format.h"
#include "tests/screens/account/SettingsScreensFixture.h"
#include "widgets/TAVOPopupViewController.h"

namespace keelbox::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Angles in the table are degrees, while the dial works in radians, so each is converted with kPi
// before the comparison. Values outside the table pin the needle to its ends: both 0 and -5 give
// -30 degrees, and both 20480 and 50000 give 210.
TEST(SpeedTestDial, SpeedsTurnTheNeedleAndTheOperatorRateRoundsUp) {
    auto rotation = TAVORotationView::create();
    // The rotation view gets the controller's own value-to-angle table, so these angles test that
    // table and not a copy.
    rotation->setDictionaryValueToAngle(TAVOSpeedTestViewController::valueToAngle());
    const std::vector<std::pair<double, double>> angles{
        {0, -30}, {32, -10}, {64, 10}, {1024, 157}, {3072, 168.5}, {20480, 210}, {50000, 210}, {-5, -30}};
    for (auto [kb, degrees] : angles)
        EXPECT_NEAR(rotation->angleFromValue(kb), degrees * kPi / 180, 1e-9) << kb;

    // operatorMegabits rounds up before "%.0f" prints it. 1/1024 KB/s is 1/128 megabit, which
    // "%.0f" alone would print as "0", yet it shows "1 M". 1100 KB/s gives 8.59, shown as 9.
    const std::vector<std::pair<double, std::string>> rates{
        {0, "0 M"}, {1 / 1024.0, "1 M"}, {1024, "8 M"}, {1100, "9 M"}, {128, "1 M"}};
    for (const auto& [kb, text] : rates)
        EXPECT_EQ(ns::format("%.0f M", TAVOSpeedTestViewController::operatorMegabits(kb)), text) << kb;

    using Split = std::pair<std::string, std::string>;
    EXPECT_EQ(TAVOSpeedTestViewController::splitSpeedText("12.5 MB/s"), Split("12.5", "MB/s"));
    EXPECT_EQ(TAVOSpeedTestViewController::splitSpeedText("0 KB/s"), Split("0", "KB/s"));
    // Text without a space splits into two empty strings rather than failing.
    EXPECT_EQ(TAVOSpeedTestViewController::splitSpeedText("none"), Split("", ""));
}

// Each test gets a freshly shown speed-test screen on top of the shared settings fixture.
class SpeedTest : public SettingsScreens {
protected:
    void SetUp() override {
        SettingsScreens::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the screen would be shown on an app that never launched.
        if (HasFatalFailure()) return;
        screen = show(TAVOSpeedTestViewController::create());
    }
    // The ring is the circle progress view's value, read as a float.
    float ring() const { return screen->circleProgressView()->progress(); }
    std::shared_ptr<TAVOSpeedTestViewController> screen;
};

TEST_F(SpeedTest, TheRingWaitsThenRacesAndEachDirectionPlaysItsTenPoints) {
    // Late answers: the ring creeps while it waits.
    auto late = std::make_shared<emulator::AnswerHold>();
    // Holding the router's speed call keeps both answers back, so the ring's waiting rate can be
    // measured on its own.
    fault("router.testSpeed", emulator::CallFault::heldBy(late));
    ASSERT_TRUE(app.screen().tap(screen->buttonTestSpeed()));
    EXPECT_EQ(screen->buttonTestSpeed()->currentTitle(), TAVOLocalizedString("cancel test"));
    app.screen().wait(0.15);
    // Each 0.15 s tick adds 0.005, so one wait gives 0.005 and two give 0.010.
    EXPECT_NEAR(ring(), 0.005, 1e-6);
    app.screen().wait(0.15);
    EXPECT_NEAR(ring(), 0.010, 1e-6);
    late->release();

    // Polls until both directions have an answer.
    ASSERT_TRUE(until([&] { return screen->downloadSpeedKB() > 0 && screen->uploadSpeedKB() > 0; }));
    // Type 1 is the download: 1048576 bytes per second.
    EXPECT_DOUBLE_EQ(screen->downloadSpeedKB(), 1024);
    // The upload answer works out to 256 KB/s.
    EXPECT_DOUBLE_EQ(screen->uploadSpeedKB(), 256);
    // This wait lets the last tick scheduled at the slow rate fire, so the next 0.01 s measures
    // only the fast rate.
    app.screen().wait(0.15);  // the tick under way
    const float before = ring();
    app.screen().wait(0.01);
    EXPECT_NEAR(ring() - before, 0.005, 1e-6) << "both answers in: a tick every 0.01 s";

    // Thirty seconds of emulated time is enough for the ring and both plots to finish.
    app.screen().wait(30);
    EXPECT_TRUE(screen->resultContainerViewVisible());
    EXPECT_EQ(screen->buttonTestSpeed()->currentTitle(), TAVOLocalizedString("test again"));
    EXPECT_FALSE(screen->isTestingSpeed());
    EXPECT_EQ(screen->resultTitleLabel()->text(), ns::format(TAVOLocalizedString("Your speed is: %@"), "1024 KB/s"));
    // The subtitle's 8 M is operatorMegabits(1024): 1024 × 8 / 1024.
    EXPECT_EQ(screen->resultSubtitleLabel()->text(), ns::format(TAVOLocalizedString("Operator speed is about: %@"), "8 M"));
    // Column 0 is the download at 1024 KB/s and column 1 the upload at 256 KB/s.
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        const double measured = column == 0 ? 1024 : 256;
        const auto& plotted = screen->speedPlotViews()[column]->firstPlot()->values();
        ASSERT_EQ(plotted.size(), 10u);
        const auto& points = column == 0 ? screen->downloadSpeedsKB() : screen->uploadSpeedsKB();
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_FLOAT_EQ(plotted[i], static_cast<float>(points[i]));
            EXPECT_GE(points[i], measured * 0.55 - 1e-9);
            EXPECT_LE(points[i], measured * 1.45 + 1e-9);
            // In steps of a tenth of the measured speed.
            const double steps = (points[i] - measured) / (measured / 10) + 4.5;
            EXPECT_NEAR(steps, std::round(steps), 1e-9);
        }
        EXPECT_DOUBLE_EQ(screen->speedSubtitleLabels()[column]->speedKB(), measured);
        // Each direction's figure ends fully visible.
        EXPECT_EQ(screen->speedSubtitleLabels()[column]->alpha(), 1);
    }
    EXPECT_NEAR(screen->rotationView()->angle(), 157 * kPi / 180, 1e-9) << "the needle at the result's 1024 KB/s";
}

// A speed test started on the shared manager rather than by the screen's button must leave the
// idle screen untouched. This holds for a success and for a failure alike.
TEST_F(SpeedTest, AnswersThatLandWhileNoRunIsUnderWayAreNotTaken) {
    // As the dashboard's own measurement lands when it is late: a success,
    // then a failure, while the screen is idle.
    emulator::CallFault failing;
    failing.errcode = -1;
    failing.errdesc = "speed test is busy";
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        // The fault is set only on the second round, and it stays set from then on.
        if (fails) fault("router.testSpeed", failing);
        (void)TAVOAccountManager::shareInstance()->testRouterSpeed(0);
        ASSERT_TRUE(app.settle());
        // No upload figure, no toast, no run and no error flag: the answer was ignored.
        EXPECT_EQ(screen->uploadSpeedKB(), 0);
        EXPECT_FALSE(app.screen().toast());
        EXPECT_FALSE(screen->isTestingSpeed());
        EXPECT_FALSE(screen->dataError());
    }
}

// Each column's figure, the large speed text and the needle must agree at the moment that figure
// appears.
TEST_F(SpeedTest, TheDialShowsEachMeasuredSpeedBesideItsFigure) {
    ASSERT_TRUE(app.screen().tap(screen->buttonTestSpeed()));
    ASSERT_TRUE(until([&] { return screen->downloadSpeedKB() > 0 && screen->uploadSpeedKB() > 0; }));
    // Type 1 answers 1024 KB/s, type 0 256 KB/s (needle at 90 degrees).
    const std::vector<std::tuple<int, double, std::string, double>> columns{{0, 1024, "1024", 157}, {1, 256, "256", 90}};
    for (const auto& [column, measured, number, degrees] : columns) {
        SCOPED_TRACE(column);
        auto label = screen->speedSubtitleLabels()[static_cast<std::size_t>(column)];
        // Looked at the moment the column's figure appears.
        for (int step = 0; step < 4000 && label->speedKB() != measured; ++step) app.screen().wait(0.01);
        ASSERT_EQ(label->speedKB(), measured);
        EXPECT_EQ(screen->labelCurrentSpeed()->text(), number);
        EXPECT_EQ(screen->labelCurrentSpeedUnit()->text(), "KB/s");
        // From the dial table, 1024 KB/s gives 157 degrees and 256 KB/s gives 90.
        EXPECT_NEAR(screen->rotationView()->angle(), degrees * kPi / 180, 1e-9);
    }
}

TEST_F(SpeedTest, ACancelOrAFailedAnswerReturnsToIdle) {
    auto late = std::make_shared<emulator::AnswerHold>();
    fault("router.testSpeed", emulator::CallFault::heldBy(late));
    ASSERT_TRUE(app.screen().tap(screen->buttonTestSpeed()));
    // After 0.6 s of waiting ticks the ring is part-way round when the cancel comes.
    app.screen().wait(0.6);
    ASSERT_TRUE(app.screen().tap(screen->buttonTestSpeed()));  // cancel
    late->release();  // the answers come after the cancel
    app.settle();
    // Answers that arrive after a cancel leave the error flag set and the ring back at zero.
    EXPECT_TRUE(screen->dataError());
    EXPECT_EQ(ring(), 0);
    app.screen().wait(1.0);
    EXPECT_FALSE(screen->isTestingSpeed());
    EXPECT_EQ(screen->buttonTestSpeed()->currentTitle(), TAVOLocalizedString("test again"));
    EXPECT_EQ(screen->labelCurrentSpeed()->text(), "0");
    // If the ring has not moved after another second, the tick timer has stopped.
    const float stopped = ring();
    app.screen().wait(1.0);
    EXPECT_EQ(ring(), stopped) << "no tick after a cancel";

    // The second half checks that an error answer on a fresh run ends with a warning toast and the
    // screen idle again.
    emulator::CallFault failing;
    failing.errcode = -1;
    failing.errdesc = "speed test is busy";
    fault("router.testSpeed", failing);
    ASSERT_TRUE(app.screen().tap(screen->buttonTestSpeed()));
    ASSERT_TRUE(until([&] { return screen->dataError(); }));
    auto toast = app.screen().toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->type, CustomizedHUDTypeWarning);
    app.screen().wait(1.0);
    EXPECT_FALSE(screen->isTestingSpeed());
}

// Counts how many times the screen announces that it will close.
class ClosingDelegate : public TAVOSpeedTestViewControllerDelegate {
public:
    void speedTestViewControllerWillDismiss(TAVOSpeedTestViewController&) override { ++closed; }
    int closed = 0;
};

TEST_F(SpeedTest, ClosingThePopupTellsTheDelegate) {
    auto delegate = std::make_shared<ClosingDelegate>();
    screen->delegate = delegate;
    auto popup = TAVOPopupViewController::create();
    // The close notice goes to the delegate while one is set. After reset, a second close reaches
    // nobody, so the count stays at 1.
    screen->userDidClickClose(*popup);
    EXPECT_EQ(delegate->closed, 1);
    screen->delegate.reset();
    screen->userDidClickClose(*popup);
    EXPECT_EQ(delegate->closed, 1);
}

}  // namespace
}  // namespace keelbox::test
