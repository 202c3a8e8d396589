/*
 * Builds the demo household. populate adds the demo account and two routers to the state and binds
 * both routers to it. setAppOffer picks the version the cloud reports. furnishDisk writes
 * generated pictures, a video, documents and music under a disk root. makeRouter turns a
 * RouterLook into a model router with its own name, traffic seed and network names.
 */
#include "emulator/DemoWorld.h"

#include <fstream>

#include "emulator/EmulatedRouterModel.h"
#include "emulator/SampleImages.h"
#include "emulator/SamplePhotos.h"

namespace emulator {

namespace {

// What sets one demo router apart from the other: id, MAC, name, Wi-Fi name, device count and
// traffic seed.
struct RouterLook {
    const char* id;
    const char* mac;
    const char* name;
    const char* ssid;
    int devices;
    std::uint64_t trafficSeed;
};

constexpr RouterLook kHome{DemoWorld::kHomeRouterId, DemoWorld::kHomeRouterMAC, "Keelbox Home", DemoWorld::kHomeSSID,
                            DemoWorld::kHomeDevices, 1};
constexpr RouterLook kCottage{DemoWorld::kCottageRouterId, DemoWorld::kCottageRouterMAC, "Keelbox Cottage",
                              "Keelbox-Cottage", DemoWorld::kCottageDevices, 2};

EmulatedRouter makeRouter(const RouterLook& look) {
    auto router = EmulatedRouterModel::makeRouter(look.id, look.mac, look.devices);
    router.name = look.name;
    // Their traffic moves, so the dashboard, its counts, the speed curve
    // and the device rows are alive in the window.
    router.trafficSeed = look.trafficSeed;
    auto& m = router.model;
    // wifi_2g takes the bare SSID and wifi_5g the SSID plus "-5G": "Keelbox-Home" becomes
    // "Keelbox-Home-5G".
    for (const auto& [band, suffix] : {std::pair{"wifi_2g", ""}, std::pair{"wifi_5g", "-5G"}}) {
        // The band's config is read, changed and set back into the model.
        ns::Value config = m[band];
        config.mutableDictionary().set("ssid", std::string(look.ssid) + suffix);
        m.set(band, config);
    }
    // The library is current: the first visit of the protection tab checks
    // it in a moment instead of playing a download.
    m.set("virus_update_available", 0);
    return router;
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    // A directory that cannot be made is not reported here; the write that follows then fails and
    // good() returns false.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

// A file whose first bytes say what it is (an MP4 or MP3 header) and whose
// rest is filler: enough for listing, sizes and transfers.
std::string mediaFile(const std::string& head, std::size_t size) {
    std::string bytes = head;
    // Filler runs from the end of the header up to size; a header already as long as size is left
    // as it is.
    for (std::size_t i = bytes.size(); i < size; ++i) bytes.push_back(static_cast<char>((i * 131) & 0xFF));
    return bytes;
}

std::string minimalPDF(const std::string& line) {
    // The page's text goes into a content stream whose /Length is its exact byte count.
    const std::string stream = "BT /F1 18 Tf 72 720 Td (" + line + ") Tj ET";
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
           "/Resources << /Font << /F1 5 0 R >> >> >> endobj\n"
           "4 0 obj << /Length " + std::to_string(stream.size()) + " >> stream\n" + stream + "\nendstream endobj\n"
           "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
           "trailer << /Root 1 0 R >>\n%%EOF\n";
}

constexpr std::size_t kVideoBytes = 512 * 1024;
constexpr std::size_t kSongBytes = 256 * 1024;

}  // namespace

std::optional<std::string> DemoWorld::populate(EmulatorState& state, AccountDirectory& directory) {
    auto userId = directory.addAccount(kUser, kPassword, kEmail);
    state.addRouter(makeRouter(kHome));
    state.addRouter(makeRouter(kCottage));
    // The routers are added even when the directory refused the account; they are bound only when
    // there is a user id to bind them to.
    if (userId) {
        state.bindRouter(*userId, kHomeRouterId);
        state.bindRouter(*userId, kCottageRouterId);
    }
    return userId;
}

void DemoWorld::setAppOffer(CloudRouterService& cloud, bool offer) {
    if (offer) {
        cloud.setLatestAppVersion(kOfferedVersionCode, kOfferedVersionName);
    } else {
        cloud.setLatestAppVersion(kOwnVersionCode, kOwnVersionName);
    }
}

bool DemoWorld::furnishDisk(const std::filesystem::path& root) {
    struct Picture {
        const char* name;
        PhotoScene scene;
    };
    const Picture pictures[] = {{"Beach.jpg", PhotoScene::Beach}, {"Forest.jpg", PhotoScene::Meadow},
                                {"Sunset.jpg", PhotoScene::Sunset}, {"Snow.jpg", PhotoScene::Mountains}};
    bool ok = true;
    // Each write comes before && ok, so one failure does not skip the files after it; ok ends
    // false if any write failed.
    for (const auto& p : pictures) ok = writeFile(root / "Photos" / p.name, samplePhotoJPEG(640, 480, p.scene)) && ok;
    ok = writeFile(root / "Photos" / "Holiday 2026" / "Harbour.png", solidPNG(480, 360, 20, 90, 150)) && ok;
    ok = writeFile(root / "Videos" / "Birthday.mp4",
                   mediaFile(std::string("\0\0\0\x18" "ftypmp42\0\0\0\0mp42isom", 24), kVideoBytes)) && ok;
    ok = writeFile(root / "Documents" / "Report.pdf", minimalPDF("Household report")) && ok;
    ok = writeFile(root / "Documents" / "Budget.csv", "month,groceries,energy\nJanuary,310,95\nFebruary,295,90\n") && ok;
    ok = writeFile(root / "Documents" / "Recipes.txt", "Pancakes: flour, milk, eggs, a pinch of salt.\n") && ok;
    ok = writeFile(root / "Music" / "Morning.mp3", mediaFile("ID3\x04", kSongBytes)) && ok;
    ok = writeFile(root / "Read me.txt", "The family disk: photos, videos, documents and music.\n") && ok;
    return ok;
}

}  // namespace emulator
