// The Wi-Fi door and the front-panel LED screens through the numbered
// requests: the door switch (30), the timer read, set and closed (31-33)
// row by row, and the LEDs (29).
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "emulator/CallFault.h"
#include "screens/wifi/TAVOPaneLEDDoorViewController.h"
#include "screens/wifi/TAVOWIFIDoorViewController.h"
#include "tests/screens/wifi/WifiScreensFixture.h"
#include "widgets/TAVOScreenClassRegistry.h"

namespace keelbox::test::wifi {
namespace {

using Door = TAVOWIFIDoorViewController;

// A row's title as the screen writes it: the name, the blanks that line
// the two times up, and the time.
std::string rowTitle(const char* key, const std::string& time) {
    // alignedNames takes both localized names and the title font and returns them padded to line
    // up; any key other than "open wifi time" picks the close name, and four spaces separate the
    // name from the time.
    const auto names = Door::alignedNames(TAVOLocalizedString("open wifi time"), TAVOLocalizedString("close wifi time"),
                                          ui::Font::systemFontOfSize(TAVOSwitcherCellView::kTitleFontSize));
    return (std::string(key) == "open wifi time" ? names.first : names.second) + "    " + time;
}

class WIFIDoorScreen : public ::testing::Test {
protected:
    // The screen is made through the registry by class name, given the Wi-Fi state through
    // TAVOWiFiStateTaking before it is pushed, and then cast to the door screen; open returns
    // after the timer read is logged and a settle.
    void open(bool wifiOpen = false) {
        ASSERT_TRUE(launchOnHomeRouter(app));
        // The app center opens it by name and says whether the Wi-Fi is on.
        auto made = TAVOScreenClassRegistry::create("TAVOWIFIDoorViewController");
        auto taking = std::dynamic_pointer_cast<TAVOWiFiStateTaking>(made);
        ASSERT_TRUE(taking);
        taking->setWifiOpen(wifiOpen);
        door = std::dynamic_pointer_cast<Door>(made);
        app.push(door);
        ASSERT_TRUE(app.screen().waitUntil([&] { return !callsOf(app, "router.getwifitimer").empty(); }));
        settle();
    }
    // The app settles and then one more second passes, enough for a refusal's warning to come up.
    void settle() {
        app.settle();
        app.screen().wait(1.0);
    }
    AppFixture app;
    std::shared_ptr<Door> door;
};

TEST_F(WIFIDoorScreen, TheReadingSwitchesRowsOnAndTheDoorFollowsTheRouter) {
    changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
        // The close time "bad" cannot be read, and only the open row is switched on.
        r.model.set("wifi_timer", ns::Value::dictionary({{"open", "06:30"}, {"close", "bad"}, {"open_sw", 1}, {"close_sw", 0}}));
    });
    open();
    EXPECT_TRUE(door->openWIFICell()->switchControl()->isOn());
    EXPECT_FALSE(door->closeWIFICell()->switchControl()->isOn());
    EXPECT_EQ(door->openWIFICell()->settingTitle()->text(), rowTitle("open wifi time", "06:30"));
    EXPECT_EQ(door->closeWIFICell()->settingTitle()->text(), rowTitle("close wifi time", "23:00"))
        << "an unreadable time keeps the initial one";
    // The Wi-Fi starts off here, so the door offers to turn it on and the wave is still.
    EXPECT_EQ(door->doorIntroduceLabel()->text(), TAVOLocalizedString("turn wifi on"));
    EXPECT_FALSE(door->waveView()->isAnimating());

    ASSERT_TRUE(app.screen().tap(door->doorButton()));
    ASSERT_TRUE(app.screen().waitUntil([&] { return door->wifiOpen(); }));
    const auto sent = callsOf(app, "router.wifiControl");
    ASSERT_EQ(sent.size(), 1u);
    // The switch value goes out as the string "1", not as a number.
    EXPECT_EQ(sent[0]["sw"].stringValue(), "1");
    app.screen().wait(0.5);
    EXPECT_EQ(door->doorIntroduceLabel()->text(), TAVOLocalizedString("turn wifi off"));
    EXPECT_TRUE(door->waveView()->isAnimating());

    // With this refusal in place the next tap still sends "0", but wifiOpen stays true.
    app.peers().router().setCallFault("router.wifiControl", emulator::CallFault::error(-3, "busy"));
    ASSERT_TRUE(app.screen().tap(door->doorButton()));
    ASSERT_TRUE(waitForCalls(app, "router.wifiControl", 2));
    ASSERT_TRUE(app.screen().waitUntil([&] { return app.screen().toast() && app.screen().toast()->type == CustomizedHUDTypeWarning; }));
    EXPECT_TRUE(door->wifiOpen()) << "a refusal keeps the state";
    EXPECT_EQ(callsOf(app, "router.wifiControl")[1]["sw"].stringValue(), "0");
}

TEST_F(WIFIDoorScreen, ARowSwitchSendsItsTimeAndOnlyThatRowGoesBackOnARefusal) {
    open();
    auto openRow = door->openWIFICell();
    auto closeRow = door->closeWIFICell();
    ASSERT_TRUE(app.screen().tap(openRow->switchControl()));
    ASSERT_TRUE(waitForCalls(app, "router.setwifitimer", 1));
    settle();
    auto sent = callsOf(app, "router.setwifitimer");
    // The untouched router's open time is 07:00, and the sent time is the one read from the
    // router; type 1 marks the open row.
    EXPECT_EQ(sent[0]["time"].stringValue(), "07:00") << "the router's time replaced 09:00";
    EXPECT_EQ(sent[0]["type"].intValue(), 1);
    EXPECT_TRUE(openRow->switchControl()->isOn());
    // operationForCell tracks the row whose request is in flight and is null again once the router
    // accepts.
    EXPECT_FALSE(door->operationForCell()) << "cleared once accepted";

    // The off row is refused: it goes back, the on row stays.
    app.peers().router().setCallFault("router.setwifitimer", emulator::CallFault::error(-9, "timer refused"));
    ASSERT_TRUE(app.screen().tap(closeRow->switchControl()));
    ASSERT_TRUE(waitForCalls(app, "router.setwifitimer", 2));
    // The refusal puts only the close row's switch back off; the open row stays on.
    ASSERT_TRUE(app.screen().waitUntil([&] { return !closeRow->switchControl()->isOn(); }));
    settle();
    EXPECT_TRUE(openRow->switchControl()->isOn());
    EXPECT_FALSE(door->operationForCell());

    // A refused picker time changes no switch.
    app.screen().wait(2.0);  // the warning has gone
    // The open row's switch is on, so tapping the row opens the date picker.
    ASSERT_TRUE(app.screen().tap(openRow));
    app.screen().wait(1.0);
    ASSERT_TRUE(door->datePicker());
    EXPECT_TRUE(door->datePicker()->isOpen());
    ASSERT_TRUE(app.screen().pickDate(door->datePicker()->picker(), *TAVOCommonUtility::getDateFromString("05:15")));
    ASSERT_TRUE(app.screen().tap(door->datePicker()->confirmButton()));
    // The -9 fault is still in force, so this third call is refused as well.
    ASSERT_TRUE(waitForCalls(app, "router.setwifitimer", 3));
    settle();
    EXPECT_TRUE(openRow->switchControl()->isOn());
    EXPECT_FALSE(closeRow->switchControl()->isOn());
    EXPECT_TRUE(door->datePicker()) << "the picker stays up";
    // After the refusal the row keeps 07:00 and the picker stays open for another try.
    EXPECT_EQ(openRow->settingTitle()->text(), rowTitle("open wifi time", "07:00"));

    // Accepted, the picker's row shows the new time and the popover closes.
    app.peers().router().clearCallFaults();
    // The same picker is confirmed again once faults are cleared; the fourth call carries 05:15.
    ASSERT_TRUE(app.screen().tap(door->datePicker()->confirmButton()));
    ASSERT_TRUE(waitForCalls(app, "router.setwifitimer", 4));
    ASSERT_TRUE(app.screen().waitUntil([&] { return door->datePicker() == nullptr; }));
    settle();
    EXPECT_EQ(callsOf(app, "router.setwifitimer")[3]["time"].stringValue(), "05:15");
    EXPECT_EQ(openRow->settingTitle()->text(), rowTitle("open wifi time", "05:15"));
    EXPECT_FALSE(door->popover());
}

TEST_F(WIFIDoorScreen, TheSettingToastStaysUntilTheRouterAnswers) {
    open();
    struct Case {
        const char* cmd;
        bool on;  // the row's switch before the tap
    };
    // Switching a row on sets its time, switching it off closes it.
    for (const auto& c : std::vector<Case>{{"router.setwifitimer", false}, {"router.closeWifiTimer", true}}) {
        SCOPED_TRACE(c.cmd);
        auto row = door->openWIFICell();
        ASSERT_EQ(row->switchControl()->isOn(), c.on);
        auto answer = app.peers().newHold();
        app.peers().router().setCallFault(c.cmd, emulator::CallFault::heldBy(answer));
        const auto sent = callsOf(app, c.cmd).size();
        ASSERT_TRUE(app.screen().tap(row->switchControl()));
        ASSERT_TRUE(app.screen().waitUntil([&] { return callsOf(app, c.cmd).size() > sent; }));
        // Well past a self-dismissing toast's second and its fade.
        app.screen().wait(2.0);
        ASSERT_TRUE(app.screen().toast());
        EXPECT_EQ(app.screen().toast()->type, CustomizedHUDTypeSpinningCircle);
        EXPECT_EQ(app.screen().toast()->text, TAVOLocalizedString("router setting in progress"));
        answer->release();
        settle();
        EXPECT_FALSE(app.screen().toast()) << "gone with the answer";
        // A default CallFault takes the hold off the command before the next case.
        app.peers().router().setCallFault(c.cmd, emulator::CallFault{});
    }
}

TEST_F(WIFIDoorScreen, SwitchingARowOffClosesItsTimerAndAnOffRowIgnoresTaps) {
    changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
        r.model.set("wifi_timer", ns::Value::dictionary({{"open", "07:00"}, {"close", "23:30"}, {"open_sw", 0}, {"close_sw", 1}}));
    });
    open();
    // The open row's switch is off, so tapping the row opens no picker.
    ASSERT_TRUE(app.screen().tap(door->openWIFICell()));
    app.screen().wait(0.5);
    EXPECT_FALSE(door->datePicker()) << "the row's switch is off";

    ASSERT_TRUE(app.screen().tap(door->closeWIFICell()->switchControl()));
    ASSERT_TRUE(waitForCalls(app, "router.closeWifiTimer", 1));
    settle();
    const auto sent = callsOf(app, "router.closeWifiTimer");
    // Closing the close row sends type 2 with its current time, 23:30.
    EXPECT_EQ(sent[0]["type"].intValue(), 2);
    EXPECT_EQ(sent[0]["time"].stringValue(), "23:30");
    EXPECT_FALSE(door->closeWIFICell()->switchControl()->isOn());
    // The emulated router's own model now has the close switch off.
    EXPECT_EQ(app.peers().state().router(EmulatedPeers::kHomeRouter)->model["wifi_timer"]["close_sw"].intValue(), 0);
}

class PaneLEDScreen : public ::testing::Test {
protected:
    void open(const char* led) {
        // The LED status is set in the router before launch, so the screen's first reading returns
        // it.
        changeHomeRouter(app, [&](emulator::EmulatedRouter& r) { r.model.set("led", led); });
        ASSERT_TRUE(launchOnHomeRouter(app));
        screen = std::dynamic_pointer_cast<TAVOPaneLEDDoorViewController>(
            TAVOScreenClassRegistry::create("TAVOPaneLEDDoorViewController"));
        ASSERT_TRUE(screen);
        app.push(screen);
        app.screen().wait(0.5);
    }
    // A button counts as chosen when it has a normal-state background image.
    bool selected(const ui::ButtonPtr& button) { return button->backgroundImageForState(ui::ControlStateNormal) != nullptr; }
    AppFixture app;
    std::shared_ptr<TAVOPaneLEDDoorViewController> screen;
};

TEST_F(PaneLEDScreen, TheLEDsGoOffAndOnThroughTheRouter) {
    open("1");
    EXPECT_EQ(screen->currentState(), 1);
    EXPECT_TRUE(selected(screen->openButton()));
    EXPECT_FALSE(selected(screen->closeButton()));

    // Tapping the choice already in force sends no router.ledControl call.
    ASSERT_TRUE(app.screen().tap(screen->openButton()));
    app.settle();
    EXPECT_TRUE(callsOf(app, "router.ledControl").empty()) << "the choice in force sends nothing";

    for (const auto& [button, state] : std::vector<std::pair<ui::ButtonPtr, int>>{{screen->closeButton(), 0}, {screen->openButton(), 1}}) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(app.screen().tap(button));
        // state is copied with an init-capture because a structured binding cannot be captured
        // directly before C++20.
        ASSERT_TRUE(app.screen().waitUntil([&, state = state] { return screen->currentState() == state; }));
        // The request carries the state as a string, "0" or "1", and the router model's "led" is
        // left the same.
        EXPECT_EQ(callsOf(app, "router.ledControl").back()["sw"].stringValue(), std::to_string(state));
        EXPECT_TRUE(selected(button));
        EXPECT_EQ(app.peers().state().router(EmulatedPeers::kHomeRouter)->model["led"].stringValue(), std::to_string(state));
    }
}

TEST_F(PaneLEDScreen, ARefusalKeepsTheSelectionAndNoLANStatusReadsAsOff) {
    // The screen reads this status as state 0 and shows the off button as chosen.
    open("");
    EXPECT_EQ(screen->currentState(), 0);
    EXPECT_TRUE(selected(screen->closeButton()));
    app.peers().router().setCallFault("router.ledControl", emulator::CallFault::error(-4, "panel locked"));
    ASSERT_TRUE(app.screen().tap(screen->openButton()));
    ASSERT_TRUE(waitForCalls(app, "router.ledControl", 1));
    ASSERT_TRUE(app.screen().waitUntil([&] { return app.screen().toast().has_value(); }));
    EXPECT_EQ(app.screen().toast()->type, CustomizedHUDTypeWarning);
    // After the -4 refusal the state stays 0, and neither button's selection changes.
    EXPECT_EQ(screen->currentState(), 0);
    EXPECT_TRUE(selected(screen->closeButton()));
    EXPECT_FALSE(selected(screen->openButton()));
    EXPECT_EQ(TAVOPaneLEDDoorViewController::stateFromLEDStatus(""), 0);
}

}  // namespace
}  // namespace keelbox::test::wifi
