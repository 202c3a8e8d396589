// The advanced Wi-Fi settings and the channel choice lists: the labels of
// the router's values, the confirmation, requests 50 and 51 and what a
// confirmed choice leaves behind.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "screens/wifi/TAVOChannelSelectViewController.h"
#include "screens/wifi/TAVORouterInfoStringConverter.h"
#include "screens/wifi/TAVOWiFiAdvancedSettingViewController.h"
#include "tests/screens/wifi/WifiScreensFixture.h"

namespace keelbox::test::wifi {
namespace {

using Converter = TAVORouterInfoStringConverter;

// The 2.4 GHz list has 14 labels, and the label at index 13 names channel 13. The 5 GHz list is
// "自动" followed by five channels. The bandwidth list has three entries.
TEST(RouterInfoStringConverter, LabelsAndTheFiveGigahertzNumbering) {
    EXPECT_EQ(Converter::twogChannelArray().size(), 14u);
    EXPECT_EQ(Converter::twogChannelArray()[13], "信道13");
    EXPECT_EQ(Converter::fivegChannelArray(),
              (std::vector<std::string>{"自动", "信道149", "信道153", "信道157", "信道161", "信道165"}));
    EXPECT_EQ(Converter::bandWidthArry(), (std::vector<std::string>{"20MHz", "40MHz", "自动"}));
    struct Case {
        int value;
        const char* channel;
        const char* bandWidth;
    };
    // In these cases only -1 gives empty strings everywhere, while -7 is still formatted as a
    // channel. Bandwidth values 0 to 2 index the bandwidth list, and values beyond it, such as 6
    // and 36, give "".
    for (const auto& c : std::vector<Case>{{-1, "", ""}, {0, "自动", "20MHz"}, {2, "当前2信道", "自动"},
                                           {6, "当前6信道", ""}, {36, "当前36信道", ""}, {-7, "当前-7信道", ""}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Converter::getTwogChannelStringByIndex(c.value), c.channel);
        EXPECT_EQ(Converter::getFivegChannelStringByIndex(c.value), c.channel);
        EXPECT_EQ(Converter::getBandWidthStringByIndex(c.value), c.bandWidth);
    }
    // A server channel maps to its row in the 5 GHz list. A channel not in the list, such as 36 or
    // 150, and 0 all map to row 0.
    for (const auto& [channel, row] : std::vector<std::pair<int, int>>{{149, 1}, {165, 5}, {36, 0}, {0, 0}, {150, 0}}) {
        EXPECT_EQ(Converter::getViewFivegIndexByServerIndex(channel), row) << channel;
    }
    // Row 3 maps to channel 157. Row 0 and rows out of range, such as 6 and -1, give 0.
    for (const auto& [row, channel] : std::vector<std::pair<int, int>>{{0, 0}, {3, 157}, {5, 165}, {6, 0}, {-1, 0}}) {
        EXPECT_EQ(Converter::getServerFivegIndexByViewIndex(row), channel) << row;
    }
}

// A nil value removes the key. The band's settings are read out, edited and written back with set.
void setBand(emulator::EmulatedRouter& r, const char* band, const char* key, const ns::Value& value) {
    ns::Value settings = r.model[band];
    if (value.isNil()) settings.mutableDictionary().remove(key);
    else settings.mutableDictionary().set(key, value);
    r.model.set(band, settings);
}

// Launches the app on the home router, opens the advanced Wi-Fi settings, and reads and picks rows
// in them.
class ChannelScreens : public ::testing::Test {
protected:
    // An ASSERT here leaves only this helper, so a test calling open() goes on after a failed
    // launch. The 0.5 s wait lets the settings load.
    void open() {
        ASSERT_TRUE(launchOnHomeRouter(app));
        advanced = TAVOWiFiAdvancedSettingViewController::create();
        app.push(advanced);
        app.screen().wait(0.5);
    }
    // "<no row>" stands for a missing cell, so a missing row shows up in the failure message
    // instead of as a crash.
    std::string valueOfRow(long section, long row) {
        auto cell = advanced->advanceSettingTB()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, section));
        return cell ? cell->detailTextLabel()->text() : "<no row>";
    }
    // Selects the row, gives the list 1 s to be pushed, and returns the top screen. The result is
    // null if the top screen is not a channel list.
    std::shared_ptr<TAVOChannelSelectViewController> choose(long section, long row) {
        EXPECT_TRUE(app.screen().selectRow(advanced->advanceSettingTB(), ui::IndexPath::indexPathForRow(row, section)));
        app.screen().wait(1.0);
        return std::dynamic_pointer_cast<TAVOChannelSelectViewController>(app.screen().topScreen());
    }
    // The rows that carry the check mark.
    static std::vector<long> marked(const std::shared_ptr<TAVOChannelSelectViewController>& list) {
        // A row counts as checked when its cell has an accessory view.
        std::vector<long> rows;
        for (long row = 0; row < list->tableView()->numberOfRowsInSection(0); ++row) {
            auto cell = list->tableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(row, 0));
            if (cell && cell->accessoryView()) rows.push_back(row);
        }
        return rows;
    }
    AppFixture app;
    std::shared_ptr<TAVOWiFiAdvancedSettingViewController> advanced;
};

// The router holds its values as strings. Bandwidth "1" is index 1 of the bandwidth list, 40MHz.
TEST_F(ChannelScreens, TheSettingsShowTheRoutersValues) {
    changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
        setBand(r, "wifi_2g", "channel_set", "6");
        setBand(r, "wifi_5g", "channel_set", "36");
        setBand(r, "wifi_2g", "bandwidth_set", "1");
    });
    open();
    // The first section holds the two channel rows and the second the 2.4 GHz bandwidth row.
    EXPECT_EQ(advanced->advanceSettingTB()->numberOfSections(), 2);
    EXPECT_EQ(valueOfRow(0, 0), "当前6信道");
    EXPECT_EQ(valueOfRow(0, 1), "当前36信道");
    EXPECT_EQ(valueOfRow(1, 0), "40MHz");
    EXPECT_TRUE(app.screen().viewWithText("2.4G频宽选择"));

    // A 5 GHz channel outside the list opens with "自动" marked.
    auto list = choose(0, 1);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->titleStr, "5G 信道选择");
    EXPECT_EQ(list->items().size(), 6u);
    EXPECT_EQ(marked(list), std::vector<long>{0});
}

// With the router's default settings, the bandwidth row reads 20MHz and its list opens on row 0.
TEST_F(ChannelScreens, TheEmulatedRoutersOwnBandwidthIsACodeTheScreenReads) {
    open();
    ASSERT_EQ(advanced->advanceSettingTB()->numberOfSections(), 2);
    EXPECT_EQ(valueOfRow(1, 0), "20MHz");
    auto list = choose(1, 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(marked(list), std::vector<long>{0}) << "the list opens with the router's bandwidth checked";
}

// Without a 2.4 GHz bandwidth, the bandwidth section is gone.
TEST_F(ChannelScreens, WithoutABandwidthOnlyTheChannelsAreListed) {
    changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
        setBand(r, "wifi_2g", "bandwidth_set", ns::Value());
        setBand(r, "wifi_2g", "channel_set", ns::Value());
    });
    open();
    EXPECT_EQ(advanced->advanceSettingTB()->numberOfSections(), 1);
    EXPECT_EQ(valueOfRow(0, 0), "当前6信道") << "the working channel when none is set";
    EXPECT_EQ(valueOfRow(0, 1), "自动");
}

// Row 3 of the 5 GHz list is channel 157, matching getServerFivegIndexByViewIndex(3).
TEST_F(ChannelScreens, AConfirmedChannelIsSentMarkedAndShownOnTheWayBack) {
    open();
    auto list = choose(0, 1);
    ASSERT_TRUE(list);
    ASSERT_TRUE(app.screen().selectRow(list->tableView(), ui::IndexPath::indexPathForRow(3, 0)));
    auto alert = app.screen().alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), TAVOLocalizedString("dialog reminder"));
    EXPECT_EQ(alert->message(), "是否切换为信道157?");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{TAVOLocalizedString("cancel"), TAVOLocalizedString("sure")}));
    // Cancelling sends nothing and leaves the check mark where it was. The 1 s wait lets the alert
    // close before the row is chosen again.
    EXPECT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("cancel")));
    app.settle();
    EXPECT_TRUE(callsOf(app, "wifi.setchannel").empty());
    EXPECT_EQ(marked(list), std::vector<long>{0});
    app.screen().wait(1.0);

    ASSERT_TRUE(app.screen().selectRow(list->tableView(), ui::IndexPath::indexPathForRow(3, 0)));
    EXPECT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("sure")));
    // Confirming moves the mark to row 3. Exactly one call is sent, with type 2 and channel 157.
    ASSERT_TRUE(app.screen().waitUntil([&] { return marked(list) == std::vector<long>{3}; }));
    const auto sent = callsOf(app, "wifi.setchannel");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["type"].intValue(), 2);
    EXPECT_EQ(sent[0]["channel"].intValue(), 157);
    auto toast = app.screen().toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text, "信道切换成功");
    EXPECT_EQ(toast->type, CustomizedHUDTypeInfo);
    EXPECT_FALSE(list->countDownView()) << "a channel needs no restart";
    // The app's stored 5 GHz setting now reads 157, and going back shows it in the advanced row.
    EXPECT_EQ(listenerStatus()->fiveGConfig->wifi_channel_set.stringValue(), "157");

    list->leftNavItemPressed();
    app.screen().wait(1.0);
    EXPECT_EQ(valueOfRow(0, 1), "当前157信道");
}

// Choosing bandwidth row 1 sends bw 1 with restart 1 and starts the countdown. It also updates
// both the app's status and the router's model.
TEST_F(ChannelScreens, ABandwidthIsFollowedByTheRestartCountDown) {
    open();
    auto list = choose(1, 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->type, TAVOChannelSelectViewController::BandWidth);
    ASSERT_TRUE(app.screen().selectRow(list->tableView(), ui::IndexPath::indexPathForRow(1, 0)));
    EXPECT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("sure")));
    ASSERT_TRUE(app.screen().waitUntil([&] { return list->countDownView() != nullptr; }));
    const auto sent = callsOf(app, "wifi.setwifibandwidth");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["bw"].intValue(), 1);
    EXPECT_EQ(sent[0]["restart"].intValue(), 1);
    EXPECT_EQ(marked(list), std::vector<long>{1});
    EXPECT_EQ(listenerStatus()->twoGConfig->wifi_bandwidth_set.stringValue(), "1");
    EXPECT_EQ(app.peers().state().router(EmulatedPeers::kHomeRouter)->model["wifi_2g"]["bandwidth_set"].stringValue(), "1");
    // After 20 s the countdown has gone and the list is still the top screen.
    app.screen().wait(20.0);
    EXPECT_FALSE(list->countDownView());
    EXPECT_EQ(app.screen().topScreen(), list) << "the list stays open";
}

TEST_F(ChannelScreens, ARefusedChoiceWarnsAndKeepsTheMark) {
    open();
    // The router now refuses any channel change with an error.
    app.peers().router().setCallFault("wifi.setchannel", emulator::CallFault::error(-2, "channel not allowed"));
    auto list = choose(0, 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(marked(list), std::vector<long>{0});
    // Row 11 of the 2.4 GHz list asks to switch to channel 11, as the alert's message shows.
    ASSERT_TRUE(app.screen().selectRow(list->tableView(), ui::IndexPath::indexPathForRow(11, 0)));
    ASSERT_TRUE(app.screen().alert());
    EXPECT_EQ(app.screen().alert()->message(), "是否切换为信道11?");
    EXPECT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("sure")));
    // The refusal shows a warning toast after one call. The mark stays on row 0, and the app's
    // stored 2.4 GHz channel stays "0".
    ASSERT_TRUE(app.screen().waitUntil([&] { return app.screen().toast().has_value(); }));
    EXPECT_EQ(app.screen().toast()->type, CustomizedHUDTypeWarning);
    EXPECT_EQ(callsOf(app, "wifi.setchannel").size(), 1u);
    EXPECT_EQ(marked(list), std::vector<long>{0});
    EXPECT_EQ(listenerStatus()->twoGConfig->wifi_channel_set.stringValue(), "0");
}

}  // namespace
}  // namespace keelbox::test::wifi
