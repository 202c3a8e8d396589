// The progress HUD's box arithmetic, on the fake font metrics: narrow
// characters are half an em wide, a line is one em high (the label's bold
// 16 points: 8 x 16 per character; the details' bold 12: 6 x 12).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/GlyphMetrics.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "tests/support/Harness.h"
#include "uikit/PGProgressHUD.h"

namespace keelbox::test {
namespace {

// Each case holds its inputs followed by its expected frames; a label or details text left empty
// skips that frame check, and a zero minSize sets no minimum.
struct LayoutCase {
    std::string name;
    cg::Size host;
    int mode;
    std::optional<cg::Size> customView;
    std::string label;
    std::string details;
    bool square = false;
    cg::Size minSize{};
    // Expected.
    cg::Size box;
    cg::Rect boxRect;
    cg::Rect labelFrame;
    cg::Rect detailsFrame;
};

TEST(ProgressHUDLayout, BoxAndElementsFollowTheTextsIndicatorAndLimits) {
    // Fake metrics stay in effect for the whole test: 8 x 16 points per label character and 6 x 12
    // per details character.
    ct::ScopedFakeMetrics fake;
    // 20 words of "abcd": at most 19 characters (114 points) to a 120-point line.
    std::string longDetails;
    // Twenty copies of "abcd ", 100 characters including the trailing spaces.
    for (int i = 0; i < 20; ++i) longDetails += "abcd ";
    // Worked example, "spinner and label": the 96 x 97 box centres at ((320 - 96) / 2, (568 - 97)
    // / 2), giving (112, 235.5), which is stored as 236. The label sits 20 in from the box at x
    // 132, and at y 297 = 236 + 20 + 37 + 4. In "minimum size", "Hi" gives 16 + 40 = 56 each way;
    // the minimum raises only the width, to 120, so the label centres at 100 + (120 - 16) / 2 =
    // 152. In "texts only", "Saved" is 30 wide inside a 32-wide column, so its x is 144 + 1.
    const std::vector<LayoutCase> cases = {
        {.name = "spinner and label",
         .host = {320, 568},
         .mode = PGProgressHUDModeIndeterminate,
         .label = "Loading",
         // 56 x (37 + 4 + 16), plus 20 around
         .box = {96, 97},
         .boxRect = {{112, 236}, {96, 97}},
         .labelFrame = {{132, 297}, {56, 16}}},
        {.name = "square custom view",
         .host = {320, 568},
         .mode = PGProgressHUDModeCustomView,
         .customView = cg::Size{60, 20},
         .square = true,
         .box = {100, 100},
         .boxRect = {{110, 234}, {100, 100}}},
        {.name = "minimum size",
         .host = {320, 568},
         .mode = PGProgressHUDModeText,
         .label = "Hi",
         .minSize = {120, 50},
         .box = {120, 56},
         .boxRect = {{100, 256}, {120, 56}},
         .labelFrame = {{152, 276}, {16, 16}}},
        {.name = "texts only",
         .host = {320, 568},
         .mode = PGProgressHUDModeText,
         .label = "Done",
         .details = "Saved",
         // 32 x (16 + 4 + 12), plus 20 around
         .box = {72, 72},
         .boxRect = {{124, 248}, {72, 72}},
         .labelFrame = {{144, 268}, {32, 16}},
         .detailsFrame = {{145, 288}, {30, 12}}},
        {.name = "details cut to the height left",
         .host = {200, 150},
         .mode = PGProgressHUDModeText,
         .details = longDetails,
         // 150 - 4 - 4 x 20 leaves 66 points: five lines of 12
         .box = {154, 100},
         .boxRect = {{23, 25}, {154, 100}},
         .detailsFrame = {{43, 45}, {114, 60}}},
        {.name = "details balanced over their lines",
         .host = {320, 568},
         .mode = PGProgressHUDModeText,
         // 41 characters: at the full 240 points six words and one alone;
         // balanced, four and three (23 characters)
         .details = "abcde abcde abcde abcde abcde abcde abcde",
         .box = {178, 64},
         .boxRect = {{71, 252}, {178, 64}},
         .detailsFrame = {{91, 272}, {138, 24}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host and HUD for each case, so no setting carries over from the previous case.
        auto host = ui::View::create(cg::Rect{{0, 0}, c.host});
        auto hud = PGProgressHUD::createWithView(host);
        host->addSubview(hud);
        hud->setMode(c.mode);
        if (c.customView) hud->setCustomView(ui::View::create(cg::Rect{{0, 0}, *c.customView}));
        hud->setLabelText(c.label);
        hud->setDetailsLabelText(c.details);
        hud->setSquare(c.square);
        hud->setMinSize(c.minSize);
        // Layout runs once, after every input is set.
        hud->layoutIfNeeded();

        EXPECT_EQ(hud->size(), c.box);
        // The box is centred in the HUD's bounds; the square custom view case gives (320 - 100) /
        // 2 = 110 and (568 - 100) / 2 = 234.
        EXPECT_EQ(hud->getBoxRect(hud->bounds()), c.boxRect);
        if (!c.label.empty()) {
            EXPECT_EQ(hud->label()->frame(), c.labelFrame);
        }
        if (!c.details.empty()) {
            EXPECT_EQ(hud->detailsLabel()->frame(), c.detailsFrame);
        }
        if (c.mode == PGProgressHUDModeText) {
            EXPECT_FALSE(hud->indicator()) << "text mode shows no indicator";
            // In text mode the only subviews are the two labels.
            EXPECT_EQ(hud->subviews().size(), 2u);
        }
    }
}

TEST(ProgressHUDLayout, IndicatorFollowsTheModeAndKeepsTheSameCustomView) {
    auto host = ui::View::create(cg::RectMake(0, 0, 320, 568));
    auto hud = PGProgressHUD::createWithView(host);
    // A new HUD starts with an activity indicator.
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::ActivityIndicatorView>(hud->indicator()));
    auto custom = ui::View::create(cg::RectMake(0, 0, 40, 40));
    hud->setCustomView(custom);
    hud->setMode(PGProgressHUDModeCustomView);
    EXPECT_EQ(hud->indicator(), custom);
    // Setting the same custom view and mode a second time must keep that view as the indicator,
    // still inside the HUD.
    hud->setCustomView(custom);
    hud->setMode(PGProgressHUDModeCustomView);
    EXPECT_EQ(hud->indicator(), custom);
    EXPECT_EQ(custom->superview(), hud);
    hud->setMode(PGProgressHUDModeText);
    EXPECT_FALSE(hud->indicator());
    // Text mode drops the indicator and takes the custom view out of the HUD.
    EXPECT_FALSE(custom->superview());
}

}  // namespace
}  // namespace keelbox::test
