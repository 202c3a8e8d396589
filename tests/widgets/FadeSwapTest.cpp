// Swapping what shows at one place: the outgoing views fade in the first
// half and the incoming ones in the second, so that at no moment do both
// show; the new opacities hold at once and the completion follows the end.
#include <gtest/gtest.h>

#include "platform/ui/LayerPresentation.h"
#include "platform/ui/Label.h"
#include "tests/support/Harness.h"
#include "widgets/TAVOFadeSwap.h"

namespace keelbox::test {
namespace {

TEST(FadeSwap, WhatGoesIsGoneBeforeWhatComesShows) {
    auto place = ui::View::create(cg::RectMake(0, 0, 200, 40));
    auto before = ui::Label::create(place->bounds());
    before->setText("Checking the library");
    auto after = ui::Label::create(place->bounds());
    after->setText("Updating 10%");
    after->setAlpha(0);
    auto other = ui::Label::create(place->bounds());
    other->setAlpha(0);
    for (const auto& label : {before, after, other}) place->addSubview(label);

    int completions = 0;
    const double start = ca::currentMediaTime();
    TAVOFadeSwap::fade(0.4, {{before, 0}, {after, 1}, {other, 0}}, [&](bool finished) {
        EXPECT_TRUE(finished);
        ++completions;
    });
    EXPECT_EQ(before->alpha(), 0);
    EXPECT_EQ(after->alpha(), 1);
    EXPECT_EQ(other->alpha(), 0);

    bool sawBefore = false, sawAfter = false;
    for (double t = 0.02; t < 0.4; t += 0.02) {
        auto undo = ca::LayerPresentation::apply(place->layer(), start + t);
        const double shownBefore = before->layer()->opacity();
        const double shownAfter = after->layer()->opacity();
        undo();
        EXPECT_TRUE(shownBefore == 0 || shownAfter == 0) << "both texts show at " << t << ": " << shownBefore << ", "
                                                         << shownAfter;
        sawBefore = sawBefore || shownBefore > 0.1;
        sawAfter = sawAfter || shownAfter > 0.1;
    }
    EXPECT_TRUE(sawBefore) << "the old text fades, it does not vanish";
    EXPECT_TRUE(sawAfter) << "the new text fades in";
    advance(0.3);
    EXPECT_EQ(completions, 0);
    advance(0.2);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace keelbox::test
