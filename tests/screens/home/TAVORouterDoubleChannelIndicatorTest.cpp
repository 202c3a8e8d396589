// The two-band indicator: detection runs 2.4 GHz then 5 GHz and reports
// when both are done; the promotion shows each band's badge and reports
// its end 2 s after the last; the help buttons and the management prompt.
#include <gtest/gtest.h>

#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "platform/ui/Image.h"
#include "screens/home/TAVORouterDoubleChannelIndicator.h"
#include "tests/screens/home/HomeViewTestSupport.h"

namespace keelbox::test {
namespace {

// This delegate follows the same pattern as the gauge delegate: each action is timed into the
// fixture's reports, and the object is held by reference.
class RecordingChannelDelegate : public TAVORouterDoubleChannelIndicatorDelegate {
public:
    explicit RecordingChannelDelegate(TimedReports& reports) : reports_(reports) {}
    void doubleChannelIndicator(TAVORouterDoubleChannelIndicator&, int action) override { reports_.record(action); }

private:
    TimedReports& reports_;
};

class DoubleChannelIndicatorTest : public HomeViewTest {
protected:
    void SetUp() override {
        HomeViewTest::SetUp();
        // The indicator area is 404 points high, placed 114 points down the window.
        indicator = show(TAVORouterDoubleChannelIndicator::create(cg::RectMake(0, 114, 320, 404)));
        delegate = std::make_shared<RecordingChannelDelegate>(reports);
        indicator->setDelegate(delegate);
    }
    // Static, so it can inspect either band's gauge. It returns an empty name when no image is
    // set.
    static std::string iconOf(const TAVOCircleStyleIndicatorPtr& circle) {
        const auto& image = circle->iconInCircle()->image();
        return image ? image->name() : "";
    }
    // Runs a full detection. Four seconds covers both bands' roughly 1.8 s sequences, so the
    // indicator has reached Results and reported action 2 by the time this returns.
    void detect(const ChannelLevelInfo& level) {
        indicator->setCurrentLevel(level);
        indicator->setState(TAVORouterDoubleChannelIndicator::StateDetecting);
        reports.run(4.0);
    }

    TAVORouterDoubleChannelIndicatorPtr indicator;
    TimedReports reports;
    std::shared_ptr<RecordingChannelDelegate> delegate;
};

// The two 136-point gauges fill the 320-point width: 17 + 136 + 14 + 136 + 17 = 320. The remote
// prompt sits above the area at y -42, centred at (320 - 118) / 2 = 101.
TEST_F(DoubleChannelIndicatorTest, CreatedWaitingWithBothCirclesEmptyAndPlacedSideBySide) {
    EXPECT_EQ(indicator->state(), TAVORouterDoubleChannelIndicator::StateWaiting);
    for (const auto& circle : {indicator->channel_24G_indicator(), indicator->channel_5G_indicator()}) {
        EXPECT_EQ(circle->detailLabel()->text(), L("waiting to channel level detection"));
        EXPECT_EQ(iconOf(circle), "home_wifi00");
    }
    EXPECT_EQ(indicator->channel_24G_indicator()->frame(), cg::RectMake(17, 0, 136, 160));
    EXPECT_EQ(indicator->channel_5G_indicator()->frame(), cg::RectMake(167, 0, 136, 160));
    EXPECT_EQ(indicator->state_signalStrength_24G()->frame(), cg::RectMake(67, 104, 35, 19));
    EXPECT_TRUE(indicator->state_signalStrength_24G()->isHidden());
    EXPECT_EQ(indicator->remotePromptLabel()->frame(), cg::RectMake(101, -42, 118, 22));
    EXPECT_EQ(indicator->statusLabel()->frame(), cg::RectMake(0, 349, 320, 15));
}

// The record {6, 2, 149, 4} reads as channel 6 at level 2 and channel 149 at level 4. The 2.4 GHz
// band is checked first and finishes near 1.8 s. The 5 GHz band then runs its own sequence, so
// action 2 arrives near 3.6 s.
TEST_F(DoubleChannelIndicatorTest, DetectionRunsTwoPointFourThenFiveAndReportsTwoWhenBothAreDone) {
    indicator->setCurrentLevel({6, 2, 149, 4});
    indicator->setState(TAVORouterDoubleChannelIndicator::StateDetecting);
    EXPECT_EQ(indicator->channel_24G_indicator()->detailLabel()->text(), L("is in channel level detecting"));
    EXPECT_EQ(indicator->channel_24G_indicator()->level(), 2);

    reports.run(1.85);
    // 2.4 GHz is done and shows its sentence; 5 GHz is being checked.
    EXPECT_EQ(indicator->channel_24G_indicator()->detailLabel()->text(), L("good channel singal"));
    EXPECT_EQ(indicator->channel_5G_indicator()->detailLabel()->text(), L("is in channel level detecting"));
    EXPECT_EQ(indicator->channel_5G_indicator()->level(), 4);
    EXPECT_TRUE(reports.values().empty());

    reports.run(2.0);
    ASSERT_EQ(reports.values(), std::vector<int>{2});
    EXPECT_NEAR(reports.reports[0].second, 3.6, 0.11);
    EXPECT_EQ(indicator->state(), TAVORouterDoubleChannelIndicator::StateResults);
    EXPECT_EQ(indicator->channel_5G_indicator()->detailLabel()->text(), L("extrem bad channel signal"));
    // Level 4 reads as "extrem bad", yet the icon shows the full-signal image, as every prepare
    // sequence leaves it.
    EXPECT_EQ(iconOf(indicator->channel_5G_indicator()), "home_wifi04");
    EXPECT_EQ(indicator->statusLabel()->text(), L("router is in goole state"));

    // A second results state changes nothing.
    indicator->channel_24G_indicator()->detailLabel()->setText("kept");
    indicator->setState(TAVORouterDoubleChannelIndicator::StateResults);
    EXPECT_EQ(indicator->channel_24G_indicator()->detailLabel()->text(), "kept");
}

// Clearing the entries and zeroing elapsed measures times from the start of the promotion. Only
// 2.4 GHz has a gain; the 5 GHz key is missing, so that band reads as 0 and gets no badge. The
// end, action 3, comes at 1 s of slide plus a 2 s pause, about 3.0 s. Once the band has been
// shown, its gain in optResult reads 0.
TEST_F(DoubleChannelIndicatorTest, APromotionShowsTheBandsFigureAndEndsTwoSecondsAfterItsBadgeIsInPlace) {
    detect({6, 1, 149, 1});
    reports.reports.clear();
    reports.elapsed = 0;

    ns::Dictionary gains;
    gains.set("2.4G", 25);
    indicator->setOptResult(gains);
    indicator->setState(TAVORouterDoubleChannelIndicator::StatePromotion);
    EXPECT_EQ(indicator->statusLabel()->text(), "");
    ASSERT_TRUE(indicator->channel_24G_indicator()->speedupView());
    EXPECT_EQ(indicator->channel_24G_indicator()->speedupView()->speedupResultLabel()->text(), "25");
    EXPECT_EQ(indicator->channel_5G_indicator()->speedupView(), nullptr);  // 0: no badge

    reports.run(2.9);
    EXPECT_TRUE(reports.values().empty());
    EXPECT_EQ(indicator->optResult()["2.4G"].intValue(), 0);  // the band has been shown
    reports.run(0.2);
    ASSERT_EQ(reports.values(), std::vector<int>{3});
    EXPECT_NEAR(reports.reports[0].second, 3.0, 0.07);
}

// A band's strength pill hides while its badge covers the disc, and a new strength reading during
// that time keeps it hidden. Returning to Results shows the pill again with the latest title,
// "100%".
TEST_F(DoubleChannelIndicatorTest, ABandsStrengthPillMakesWayForItsSpeedUpBadgeAndComesBackAfter) {
    detect({6, 1, 149, 1});
    const auto& pill24 = indicator->state_signalStrength_24G();
    const auto& pill5 = indicator->state_signalStrength_5G();
    pill24->setTitle("75%", ui::ControlStateNormal);
    pill5->setTitle("50%", ui::ControlStateNormal);
    indicator->showStrengthPills();
    EXPECT_FALSE(pill24->isHidden());
    EXPECT_FALSE(pill5->isHidden());

    ns::Dictionary gains;
    gains.set("2.4G", 25);
    indicator->setOptResult(gains);
    indicator->setState(TAVORouterDoubleChannelIndicator::StatePromotion);
    EXPECT_TRUE(pill24->isHidden()) << "the badge covers the 2.4 GHz disc";
    EXPECT_FALSE(pill5->isHidden());
    // A strength read while the badge shows keeps the pill away.
    pill24->setTitle("100%", ui::ControlStateNormal);
    indicator->showStrengthPills();
    EXPECT_TRUE(pill24->isHidden());

    reports.run(3.1);
    indicator->setState(TAVORouterDoubleChannelIndicator::StateResults);
    EXPECT_FALSE(pill24->isHidden());
    EXPECT_EQ(pill24->currentTitle(), "100%");
}

// Each gauge stacks its icon, band title and strength pill inside its disc
// (radius 62 round the ring's centre), each clear of the next, and the
// signal line below the disc: no piece touches another.
TEST_F(DoubleChannelIndicatorTest, IconTitlePillAndSignalLineEachHaveTheirOwnRoom) {
    // Each gauge gets a visible pill and a signal line before its geometry is checked.
    detect({6, 1, 149, 2});
    const std::vector<std::pair<TAVOCircleStyleIndicatorPtr, std::shared_ptr<ui::Button>>> gauges{
        {indicator->channel_24G_indicator(), indicator->state_signalStrength_24G()},
        {indicator->channel_5G_indicator(), indicator->state_signalStrength_5G()}};
    for (const auto& [circle, pill] : gauges) {
        pill->setTitle("100%", ui::ControlStateNormal);
        indicator->showStrengthPills();
        indicator->layoutIfNeeded();
        circle->layoutIfNeeded();
        ASSERT_FALSE(pill->isHidden());
        ASSERT_FALSE(circle->detailLabel()->text().empty());
        const cg::Rect ring = circle->imageView()->frame();
        const cg::Point centre{cg::RectGetMidX(ring), cg::RectGetMidY(ring)};
        constexpr double kDiscRadius = 62;
        const cg::Rect icon = circle->iconInCircle()->frame();
        const cg::Rect title = circle->titleLabel()->frame();
        // The pill is converted into the gauge's own coordinates so it can be compared with the
        // gauge's subview frames.
        const cg::Rect badge = pill->convertRectToView(pill->bounds(), circle);
        const cg::Rect detail = circle->detailLabel()->frame();
        EXPECT_LE(cg::RectGetMaxY(icon), title.origin.y);
        EXPECT_LE(cg::RectGetMaxY(title), badge.origin.y) << "the title runs into the pill";
        // Both bottom corners of the pill must lie within 62 points of the ring's centre.
        for (const cg::Point corner : {cg::Point{badge.origin.x, cg::RectGetMaxY(badge)},
                                       cg::Point{cg::RectGetMaxX(badge), cg::RectGetMaxY(badge)}})
            EXPECT_LE(std::hypot(corner.x - centre.x, corner.y - centre.y), kDiscRadius) << "the pill sticks out of the disc";
        EXPECT_GE(detail.origin.y, centre.y + kDiscRadius) << "the signal line on the disc";
        EXPECT_LE(cg::RectGetMaxY(detail), circle->bounds().size.height);
    }
}

// During Results a new record updates both bands straight away, with no detection run. Level 1
// reads "greate" and level 2 reads "good".
TEST_F(DoubleChannelIndicatorTest, ANewLevelShowsAtOnceWhileTheResultsShow) {
    detect({6, 3, 149, 1});
    ASSERT_EQ(indicator->state(), TAVORouterDoubleChannelIndicator::StateResults);
    EXPECT_EQ(indicator->channel_24G_indicator()->detailLabel()->text(), L("bad channel singal"));
    indicator->setCurrentLevel({11, 1, 149, 2});
    EXPECT_EQ(indicator->channel_24G_indicator()->detailLabel()->text(), L("greate channel signal"));
    EXPECT_EQ(indicator->channel_5G_indicator()->detailLabel()->text(), L("good channel singal"));
}

// Both badges slide in together. The 5 GHz gain of 1500 shows as 999, and the end still comes near
// 3.0 s, counted from the last badge.
TEST_F(DoubleChannelIndicatorTest, BothBandsAnimateAndOnlyTheLastBadgeStartsTheTwoSecondPause) {
    detect({6, 1, 149, 1});
    reports.reports.clear();
    ns::Dictionary gains;
    gains.set("2.4G", 12);
    gains.set("5G", 1500);
    indicator->setOptResult(gains);
    indicator->setState(TAVORouterDoubleChannelIndicator::StatePromotion);
    EXPECT_EQ(indicator->channel_5G_indicator()->speedupView()->speedupResultLabel()->text(), "999");
    reports.run(2.9);
    EXPECT_TRUE(reports.values().empty());
    reports.run(0.2);
    EXPECT_EQ(reports.values(), std::vector<int>{3});
}

// Zero or negative gains create no badge. The end then comes after the 2 s pause alone, between
// 1.9 s and 2.1 s. Each case first returns to Results so that Promotion is entered afresh.
TEST_F(DoubleChannelIndicatorTest, APromotionWithNothingToShowStillEndsAfterTwoSeconds) {
    detect({6, 1, 149, 1});
    struct Case {
        int gain24;
        int gain5;
    };
    for (const Case c : {Case{0, 0}, Case{-3, -1}}) {
        reports.reports.clear();
        ns::Dictionary gains;
        gains.set("2.4G", c.gain24);
        gains.set("5G", c.gain5);
        indicator->setState(TAVORouterDoubleChannelIndicator::StateResults);
        indicator->setOptResult(gains);
        indicator->setState(TAVORouterDoubleChannelIndicator::StatePromotion);
        EXPECT_EQ(indicator->channel_24G_indicator()->speedupView(), nullptr);
        reports.run(1.9);
        EXPECT_TRUE(reports.values().empty());
        reports.run(0.2);
        EXPECT_EQ(reports.values(), std::vector<int>{3}) << c.gain24 << " " << c.gain5;
    }
}

// The 2.4 GHz help button reports action 0 and the 5 GHz help button reports action 1.
TEST_F(DoubleChannelIndicatorTest, EachHelpButtonReportsItsBand) {
    ASSERT_TRUE(tap(indicator->channel_24G_indicator()->helpButton()));
    ASSERT_TRUE(tap(indicator->channel_5G_indicator()->helpButton()));
    EXPECT_EQ(reports.values(), (std::vector<int>{0, 1}));
}

// The local prompt hides after 5 s. The remote prompt stays visible. A hide still pending from an
// earlier local prompt must not hide a remote prompt set before it fires.
TEST_F(DoubleChannelIndicatorTest, TheLocalPromptGoesAfterFiveSecondsUnlessTheRouterTurnedRemote) {
    const auto& prompt = indicator->remotePromptLabel();
    indicator->setIsLocalManagement(true);
    EXPECT_EQ(prompt->text(), L("current is local management"));
    advance(4.9);
    EXPECT_FALSE(prompt->isHidden());
    advance(0.2);
    EXPECT_TRUE(prompt->isHidden());

    indicator->setIsLocalManagement(false);
    EXPECT_FALSE(prompt->isHidden());
    EXPECT_EQ(prompt->text(), L("current is remote management"));

    // Local, then remote within the five seconds: the remote prompt stays.
    indicator->setIsLocalManagement(true);
    advance(2);
    indicator->setIsLocalManagement(false);
    advance(10);
    EXPECT_FALSE(prompt->isHidden());
    EXPECT_EQ(prompt->text(), L("current is remote management"));
}

// A Reset straight after a Promotion clears the status line and removes the 5 GHz badge.
TEST_F(DoubleChannelIndicatorTest, AResetClearsTheStatusLineAndTheBadges) {
    detect({6, 1, 149, 1});
    ns::Dictionary gains;
    gains.set("5G", 30);
    indicator->setOptResult(gains);
    indicator->setState(TAVORouterDoubleChannelIndicator::StatePromotion);
    indicator->setState(TAVORouterDoubleChannelIndicator::StateReset);
    EXPECT_EQ(indicator->statusLabel()->text(), "");
    EXPECT_EQ(indicator->channel_5G_indicator()->speedupView(), nullptr);
}

}  // namespace
}  // namespace keelbox::test
