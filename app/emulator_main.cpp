// keelbox-emulator: the loopback peers of the application, in one process.
//
//   keelbox-emulator [--http-port N] [--https-port N] [--data DIR] [--offer-app-update]
//
// Ports default to free ones; the base URLs are printed one per line so
// that a script can read them: "http: <url>", "https: <url>", the account
// service's endpoint as "account: <url>" (KEELBOX_ACCOUNT_SERVICE_URL) and
// the CA file its certificate chains to as "account-ca: <path>"
// (KEELBOX_ACCOUNT_SERVICE_CA_FILE), the
// router's local API as "router: <host:port>" (KEELBOX_ROUTER_LOCAL_HOST),
// the cloud router API as "cloud: <url>" (KEELBOX_CLOUD_ROUTER_BASE_URL) and
// the home router's access point as "wifi: <ssid>,<bssid>" (KEELBOX_WIFI).
// The world is the demo household (emulator/DemoPeers.h): one account
// ("demo", password "keelbox123") owning the router on the home network,
// whose USB disk holds a few folders of files, and one reached only
// through the cloud. The cloud offers a newer application only with
// --offer-app-update. Runs until interrupted.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "emulator/AccountService.h"
#include "emulator/DemoPeers.h"
#include "emulator/DemoWorld.h"
#include "emulator/EmulatorOptions.h"
#include "emulator/HttpServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void addFoundationRoutes(emulator::HttpServer& server) {
    server.route("GET", "/", [](const emulator::LoggedRequest&, emulator::Reply& reply) {
        reply.body = "keelbox-emulator\n";
    });
    server.route("*", "/echo", [](const emulator::LoggedRequest& request, emulator::Reply& reply) {
        reply.contentType = request.header("Content-Type").value_or("application/octet-stream");
        reply.body = request.body;
    });
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = emulator::EmulatorOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        std::cerr << emulator::EmulatorOptions::kUsage << "\n";
        return 2;
    }
    std::string data = options->data;
    if (data.empty()) data = (std::filesystem::temp_directory_path() / "keelbox-emulator").string();
    std::error_code error;
    std::filesystem::create_directories(data, error);
    if (error) {
        std::cerr << "keelbox-emulator: cannot use data folder " << data << ": " << error.message() << "\n";
        return 1;
    }

    emulator::HttpServer http({.https = false, .port = options->httpPort});
    emulator::HttpServer https({.https = true, .port = options->httpsPort});
    addFoundationRoutes(http);
    addFoundationRoutes(https);
    emulator::DemoPeers peers(*options);
    if (!peers.diskFurnished()) std::cerr << "keelbox-emulator: the USB disk's files could not all be written\n";
    if (!http.start() || !https.start() || !peers.start()) {
        std::cerr << "keelbox-emulator: cannot listen on the requested ports\n";
        return 1;
    }
    std::cout << "http: " << http.baseURL() << "\n"
              << "https: " << https.baseURL() << "\n"
              << "data: " << data << "\n"
              << "account: " << peers.accounts().endpointURL() << "\n"
              << "account-ca: " << emulator::AccountService::caFilePath() << "\n"
              << "router: " << peers.router().host() << "\n"
              << "router-setup: " << peers.router().setupPageURL() << "\n"
              << "password-recovery: " << peers.accounts().passwordRecoveryURL() << "\n"
              << "cloud: " << peers.cloud().baseURL() << "\n"
              << "wifi: " << emulator::DemoWorld::kHomeSSID << "," << emulator::DemoWorld::kHomeBSSID << std::endl;

    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    peers.stop();
    https.stop();
    http.stop();
    return 0;
}
