// The splash's two stages on the virtual clock and who hears their end;
// the welcome panel's info line and spinner.
#include <gtest/gtest.h>

#include <algorithm>

#include "screens/home/TAVORouterStartupView.h"
#include "screens/home/TAVOWelcomeView.h"
#include "tests/support/Harness.h"

namespace keelbox::test {
namespace {

// Counts how often the splash reports that its animation stopped.
struct EndListener : TAVORouterStartupViewDelegate {
    void startupAnimationStop() override { ++ends; }
    int ends = 0;
};

TEST(TAVORouterStartupViewTest, TheIconRisesThenTheNameIsRevealedAndTheEndIsHeardOnce) {
    // A 320 by 568 frame; the positions below follow from its width.
    auto splash = TAVORouterStartupView::create(cg::RectMake(0, 0, 320, 568));
    auto listener = std::make_shared<EndListener>();
    splash->setDelegate(listener);
    const auto name = splash->introduceView()->image();
    ASSERT_TRUE(name && splash->iconView()->image());
    // The 90-point icon is centred across the width: (320 − 90) / 2 = 115.
    EXPECT_EQ(splash->iconView()->frame(), cg::RectMake(115, 220, 90, 90));
    // The name view starts centred for the name picture's full width but zero wide and at alpha
    // 0.3, so nothing of it shows yet.
    EXPECT_EQ(splash->introduceView()->frame(), cg::RectMake((320 - name->size().width) / 2, 220, 0, name->size().height));
    EXPECT_DOUBLE_EQ(splash->introduceView()->alpha(), 0.3);

    splash->startAnimation();
    EXPECT_TRUE(splash->isAnimating());
    // After the first 0.6 s the icon has risen from y 220 to 128, and no end is reported.
    advance(0.6);
    drainMainLoop();
    EXPECT_EQ(splash->iconView()->frame().origin.y, 128);
    EXPECT_EQ(listener->ends, 0);
    // At 1.9 s the animation still runs; by 2.1 s it has ended and the end is reported once.
    advance(1.3);
    drainMainLoop();
    EXPECT_TRUE(splash->isAnimating());
    advance(0.2);
    drainMainLoop();
    EXPECT_FALSE(splash->isAnimating());
    EXPECT_EQ(listener->ends, 1);
    // The name is now shown at full width and full opacity.
    EXPECT_EQ(splash->introduceView()->frame().size.width, name->size().width);
    EXPECT_DOUBLE_EQ(splash->introduceView()->alpha(), 1.0);
    // Five more seconds bring no second report.
    advance(5);
    drainMainLoop();
    EXPECT_EQ(listener->ends, 1);
}

TEST(TAVORouterStartupViewTest, ADelegateFreedMeanwhileIsNotCalled) {
    auto splash = TAVORouterStartupView::create(cg::RectMake(0, 0, 320, 568));
    auto listener = std::make_shared<EndListener>();
    splash->setDelegate(listener);
    splash->startAnimation();
    // The test drops its reference before the animation ends; the splash must still finish at 2.5
    // s.
    listener.reset();
    advance(2.5);
    drainMainLoop();
    EXPECT_FALSE(splash->isAnimating());
}

TEST(TAVOWelcomeViewTest, TheInfoLineShowsANameOrAnErrorAndOnlyAnEmptyNameClearsIt) {
    auto welcome = TAVOWelcomeView::create(cg::RectMake(0, 0, 320, 400));
    // The welcome line is 16 high at y 66 across the full width.
    EXPECT_EQ(welcome->welcomeLabel()->frame(), cg::RectMake(0, 66, 320, 16));
    // No info line exists until there is something to show.
    EXPECT_FALSE(welcome->infoLabel());

    welcome->setErrorInfo("");  // nothing to show: no line is made
    EXPECT_FALSE(welcome->infoLabel());
    // A name creates the line; a later empty error leaves the name as it is.
    welcome->setArdoWifiSSID("Keelbox-5G");
    ASSERT_TRUE(welcome->infoLabel());
    EXPECT_EQ(welcome->infoLabel()->text(), "Keelbox-5G");
    welcome->setErrorInfo("");
    EXPECT_EQ(welcome->infoLabel()->text(), "Keelbox-5G");
    // An error replaces the name, and only an empty name clears the line.
    welcome->setErrorInfo("No router answers");
    EXPECT_EQ(welcome->infoLabel()->text(), "No router answers");
    welcome->setArdoWifiSSID("");
    EXPECT_EQ(welcome->infoLabel()->text(), "");
}

TEST(TAVOWelcomeViewTest, APictureRestartsTheSpinnerUnderTheWiFiPictureAndNullStopsIt) {
    auto welcome = TAVOWelcomeView::create(cg::RectMake(0, 0, 320, 400));
    auto picture = ui::Image::imageNamed("loadingIcon_white");
    ASSERT_TRUE(picture);
    // Setting a picture creates the spinner view and starts it.
    welcome->setIndicator(picture);
    ASSERT_TRUE(welcome->indicatorView());
    // Under the Wi-Fi picture, but never past the panel's bottom edge.
    const cg::Rect wifi = welcome->welcomeImageView()->frame();
    // The spinner band is the picture's height plus 20, placed at the Wi-Fi picture's bottom but
    // moved up to 400 minus that height if it would run past the panel.
    const double height = picture->size().height + 20;
    EXPECT_EQ(welcome->indicatorView()->frame(),
              cg::RectMake(0, std::min(wifi.origin.y + wifi.size.height, 400 - height), 320, height));
    EXPECT_LE(cg::RectGetMaxY(welcome->indicatorView()->frame()), 400);
    EXPECT_TRUE(welcome->indicatorView()->isAnimating());
    // A null picture stops the spinner and takes the picture off its circle.
    welcome->setIndicator(nullptr);
    EXPECT_FALSE(welcome->indicatorView()->isAnimating());
    EXPECT_FALSE(welcome->indicatorView()->circleImageView()->image());
}

}  // namespace
}  // namespace keelbox::test
