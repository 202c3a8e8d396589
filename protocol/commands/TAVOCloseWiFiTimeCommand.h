// Switches the Wi-Fi timer off.
#pragma once

#include <memory>
#include <string>

#include "protocol/commands/TAVOCommand.h"

class TAVOCloseWiFiTimeCommand : public TAVOCommand {
public:
    static std::shared_ptr<TAVOCloseWiFiTimeCommand> create() { return std::shared_ptr<TAVOCloseWiFiTimeCommand>(new TAVOCloseWiFiTimeCommand()); }

    // Sent as the body's "type" entry; it is 0 unless the caller sets it.
    int type = 0;

    ns::Dictionary bodys() const override {
    // Built afresh on each read, so a change to type reaches the next send.
    return ns::Dictionary{{"type", type}};
    }

protected:
    TAVOCloseWiFiTimeCommand() : TAVOCommand("router.closeWifiTimer", "router/closeWifiTimer") {}
};
