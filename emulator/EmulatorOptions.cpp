/*
 * Turns the emulator's arguments into EmulatorOptions. --offer-app-update stands alone, and every
 * other switch takes the next argument as its value. An unknown switch or a missing value makes
 * the whole parse return none, and a non-numeric port becomes 0 through atoi.
 */
#include "emulator/EmulatorOptions.h"

#include <cstdlib>

namespace emulator {

std::optional<EmulatorOptions> EmulatorOptions::parse(const std::vector<std::string>& args) {
    EmulatorOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--offer-app-update") {
            options.offerAppUpdate = true;
            continue;
        }
        if (i + 1 >= args.size()) return std::nullopt;
        const std::string& value = args[++i];
        if (arg == "--http-port")
            options.httpPort = std::atoi(value.c_str());
        else if (arg == "--https-port")
            options.httpsPort = std::atoi(value.c_str());
        else if (arg == "--data")
            options.data = value;
        else
            return std::nullopt;
    }
    return options;
}

}  // namespace emulator
