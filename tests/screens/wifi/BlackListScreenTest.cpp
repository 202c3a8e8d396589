// The blacklist: listed from the router once, a device restored leaves the
// list and is back among the connected devices; failures keep the list;
// an empty list shows the placeholder.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "screens/wifi/TAVORouterBlackListViewController.h"
#include "tests/screens/wifi/WifiScreenFixture.h"

namespace keelbox::test {
namespace {

// Opens the blacklist screen on the emulated router. The helpers wait for its list and reach its
// cells.
class BlackListScreen : public WifiScreenFixture {
protected:
    // Each call builds a new screen and replaces the previous pointer.
    void open() {
        screen = TAVORouterBlackListViewController::create();
        app.push(screen);
    }
    // Waits up to kAnswerSeconds for the list to hold count devices with no loading indicator
    // showing, and returns false on timeout. Both conditions are needed, since an empty list
    // before the request answers would already satisfy count 0.
    bool listed(std::size_t count) {
        return app.screen().waitWhileTimePasses(
            [&] {
                return screen->devicesList().size() == count && !screen->loadingIndicator();
            },
            kAnswerSeconds);
    }
    // The table and then the cell are laid out, so the cell's texts and subviews are current. The
    // result is null if the row is missing or is not a blacklisted-device cell.
    std::shared_ptr<TAVOBlackDeviceItemCell> cellAt(long row) {
        screen->tableView()->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<TAVOBlackDeviceItemCell>(
            screen->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
        if (cell) cell->layoutIfNeeded();
        return cell;
    }
    std::shared_ptr<TAVORouterBlackListViewController> screen;
};

TEST_F(BlackListScreen, ARestoredDeviceLeavesTheListAndIsBackAmongTheDevices) {
    // The router's blacklist gets a second device besides the one it starts with, named so its row
    // can be told apart.
    ASSERT_TRUE(launchAtHome([](emulator::EmulatedRouter& r) {
        auto pad = emulator::EmulatedRouterModel::makeDevice(30);
        pad.mutableDictionary().set("endname", "blocked-pad");
        ns::Value list = r.model["blacklist"];
        list.mutableArray().push_back(pad);
        r.model.set("blacklist", list);
    }));
    open();
    ASSERT_TRUE(listed(2));
    // The list is fetched from the router exactly once.
    EXPECT_EQ(calls("device.getBlackList").size(), 1u);
    auto intruder = cellAt(0);
    ASSERT_TRUE(intruder);
    EXPECT_EQ(intruder->name()->text(), "intruder");
    ASSERT_TRUE(intruder->iconView()->image());
    EXPECT_EQ(intruder->iconView()->image()->name(), "device-list_pc");

    auto pad = cellAt(1);
    ASSERT_TRUE(pad);
    ASSERT_TRUE(app.screen().tap(pad->restoreButton()));
    ASSERT_TRUE(waitForCalls("device.permitDevice", 1));
    EXPECT_EQ(calls("device.permitDevice").back()["mac"].stringValue(), "02:00:00:00:00:1E");
    ASSERT_TRUE(listed(1));
    EXPECT_EQ(screen->devicesList().front()->end_name, "intruder");
    // On the router, the device has moved from the blacklist back into the devices.
    EXPECT_FALSE(deviceIn("devices", "02:00:00:00:00:1E").isNil()) << "back in the device list";
    EXPECT_TRUE(deviceIn("blacklist", "02:00:00:00:00:1E").isNil());

    app.screen().wait(2.0);  // the toast is gone
    intruder = cellAt(0);
    ASSERT_TRUE(intruder);
    // Restoring the last device empties the list, so the table hides and the placeholder shows.
    ASSERT_TRUE(app.screen().tap(intruder->restoreButton()));
    ASSERT_TRUE(listed(0));
    EXPECT_TRUE(screen->tableView()->isHidden());
    EXPECT_FALSE(screen->blankIndicator()->isHidden());
}

TEST_F(BlackListScreen, OverlappingRestoresEachRemoveTheirOwnRow) {
    ASSERT_TRUE(launchAtHome([](emulator::EmulatedRouter& r) {
        ns::Value list = r.model["blacklist"];
        list.mutableArray().push_back(emulator::EmulatedRouterModel::makeDevice(30));
        r.model.set("blacklist", list);
    }));
    open();
    ASSERT_TRUE(listed(2));
    auto first = cellAt(0);
    auto second = cellAt(1);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->device() && second->device());
    const std::string firstMac = first->device()->end_mac;
    const std::string secondMac = second->device()->end_mac;
    // Both restores are on the wire before either answer comes, and the
    // screen is seen between the two answers.
    auto firstAnswer = app.peers().newHold();
    auto secondAnswer = app.peers().newHold();
    // Each hold is set just before its own click, so the two permit calls wait on separate holds.
    // Releasing the first alone shows the screen between the two answers.
    setFault("device.permitDevice", emulator::CallFault::heldBy(firstAnswer));
    screen->restoreButtonClick(*first);
    ASSERT_TRUE(waitForCalls("device.permitDevice", 1));
    setFault("device.permitDevice", emulator::CallFault::heldBy(secondAnswer));
    screen->restoreButtonClick(*second);
    ASSERT_TRUE(waitForCalls("device.permitDevice", 2));
    // The first answer must remove the first device's row, whatever order the rows are in by then.
    firstAnswer->release();
    ASSERT_TRUE(listed(1)) << "the first answer removes one row";
    EXPECT_EQ(screen->devicesList().front()->end_mac, secondMac)
        << "the row of the device the answer is for, " << firstMac;
    secondAnswer->release();
    ASSERT_TRUE(listed(0));
}

TEST_F(BlackListScreen, AFailedRestoreKeepsTheDeviceAndSaysWhy) {
    ASSERT_TRUE(launchAtHome());
    open();
    ASSERT_TRUE(listed(1));
    // With the permit call failing, a warning shows and the device stays listed.
    setFault("device.permitDevice", emulator::CallFault::error(-1, "not now"));
    auto blocked = cellAt(0);
    ASSERT_TRUE(blocked);
    ASSERT_TRUE(app.screen().tap(blocked->restoreButton()));
    EXPECT_TRUE(waitForWarning());
    EXPECT_EQ(screen->devicesList().size(), 1u);
    // Called directly with an empty message, the error still toasts the fixed failure text.
    screen->restoreDeviceError("");
    EXPECT_TRUE(waitForToast(TAVOLocalizedString("fail to restore device from blacklist")));
}

TEST_F(BlackListScreen, AnEmptyOrFailedListShowsThePlaceholder) {
    // An empty blacklist leaves the table hidden and the placeholder showing.
    ASSERT_TRUE(launchAtHome([](emulator::EmulatedRouter& r) { r.model.set("blacklist", ns::Value(ns::Array{})); }));
    open();
    ASSERT_TRUE(listed(0));
    EXPECT_TRUE(screen->tableView()->isHidden());
    EXPECT_FALSE(screen->blankIndicator()->isHidden());

    // A new screen opened while the list request fails shows a warning.
    setFault("device.getBlackList", emulator::CallFault::error(-1, "no list"));
    open();
    EXPECT_TRUE(waitForWarning());
}

}  // namespace
}  // namespace keelbox::test
