// Unmounts the router's USB disk.
#pragma once

#include <memory>
#include <string>

#include "protocol/commands/TAVOCommand.h"

// Built through create(); it gives TAVOCommand an empty second identifier, as usb.getStatus and
// usb.uploadFile do, and adds no body or headers of its own.
class TAVOQuitUsbCommand : public TAVOCommand {
public:
    static std::shared_ptr<TAVOQuitUsbCommand> create() { return std::shared_ptr<TAVOQuitUsbCommand>(new TAVOQuitUsbCommand()); }

protected:
    TAVOQuitUsbCommand() : TAVOCommand("usb.umountDisk", "") {}
};
