// The world the emulator executable plays: two routers of the demo account
// that a person can tell apart, the home one named as the Wi-Fi the phone
// is on (so the dashboard's title is one name), traffic on both, a current
// virus library, a USB disk with something in it, and a newer application
// offered only when the emulator is asked to.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "emulator/DemoPeers.h"
#include "emulator/DemoWorld.h"
#include "emulator/EmulatedRouterAPI.h"
#include "emulator/EmulatedRouterModel.h"
#include "emulator/EmulatedUsbDisk.h"
#include "emulator/EmulatorOptions.h"
#include "emulator/TestPKI.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/StringUtils.h"

namespace fs = std::filesystem;

namespace {

using emulator::DemoWorld;

// The version code the cloud answers the application's version check with.
long long latestAppVersionCode(emulator::CloudRouterService& cloud) {
    httplib::SSLClient client("127.0.0.1", cloud.server().port());
    client.set_ca_cert_path(emulator::TestPKI::path("root-ca", "pem").c_str());
    client.enable_server_certificate_verification(true);
    const auto reply = client.Post("/system/getLatestApp", "", "application/x-www-form-urlencoded");
    if (!reply) return -1;
    return ns::JSONSerialization::JSONObjectWithData(ns::Data::fromString(reply->body))["vdata"]["version_code"]
        .longLongValue();
}

TEST(DemoWorld, TheDemoAccountsRoutersHaveNamesAndNetworksOfTheirOwn) {
    auto state = emulator::EmulatorState::create();
    auto directory = std::make_shared<emulator::AccountDirectory>();
    state->attachAccountDirectory(directory);
    const auto user = DemoWorld::populate(*state, *directory);
    ASSERT_TRUE(user);
    const auto ids = state->routerIdsOfAccount(*user);
    ASSERT_EQ(ids.size(), 2u);
    std::set<std::string> names, ssids;
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        const auto router = state->router(id);
        ASSERT_TRUE(router);
        EXPECT_TRUE(router->trafficSeed);
        const auto status = emulator::EmulatedRouterAPI::call(*state, id, "router.getRouterInfo", {});
        ASSERT_EQ(status.errcode, 0);
        // The list, the status and the router's profile agree on one name each.
        const std::string listed = emulator::EmulatedRouterModel::routerObject(*router)["ssid"].stringValue();
        EXPECT_EQ(status.vdata["wifi_2gconfig"]["wifi_ssid_2g"].stringValue(), listed);
        names.insert(status.vdata["profile"]["router_name"].stringValue());
        ssids.insert(listed);
        ssids.insert(status.vdata["wifi_5gconfig"]["wifi_ssid_5g"].stringValue());
        // The protection tab's first visit finds the library current.
        const auto update = emulator::EmulatedRouterAPI::call(*state, id, "security.updateVirusLibrary", {});
        EXPECT_EQ(update.vdata["is_update"].intValue(), 0);
    }
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(ssids.size(), 4u);
    // The phone's Wi-Fi is the home router's network, by name and address.
    const auto home = state->router(DemoWorld::kHomeRouterId);
    ASSERT_TRUE(home);
    EXPECT_EQ(emulator::EmulatedRouterModel::routerObject(*home)["ssid"].stringValue(), DemoWorld::kHomeSSID);
    EXPECT_EQ(ns::str::lowercase(home->mac), DemoWorld::kHomeBSSID);
}

TEST(DemoWorld, TheUsbDiskHoldsFoldersOfPicturesAVideoAndDocuments) {
    emulator::EmulatedUsbDisk disk;
    ASSERT_TRUE(DemoWorld::furnishDisk(disk.root()));
    std::set<std::string> extensions;
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(disk.root())) {
        if (!entry.is_regular_file()) continue;
        extensions.insert(entry.path().extension().string());
        total += entry.file_size();
        EXPECT_GT(entry.file_size(), 0u) << entry.path();
    }
    for (const char* kind : {".jpg", ".png", ".mp4", ".pdf", ".txt", ".mp3"}) EXPECT_TRUE(extensions.count(kind)) << kind;
    // Small: made at start, never a large file.
    EXPECT_LT(total, 4u * 1024 * 1024);
    // The router lists the folders at the top, then the files, each by name,
    // whatever order the file system keeps them in.
    const auto top = disk.getFileList("/");
    ASSERT_EQ(top.errcode, 0);
    std::vector<std::string> listed;
    for (const auto& file : top.vdata["filelist"].asArray())
        listed.push_back(file["type"].stringValue() + " " + file["name"].stringValue());
    EXPECT_EQ(listed, (std::vector<std::string>{"d Documents", "d Music", "d Photos", "d Videos", "f Read me.txt"}));
    std::ifstream jpeg(disk.root() / "Photos" / "Beach.jpg", std::ios::binary);
    unsigned char magic[2] = {};
    jpeg.read(reinterpret_cast<char*>(magic), 2);
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
}

TEST(DemoWorld, TheCloudOffersANewerApplicationOnlyWhenTheEmulatorIsAskedTo) {
    struct Row {
        std::vector<std::string> args;
        long long versionCode;
    };
    const Row rows[] = {
        {{}, DemoWorld::kOwnVersionCode},  // no newer version than the application's own
        {{"--http-port", "0", "--offer-app-update"}, DemoWorld::kOfferedVersionCode},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args.size());
        const auto options = emulator::EmulatorOptions::parse(row.args);
        ASSERT_TRUE(options);
        emulator::CloudRouterService cloud(emulator::EmulatorState::create());
        DemoWorld::setAppOffer(cloud, options->offerAppUpdate);
        ASSERT_TRUE(cloud.start());
        EXPECT_EQ(latestAppVersionCode(cloud), row.versionCode);
        cloud.stop();
    }
    EXPECT_FALSE(emulator::EmulatorOptions::parse({"--offer-app-updates"}));
}

// What keelbox-emulator serves is the demo household: the account and its
// two routers with their own names, the furnished disk, and the version
// answer its options ask for.
TEST(DemoWorld, TheEmulatorProgramServesTheDemoHousehold) {
    const struct {
        std::vector<std::string> args;
        long long versionCode;
    } rows[] = {{{}, DemoWorld::kOwnVersionCode}, {{"--offer-app-update"}, DemoWorld::kOfferedVersionCode}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.args.size());
        const auto options = emulator::EmulatorOptions::parse(row.args);
        ASSERT_TRUE(options);
        emulator::DemoPeers peers(*options);
        EXPECT_TRUE(peers.diskFurnished());
        const auto account = peers.accounts().accounts().find(DemoWorld::kUser);
        ASSERT_TRUE(account);
        auto ids = peers.state().routerIdsOfAccount(account->qid);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<std::string>{DemoWorld::kHomeRouterId, DemoWorld::kCottageRouterId}));
        const auto status = emulator::EmulatedRouterAPI::call(peers.state(), DemoWorld::kHomeRouterId, "router.getRouterInfo", {});
        EXPECT_EQ(status.vdata["profile"]["router_name"].stringValue(), "Keelbox Home");
        EXPECT_TRUE(fs::exists(peers.router().commands().disk().root() / "Read me.txt"));
        ASSERT_TRUE(peers.start());
        EXPECT_EQ(latestAppVersionCode(peers.cloud()), row.versionCode);
        peers.stop();
    }
}

// The emulator answers the application's version check with a version code
// it repeats from the bundle: without a newer one offered, the application
// must find itself up to date.
TEST(DemoWorld, TheOwnVersionCodeIsTheBundles) {
    const ns::Value code = ns::Bundle::mainBundle()->objectForInfoDictionaryKey("VersionCode");
    ASSERT_FALSE(code.isNilOrNull()) << "the bundle has no VersionCode";
    EXPECT_EQ(code.intValue(), DemoWorld::kOwnVersionCode);
}

}  // namespace
