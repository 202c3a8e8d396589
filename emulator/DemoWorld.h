// The household the emulator executable plays for a person trying the
// application under scripts/run: one demo account ("demo", password
// "keelbox123") owning two routers with names and networks of their own
// (the one at home, whose Wi-Fi the phone is on, and one at a cottage
// reached through the cloud), traffic that moves on both, a virus library
// that is current, and a USB disk on the home router with a few folders of
// pictures, a video and documents. Tests build their own worlds; this one
// is for looking around.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "emulator/AccountDirectory.h"
#include "emulator/CloudRouterService.h"
#include "emulator/EmulatorState.h"

namespace emulator {

class DemoWorld {
public:
    static constexpr const char* kUser = "demo";
    static constexpr const char* kPassword = "keelbox123";
    static constexpr const char* kEmail = "demo@keelbox.example";
    static constexpr const char* kHomeRouterId = "R1";
    static constexpr const char* kHomeRouterMAC = "AA:BB:CC:00:00:01";
    static constexpr int kHomeDevices = 6;
    static constexpr const char* kCottageRouterId = "R2";
    static constexpr const char* kCottageRouterMAC = "AA:BB:CC:00:00:02";
    static constexpr int kCottageDevices = 3;
    // The home router's Wi-Fi, the network the phone is on.
    static constexpr const char* kHomeSSID = "Keelbox-Home";
    static constexpr const char* kHomeBSSID = "aa:bb:cc:00:00:01";

    // Adds the account and its two routers; the account's user id, or none
    // when the directory refused it.
    static std::optional<std::string> populate(EmulatorState& state, AccountDirectory& directory);
    // Fills a USB disk's folder with small generated files: pictures, a
    // video, documents and music in folders of their own, and a note at the
    // top. False when a file could not be written.
    static bool furnishDisk(const std::filesystem::path& root);
    // The newest application the cloud reports: the application's own
    // version (nothing to offer) unless `offer` asks for a newer one.
    static void setAppOffer(CloudRouterService& cloud, bool offer);

    static constexpr int kOwnVersionCode = 100;
    static constexpr const char* kOwnVersionName = "1.0";
    static constexpr int kOfferedVersionCode = 200;
    static constexpr const char* kOfferedVersionName = "2.0";
};

}  // namespace emulator
