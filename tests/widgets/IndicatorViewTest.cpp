// The count badge's text and visibility, and the header strips and the
// join announcement built on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/app/TAVOImageGetter.h"
#include "core/app/TAVOLocalizedString.h"
#include "platform/foundation/StringUtils.h"
#include "platform/graphics/StringDrawing.h"
#include "tests/support/Harness.h"
#include "widgets/IndicatorView.h"
#include "widgets/TAVODevicesCountIndicator.h"
#include "widgets/TAVONewDeviceJoinIndicator.h"

namespace keelbox::test {
namespace {

// Suffix the badge adds after the maximum when a count goes above it. With the default maximum of
// 99, a count of 100 reads 99 followed by this mark.
const std::string kPlus = "\u207A";

// Each case starts from a new badge that already shows 7, so cases that leave the text alone
// expect 7. Zero hides the badge but keeps that text, -1 shows the word new, and other negatives
// change neither text nor visibility.
TEST(IndicatorViewTest, CountsSetTheTextAndVisibilityAsTheFlagsAllow) {
    struct Case {
        std::string name;
        std::function<void(IndicatorView&)> before;
        int count;
        std::string text;
        bool hidden;
    };
    const std::vector<Case> cases = {
        {"one", nullptr, 1, "1", false},
        {"the maximum", nullptr, 99, "99", false},
        {"above the maximum", nullptr, 100, "99" + kPlus, false},
        {"far above", nullptr, 150, "99" + kPlus, false},
        {"new", nullptr, -1, "new", false},
        {"zero hides and keeps the text", nullptr, 0, "7", true},
        {"zero with force-show", [](IndicatorView& v) { v.setForceShow(true); }, 0, "7", false},
        {"force-hidden changes the text only", [](IndicatorView& v) { v.setForceHidden(true); }, 5, "5", true},
        {"other negatives change nothing", [](IndicatorView& v) { v.setHidden(true); }, -7, "7", true},
        {"a lower maximum", [](IndicatorView& v) { v.setMaxCount(9); }, 12, "9" + kPlus, false},
    };
    for (const auto& c : cases) {
        auto badge = IndicatorView::create(cg::RectMake(0, 0, 24, 16));
        // This runs before the case's hook, so a flag the hook sets applies only to the count
        // under test.
        badge->setCount(7);
        if (c.before) c.before(*badge);
        badge->setCount(c.count);
        // count() reports the value passed in, not the capped one: 150 stays 150 while the label
        // reads 99 with the suffix.
        EXPECT_EQ(badge->count(), c.count) << c.name;
        EXPECT_EQ(badge->textLabel()->text(), c.text) << c.name;
        EXPECT_EQ(badge->isHidden(), c.hidden) << c.name;
    }
}

TEST(IndicatorViewTest, MaximumAndForceFlagsApplyAsTheyChange) {
    auto badge = IndicatorView::create(cg::RectMake(0, 0, 24, 16));
    EXPECT_EQ(badge->maxCount(), 99);
    EXPECT_FALSE(badge->isHidden());
    badge->setCount(12);
    // Lowering the maximum relabels at once: 12 is already above 9, so the text becomes 9 with the
    // suffix without another setCount.
    badge->setMaxCount(9);
    EXPECT_EQ(badge->textLabel()->text(), "9" + kPlus);

    badge->setForceHidden(true);
    EXPECT_TRUE(badge->isHidden());
    badge->setForceHidden(false);
    EXPECT_TRUE(badge->isHidden());  // clearing the flag reveals nothing
    badge->setContent("hot");
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->textLabel()->text(), "hot");

    badge->setCount(0);
    EXPECT_TRUE(badge->isHidden());
    badge->setForceShow(true);
    EXPECT_FALSE(badge->isHidden());
    badge->setForceShow(false);
    EXPECT_FALSE(badge->isHidden());
}

// For a 320-wide strip the button is inset 25 on both sides (25 + 270 + 25 = 320), and the text
// runs from 34 to 285.
TEST(IndicatorViewTest, HeaderStripsLayTheirPartsOutFromTheirSize) {
    auto strip = TAVOCellIndicator::create(cg::RectMake(0, 0, 320, 40));
    EXPECT_EQ(strip->bgButton()->frame(), cg::RectMake(25, 0, 270, 40));
    EXPECT_EQ(strip->appender()->frame(), cg::RectMake(269, 0, 7, 40));
    EXPECT_EQ(strip->content()->frame(), cg::RectMake(34, 0, 251, 40));

    auto devices = TAVODevicesCountIndicator::create(cg::RectMake(0, 0, 320, 40));
    EXPECT_EQ(devices->content()->frame(), cg::RectMake(82, 0, 178, 40));
    // The starting text is the localized format with its %d filled by 0, so a new strip counts no
    // devices.
    EXPECT_EQ(devices->content()->text(), ns::str::replacingOccurrences(TAVOLocalizedString("currently has %d devices in router network"), "%d", "0"));
    devices->setDevicesCount(12);
    EXPECT_NE(devices->content()->text().find("12"), std::string::npos);

    // A text too long for its place moves the icon left, never past where
    // a plain strip's text starts, until the text fits.
    for (int count : {12, 1200, 120000000}) {
        devices->setDevicesCount(count);
        const auto& content = *devices->content();
        const double needed = ct::sizeWithFont(content.text(), content.font().ctFont()).width;
        // The icon sits 9 points left of the text and is 24 wide, so its x follows from the text's
        // x. With the text at 82, the icon starts at 49.
        const double iconX = content.frame().origin.x - 9 - 24;
        EXPECT_GE(iconX, 34) << count;
        // Once the icon is pinned at 34 the text may still be too long, so the width check applies
        // only while the icon still has room to move.
        if (iconX > 34) {
            EXPECT_GE(content.frame().size.width, needed) << count;
        }
        // Only the left edge moves; the right edge stays at 260 for every count.
        EXPECT_EQ(cg::RectGetMaxX(content.frame()), 260) << count;
    }
}

TEST(IndicatorViewTest, JoinAnnouncementsCountUpAndZeroResetsWithoutRedrawing) {
    auto join = TAVONewDeviceJoinIndicator::create(cg::RectMake(0, 0, 180, 180));
    const std::string one = TAVOLocalizedString("one device requests to join");
    const std::string many = TAVOLocalizedString("multi-device requests to join");
    EXPECT_EQ(join->titleLabel()->frame(), cg::RectMake(0, 144, 210, 20));

    // The first argument adds to the count and the second picks the device icon. With one request,
    // the title is the single-device text.
    join->setDeviceJoin(1, 0);
    EXPECT_EQ(join->titleLabel()->text(), one);
    EXPECT_EQ(join->iconErrorIndicator()->image(), TAVOImageGetter::getDeviceIconByType(0));
    join->setDeviceJoin(2, 0);
    // The counts add up, 1 + 2 = 3. Above one, the title takes the count as a prefix and the icon
    // switches to the fixed multi-join image.
    EXPECT_EQ(join->count(), 3);
    EXPECT_EQ(join->titleLabel()->text(), "3" + many);
    EXPECT_EQ(join->iconErrorIndicator()->image(), ui::Image::imageNamed("icon_multi_join_reminder_mywifi"));

    // Zero resets the count but leaves the title and icon showing the last announcement.
    join->setDeviceJoin(0, 0);
    EXPECT_EQ(join->count(), 0);
    EXPECT_EQ(join->titleLabel()->text(), "3" + many);

    join->setCount(1);
    // A negative number leaves the set count of 1 unchanged but still redraws. The title goes back
    // to the single-device text, with the icon for type 2.
    join->setDeviceJoin(-1, 2);
    EXPECT_EQ(join->count(), 1);
    EXPECT_EQ(join->titleLabel()->text(), one);
    EXPECT_EQ(join->iconErrorIndicator()->image(), TAVOImageGetter::getDeviceIconByType(2));
}

}  // namespace
}  // namespace keelbox::test
