// The warning and router-lost backgrounds carry white texts of every size (the
// headline, the small status lines, the navigation bar's buttons) and
// white figures, from corner to corner: each end of each gradient must
// keep white readable at the contrast small text needs.
#include <gtest/gtest.h>

#include <cmath>

#include "screens/safety/TAVOSafetyStyle.h"

namespace keelbox::test {
namespace {

// Small text needs 4.5:1 against its background to read.
constexpr double kSmallTextContrast = 4.5;

double linear(double component) {
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

double luminance(const ui::Color& c) {
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(const ui::Color& a, const ui::Color& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SafetyColours, WhiteReadsOnEveryEndOfTheWarningAndLostLevels) {
    struct Level {
        const char* name;
        TAVOSafetyStyle::Gradient gradient;
    };
    const Level levels[] = {{"warning", TAVOSafetyStyle::warningGradient()},
                            {"danger", TAVOSafetyStyle::dangerGradient()},
                            {"router lost", TAVOSafetyStyle::lostGradient()}};
    const ui::Color text = ui::Color::whiteColor();
    for (const auto& level : levels) {
        EXPECT_GE(contrast(text, level.gradient.topLeft), kSmallTextContrast) << level.name << " top left";
        EXPECT_GE(contrast(text, level.gradient.bottomRight), kSmallTextContrast) << level.name << " bottom right";
    }
}

// The counters inside the safe level's white headlines ("Risky sites
// stopped: 12", "9 devices nearby") are figures a user reads: they keep
// small text's contrast at either end of the safe green.
TEST(SafetyColours, TheCountersReadOnEveryEndOfTheSafeGreen) {
    const auto safe = TAVOSafetyStyle::safeGradient();
    EXPECT_GE(contrast(TAVOSafetyStyle::safeFigure(), safe.topLeft), kSmallTextContrast);
    EXPECT_GE(contrast(TAVOSafetyStyle::safeFigure(), safe.bottomRight), kSmallTextContrast);
}

// The rows' values beside their green figures ("3 blocked", "On") are read
// on the rows' white cells.
TEST(SafetyColours, TheRowsQuietValuesReadOnTheirWhiteCells) {
    EXPECT_GE(contrast(TAVOSafetyStyle::quietGrey(), ui::Color::whiteColor()), kSmallTextContrast);
}

// The measure itself, on pairs whose contrast is known.
TEST(SafetyColours, ContrastMeasuresKnownPairs) {
    EXPECT_NEAR(contrast(ui::Color::whiteColor(), ui::Color::blackColor()), 21.0, 1e-9);
    EXPECT_NEAR(contrast(ui::Color::whiteColor(), ui::Color::whiteColor()), 1.0, 1e-9);
    EXPECT_NEAR(contrast(ui::Color::whiteColor(), ui::Color::rgb255(118, 118, 118)), 4.54, 0.01);
}

}  // namespace
}  // namespace keelbox::test
