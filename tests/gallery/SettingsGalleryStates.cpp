// The settings and maintenance screens in their states, on the application
// signed in with the demo account and its router at home polled: settings
// (rows, restart asked, count-down), admin password (empty, refused), router
// information (rows, no status), firmware upgrade (offered, downloading,
// installing, restarting, latest), speed test (idle, waiting, result),
// feedback, about, licence and the health-check result list.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "platform/ui/LayerPresentation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/account/TAVOAboutViewController.h"
#include "screens/account/TAVOFeedbackViewController.h"
#include "screens/account/TAVOLicenseAgreementsViewController.h"
#include "screens/account/TAVOOptDetailViewController.h"
#include "screens/account/TAVORouterAdminPwdViewController.h"
#include "screens/account/TAVORouterInfoViewController.h"
#include "screens/account/TAVOSettingViewController.h"
#include "screens/account/TAVOSpeedTestViewController.h"
#include "screens/account/TAVOUpgradeViewController.h"
#include "tests/gallery/GalleryRegistry.h"
#include "widgets/TAVOPopupViewController.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;
using test::EmulatedPeers;

// Upper bound, in seconds, for each wait on the emulated router or the application.
constexpr double kAnswerSeconds = 20;

// Launches on the home Wi-Fi with the demo account stored, then waits up to 20 s for a router
// status. A failing ASSERT returns only from this helper, so the caller carries on with the
// failure recorded.
void signedIn(AppFixture& app) {
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi, .storedAccount = EmulatedPeers::kDemoUser}));
    ASSERT_TRUE(app.reachRouterStatus(kAnswerSeconds));
}

// Waits, then applies the layer presentation at the current media time, so running animations are
// pictured where they are now. The default wait is 0.6 s.
void settle(AppFixture& app, double seconds = 0.6) {
    app.screen().wait(seconds);
    (void)ca::LayerPresentation::apply(app.window()->layer(), ca::currentMediaTime());
}

// Signs in, pushes the given screen, settles and returns the screen so the state can act on it
// further.
template <class T>
std::shared_ptr<T> pushed(AppFixture& app, std::shared_ptr<T> screen) {
    signedIn(app);
    app.push(screen);
    settle(app);
    return screen;
}

// Presents the settings in their own navigation controller, with the bar hidden, over the top of
// the current navigation stack. The app.settle call before the timed settle lets the firmware
// check finish.
std::shared_ptr<TAVOSettingViewController> settings(AppFixture& app) {
    signedIn(app);
    auto screen = TAVOSettingViewController::create();
    auto nav = ui::NavigationController::create(screen);
    nav->setNavigationBarHidden(true);
    app.screen().navigationStack().back()->presentViewController(nav, false);
    app.settle();  // the quiet firmware check
    settle(app);
    return screen;
}

// The update button being enabled marks the offer as ready. Then 1.5 s lets its appearance finish.
std::shared_ptr<TAVOUpgradeViewController> upgrade(AppFixture& app) {
    auto screen = pushed(app, TAVOUpgradeViewController::create());
    EXPECT_TRUE(app.screen().waitUntil([&] { return screen->updateButton()->isEnabled(); }, kAnswerSeconds));
    settle(app, 1.5);
    return screen;
}

// Wraps the speed test in a popup controller, gives it the window as parent view and presents it
// over the top of the navigation stack.
std::shared_ptr<TAVOSpeedTestViewController> speedTest(AppFixture& app) {
    signedIn(app);
    auto screen = TAVOSpeedTestViewController::create();
    auto popup = TAVOPopupViewController::popupViewControllerWithChildViewController(screen);
    popup->setParentView(app.window());
    app.screen().navigationStack().back()->presentViewController(popup, false);
    settle(app, 1.0);
    return screen;
}

}  // namespace

void registerSettingsGalleryStates() {
    GalleryRegistry::add("settings_rows", [](AppFixture& app) { settings(app); });
    GalleryRegistry::add("settings_restart_asked", [](AppFixture& app) {
        auto screen = settings(app);
        // Selecting row 0 of section 3 brings up the restart question that this state pictures.
        app.screen().selectRow(screen->tableView(), ui::IndexPath::indexPathForRow(0, 3));
        settle(app);
    });
    GalleryRegistry::add("settings_restart_counting_down", [](AppFixture& app) {
        auto screen = settings(app);
        app.screen().selectRow(screen->tableView(), ui::IndexPath::indexPathForRow(0, 3));
        // Confirms with the localised "YES" and waits for the count-down view. Then 3.2 s lets the
        // count run.
        app.screen().pressAlertButton(TAVOLocalizedString("YES"));
        EXPECT_TRUE(app.screen().waitUntil([&] { return screen->countDownView() != nullptr; }, kAnswerSeconds));
        settle(app, 3.2);
    });
    GalleryRegistry::add("admin_password_empty", [](AppFixture& app) {
        pushed(app, TAVORouterAdminPwdViewController::create());
    });
    GalleryRegistry::add("admin_password_mismatch", [](AppFixture& app) {
        auto screen = pushed(app, TAVORouterAdminPwdViewController::create());
        // The new password and its confirmation differ in the last character, which is what the
        // screen refuses.
        screen->oldPwdField()->setText("admin1234");
        screen->newerPwdField()->setText("newpass123");
        screen->confirmPwdFiled()->setText("newpass124");
        app.screen().tap(screen->completeBtn());
        settle(app, 0.3);
    });
    GalleryRegistry::add("router_info_rows", [](AppFixture& app) {
        pushed(app, TAVORouterInfoViewController::create());
        settle(app, 0.5);
    });
    GalleryRegistry::add("router_info_no_status", [](AppFixture& app) {
        signedIn(app);
        // Clears the current router after sign-in, so the info screen is created without one.
        TAVOAccountManager::shareInstance()->setCurrentRouter(nullptr);
        app.push(TAVORouterInfoViewController::create());
        settle(app);
    });
    GalleryRegistry::add("rom_upgrade_offered", [](AppFixture& app) { upgrade(app); });
    GalleryRegistry::add("rom_upgrade_downloading", [](AppFixture& app) {
        auto screen = upgrade(app);
        // Feeds the screen a progress of 40 through its own listener, as an update from the router
        // would.
        screen->listenerProgress(*screen->listener(), 40);
        settle(app, 0.1);
    });
    GalleryRegistry::add("rom_upgrade_installing", [](AppFixture& app) {
        auto screen = upgrade(app);
        // Status 2 is the installing step; 0.1 s is enough for the change to draw.
        screen->listenerWithStatus(*screen->listener(), 2);
        settle(app, 0.1);
    });
    GalleryRegistry::add("rom_upgrade_restarting", [](AppFixture& app) {
        // As the router reports it: installed, then done and restarting.
        auto screen = upgrade(app);
        screen->listenerWithStatus(*screen->listener(), 2);
        // Status 2 comes before 100, in the router's order. Then 5.2 s lets the restart view run.
        screen->listenerWithStatus(*screen->listener(), 100);
        settle(app, 5.2);
    });
    GalleryRegistry::add("rom_upgrade_latest", [](AppFixture& app) {
        signedIn(app);
        app.peers().state().withRouter(EmulatedPeers::kHomeRouter, [](emulator::EmulatedRouter& r) {
            // The emulator reports no update, and the current router's updateInfo is cleared too.
            // The state waits up to 20 s for the screen's toast.
            r.model.set("rom", ns::Value::dictionary({{"is_update", 0}}));
        });
        TAVOAccountManager::shareInstance()->currentRouter()->updateInfo = nullptr;
        auto screen = TAVOUpgradeViewController::create();
        app.push(screen);
        app.screen().waitUntil([&] { return app.screen().toast().has_value(); }, kAnswerSeconds);
        // The toast has faded in (0.3 s) and stays for a second.
        settle(app, 0.6);
    });
    GalleryRegistry::add("speed_test_idle", [](AppFixture& app) { speedTest(app); });
    GalleryRegistry::add("speed_test_waiting", [](AppFixture& app) {
        auto screen = speedTest(app);
        app.screen().tap(screen->buttonTestSpeed());
        // Pictured 3 s after the tap, while the result is still awaited.
        settle(app, 3.0);
    });
    GalleryRegistry::add("speed_test_result", [](AppFixture& app) {
        auto screen = speedTest(app);
        app.screen().tap(screen->buttonTestSpeed());
        // First waits up to 20 s for both speeds to be above 0. It then polls every 0.5 s, at most
        // 120 times (60 s), until testing stops and the result container shows. The failure
        // message gives the error, the ring's progress and any toast.
        EXPECT_TRUE(app.screen().waitUntil(
            [&] { return screen->downloadSpeedKB() > 0 && screen->uploadSpeedKB() > 0; }, kAnswerSeconds));
        // The ring, both columns and the result's spring, however long they take.
        for (int step = 0; step < 120 && (screen->isTestingSpeed() || !screen->resultContainerViewVisible()); ++step)
            app.screen().wait(0.5);
        EXPECT_TRUE(screen->resultContainerViewVisible() && !screen->isTestingSpeed())
            << "a finished test; error " << screen->dataError() << ", testing " << screen->isTestingSpeed()
            << ", ring " << screen->circleProgressView()->progress() << ", toast "
            << (app.screen().toast() ? app.screen().toast()->text : std::string("none"));
        settle(app, 1.0);
    });
    GalleryRegistry::add("feedback_typed", [](AppFixture& app) {
        auto screen = pushed(app, TAVOFeedbackViewController::create());
        // Each tap focuses its field before typing. endEditing then drops the keyboard, and the
        // scroll view goes back to the top for the picture.
        app.screen().tap(screen->inputView()->textView());
        app.screen().type("The speed test is great, thank you.");
        app.screen().tap(screen->contactField());
        app.screen().type("13800000000");
        screen->view()->endEditing(true);
        screen->scrollView()->setContentOffset(cg::PointMake(0, 0));
        settle(app);
    });
    GalleryRegistry::add("about_page", [](AppFixture& app) { pushed(app, TAVOAboutViewController::create()); });
    GalleryRegistry::add("licence_agreement", [](AppFixture& app) {
        // The title and statements are set before pushed, so the screen shows them from its first
        // layout.
        auto screen = TAVOLicenseAgreementsViewController::create();
        screen->setTitle(TAVOLocalizedString("ordane copyright protocal"));
        screen->statements = TAVOLicenseAgreementsViewController::bundleText("LicenseAgreements");
        pushed(app, screen);
    });
    GalleryRegistry::add("privacy_statement_end", [](AppFixture& app) {
        // Opened by the about page's link and read to its last line with
        // the finger, as a user does.
        auto about = pushed(app, TAVOAboutViewController::create());
        // Opens the privacy page through the about page's own link. The page then on top of the
        // navigation stack must be the licence screen.
        about->openPrivacy();
        settle(app);
        auto screen = std::dynamic_pointer_cast<TAVOLicenseAgreementsViewController>(
            about->navigationController()->topViewController());
        ASSERT_TRUE(screen);
        const auto& text = screen->statementsTextView();
        // Each upward drag of 300 points over 0.6 s scrolls further down. Up to 30 drags stop once
        // the offset reaches its maximum, which must then match exactly.
        for (int i = 0; i < 30 && text->contentOffset().y < text->maximumContentOffset().y; ++i)
            app.screen().drag(text, cg::SizeMake(0, -300), 0.6);
        EXPECT_EQ(text->contentOffset(), text->maximumContentOffset());
        settle(app);
    });
    GalleryRegistry::add("opt_detail_lists", [](AppFixture& app) {
        auto screen = pushed(app, TAVOOptDetailViewController::create());
        // The first two default ids go in one list and all the rest in the other, so the default
        // setting must hold at least two ids.
        const auto ids = TAVORouterOptConfig::defaultCheckSetting();
        screen->setOptItem({ids.begin() + 2, ids.end()}, {ids[0], ids[1]});
        settle(app);
    });
}

}  // namespace keelbox::gallery
