// The welcome panel: its info line, its Wi-Fi picture and its spinner under
// the two ways the screens lay it out (a greeting over a picture band with
// the spinner under it; a picture that hugs its image with the spinner over
// it).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Image.h"
#include "tests/support/Harness.h"
#include "widgets/TAVOWelcomeView.h"

namespace keelbox::test {
namespace {


// The spinner image handed to setIndicator in the layout test.
constexpr const char* kSpinner = "loadingIcon_white";

// This layout puts a greeting and a name image over the picture band, with a single-line info
// label. The name and error colours are the same here.
TAVOWelcomeLayout greetingLayout() {
    TAVOWelcomeLayout layout;
    layout.greeting = "Welcome";
    layout.greetingY = 66;
    layout.greetingHeight = 16;
    layout.greetingFontSize = 15;
    layout.nameImage = "loadingpage_bgname_onlight";
    layout.nameScale = 0.8;
    layout.nameGap = 11;
    layout.pictureGap = 30;
    layout.pictureBottomRoom = 58;
    layout.spinnerExtraHeight = 20;
    layout.infoHeight = 15;
    layout.infoFontSize = 14;
    layout.nameColor = ui::Color::white(0.2);
    layout.errorColor = ui::Color::white(0.2);
    return layout;
}

// This layout has no greeting, and the picture takes its image's width. The info label is two
// lines tall, inset 15 on each side and placed 10 below the picture, with a distinct error colour.
TAVOWelcomeLayout huggingLayout() {
    TAVOWelcomeLayout layout;
    layout.pictureGap = 64;
    layout.pictureBottomRoom = 104;
    layout.pictureHugsImage = true;
    layout.spinnerExtraHeight = 20;
    layout.infoInset = 15;
    layout.infoGap = 10;
    layout.infoHeight = 40;
    layout.infoFontSize = 15;
    layout.infoLines = 2;
    layout.nameColor = ui::Color::white(0.4);
    layout.errorColor = ui::Color::rgb255(241, 120, 87);
    return layout;
}

TEST(TAVOWelcomeViewTest, TheInfoLineShowsANameOrAnErrorInItsColourAndOnlyAnEmptyNameClearsIt) {
    auto welcome = TAVOWelcomeView::create(cg::RectMake(0, 0, 320, 400), huggingLayout());
    // The info label is made lazily. An empty error or an empty SSID given before any text exists
    // creates none.
    EXPECT_FALSE(welcome->infoLabel());
    welcome->setErrorInfo("");  // nothing to show: no line is made
    welcome->setArdoWifiSSID("");
    EXPECT_FALSE(welcome->infoLabel());

    welcome->setArdoWifiSSID("Keelbox-5G");
    ASSERT_TRUE(welcome->infoLabel());
    EXPECT_EQ(welcome->infoLabel()->text(), "Keelbox-5G");
    EXPECT_EQ(welcome->infoLabel()->textColor(), ui::Color::white(0.4));
    // An empty error leaves the shown name in place. A real error replaces it and switches to the
    // error colour. An empty SSID then clears the text.
    welcome->setErrorInfo("");
    EXPECT_EQ(welcome->infoLabel()->text(), "Keelbox-5G");
    welcome->setErrorInfo("No router answers");
    EXPECT_EQ(welcome->infoLabel()->text(), "No router answers");
    EXPECT_EQ(welcome->infoLabel()->textColor(), ui::Color::rgb255(241, 120, 87));
    welcome->setArdoWifiSSID("");
    EXPECT_EQ(welcome->infoLabel()->text(), "");
    // The line stays under the picture, inset on both sides.
    EXPECT_EQ(welcome->infoLabel()->frame(),
              cg::RectMake(15, cg::RectGetMaxY(welcome->welcomeImageView()->frame()) + 10, 290, 40));
}

TEST(TAVOWelcomeViewTest, ThePictureAndTheSpinnerSitWhereTheLayoutPutsThemAndTheSpinnerRestartsAndStops) {
    auto spinner = ui::Image::imageNamed(kSpinner);
    auto wifi = ui::Image::imageNamed(TAVOWelcomeView::kWelcomeImageName);
    ASSERT_TRUE(spinner && wifi);
    const cg::Rect panel = cg::RectMake(0, 0, 320, 400);
    struct Row {
        const char* name;
        TAVOWelcomeLayout layout;
    };
    for (const auto& row : {Row{"greeting", greetingLayout()}, Row{"hugging", huggingLayout()}}) {
        SCOPED_TRACE(row.name);
        auto welcome = TAVOWelcomeView::create(panel, row.layout);
        const cg::Rect picture = welcome->welcomeImageView()->frame();
        // The picture's image is in the middle of its band in both layouts.
        const double greetingBottom = cg::RectGetMaxY(welcome->nameImageView()->frame());
        // For the hugging layout, the band starts at 0 + 64 and is 400 - 104 = 296 tall, so the
        // picture's middle is at 64 + 148 = 212. With a greeting, both the top and the height are
        // measured from the name image's bottom.
        const double bandTop = (row.layout.greeting.empty() ? 0 : greetingBottom) + row.layout.pictureGap;
        const double bandHeight =
            400 - (row.layout.greeting.empty() ? 0 : greetingBottom) - row.layout.pictureBottomRoom;
        EXPECT_DOUBLE_EQ(cg::RectGetMidY(picture), bandTop + bandHeight / 2);
        EXPECT_DOUBLE_EQ(cg::RectGetMidX(picture), 160);
        // A hugging picture takes its image's own width. Otherwise it spans the panel's full 320.
        EXPECT_EQ(picture.size.width, row.layout.pictureHugsImage ? wifi->size().width : 320);

        welcome->setIndicator(spinner);
        ASSERT_TRUE(welcome->indicatorView());
        const cg::Rect turning = welcome->indicatorView()->frame();
        // The spinner spans the panel and is 20 taller than its image. It sits at the picture's
        // bottom unless that would push it past 400, in which case it is lifted to end exactly at
        // 400.
        EXPECT_EQ(turning.size, cg::SizeMake(320, spinner->size().height + row.layout.spinnerExtraHeight));
        EXPECT_DOUBLE_EQ(turning.origin.y, std::min(cg::RectGetMaxY(picture), 400 - turning.size.height));
        EXPECT_LE(cg::RectGetMaxY(turning), 400) << "never past the panel's bottom edge";
        EXPECT_TRUE(welcome->isSpinning());

        // A layout pass keeps everything where it is.
        welcome->layoutIfNeeded();
        // Forcing a second layout pass must not move the picture or the spinner from where
        // creation put them.
        welcome->setNeedsLayout();
        welcome->layoutIfNeeded();
        EXPECT_EQ(welcome->welcomeImageView()->frame(), picture);
        EXPECT_EQ(welcome->indicatorView()->frame(), turning);

        // A null indicator stops the spinning and clears the circle image. The indicator view
        // itself stays, since it is still dereferenced.
        welcome->setIndicator(nullptr);
        EXPECT_FALSE(welcome->isSpinning());
        EXPECT_FALSE(welcome->indicatorView()->circleImageView()->image());
    }
}

}  // namespace
}  // namespace keelbox::test
