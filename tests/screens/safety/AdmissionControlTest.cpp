// Admission control against the emulated router: the rows by the
// admission state, the radar asking every 5 s while shown, switches that
// insert and delete the advanced row only on a real flip, and switches
// that fail, are not sent or are refused at once returning to the
// router's value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterSetCommonSWRequest.h"
#include "protocol/requests/catalogue/TAVORouterSetNeedPermitRequest.h"
#include "screens/safety/TAVONetProtectViewController.h"
#include "tests/screens/safety/SafetyScreenFixture.h"
#include "uikit/ToggleSwitch.h"
#include "widgets/TAVOSettingSelectCell.h"
#include "widgets/TAVOSettingSwitchCell.h"

namespace keelbox::test {
namespace {

using Screen = TAVONetProtectViewController;

// pollStatus runs before the screen is created, so the shared status already holds the emulated
// router's state when the screen first loads.
class AdmissionControl : public SafetyScreenFixture {
protected:
    void SetUp() override {
        SafetyScreenFixture::SetUp();
        pollStatus();
        screen = Screen::create();
        app.push(screen);
    }
    void TearDown() override {
        SafetyScreenFixture::TearDown();
        // The radar's last blips finish their three-second fade.
        app.push(ui::ViewController::make<TAVOWIFIViewControler>());
        app.screen().wait(4.0);
    }
    // Only section 0 is counted. With admission off it holds 5 rows, and turning admission on adds
    // the advanced row.
    long rows() { return screen->tableView()->numberOfRowsInSection(0); }
    // The result is null when the row's cell is not a switch cell, so a wrong row shows up as a
    // failed dereference in the caller.
    std::shared_ptr<TAVOSettingSwitchCell> switchRow(long row) {
        return std::dynamic_pointer_cast<TAVOSettingSwitchCell>(screen->tableView()->cellForRowAtIndexPath({0, row}));
    }
    // This reads the emulated router's own model, so it checks what the router stored and not what
    // the screen shows.
    std::string needPermit() { return app.peers().state().router(EmulatedPeers::kHomeRouter)->model["need_permit"].stringValue(); }
    std::shared_ptr<Screen> screen;
};

// rowKind maps a row index to a kind under either admission state. With admission on, the advanced
// row takes index 2 and pushes the others down by one. Row 5 exists only with admission on, so its
// off-state kind is not checked.
TEST_F(AdmissionControl, RowsFollowTheAdmissionState) {
    EXPECT_EQ(rows(), 5);
    struct Case {
        long row;
        Screen::Row on, off;
    };
    for (const auto& c : std::vector<Case>{{0, Screen::RowTitle, Screen::RowTitle},
                                           {2, Screen::RowAdvance, Screen::RowAntiIntruder},
                                           {3, Screen::RowAntiIntruder, Screen::RowWiFiPassword},
                                           {4, Screen::RowWiFiPassword, Screen::RowAdminPassword},
                                           {5, Screen::RowAdminPassword, Screen::RowTitle}}) {
        EXPECT_EQ(Screen::rowKind(c.row, true), c.on) << c.row;
        if (c.row < 5) {
            EXPECT_EQ(Screen::rowKind(c.row, false), c.off) << c.row;
        }
    }
    // With admission off, row 3 is the Wi-Fi password row. Its status joins the "security:" prefix
    // to the level the emulated router reports, here "middle".
    auto wifi = std::dynamic_pointer_cast<TAVOSettingSelectCell>(screen->tableView()->cellForRowAtIndexPath({0, 3}));
    ASSERT_TRUE(wifi);
    EXPECT_EQ(wifi->statusLabel()->attributedText()->string(), TAVOLocalizedString("security:") + TAVOLocalizedString("middle"));
    // The admin row only reports that a password is set, so its arrow is hidden.
    auto admin = std::dynamic_pointer_cast<TAVOSettingSelectCell>(screen->tableView()->cellForRowAtIndexPath({0, 4}));
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->settingTitle()->text(), TAVOLocalizedString("admin password has been set"));
    EXPECT_TRUE(admin->arrowView()->isHidden());
    EXPECT_FALSE(screen->isSafe());
    EXPECT_EQ(Screen::passwordStatusText(9)->string(), TAVOLocalizedString("security:") + TAVOLocalizedString("very low"));
}

// The first answer reports 9 nearby devices and 5 blocks, and only one ask has gone out before the
// 5 s period ends. One more period brings exactly one more ask.
TEST_F(AdmissionControl, TheRadarAsksEveryFiveSecondsWhileShown) {
    ASSERT_TRUE(app.screen().waitUntil([&] {
        return screen->scanningLabel()->attributedText()->string().find(
                   ns::format(TAVOLocalizedString("%d devices nearby, has block threat %d times"), 9, 5)) != std::string::npos;
    })) << screen->scanningLabel()->attributedText()->string();
    EXPECT_EQ(callsOf("wifi.getChannelDeviceNum").size(), 1u);
    app.screen().wait(5.0);
    ASSERT_TRUE(app.screen().waitUntil([&] { return callsOf("wifi.getChannelDeviceNum").size() == 2; }));
    EXPECT_GT(screen->randomView()->subviews().size(), 0u) << "blips on the radar";

    // With no devices the text ignores the block count. With 3 devices on 2.4G and no blocks it
    // warns instead.
    auto none = TAVOChannelInfo::create();
    EXPECT_EQ(Screen::scanResult(*none, 5), TAVOLocalizedString("No devices nearby"));
    none->channelDeviceNumFor24G = 3;
    EXPECT_EQ(Screen::scanResult(*none, 0), ns::format(TAVOLocalizedString("%d devices nearby, watch out your network"), 3));

    // Once another screen is pushed, the radar stops asking. Twelve seconds, more than two
    // periods, pass with the count still at 2.
    app.push(ui::ViewController::make<TAVOWIFIViewControler>());
    EXPECT_FALSE(screen->shouldGetProbedDevices());
    app.settle();
    app.screen().wait(12.0);
    app.settle();
    EXPECT_EQ(callsOf("wifi.getChannelDeviceNum").size(), 2u);
}

// The radar shows as many blips as the devices it reports nearby (up to
// its cap), each at its own spot inside the radar, never on another, the
// same spots from one answer to the next.
TEST_F(AdmissionControl, TheRadarShowsABlipForEachDeviceHeard) {
    // The emulated router reports 9 nearby devices at first, so the radar starts with 9 blips.
    const auto& radar = screen->randomView();
    ASSERT_TRUE(app.screen().waitUntil([&] { return radar->deviceCount() == 9; }));
    ASSERT_EQ(radar->blips().size(), 9u);
    radar->layoutIfNeeded();
    // The searching blip went with the first count: whatever lights up now
    // lights a device's blip.
    for (const auto& shown : radar->subviews())
        EXPECT_TRUE(std::any_of(radar->blips().begin(), radar->blips().end(),
                                [&](const auto& blip) { return blip->center() == shown->center(); }))
            << shown->center().x << "," << shown->center().y;
    // The radar circle is the largest one that fits in its bounds. Each blip must lie wholly
    // inside it: its distance from the centre plus half its width stays under the radius.
    const cg::Size size = radar->bounds().size;
    const double radius = std::min(size.width, size.height) / 2;
    std::vector<cg::Point> spots;
    for (const auto& blip : radar->blips()) {
        ASSERT_EQ(blip->superview(), radar);
        EXPECT_FALSE(blip->isHidden());
        EXPECT_EQ(blip->alpha(), 1);
        const cg::Point c = blip->center();
        EXPECT_LT(std::hypot(c.x - size.width / 2, c.y - size.height / 2) + blip->bounds().size.width / 2, radius);
        // Any two centres are at least one blip width apart, so no two blips overlap.
        for (const auto& other : spots)
            EXPECT_GE(std::hypot(c.x - other.x, c.y - other.y), blip->bounds().size.width) << "blips on each other";
        spots.push_back(c);
    }

    struct Case {
        int heard2g, heard5g;
        std::size_t blips;
    };
    // 25 + 5 = 30 devices heard is capped at kMaxBlips blips, 0 heard leaves none, and 7 + 2 = 9
    // brings back the first count. deviceCount keeps the uncapped sum.
    for (const auto& c : std::vector<Case>{{25, 5, TAVORadarBlipsView::kMaxBlips}, {0, 0, 0}, {7, 2, 9}}) {
        // The ask count is taken before the change, so the waits below need an ask made after the
        // model changed.
        const std::size_t asked = callsOf("wifi.getChannelDeviceNum").size();
        changeRouter([&](emulator::EmulatedRouter& r) {
            r.model.set("nearby_devices", ns::Value::dictionary({{"2.4G", c.heard2g}, {"5G", c.heard5g}}));
        });
        // A full period passes so that the next ask reads the changed model.
        app.screen().wait(5.0);
        ASSERT_TRUE(app.screen().waitUntil([&] { return callsOf("wifi.getChannelDeviceNum").size() > asked; }));
        ASSERT_TRUE(app.screen().waitUntil([&] { return radar->deviceCount() == c.heard2g + c.heard5g; }));
        EXPECT_EQ(radar->blips().size(), c.blips);
    }
    // After the round trip back to 9, each blip index sits at the centre it had at first.
    radar->layoutIfNeeded();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_EQ(radar->blips()[i]->center().x, spots[i].x) << "the same spot for the same device";
        EXPECT_EQ(radar->blips()[i]->center().y, spots[i].y);
    }
}

// Row 1 is the admission switch. The tap shows a spinner until the answer comes. Then the router
// stores "1", and the advanced row is inserted at row 2, switched off.
TEST_F(AdmissionControl, TurningAdmissionOnAndOffInsertsAndDeletesTheAdvancedRow) {
    ASSERT_TRUE(app.screen().tap(switchRow(1)->switchControl()));
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->type, CustomizedHUDTypeSpinningCircle);
    ASSERT_TRUE(app.screen().waitUntil([&] { return rows() == 6; }));
    EXPECT_EQ(needPermit(), "1");
    EXPECT_EQ(screen->permitNetOpen(), 1);
    EXPECT_FALSE(switchRow(2)->switchControl()->isOn()) << "the stored advanced state";
    // The shared status listener is updated as well, so other screens reading it see admission on.
    EXPECT_EQ(facade->statusLisener()->status()->staticInfo->need_permit, 1);

    // A repeated answer does not insert the row again.
    const ns::Dictionary again{{"param", ns::Value::dictionary({{"need_permit", 1}, {"pw_ability", 1}})}};
    // The success answer is posted straight to the notification centre. The row count stays 6
    // because the row is only inserted when the state really flips.
    ns::NotificationCenter::defaultCenter()->postNotificationName(
        TAVORequestAnswers::succeededName<TAVORouterSetNeedPermitRequest>(), {}, again);
    EXPECT_EQ(rows(), 6);

    app.screen().wait(1.0);
    ASSERT_TRUE(app.screen().tap(switchRow(1)->switchControl()));
    // Turning admission off deletes the advanced row again and clears its stored state.
    ASSERT_TRUE(app.screen().waitUntil([&] { return rows() == 5; }));
    EXPECT_EQ(screen->permitNetAdvanceOpen(), 0);
    EXPECT_EQ(Screen::rowKind(2, false), Screen::RowAntiIntruder);
}

// Every setCommonSW call fails with code -7. Row 2 is the intruder guard while admission is off:
// its tap is sent, the failure returns the switch to off, and a warning replaces the spinner.
TEST_F(AdmissionControl, AFailedOrUnsentSwitchReturnsToTheRoutersValue) {
    app.peers().router().setCallFault("router.setCommonSW", emulator::CallFault::error(-7, "guard busy"));
    ASSERT_TRUE(app.screen().tap(switchRow(2)->switchControl()));
    ASSERT_TRUE(app.screen().waitUntil([&] { return !callsOf("router.setCommonSW").empty(); }));
    ASSERT_TRUE(app.screen().waitUntil([&] { return !switchRow(2)->switchControl()->isOn(); }));
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->type, CustomizedHUDTypeWarning);
    app.peers().router().clearCallFaults();

    // Another protection's answer changes nothing here.
    ns::NotificationCenter::defaultCenter()->postNotificationName(
        TAVORequestAnswers::succeededName<TAVORouterSetCommonSWRequest>(), {},
        {{"param", ns::Value::dictionary({{"type", 2}, {"sw", 1}})}});
    // The intruder guard's stored value stays 0 after this answer.
    EXPECT_EQ(screen->antiWiFiBruder(), 0);

    // Without a router nothing is sent and the row shows the router's value.
    app.screen().wait(2.0);
    // With no current router, the tap sends nothing and the switch is already back to off, checked
    // without waiting.
    facade->setCurrentRouter(nullptr);
    const auto before = callsOf("router.setneedpermit").size();
    ASSERT_TRUE(app.screen().tap(switchRow(1)->switchControl()));
    EXPECT_FALSE(switchRow(1)->switchControl()->isOn());
    EXPECT_EQ(callsOf("router.setneedpermit").size(), before);
}

// Each case refuses the next request at once, in one of two ways. In each, the spinner must give
// way to a warning, the switch must return to off, and no row may be inserted.
TEST_F(AdmissionControl, ASwitchTheFacadeRefusesAtOnceReturnsWithoutLeavingTheSpinner) {
    struct Case {
        const char* what;
        Refusal refusal;
        long row;
    };
    for (const auto& c : std::vector<Case>{{"admission, the provider refuses", Refusal::ProviderPostsFailure, 1},
                                           {"admission, no provider", Refusal::NothingPosted, 1},
                                           {"intruder guard, the provider refuses", Refusal::ProviderPostsFailure, 2},
                                           {"intruder guard, no provider", Refusal::NothingPosted, 2}}) {
        SCOPED_TRACE(c.what);
        refuseAtOnce(c.refusal);
        ASSERT_FALSE(switchRow(c.row)->switchControl()->isOn());
        ASSERT_TRUE(app.screen().tap(switchRow(c.row)->switchControl()));
        EXPECT_TRUE(app.screen().waitUntil([&] {
            const auto toast = app.screen().toast();
            return toast && toast->type == CustomizedHUDTypeWarning;
        })) << "the spinner gives way to the refusal's warning";
        EXPECT_FALSE(switchRow(c.row)->switchControl()->isOn()) << "back to the router's value";
        EXPECT_EQ(rows(), 5);
        sendAgain();
        app.screen().wait(2.0);  // the warning goes
        // No toast may be left over to confuse the next case.
        EXPECT_FALSE(app.screen().toast());
    }
    // After all four refusals, neither switch's stored value has changed from the router's 0.
    EXPECT_EQ(screen->permitNetOpen(), 0);
    EXPECT_EQ(screen->antiWiFiBruder(), 0);
}

}  // namespace
}  // namespace keelbox::test
