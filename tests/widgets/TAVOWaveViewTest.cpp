// The wave view's rings: how many, when they start, how far they swell,
// restarts and stops.
#include <gtest/gtest.h>

#include "platform/ui/ShapeLayer.h"
#include "tests/support/Harness.h"
#include "tests/widgets/WaveViewsTestSupport.h"
#include "widgets/TAVOWaveView.h"

namespace keelbox::test {
namespace {

// Each test gets a fresh 320 x 320 wave view with its centre at the view's middle.
class TAVOWaveViewTest : public ::testing::Test {
public:
    TAVOWaveViewPtr wave = TAVOWaveView::create(cg::RectMake(0, 0, 320, 320));
    const cg::Point center{160, 160};

    // Returns the i-th entry of the view's layers() as a shape layer. This is null when that entry
    // is not one, and at() throws past the end.
    std::shared_ptr<ca::ShapeLayer> ring(std::size_t i) const {
        return std::dynamic_pointer_cast<ca::ShapeLayer>(wave->layers().at(i));
    }
};

TEST_F(TAVOWaveViewTest, RingsStartOneIntervalApartAndSwellFromTheInsideRadius) {
    struct Case {
        int num;
        double outerRadius;
    };
    // In both cases the rings start from inside radius 80 with the same 200 and margin 0. They end
    // at 180 for three rings and at 220 for five.
    for (const Case c : {Case{5, 220}, Case{3, 180}}) {
        SCOPED_TRACE(c.num);
        // Stopping first clears the previous case's rings, so each case counts its own.
        wave->stopAnimation();
        const double start = ca::currentMediaTime();
        wave->startAnimation(c.num, false, center, 200, 0);
        // Only the first ring exists at the start. One more appears each second, so num - 1
        // seconds bring all num, and ten more seconds add none.
        EXPECT_EQ(wave->layers().size(), 1u);
        advance(1.0 * (c.num - 1));
        ASSERT_EQ(wave->layers().size(), static_cast<std::size_t>(c.num));
        advance(10);
        EXPECT_EQ(wave->layers().size(), static_cast<std::size_t>(c.num)) << "no ring after the last";
        EXPECT_EQ(wave->currentAnimationLayers(), c.num);

        for (int i = 0; i < c.num; ++i) {
            auto layer = ring(i);
            auto animation = layer->animationForKey(TAVOWaveView::kRingAnimationKey);
            ASSERT_TRUE(animation);
            // Ring i begins i seconds after the start. It lasts num seconds, repeats forever and
            // is kept after completion.
            EXPECT_DOUBLE_EQ(layer->beginTimeOfAnimation(TAVOWaveView::kRingAnimationKey) - start, i * 1.0);
            EXPECT_EQ(animation->duration, c.num);
            EXPECT_TRUE(animation->repeatsForever());
            EXPECT_FALSE(animation->removedOnCompletion);
            EXPECT_EQ(animation->timingFunction, ca::TimingFunction::Linear);
            auto path = member(animation, "path");
            ASSERT_TRUE(path);
            EXPECT_EQ(circleRadius(std::get<std::shared_ptr<const cg::Path>>(path->fromValue)), 80);
            EXPECT_EQ(circleRadius(std::get<std::shared_ptr<const cg::Path>>(path->toValue)), c.outerRadius);
            auto opacity = member(animation, "opacity");
            ASSERT_TRUE(opacity);
            EXPECT_EQ(std::get<double>(opacity->fromValue), 1);
            EXPECT_EQ(std::get<double>(opacity->toValue), 0);
            EXPECT_EQ(layer->superlayer(), wave->layer());
            EXPECT_EQ(layer->fillColor, ui::Color::rgb255(88, 205, 253));
        }
    }
}

// A non-zero margin adds an unanimated stroked arc as the second layer. Its radius is 150 - (100 -
// 20 * 4) = 130.
TEST_F(TAVOWaveViewTest, AnArcLineIsDrawnInsideTheMargin) {
    wave->startAnimation(4, false, center, 200, 150);
    ASSERT_EQ(wave->layers().size(), 2u);
    auto arc = ring(1);
    EXPECT_FALSE(arc->animationForKey(TAVOWaveView::kRingAnimationKey));
    EXPECT_EQ(circleRadius(arc->path), 150 - (100 - 20 * 4));
    EXPECT_EQ(arc->strokeColor, ui::Color::lightGrayColor());
}

TEST_F(TAVOWaveViewTest, AStartWhileRunningRemovesTheRingsAlreadyThere) {
    // After two seconds three rings exist. The restart removes them from both the list and the
    // sublayers, leaving only its own first ring.
    wave->startAnimation(5, false, center, 200, 0);
    advance(2);
    ASSERT_EQ(wave->layers().size(), 3u);
    wave->startAnimation(5, false, center, 200, 0);
    EXPECT_EQ(wave->layers().size(), 1u);
    EXPECT_EQ(wave->layer()->sublayers().size(), 1u);
    advance(10);
    // Ten seconds later exactly five sublayers exist, so no ring from the replaced run is added.
    EXPECT_EQ(wave->layer()->sublayers().size(), 5u);
}

TEST_F(TAVOWaveViewTest, StopRemovesEveryLayerAndNoRingFollows) {
    // The margin adds an arc layer, and the stop removes it along with the rings. No pending ring
    // appears afterwards.
    wave->startAnimation(5, false, center, 200, 150);
    advance(1);
    wave->stopAnimation();
    EXPECT_FALSE(wave->isAnimating());
    EXPECT_TRUE(wave->layers().empty());
    EXPECT_TRUE(wave->layer()->sublayers().empty());
    advance(10);
    EXPECT_TRUE(wave->layer()->sublayers().empty());
}

TEST_F(TAVOWaveViewTest, ANewCountRestartsOnlyWhileRunning) {
    // A count set while stopped is only stored. Setting the running count again leaves all five
    // rings in place.
    wave->setNum(3);
    EXPECT_EQ(wave->num(), 3);
    EXPECT_TRUE(wave->layers().empty()) << "stopped: only stored";

    wave->startAnimation(5, false, center, 200, 0);
    advance(4);
    ASSERT_EQ(wave->layers().size(), 5u);
    wave->setNum(5);
    EXPECT_EQ(wave->layers().size(), 5u) << "the same count changes nothing";

    // A different count restarts at once with a single ring. That ring already swells to 180, the
    // three-ring outer radius.
    wave->setNum(3);
    EXPECT_TRUE(wave->isAnimating());
    ASSERT_EQ(wave->layers().size(), 1u);
    auto path = member(ring(0)->animationForKey(TAVOWaveView::kRingAnimationKey), "path");
    EXPECT_EQ(circleRadius(std::get<std::shared_ptr<const cg::Path>>(path->toValue)), 180);
    advance(10);
    EXPECT_EQ(wave->layers().size(), 3u);
}

TEST_F(TAVOWaveViewTest, RingsOutgrowingTheViewEndOnACircleAroundTheirCentre) {
    struct Case {
        cg::Point center;
        double room;
    };
    // The nearest edge decides; a centre on an edge leaves nothing to cut round.
    for (const Case c : {Case{center, 160}, Case{{100, 240}, 80}, Case{{0, 160}, 0}}) {
        SCOPED_TRACE(c.room);
        wave->startAnimation(5, false, c.center, 200, 0);
        auto clip = std::dynamic_pointer_cast<ca::ShapeLayer>(wave->layer()->mask());
        if (c.room == 0) {
            EXPECT_FALSE(clip);
        } else {
            ASSERT_TRUE(clip);
            EXPECT_EQ(circleRadius(clip->path), c.room);
        }
        // Stopping between cases lets each start begin from a stopped view.
        wave->stopAnimation();
    }
}

}  // namespace
}  // namespace keelbox::test
