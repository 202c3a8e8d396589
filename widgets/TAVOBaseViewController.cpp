/*
 * A base screen that hides the platform navigation bar and lays out its own AppNavigationBar at
 * the top, whose left and right items call leftNavItemPressed and rightNavItemPressed. Geometry
 * helpers give the bar's height and the frame below it, with separate arithmetic for systems
 * before iOS 7. Every toast goes through one method that shows a CustomizedHUD and keeps only the
 * latest in hud_, hiding any earlier one; the destructor reads hudAutoDismissed_ to decide whether
 * that toast outlives the screen. Errors that arrive as objects, values or notifications pass
 * through showableError before any message is shown or returned.
 */
#include "widgets/TAVOBaseViewController.h"

#include <algorithm>

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVOStatusTextColorUtility.h"
#include "core/crypto/AppInfoUtility.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "core/errors/TAVOError.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "protocol/TAVORequestAnswers.h"

namespace {

// The error source no screen shows; the error record yields none so far.
constexpr int kHiddenErrorSource = 3;

// The status bar's bottom edge (its origin plus its height), or 0 when there is no application
// object.
double statusBarBottom() {
    auto app = ui::Application::existing();
    return app ? cg::RectGetMaxY(app->statusBarFrame()) : 0;
}

// The application delegate's window, or null when either the application or its delegate is
// missing.
ui::ViewPtr applicationWindow() {
    auto app = ui::Application::existing();
    auto delegate = app ? app->delegate() : nullptr;
    return delegate ? delegate->window() : nullptr;
}

}  // namespace

TAVOBaseViewController::~TAVOBaseViewController() {
    // A toast on the screen's own view goes with it. One elsewhere (on the
    // window) that hides by itself stays for the rest of its time, so that
    // it outlives the screen change it announces; one that would never hide
    // goes now.
    if (hud_ && !hudAutoDismissed_) hud_->hide(false);
}

void TAVOBaseViewController::viewDidLoad() {
    TAVOXibBaseViewController::viewDidLoad();
    // The platform bar is hidden so that only navBar_ shows; navBarHeight below still reads the
    // hidden bar's frame height.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
    double y = 0;
    // Before iOS 7 the view is laid out full screen, so the bar starts below the status bar at
    // kStatusBarHeightBeforeIOS7.
    if (!AppInfoUtility::aboveIOS7()) {
        wantsFullScreenLayout = true;
        y = kStatusBarHeightBeforeIOS7;
    }
    navBar_ = AppNavigationBar::create(cg::RectMake(0, y, view()->frame().size.width, navBarHeight()));
    auto self = this->self<TAVOBaseViewController>();
    navBar_->addLeftBarItemTarget(self, &TAVOBaseViewController::leftNavItemPressed, "leftNavItemPressed");
    navBar_->addRightBarItemTarget(self, &TAVOBaseViewController::rightNavItemPressed, "rightNavItemPressed");
    view()->addSubview(navBar_);
    if (TAVOCommonUtility::isAboveIOS7()) automaticallyAdjustsScrollViewInsets = false;
    view()->setBackgroundColor(backgroundColor());
}

int TAVOBaseViewController::navBarHeight() const {
    auto nav = navigationController();
    const double barHeight = nav ? nav->navigationBar()->frame().size.height : 0;
    // The bar keeps the status bar's room even while the screen below
    // (the guest screen) hides it, so that it is the same on every screen.
    if (TAVOCommonUtility::isAboveIOS7())
        return static_cast<int>(std::max(statusBarBottom(), AppNavigationBar::kStatusBarHeight) + barHeight);
    // Before iOS 7 the height is the navigation bar's alone, since viewDidLoad moves the bar down
    // instead.
    return static_cast<int>(barHeight);
}

// The vertical origin for content views: 0 from iOS 7 on, else minus the status bar's bottom, e.g.
// -20 for a 20-point status bar.
double TAVOBaseViewController::y_view() const {
    return TAVOCommonUtility::isAboveIOS7() ? 0 : -statusBarBottom();
}

// The area below the bar. From iOS 7 on, the platform bar's height counts when the navigation
// controller shows it, else navBar_'s. Before that, navBar_'s height is the top and the status
// bar's bottom is added back to the height: bounds 460 high, a 44-point bar and a 20-point status
// bar give y 44 and height 436.
cg::Rect TAVOBaseViewController::contentViewFrame() const {
    auto self = const_cast<TAVOBaseViewController*>(this);
    const cg::Rect b = self->view()->bounds();
    const double ownBar = navBar_ ? navBar_->frame().size.height : 0;
    auto nav = navigationController();
    const double h = nav && !nav->isNavigationBarHidden() ? nav->navigationBar()->frame().size.height : ownBar;
    if (TAVOCommonUtility::isAboveIOS7()) return cg::RectMake(b.origin.x, h, b.size.width, b.size.height - h);
    return cg::RectMake(b.origin.x, ownBar, b.size.width, b.size.height - ownBar + statusBarBottom());
}

void TAVOBaseViewController::leftNavItemPressed() {
    auto nav = navigationController();
    if (!nav) return;
    // The root screen of the stack dismisses the whole navigation controller with an empty
    // completion; a deeper screen pops back one step.
    if (!nav->viewControllers().empty() && nav->viewControllers().front().get() == this)
        nav->dismissViewControllerAnimated(true, [] {});
    else
        nav->popViewControllerAnimated(true);
}

// The style is looked up by the runtime class name, so each subclass can get its own, and the
// integer is cast straight to the enum.
ui::StatusBarStyle TAVOBaseViewController::preferredStatusBarStyle() const {
    return static_cast<ui::StatusBarStyle>(
        TAVOStatusTextColorUtility::sharedInstance()->getStatusBarStyleByViewControllerName(className()));
}

void TAVOBaseViewController::showToastAutoDismissParentViewInterval(int type, const std::string& msg,
                                                                    bool autoDismiss, const ui::ViewPtr& parentView,
                                                                    int interval) {
    // The new toast is shown before the previous one is hidden without animation, so only the
    // latest is tracked in hud_. A negative interval becomes 0, and each toast removes itself from
    // its parent when hidden. When no HUD comes back, hud_ ends up empty.
    auto hud = CustomizedHUD::showHUDAddedTo(parentView, type, true);
    if (hud) {
        hud->setDetailsLabelText(msg);
        hud->setRemoveFromSuperViewOnHide(true);
        if (autoDismiss) hud->hideAfterDelay(true, static_cast<double>(std::max(0, interval)));
    }
    if (hud_) hud_->hide(false);
    hud_ = hud;
    // The destructor reads this to decide whether the toast may outlive the screen.
    hudAutoDismissed_ = autoDismiss;
}

void TAVOBaseViewController::showToastAutoDismissParentView(int type, const std::string& msg, bool autoDismiss,
                                                            const ui::ViewPtr& parentView) {
    showToastAutoDismissParentViewInterval(type, msg, autoDismiss, parentView, kDefaultToastSeconds);
}

void TAVOBaseViewController::showToastAutoDismiss(int type, const std::string& msg, bool autoDismiss) {
    showToastAutoDismissParentView(type, msg, autoDismiss, view());
}

void TAVOBaseViewController::showToast(int type, const std::string& msg) { showToastAutoDismiss(type, msg, true); }

void TAVOBaseViewController::showToastInterval(int type, const std::string& msg, int interval) {
    showToastAutoDismissParentViewInterval(type, msg, true, view(), interval);
}

// toWindow puts the toast on the application window; otherwise it goes on this screen's view.
void TAVOBaseViewController::showToastAttachToWindow(int type, const std::string& msg, bool toWindow) {
    showToastAutoDismissParentView(type, msg, true, toWindow ? applicationWindow() : view());
}

void TAVOBaseViewController::dismissToast() {
    // Hides with animation; hud_ keeps the pointer until the next toast replaces it.
    if (hud_) hud_->hide(true);
}

std::string TAVOBaseViewController::getCommonServerError() { return TAVOLocalizedString(kCommonServerErrorKey); }

void TAVOBaseViewController::showServerErrorAttachToWindow(const std::string& msg, bool toWindow) {
    // An empty message falls back to the common localized server error.
    showToastAttachToWindow(kErrorToastType, msg.empty() ? getCommonServerError() : msg, toWindow);
}

namespace {

// A TAVOError that no handler has dealt with and a screen may show. A
// request ended because its router stopped being the current one is not
// shown: the user moved on to another router, and nothing failed there.
std::shared_ptr<TAVOError> showableError(const ns::ObjectPtr& object) {
    // Anything that is not a TAVOError gives null. So does a TAVOError that is already processed,
    // comes from the hidden source, or is a cancellation.
    auto error = std::dynamic_pointer_cast<TAVOError>(object);
    if (!error || error->errorHasProcess() || error->routerErrorSource() == kHiddenErrorSource ||
        TAVORequestAnswers::isCancellation(error))
        return nullptr;
    return error;
}

}  // namespace

void TAVOBaseViewController::showTAVOError(const ns::ObjectPtr& error) {
    // Errors that are not showable are dropped without a word; a shown one always auto-dismisses
    // on the screen's own view.
    if (auto shown = showableError(error)) showToastAutoDismiss(kErrorToastType, shown->errorMsg(), true);
}

void TAVOBaseViewController::showTAVOError(const ns::Value& error) {
    // Values that carry no object are ignored.
    if (error.isObject()) showTAVOError(error.asObject());
}

std::string TAVOBaseViewController::getErrMsgFromObject(const ns::ObjectPtr& object) {
    auto error = showableError(object);
    // An empty string stands for nothing to show, so callers can test empty().
    return error ? error->errorMsg() : std::string();
}

std::string TAVOBaseViewController::getErrMsgFromNotification(const ns::NotificationPtr& notification) {
    // A missing notification, or one whose object is not an object value, also gives an empty
    // string.
    if (!notification || !notification->object().isObject()) return "";
    return getErrMsgFromObject(notification->object().asObject());
}
