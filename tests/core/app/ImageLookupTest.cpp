/*
 * Checks the table-driven lookups that turn screen names, quality levels, error codes, device
 * types and model ids into status bar styles, colour states and named images, plus the rule that
 * picks the name shown for a device. Each test states expected image names as text, so a wrong
 * image and a missing one both show as a name mismatch. The breakdown-error table is checked
 * through two getters, which must agree code for code.
 */
#include <gtest/gtest.h>

#include "core/app/TAVOImageGetter.h"
#include "core/app/TAVOStatusTextColorUtility.h"
#include "core/errors/TAVORouterErrorUtility.h"
#include "platform/ui/Image.h"

namespace {
// A null image becomes "<nil>", so an absent image compares as text instead of dereferencing null.
std::string nameOf(const std::shared_ptr<ui::Image>& image) { return image ? image->name() : "<nil>"; }
}  // namespace

TEST(ImageLookup, StatusBarStyleByScreenName) {
    auto utility = TAVOStatusTextColorUtility::sharedInstance();
    // sharedInstance hands back the same object on each call.
    EXPECT_EQ(utility, TAVOStatusTextColorUtility::sharedInstance());
    EXPECT_EQ(utility->getStatusBarStyleByViewControllerName("TAVOSpeedupModeViewController"), 1);
    EXPECT_EQ(utility->getStatusBarStyleByViewControllerName("MPAlbumPickerController"), 1);
    EXPECT_EQ(utility->getStatusBarStyleByViewControllerName("TAVOSettingViewController"), 0);
    // A screen name missing from the table falls back to style 0.
    EXPECT_EQ(utility->getStatusBarStyleByViewControllerName("NoSuchViewController"), 0);
    EXPECT_EQ(utility->getColorState("TAVOWiFiPwdViewController"), std::optional<std::string>("Black"));
    // The colour-state lookup is case-sensitive: the lowercase name finds nothing.
    EXPECT_FALSE(utility->getColorState("tavowifipwdviewcontroller"));
}

TEST(ImageLookup, ImagesByCode) {
    const struct {
        int level;
        const char* name;
    } levels[] = {{0, "<nil>"}, {1, "home_wifi04"}, {3, "home_wifi02"}, {5, "home_wifi00"}, {6, "<nil>"}};
    // Level 1 gives home_wifi04, 3 gives home_wifi02 and 5 gives home_wifi00. Levels 0 and 6 lie
    // outside the table and give no image.
    for (const auto& c : levels) EXPECT_EQ(nameOf(TAVOImageGetter::imageForChannelQualityLevel(c.level)), c.name);

    const struct {
        int code;
        const char* name;
    } faults[] = {{2, "home_yichang_ic_01"}, {3, "home_yichang_ic_01"}, {7, "home_yichang_ic_02"},
                  {646, "home_yichang_ic_04"}, {649, "home_yichang_ic_04"}, {691, "home_yichang_ic_05"},
                  {1, "home_yichang_ic_03"}, {650, "home_yichang_ic_03"}, {100001, "home_yichang_ic_03"}};
    // Codes not listed fall to home_yichang_ic_03, as 1, 650 and 100001 show here.
    for (const auto& c : faults) {
        EXPECT_EQ(nameOf(TAVOImageGetter::imageForBreakdownError(c.code)), c.name) << c.code;
        EXPECT_EQ(nameOf(TAVORouterErrorUtility::imageForBreakdownError(c.code)), c.name) << c.code;
    }

    EXPECT_EQ(nameOf(TAVOImageGetter::getDeviceIconByType(0)), "device_icon_phone");
    // Passing false picks the gray variant of the icon. Types 3 and -1 have no icon in either
    // form.
    EXPECT_EQ(nameOf(TAVOImageGetter::getDeviceIconByType(1, false)), "device_icon_pad_gray");
    EXPECT_EQ(nameOf(TAVOImageGetter::getDeviceIconByType(2)), "device_icon_pc");
    EXPECT_EQ(nameOf(TAVOImageGetter::getDeviceIconByType(3)), "<nil>");
    EXPECT_EQ(nameOf(TAVOImageGetter::getDeviceIconByType(-1, false)), "<nil>");
}

TEST(ImageLookup, DeviceModelIconsFromTheTable) {
    // At least two entries must be present, or the model-id cases below check nothing meaningful.
    ASSERT_GE(TAVOImageGetter::shareInstance()->deviceMathmentArray().size(), 2u);
    EXPECT_EQ(nameOf(TAVOImageGetter::getDeviceModelIconById(1001)), "device_icon_pad");
    // The table lists 1002 too, but only 1001 has an icon of its own.
    EXPECT_EQ(nameOf(TAVOImageGetter::getDeviceModelIconById(1002)), "device_icon_phone");
    // An id with no entry falls back to the phone icon.
    EXPECT_EQ(nameOf(TAVOImageGetter::getDeviceModelIconById(0)), "device_icon_phone");
}

TEST(ImageLookup, NameShownForADevice) {
    const struct {
        TAVODeviceNameFields device;
        const char* shown;
    } cases[] = {
        {{"Kitchen", 1001, "Phone", "host"}, "Kitchen"},
        {{"", 1, "Phone", "host-a"}, "host-a"},
        {{"", 2001, "Pad", "host-b"}, "host-b"},
        {{"", 7, "Television", "host-c"}, "Television"},
        {{"", 0, "Printer", "host-d"}, "Printer"},
        {{"", 0, "", "host-e"}, "host-e"},
    };
    // A non-empty name wins. Otherwise, models coded 1 and 2001 show the host, while 7 and 0 show
    // the model text, and an empty model text falls back to the host.
    for (const auto& c : cases) EXPECT_EQ(TAVOImageGetter::getShowNameFromDevice(c.device), c.shown);
}
