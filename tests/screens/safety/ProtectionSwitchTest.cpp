// The five protection screens on the switch template, against the emulated
// router: what each shows from the shared status, a switch sent as request
// 28 and confirmed item by item one second apart, failures and refusals
// (the router's, and the facade's at once) that return the screen to
// where it was, and answers of other types.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterSetCommonSWRequest.h"
#include "screens/safety/TAVOARPProtectViewController.h"
#include "screens/safety/TAVOAntiAccountStealerViewController.h"
#include "screens/safety/TAVOBlockDangerousWebsitesViewController.h"
#include "screens/safety/TAVODNSProtectViewController.h"
#include "screens/safety/TAVOHeartBloodProtectionViewController.h"
#include "tests/screens/safety/SafetyScreenFixture.h"
#include "widgets/TAVOSettingSelectCell.h"

namespace keelbox::test {
namespace {

using Screen = TAVOProtectionSwitchViewController;

// Fixture for the protection screens on top of the safety screen fixture, which supplies the app,
// the facade, the router helpers and the call log. The helpers here turn a screen's state into
// texts, so a test can compare whole rows at once.
class ProtectionSwitch : public SafetyScreenFixture {
protected:
    // Builds a screen of type T and pushes it onto the app so it loads and shows. The returned
    // pointer refers to the same screen the app now holds.
    template <class T>
    std::shared_ptr<T> open() {
        auto screen = ui::ViewController::make<T>();
        app.push(screen);
        return screen;
    }
    // One status text per entry of securityItems, read from section 0 row by row, so a DNS screen
    // with three items gives three strings. A row whose cell is missing or is not a select cell
    // reads "(none)", which fails the comparison instead of crashing.
    static std::vector<std::string> itemStates(const Screen& screen) {
        std::vector<std::string> states;
        for (long row = 0; row < static_cast<long>(screen.securityItems.size()); ++row) {
            auto cell = std::dynamic_pointer_cast<TAVOSettingSelectCell>(screen.tableView()->cellForRowAtIndexPath({0, row}));
            states.push_back(cell ? cell->statusLabel()->attributedText()->string() : "(none)");
        }
        return states;
    }
    // The headline as plain text. In the cases below it is two localized lines joined by "\r\n".
    static std::string headline(const Screen& screen) { return screen.titleLabel()->attributedText()->string(); }
    // n copies of one localized text: the expected item states when every row shows the same
    // state.
    static std::vector<std::string> all(std::size_t n, const char* key) { return std::vector<std::string>(n, TAVOLocalizedString(key)); }
};

TEST_F(ProtectionSwitch, EachScreenShowsItsProtectionFromTheSharedStatus) {
    // Heart-blood protection is turned off on the router, so one case covers a screen that opens
    // off.
    setSwitch("stat_anti_heart_bleed", 0);
    // The counters dictionary is read, its ARP entry set to "0", and set back as a whole, so the
    // other counters stay as they were.
    changeRouter([](emulator::EmulatedRouter& r) {
        ns::Value counters = r.model["counters"];
        counters.mutableDictionary().set("stat_anti_arp_attack", "0");
        r.model.set("counters", counters);
    });
    // One poll, so the shared status holds the changed switch and counter before any screen below
    // is opened.
    pollStatus();
    // One expected screen: its title key, its item count, its help-view tag, its switcher state
    // and its two-line headline. A state of 0 pairs with "protection ON" rows and the turn-off
    // button title, and 1 with the opposite.
    struct Case {
        std::shared_ptr<Screen> screen;
        const char* title;
        std::size_t items;
        long helpTag;
        int state;
        std::string headline;
    };
    const std::vector<Case> cases{
        {open<TAVOAntiAccountStealerViewController>(), "protect to theal account", 3, 1003, 0,
         TAVOLocalizedString("your account is protected") + "\r\n" + ns::format(TAVOLocalizedString("protect you from %d attacks"), 1)},
        {open<TAVODNSProtectViewController>(), "DNS safe protection", 3, 1004, 0,
         TAVOLocalizedString("your DNS is protected") + "\r\n" + ns::format(TAVOLocalizedString("block %d cheats"), 3)},
        // The web-site counter is the number in a text.
        {open<TAVOBlockDangerousWebsitesViewController>(), "block dangerous websites", 5, 1006, 0,
         TAVOLocalizedString("cloud engine on") + "\r\n" + ns::format(TAVOLocalizedString("blocked %d threats"), 12)},
        {open<TAVOHeartBloodProtectionViewController>(), "heart blood protection", 2, 1008, 1,
         TAVOLocalizedString("heart blood protection off") + "\r\n" + TAVOLocalizedString("please turn heart blood protection on ")},
        // A counter of 0 shows the quiet line.
        {open<TAVOARPProtectViewController>(), "local domain network protection", 1, 1007, 0,
         TAVOLocalizedString("your local domain network is protected") + "\r\n" + TAVOLocalizedString("NO ARP attackment")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.screen->titleForViewController, TAVOLocalizedString(c.title));
        EXPECT_EQ(c.screen->securityItems.size(), c.items);
        EXPECT_EQ(c.screen->tagForHelpView(), c.helpTag);
        EXPECT_EQ(c.screen->switcherStatus(), c.state);
        EXPECT_EQ(headline(*c.screen), c.headline);
        // Every row repeats the switcher's state. The heart-blood case, with state 1, expects both
        // of its rows to read "protection OFF".
        EXPECT_EQ(itemStates(*c.screen), all(c.items, c.state == 0 ? "protection ON" : "protection OFF"));
        // The button offers the opposite action: a screen that is on shows the turn-off title.
        EXPECT_EQ(c.screen->buttonEnable()->currentTitle(),
                  c.state == 0 ? c.screen->buttonTitleTurnOff : c.screen->buttonTitleTurnOn);
    }
}

TEST_F(ProtectionSwitch, ASwitchIsSentAndItsItemsTurnOneSecondApart) {
    pollStatus();
    auto screen = open<TAVODNSProtectViewController>();
    ASSERT_EQ(screen->switcherStatus(), Screen::StatusOn);
    // The tap moves the screen to turning off at once, before any answer arrives, and blocks the
    // button.
    ASSERT_TRUE(app.screen().tap(screen->buttonEnable()));
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusTurningOff);
    EXPECT_EQ(headline(*screen), TAVOLocalizedString("turning anti DNS cheat off..."));
    EXPECT_FALSE(screen->buttonEnable()->isUserInteractionEnabled());
    // A direct call to the click handler while the button is blocked must not start a second
    // switch.
    screen->clickEnableButton();
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusTurningOff) << "a blocked button does nothing";

    // Waiting on the router's model, not on the screen, shows that the request was handled. Only
    // then is the call log read.
    ASSERT_TRUE(app.screen().waitUntil([&] { return modelSwitch("stat_anti_dns_cheat") == "0"; }));
    const auto sent = callsOf("router.setCommonSW");
    ASSERT_EQ(sent.size(), 1u);
    // Type 4 names the DNS protection, and sw 0 asks for it to be turned off.
    EXPECT_EQ(sent[0].params["type"].intValue(), 4);
    EXPECT_EQ(sent[0].params["sw"].intValue(), 0);

    app.settle();  // the answer lands
    // With three items one second apart, the first two waits leave the screen still turning off.
    // After the second wait every row reads off and the state becomes off.
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusTurningOff) << "the items turn first, one second apart";
    app.screen().wait(1.0);
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusTurningOff);
    app.screen().wait(1.0);
    const auto off = TAVOLocalizedString("protection OFF");
    EXPECT_EQ(itemStates(*screen), (std::vector<std::string>{off, off, off}));
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusOff) << "the headline turns with the last item";
    EXPECT_TRUE(screen->buttonEnable()->isUserInteractionEnabled());

    // The next poll reads the router's new value.
    pollStatus();
    // The shared status is only updated by the next poll, which reads the value the router now
    // holds.
    EXPECT_EQ(facade->statusLisener()->status()->safeSwitch->stat_anti_dns_cheat, 0);
}

TEST_F(ProtectionSwitch, ARefusedSwitchReturnsWithTheRoutersMessage) {
    pollStatus();
    auto screen = open<TAVOAntiAccountStealerViewController>();
    // The router answers this call with an error code and message, so the refusal comes from the
    // router rather than the facade.
    app.peers().router().setCallFault("router.setCommonSW", emulator::CallFault::error(-7, "switch is busy"));
    ASSERT_TRUE(app.screen().tap(screen->buttonEnable()));
    // Waiting for any state other than turning off covers both outcomes; the check after it
    // demands the original on state.
    ASSERT_TRUE(app.screen().waitUntil([&] { return screen->switcherStatus() != Screen::StatusTurningOff; }));
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusOn);
    EXPECT_TRUE(screen->buttonEnable()->isUserInteractionEnabled());
    ASSERT_TRUE(app.screen().toast());
    EXPECT_EQ(app.screen().toast()->type, CustomizedHUDTypeWarning);
}

TEST_F(ProtectionSwitch, ASwitchTheFacadeRefusesAtOnceReturnsToWhereItWas) {
    pollStatus();
    auto screen = open<TAVOHeartBloodProtectionViewController>();
    // Both kinds of immediate refusal run on the same screen. Each round must start from on, which
    // the assertion at its top checks, so a round that left the screen elsewhere stops the test.
    for (const auto refusal : {Refusal::ProviderPostsFailure, Refusal::NothingPosted}) {
        SCOPED_TRACE(refusal == Refusal::ProviderPostsFailure ? "the provider refuses" : "no provider");
        ASSERT_EQ(screen->switcherStatus(), Screen::StatusOn);
        refuseAtOnce(refusal);
        ASSERT_TRUE(app.screen().tap(screen->buttonEnable()));
        EXPECT_TRUE(app.screen().waitUntil([&] { return screen->switcherStatus() != Screen::StatusTurningOff; }))
            << "never left turning off";
        EXPECT_EQ(screen->switcherStatus(), Screen::StatusOn);
        EXPECT_TRUE(screen->buttonEnable()->isUserInteractionEnabled());
        // rfind at position 0 checks that the headline starts with the "on" line, whatever its
        // second line says.
        EXPECT_EQ(headline(*screen).rfind(TAVOLocalizedString("heart blood protection on"), 0), 0u) << headline(*screen);
        ASSERT_TRUE(app.screen().toast());
        EXPECT_EQ(app.screen().toast()->type, CustomizedHUDTypeWarning);
        sendAgain();
        app.screen().wait(2.0);
    }
    // Neither refusal may reach the router: no setCommonSW call is logged and the model's switch
    // is still "1".
    EXPECT_TRUE(callsOf("router.setCommonSW").empty());
    EXPECT_EQ(modelSwitch("stat_anti_heart_bleed"), "1");
}

TEST_F(ProtectionSwitch, AnswersOfOtherProtectionsAndWithoutParamsAreIgnored) {
    pollStatus();
    auto screen = open<TAVOARPProtectViewController>();
    auto center = ns::NotificationCenter::defaultCenter();
    const auto ok = TAVORequestAnswers::succeededName<TAVORouterSetCommonSWRequest>();
    const auto ng = TAVORequestAnswers::failedName<TAVORouterSetCommonSWRequest>();
    // A success for type 7 and a failure for type 2 are posted by hand. After three seconds the
    // ARP screen is still on and the shared status still has its ARP switch at 1.
    center->postNotificationName(ok, {}, {{"param", ns::Value::dictionary({{"type", 7}, {"sw", 0}})}});
    center->postNotificationName(ng, {}, {{"param", ns::Value::dictionary({{"type", 2}, {"sw", 0}})}});
    app.screen().wait(3.0);
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusOn);
    EXPECT_EQ(facade->statusLisener()->status()->safeSwitch->stat_arp_attack_switch, 1);
}

// No poll runs before opening, so the screen has no status: it shows off with a block count of 0.
// The switch is sent and answered, but 2.5 s after the answer the screen is back to off.
TEST_F(ProtectionSwitch, WithoutAStatusTheScreenOpensOffAndAConfirmedSwitchCannotBeKept) {
    auto screen = open<TAVOAntiAccountStealerViewController>();
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusOff);
    EXPECT_EQ(screen->blockCount, 0);
    ASSERT_TRUE(app.screen().tap(screen->buttonEnable()));
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusTurningOn);
    ASSERT_TRUE(app.screen().waitUntil([&] { return !callsOf("router.setCommonSW").empty(); }));
    app.settle();  // the answer lands
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusTurningOn) << "the items turn first";
    app.screen().wait(2.5);
    EXPECT_EQ(screen->switcherStatus(), Screen::StatusOff) << "the confirmed value could not be kept";
}

}  // namespace
}  // namespace keelbox::test
