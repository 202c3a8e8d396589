// The splash's two stages on the virtual clock and who hears their end.
#include <gtest/gtest.h>

#include "screens/home/TAVORouterStartupView.h"
#include "tests/support/Harness.h"

namespace keelbox::test {
namespace {

// Counts every startupAnimationStop call, so a test can check that the end was heard exactly once
// and not more.
struct EndListener : TAVORouterStartupViewDelegate {
    void startupAnimationStop() override { ++ends; }
    int ends = 0;
};

// The timeline on the virtual clock: the icon has risen by 0.6 s, the view is still animating at
// 1.9 s, and it has finished by 2.1 s. A further 5 s adds no second end call.
TEST(TAVORouterStartupViewTest, TheIconRisesThenTheNameIsRevealedAndTheEndIsHeardOnce) {
    auto splash = TAVORouterStartupView::create(cg::RectMake(0, 0, 320, 568));
    auto listener = std::make_shared<EndListener>();
    splash->setDelegate(listener);
    const auto name = splash->introduceView()->image();
    ASSERT_TRUE(name && splash->iconView()->image());
    // The 90-point icon is centred across the 320-point width: (320 - 90) / 2 = 115.
    EXPECT_EQ(splash->iconView()->frame(), cg::RectMake(115, 220, 90, 90));
    // The name starts zero wide but at the x that centres its full width, so growing its width to
    // the image's width reveals it in place.
    EXPECT_EQ(splash->introduceView()->frame(), cg::RectMake((320 - name->size().width) / 2, 220, 0, name->size().height));
    EXPECT_DOUBLE_EQ(splash->introduceView()->alpha(), 0.3);

    splash->startAnimation();
    EXPECT_TRUE(splash->isAnimating());
    advance(0.6);
    drainMainLoop();
    // A rise of 92 points from the starting y of 220.
    EXPECT_EQ(splash->iconView()->frame().origin.y, 128);
    EXPECT_EQ(listener->ends, 0);
    advance(1.3);
    drainMainLoop();
    EXPECT_TRUE(splash->isAnimating());
    advance(0.2);
    drainMainLoop();
    EXPECT_FALSE(splash->isAnimating());
    EXPECT_EQ(listener->ends, 1);
    EXPECT_EQ(splash->introduceView()->frame().size.width, name->size().width);
    EXPECT_DOUBLE_EQ(splash->introduceView()->alpha(), 1.0);
    advance(5);
    drainMainLoop();
    EXPECT_EQ(listener->ends, 1);
}

// Resetting the only shared_ptr frees the listener while the animation runs. The animation must
// still finish by 2.5 s without any call reaching the freed listener.
TEST(TAVORouterStartupViewTest, ADelegateFreedMeanwhileIsNotCalled) {
    auto splash = TAVORouterStartupView::create(cg::RectMake(0, 0, 320, 568));
    auto listener = std::make_shared<EndListener>();
    splash->setDelegate(listener);
    splash->startAnimation();
    listener.reset();
    advance(2.5);
    drainMainLoop();
    EXPECT_FALSE(splash->isAnimating());
}

}  // namespace
}  // namespace keelbox::test
