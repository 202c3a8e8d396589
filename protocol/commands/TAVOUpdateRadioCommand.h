// Sets the transmit power of one band ("2.4G") as a percentage.
#pragma once

#include <memory>
#include <string>

#include "protocol/commands/TAVOCommand.h"

// After create(), set freq to a band name and power to a percentage; bodys() always sends both
// keys, so unset fields go out as freq "" and power 0, with no headers of its own.
class TAVOUpdateRadioCommand : public TAVOCommand {
public:
    static std::shared_ptr<TAVOUpdateRadioCommand> create() { return std::shared_ptr<TAVOUpdateRadioCommand>(new TAVOUpdateRadioCommand()); }

    std::string freq;
    int power = 0;

    ns::Dictionary bodys() const override {
    return ns::Dictionary{{"freq", freq}, {"power", power}};
    }

protected:
    TAVOUpdateRadioCommand() : TAVOCommand("router.updateRadioPower", "router/updateRadioPower") {}
};
