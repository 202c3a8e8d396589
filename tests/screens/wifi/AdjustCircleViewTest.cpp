// The rotary knob: angles and steps, sideways drags that turn it within its
// reach, and the release that snaps and reports.
#include <gtest/gtest.h>

#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "platform/graphics/Path.h"
#include "platform/render/LayerRenderer.h"
#include "screens/wifi/TAVOAdjustCircleView.h"

namespace keelbox::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Heard : TAVOAdjustCircleViewDelegate {
    std::vector<int> positions;
    void circleView(TAVOAdjustCircleView&, int position) override { positions.push_back(position); }
};

TEST(AdjustCircleView, StepsAreThirtySixDegreesApartWithThreeUpright) {
    for (int position = 0; position <= 5; ++position)
        EXPECT_DOUBLE_EQ(TAVOAdjustCircleView::angleOfPosition(position), (3 - position) * kPi / 5) << position;
    struct Case {
        double degrees;
        int position;
    };
    for (const auto& c : std::vector<Case>{{0, 3}, {17, 3}, {19, 2}, {53, 2}, {55, 1}, {72, 1}, {-17, 3}, {-19, 4}, {-55, 5}, {-72, 5}})
        EXPECT_EQ(TAVOAdjustCircleView::positionOfAngle(c.degrees * kPi / 180), c.position) << c.degrees;
}

TEST(AdjustCircleView, DragsTurnTheKnobWithinItsReachAndReleasesSnapAndReport) {
    auto knob = TAVOAdjustCircleView::create(cg::RectMake(0, 0, 320, 260));
    auto heard = std::make_shared<Heard>();
    knob->setDelegate(heard);
    EXPECT_EQ(knob->position(), 3);
    EXPECT_EQ(knob->introduceLabel()->text(), "普通模式");
    EXPECT_TRUE(knob->currentRadioIndicator()->image());
    const double half = knob->adjustImageView()->bounds().size.width / 2;
    ASSERT_GT(half, 0);

    // A touch that does not move snaps to the step it is on and reports it.
    knob->update(cg::PointMake(0, 0), true);
    EXPECT_EQ(heard->positions, std::vector<int>{3});
    EXPECT_EQ(knob->introduceLabel()->text(), TAVOLocalizedString("radio power strong mode for title"));

    // Left: clockwise, lower steps; stopped at 72 degrees.
    knob->update(cg::PointMake(-half / 4, 0), false);  // 36 degrees
    EXPECT_NEAR(knob->currentAngel(), kPi / 5, 1e-9);
    EXPECT_EQ(knob->position(), 2);
    knob->update(cg::PointMake(-half * 2, 0), false);
    EXPECT_NEAR(knob->currentAngel(), 2 * kPi / 5, 1e-9);
    knob->update(cg::PointMake(-half * 2, 0), true);
    EXPECT_EQ(heard->positions.back(), 1);
    EXPECT_EQ(knob->introduceLabel()->text(), TAVOLocalizedString("radio power weak mode for title"));

    // Right: the other way, to -72 degrees and step 5, which has no title.
    knob->update(cg::PointMake(half * 2, 0), false);
    knob->update(cg::PointMake(half * 4, 0), true);
    EXPECT_NEAR(knob->currentAngel(), -2 * kPi / 5, 1e-9);
    EXPECT_EQ(heard->positions.back(), 5);
    EXPECT_EQ(knob->introduceLabel()->text(), "");

    knob->setPosition(0);
    EXPECT_EQ(knob->position(), 0);
    EXPECT_NEAR(knob->currentAngel(), 3 * kPi / 5, 1e-9);
    EXPECT_EQ(knob->introduceLabel()->text(), TAVOLocalizedString("radio power most weak mode for title"));
    EXPECT_EQ(heard->positions.size(), 3u) << "code never reports";
}

TEST(AdjustCircleView, TheGreenSectorCoversOnlyTheSweptAngle) {
    auto knob = TAVOAdjustCircleView::create(cg::RectMake(0, 0, 320, 260));
    const double half = knob->adjustImageView()->bounds().size.width / 2;
    ASSERT_GT(half, 0);
    // A drag right by a quarter of the knob's half width sweeps 36 degrees
    // anticlockwise from upright (angle 0) to -36 degrees.
    knob->update(cg::PointMake(half / 4, 0), false);
    ASSERT_NEAR(knob->currentAngel(), -kPi / 5, 1e-9);
    auto path = knob->shapeLayer()->path;
    ASSERT_TRUE(path);
    const cg::Rect knobBounds = knob->adjustImageView()->bounds();
    const cg::Point centre = cg::PointMake(cg::RectGetMidX(knobBounds), cg::RectGetMidY(knobBounds));
    auto at = [&](double degrees) {
        // Along the knob's mark at that angle (upright at 0), on the grey
        // ring the sector fills.
        const double a = degrees * kPi / 180 - kPi / 2;
        return cg::PointMake(centre.x + half * 0.9 * std::cos(a), centre.y + half * 0.9 * std::sin(a));
    };
    EXPECT_TRUE(path->containsPoint(at(-18))) << "inside the sweep";
    for (double outside : {-90.0, -54.0, 18.0, 90.0, 180.0})
        EXPECT_FALSE(path->containsPoint(at(outside))) << outside;
}

// Drawn, the sector fills the grey ring and no more: nothing green beyond
// the grey disc's edge, and the tick the drag started from (upright) keeps
// its whole width grey, at either end of a sweep; its edges are smooth.
TEST(AdjustCircleView, TheSectorStaysInTheGreyRingAndClearOfTheStartTick) {
    constexpr double kScale = 2;
    // Art points of the 150-point knob: the grey disc's radius, the upright
    // tick from 4 to 10 points down, 2 points wide.
    constexpr double kDiscRadius = 74;
    auto isGreen = [](const cg::RGBA& c) { return c.a > 0.5 && c.g - c.r > 0.3; };
    for (const double dx : {-20.0, 20.0}) {
        SCOPED_TRACE(dx);
        auto knob = TAVOAdjustCircleView::create(cg::RectMake(0, 0, 320, 260));
        knob->update(cg::PointMake(dx, 0), false);
        ASSERT_GT(std::fabs(knob->currentAngel()), kPi / 10);
        auto picture = cg::LayerRenderer::snapshotView(*knob->bgBtn(), kScale);
        ASSERT_TRUE(picture);
        const double side = knob->bgBtn()->bounds().size.width;
        ASSERT_EQ(side, 150);
        auto pixel = [&](double x, double y) {
            return picture->pixel(static_cast<std::size_t>(x * kScale), static_cast<std::size_t>(y * kScale));
        };
        auto onRadius = [&](double degrees, double radius) {
            const double a = degrees * kPi / 180 - kPi / 2;
            return pixel(side / 2 + radius * std::cos(a), side / 2 + radius * std::sin(a));
        };
        const double middle = knob->currentAngel() * 90 / kPi;  // half the sweep, in degrees
        EXPECT_TRUE(isGreen(onRadius(middle, 68))) << "the swept ring is green";
        EXPECT_FALSE(isGreen(onRadius(middle, kDiscRadius + 0.6))) << "nothing green past the grey disc";
        for (const double x : {74.25, 74.75, 75.25, 75.75})
            for (const double y : {5.25, 7.25, 9.25}) EXPECT_FALSE(isGreen(pixel(x, y))) << "the start tick at " << x << "," << y;
        // Smooth edges: the sector's outer edge shades into the grey.
        std::size_t soft = 0;
        for (double r = 72; r < 76; r += 0.5) {
            const cg::RGBA c = onRadius(middle, r);
            if (c.g - c.r > 0.05 && c.g - c.r < 0.6) ++soft;
        }
        EXPECT_GE(soft, 1u);
    }
}

}  // namespace
}  // namespace keelbox::test
