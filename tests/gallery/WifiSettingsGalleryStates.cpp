// The Wi-Fi setting screens against the emulated home router: names and
// passwords (with a refusal, the radio-off question and the restart
// count-down), the advanced settings and a choice list with its
// confirmation, radio power, health mode (with its time picker), the Wi-Fi
// door, the front-panel LEDs, the health-mode help panel and the knob.
#include <gtest/gtest.h>

#include <string>

#include "core/app/TAVOLocalizedString.h"
#include "platform/ui/LayerPresentation.h"
#include "screens/wifi/TAVOAdjustCircleView.h"
#include "screens/wifi/TAVOHealthModeHelpViewController.h"
#include "screens/wifi/TAVOHealthModeViewController.h"
#include "screens/wifi/TAVOPaneLEDDoorViewController.h"
#include "screens/wifi/TAVORadioPowerAdjustViewController.h"
#include "screens/wifi/TAVOWIFIDoorViewController.h"
#include "screens/wifi/TAVOWiFiAdvancedSettingViewController.h"
#include "screens/wifi/TAVOChannelSelectViewController.h"
#include "screens/wifi/TAVOWiFiPwdViewController.h"
#include "tests/gallery/GalleryRegistry.h"
#include "tests/screens/wifi/WifiScreensFixture.h"
#include "widgets/TAVOBaseViewController.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;
namespace wifi = test::wifi;

// Lets the emulator's answers in and the screen settle.
void settle(AppFixture& app, double seconds = 1.5) {
    // The wait runs only after app.settle(), so the seconds count from when the emulator's replies
    // have been let in; show relies on the 1.5 s default.
    app.settle();
    app.screen().wait(seconds);
}

// The screen as it looks now, its running animations in mid-flight.
void showRunningAnimations(AppFixture& app) {
    (void)ca::LayerPresentation::apply(app.window()->layer(), ca::currentMediaTime());
}

// Launches on the home router, signed in only when asked, then pushes the given screen and settles
// it. A failed launch is recorded by EXPECT_TRUE but does not stop the push. The same pointer
// comes back, so a state can keep driving the screen after it is shown.
template <class Screen>
std::shared_ptr<Screen> show(AppFixture& app, std::shared_ptr<Screen> screen, bool signedIn = false) {
    EXPECT_TRUE(wifi::launchOnHomeRouter(app, signedIn));
    app.push(screen);
    settle(app);
    return screen;
}

// Reads the band's settings dictionary from the router model, sets one key to a string value and
// writes the whole dictionary back under the band name. Every state here calls it before show, so
// the screen's first load sees the change; setBand(app, "wifi_2g", "pwd", "") gives the 2.4G band
// an empty password.
void setBand(AppFixture& app, const char* band, const char* key, const char* value) {
    wifi::changeHomeRouter(app, [&](emulator::EmulatedRouter& r) {
        ns::Value settings = r.model[band];
        settings.mutableDictionary().set(key, value);
        r.model.set(band, settings);
    });
}

// Replaces radio_power with a one-entry list that holds only the 2.4G band, so the percent given
// is the only power the screens can read.
void setPower(AppFixture& app, int percent) {
    wifi::changeHomeRouter(app, [&](emulator::EmulatedRouter& r) {
        r.model.set("radio_power", ns::Value::array({ns::Value::dictionary({{"freq", "2.4G"}, {"power", percent}})}));
    });
}

// Gives the router a Wi-Fi timer with both switches on, opening at 07:30 and closing at 22:45. The
// health-mode and Wi-Fi door states need it so their screens have times to show.
void setTimerOn(AppFixture& app) {
    wifi::changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
        r.model.set("wifi_timer", ns::Value::dictionary({{"open", "07:30"}, {"close", "22:45"}, {"open_sw", 1}, {"close_sw", 1}}));
    });
}

// A plain screen holding the knob.
class KnobScreen : public TAVOBaseViewController {
public:
    using TAVOBaseViewController::TAVOBaseViewController;
    // The base class's viewDidLoad runs first, and the title and the knob are then added on top of
    // what it built. The knob gets a fixed 320 by 260 frame that starts 100 points down.
    void viewDidLoad() override {
        TAVOBaseViewController::viewDidLoad();
        navBar()->setTitle("Radio power");
        knob = TAVOAdjustCircleView::create(cg::RectMake(0, 100, 320, 260));
        view()->addSubview(knob);
    }
    // Filled in viewDidLoad. The adjust-circle state reads it only after show has pushed and
    // settled the screen.
    TAVOAdjustCircleViewPtr knob;
};

}  // namespace

// Each entry pairs a state name with a function that changes the emulated router, shows a screen
// and may go on to tap, call or wait. Router changes come before show so the first load reads
// them, and later waits picture the screen in the middle of an interaction.
void registerWifiSettingsGalleryStates() {
    GalleryRegistry::add("wifi_settings_pwd", [](AppFixture& app) { show(app, TAVOWiFiPwdViewController::create()); });
    GalleryRegistry::add("wifi_settings_pwd_no_password", [](AppFixture& app) {
        setBand(app, "wifi_2g", "pwd", "");
        show(app, TAVOWiFiPwdViewController::create());
    });
    // Both 2.4G fields get the same text before submit is called; the 0.5 s wait catches what the
    // screen shows in reply.
    GalleryRegistry::add("wifi_settings_pwd_refused", [](AppFixture& app) {
        auto screen = show(app, TAVOWiFiPwdViewController::create());
        screen->passwordField(TAVOWiFiPwdViewController::Band2g)->setText("short");
        screen->repasswordField(TAVOWiFiPwdViewController::Band2g)->setText("short");
        screen->submit();
        app.screen().wait(0.5);
    });
    // This is the only state shown signed in. Tapping the 5G band switch raises the question, and
    // one second lets it appear.
    GalleryRegistry::add("wifi_settings_pwd_radio_off_question", [](AppFixture& app) {
        auto screen = show(app, TAVOWiFiPwdViewController::create(), true);
        app.screen().tap(screen->bandSwitch(TAVOWiFiPwdViewController::Band5g));
        app.screen().wait(1.0);
    });
    // Submits the settings unchanged, waits until restartDownView exists, then waits 3.2 s more so
    // the count-down has moved on from its first value.
    GalleryRegistry::add("wifi_settings_pwd_restart_count_down", [](AppFixture& app) {
        auto screen = show(app, TAVOWiFiPwdViewController::create());
        screen->submit();
        app.screen().waitUntil([&] { return screen->restartDownView() != nullptr; });
        app.screen().wait(3.2);
    });

    // Channel 6 and bandwidth setting 2 are written as strings before the screen loads.
    GalleryRegistry::add("wifi_settings_advanced", [](AppFixture& app) {
        setBand(app, "wifi_2g", "channel_set", "6");
        setBand(app, "wifi_2g", "bandwidth_set", "2");
        show(app, TAVOWiFiAdvancedSettingViewController::create());
    });
    // selectIndex is set to 6, the same number written as channel_set just before.
    GalleryRegistry::add("wifi_settings_channel_list", [](AppFixture& app) {
        setBand(app, "wifi_2g", "channel_set", "6");
        auto list = TAVOChannelSelectViewController::create();
        list->titleStr = "2.4G信道选择";
        list->selectIndex = 6;
        show(app, list);
    });
    // changeChannel(2) is called directly rather than through a tap, and the 1 s wait leaves its
    // confirmation on screen.
    GalleryRegistry::add("wifi_settings_channel_confirm", [](AppFixture& app) {
        auto list = TAVOChannelSelectViewController::create();
        list->titleStr = "5G 信道选择";
        list->type = TAVOChannelSelectViewController::FiveGChannel;
        show(app, list);
        list->changeChannel(2);
        app.screen().wait(1.0);
    });
    // Unlike the confirm state, this one goes through the real tap on row 2, answers the alert
    // with the localized "sure" button, waits for the toast and then 0.6 s more.
    GalleryRegistry::add("wifi_settings_channel_changed", [](AppFixture& app) {
        auto list = TAVOChannelSelectViewController::create();
        list->titleStr = "5G 信道选择";
        list->type = TAVOChannelSelectViewController::FiveGChannel;
        show(app, list);
        // The row a person taps: the screen marks it once the router agrees.
        ASSERT_TRUE(app.screen().tap(list->tableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(2, 0))));
        app.screen().wait(0.5);
        app.screen().pressAlertButton(TAVOLocalizedString("sure"));
        app.screen().waitUntil([&] { return app.screen().toast().has_value(); });
        app.screen().wait(0.6);
    });

    // Gives one state per percent, wifi_settings_radio_power_100 and wifi_settings_radio_power_50.
    // percent is captured by value, so each lambda keeps its own number.
    for (int percent : {100, 50}) {
        GalleryRegistry::add("wifi_settings_radio_power_" + std::to_string(percent), [percent](AppFixture& app) {
            setPower(app, percent);
            show(app, TAVORadioPowerAdjustViewController::create());
        });
    }

    GalleryRegistry::add("wifi_settings_health_mode_off", [](AppFixture& app) { show(app, TAVOHealthModeViewController::create()); });
    // Half power with the timer on. The extra 3 s after show lets the screen finish what it starts
    // before it is pictured.
    GalleryRegistry::add("wifi_settings_health_mode_reduced", [](AppFixture& app) {
        setPower(app, 50);
        setTimerOn(app);
        show(app, TAVOHealthModeViewController::create());
        app.screen().wait(3.0);
    });
    // changeTime(true) is called on the loaded screen with the timer already on, and 1 s lets the
    // picker come up.
    GalleryRegistry::add("wifi_settings_health_mode_time_picker", [](AppFixture& app) {
        setTimerOn(app);
        auto screen = show(app, TAVOHealthModeViewController::create());
        screen->changeTime(true);
        app.screen().wait(1.0);
    });
    // Calls the right nav item's handler directly instead of tapping it, then waits 1.5 s for what
    // it opens.
    GalleryRegistry::add("wifi_settings_health_mode_help", [](AppFixture& app) {
        auto screen = show(app, TAVOHealthModeViewController::create());
        screen->rightNavItemPressed();
        app.screen().wait(1.5);
    });

    // Applying the running animations after show has settled pictures whatever animations the door
    // started with the timer on.
    GalleryRegistry::add("wifi_settings_wifi_door", [](AppFixture& app) {
        setTimerOn(app);
        show(app, TAVOWIFIDoorViewController::create());
        showRunningAnimations(app);
    });
    // setWifiOpen(true) is set before show pushes the screen, so the screen is already open at its
    // first load.
    GalleryRegistry::add("wifi_settings_wifi_door_open", [](AppFixture& app) {
        auto door = TAVOWIFIDoorViewController::create();
        door->setWifiOpen(true);
        show(app, door);
        // The waves run while the Wi-Fi is on: pictured in mid-flight.
        showRunningAnimations(app);
    });

    // led points to a string literal, so capturing it by value keeps it valid inside the lambda.
    // Its first character picks the suffix, giving the states wifi_settings_pane_led_on and
    // wifi_settings_pane_led_off.
    for (const char* led : {"1", "0"}) {
        GalleryRegistry::add(std::string("wifi_settings_pane_led_") + (led[0] == '1' ? "on" : "off"), [led](AppFixture& app) {
            wifi::changeHomeRouter(app, [&](emulator::EmulatedRouter& r) { r.model.set("led", led); });
            show(app, TAVOPaneLEDDoorViewController::create());
        });
    }

    GalleryRegistry::add("wifi_settings_health_mode_help_panel", [](AppFixture& app) {
        show(app, TAVOHealthModeHelpViewController::create());
    });
    // ui::ViewController::make builds the local KnobScreen. After show, the knob's update gets the
    // point (-20, 0) and false, and 0.1 s lets it redraw.
    GalleryRegistry::add("wifi_settings_adjust_circle", [](AppFixture& app) {
        auto screen = show(app, ui::ViewController::make<KnobScreen>());
        screen->knob->update(cg::PointMake(-20, 0), false);
        app.screen().wait(0.1);
    });
}

}  // namespace keelbox::gallery
