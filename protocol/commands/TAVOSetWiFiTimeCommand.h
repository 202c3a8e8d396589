// Sets the Wi-Fi timer.
#pragma once

#include <memory>
#include <string>

#include "protocol/commands/TAVOCommand.h"

// Built through create(), after which time and type are filled in; bodys() always sends both keys,
// so a command left untouched sends time "" and type 0.
class TAVOSetWiFiTimeCommand : public TAVOCommand {
public:
    static std::shared_ptr<TAVOSetWiFiTimeCommand> create() { return std::shared_ptr<TAVOSetWiFiTimeCommand>(new TAVOSetWiFiTimeCommand()); }

    std::string time;
    int type = 0;

    ns::Dictionary bodys() const override {
    return ns::Dictionary{{"time", time}, {"type", type}};
    }

protected:
    TAVOSetWiFiTimeCommand() : TAVOCommand("router.setWifiTimer", "router/setwifitimer") {}
};
