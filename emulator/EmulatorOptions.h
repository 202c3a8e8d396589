// The command line of keelbox-emulator:
//
//   keelbox-emulator [--http-port N] [--https-port N] [--data DIR] [--offer-app-update]
//
// Ports of 0 mean free ones; no data folder means one in the temporary
// folder; the cloud offers a newer application only with --offer-app-update.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace emulator {

struct EmulatorOptions {
    static constexpr const char* kUsage =
        "usage: keelbox-emulator [--http-port N] [--https-port N] [--data DIR] [--offer-app-update]";

    int httpPort = 0;
    int httpsPort = 0;
    std::string data;
    bool offerAppUpdate = false;

    // The options the arguments (the program's name left out) ask for; none
    // for an unknown argument or a switch missing its value.
    static std::optional<EmulatorOptions> parse(const std::vector<std::string>& args);
};

}  // namespace emulator
