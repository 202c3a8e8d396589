// The radio power screen and its slider and header: request 34 places the
// header and the slider, a release sends request 35 with 75, 85 or 100, a
// refusal puts the slider back on the power in force.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "screens/wifi/TAVORadioPowerAdjustViewController.h"
#include "tests/screens/wifi/WifiScreensFixture.h"

namespace keelbox::test::wifi {
namespace {

using Screen = TAVORadioPowerAdjustViewController;

// Replaces the emulated home router's "radio_power" list, which the screen reads through
// router.getRadioPower; call it before the screen is pushed so that the read returns the new list.
void setPowers(AppFixture& app, ns::Value powers) {
    changeHomeRouter(app, [&](emulator::EmulatedRouter& r) { r.model.set("radio_power", powers); });
}

// One record of that list as the router reports it: the band string under "freq" and the percent
// under "power".
ns::Value power(const char* band, int percent) { return ns::Value::dictionary({{"freq", band}, {"power", percent}}); }

class RadioPowerScreen : public ::testing::Test {
protected:
    // Launches on the home router, pushes a new screen, and waits until at least one
    // router.getRadioPower call is logged. It then settles and waits half a second so the answer
    // and the layout are in place before a test reads them. A failed ASSERT here returns only from
    // open, so the calling test keeps running with whatever state was reached.
    void open() {
        ASSERT_TRUE(launchOnHomeRouter(app));
        screen = Screen::create();
        app.push(screen);
        ASSERT_TRUE(app.screen().waitUntil([&] { return !callsOf(app, "router.getRadioPower").empty(); }));
        app.settle();
        app.screen().wait(0.5);
    }
    // The middle of the slider's bar at the fraction of its width, on the screen.
    cg::Point onBar(double fraction) {
        // bgView is the slider's bar; the point is taken at the given fraction of its width and
        // half its height, then converted out of the bar's own coordinates with a null target
        // view, the form the drag calls below take.
        auto bar = screen->adjustView()->bgView();
        return bar->convertPointToView(cg::PointMake(bar->bounds().size.width * fraction, bar->bounds().size.height / 2),
                                       nullptr);
    }
    AppFixture app;
    // Set only by open; the tests that touch it call open first.
    std::shared_ptr<Screen> screen;
};

TEST_F(RadioPowerScreen, TheReadingPlacesTheHeaderAndTheSlider) {
    // Each case gives the list served, the radioPower expected, the header strength, the slider
    // stop (0 left, 1 middle, 2 right) and the localization key of the detail label.
    struct Case {
        ns::Value powers;
        int radio;
        int strength;
        int stop;
        const char* detail;
    };
    const std::vector<Case> cases{
        {ns::Value::array({power("2.4G", 100), power("5G", 20)}), 100, 4, 2, "radio power more strong mode for detail"},
        {ns::Value::array({power("5G", 100), power("2.4G", 20)}), 20, 0, 0, "radio power normal mode for detail"},
        {ns::Value::array({power("2.4G", 50)}), 50, 1, 0, "radio power normal mode for detail"},
        {ns::Value::array({power("2.4G", 80)}), 80, 3, 1, "radio power strong mode for detail"},
        {ns::Value::array({power("2.4G", 120)}), 120, 2, 0, "radio power normal mode for detail"},
        // Without the 2.4 GHz record the first record counts.
        {ns::Value::array({power("5G", 85), power("60G", 20)}), 85, 3, 1, "radio power strong mode for detail"},
    };
    // Launched once for all cases; each case pushes a new screen on top of the earlier ones.
    ASSERT_TRUE(launchOnHomeRouter(app));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radio);
        setPowers(app, c.powers);
        // Counting the reads before the push lets the wait below pass only on this screen's own
        // read, not on an earlier case's.
        const auto readings = callsOf(app, "router.getRadioPower").size();
        auto shown = Screen::create();
        app.push(shown);
        ASSERT_TRUE(app.screen().waitUntil([&] { return callsOf(app, "router.getRadioPower").size() > readings; }));
        // A logged read does not mean its answer has been applied, so the wait is on radioPower
        // itself; the half second after lets the header and slider follow.
        ASSERT_TRUE(app.screen().waitUntil([&] { return shown->radioPower() == c.radio; }));
        app.screen().wait(0.5);
        // From the table: 20 gives strength 0, 50 gives 1, 120 gives 2, 80 and 85 give 3, and 100
        // gives 4.
        EXPECT_EQ(shown->headView()->strength(), c.strength);
        // Only 100 lands on the right stop and only 80 or 85 on the middle one; 20, 50 and 120 all
        // sit on the left stop.
        EXPECT_EQ(shown->adjustView()->position(), c.stop);
        EXPECT_EQ(shown->introduceLabel()->text(), TAVOLocalizedString(c.detail));
    }
}

TEST_F(RadioPowerScreen, BeforeTheReadingAndForAnEmptyListThePowerIsZero) {
    // An empty list leaves no record to take, so every expectation below is the same as for a
    // screen that has had no reading.
    setPowers(app, ns::Value(ns::Array{}));
    open();
    EXPECT_EQ(screen->radioPower(), 0);
    EXPECT_EQ(screen->headView()->strength(), 0);
    // Strength 0 is titled with the "most weak" key in the header, while the detail label below
    // still uses the normal-mode text.
    EXPECT_EQ(screen->headView()->introduceLabel()->text(), TAVOLocalizedString("radio power most weak mode for title"));
    EXPECT_EQ(screen->adjustView()->position(), 0);
    EXPECT_EQ(screen->introduceLabel()->text(), TAVOLocalizedString("radio power normal mode for detail"));
}

TEST_F(RadioPowerScreen, ReleasingTheKnobSendsItsStop) {
    open();
    // The untouched emulated router reports 100, so the knob starts on the right stop, which is
    // why the first drag starts at 0.93.
    ASSERT_EQ(screen->radioPower(), 100);
    struct Case {
        double from;
        double to;
        int sent;
        int stop;
    };
    // From the right end to the middle, to the left, and back to the right;
    // a release on the stop in force sends it again.
    const std::vector<Case> cases{{0.93, 0.5, 85, 1}, {0.5, 0.05, 75, 0}, {0.05, 0.8, 100, 2}, {0.93, 0.97, 100, 2}};
    // Each release adds exactly one router.updateRadioPower call, including the last case, whose
    // stop does not change; count is the total expected so far.
    std::size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        // In bar fractions: 0.5 snaps to the middle stop (85), 0.05 to the left (75), and 0.8 and
        // 0.97 to the right (100).
        ASSERT_TRUE(app.screen().drag(onBar(c.from), onBar(c.to)));
        ++count;
        ASSERT_TRUE(app.screen().waitUntil([&] { return callsOf(app, "router.updateRadioPower").size() == count; }));
        // lastRadioPower of -1 means no sent value is waiting for its answer, so both conditions
        // together mean the router's answer has been applied.
        ASSERT_TRUE(app.screen().waitUntil([&] { return screen->radioPower() == c.sent && screen->lastRadioPower() == -1; }));
        const auto sent = callsOf(app, "router.updateRadioPower").back();
        // Every update names the 2.4G band, whatever band the reading came from.
        EXPECT_EQ(sent["freq"].stringValue(), "2.4G");
        EXPECT_EQ(sent["power"].intValue(), c.sent);
        app.screen().wait(0.5);
        // Checked after the half second so that the knob's snap to the stop has finished.
        EXPECT_EQ(screen->adjustView()->position(), c.stop);
    }
}

TEST_F(RadioPowerScreen, TwoQuickReleasesEndOnThePowerTheRouterTookLast) {
    open();
    ASSERT_EQ(screen->radioPower(), 100);
    // The second release is sent before the router answers the first, and
    // its answer comes after the first one's.
    auto first = app.peers().newHold();
    // A hold keeps back the answer of each call made while it is the command's fault; two holds
    // let the answers be released in a chosen order.
    auto second = app.peers().newHold();
    app.peers().router().setCallFault("router.updateRadioPower", emulator::CallFault::heldBy(first));
    ASSERT_TRUE(app.screen().drag(onBar(0.93), onBar(0.5)));
    ASSERT_TRUE(app.screen().waitUntil([&] { return callsOf(app, "router.updateRadioPower").size() == 1; }));
    // Switched only after the first call is logged, so the first call stays on the first hold and
    // only the second call waits on the second.
    app.peers().router().setCallFault("router.updateRadioPower", emulator::CallFault::heldBy(second));
    ASSERT_TRUE(app.screen().drag(onBar(0.5), onBar(0.05)));
    ASSERT_TRUE(app.screen().waitUntil([&] { return callsOf(app, "router.updateRadioPower").size() == 2; }));
    // The first release sent 85 and the second 75; lastRadioPower tracks the most recent value
    // sent, not the oldest one still waiting.
    EXPECT_EQ(screen->lastRadioPower(), 75) << "the last value sent is pending";

    // The first answer applies 85 but does not clear lastRadioPower, because the second call is
    // still unanswered.
    first->release();
    ASSERT_TRUE(app.screen().waitUntil([&] { return screen->radioPower() == 85; }));
    app.screen().wait(0.5);
    EXPECT_EQ(screen->radioPower(), 85);
    EXPECT_EQ(screen->lastRadioPower(), 75) << "still pending after the first answer";
    second->release();
    ASSERT_TRUE(app.screen().waitUntil([&] { return screen->lastRadioPower() == -1; }));
    app.screen().wait(0.5);
    // 75 sits on the left stop like 20 or 50, but the header shows strength 2 for it.
    EXPECT_EQ(screen->radioPower(), 75);
    EXPECT_EQ(screen->adjustView()->position(), 0);
    EXPECT_EQ(screen->headView()->strength(), 2);
}

TEST_F(RadioPowerScreen, ARefusedSettingPutsTheSliderBack) {
    open();
    // Every update is now refused with error -7; the drag below goes from the right end to the
    // left one.
    app.peers().router().setCallFault("router.updateRadioPower", emulator::CallFault::error(-7, "radio busy"));
    ASSERT_TRUE(app.screen().drag(onBar(0.93), onBar(0.05)));
    ASSERT_TRUE(app.screen().waitUntil([&] { return app.screen().toast().has_value(); }));
    app.screen().wait(0.5);
    EXPECT_EQ(app.screen().toast()->type, CustomizedHUDTypeWarning);
    // After the warning, the power, stop and strength are again those of the 100 read at open:
    // stop 2, strength 4.
    EXPECT_EQ(screen->radioPower(), 100);
    EXPECT_EQ(screen->adjustView()->position(), 2);
    EXPECT_EQ(screen->headView()->strength(), 4);
}

TEST(SignalAdjustingControl, ReleasesSnapToTheNearestStopAndAlwaysTellTheDelegate) {
    // Records every position the delegate is told, in order.
    struct Heard : TAVOSignalAdjustingControlViewDelegate {
        std::vector<int> stops;
        void adjustControl(TAVOSignalAdjustingControlView&, int position) override { stops.push_back(position); }
    };
    auto heard = std::make_shared<Heard>();
    auto slider = TAVOSignalAdjustingControlView::create(cg::RectMake(0, 0, 320, 60));
    slider->setDelegate(heard);
    // For a 320-wide slider the bar is 36 narrower, 284 wide; the knob width is read from the view
    // and not fixed by the test.
    const double bar = slider->bgView()->frame().size.width;
    const double knob = slider->adjustImageView()->frame().size.width;
    EXPECT_EQ(bar, 320 - 36);
    // At creation the knob sits on stop 0 with its left edge one point inside the bar: its centre
    // is at half its width plus 1.
    EXPECT_EQ(slider->adjustImageView()->center().x, knob / 2 + 1);

    // setPosition moves the knob without telling the delegate, as the empty list below shows.
    slider->setPosition(0);
    slider->setPosition(2);
    EXPECT_TRUE(heard->stops.empty()) << "code never tells";
    EXPECT_EQ(slider->adjustImageView()->center().x, bar - knob / 2 - 1);
    // On stop 2 the knob's centre is half its width plus 1 in from the right end, and the
    // indicator's width reaches exactly to that centre.
    EXPECT_EQ(slider->currentRadioIndicator()->frame().size.width, bar - knob / 2 - 1);

    struct Case {
        double x;
        int stop;
    };
    // The snap boundaries lie between 0.2 and 0.3 and between 0.7 and 0.8 of the bar; points off
    // either end clamp to the end stops.
    for (const auto& c : std::vector<Case>{{bar * 0.8, 2}, {bar * 0.7, 1}, {bar * 0.3, 1}, {bar * 0.2, 0}, {-40, 0}, {bar + 40, 2}}) {
        SCOPED_TRACE(c.x);
        // Each case makes a false update and then a true one, yet six cases leave six entries, so
        // only the true update tells the delegate.
        slider->update(cg::PointMake(c.x, 0), false);
        slider->update(cg::PointMake(c.x, 0), true);
        EXPECT_EQ(slider->position(), c.stop);
        EXPECT_EQ(heard->stops.back(), c.stop);
    }
    EXPECT_EQ(heard->stops.size(), 6u);
    // x equal to the bar width is already stop 2 after the last case, and the release still adds a
    // seventh entry.
    slider->update(cg::PointMake(bar, 0), true);
    EXPECT_EQ(heard->stops.size(), 7u) << "a release on the same stop tells again";
}

TEST(SignalAdjustingHeader, TheStrengthNamesItsTitle) {
    auto header = TAVOSignalAdjustingHeaderView::create(cg::RectMake(0, 0, 320, 343));
    EXPECT_EQ(header->maxStrength(), 5);
    // The icon is centred across a 320 width, at x 160, and sits 25 below the vertical middle: 343
    // / 2 + 25 is 196.5.
    EXPECT_EQ(header->iconView()->center(), cg::PointMake(160, 343 / 2.0 + 25));
    // A strength within the maximum of 5 starts the wave animation and picks the "strong" title
    // for 3.
    header->setStrength(3);
    EXPECT_TRUE(header->waveView()->isAnimating());
    EXPECT_EQ(header->strength(), 3);
    EXPECT_EQ(header->introduceLabel()->text(), TAVOLocalizedString("radio power strong mode for title"));
    // 7 is above the maximum of 5 and leaves the title empty; the test does not check what
    // strength() then returns.
    header->setStrength(7);
    EXPECT_EQ(header->introduceLabel()->text(), "");
    header->endAnimation();
    EXPECT_FALSE(header->waveView()->isAnimating());
}

TEST(SignalAdjustingHeader, TheRingsStayEvenlySpacedAndClearOfTheTitle) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    for (double height : {343.0, 333.0}) {
        SCOPED_TRACE(height);
        auto header = TAVOSignalAdjustingHeaderView::create(cg::RectMake(0, 0, 320, height));
        // Spacing is measured between the two innermost rings and between the two outermost; it
        // must stay positive and no larger than kRingSpacing at both heights.
        const double spacing = header->ringRadius(1) - header->ringRadius(0);
        EXPECT_GT(spacing, 0);
        EXPECT_LE(spacing, TAVOSignalAdjustingHeaderView::kRingSpacing);
        const int last = TAVOSignalAdjustingHeaderView::kRingCount - 1;
        EXPECT_DOUBLE_EQ(header->ringRadius(last) - header->ringRadius(last - 1), spacing);
        // The outermost ring's lowest point, the icon centre plus its radius, must stay above the
        // top of the title label.
        EXPECT_LT(header->iconView()->center().y + header->ringRadius(last), header->introduceLabel()->frame().origin.y);
    }
}

}  // namespace
}  // namespace keelbox::test::wifi
