// The states of the safety screens: each protection screen on and off and
// while turning, the protection tab on its pages, admission control, the
// block history, the safety report, the virus-library update and the
// router scan.
#include <gtest/gtest.h>

#include <optional>

#include "screens/safety/TAVOARPProtectViewController.h"
#include "screens/safety/TAVOAntiAccountStealerViewController.h"
#include "screens/safety/TAVOBlockDangerousWebsitesViewController.h"
#include "screens/safety/TAVODNSProtectViewController.h"
#include "screens/safety/TAVOHeartBloodProtectionViewController.h"
#include "core/app/TAVOAppEventHandler.h"
#include "core/app/TAVORouterPreference.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LayerPresentation.h"
#include "screens/safety/TAVOBlockHistoryViewController.h"
#include "screens/safety/TAVONetProtectViewController.h"
#include "screens/safety/TAVOSafeProtectionViewController.h"
#include "screens/safety/TAVOSafeReportViewController.h"
#include "screens/safety/TAVOUpdateViewController.h"
#include "tests/gallery/GalleryRegistry.h"
#include "tests/gallery/ScreenPicture.h"
#include "tests/screens/safety/SafetyRouterSetup.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;
using test::EmulatedPeers;

// Reads the emulated home router's "switches" dictionary, sets one key and stores the dictionary
// back under "switches". Every other switch keeps its value.
void setSwitch(AppFixture& app, const char* key, int on) {
    app.peers().state().withRouter(EmulatedPeers::kHomeRouter, [&](emulator::EmulatedRouter& r) {
        ns::Value switches = r.model["switches"];
        // The flag is stored as a decimal string, so 1 becomes "1" and 0 becomes "0".
        switches.mutableDictionary().set(key, std::to_string(on));
        r.model.set("switches", switches);
    });
}

// The protection screen with its switch as given.
template <class Screen>
void protection(AppFixture& app, const char* switchKey, int on) {
    // The switch is set after launch and before the poll, so the polled shared status already
    // carries it when the screen is created.
    ASSERT_TRUE(test::launchWithHomeRouter(app));
    setSwitch(app, switchKey, on);
    ASSERT_TRUE(test::pollSharedStatus(app));
    auto screen = ui::ViewController::make<Screen>();
    app.push(screen);
    // Half a second for the pushed screen to lay out and draw.
    app.screen().wait(0.5);
}

// Real seconds the emulator gets to answer.
constexpr double kAnswerSeconds = 20;

// Replaces one top-level key of the home router's model with the given value.
void setModel(AppFixture& app, const char* key, ns::Value value) {
    app.peers().state().withRouter(EmulatedPeers::kHomeRouter, [&](emulator::EmulatedRouter& r) { r.model.set(key, value); });
}

// The protection tab as a person meets it: in the main tab bar, on its
// stack.
std::shared_ptr<TAVOSafeProtectionViewController> inTab(AppFixture& app) {
    // No screen is pushed, so the stack's first controller is the tab's own screen. If it has
    // another type, the cast gives null, the EXPECT records the failure and null is returned.
    auto stack = ScreenPicture::showInTab(app, MainTab::Safety);
    auto screen = stack ? std::dynamic_pointer_cast<TAVOSafeProtectionViewController>(stack->viewControllers().front()) : nullptr;
    EXPECT_TRUE(screen);
    return screen;
}

// The protection tab with the library known, so it checks at once.
std::shared_ptr<TAVOSafeProtectionViewController> tab(AppFixture& app) {
    // If launch fails, this returns null so that the caller's ASSERT stops the state.
    auto router = test::launchWithHomeRouter(app);
    EXPECT_TRUE(router);
    if (!router) return nullptr;
    TAVORouterPreference::shareInstance()->setInitializedVirusLibrary(true);
    router->anvirusLibInfo = ns::Value::dictionary({{"download_time", 1780000000000LL}});
    return inTab(app);
}

// Opens the checked tab and waits up to 20 s until the account manager's status listener holds a
// status. It then waits a fixed 3 + 13.5 + 1 + 2.5 = 20 s and expects the tab to be on PageNormal.
void tabChecked(AppFixture& app) {
    auto screen = tab(app);
    ASSERT_TRUE(screen);
    auto lisener = TAVOAccountManager::shareInstance()->statusLisener();
    // lisener is read once, before the wait. If it is null, the condition stays false and the
    // ASSERT fails after 20 s.
    ASSERT_TRUE(app.screen().waitUntil([&] { return lisener && lisener->status(); }, kAnswerSeconds));
    app.settle();
    app.screen().wait(3.0 + 13.5 + 1.0 + 2.5);
    EXPECT_EQ(screen->routerStatus(), TAVOSafeProtectionViewController::PageNormal);
}

// Registers two states per screen, "safety_<name>_on" and "safety_<name>_off", with switch values
// 1 and 0. For example, "dns_guard" gives "safety_dns_guard_on". switchKey is captured as a
// pointer, and every call passes a string literal.
template <class Screen>
void addProtection(const std::string& name, const char* switchKey) {
    GalleryRegistry::add("safety_" + name + "_on", [switchKey](AppFixture& app) { protection<Screen>(app, switchKey, 1); });
    GalleryRegistry::add("safety_" + name + "_off", [switchKey](AppFixture& app) { protection<Screen>(app, switchKey, 0); });
}

}  // namespace

void registerSafetyGalleryStates() {
    addProtection<TAVOAntiAccountStealerViewController>("account_guard", "stat_anti_stealer");
    addProtection<TAVODNSProtectViewController>("dns_guard", "stat_anti_dns_cheat");
    addProtection<TAVOBlockDangerousWebsitesViewController>("site_guard", "stat_urlcheck");
    addProtection<TAVOHeartBloodProtectionViewController>("heartbleed_guard", "stat_anti_heart_bleed");
    addProtection<TAVOARPProtectViewController>("arp_guard", "stat_arp_attack_switch");

    GalleryRegistry::add("safety_tab_scanning", [](AppFixture& app) {
        auto screen = tab(app);
        ASSERT_TRUE(screen);
        app.settle();
        // 3 + 0.75 × 5 = 6.75 s, while the check is still running.
        app.screen().wait(3.0 + 0.75 * 5);
    });
    // Uses the same setup as "safety_tab_high" but leaves the router model untouched.
    GalleryRegistry::add("safety_tab_low", tabChecked);
    GalleryRegistry::add("safety_tab_high", [](AppFixture& app) {
        // These model values are set before tabChecked launches the application, so the first
        // status it reads already carries them.
        setModel(app, "need_permit", "1");
        setModel(app, "wifi_pwd_strength", 4);
        setSwitch(app, "stat_brute_attack_switch", 1);
        tabChecked(app);
    });
    GalleryRegistry::add("safety_tab_lost", [](AppFixture& app) {
        auto screen = tab(app);
        ASSERT_TRUE(screen);
        // Sets critical error code 100004 on the current router, then posts the global event
        // notification with value 1 for the tab to react to. The picture is taken 1.5 s later.
        TAVOAccountManager::shareInstance()->setCurrentRouterCriticalErrorCode(100004);
        ns::NotificationCenter::defaultCenter()->postNotificationName(kTAVOGlobalEventNotification, ns::Value(1));
        app.screen().wait(1.5);
    });
    GalleryRegistry::add("safety_tab_update_popup", [](AppFixture& app) {
        // Unlike tab(), this does not mark the virus library as initialised or give the router a
        // download time.
        ASSERT_TRUE(test::launchWithHomeRouter(app));
        inTab(app);
        app.screen().wait(1.0);
    });

    // The update popup as the application shows it: over the protection
    // tab, whose first showing opens it.
    auto update = [](AppFixture& app, std::optional<double> downloading) {
        ASSERT_TRUE(test::launchWithHomeRouter(app));
        auto tab = inTab(app);
        ASSERT_TRUE(tab);
        // The popup has to exist right after the tab's first showing, or the state stops here.
        auto popup = tab->updateViewController();
        ASSERT_TRUE(popup);
        if (!downloading) {
            app.screen().wait(1.0);
            return;
        }
        // The router's answers show no sooner than 3 s after the request.
        ASSERT_TRUE(app.screen().waitWhileTimePasses(
            [&] { return popup->updateVirusLibraryState() == TAVOUpdateViewController::StateDownload; }, kAnswerSeconds));
        app.screen().wait(*downloading);
    };
    GalleryRegistry::add("safety_update_checking", [update](AppFixture& app) { update(app, std::nullopt); });
    GalleryRegistry::add("safety_update_progress", [update](AppFixture& app) { update(app, 3.0); });
    GalleryRegistry::add("safety_update_done", [update](AppFixture& app) { update(app, 8.0); });

    // Waits up to 20 s for the scanning label's text to contain a "9". The result is not checked,
    // so the picture follows either way. The 1.5 s wait and the presentation pass come after.
    GalleryRegistry::add("safety_admission_off", [](AppFixture& app) {
        ASSERT_TRUE(test::launchWithHomeRouter(app));
        ASSERT_TRUE(test::pollSharedStatus(app));
        auto screen = TAVONetProtectViewController::create();
        app.push(screen);
        app.screen().waitUntil([&] { return screen->scanningLabel()->attributedText()->string().find("9") != std::string::npos; },
                               kAnswerSeconds);
        app.screen().wait(1.5);
        // The radar's sweep and its blips, as they show at this moment.
        (void)ca::LayerPresentation::apply(app.window()->layer(), ca::currentMediaTime());
    });
    // Uses the same flow as "safety_admission_off", with permit required, password strength 4 and
    // the brute-force switch on, all set before the poll.
    GalleryRegistry::add("safety_admission_safe", [](AppFixture& app) {
        ASSERT_TRUE(test::launchWithHomeRouter(app));
        setModel(app, "need_permit", "1");
        setModel(app, "wifi_pwd_strength", 4);
        setSwitch(app, "stat_brute_attack_switch", 1);
        ASSERT_TRUE(test::pollSharedStatus(app));
        auto screen = TAVONetProtectViewController::create();
        app.push(screen);
        app.screen().waitUntil([&] { return screen->scanningLabel()->attributedText()->string().find("9") != std::string::npos; },
                               kAnswerSeconds);
        app.screen().wait(1.5);
        // The radar's sweep and its blips, as they show at this moment.
        (void)ca::LayerPresentation::apply(app.window()->layer(), ca::currentMediaTime());
    });

    // Ready once no log kind is still Waiting; an empty kind list counts as ready at once.
    GalleryRegistry::add("safety_block_history", [](AppFixture& app) {
        ASSERT_TRUE(test::launchWithHomeRouter(app));
        auto screen = TAVOBlockHistoryViewController::create();
        app.push(screen);
        ASSERT_TRUE(app.screen().waitUntil([&] {
            for (const auto& kind : screen->logKindInfos())
                if (kind.isReady == TAVOLogKindInfo::Waiting) return false;
            return true;
        }, kAnswerSeconds));
        app.screen().wait(1.0);
    });
    GalleryRegistry::add("safety_block_history_empty", [](AppFixture& app) {
        ASSERT_TRUE(test::launchWithHomeRouter(app));
        // An empty dictionary leaves the history with no logs to list.
        setModel(app, "safety_logs", ns::Value(ns::Dictionary{}));
        auto screen = TAVOBlockHistoryViewController::create();
        app.push(screen);
        ASSERT_TRUE(app.screen().waitUntil([&] {
            for (const auto& kind : screen->logKindInfos())
                if (kind.isReady == TAVOLogKindInfo::Waiting) return false;
            return true;
        }, kAnswerSeconds));
        app.screen().wait(1.0);
    });
    // The report is pushed after a status poll and pictured half a second later.
    GalleryRegistry::add("safety_report", [](AppFixture& app) {
        ASSERT_TRUE(test::launchWithHomeRouter(app));
        ASSERT_TRUE(test::pollSharedStatus(app));
        app.push(TAVOSafeReportViewController::create());
        app.screen().wait(0.5);
    });
}

}  // namespace keelbox::gallery
