// The round gauge: its prepare sequence (ring sweep, icon fan, flash, then
// the report) and its speed-up badge.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/ui/Image.h"
#include "platform/ui/ShapeLayer.h"
#include "screens/home/TAVOCircleStyleIndicator.h"
#include "tests/screens/home/HomeViewTestSupport.h"

namespace keelbox::test {
namespace {

// Turns each action code into a timed entry in the fixture's TimedReports. It holds only a
// reference to that TimedReports. The fixture declares delegate after reports, so the delegate is
// destroyed first.
class RecordingIndicatorDelegate : public TAVOCircleStyleIndicatorDelegate {
public:
    explicit RecordingIndicatorDelegate(TimedReports& reports) : reports_(reports) {}
    void indicator(TAVOCircleStyleIndicator&, int action) override { reports_.record(action); }

private:
    TimedReports& reports_;
};

class CircleStyleIndicatorTest : public HomeViewTest {
protected:
    // Gives the image, icon and detail label fixed sizes and lays them out before the delegate is
    // attached. This keeps the frames and the mask geometry the same in every test.
    void SetUp() override {
        HomeViewTest::SetUp();
        circle = show(TAVOCircleStyleIndicator::create(cg::RectMake(20, 100, 136, 150)));
        circle->imageView()->setFrame(cg::RectMake(0, 0, 136, 136));
        circle->iconInCircle()->setFrame(cg::RectMake(0, 0, 67, 49));
        circle->detailLabel()->setFrame(cg::RectMake(0, 0, 136, 18));
        circle->setNeedsLayout();
        circle->layoutIfNeeded();
        delegate = std::make_shared<RecordingIndicatorDelegate>(reports);
        circle->setDelegate(delegate);
    }
    // Returns an empty name when the icon has no image, so comparisons never dereference null.
    std::string iconName() const {
        const auto& image = circle->iconInCircle()->image();
        return image ? image->name() : "";
    }
    // Returns -1 when the ring's mask is missing or is not a shape layer, so "hidden" (0) can be
    // told apart from "no mask".
    double ringStrokeEnd() const {
        auto mask = std::dynamic_pointer_cast<ca::ShapeLayer>(circle->imageView()->layer()->mask());
        return mask ? mask->strokeEnd : -1;
    }

    TAVOCircleStyleIndicatorPtr circle;
    TimedReports reports;
    std::shared_ptr<RecordingIndicatorDelegate> delegate;
};

// The sequence is a 1.0 s ring sweep, then a 0.3 s fan, then a flash. The single report, action 0,
// comes near 1.8 s, which leaves about 0.5 s for the flash after the fan ends at 1.3 s.
TEST_F(CircleStyleIndicatorTest, PrepareSweepsTheRingGrowsTheFullIconFlashesAndReportsAfterAboutOnePointEight) {
    circle->restoreInitState();
    EXPECT_EQ(ringStrokeEnd(), 0);  // the ring is hidden behind its mask

    circle->startPrepareAnimation(3);
    EXPECT_EQ(circle->level(), 3);
    ASSERT_TRUE(circle->maskImageViewAnimation());
    EXPECT_DOUBLE_EQ(circle->maskImageViewAnimation()->duration, 1.0);

    // 1.05 s is just past the 1.0 s sweep, so the fan has started but not finished.
    reports.run(1.05);
    // The ring has swept in; the icon is the full-signal one whatever the
    // level, revealed by a growing fan.
    EXPECT_EQ(iconName(), "home_wifi04");
    ASSERT_TRUE(circle->maskCircleViewAnimation());
    EXPECT_DOUBLE_EQ(circle->maskCircleViewAnimation()->duration, 0.3);
    ASSERT_TRUE(circle->iconInCircle()->layer()->mask());

    reports.run(1.0);
    ASSERT_EQ(reports.values(), std::vector<int>{0});
    EXPECT_NEAR(reports.reports[0].second, 1.8, 0.07);
    // The fan animation pointer is cleared once the sequence has reported.
    EXPECT_EQ(circle->maskCircleViewAnimation(), nullptr);
}

// Here the fan grows while the icon is zero-sized. After layout gives the icon 67x49, the mask
// must take the icon's frame, carry no leftover fan animation, and cover the icon's top centre
// (33, 5).
TEST_F(CircleStyleIndicatorTest, AFanGrownBeforeTheIconHadItsSizeRevealsTheWholeIconOnceItHasOne) {
    circle->iconInCircle()->setFrame(cg::Rect{});
    circle->startPrepareAnimation(1);
    reports.run(2.0);
    ASSERT_EQ(reports.values(), std::vector<int>{0});

    circle->iconInCircle()->setFrame(cg::RectMake(0, 0, 67, 49));
    circle->setNeedsLayout();
    circle->layoutIfNeeded();
    auto fan = std::dynamic_pointer_cast<ca::ShapeLayer>(circle->iconInCircle()->layer()->mask());
    ASSERT_TRUE(fan);
    EXPECT_EQ(fan->frame(), cg::RectMake(0, 0, 67, 49));
    EXPECT_FALSE(fan->animationForKey(TAVOCircleStyleIndicator::kIconAnimationKey)) << "no grown-out fan of size 0 over it";
    ASSERT_TRUE(fan->path);
    EXPECT_TRUE(fan->path->containsPoint(cg::PointMake(33, 5), false)) << "the top of the icon shows";
}

// The sweep is cut at 0.3 s. The full-signal icon is set by 0.7 s, and the report arrives by 1.0 s
// with no fan and no flash. This is the "half a second later" in the test's name: the report comes
// between 0.7 s and 1.0 s.
TEST_F(CircleStyleIndicatorTest, ACutShortSweepStillSetsTheFullIconAndReportsHalfASecondLater) {
    circle->startPrepareAnimation(2);
    reports.run(0.3);
    circle->imageView()->layer()->mask()->removeAnimationForKey(TAVOCircleStyleIndicator::kRingAnimationKey);
    reports.run(0.4);
    EXPECT_EQ(iconName(), "home_wifi04");
    EXPECT_TRUE(reports.values().empty());
    reports.run(0.3);
    EXPECT_EQ(reports.values(), std::vector<int>{0});
    EXPECT_EQ(circle->maskCircleViewAnimation(), nullptr);  // no fan, no flash
}

// A promotion clears the detail line and centres the badge's background on the ring. The badge
// slides in for 1.0 s and then reports action 1.
TEST_F(CircleStyleIndicatorTest, TheBadgeSlidesInShowsTheCappedFigureAndReportsWhenInPlace) {
    circle->detailLabel()->setText("good channel singal");
    circle->startOptPromotionAnimation(25);
    ASSERT_TRUE(circle->speedupView());
    EXPECT_EQ(circle->speedupView()->speedupResultLabel()->text(), "25");
    EXPECT_EQ(circle->detailLabel()->text(), "");
    EXPECT_EQ(circle->bgSpeedupResultView()->superview(), circle);
    EXPECT_EQ(circle->bgSpeedupResultView()->center(), circle->imageView()->center());

    reports.run(0.9);
    EXPECT_TRUE(reports.values().empty());
    reports.run(0.1);
    EXPECT_EQ(reports.values(), std::vector<int>{1});
    EXPECT_EQ(circle->speedupView()->frame(), circle->bgSpeedupResultView()->bounds());

    struct Case {
        int figure;
        std::string shown;
    };
    // The figure is capped at 999, so 1000 and 1500 both show "999". Zero and negative figures are
    // shown as given.
    for (const Case& c : {Case{999, "999"}, Case{1000, "999"}, Case{1500, "999"}, Case{0, "0"}, Case{-5, "-5"}}) {
        circle->speedupView()->startCountUp(c.figure);
        EXPECT_EQ(circle->speedupView()->speedupResultLabel()->text(), c.shown) << c.figure;
    }

    // A second promotion reuses the badge and slides it in again.
    auto badge = circle->speedupView();
    // A second promotion reuses the same badge object, applies the 999 cap, and reports action 1
    // again about a second later.
    circle->startOptPromotionAnimation(1500);
    EXPECT_EQ(circle->speedupView(), badge);
    EXPECT_EQ(badge->speedupResultLabel()->text(), "999");
    reports.run(1.05);
    EXPECT_EQ(reports.values(), (std::vector<int>{1, 1}));
}

// Every figure from one digit to three must keep the same font size and vertical centre. The row
// from "+" to "%" must also fit inside the badge's inner ring.
TEST_F(CircleStyleIndicatorTest, EveryFigureStandsInOneSizeAndPlaceInsideTheBadgesRing) {
    circle->startOptPromotionAnimation(25);
    reports.run(1.05);
    const auto& badge = circle->speedupView();
    ASSERT_TRUE(badge);
    const cg::Size size = badge->bounds().size;
    // The badge's disc and the ring drawn just inside its edge.
    const double ringRadius = size.width / 2 - 4;
    std::optional<double> fontSize, middle;
    for (int figure : {7, 25, 100, 999}) {
        SCOPED_TRACE(figure);
        badge->startCountUp(figure);
        badge->layoutIfNeeded();
        const auto& number = badge->speedupResultLabel();
        // The first figure sets the reference font size and middle height; the comma operator
        // assigns both in one statement.
        if (!fontSize) fontSize = number->font().pointSize(), middle = cg::RectGetMidY(number->frame());
        EXPECT_EQ(number->font().pointSize(), *fontSize);
        EXPECT_EQ(cg::RectGetMidY(number->frame()), *middle);
        // The row's ends, at the figure's middle height, lie inside the ring.
        const double left = badge->plusLabel()->frame().origin.x;
        const double right = cg::RectGetMaxX(badge->percentLabel()->frame());
        for (double x : {left, right})
            EXPECT_LT(std::hypot(x - size.width / 2, *middle - size.height / 2), ringRadius) << x;
    }
}

// Removing when no badge exists does nothing. A removal clears speedupView at once and sets the
// background's alpha to 0, but keeps the background attached until the fade ends. A promotion
// during the fade builds a new background, and by 1.1 s the old one has been detached.
TEST_F(CircleStyleIndicatorTest, RemovingTheBadgeFadesItOutAndANewPromotionGetsAFreshOne) {
    circle->removeSpeedupView();  // no badge: nothing happens
    EXPECT_EQ(circle->bgSpeedupResultView(), nullptr);

    circle->startOptPromotionAnimation(40);
    reports.run(1.05);
    auto background = circle->bgSpeedupResultView();
    circle->removeSpeedupView();
    EXPECT_EQ(circle->speedupView(), nullptr);
    EXPECT_DOUBLE_EQ(background->alpha(), 0);
    EXPECT_EQ(background->superview(), circle);  // still fading

    // A promotion during the fade is a new badge that stays.
    circle->startOptPromotionAnimation(7);
    reports.run(1.1);
    EXPECT_EQ(background->superview(), nullptr);
    ASSERT_TRUE(circle->bgSpeedupResultView());
    EXPECT_EQ(circle->bgSpeedupResultView()->superview(), circle);
    EXPECT_DOUBLE_EQ(circle->bgSpeedupResultView()->alpha(), 1);
    EXPECT_EQ(circle->speedupView()->speedupResultLabel()->text(), "7");
}

// The icon sits at x = (136 - 67) / 2 = 34.5. A title moves the icon up 10 points, from 40.5 to
// 30.5. The title then starts at 82.5, 3 points below the icon's bottom (30.5 + 49 = 79.5). The
// detail line stays at the bottom, 150 - 18 = 132.
TEST_F(CircleStyleIndicatorTest, TheIconRisesHigherWhenATitleIsShownUnderIt) {
    circle->layoutIfNeeded();
    EXPECT_EQ(circle->iconInCircle()->frame(), cg::RectMake(34.5, 40.5, 67, 49));
    EXPECT_EQ(circle->detailLabel()->frame(), cg::RectMake(0, 132, 136, 18));
    circle->titleLabel()->setFrame(cg::RectMake(0, 0, 136, 30));
    circle->titleLabel()->setText("2.4G");
    circle->setNeedsLayout();
    circle->layoutIfNeeded();
    EXPECT_EQ(circle->iconInCircle()->frame(), cg::RectMake(34.5, 30.5, 67, 49));
    EXPECT_EQ(circle->titleLabel()->frame(), cg::RectMake(0, 82.5, 136, 30));
    // The icon's background view follows the icon's frame.
    EXPECT_EQ(circle->bgIconInCircle()->frame(), circle->iconInCircle()->frame());
}

}  // namespace
}  // namespace keelbox::test
