/*
 * Runs the application object. Each lifecycle step calls the delegate, then posts the matching
 * notification, with the state changing between the "will" and "did" halves. Windows are held
 * weakly and returned sorted by level; hit testing and the status bar both read that order. URLs
 * go either to the desktop or against a test list of schemes. Background tasks live in a map keyed
 * by id, and remote-notification registration answers the delegate on a later main-loop turn. A
 * mutex-guarded table maps delegate class names to factories for ApplicationMain. Methods that
 * call out hold a strong self reference, so a delegate releasing the application cannot free it
 * mid-call.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/DesktopApplications.h"
#include "platform/ui/MainLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {

// sharedApplication creates the singleton on first use; existing only returns it, possibly null.
std::shared_ptr<Application> Application::sharedApplication() { return ns::Singleton<Application>::get(); }
std::shared_ptr<Application> Application::existing() { return ns::Singleton<Application>::existing(); }

// The delegate's false return only reaches the caller; the application still becomes active and
// both notifications are posted.
bool Application::launch(const ns::Value& launchOptions) {
    auto keep = self<Application>();
    bool ok = true;
    if (delegate_) ok = delegate_->didFinishLaunchingWithOptions(*this, launchOptions);
    postApplicationNotification(ApplicationDidFinishLaunchingNotification);
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    postApplicationNotification(ns::UIApplicationDidBecomeActiveNotification);
    return ok;
}

// Repeated calls do nothing. It also runs from Inactive, the state before launch.
void Application::enterBackground() {
    if (state_ == ApplicationState::Background) return;
    auto keep = self<Application>();
    if (delegate_) delegate_->applicationWillResignActive(*this);
    postApplicationNotification(ns::UIApplicationWillResignActiveNotification);
    state_ = ApplicationState::Background;
    if (delegate_) delegate_->applicationDidEnterBackground(*this);
    postApplicationNotification(ns::UIApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
    // Only a backgrounded application comes forward; from Inactive or Active this does nothing.
    if (state_ != ApplicationState::Background) return;
    auto keep = self<Application>();
    if (delegate_) delegate_->applicationWillEnterForeground(*this);
    postApplicationNotification(ns::UIApplicationWillEnterForegroundNotification);
    state_ = ApplicationState::Active;
    if (delegate_) delegate_->applicationDidBecomeActive(*this);
    postApplicationNotification(ns::UIApplicationDidBecomeActiveNotification);
}

void Application::terminate() {
    auto keep = self<Application>();
    if (delegate_) delegate_->applicationWillTerminate(*this);
    postApplicationNotification(ns::UIApplicationWillTerminateNotification);
    // Stops the main run loop after the delegate and observers have heard; the state is left as it
    // was.
    ns::RunLoop::main()->stop();
}

namespace {
// Depth first: the controller itself, then each child's subtree, then the chain it presents.
void warnControllers(const ViewControllerPtr& vc) {
    if (!vc) return;
    vc->didReceiveMemoryWarning();
    for (const auto& c : vc->childViewControllers()) warnControllers(c);
    warnControllers(vc->presentedViewController());
}
}  // namespace

void Application::simulateMemoryWarning() {
    auto keep = self<Application>();
    if (delegate_) delegate_->applicationDidReceiveMemoryWarning(*this);
    postApplicationNotification(ns::UIApplicationDidReceiveMemoryWarningNotification);
    for (const auto& w : windows()) warnControllers(w->rootViewController());
}

void Application::registerWindow(const std::shared_ptr<Window>& window) { windows_.push_back(window); }

// Prunes expired entries from the mutable list even in this const method. The stable sort keeps
// registration order among windows of equal level.
std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::erase_if(windows_, [](const std::weak_ptr<Window>& w) { return w.expired(); });
    std::vector<std::shared_ptr<Window>> out;
    for (const auto& w : windows_)
        if (auto s = w.lock()) out.push_back(s);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    return out;
}

std::shared_ptr<Window> Application::windowAtPoint(const cg::Point& p) const {
    auto list = windows();
    // From the end means the highest level first. A hidden or non-interactive window is skipped,
    // so a window below it can take the point.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const auto& w = *it;
        if (w->isHidden() || !w->isUserInteractionEnabled()) continue;
        if (cg::RectContainsPoint(w->frame(), p)) return w;
    }
    return nullptr;
}

namespace {
// The only schemes handed to the desktop: addresses of pages, mail and calls,
// never a file or another program's private scheme.
constexpr const char* kDesktopSchemes[] = {"http", "https", "mailto", "tel"};

std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string s = url.substr(0, colon);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

// The scheme is compared exactly against list entries. When launching, it must be in the fixed
// desktop list and have a desktop handler. Otherwise the test list decides, and its defaults also
// accept "itms-apps" and "prefs".
bool Application::canOpenURL(const std::string& url) const {
    std::string scheme = schemeOf(url);
    if (scheme.empty()) return false;
    if (desktop::launchesApplications())
        return std::find(std::begin(kDesktopSchemes), std::end(kDesktopSchemes), scheme) != std::end(kDesktopSchemes) &&
               desktop::hasHandlerForScheme(scheme);
    return std::find(openableSchemes_.begin(), openableSchemes_.end(), scheme) != openableSchemes_.end();
}

bool Application::openURL(const std::string& url) {
    if (!canOpenURL(url)) return false;
    // Recorded before launching, so openedURLs also lists URLs whose desktop launch failed.
    // Without launching, an accepted URL returns true.
    openedURLs_.push_back(url);
    return !desktop::launchesApplications() || desktop::launchDefaultForURI(url);
}

void Application::setApplicationIconBadgeNumber(long n) {
    badge_ = n;
    // Every set is recorded, including one that repeats the current value.
    badgeHistory_.push_back(n);
}

void Application::setStatusBarStyle(StatusBarStyle style, bool) { statusBarStyle_ = style; }
void Application::setStatusBarHidden(bool hidden, bool) { statusBarHidden_ = hidden; }

void Application::updateStatusBarAppearance() {
    auto all = windows();
    ViewControllerPtr current;
    // Takes the highest non-hidden window that has a root controller. A visible window without a
    // root does not end the search.
    for (auto it = all.rbegin(); it != all.rend() && !current; ++it)
        if (!(*it)->isHidden()) current = (*it)->rootViewController();
    if (!current) return;
    while (auto presented = current->presentedViewController()) current = presented;
    auto styleController = current;
    while (auto child = styleController->childViewControllerForStatusBarStyle()) styleController = child;
    auto hiddenController = current;
    while (auto child = hiddenController->childViewControllerForStatusBarHidden()) hiddenController = child;
    // Style and hidden state follow separate child chains, so they may come from different
    // controllers.
    setStatusBarStyle(styleController->preferredStatusBarStyle(), false);
    setStatusBarHidden(hiddenController->prefersStatusBarHidden(), false);
}

// A 20-point bar. On a 320x480 screen, LandscapeRight gives (300, 0, 20, 480) and
// PortraitUpsideDown gives (0, 460, 320, 20).
cg::Rect Application::statusBarFrame() const {
    if (statusBarHidden_) return cg::RectZero;
    // In screen coordinates: the bar runs along whichever screen edge is the
    // top of the turned interface.
    cg::Size screen = Screen::mainScreen()->bounds().size;
    switch (orientation_) {
        case InterfaceOrientation::PortraitUpsideDown: return cg::RectMake(0, screen.height - 20, screen.width, 20);
        case InterfaceOrientation::LandscapeRight: return cg::RectMake(screen.width - 20, 0, 20, screen.height);
        case InterfaceOrientation::LandscapeLeft: return cg::RectMake(0, 0, 20, screen.height);
        default: return cg::RectMake(0, 0, screen.width, 20);
    }
}

void Application::setStatusBarOrientation(InterfaceOrientation o, bool) {
    if (o == orientation_) return;
    ns::Dictionary info;
    info.set(ApplicationStatusBarOrientationUserInfoKey, static_cast<int>(o));
    // The will-notification carries the new orientation as an int while orientation_ still holds
    // the old one; the did-notification follows the change.
    postApplicationNotification(ns::UIApplicationWillChangeStatusBarOrientationNotification, info);
    orientation_ = o;
    postApplicationNotification(ApplicationDidChangeStatusBarOrientationNotification);
}

BackgroundTaskIdentifier Application::beginBackgroundTaskWithExpirationHandler(std::function<void()> handler) {
    if (!grantsBackgroundTasks_) return BackgroundTaskInvalid;
    // Ids start at 1 and only grow, so a granted task never gets BackgroundTaskInvalid (0) and ids
    // are not reused.
    BackgroundTaskIdentifier id = nextTask_++;
    backgroundTasks_[id] = std::move(handler);
    return id;
}

// Erasing an unknown id does nothing.
void Application::endBackgroundTask(BackgroundTaskIdentifier identifier) { backgroundTasks_.erase(identifier); }

void Application::expireBackgroundTasks() {
    auto keep = self<Application>();
    backgroundTimeRemaining_ = 0;
    // Iterates a copy so handlers may end tasks. The count check skips a task already ended by an
    // earlier handler in this pass. Tasks stay registered unless their handler ends them.
    auto tasks = backgroundTasks_;
    for (auto& [id, handler] : tasks)
        if (backgroundTasks_.count(id) && handler) handler();
}

void Application::registerForRemoteNotificationTypes(unsigned types) {
    // The types are recorded at once; the delegate and the token source are read only on the later
    // turn.
    remoteTypes_ = types;
    // Weak: an application freed before that turn gets no callback.
    std::weak_ptr<Application> weak = self<Application>();
    mainloop::performLater([weak] {
        auto app = weak.lock();
        if (!app || !app->delegate_) return;
        if (!app->tokenSource_) {
            app->delegate_->didFailToRegisterForRemoteNotificationsWithError(
                *app, ns::Error::withDescription("NSCocoaErrorDomain", 3010, "remote notifications are not supported"));
            return;
        }
        auto result = app->tokenSource_();
        if (auto* token = std::get_if<ns::Data>(&result))
            app->delegate_->didRegisterForRemoteNotificationsWithDeviceToken(*app, *token);
        else
            app->delegate_->didFailToRegisterForRemoteNotificationsWithError(*app, std::get<ns::ErrorPtr>(result));
    });
}

void Application::receiveRemoteNotification(const ns::Value& userInfo) {
    // Without a delegate, the push is dropped.
    if (delegate_) delegate_->didReceiveRemoteNotification(*this, userInfo);
}

// ---- main ----

namespace {
struct DelegateTable {
    std::mutex mutex;
    std::map<std::string, ApplicationDelegateRegistry::Factory> factories;
};
// A function-local static is built on first use, so registration works even from other translation
// units' static initializers.
DelegateTable& delegateTable() {
    static DelegateTable t;
    return t;
}
}  // namespace

void ApplicationDelegateRegistry::registerClass(const std::string& name, Factory factory) {
    std::lock_guard<std::mutex> lock(delegateTable().mutex);
    // Registering a name again replaces the earlier factory.
    delegateTable().factories[name] = std::move(factory);
}

// The factory is copied out and called after the lock is released, so a factory that registers or
// creates classes does not block on the mutex. An unknown name or an empty factory gives null.
std::shared_ptr<ApplicationDelegate> ApplicationDelegateRegistry::create(const std::string& name) {
    Factory f;
    {
        std::lock_guard<std::mutex> lock(delegateTable().mutex);
        auto it = delegateTable().factories.find(name);
        if (it == delegateTable().factories.end()) return nullptr;
        f = it->second;
    }
    return f ? f() : nullptr;
}

}  // namespace ui
