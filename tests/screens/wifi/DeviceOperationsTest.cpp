// The operations on one device from the device list: each swipe button and
// row button sends its request with the device's MAC and its answer shows
// at once and in the next poll; renames survive a poll while outstanding
// and go back when refused; the speed-limit input is checked before
// anything is sent and sent as bytes per second.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "platform/foundation/Format.h"
#include "tests/screens/wifi/DeviceListDriver.h"

namespace keelbox::test {
namespace {

std::string text(const char* key) { return TAVOLocalizedString(key); }
std::string named(const char* key, const std::string& name) { return ns::format(TAVOLocalizedString(key), name); }

class DeviceOperations : public DeviceListDriver {};

TEST_F(DeviceOperations, EachButtonSendsItsRequestAndTheNextPollShowsTheEffect) {
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    struct Case {
        std::string device;
        std::string button;
        std::string cmd;
        std::string toast;
        std::function<bool(WifiScreenFixture*)> effect;  // read in the emulator's state
        std::function<bool(TAVODevicesListViewController&)> shown;  // after the next poll
    };
    auto self = this;
    const auto macOf = [](const std::string& name) {
        for (const auto& d : emulator::EmulatedRouterModel::everyDeviceKind("192.168.0.100"))
            if (d["endname"].stringValue() == name) return d["endmac"].stringValue();
        return std::string();
    };
    const auto inList = [self](const std::string& name) { return self->rowOf(name).has_value(); };
    const std::vector<Case> cases{
        {"old-laptop", text("restore the connection"), "device.openDevice",
         named("%@ has been allowed to visit network", "old-laptop"),
         [&](WifiScreenFixture*) { return deviceIn("devices", macOf("old-laptop"))["net_control"].intValue() == 3; },
         [&](TAVODevicesListViewController&) {
             auto cell = deviceCell("old-laptop");
             return cell && cell->disconnectIndicator()->isHidden() &&
                    buttonTitled(cell->rightUtilityButtons(), text("kick out the connection"));
         }},
        {"office-pc", text("kick out the connection"), "device.closeDevice",
         named("%@ limit to visit network", "office-pc"),
         [&](WifiScreenFixture*) { return deviceIn("devices", macOf("office-pc"))["net_control"].intValue() == 2; },
         [&](TAVODevicesListViewController&) {
             auto cell = deviceCell("office-pc");
             return cell && !cell->disconnectIndicator()->isHidden();
         }},
        {"living-room-pad", text("add to black list"), "device.kickDevice",
         named("%@ has added to black list", "living-room-pad"),
         [&](WifiScreenFixture*) { return !deviceIn("blacklist", macOf("living-room-pad")).isNil(); },
         [&](TAVODevicesListViewController&) { return !inList("living-room-pad"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device + " / " + c.button);
        const std::size_t before = calls(c.cmd).size();
        ASSERT_TRUE(pressSwipeButton(c.device, c.button));
        ASSERT_TRUE(waitForCalls(c.cmd, before + 1));
        EXPECT_EQ(calls(c.cmd).back()["mac"].stringValue(), macOf(c.device));
        EXPECT_TRUE(waitForToast(c.toast));
        EXPECT_FALSE(list->currentHandlingDevice());
        EXPECT_TRUE(c.effect(this));
        // The next poll (5 s after the last answer) shows it.
        EXPECT_TRUE(app.screen().waitWhileTimePasses([&] { return c.shown(*list); }, kAnswerSeconds));
        app.screen().wait(2.0);  // the toast goes
    }
}

TEST_F(DeviceOperations, TheUnfamiliarRowsButtonsAdmitOrRefuse) {
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    auto cell = std::dynamic_pointer_cast<TAVOUnfamiliarCell>(deviceCell("new-tablet"));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(app.screen().tap(cell->forbiddenBtn()));
    ASSERT_TRUE(waitForCalls("device.denyDevice", 1));
    EXPECT_EQ(calls("device.denyDevice").back()["to_black"].stringValue(), "1");
    EXPECT_TRUE(waitForToast(named("%@ has added to black list", "new-tablet")));
    EXPECT_FALSE(rowOf("new-tablet")) << "gone at once";
    EXPECT_EQ(list->sections().numberOfSections(), 2);

    // Another new device, admitted this time.
    changeRouter([](emulator::EmulatedRouter& r) {
        ns::Value devices = r.model["devices"];
        ns::Value fresh = emulator::EmulatedRouterModel::makeDevice(40);
        fresh.mutableDictionary().set("endname", "new-phone");
        fresh.mutableDictionary().set("net_control", 0);
        devices.mutableArray().push_back(fresh);
        r.model.set("devices", devices);
    });
    app.screen().wait(5.0);
    ASSERT_TRUE(waitForText("new-phone"));
    cell = std::dynamic_pointer_cast<TAVOUnfamiliarCell>(deviceCell("new-phone"));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(app.screen().tap(cell->accessBtn()));
    ASSERT_TRUE(waitForCalls("device.trustDevice", 1));
    EXPECT_TRUE(waitForToast(named("%@ has been allowed", "new-phone")));
    // The next poll brings it back among the family.
    const bool admitted = app.screen().waitWhileTimePasses(
        [&] {
            auto cell = deviceCell("new-phone");
            return cell && cell->reuseIdentifier() == "deviceCell";
        },
        kAnswerSeconds);
    EXPECT_TRUE(admitted) << "a family device now";
}

TEST_F(DeviceOperations, ARenameIsSentShownAndKeptThroughAPollUntilAnswered) {
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    // The router keeps the rename waiting, so a poll comes first.
    auto renameAnswer = app.peers().newHold();
    setFault("device.setDevAlias", emulator::CallFault::heldBy(renameAnswer));

    ASSERT_TRUE(pressSwipeButton("media-box", text("change the nick name")));
    auto alert = app.screen().alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), text("change the nick name for dialog title"));
    endEditing();
    ASSERT_TRUE(alert->pressButton(text("modify")));
    EXPECT_TRUE(waitForToast(text("input data cann't be nil")));
    ASSERT_TRUE(app.screen().alert()) << "an empty name keeps the dialog open";
    app.screen().wait(2.0);  // the warning over the dialog is gone
    ASSERT_TRUE(app.screen().alert()->fillTextField(0, "Den TV"));
    endEditing();
    ASSERT_TRUE(app.screen().alert()->pressButton(text("modify")));
    app.screen().wait(1.0);
    ASSERT_TRUE(waitForCalls("device.setDevAlias", 1));
    EXPECT_EQ(calls("device.setDevAlias").back()["alias"].stringValue(), "Den TV");

    // A poll answered before the rename (it brings a device that arrived
    // meanwhile): the row keeps the new name, no other row takes it.
    changeRouter([](emulator::EmulatedRouter& r) {
        ns::Value devices = r.model["devices"];
        ns::Value arrived = emulator::EmulatedRouterModel::makeDevice(41);
        arrived.mutableDictionary().set("endname", "late-arrival");
        devices.mutableArray().push_back(arrived);
        r.model.set("devices", devices);
    });
    // A poll may still be on the wire: the one that brings it comes 5 s
    // after that one's answer, whenever that lands.
    ASSERT_TRUE(app.screen().waitWhileTimePasses([&] { return rowOf("late-arrival").has_value(); }, kAnswerSeconds));
    auto renamed = deviceCell("Den TV");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->device()->end_name, "media-box");
    int named = 0;
    for (const auto* l : {&list->sections().needAllowList, &list->sections().devicesList, &list->sections().guestsList})
        for (const auto& d : *l) named += d->alias == "Den TV";
    EXPECT_EQ(named, 1);
    renameAnswer->release();
    EXPECT_TRUE(waitForToast(text("nick name has been modified")));
    EXPECT_EQ(deviceIn("devices", "02:00:00:00:0A:08")["alias_name"].stringValue(), "Den TV");
}

TEST_F(DeviceOperations, ARefusedRenameGivesTheOldNameBack) {
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    setFault("device.setDevAlias", emulator::CallFault::error(-1, "name refused"));
    ASSERT_TRUE(pressSwipeButton("game-console", text("change the nick name")));
    ASSERT_TRUE(app.screen().alert());
    ASSERT_TRUE(app.screen().alert()->fillTextField(0, "Arcade"));
    endEditing();
    ASSERT_TRUE(app.screen().alert()->pressButton(text("modify")));
    app.screen().wait(1.0);  // the rename goes once the dialog has left
    EXPECT_TRUE(waitForWarning());
    EXPECT_FALSE(rowOf("Arcade"));
    auto cell = deviceCell("game-console");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->name()->text(), "game-console");
}

TEST_F(DeviceOperations, TheSpeedLimitIsSentInBytesPerSecondAndCancelledWithTheSwitchOff) {
    // Opens a device's speed-limit dialog, which must show the limit on with
    // these limits; the keyboard then goes.
    const auto openDialogShowingLimits = [&](const std::string& device, const std::string& up, const std::string& down) {
        ASSERT_TRUE(pressSwipeButton(device, text("limit speed")));
        ASSERT_TRUE(app.screen().alert());
        EXPECT_TRUE(list->limitSwitch()->isOn());
        EXPECT_EQ(list->upSpeedField()->text(), up);
        EXPECT_EQ(list->downSpeedField()->text(), down);
        endEditing();
    };
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    ASSERT_TRUE(pressSwipeButton("media-box", text("limit speed")));
    ASSERT_TRUE(app.screen().alert());
    EXPECT_FALSE(list->limitSwitch()->isOn());
    EXPECT_TRUE(list->bottomView()->isHidden());
    ASSERT_TRUE(app.screen().tap(list->limitSwitch()));
    EXPECT_FALSE(list->bottomView()->isHidden());
    EXPECT_TRUE(list->upSpeedField()->isFirstResponder());
    ASSERT_TRUE(app.screen().type("1234567"));
    app.screen().type("8");
    EXPECT_EQ(list->upSpeedField()->text(), "1234567") << "the eighth character is refused";
    list->upSpeedField()->setText("300");
    list->downSpeedField()->setText("1048576");
    endEditing();
    // No poll's answer replaces the lists until the dialog has been opened
    // again: what it shows then comes from the answer to the limit alone.
    ASSERT_TRUE(app.settle());
    auto poll = app.peers().newHold();
    setFault("device.getDeviceList", emulator::CallFault::heldBy(poll));
    ASSERT_TRUE(app.screen().pressAlertButton(text("sure")));
    app.screen().wait(1.0);  // the limit goes once the dialog has left
    ASSERT_TRUE(waitForCalls("device.setspeedlimit", 1));
    const auto sent = calls("device.setspeedlimit").back();
    EXPECT_EQ(sent["upload"].intValue(), 300 * 1024);
    EXPECT_EQ(sent["download"].intValue(), 1048576 * 1024);
    EXPECT_TRUE(waitForToast(text("limit speed success")));
    app.screen().wait(2.0);  // the toast goes
    ASSERT_NO_FATAL_FAILURE(openDialogShowingLimits("media-box", "300", "1048576"));
    ASSERT_TRUE(app.screen().pressAlertButton(text("cancel")));
    setFault("device.getDeviceList", emulator::CallFault{});
    poll->release();
    // The next poll keeps the mark: with no poll on the wire the next one
    // is due within 5 s, and the mark is read once its answer is handled.
    ASSERT_TRUE(app.settle());
    const std::size_t polls = calls("device.getDeviceList").size();
    app.screen().wait(5.0);
    ASSERT_TRUE(waitForCalls("device.getDeviceList", polls + 1));
    ASSERT_TRUE(app.settle());
    EXPECT_TRUE(app.screen().waitUntil(
        [&] {
            auto cell = deviceCell("media-box");
            return cell && !cell->limitMark()->isHidden();
        },
        kAnswerSeconds));

    // The limited device: the dialog opens on, with its limits; off cancels.
    ASSERT_NO_FATAL_FAILURE(openDialogShowingLimits("game-console", "100", "200"));
    ASSERT_TRUE(app.screen().tap(list->limitSwitch()));
    EXPECT_TRUE(list->bottomView()->isHidden());
    ASSERT_TRUE(app.screen().pressAlertButton(text("sure")));
    app.screen().wait(1.0);
    ASSERT_TRUE(waitForCalls("device.cancelspeedlimit", 1));
    EXPECT_TRUE(waitForToast(text("cancel limit speed success")));
}

// A poll that replaces the lists between the swipe and the answer (while
// the speed-limit dialog is open, or while a wired device's answer is held)
// leaves the row's record a new one: the answer still marks the row at once.
TEST_F(DeviceOperations, AnAnswerMarksTheRowAtOnceWhenAPollCameInBetween) {
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    struct Case {
        std::string device;
        std::string button;
        std::string cmd;
        std::function<bool()> fillDialog;  // none: the button sends at once
        std::string toast;
        std::function<bool(TAVODeviceItemCell&)> shown;
    };
    const std::vector<Case> cases{
        {"media-box", text("limit speed"), "device.setspeedlimit",
         [&] {
             if (!app.screen().tap(list->limitSwitch())) return false;
             list->upSpeedField()->setText("300");
             list->downSpeedField()->setText("400");
             return true;
         },
         text("limit speed success"), [](TAVODeviceItemCell& cell) { return !cell.limitMark()->isHidden(); }},
        {"game-console", text("limit speed"), "device.cancelspeedlimit",
         [&] {
             endEditing();
             return app.screen().tap(list->limitSwitch());
         },
         text("cancel limit speed success"), [](TAVODeviceItemCell& cell) { return cell.limitMark()->isHidden(); }},
        {"old-laptop", text("restore the connection"), "device.openDevice", nullptr,
         named("%@ has been allowed to visit network", "old-laptop"),
         [](TAVODeviceItemCell& cell) { return cell.disconnectIndicator()->isHidden(); }},
        {"office-pc", text("kick out the connection"), "device.closeDevice", nullptr,
         named("%@ limit to visit network", "office-pc"),
         [](TAVODeviceItemCell& cell) { return !cell.disconnectIndicator()->isHidden(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device + " / " + c.button);
        std::shared_ptr<emulator::AnswerHold> answer;
        if (!c.fillDialog) {
            answer = app.peers().newHold();
            setFault(c.cmd, emulator::CallFault::heldBy(answer));
        }
        const std::size_t sent = calls(c.cmd).size();
        ASSERT_TRUE(pressSwipeButton(c.device, c.button));
        if (c.fillDialog)
            ASSERT_TRUE(app.screen().alert()) << "the speed-limit dialog is open";
        else
            ASSERT_TRUE(waitForCalls(c.cmd, sent + 1));
        const TAVORouterJoiningDevicePtr taken = list->currentHandlingDevice();
        ASSERT_NE(taken, nullptr);

        // A poll is answered and handled: the lists hold new records.
        ASSERT_TRUE(app.screen().waitWhileTimePasses(
            [&] {
                auto row = rowOf(c.device);
                return row && list->sections().deviceAt(row->section, row->row) != taken;
            },
            kAnswerSeconds));
        const std::size_t polls = calls("device.getDeviceList").size();

        if (c.fillDialog) {
            ASSERT_TRUE(c.fillDialog());
            endEditing();
            ASSERT_TRUE(app.screen().pressAlertButton(text("sure")));
            app.screen().wait(1.0);  // the request goes once the dialog has left
        } else {
            answer->release();
        }
        ASSERT_TRUE(waitForToast(c.toast));
        auto cell = deviceCell(c.device);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(c.shown(*cell)) << "the row shows the answer at once";
        EXPECT_EQ(calls("device.getDeviceList").size(), polls) << "no later poll has brought it";
        if (answer) setFault(c.cmd, emulator::CallFault{});
        app.screen().wait(2.0);  // the toast goes
    }
}

TEST(SpeedLimitInput, IsCheckedInOrderBeforeAnythingIsSent) {
    const std::string maxText = text("speed verify tip max");
    struct Case {
        std::string up, down;
        std::optional<std::string> error;
    };
    const std::vector<Case> cases{
        {"", "100", text("speed verify tip min")},
        {"100", "", text("speed verify tip min")},
        {"12a", "100", text("speed must be number")},
        {"100", "-5", text("speed must be number")},
        {"0", "100", text("speed verify tip min")},
        {"100", "000", text("speed verify tip min")},
        {"1048577", "100", text("up speed label text") + maxText},
        {"100", "1048577", text("down speed label text") + maxText},
        {"99999999999999999999", "1", text("up speed label text") + maxText},
        {"1048576", "1048576", std::nullopt},
        {"1", "1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.up + " / " + c.down);
        EXPECT_EQ(TAVODevicesListViewController::speedInputError(c.up, c.down), c.error);
    }
}

}  // namespace
}  // namespace keelbox::test
