// The peers keelbox-emulator plays for a person trying the application:
// the demo household of DemoWorld over one shared state, served by the
// account service, the router on the home network (its USB disk furnished
// with the demo files) and the cloud router API, which offers a newer
// application only when the options ask for it. The program starts and
// stops them; tests build the same peers to see what the program serves.
#pragma once

#include <memory>

#include "emulator/AccountService.h"
#include "emulator/CloudRouterService.h"
#include "emulator/EmulatorOptions.h"
#include "emulator/EmulatorState.h"
#include "emulator/RouterLocalService.h"

namespace emulator {

class DemoPeers {
public:
    explicit DemoPeers(const EmulatorOptions& options);
    DemoPeers(const DemoPeers&) = delete;
    DemoPeers& operator=(const DemoPeers&) = delete;

    // False when a file of the USB disk could not be written.
    bool diskFurnished() const { return diskFurnished_; }
    // False when one of the services cannot listen.
    bool start();
    void stop();

    EmulatorState& state() { return *state_; }
    AccountService& accounts() { return *accounts_; }
    RouterLocalService& router() { return *router_; }
    CloudRouterService& cloud() { return *cloud_; }

private:
    EmulatorStatePtr state_;
    std::unique_ptr<AccountService> accounts_;
    std::unique_ptr<RouterLocalService> router_;
    std::unique_ptr<CloudRouterService> cloud_;
    bool diskFurnished_ = false;
};

}  // namespace emulator
