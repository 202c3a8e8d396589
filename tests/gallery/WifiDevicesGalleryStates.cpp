// The device screens of the Wi-Fi module: the connected-device list with a
// device of every kind, an open row, empty and loading, its rename and
// speed-limit dialogs; the blacklist listed and empty; guest mode opening,
// with visitors and with a visitor's popup; device speed-up with a device
// accelerated, without one and empty.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVOWIFIUtility.h"
#include "emulator/EmulatedRouterModel.h"
#include "emulator/CallFault.h"
#include "screens/wifi/TAVODevicesListViewController.h"
#include "screens/wifi/TAVOGuestModeViewController.h"
#include "screens/wifi/TAVOSpeedupModeViewController.h"
#include "screens/wifi/TAVORouterBlackListViewController.h"
#include "tests/gallery/GalleryRegistry.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;
using test::EmulatedPeers;

// The most real seconds any wait for the emulated router or cloud may take.
constexpr double kAnswerSeconds = 20;

// Edits the emulated home router's state in place, through the fixture's peers.
void changeHomeRouter(AppFixture& app, const std::function<void(emulator::EmulatedRouter&)>& change) {
    app.peers().state().withRouter(EmulatedPeers::kHomeRouter, change);
}

// Signed in at home, the router furnished with every kind of device.
void atHome(AppFixture& app) {
    // Signed in with a stored account on the home Wi-Fi; ASSERT stops the state if the launch
    // fails.
    ASSERT_TRUE(app.launch({.wifi = EmulatedPeers::kHomeWiFi, .storedAccount = EmulatedPeers::kDemoUser}));
    ASSERT_TRUE(app.reachTabs(kAnswerSeconds));
    changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
        // Adds the devices, passing the address the app reports for itself.
        emulator::EmulatedRouterModel::furnishEveryDeviceKind(r, TAVOWIFIUtility::getIPAddress(true));
    });
}

std::shared_ptr<TAVODevicesListViewController> deviceList(AppFixture& app) {
    // Pushes the list, then waits until the first load is over and the table is showing.
    auto list = TAVODevicesListViewController::create();
    app.push(list);
    EXPECT_TRUE(app.screen().waitWhileTimePasses(
        [&] {
            return !list->isFirst() && !list->tableView()->isHidden();
        },
        kAnswerSeconds));
    app.screen().wait(2.0);  // the loading HUD is gone
    return list;
}

// Searches only the visible cells, so a row scrolled out of view is not found. It returns null on
// no match, and skips cells that have no device.
TAVODeviceItemCellPtr cellNamed(const std::shared_ptr<TAVODevicesListViewController>& list, const std::string& name) {
    for (const auto& cell : list->tableView()->visibleCells())
        if (auto c = std::dynamic_pointer_cast<TAVODeviceItemCell>(cell); c && c->device() && c->device()->end_name == name)
            return c;
    return nullptr;
}

// The device's row with its swipe buttons open, its dialog button pressed.
void pressRowButton(AppFixture& app, const std::shared_ptr<TAVODevicesListViewController>& list,
                    const std::string& name, const std::string& title) {
    auto cell = cellNamed(list, name);
    ASSERT_TRUE(cell);
    // The expand indicator opens the row's swipe buttons; the half-second wait lets them slide out
    // before the search.
    ASSERT_TRUE(app.screen().tap(cell->expendIndicator()));
    app.screen().wait(0.5);
    // Taps the first button whose title matches, then returns. The FAIL below is reached only when
    // no button matches.
    for (const auto& button : cell->rightUtilityButtons())
        if (button->currentTitle() == title) {
            ASSERT_TRUE(app.screen().tap(button));
            app.screen().wait(1.0);
            return;
        }
    FAIL() << "no button " << title;
}

}  // namespace

void registerWifiDevicesGalleryStates() {
    GalleryRegistry::add("device_list_every_kind", [](AppFixture& app) {
        atHome(app);
        deviceList(app);
    });
    GalleryRegistry::add("device_list_row_open", [](AppFixture& app) {
        atHome(app);
        auto list = deviceList(app);
        // A device the furnished router lists; ASSERT stops the state if its row is not visible.
        auto cell = cellNamed(list, "office-pc");
        ASSERT_TRUE(cell);
        ASSERT_TRUE(app.screen().tap(cell->expendIndicator()));
        app.screen().wait(1.0);
    });
    GalleryRegistry::add("device_list_empty", [](AppFixture& app) {
        atHome(app);
        // An empty device array, so the list loads with nothing in it.
        changeHomeRouter(app, [](emulator::EmulatedRouter& r) { r.model.set("devices", ns::Value(ns::Array{})); });
        deviceList(app);
    });
    GalleryRegistry::add("device_list_loading", [](AppFixture& app) {
        atHome(app);
        // One hold is shared by the router and cloud faults, so the list stays loading whichever
        // path it asks.
        const auto slow = emulator::CallFault::heldBy(app.peers().newHold());
        app.peers().router().setCallFault("device.getDeviceList", slow);
        app.peers().cloud().setCallFault("device.getDeviceList", slow);
        app.push(TAVODevicesListViewController::create());
        // Only 0.3 seconds, so the loading state is pictured before anything else happens.
        app.screen().wait(0.3);
    });
    GalleryRegistry::add("device_list_rename_alert", [](AppFixture& app) {
        atHome(app);
        auto list = deviceList(app);
        pressRowButton(app, list, "living-room-pad", TAVOLocalizedString("change the nick name"));
        ASSERT_TRUE(app.screen().alert());
    });
    GalleryRegistry::add("device_list_speed_limit_alert", [](AppFixture& app) {
        atHome(app);
        auto list = deviceList(app);
        pressRowButton(app, list, "game-console", TAVOLocalizedString("limit speed"));
        ASSERT_TRUE(app.screen().alert());
        // The extra second lets the alert finish appearing.
        app.screen().wait(1.0);
    });
    GalleryRegistry::add("device_list_operation_done", [](AppFixture& app) {
        atHome(app);
        auto list = deviceList(app);
        pressRowButton(app, list, "old-laptop", TAVOLocalizedString("restore the connection"));
        // Waits for the app's toast of type 0 after the restore request.
        EXPECT_TRUE(app.screen().waitUntil([&] { return app.screen().toast() && app.screen().toast()->type == 0; },
                                           kAnswerSeconds));
    });

    GalleryRegistry::add("blacklist_listed", [](AppFixture& app) {
        atHome(app);
        changeHomeRouter(app, [](emulator::EmulatedRouter& r) {
            // The blacklist gets two of the furnished devices plus one extra entry, three in all.
            // The wait below checks for those three.
            auto devices = emulator::EmulatedRouterModel::everyDeviceKind("192.168.0.9");
            r.model.set("blacklist", ns::Value::array({devices[1], devices[2], ns::Value::dictionary(
                                                                                     {{"endmac", "0A:00:00:00:00:01"},
                                                                                      {"endname", "intruder"},
                                                                                      {"is_wifi", 1}})}));
        });
        auto screen = TAVORouterBlackListViewController::create();
        app.push(screen);
        EXPECT_TRUE(app.screen().waitWhileTimePasses(
            [&] {
                return screen->devicesList().size() == 3 && !screen->tableView()->isHidden();
            },
            kAnswerSeconds));
        app.screen().wait(1.0);
    });
    GalleryRegistry::add("blacklist_empty", [](AppFixture& app) {
        atHome(app);
        // An empty blacklist, so the screen's blank indicator should show.
        changeHomeRouter(app, [](emulator::EmulatedRouter& r) { r.model.set("blacklist", ns::Value(ns::Array{})); });
        auto screen = TAVORouterBlackListViewController::create();
        app.push(screen);
        EXPECT_TRUE(app.screen().waitWhileTimePasses(
            [&] {
                return !screen->blankIndicator()->isHidden();
            },
            kAnswerSeconds));
    });

    GalleryRegistry::add("guest_mode_opening", [](AppFixture& app) {
        atHome(app);
        // As in the loading state, a shared hold on both paths keeps guest mode opening.
        const auto slow = emulator::CallFault::heldBy(app.peers().newHold());
        app.peers().router().setCallFault("device.guestnetstart", slow);
        app.peers().cloud().setCallFault("device.guestnetstart", slow);
        app.push(TAVOGuestModeViewController::create());
        app.screen().wait(0.3);
    });
    GalleryRegistry::add("guest_mode_visitors", [](AppFixture& app) {
        atHome(app);
        auto screen = TAVOGuestModeViewController::create();
        app.push(screen);
        EXPECT_TRUE(app.screen().waitWhileTimePasses(
            [&] {
                // Ready when the guest network view shows two indicators.
                return screen->netView() && screen->netView()->indicators().size() == 2;
            },
            kAnswerSeconds));
        // A long wait before the picture, so the screen is pictured twenty seconds after the
        // visitors appear.
        app.screen().wait(20.0);
    });
    GalleryRegistry::add("guest_mode_visitor_popup", [](AppFixture& app) {
        atHome(app);
        auto screen = TAVOGuestModeViewController::create();
        app.push(screen);
        ASSERT_TRUE(app.screen().waitWhileTimePasses(
            [&] {
                return screen->netView() && screen->netView()->indicators().size() == 2;
            },
            kAnswerSeconds));
        // Opens the popup for the first visitor; ASSERT above ensures the indicators exist.
        ASSERT_TRUE(app.screen().tap(screen->netView()->indicators().front()));
        app.screen().wait(2.0);
    });

    GalleryRegistry::add("speedup_device_accelerated", [](AppFixture& app) {
        atHome(app);
        auto screen = TAVOSpeedupModeViewController::create();
        app.push(screen);
        EXPECT_TRUE(app.screen().waitWhileTimePasses(
            [&] {
                // Needs both a chosen speed-up device and a visible table.
                return screen->speedupDevice() && !screen->tableView()->isHidden();
            },
            kAnswerSeconds));
        app.screen().wait(2.0);
    });
    GalleryRegistry::add("speedup_none_accelerated", [](AppFixture& app) {
        atHome(app);
        changeHomeRouter(app, [](emulator::EmulatedRouter& r) { r.model.set("accelerate_mac", ""); });
        auto screen = TAVOSpeedupModeViewController::create();
        app.push(screen);
        // Waits only for the table, since this state shows no device accelerated.
        EXPECT_TRUE(app.screen().waitWhileTimePasses(
            [&] {
                return !screen->tableView()->isHidden();
            },
            kAnswerSeconds));
    });
    GalleryRegistry::add("speedup_empty", [](AppFixture& app) {
        atHome(app);
        // With no devices, the speed-up screen should show its blank indicator.
        changeHomeRouter(app, [](emulator::EmulatedRouter& r) { r.model.set("devices", ns::Value(ns::Array{})); });
        auto screen = TAVOSpeedupModeViewController::create();
        app.push(screen);
        EXPECT_TRUE(app.screen().waitWhileTimePasses(
            [&] {
                return !screen->blankIndicator()->isHidden();
            },
            kAnswerSeconds));
    });
}

}  // namespace keelbox::gallery
