// The device rows drawn from device records: icon, 5 GHz signal, cut-off
// mark, speed-limit mark, phone badge; the expand arrow's events; the two
// buttons of an unfamiliar row and their action indices.
#include <gtest/gtest.h>

#include "platform/ui/Window.h"
#include "screens/wifi/TAVOBlackDeviceItemCell.h"
#include "screens/wifi/TAVODeviceItemCell.h"
#include "screens/wifi/TAVOUnfamiliarCell.h"
#include "tests/support/Harness.h"

namespace keelbox::test {
namespace {

// Builds a record with a fixed name, MAC and speeds; only the Wi-Fi flag, connect point, control
// value and limit flag vary. The speeds are picked so one reads in KB and the other in MB: 2048
// bytes/s shows as "2.00 KB/s" and 3 * 1024 * 1024 shows as "3.00 MB/s", as the first test
// expects.
TAVORouterJoiningDevicePtr device(int wifi, int point, int control, bool limited = false) {
    auto d = TAVORouterJoiningDevice::create();
    d->end_name = "box";
    d->end_mac = "02:00:00:00:00:01";
    d->is_wifi = wifi;
    d->connect_point = point;
    d->net_control = control;
    d->isLimitSpeed = limited;
    d->end_spdup = 2048;
    d->end_spddown = 3 * 1024 * 1024;
    return d;
}

// Gives an empty string when the view has no image, so a missing icon fails the comparison instead
// of dereferencing null.
std::string imageName(const ui::ImageViewPtr& view) { return view->image() ? view->image()->name() : ""; }

TEST(DeviceItemCell, DrawsEachKindOfDevice) {
    struct Case {
        const char* what;
        TAVORouterJoiningDevicePtr device;
        bool signal;
        bool cutOff;
        std::string icon;
    };
    // In these cases only connect point 2 shows the signal image and the 5 GHz label, and only
    // control value 2 shows the cut-off mark. The icon follows the Wi-Fi flag alone.
    const std::vector<Case> cases{
        {"Wi-Fi on 2.4 GHz", device(1, 0, 3), false, false, "device_icon_phone"},
        {"Wi-Fi on 5 GHz", device(1, 2, 3), true, false, "device_icon_phone"},
        {"wired, open", device(0, 0, 3), false, false, "device-list_pc"},
        {"wired, cut off", device(0, 0, 2), false, true, "device-list_pc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh cell for each case, so no mark set by an earlier record carries over.
        auto cell = TAVODeviceItemCell::create("deviceCell");
        cell->setDevice(c.device);
        EXPECT_EQ(cell->strengthIndicator()->isHidden(), !c.signal);
        EXPECT_EQ(cell->labelFor5G()->isHidden(), !c.signal);
        if (c.signal) {
            EXPECT_EQ(imageName(cell->strengthIndicator()), "device_icon_wifi_full");
        }
        EXPECT_EQ(cell->disconnectIndicator()->isHidden(), !c.cutOff);
        EXPECT_EQ(imageName(cell->iconView()), c.icon);
        EXPECT_EQ(cell->name()->text(), "box");
        EXPECT_EQ(cell->uploadSpeed()->text(), "2.00 KB/s");
        EXPECT_EQ(cell->downloadSpeed()->text(), "3.00 MB/s");
        // The limit flag defaults to false in every case, so the mark must stay hidden.
        EXPECT_TRUE(cell->limitMark()->isHidden());
    }
}

// The record is limited and cut off, so both marks are shown before the null record arrives. The
// null must leave that record and its marks in place.
TEST(DeviceItemCell, AnEmptyRecordChangesNothingAndTheMarksFollowTheRecord) {
    auto cell = TAVODeviceItemCell::create("deviceCell");
    // The frame and height come before layout, so the limit mark's position can be measured
    // against the name label.
    cell->setFrame(cg::RectMake(0, 0, 320, 62));
    cell->setCellHeight(62);
    cell->setDevice(device(0, 0, 2, true));
    cell->setDevice(nullptr);
    EXPECT_FALSE(cell->disconnectIndicator()->isHidden()) << "a null record changes nothing";
    ASSERT_TRUE(cell->device());
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->limitMark()->isHidden());
    // The mark starts 5 points past the name label's right edge and is 30 wide, so it moves with
    // the length of the name.
    EXPECT_EQ(cell->limitMark()->frame().origin.x, cg::RectGetMaxX(cell->name()->frame()) + 5);
    EXPECT_EQ(cell->limitMark()->frame().size.width, 30);

    // The admin view is hidden by default and follows setIsLocal both ways.
    EXPECT_TRUE(cell->adminView()->isHidden());
    cell->setIsLocal(true);
    EXPECT_FALSE(cell->adminView()->isHidden());
    cell->setIsLocal(false);
    EXPECT_TRUE(cell->adminView()->isHidden());
}

TEST(DeviceItemCell, SignalImagesByStrength) {
    // Each threshold is tested on both sides: 80 and above is full, 60–79 three, 40–59 two, 1–39
    // one, and 0 or below none.
    const std::vector<std::pair<int, std::string>> cases{
        {100, "device_icon_wifi_full"}, {80, "device_icon_wifi_full"}, {79, "device_icon_wifi_three"},
        {60, "device_icon_wifi_three"}, {59, "device_icon_wifi_two"},   {40, "device_icon_wifi_two"},
        {39, "device_icon_wifi_one"},   {1, "device_icon_wifi_one"},    {0, "device_icon_wifi_none"},
        {-5, "device_icon_wifi_none"},
    };
    for (const auto& [strength, name] : cases) EXPECT_EQ(TAVODeviceItemCell::strengthImageName(strength), name) << strength;
}

// Keeps both delegates' calls in order of arrival, so one object can serve either kind of cell.
struct Recorder : TAVODeviceItemCellDelegate, TAVOUnfamiliarCellDelegate {
    std::vector<int> events;
    std::vector<int> buttons;
    void cellEvent(TAVODeviceItemCell&, int event) override { events.push_back(event); }
    void unfamiliarCellDidSelectButtonAtIndex(TAVOUnfamiliarCell&, int index) override { buttons.push_back(index); }
};

TEST(DeviceItemCell, TheArrowAsksToOpenAClosedRowAndToCloseAnOpenOne) {
    auto recorder = std::make_shared<Recorder>();
    auto cell = TAVODeviceItemCell::create("deviceCell");
    // A click with no delegate is dropped, not queued: after the delegate is set, only one event
    // is seen.
    cell->expendIndicatorIsClicked();
    EXPECT_TRUE(recorder->events.empty()) << "no delegate, nothing";
    cell->setEventDelegate(recorder);
    cell->expendIndicatorIsClicked();
    // A row that was never opened asks to open.
    EXPECT_EQ(recorder->events, std::vector<int>{TAVODeviceItemCell::kEventOpen});
    // Passing false turns the arrow, which gives its transform a nonzero b. Passing true takes it
    // back to no rotation.
    cell->changeIndicatorState(false);
    EXPECT_NE(cell->expendIndicator()->transform().b, 0);
    cell->changeIndicatorState(true);
    EXPECT_EQ(cell->expendIndicator()->transform().b, 0);
}

TEST(UnfamiliarCell, ItsButtonsSendTheAdmitAndBlacklistIndices) {
    auto recorder = std::make_shared<Recorder>();
    auto cell = TAVOUnfamiliarCell::create("unfarmiliarCell");
    cell->setFrame(cg::RectMake(0, 0, 320, 62));
    cell->setCellHeight(62);
    cell->setClickDelegate(recorder);
    cell->setDevice(device(1, 2, 0));
    cell->layoutIfNeeded();
    // In a 320 by 62 frame the two buttons take 58 points each at the right edge, full height:
    // admit at x 204, blacklist at x 262.
    EXPECT_EQ(cell->accessBtn()->frame(), cg::RectMake(320 - 116, 0, 58, 62));
    EXPECT_EQ(cell->forbiddenBtn()->frame(), cg::RectMake(320 - 58, 0, 58, 62));
    // The name must end at or before the admit button's left edge, 204.
    EXPECT_LE(cg::RectGetMaxX(cell->name()->frame()), 204);
    cell->accessBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    cell->forbiddenBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    // Admit sends index 0 and blacklist sends index 2. Neither button sends 1.
    EXPECT_EQ(recorder->buttons, (std::vector<int>{0, 2}));
}

// The new device's row has the least room (its two buttons), yet its
// speeds stand in the same column as every other row's, each wide enough
// for the widest speed text and clear of the buttons.
TEST(UnfamiliarCell, ItsSpeedsStandInTheColumnOfTheOtherRows) {
    // Every cell is laid out in the same 320 by 62 frame, so the x positions of their columns can
    // be compared.
    auto laidOut = [](const TAVODeviceItemCellPtr& cell, const TAVORouterJoiningDevicePtr& record) {
        cell->setFrame(cg::RectMake(0, 0, 320, 62));
        cell->setCellHeight(62);
        cell->setDevice(record);
        cell->layoutIfNeeded();
        return cell;
    };
    auto family = laidOut(TAVODeviceItemCell::create("deviceCell"), device(1, 2, 3));
    // laidOut returns the base pointer, so it is cast back to reach the unfamiliar cell's buttons.
    auto unfamiliar = std::static_pointer_cast<TAVOUnfamiliarCell>(
        laidOut(TAVOUnfamiliarCell::create("unfarmiliarCell"), device(1, 0, 0)));
    EXPECT_EQ(unfamiliar->uploadSpeed()->frame().origin.x, family->uploadSpeed()->frame().origin.x);
    EXPECT_EQ(unfamiliar->downloadSpeed()->frame().origin.x, family->downloadSpeed()->frame().origin.x);
    // "9.99 MB/s" is taken as the widest speed text, measured in the speed label's own font.
    const double widest = unfamiliar->downloadSpeed()->font().sizeOfString("9.99 MB/s").width;
    for (const auto& cell : {family, TAVODeviceItemCellPtr(unfamiliar)}) {
        EXPECT_GE(cell->uploadSpeed()->frame().size.width, widest);
        EXPECT_GE(cell->downloadSpeed()->frame().size.width, widest);
        // In each row the upload column ends before the download column begins.
        EXPECT_LE(cg::RectGetMaxX(cell->uploadSpeed()->frame()), cell->downloadSpeed()->frame().origin.x);
    }
    EXPECT_LE(cg::RectGetMaxX(unfamiliar->downloadSpeed()->frame()), unfamiliar->accessBtn()->frame().origin.x);
}

TEST(BlackDeviceItemCell, WiredDevicesShowTheComputerIcon) {
    auto cell = TAVOBlackDeviceItemCell::create("deviceCell");
    cell->setDevice(device(0, 0, 3));
    EXPECT_EQ(imageName(cell->iconView()), "device-list_pc");
    cell->setDevice(device(1, 0, 3));
    EXPECT_EQ(imageName(cell->iconView()), "device_icon_phone");
    // A null record leaves the last icon in place.
    cell->setDevice(nullptr);
    EXPECT_EQ(imageName(cell->iconView()), "device_icon_phone");
}

}  // namespace
}  // namespace keelbox::test
