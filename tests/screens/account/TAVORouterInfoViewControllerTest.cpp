// Router information: the fifteen rows from the polled hardware record
// (sizes in whole megabytes, never rounded up; a bare clock figure in MHz; ciphers in capitals), the placeholder without a
// status, and the breathing light behind the router.
#include "screens/account/TAVORouterInfoViewController.h"

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "platform/ui/NavigationController.h"
#include "screens/account/TAVORouterInfoCell.h"
#include "tests/screens/account/SettingsScreensFixture.h"

namespace keelbox::test {
namespace {

// Looks a row up by its localized label. The "<missing>" sentinel makes an absent row fail the
// comparison with a readable value instead of an out-of-range access.
std::string valueOf(const std::vector<std::pair<std::string, std::string>>& rows, const char* key) {
    for (const auto& [label, value] : rows)
        if (label == TAVOLocalizedString(key)) return value;
    return "<missing>";
}

// Worked sizes: ram 131072 / 1024 = 128 gives "128 MB". Flash 16383 / 1024 = 15.99 is cut down to
// "15 MB".
TEST(RouterInfoRows, ValuesAreShownAsTheRouterGaveThem) {
    auto info = TAVORouterHardwareInfo::create();
    info->ram = "131072";
    info->flash = "16383";
    // An antenna value of "0" reads as not installed; "2" below reads as installed.
    info->antenna = "0";
    info->cpu_freq = "880";
    info->encrypt_method = "tkip+aes";
    info->encrypt_standard = "wpa2-psk";
    auto rows = TAVORouterInfoViewController::rowsFor(*info);
    // There are always fifteen rows, in a fixed order from router name to encrypt standard.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows.front().first, TAVOLocalizedString("router name"));
    EXPECT_EQ(rows.back().first, TAVOLocalizedString("encrypt standard"));
    // With no router name set, the row falls back to the localized default name.
    EXPECT_EQ(valueOf(rows, "router name"), TAVOLocalizedString("name-Ardo Keelbox"));
    EXPECT_EQ(valueOf(rows, "Ram"), "128 MB");
    EXPECT_EQ(valueOf(rows, "FLASH"), "15 MB");
    EXPECT_EQ(valueOf(rows, "antenna"), TAVOLocalizedString("has not installed"));
    EXPECT_EQ(valueOf(rows, "router frequency"), "880 MHz");
    EXPECT_EQ(valueOf(rows, "encrypt method"), "TKIP+AES") << "acronyms read in capitals";
    EXPECT_EQ(valueOf(rows, "encrypt standard"), "WPA2-PSK");

    info->router_name = "Study";
    // Empty or non-numeric sizes come out as "0 MB" rather than being dropped.
    info->ram = "";
    info->flash = "abc";
    info->antenna = "2";
    // Only a bare number gets " MHz" appended; a value carrying its own unit passes through
    // unchanged.
    info->cpu_freq = "1.2 GHz";
    rows = TAVORouterInfoViewController::rowsFor(*info);
    EXPECT_EQ(valueOf(rows, "router name"), "Study");
    EXPECT_EQ(valueOf(rows, "Ram"), "0 MB");
    EXPECT_EQ(valueOf(rows, "FLASH"), "0 MB");
    EXPECT_EQ(valueOf(rows, "antenna"), TAVOLocalizedString("has installed"));
    EXPECT_EQ(valueOf(rows, "router frequency"), "1.2 GHz") << "a figure with its own unit stands";
}

using RouterInfo = SettingsScreens;

TEST_F(RouterInfo, ThePolledRouterFillsTheListOrThePlaceholderShows) {
    auto screen = show(TAVORouterInfoViewController::create());
    // The fifteen rows come from the hardware record of the router polled by the fixture.
    ASSERT_EQ(screen->infos().size(), 15u);
    EXPECT_FALSE(screen->tableView()->isHidden());
    EXPECT_TRUE(screen->blankIndicator()->isHidden());
    EXPECT_EQ(valueOf(screen->infos(), "router version"), emulated().romVersion);
    EXPECT_EQ(valueOf(screen->infos(), "Ram"), "128 MB");
    // Row 2 of section 0 is the router version row, and its cell shows the label on the left and
    // the value on the right.
    auto cell = std::dynamic_pointer_cast<TAVORouterInfoCell>(
        screen->tableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(2, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->leftLabel()->text(), TAVOLocalizedString("router version"));
    EXPECT_EQ(cell->rightLabel()->text(), emulated().romVersion);

    // Clearing the current router leaves no poller, so the new screen has no rows, hides the table
    // and shows the blank indicator instead.
    TAVOAccountManager::shareInstance()->setCurrentRouter(nullptr);  // no poller, no status
    auto empty = show(TAVORouterInfoViewController::create());
    EXPECT_TRUE(empty->infos().empty());
    EXPECT_TRUE(empty->tableView()->isHidden());
    EXPECT_FALSE(empty->blankIndicator()->isHidden());
    EXPECT_TRUE(app.screen().viewWithText(TAVOLocalizedString("can't get router info")));
}

TEST_F(RouterInfo, OneLightBreathesInAndOutEveryTwoSeconds) {
    auto screen = show(TAVORouterInfoViewController::create());
    auto breath = screen->iconView();
    // The default image set gives exactly one light.
    ASSERT_EQ(breath->lightViews().size(), 1u);
    auto light = breath->lightViews().front();
    EXPECT_TRUE(breath->isAnimating());
    // The white glow breathes behind the router: over it, it washes the
    // picture out.
    const auto& layers = breath->subviews();
    // A view's position in subviews is its stacking order, so a lower index means the view is
    // drawn beneath.
    const auto indexOf = [&](const ui::ViewPtr& v) { return std::find(layers.begin(), layers.end(), v) - layers.begin(); };
    EXPECT_LT(indexOf(light), indexOf(breath->logoView()));
    // The model takes each fade's end at once: lit for the first second of
    // every two, dim for the second.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        // Each cycle starts lit at full alpha, drops to kDimAlpha after one second, and comes back
        // lit after two.
        EXPECT_FALSE(light->isHidden());
        EXPECT_NEAR(light->alpha(), 1.0, 1e-9);
        app.screen().wait(1.0);
        EXPECT_NEAR(light->alpha(), TAVOLogoBreathView::kDimAlpha, 1e-9);
        app.screen().wait(1.0);
    }
    // Away from the window the steps stop.
    app.screen().navigationStack().back()->navigationController()->popViewControllerAnimated(false);
    app.screen().wait(0.5);
    EXPECT_FALSE(breath->isAnimating());
}

// Builds the view directly, with no screen or fixture, to drive the steps by hand.
TEST(RouterInfoLights, SeveralLightsTakeTurns) {
    auto breath = TAVOLogoBreathView::create(cg::RectMake(0, 0, 100, 100));
    // Turning usingDefault off makes setLightsImage use the three given images as separate lights.
    breath->usingDefault = false;
    auto image = ui::Image::imageNamed("public_router_light");
    breath->setLightsImage({image, image, image});
    ASSERT_EQ(breath->lightViews().size(), 3u);
    // The first light sits at half the 100-point height plus kLightDrop times that height.
    EXPECT_NEAR(breath->lightViews()[0]->center().y, 50 + 100 * TAVOLogoBreathView::kLightDrop, 1e-9);
    // Each doAnimation call shows only light step % 3, so step 3 wraps back to the first light.
    for (int step = 0; step < 4; ++step) {
        breath->doAnimation();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(breath->lightViews()[i]->isHidden(), i != step % 3) << step;
    }
}

}  // namespace
}  // namespace keelbox::test
