// Asks for the Wi-Fi timer.
#pragma once

#include <memory>
#include <string>

#include "protocol/commands/TAVOCommand.h"

// Hands TAVOCommand its two identifiers and overrides neither bodys() nor headers(), so it adds no
// fields of its own; the constructor is protected, so create() is the public way to build it.
class TAVOGetWIFITimeCommand : public TAVOCommand {
public:
    static std::shared_ptr<TAVOGetWIFITimeCommand> create() { return std::shared_ptr<TAVOGetWIFITimeCommand>(new TAVOGetWIFITimeCommand()); }

protected:
    TAVOGetWIFITimeCommand() : TAVOCommand("router.getWifiTimer", "router/getwifitimer") {}
};
