#include "emulator/DemoPeers.h"

#include "emulator/AccountDirectory.h"
#include "emulator/DemoWorld.h"

namespace emulator {

// The directory is attached to the state and filled before the account service gets it, so both
// see the same demo account.
DemoPeers::DemoPeers(const EmulatorOptions& options) : state_(EmulatorState::create()) {
    auto directory = std::make_shared<AccountDirectory>();
    state_->attachAccountDirectory(directory);
    DemoWorld::populate(*state_, *directory);
    accounts_ = std::make_unique<AccountService>(directory);
    router_ = std::make_unique<RouterLocalService>(state_);
    cloud_ = std::make_unique<CloudRouterService>(state_);
    DemoWorld::setAppOffer(*cloud_, options.offerAppUpdate);
    diskFurnished_ = DemoWorld::furnishDisk(router_->commands().disk().root());
}

// Starts in order and stops at the first service that cannot listen.
bool DemoPeers::start() { return accounts_->start() && router_->start() && cloud_->start(); }

void DemoPeers::stop() {
    // Stops in the reverse of starting order.
    cloud_->stop();
    router_->stop();
    accounts_->stop();
}

}  // namespace emulator
