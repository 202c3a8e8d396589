#include "tests/support/screen/AppFixture.h"

#include <gtest/gtest.h>

#include <atomic>

#include "app/lib/TAVOStartupServices.h"
#include "core/app/TAVOAppDelegate.h"
#include "core/app/TAVORouterPreference.h"
#include "core/app/TAVOViewControllerState.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "net/http/TNURLConnectionOperation.h"
#include "platform/foundation/WorkerPool.h"
#include "platform/net/URLTransfer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "protocol/TAVODataProvider.h"
#include "tests/support/Harness.h"
#include "uikit/MAAlertView.h"
#include "uikit/UIViewControllerPUPopupViewController.h"
#include "widgets/PopoverControllerView.h"

namespace keelbox::test {

namespace {

// How long the end of a test waits for requests still on the wire.
constexpr double kWireSettleSeconds = 15.0;
// How often settle() looks again for answers that sent further requests.
constexpr int kSettleRounds = 20;
// Virtual time that brings every animation and toast to its end.
constexpr double kComeToRestSeconds = 3.0;

std::optional<sc::WiFiNetwork> parseWiFi(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto comma = text.find(',');
    return sc::WiFiNetwork{text.substr(0, comma), comma == std::string::npos ? "" : text.substr(comma + 1)};
}

bool providersIdle() {
    auto facade = TAVOAccountManager::shareInstance();
    for (int id : {0, 1}) {
        auto provider = facade->dataProvider(id);
        if (provider && (!provider->remoteRequests().empty() || !provider->cacheRequests().empty())) return false;
    }
    return true;
}

// The start-up's check for a newer version has had its answer (the
// delegate lets the checker go then).
bool versionCheckEnded() {
    auto app = ui::Application::existing();
    auto delegate = app ? std::dynamic_pointer_cast<TAVOAppDelegate>(app->delegate()) : nullptr;
    return !delegate || !delegate->appChecker();
}

// The thread the HTTP operations' connections report on has run all it
// was handed so far: a transfer's end it passes on to the processing queue
// or the main loop has been passed on.
bool networkThreadCaughtUp() {
    auto reached = std::make_shared<std::atomic<bool>>(false);
    TNURLConnectionOperation::networkRequestThread()->runLoop()->perform([reached] { *reached = true; });
    return runMainLoopUntil([&] { return reached->load(); }, kWireSettleSeconds);
}

// Closes what a test left open, as the person would before leaving: the
// alerts, the popovers (each keeps itself alive while shown), the popup
// over the tabs and the presented screens, without animation, then runs
// what their ends posted.
void closeWhatIsOpen(const ScreenDriver& screen) {
    for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex, false);
    if (auto alert = MAAlertView::currentAlertView()) alert->dismissAnimated(false);
    for (const auto& view : screen.find().ofClass<PopoverControllerView>())
        if (auto popover = view->delegate()) popover->dismissAnimated(false);
    if (auto tabs = TAVOViewControllerState::getTabViewController();
        tabs && UIViewControllerPUPopupViewController::pu_popupViewController(tabs))
        UIViewControllerPUPopupViewController::dismissPopupViewControllerWithanimationType(tabs, 0);
    if (auto nav = TAVOViewControllerState::appNavigationController(); nav && nav->presentedViewController())
        nav->dismissViewControllerAnimated(false);
    drainMainLoop();
}

}  // namespace

AppFixture::AppFixture() : network_(std::make_shared<sc::InjectableNetworkInfoSource>()) {}

AppFixture::~AppFixture() {
    // What the test still holds back is answered now: the end waits for
    // the wire to fall quiet.
    peers_.releaseHolds();
    if (launched_) {
        // Every request on the wire is answered and its answer delivered,
        // the start-up's check for a newer version too (no screen holds it).
        wireFallsQuiet();
        runMainLoopUntil(versionCheckEnded, kWireSettleSeconds);
        closeWhatIsOpen(screen_);
        // What is still moving (a dismissal, a push, a toast on its timer)
        // comes to rest on the virtual clock, and what that sent is answered:
        // an animation dropped half-way would leave its views holding each
        // other.
        advance(kComeToRestSeconds);
        wireFallsQuiet();
        if (auto app = ui::Application::existing()) app->setDelegate(nullptr);
        sc::NetworkInfo::setSource(nullptr);
    }
    peers_.stop();
}

bool AppFixture::launch(const LaunchOptions& options) {
    if (launched_) {
        ADD_FAILURE() << "the application is already running";
        return false;
    }
    if (!peers_.start()) {
        ADD_FAILURE() << "the emulated peers could not start";
        return false;
    }
    for (const auto& [variable, value] : options.deploymentValues) peers_.setDeploymentValue(variable, value);
    network_->setWiFi(parseWiFi(options.wifi));
    sc::NetworkInfo::setSource(network_);
    ui::Screen::mainScreen()->setTallScreen(true);
    ui::Screen::mainScreen()->setScale(2);

    if (options.storedAccount) {
        auto account = peers_.signIn(*options.storedAccount);
        if (!account) {
            ADD_FAILURE() << "the peers have no account \"" << *options.storedAccount << "\"";
            return false;
        }
        TAVORouterPreference::shareInstance()->saveQT(account->q, account->t);
        TAVORouterPreference::shareInstance()->waitForFileOperations();
    }

    // A returning user unless the test asks for the first start: the
    // first screen's introduction (the Wi-Fi help) is for the first only.
    if (!options.firstStart) TAVORouterPreference::shareInstance()->finishStartup();

    TAVOStartupServices::registerAll();
    auto app = ui::Application::sharedApplication();
    app->setDelegate(TAVOAppDelegate::create());
    launched_ = true;
    if (!app->launch()) {
        ADD_FAILURE() << "the application refused to launch";
        return false;
    }
    drainMainLoop();
    return true;
}

bool AppFixture::settle() {
    const bool settled = wireFallsQuiet();
    if (!settled) ADD_FAILURE() << "requests were still on the wire after " << kWireSettleSeconds << " s";
    return settled;
}

bool AppFixture::wireFallsQuiet() {
    // Answered, and nothing of it still on a worker (a transfer posting its
    // end, a reply being parsed) nor waiting on the main loop. A request
    // the peers have not heard yet is no answer: one sent from a loop (the
    // network thread's) is on no worker until it reached them, so the
    // transfers under way on loops count too.
    const auto quiet = [this] {
        return providersIdle() && peers_.waitUntilAnswered(0) && ns::WorkerPool::busyCount() == 0 &&
               ns::URLTransfer::countOnLoops() == 0;
    };
    bool settled = false;
    // An answer may send the next request on a later turn: quiet after the
    // drain too.
    for (int round = 0; round < kSettleRounds && !settled; ++round) {
        if (!runMainLoopUntil(quiet, kWireSettleSeconds) || !networkThreadCaughtUp()) break;
        drainMainLoop();
        settled = quiet();
    }
    return settled;
}

ui::WindowPtr AppFixture::window() const {
    auto app = ui::Application::existing();
    auto delegate = app ? app->delegate() : nullptr;
    return delegate ? delegate->window() : nullptr;
}

bool AppFixture::reachTabs(double seconds) {
    screen_.wait(2.5);  // the splash runs about two seconds
    const bool reached = screen_.waitWhileTimePasses(
        [] {
            return TAVOViewControllerState::getTabViewController() &&
                   TAVOAccountManager::shareInstance()->currentRouter();
        },
        seconds);
    if (!reached) ADD_FAILURE() << "the main tabs never came; the screen shows:\n" << screen_.describe();
    return reached;
}

bool AppFixture::reachRouterStatus(double seconds) {
    if (!reachTabs(seconds)) return false;
    const bool polled = screen_.waitWhileTimePasses(
        [] {
            auto listener = TAVOAccountManager::shareInstance()->statusLisener();
            return listener && listener->status();
        },
        seconds);
    if (!polled) ADD_FAILURE() << "the router's status never came";
    return polled;
}

void AppFixture::push(const ui::ViewControllerPtr& screen) {
    auto nav = TAVOViewControllerState::appNavigationController();
    if (!nav) {
        ADD_FAILURE() << "the application has no screen stack (not launched?)";
        return;
    }
    nav->pushViewController(screen, false);
    drainMainLoop();
}

}  // namespace keelbox::test
