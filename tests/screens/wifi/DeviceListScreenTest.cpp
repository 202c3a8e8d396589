// The connected-device list: a reply sorted into unfamiliar, family and
// guest sections (only the non-empty ones, in that order), polled every 5 s
// while on screen, the phone's own row marked, open rows tracked and closed
// by scrolling, and the first failure after an appearance told once.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationController.h"
#include "screens/wifi/TAVODeviceListSections.h"
#include "screens/wifi/TAVODevicesListViewController.h"
#include "screens/wifi/TAVORouterBlackListViewController.h"
#include "widgets/TAVOCellIndicator.h"
#include "tests/screens/wifi/DeviceListDriver.h"

namespace keelbox::test {
namespace {

using Kind = TAVODeviceListSections::Kind;
// The phone's own address. The sorter is given it, and the record carrying it goes first in the
// family list.
constexpr const char* kPhone = "192.168.0.100";

// The MAC is derived from the name, so each record in a case is distinct.
TAVORouterJoiningDevicePtr record(const std::string& name, const std::string& ip, int wifi, int point, int control) {
    auto d = TAVORouterJoiningDevice::create();
    d->end_name = name;
    d->end_mac = "mac-" + name;
    d->end_ipv4 = ip;
    d->is_wifi = wifi;
    d->connect_point = point;
    d->net_control = control;
    return d;
}

std::vector<std::string> names(const TAVODeviceListSections::List& list) {
    std::vector<std::string> out;
    for (const auto& d : list) out.push_back(d->end_name);
    return out;
}

TEST(DeviceListSections, SortsEachDeviceIntoOneListWithThePhoneOnTopOfTheFamily) {
    // Control value 0 sends a record to the unfamiliar list unless it has the phone's address.
    // Wi-Fi at connect point 1 goes to guests, but a wired record at point 1 stays in family. The
    // other records keep their reply order.
    const ns::Value reply = ns::Value::array({
        ns::Value(record("laptop", "10.0.0.2", 1, 0, 3)),
        ns::Value(record("new", "10.0.0.3", 1, 2, 0)),
        ns::Value(record("wired-guest-point", "10.0.0.4", 0, 1, 3)),
        ns::Value(record("visitor", "10.0.0.5", 1, 1, 3)),
        ns::Value(record("new-but-the-phone", kPhone, 1, 2, 0)),
        ns::Value(record("wired-new", "10.0.0.6", 0, 0, 0)),
    });
    const auto s = TAVODeviceListSections::seperateFamilyAndGuestList(reply, kPhone);
    EXPECT_EQ(names(s.needAllowList), (std::vector<std::string>{"new", "wired-new"}));
    EXPECT_EQ(names(s.devicesList), (std::vector<std::string>{"new-but-the-phone", "laptop", "wired-guest-point"}));
    EXPECT_EQ(names(s.guestsList), (std::vector<std::string>{"visitor"}));

    // A null reply gives empty lists but still one section, which holds the blank row; deviceAt
    // returns null there.
    const auto nothing = TAVODeviceListSections::seperateFamilyAndGuestList(ns::Value(), kPhone);
    EXPECT_TRUE(nothing.isEmpty());
    EXPECT_EQ(nothing.numberOfSections(), 1);
    EXPECT_EQ(nothing.deviceAt(0, 0), nullptr);
}

TEST(DeviceListSections, SectionsAreTheNonEmptyListsInOrderAndRowsReadTheSameMapping) {
    struct Case {
        const char* what;
        bool unfamiliar, family, guest;
        std::vector<Kind> kinds;
    };
    // Sections follow the order unfamiliar, family, guest, and empty lists are skipped.
    const std::vector<Case> cases{
        {"all three", true, true, true, {Kind::Unfamiliar, Kind::Family, Kind::Guest}},
        {"family only", false, true, false, {Kind::Family}},
        {"no family", true, false, true, {Kind::Unfamiliar, Kind::Guest}},
        {"guests only", false, false, true, {Kind::Guest}},
        {"family and guests", false, true, true, {Kind::Family, Kind::Guest}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TAVODeviceListSections s;
        if (c.unfamiliar) s.needAllowList = {record("u", "1", 1, 2, 0)};
        if (c.family) s.devicesList = {record("f", "2", 1, 2, 3)};
        if (c.guest) s.guestsList = {record("g", "3", 1, 1, 3)};
        ASSERT_EQ(s.numberOfSections(), static_cast<long>(c.kinds.size()));
        for (long i = 0; i < s.numberOfSections(); ++i) {
            EXPECT_EQ(s.kindOfSection(i), c.kinds[static_cast<std::size_t>(i)]);
            // deviceAt reads through the same section-to-kind mapping as kindOfSection.
            EXPECT_EQ(s.deviceAt(i, 0), s.listOf(c.kinds[static_cast<std::size_t>(i)]).front());
            EXPECT_EQ(s.deviceAt(i, 1), nullptr) << "a row beyond its list";
        }
        // An index one past the last section maps to no kind.
        EXPECT_FALSE(s.kindOfSection(s.numberOfSections()));
    }
}

class DeviceListScreen : public DeviceListDriver {};

TEST_F(DeviceListScreen, ShowsTheSectionsWithTheirCountsAndMarksThePhonesOwnRow) {
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    // A header is four spaces, the localized title, then the count in parentheses. Counts 1 and 6
    // match the lists checked below.
    EXPECT_TRUE(waitForText(ns::format("    %@ (%d)", TAVOLocalizedString("unfarmilion networks"), 1)));
    EXPECT_TRUE(waitForText(ns::format("    %@ (%d)", TAVOLocalizedString("family networks"), 6)));
    const auto& s = list->sections();
    EXPECT_EQ(names(s.needAllowList), (std::vector<std::string>{"new-tablet"}));
    EXPECT_EQ(names(s.devicesList), (std::vector<std::string>{"my-phone", "living-room-pad", "office-pc", "old-laptop",
                                                              "game-console", "media-box"}));
    EXPECT_EQ(names(s.guestsList), (std::vector<std::string>{"visitor-watch"}));

    auto phone = deviceCell("my-phone");
    ASSERT_TRUE(phone);
    // Only the phone's row is marked local and shows the admin view. Its swipe buttons leave out
    // the blacklist, which the pad's row has.
    EXPECT_TRUE(phone->isLocal());
    EXPECT_FALSE(phone->adminView()->isHidden());
    EXPECT_EQ(titlesOf(phone->rightUtilityButtons()),
              (std::vector<std::string>{TAVOLocalizedString("change the nick name"), TAVOLocalizedString("limit speed")}));
    auto pad = deviceCell("living-room-pad");
    ASSERT_TRUE(pad);
    EXPECT_FALSE(pad->isLocal());
    EXPECT_EQ(titlesOf(pad->rightUtilityButtons()),
              (std::vector<std::string>{TAVOLocalizedString("change the nick name"), TAVOLocalizedString("limit speed"),
                                        TAVOLocalizedString("add to black list")}));
    auto guest = deviceCell("visitor-watch");
    ASSERT_TRUE(guest);
    // Guest rows are built with their own reuse identifier.
    EXPECT_EQ(guest->reuseIdentifier(), "guestCell");
}

TEST_F(DeviceListScreen, PollsEveryFiveSecondsOnlyWhileOnScreen) {
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    // The count after the first load is the baseline for timing the poll.
    const std::size_t first = calls("device.getDeviceList").size();
    // No call at 4.5 s, one more by 5 s: the poll interval is 5 s.
    app.screen().wait(4.5);
    EXPECT_EQ(calls("device.getDeviceList").size(), first) << "not before 5 s";
    app.screen().wait(0.5);
    EXPECT_TRUE(waitForCalls("device.getDeviceList", first + 1));
    // The last record in the emulator is dropped. Family goes from 6 to 5, so that record was a
    // family one.
    changeRouter([](emulator::EmulatedRouter& r) {
        ns::Value devices = r.model["devices"];
        devices.mutableArray().pop_back();
        r.model.set("devices", devices);
    });
    EXPECT_TRUE(app.screen().waitWhileTimePasses(
        [&] {
            return list->sections().devicesList.size() == 5;
        },
        kAnswerSeconds));

    // A refusal keeps the poll going, silently after the first answer.
    setFault("device.getDeviceList", emulator::CallFault::error(-1, "busy"));
    // A refused call still counts as a call. There is no toast because the screen has already had
    // its first answer.
    const std::size_t before = calls("device.getDeviceList").size();
    app.screen().wait(5.0);
    EXPECT_TRUE(waitForCalls("device.getDeviceList", before + 1));
    app.settle();
    EXPECT_FALSE(app.screen().toast()) << "later failures are silent";

    // After the pop, 1 s lets any poll already in flight finish. Then 15 s, three intervals, must
    // bring no new call.
    list->navigationController()->popViewControllerAnimated(false);
    app.screen().wait(1.0);
    const std::size_t left = calls("device.getDeviceList").size();
    app.screen().wait(15.0);
    app.settle();
    EXPECT_EQ(calls("device.getDeviceList").size(), left);
}

TEST_F(DeviceListScreen, TheFirstFailureAfterAnAppearanceIsToldOnce) {
    ASSERT_TRUE(launchAtHome());
    // The fault is set before the push, so the very first load fails. That failure is warned about
    // and clears isFirst.
    setFault("device.getDeviceList", emulator::CallFault::error(-1, "router busy"));
    pushList();
    EXPECT_TRUE(waitForWarning());
    EXPECT_FALSE(list->isFirst());
    // 3 s plus 5 s leaves room for the second poll to be due even if the first answer came late.
    // Its failure shows no toast.
    app.screen().wait(3.0);
    app.screen().wait(5.0);
    EXPECT_TRUE(waitForCalls("device.getDeviceList", 2));
    app.settle();
    EXPECT_FALSE(app.screen().toast()) << "later failures are silent";
}

TEST_F(DeviceListScreen, AnEmptyReplyShowsTheBlankRow) {
    // An empty device array gives one section with one row, the blank row, and a header of zero
    // height.
    ASSERT_TRUE(launchAtHome([](emulator::EmulatedRouter& r) { r.model.set("devices", ns::Value(ns::Array{})); }));
    ASSERT_TRUE(openList());
    EXPECT_EQ(list->tableView()->numberOfSections(), 1);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(list->heightForHeaderInSection(*list->tableView(), 0), 0);
    EXPECT_TRUE(waitForText(TAVOLocalizedString("no device")));
}

TEST_F(DeviceListScreen, TheArrowOpensAndClosesARowAndScrollingClosesIt) {
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    auto pad = deviceCell("living-room-pad");
    ASSERT_TRUE(pad);
    ASSERT_TRUE(app.screen().tap(pad->expendIndicator()));
    app.screen().wait(0.5);
    // The first tap slides the row right and records its device as the open one. A second tap
    // closes the row and clears it.
    EXPECT_EQ(pad->cellState(), SlideCellState::Right);
    ASSERT_TRUE(list->openCellDevice());
    EXPECT_EQ(list->openCellDevice()->end_name, "living-room-pad");
    EXPECT_NE(pad->expendIndicator()->transform().b, 0) << "turned to the open position";

    ASSERT_TRUE(app.screen().tap(pad->expendIndicator()));
    app.screen().wait(0.5);
    EXPECT_EQ(pad->cellState(), SlideCellState::Center);
    EXPECT_FALSE(list->openCellDevice());

    ASSERT_TRUE(app.screen().tap(pad->expendIndicator()));
    app.screen().wait(0.5);
    ASSERT_TRUE(list->openCellDevice());
    // Scrolling closes any open row. The row fetched again afterwards is centred.
    list->tableView()->setContentOffset(cg::PointMake(0, 30));
    app.screen().wait(0.5);
    EXPECT_FALSE(list->openCellDevice());
    auto again = deviceCell("living-room-pad");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->cellState(), SlideCellState::Center);
}

TEST_F(DeviceListScreen, TheFooterOpensTheBlacklist) {
    ASSERT_TRUE(launchAtHome());
    ASSERT_TRUE(openList());
    std::shared_ptr<TAVOCellIndicator> footer;
    for (const auto& v : list->tableView()->tableFooterView()->subviews())
        if (auto indicator = std::dynamic_pointer_cast<TAVOCellIndicator>(v)) footer = indicator;
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->content()->text(), TAVOLocalizedString("black device list"));
    auto table = list->tableView();
    // The table is scrolled to 20 points past the end of its content so the footer is on screen.
    // The offset is clamped at 0 when the content is shorter than the table.
    table->setContentOffset(
        cg::PointMake(0, std::max(0.0, table->contentSize().height + 20 - table->bounds().size.height)));
    app.screen().wait(0.1);
    ASSERT_TRUE(app.screen().tap(footer->bgButton()));
    app.screen().wait(1.0);
    // Tapping the footer pushes the blacklist screen on top.
    EXPECT_TRUE(std::dynamic_pointer_cast<TAVORouterBlackListViewController>(app.screen().topScreen()));
}

}  // namespace
}  // namespace keelbox::test
