// The network name and password screen against the emulated home router:
// what each band's entries must be, what is sent for each band and mode,
// switching a radio off, and the restart count-down that leads back to the
// tabs.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "screens/wifi/TAVOWiFiPwdViewController.h"
#include "tests/screens/wifi/WifiScreensFixture.h"

namespace keelbox::test::wifi {
namespace {

using Screen = TAVOWiFiPwdViewController;

// The static validateBand is called directly, with no screen or router. Each row expects either
// the refusal text or nullopt for accepted entries.
TEST(WiFiPwdRules, EachBandThatIsOnIsCheckedAsItIsSent) {
    const std::string nameEmpty = TAVOLocalizedString("ssid can't be nil");
    const std::string nameBad = TAVOLocalizedString("ssid contains invalid characters");
    const std::string differ = TAVOLocalizedString("the twice pwds are not the same");
    const std::string length = TAVOLocalizedString("router pwd length is wrong");
    struct Case {
        const char* name;
        const char* password;
        const char* confirm;
        bool noPassword;
        std::optional<std::string> refusal;
    };
    // The rows pin the limits. A 32-character name passes and 33 is refused as too long. Passwords
    // of 8 and 16 characters pass, while 7 and 17 fail on length. A name of only spaces counts as
    // invalid characters, not as empty. Letters, digits, '_', '-' and '.' pass, but a space or
    // non-ASCII letters do not. "12345678 " matches "12345678", so the confirmation is compared
    // after trimming. With no password, a confirmation of "x" is not compared.
    const std::vector<Case> cases{
        {"Home_5G-net.1", "12345678", "12345678", false, std::nullopt},
        {"", "12345678", "12345678", false, nameEmpty},
        {"   ", "12345678", "12345678", false, nameBad},
        {"my home", "12345678", "12345678", false, nameBad},
        {"网络", "12345678", "12345678", false, nameBad},
        {"abcdefghijklmnopqrstuvwxyz012345", "12345678", "12345678", false, std::nullopt},
        {"abcdefghijklmnopqrstuvwxyz0123456", "12345678", "12345678", false, TAVOLocalizedString("ssid is too long")},
        {"Home", "1234567", "1234567", false, length},
        {"Home", "1234567890123456", "1234567890123456", false, std::nullopt},
        {"Home", "12345678901234567", "12345678901234567", false, length},
        {"Home", "1234567", "7654321", false, differ},
        // Trimmed before the length is checked, as it is sent.
        {"Home", " 1234567 ", " 1234567 ", false, length},
        {"Home", "12345678 ", "12345678", false, std::nullopt},
        // No password: only the password rules are skipped.
        {"Home", "", "x", true, std::nullopt},
        {"", "", "", true, nameEmpty},
        {"bad name", "", "", true, nameBad},
    };
    for (const auto& c : cases) {
        // The rows carry no index, so the trace names the failing row by its name and password.
        SCOPED_TRACE(std::string("\"") + c.name + "\" / \"" + c.password + "\"");
        // Comparing the optionals also fails when an accepted row returns some text, or when a
        // refused row returns nullopt.
        EXPECT_EQ(Screen::validateBand(c.name, c.password, c.confirm, c.noPassword), c.refusal);
    }
}

class WiFiPwdScreen : public ::testing::Test {
protected:
    // signedIn defaults to false, so the screen opens with no account signed in unless a test asks
    // for one.
    void open(bool signedIn = false) {
        ASSERT_TRUE(launchOnHomeRouter(app, signedIn));
        screen = Screen::create();
        app.push(screen);
        app.screen().wait(0.5);
    }
    // Row 0 of section 3 is the row these tests tap to send the change. The tests expect wifi.set,
    // or a refusal toast, after it.
    void tapModify() { ASSERT_TRUE(app.screen().selectRow(screen->tableView(), ui::IndexPath::indexPathForRow(0, 3))); }
    // restartDownView() is null while no count-down is shown.
    bool countDownShown() {
        return app.screen().waitUntil([&] { return screen->restartDownView() != nullptr; });
    }
    AppFixture app;
    std::shared_ptr<Screen> screen;
};

TEST_F(WiFiPwdScreen, OpensWithTheRoutersNamesAndABandWithoutPasswordInNoPasswordMode) {
    // Before the screen opens, the router's 2.4 GHz password is emptied. The screen must then open
    // that band in no-password mode.
    changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
        ns::Value band = r.model["wifi_2g"];
        band.mutableDictionary().set("pwd", "");
        r.model.set("wifi_2g", band);
    });
    open();
    // A band in no-password mode shows 3 rows. A band with a password, like 5 GHz here, shows 5,
    // which adds the password and confirmation rows.
    EXPECT_EQ(screen->rowCount(Screen::Band2g), 3u);
    EXPECT_TRUE(screen->isInNoPasswordMode(Screen::Band2g));
    EXPECT_TRUE(screen->noPasswordSwitch(Screen::Band2g)->isOn());
    EXPECT_EQ(screen->rowCount(Screen::Band5g), 5u);
    EXPECT_EQ(screen->nameField(Screen::Band2g)->text(), "Keelbox");
    EXPECT_EQ(screen->nameField(Screen::Band5g)->text(), "Keelbox-5G");
    EXPECT_EQ(screen->passwordField(Screen::Band5g)->text(), "password50");
    EXPECT_TRUE(screen->bandSwitch(Screen::Band2g)->isOn());
    EXPECT_TRUE(app.screen().viewWithText(TAVOLocalizedString("advanced options")));

    // Turning "no password" off brings the two rows back with the router's (empty) password.
    ASSERT_TRUE(app.screen().tap(screen->noPasswordSwitch(Screen::Band2g)));
    app.screen().wait(0.5);
    EXPECT_EQ(screen->rowCount(Screen::Band2g), 5u);
    // Section 0 of the table is the 2.4 GHz band, so its row count follows that band's switch: 5
    // rows here, and 3 again after the switch is turned back on.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 5);
    EXPECT_EQ(screen->passwordField(Screen::Band2g)->text(), "");
    ASSERT_TRUE(app.screen().tap(screen->noPasswordSwitch(Screen::Band2g)));
    app.screen().wait(0.5);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
}

TEST_F(WiFiPwdScreen, ModifySendsBothBandsAndCountsDownBackToTheTabs) {
    open();
    screen->nameField(Screen::Band2g)->setText("Attic");
    // The spaces around the password are trimmed before sending, as the expected "newpass24"
    // shows. That is also why the confirmation without spaces matches.
    screen->passwordField(Screen::Band2g)->setText(" newpass24 ");
    screen->repasswordField(Screen::Band2g)->setText("newpass24");
    // Without password: the name is sent with an empty password.
    ASSERT_TRUE(app.screen().tap(screen->noPasswordSwitch(Screen::Band5g)));
    tapModify();
    ASSERT_TRUE(countDownShown());
    // A single wifi.set carries both bands: ssid and pwd for 2.4 GHz, ssid_5g and pwd_5g for 5
    // GHz. The untouched 5 GHz name is sent as the router has it.
    const auto sent = callsOf(app, "wifi.set");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ssid"].stringValue(), "Attic");
    EXPECT_EQ(sent[0]["pwd"].stringValue(), "newpass24");
    EXPECT_EQ(sent[0]["ssid_5g"].stringValue(), "Keelbox-5G");
    EXPECT_EQ(sent[0]["pwd_5g"].stringValue(), "");
    EXPECT_TRUE(screen->okToModify());
    // The emulated router applied both bands to its model, so the screen's request took effect
    // there, not just on the wire.
    const auto router = app.peers().state().router(EmulatedPeers::kHomeRouter);
    EXPECT_EQ(router->model["wifi_2g"]["ssid"].stringValue(), "Attic");
    EXPECT_EQ(router->model["wifi_5g"]["pwd"].stringValue(), "");

    auto countDown = screen->restartDownView();
    // The count-down covers the whole view of the screen.
    EXPECT_EQ(countDown->frame(), screen->view()->bounds());
    EXPECT_TRUE(app.screen().viewWithText(TAVOLocalizedString("restart wifi progress")));
    // A second accepted change (a quick second tap) never stacks a second count-down.
    screen->submit();
    // This waits until the second request has reached the router. Only then can its handled answer
    // be compared against the count-down already shown.
    app.screen().waitUntil([&] { return callsOf(app, "wifi.set").size() == 2; });
    // Its answer in before the count-down runs on.
    app.settle();
    app.screen().wait(0.1);
    EXPECT_EQ(screen->restartDownView(), countDown);

    // Counting the 0.1 s wait above, the count-down is still up 18.6 s into these waits. It is
    // gone by 19.6 s, and a second later the screen is off the top of the stack.
    app.screen().wait(18.5);
    EXPECT_TRUE(screen->restartDownView());
    app.screen().wait(1.0);
    EXPECT_FALSE(screen->restartDownView());
    app.screen().wait(1.0);
    EXPECT_NE(app.screen().topScreen(), screen) << "back to the tabs";
}

TEST_F(WiFiPwdScreen, AClosedBandSendsWhatTheRouterHasAndIsNotChecked) {
    // A band status of "0" makes the screen open 5 GHz as closed, with its switch off.
    changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
        ns::Value band = r.model["wifi_5g"];
        band.mutableDictionary().set("status", "0");
        r.model.set("wifi_5g", band);
    });
    open();
    ASSERT_TRUE(screen->isClosed(Screen::Band5g));
    EXPECT_FALSE(screen->bandSwitch(Screen::Band5g)->isOn());
    // Entries that validateBand would refuse are typed into the closed band. They are neither
    // checked nor sent: wifi.set carries the router's own 5 GHz name and password, and the open
    // 2.4 GHz band's unchanged values.
    screen->nameField(Screen::Band5g)->setText("not checked!");
    screen->passwordField(Screen::Band5g)->setText("x");
    tapModify();
    ASSERT_TRUE(countDownShown());
    const auto sent = callsOf(app, "wifi.set");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ssid_5g"].stringValue(), "Keelbox-5G");
    EXPECT_EQ(sent[0]["pwd_5g"].stringValue(), "password50");
    EXPECT_EQ(sent[0]["ssid"].stringValue(), "Keelbox");
    EXPECT_EQ(sent[0]["pwd"].stringValue(), "password24");
}

TEST_F(WiFiPwdScreen, ARefusedEntryIsShownAndNothingIsSent) {
    open();
    struct Case {
        Screen::Band band;
        const char* name;
        const char* password;
        const char* confirm;
        std::string toast;
    };
    // Each row breaks one rule in one band: an empty name, a confirmation that differs, and a
    // 5-character password.
    const std::vector<Case> cases{
        {Screen::Band2g, "", "password24", "password24", TAVOLocalizedString("ssid can't be nil")},
        {Screen::Band5g, "Keelbox-5G", "password50", "different", TAVOLocalizedString("the twice pwds are not the same")},
        {Screen::Band5g, "Keelbox-5G", "short", "short", TAVOLocalizedString("router pwd length is wrong")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        screen->nameField(c.band)->setText(c.name);
        screen->passwordField(c.band)->setText(c.password);
        screen->repasswordField(c.band)->setText(c.confirm);
        tapModify();
        auto toast = app.screen().toast();
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->text, c.toast);
        EXPECT_EQ(toast->type, CustomizedHUDTypeWarning);
        // Putting back the router's values keeps each row's refusal down to its own entry, not one
        // left over from the row before.
        screen->nameField(c.band)->setText(c.band == Screen::Band2g ? "Keelbox" : "Keelbox-5G");
        screen->passwordField(c.band)->setText(c.band == Screen::Band2g ? "password24" : "password50");
        screen->repasswordField(c.band)->setText(c.band == Screen::Band2g ? "password24" : "password50");
        app.screen().wait(1.5);
    }
    // Settling first lets any request that was sent reach the router before the test checks that
    // none did.
    app.settle();
    EXPECT_TRUE(callsOf(app, "wifi.set").empty());
    EXPECT_FALSE(screen->restartDownView());
}

TEST_F(WiFiPwdScreen, SwitchingARadioOffNeedsASignedInAccount) {
    open(false);
    ASSERT_TRUE(app.screen().tap(screen->bandSwitch(Screen::Band5g)));
    // Signed out, the tap turns the switch back on at once and the alert is shown instead.
    EXPECT_TRUE(screen->bandSwitch(Screen::Band5g)->isOn()) << "flipped back at once";
    auto alert = app.screen().alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), TAVOLocalizedString("wifi control tip"));
    EXPECT_EQ(alert->message(), TAVOLocalizedString("wifi open close login text"));
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{TAVOLocalizedString("NO"), TAVOLocalizedString("YES")}));
    // Pressing NO sends no router.wifiControl.
    EXPECT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("NO")));
    app.settle();
    EXPECT_TRUE(callsOf(app, "router.wifiControl").empty());
}

TEST_F(WiFiPwdScreen, SwitchingARadioOffAsksFirstAndThenCountsDown) {
    open(true);
    ASSERT_TRUE(app.screen().tap(screen->bandSwitch(Screen::Band5g)));
    auto alert = app.screen().alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), TAVOLocalizedString("wifi open close tip"));
    // With an account signed in, the switch asks before acting. NO leaves the band on and sends
    // nothing.
    EXPECT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("NO")));
    EXPECT_TRUE(screen->bandSwitch(Screen::Band5g)->isOn());
    app.screen().wait(1.0);

    ASSERT_TRUE(app.screen().tap(screen->bandSwitch(Screen::Band5g)));
    ASSERT_TRUE(app.screen().alert());
    EXPECT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("YES")));
    ASSERT_TRUE(countDownShown());
    // In this test and the refused one below, sw is the state being asked for (0 here, 1 there).
    // sw_2g and sw_5g carry each band as it was before the switch: both 1 here, while a closed 2.4
    // GHz band gives 0 below.
    const auto sent = callsOf(app, "router.wifiControl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["sw"].intValue(), 0);
    EXPECT_EQ(sent[0]["type"].intValue(), 2);
    EXPECT_EQ(sent[0]["sw_2g"].intValue(), 1);
    EXPECT_EQ(sent[0]["sw_5g"].intValue(), 1);
    EXPECT_TRUE(screen->isClosed(Screen::Band5g));
    // The emulated router's model shows 5 GHz closed after the accepted request.
    EXPECT_EQ(app.peers().state().router(EmulatedPeers::kHomeRouter)->model["wifi_5g"]["status"].stringValue(), "0");
}

TEST_F(WiFiPwdScreen, ARefusedRadioSwitchGoesBack) {
    changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
        ns::Value band = r.model["wifi_2g"];
        band.mutableDictionary().set("status", "0");
        r.model.set("wifi_2g", band);
    });
    open();
    // Every router.wifiControl from here on fails with error -5.
    app.peers().router().setCallFault("router.wifiControl", emulator::CallFault::error(-5, "radio busy"));
    ASSERT_FALSE(screen->bandSwitch(Screen::Band2g)->isOn());
    // Switching on needs no account and no question.
    ASSERT_TRUE(app.screen().tap(screen->bandSwitch(Screen::Band2g)));
    // This waits for the failure to turn the switch back off.
    ASSERT_TRUE(app.screen().waitUntil([&] { return !screen->bandSwitch(Screen::Band2g)->isOn(); }));
    const auto sent = callsOf(app, "router.wifiControl");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["sw"].intValue(), 1);
    EXPECT_EQ(sent[0]["sw_2g"].intValue(), 0);
    EXPECT_TRUE(screen->isClosed(Screen::Band2g));
    // A refused switch leaves the band closed and shows a warning toast with no count-down.
    EXPECT_FALSE(screen->restartDownView());
    auto toast = app.screen().toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->type, CustomizedHUDTypeWarning);
}

}  // namespace
}  // namespace keelbox::test::wifi
