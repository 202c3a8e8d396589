// The speed strip: the speed texts split into number and unit, the text
// colour of each level, and where the halves' parts sit.
#include <gtest/gtest.h>

#include <cmath>

#include "screens/home/TAVORouterStatusView.h"
#include "screens/home/TAVOSpeedIndicator.h"
#include "tests/screens/home/HomeViewTestSupport.h"

namespace keelbox::test {
namespace {

// The fixture builds a 320 by 50 strip and puts it on screen through show(), so each test starts
// with fresh labels and zero speeds.
class SpeedIndicatorTest : public HomeViewTest {
protected:
    void SetUp() override {
        HomeViewTest::SetUp();
        strip = show(TAVOSpeedIndicator::create(cg::RectMake(0, 518, 320, 50)));
    }
    TAVOSpeedIndicatorPtr strip;
};

TEST_F(SpeedIndicatorTest, SpeedsShowAsANumberAndAUnit) {
    struct Case {
        double bytesPerSecond;
        std::string value;
        std::string unit;
    };
    // The unit switches only above a full 1024 KB: 1048576 bytes stays "1024" KB/s, one byte more
    // is "1.00" MB/s. Negative speeds read as 0. Fewer decimals are kept as the number grows: 5.25
    // keeps two, 15.5 one, 150 none.
    const Case cases[] = {
        {0, "0", "KB/s"},
        {-20, "0", "KB/s"},
        {1048576, "1024", "KB/s"},
        {1048577, "1.00", "MB/s"},
        {150 * 1024, "150", "KB/s"},
        {15.5 * 1024, "15.5", "KB/s"},
        {5.25 * 1024, "5.25", "KB/s"},
        {3.0 * 1024 * 1024 * 1024, "3.00", "GB/s"},
    };
    for (const Case& c : cases) {
        // Both halves get the same speed, so one table of cases checks the average and the top
        // figures alike.
        strip->setAvgSpeed(c.bytesPerSecond);
        strip->setTopSpeed(c.bytesPerSecond);
        EXPECT_EQ(strip->avgValueLabel()->text(), c.value) << c.bytesPerSecond;
        EXPECT_EQ(strip->avgUnit()->text(), c.unit) << c.bytesPerSecond;
        EXPECT_EQ(strip->topSpeedValueLabel()->text(), c.value) << c.bytesPerSecond;
        EXPECT_EQ(strip->topUnit()->text(), c.unit) << c.bytesPerSecond;
    }
    // The captions do not depend on the speed, so checking them once after the loop is enough.
    EXPECT_EQ(strip->avgText()->text(), L("avg speed"));
    EXPECT_EQ(strip->topText()->text(), L("top speed"));
}

// The strip lies on the darker end of the dashboard's gradient, under its
// own dark veil: its figures and their small units must read there.
TEST_F(SpeedIndicatorTest, TheTextTakesTheColourOfTheLevelReadableOnItAndABreakdownClearsBothSpeeds) {
    // This is the sRGB linearisation and relative luminance of the WCAG contrast formula, so the
    // check below is the WCAG ratio of at least 4.5 for normal text.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto luminance = [&](double r, double g, double b) {
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    // The strip's own background is the veil. Only its alpha is used, because it is taken to be
    // black.
    const ui::Color veil = *strip->backgroundColor();
    for (int level : {1, 2, 3, 4, 7, 10}) {
        SCOPED_TRACE(level);
        // The speeds are set again before each level, so the clearing done by level 10 is seen on
        // fresh values, not on values left by an earlier level.
        strip->setAvgSpeed(2048);
        strip->setTopSpeed(4096);
        strip->setLevel(level);
        const ui::Color color = TAVOSpeedIndicator::textColorForLevel(level);
        for (const auto& label : {strip->avgValueLabel(), strip->topSpeedValueLabel(), strip->avgUnit(),
                                  strip->topUnit(), strip->avgText(), strip->topText()})
            EXPECT_EQ(label->textColor(), color);
        // Level 7 is measured against level 1's gradient. Every other level is measured against
        // its own.
        const auto gradient = TAVORouterStatusView::gradientColorsForLevel(level == 7 ? 1 : level);
        ASSERT_TRUE(gradient);
        const ui::Color& end = gradient->second;
        // A black veil of alpha a leaves 1 - a of the colour below it. For example, alpha 0.4
        // keeps 60% of each channel of the gradient's end colour.
        const double keep = 1 - veil.alpha();  // the veil is black
        const double ground = luminance(end.red() * keep, end.green() * keep, end.blue() * keep);
        const double text = luminance(color.red(), color.green(), color.blue());
        // The ratio puts the text on top, so it also requires the text to be lighter than the
        // veiled ground.
        EXPECT_GE((text + 0.05) / (ground + 0.05), 4.5);
        const bool cleared = level == 10;
        EXPECT_EQ(strip->avgSpeed(), cleared ? 0 : 2048);
        EXPECT_EQ(strip->topSpeed(), cleared ? 0 : 4096);
        // 2048 bytes per second is 2 KB/s, shown as "2.00". Level 10 instead leaves both speeds at
        // 0.
        EXPECT_EQ(strip->avgValueLabel()->text(), cleared ? "0" : "2.00");
    }
}

TEST_F(SpeedIndicatorTest, EachHalfCentresItsNumberWithUnitAndCaptionBesideIt) {
    strip->setAvgSpeed(150 * 1024);
    // The frames below are only set by layout, so layout is forced before they are read.
    strip->layoutIfNeeded();
    const cg::Rect value = strip->avgValueLabel()->frame();
    const cg::Rect unit = strip->avgUnit()->frame();
    const cg::Rect caption = strip->avgText()->frame();
    // The number fills the strip's full 50-point height. The unit sits at y 12, at least 4 points
    // right of the number, and the caption sits under it at y 25 on the same x. The whole average
    // indicator stays left of the 160-point middle, and the top half starts there. Each tap area
    // covers exactly one half.
    EXPECT_EQ(value.origin.y, 0);
    EXPECT_EQ(value.size.height, 50);
    EXPECT_GE(unit.origin.x, cg::RectGetMaxX(value) + 4);
    EXPECT_EQ(unit.origin.y, 12);
    EXPECT_EQ(caption.origin.x, unit.origin.x);
    EXPECT_EQ(caption.origin.y, 25);
    EXPECT_LT(cg::RectGetMaxX(strip->avgIndicator()->frame()), 160);
    EXPECT_GE(strip->topSpeedValueLabel()->frame().origin.x, 160);
    EXPECT_EQ(strip->avgSpeedBtn()->frame(), cg::RectMake(0, 0, 160, 50));
    EXPECT_EQ(strip->topSpeedBtn()->frame(), cg::RectMake(160, 0, 160, 50));
}

}  // namespace
}  // namespace keelbox::test
