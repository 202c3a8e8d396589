/*
 * Runs the safety tab as a set of pages (lost, unavailable, scanning and normal), switched by
 * fading their container views, with a six-row table of protections under a header that shows the
 * security level. checkRouter shows either the scan page or the normal page and starts the shared
 * status poller. handleRouterStatusResponse handles each answer: it refreshes the level and then
 * either marks the scan data as ready or plays the finishing zoom. shouldCheckRouterStatus_
 * decides whether the next check is a full scan, and router events and leaving mid-scan set it
 * again. The virus-library popup sits in front of all this: closing it through
 * setIsUpdating(false) asks for a check.
 */
#include "screens/safety/TAVOSafeProtectionViewController.h"

#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVORouterPreference.h"
#include "core/crypto/ControlFactory.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "core/errors/TAVORouterErrorUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/Format.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/ViewAnimation.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterGetVirusLibraryInfo.h"
#include "screens/safety/TAVOARPProtectViewController.h"
#include "screens/safety/TAVOAntiAccountStealerViewController.h"
#include "screens/safety/TAVOBlockDangerousWebsitesViewController.h"
#include "screens/safety/TAVOBlockHistoryViewController.h"
#include "screens/safety/TAVODNSProtectViewController.h"
#include "screens/safety/TAVOHeartBloodProtectionViewController.h"
#include "screens/safety/TAVONetProtectViewController.h"
#include "screens/safety/TAVOSafeReportViewController.h"
#include "screens/safety/TAVOSafetyStyle.h"
#include "uikit/LXCommodityStyleModifiers.h"
#include "uikit/TKTabBarController.h"
#include "uikit/UIViewControllerPUPopupViewController.h"
#include "widgets/TAVOFadeSwap.h"
#include "widgets/TAVOPopupViewController.h"
#include "widgets/TAVOSettingSelectCell.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {

// Size of the reconnect button and its gap below the reason label; the tall gap is used on 4-inch
// screens, where the lost page is not shifted up.
constexpr double kReconnectWidth = 200;
constexpr double kReconnectHeight = 32;
constexpr double kReconnectGapTall = 47;
constexpr double kReconnectGapShort = 27;
// On screens that are not 4-inch, every subview of the lost page, the reconnect button included,
// moves up by this much.
constexpr double kShortScreenShift = 22;
constexpr double kStatusFontSize = 13;
constexpr const char* kDateFormat = "yyyy-MM-dd";
// Key of the download time inside the router's virus library info; whether it is present decides
// if viewWillAppear refreshes the info or opens the update popup.
constexpr const char* kDownloadTime = "download_time";
constexpr const char* kLostImage = "safe_lost_ic";
// Space between the bottom of the lost-router picture and the top of the reason label.
constexpr double kLostImageGap = 20;

// Row titles by table row; the order must match the switch cases in didSelectRowAtIndexPath,
// blockCountOfSecurityItem and doesSecurityItemHasThreats.
const char* const kRowTitles[] = {"set net control", "protect to theal account", "DNS safe protection",
                                  "block dangerous websites", "heart blood protection", "local domain network protection"};
// Count texts by row, each formatted with one int; row 0 has its own wording and the other rows
// share one.
const char* const kCountTexts[] = {"block intruders: %d times", "protect: %d times", "block threats: %d times",
                                   "block threats: %d times", "block threats: %d times", "block threats: %d times"};

// A WiFi password counts as safe only at strength 4 and an admin password only at safety 0; every
// other value is weak, and both the level and the row texts rely on this.
bool isWiFiPasswordSafe(int strength) { return strength == 4; }
bool isAdminPasswordSafe(int safety) { return safety == 0; }

}  // namespace

// Build order matters: buildViews creates the containers that the header, the scan child and the
// reconnect button are sized from.
void TAVOSafeProtectionViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    navBar()->setBgImage(nullptr);
    navBar()->setTitle(TAVOLocalizedString("safe protection"), ui::Color::whiteColor());
    navBar()->setRightBarItemText(TAVOLocalizedString("block history"));
    if (auto right = navBar()->rightBarButtonItem()) {
        right->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
        right->setTitleColor(ui::Color::whiteColor(), ui::ControlStateHighlighted);
    }
    buildViews();

    auto self = this->self<TAVOSafeProtectionViewController>();
    headerView_ = TAVOHeadContentViewInCell::create(headerViewContainer_->bounds());
    headerView_->setDelegate(self);
    headerViewContainer_->addSubview(headerView_);

    checkRouterViewController_ = TAVOCheckRouterViewController::create();
    checkRouterViewController_->setDelegate(self);
    checkRouterViewController_->view()->setFrame(scanningView_->bounds());
    scanningView_->addSubview(checkRouterViewController_->view());

    // The first check after loading is always a full scan; previousSecurityLevel_ at -1 means no
    // level has been recorded yet.
    shouldCheckRouterStatus_ = true;
    previousSecurityLevel_ = -1;
    headerView_->setSecurityLevel(0);
    // Not animated, so the lost page and its gradient are in place before the first frame.
    setRouterStatus(PageLost, false);

    auto reconnect = ControlFactory::createButton(TAVOLocalizedString("re connect to router"), ui::Font::systemFontOfSize(16),
                                                  ui::Color::whiteColor());
    // Caps of 5 points keep the rounded ends of the button images when they are stretched to 200
    // points wide; a missing image gives a null background.
    auto stretched = [](const char* name) {
        auto image = ui::Image::imageNamed(name);
        return image ? image->stretchableImageWithLeftCapWidth(5, 5) : nullptr;
    };
    reconnect->setBackgroundImage(stretched("home_btn"), ui::ControlStateNormal);
    reconnect->setBackgroundImage(stretched("home_btn_pre"), ui::ControlStateHighlighted);
    reconnect->setBackgroundColor(ui::Color::clearColor());
    const bool tall = TAVOCommonUtility::is4InchScreen();
    // Centred horizontally and placed below the reason label: 47 points below it on 4-inch
    // screens, 27 otherwise.
    reconnect->setFrame(cg::RectMake((lostConnectionView_->bounds().size.width - kReconnectWidth) / 2,
                                     cg::RectGetMaxY(lostConnectionReason_->frame()) + (tall ? kReconnectGapTall : kReconnectGapShort),
                                     kReconnectWidth, kReconnectHeight));
    reconnect->addTarget(self, &TAVOSafeProtectionViewController::reconnectRouter, "reconnectRouter:", ui::ControlEventTouchUpInside);
    lostConnectionView_->addSubview(reconnect);
    // This runs after the button is added, so the button moves up together with the rest of the
    // lost page.
    if (!tall)
        for (const auto& sub : lostConnectionView_->subviews()) {
            cg::Rect f = sub->frame();
            f.origin.y -= kShortScreenShift;
            sub->setFrame(f);
        }

    // The observer holds only a weak pointer, so it never keeps the screen alive; when the app
    // becomes active again, the header animation restarts, but only on the normal page.
    std::weak_ptr<TAVOSafeProtectionViewController> weak = self;
    auto center = ns::NotificationCenter::defaultCenter();
    becameActiveObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ns::UIApplicationDidBecomeActiveNotification, {}, nullptr, [weak](const ns::NotificationPtr&) {
            auto tab = weak.lock();
            if (tab && tab->routerStatus_ == PageNormal) tab->headerView_->startAnimating();
        }));
}

// Lays out the pages in z-order: the gradient at the back, then the header container and the table
// under the nav bar, then the full-screen scan page and the lost page, both at alpha 0 until
// setRouterStatus shows them.
void TAVOSafeProtectionViewController::buildViews() {
    const cg::Rect b = view()->bounds();
    const bool tall = TAVOCommonUtility::is4InchScreen();
    const double top = cg::RectGetMaxY(navBar()->frame());
    const double headerHeight = tall ? TAVOHeadContentViewInCell::kTallHeight : TAVOHeadContentViewInCell::kShortHeight;

    gradientView_ = TAVOGradientView::create(b);
    gradientView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    TAVOSafetyStyle::paint(*gradientView_, TAVOSafetyStyle::safeGradient(), false);
    view()->insertSubviewAtIndex(gradientView_, 0);

    // Header height depends on screen size and the table takes the rest. Example: with a nav bar
    // ending at 64 on a 568-high view, the table is 504 minus the header height.
    headerViewContainer_ = ui::View::create(cg::RectMake(0, top, b.size.width, headerHeight));
    view()->addSubview(headerViewContainer_);

    tableView_ = ui::TableView::create(cg::RectMake(0, top + headerHeight, b.size.width, b.size.height - top - headerHeight));
    tableView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleHeight);
    auto self = this->self<TAVOSafeProtectionViewController>();
    tableView_->setDataSource(self);
    tableView_->setTableDelegate(self);
    tableView_->bounces = true;
    tableView_->separatorStyle = 0;
    tableView_->setSectionHeaderHeight(0);
    tableView_->setSectionFooterHeight(0);
    tableView_->setBackgroundColor(TAVOSafetyStyle::pageBackground());
    tableView_->showsVerticalScrollIndicator = false;
    view()->addSubview(tableView_);

    // The scan page fills the whole screen: it shrinks onto the header's shield.
    scanningView_ = ui::View::create(b);
    scanningView_->setAlpha(0);
    view()->addSubview(scanningView_);

    lostConnectionView_ = ui::View::create(cg::RectMake(0, top, b.size.width, b.size.height - top));
    lostConnectionView_->setAlpha(0);
    // Two-line reason label placed 160 points down on 4-inch screens and 140 otherwise; the icon
    // above it and the reconnect button below it are placed relative to it.
    lostConnectionReason_ = ui::Label::create(cg::RectMake(20, tall ? 160 : 140, b.size.width - 40, 44));
    lostConnectionReason_->setFont(ui::Font::systemFontOfSize(16));
    lostConnectionReason_->setTextColor(ui::Color::whiteColor());
    lostConnectionReason_->setBackgroundColor(ui::Color::clearColor());
    lostConnectionReason_->setTextAlignment(ui::TextAlignment::Center);
    lostConnectionReason_->setNumberOfLines(2);
    lostConnectionView_->addSubview(lostConnectionReason_);
    // A picture of the router out of reach above the reason.
    auto lostIcon = ui::ImageView::createWithImage(ui::Image::imageNamed(kLostImage));
    // Centred horizontally, with the icon's bottom kLostImageGap above the label.
    lostIcon->setCenter(cg::PointMake(b.size.width / 2, lostConnectionReason_->frame().origin.y - kLostImageGap -
                                                            lostIcon->bounds().size.height / 2));
    lostConnectionView_->addSubview(lostIcon);
    view()->addSubview(lostConnectionView_);
    // Raised last so that no page covers the nav bar.
    view()->bringSubviewToFront(navBar());
}

ui::ImagePtr TAVOSafeProtectionViewController::tabImage() const { return ui::Image::imageNamed("home_bbar_ic02"); }
ui::ImagePtr TAVOSafeProtectionViewController::tabSelectedImage() const { return ui::Image::imageNamed("home_bbar_ic02_pre"); }
std::string TAVOSafeProtectionViewController::tabTitle() const { return TAVOLocalizedString("safe protection"); }

// Returns null when there is no poller yet and no current router to make one for.
std::shared_ptr<TAVORouterStatusLisener> TAVOSafeProtectionViewController::sharedListener() {
    auto facade = TAVOAccountManager::shareInstance();
    // The facade keeps one poller for the current router; the tab makes it
    // when no screen has yet.
    if (!facade->statusLisener() && facade->currentRouter()) facade->setStatusLisener(TAVORouterStatusLisener::create());
    return facade->statusLisener();
}

// When the router answers, the virus library was initialised before and the router already has a
// download time, the library info is refetched and a non-animated check starts. Otherwise the
// update popup opens first, and closing it starts the check. An unreachable router goes straight
// to the unavailable page.
void TAVOSafeProtectionViewController::viewWillAppear(bool animated) {
    TAVOWIFIViewControler::viewWillAppear(animated);
    if (isRouterAvailableSilently()) {
        auto preferences = TAVORouterPreference::shareInstance();
        auto router = TAVOAccountManager::shareInstance()->currentRouter();
        const bool hasDate = router && router->anvirusLibInfo.isDictionary() && !router->anvirusLibInfo[kDownloadTime].isNil();
        if (preferences->hasInitializedVirusLibrary() && hasDate) {
            getVirusLibraryInfo();
            checkRouter(false);
        } else {
            preferences->setInitializedVirusLibrary(true);
            setIsUpdating(true);
        }
    } else {
        setRouterStatus(PageUnavailable, false);
    }
    // Runs on every branch, so the header and the rows show whatever the poller last had.
    updateSecurityLevel(false);
    if (routerStatus_ == PageNormal) headerView_->startAnimating();
}

void TAVOSafeProtectionViewController::viewWillDisappear(bool animated) {
    TAVOWIFIViewControler::viewWillDisappear(animated);
    // Stops the poller and its password-strength work while the tab is hidden.
    if (auto lisener = listener()) {
        lisener->wantsPasswordStrength = false;
        lisener->endLisener();
    }
    // A scan left before its data arrived is abandoned: the tab shows the unavailable page and the
    // next check scans again from the start.
    if (routerStatus_ == PageScanning && !checkRouterViewController_->dataReady()) {
        shouldCheckRouterStatus_ = true;
        setRouterStatus(PageUnavailable, false);
    }
    checkRouterViewController_->setPaused(true);
}

// Pushes through the tab bar controller's navigation controller when there is one, so the pushed
// screen covers the tabs; without any navigation controller nothing happens.
void TAVOSafeProtectionViewController::push(const ui::ViewControllerPtr& screen) {
    auto tabs = tabBarController();
    auto nav = tabs ? tabs->navigationController() : navigationController();
    if (nav) nav->pushViewController(screen, true);
}

void TAVOSafeProtectionViewController::rightNavItemPressed() {
    if (isRouterAvailable(true)) push(TAVOBlockHistoryViewController::create());
}

void TAVOSafeProtectionViewController::showSafeReport() { push(TAVOSafeReportViewController::create()); }

// Rows open detail screens in kRowTitles order; other rows, or an unreachable router, do nothing.
void TAVOSafeProtectionViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    if (!isRouterAvailableSilently()) return;
    switch (indexPath.row) {
    case 0: push(TAVONetProtectViewController::create()); break;
    case 1: push(ui::ViewController::make<TAVOAntiAccountStealerViewController>()); break;
    case 2: push(ui::ViewController::make<TAVODNSProtectViewController>()); break;
    case 3: push(ui::ViewController::make<TAVOBlockDangerousWebsitesViewController>()); break;
    case 4: push(ui::ViewController::make<TAVOHeartBloodProtectionViewController>()); break;
    case 5: push(ui::ViewController::make<TAVOARPProtectViewController>()); break;
    default: break;
    }
}

// Drops the current router, then returns the navigation stack to its root.
void TAVOSafeProtectionViewController::reconnectRouter() {
    TAVOAccountManager::shareInstance()->setCurrentRouter(nullptr);
    auto tabs = tabBarController();
    auto nav = tabs ? tabs->navigationController() : navigationController();
    if (nav) nav->popToRootViewControllerAnimated(true);
}

// --- Pages -------------------------------------------------------------

void TAVOSafeProtectionViewController::setRouterStatus(int page, bool animated) {
    // Asking for the page already shown is a no-op, so repeated calls cause no fade and no
    // repaint.
    if (page == routerStatus_) return;
    routerStatus_ = page;
    if (page == PageUnavailable) {
        // Closing the update popup starts a check, which may move the tab on
        // to the scan page: the page it ends on is the one shown.
        setIsUpdating(false);
        if (routerStatus_ != page) return;
    }
    // Entering the scan clears the zoom and rise that finishCheckingRouter leaves in place, and
    // hides the table at once instead of fading it, so the scan starts from full size.
    if (page == PageScanning) {
        scanningView_->layer()->removeAllAnimations();
        tableView_->layer()->removeAllAnimations();
        tableView_->setAlpha(0);
    }
    // Lost and unavailable both show the lost-connection view and, once the fade ends, the lost
    // gradient.
    const bool lost = page == PageLost || page == PageUnavailable;
    // On the scan page the table alpha is left alone, because it was already set to 0 above.
    auto alphas = [this, page, lost] {
        lostConnectionView_->setAlpha(lost ? 1 : 0);
        scanningView_->setAlpha(page == PageScanning ? 1 : 0);
        headerViewContainer_->setAlpha(page == PageNormal ? 1 : 0);
        if (page != PageScanning) tableView_->setAlpha(page == PageNormal ? 1 : 0);
    };
    std::weak_ptr<TAVOSafeProtectionViewController> weak = self<TAVOSafeProtectionViewController>();
    // The completion acts only if the page is still current, since another status change may come
    // during the fade. The normal page refreshes the level, drops the leftover zoom and restarts
    // the header animation; the scan and lost pages repaint the gradient.
    auto completion = [weak, page, lost, animated](bool) {
        auto tab = weak.lock();
        if (!tab || tab->routerStatus_ != page) return;
        if (page == PageNormal) {
            tab->updateSecurityLevel(animated);
            tab->scanningView_->layer()->removeAllAnimations();
            tab->headerView_->startAnimating();
        } else if (page == PageScanning) {
            TAVOSafetyStyle::paint(*tab->gradientView_, TAVOSafetyStyle::safeGradient(), false);
        } else if (lost) {
            TAVOSafetyStyle::paint(*tab->gradientView_, TAVOSafetyStyle::lostGradient(), animated);
        }
    };
    if (animated) {
        // The pages' texts stand at one place: one page goes before the next comes.
        TAVOFadeSwap::Targets targets{{lostConnectionView_, lost ? 1 : 0},
                                      {scanningView_, page == PageScanning ? 1 : 0},
                                      {headerViewContainer_, page == PageNormal ? 1 : 0}};
        // The table is left out of the fade while scanning, for the same reason as in alphas.
        if (page != PageScanning) targets.emplace_back(tableView_, page == PageNormal ? 1 : 0);
        TAVOFadeSwap::fade(kPageFadeSeconds, targets, completion);
    } else {
        // Without animation, the completion runs at once under the same current-page check.
        alphas();
        completion(true);
    }
}

// --- Checking -----------------------------------------------------------

void TAVOSafeProtectionViewController::checkRouter(bool animated) {
    // Does nothing when the router is unreachable. When a scan is already showing, it only
    // unpauses the scan child and does not start a second poll.
    if (!isRouterAvailableSilently()) return;
    checkRouterViewController_->setPaused(false);
    if (routerStatus_ == PageScanning) return;
    // A full scan resets the child's data flag so it waits for handleRouterStatusResponse;
    // otherwise the normal page shows and the poll only refreshes it.
    if (shouldCheckRouterStatus_) {
        checkRouterViewController_->setDataReady(false);
        setRouterStatus(PageScanning, animated);
    } else {
        setRouterStatus(PageNormal, animated);
    }
    getRouterStatus();
}

void TAVOSafeProtectionViewController::getRouterStatus() {
    // The start time is recorded even when there is no poller; handleRouterStatusResponse measures
    // from it.
    lastActionDateOnRouterStatus_ = ns::Date::now();
    auto lisener = sharedListener();
    if (!lisener) return;
    // Password strength is asked for only while this tab polls; viewWillDisappear switches it off
    // again.
    lisener->wantsPasswordStrength = true;
    lisener->delegate = self<TAVOSafeProtectionViewController>();
    auto facade = TAVOAccountManager::shareInstance();
    lisener->startLisener(facade->currentRouter(), facade->currentAccountData());
}

void TAVOSafeProtectionViewController::handleRouterStatusResponse() {
    // The poller clears its error right after telling it, so an answer
    // handled later (on the timer) is handled as one without error.
    const bool hasError = statusErrorReported_;
    statusErrorReported_ = false;
    // Without a start time, elapsed is taken as kHandleAtOnceAfter, so the answer is handled at
    // once.
    const double elapsed = lastActionDateOnRouterStatus_
                               ? std::fabs(ns::Date::now().timeIntervalSince1970() - lastActionDateOnRouterStatus_->timeIntervalSince1970())
                               : kHandleAtOnceAfter;
    // An answer that comes too soon after the check started is put off, so the scan shows for a
    // minimum time: the timer waits kShowNoSoonerThan minus the time already passed, then this
    // method runs again. Example: with 2 s and 0.5 s passed, it waits 1.5 s.
    if (elapsed < kHandleAtOnceAfter) {
        deferTimer_.start(kShowNoSoonerThan - elapsed, false, [this] { handleRouterStatusResponse(); });
        return;
    }
    // The level is refreshed on every handled answer; the steps below matter only while a full
    // scan is pending.
    updateSecurityLevel(true);
    if (!shouldCheckRouterStatus_) return;
    // An error ends the scan straight away with the finishing zoom and leaves
    // shouldCheckRouterStatus_ set, so the next check scans again.
    if (hasError) {
        finishCheckingRouter();
        return;
    }
    // A good answer marks the scan as done and tells the scan child that its data is ready.
    shouldCheckRouterStatus_ = false;
    checkRouterViewController_->setDataReady(true);
}

// Gives the scale and offset that shrink the full-screen scan page onto the header. Any height
// above 480 gets the first pair; finishCheckingRouter passes 568 for 4-inch screens and 480
// otherwise.
cg::AffineTransform TAVOSafeProtectionViewController::finishTransform(double screenHeight) {
    if (screenHeight > 480) return cg::AffineTransformTranslate(cg::AffineTransformMakeScale(0.5573, 0.5573), 0, -222.5);
    return cg::AffineTransformTranslate(cg::AffineTransformMakeScale(0.4084, 0.4084), -205.7, -259.5);
}

// Plays two animations in one transaction: the scan page zooms down while the table slides up.
// Both keep their end state (fill forwards, not removed) until setRouterStatus clears them, and
// the transaction's completion moves to the normal page.
void TAVOSafeProtectionViewController::finishCheckingRouter() {
    // The table must be visible before it rises, because the scan page had set it to 0.
    tableView_->setAlpha(1);
    std::weak_ptr<TAVOSafeProtectionViewController> weak = self<TAVOSafeProtectionViewController>();
    ca::Transaction::begin();
    ca::Transaction::setAnimationDuration(kFinishSeconds);
    ca::Transaction::setCompletionBlock([weak] {
        if (auto tab = weak.lock()) tab->setRouterStatus(PageNormal, true);
    });
    auto zoom = ca::BasicAnimation::animationWithKeyPath("transform");
    zoom->fromValue = ca::Transform3DIdentity;
    zoom->toValue = ca::Transform3DMakeAffineTransform(finishTransform(TAVOCommonUtility::is4InchScreen() ? 568 : 480));
    zoom->duration = kFinishSeconds;
    zoom->fillMode = ca::FillMode::Forwards;
    zoom->removedOnCompletion = false;
    scanningView_->layer()->addAnimation(zoom, kZoomAnimationKey);
    auto rise = ca::BasicAnimation::animationWithKeyPath("position");
    // Starts one full table height below its resting position. Example: a 400-high table resting
    // at y 300 starts at y 700.
    const cg::Point place = tableView_->layer()->position();
    rise->fromValue = cg::PointMake(place.x, place.y + tableView_->frame().size.height);
    rise->toValue = place;
    rise->duration = kFinishSeconds;
    rise->fillMode = ca::FillMode::Forwards;
    rise->removedOnCompletion = false;
    tableView_->layer()->addAnimation(rise, kRiseAnimationKey);
    ca::Transaction::commit();
}

// --- Level and rows -----------------------------------------------------

int TAVOSafeProtectionViewController::routerSecurityLevel(const TAVORouterStatusPtr& status, int wifiPasswordStrength,
                                                          int adminPasswordSafety) {
    // Counts weak points: the unopened safe items (7 when there is no status), plus one each for a
    // weak WiFi password and a weak admin password. No weak points gives level 2, one gives 1 and
    // more give 0. Example: 0 unopened items, strength 4 and safety 1 make one weak point and
    // level 1; no status always gives 0.
    int weak = status ? status->unopenedSafeItemCount() : 7;
    if (!isWiFiPasswordSafe(wifiPasswordStrength)) ++weak;
    if (!isAdminPasswordSafe(adminPasswordSafety)) ++weak;
    return weak == 0 ? 2 : weak == 1 ? 1 : 0;
}

TAVOSafeProtectionViewController::RowInput TAVOSafeProtectionViewController::rowInput() const {
    auto lisener = listener();
    // Without a poller, a default RowInput is returned, which the row helpers treat as having no
    // status.
    if (!lisener) return {};
    return {lisener->status(), lisener->wifiPasswordStrength(), lisener->adminPasswordSafety()};
}

int TAVOSafeProtectionViewController::blockCountOfSecurityItem(long row, const RowInput& in) {
    // Returns zero when there is no dynamic info, and for unknown rows.
    const auto info = in.status ? in.status->dynamicInfo : nullptr;
    if (!info) return 0;
    int count = 0;
    switch (row) {
    case 0: count = info->stat_anti_freeloader; break;
    case 1: count = info->stat_anti_hacking; break;
    case 2: count = info->stat_anti_dnshacking; break;
    // stat_intercept is read through ns::Value and converted to an int, unlike the other counters.
    case 3: count = ns::Value(info->stat_intercept).intValue(); break;
    case 4: count = info->stat_anti_heart_bleed; break;
    case 5: count = info->stat_anti_arp_attack; break;
    default: break;
    }
    // Negative counters show as 0.
    return std::max(0, count);
}

bool TAVOSafeProtectionViewController::doesSecurityItemHasThreats(long row, const RowInput& in) {
    const auto sw = in.status ? in.status->safeSwitch : nullptr;
    const auto station = in.status ? in.status->staticInfo : nullptr;
    // A switch counts as off when its value is 0 or when the switch data is missing.
    auto off = [&sw](int TAVORouterSafeSwitch::*field) { return !sw || (*sw).*field == 0; };
    switch (row) {
    case 0:
        // Row 0 is clear only when permission is needed, brute-attack protection is on and both
        // passwords are safe; any missing piece counts as a threat.
        return !(station && station->need_permit != 0 && !off(&TAVORouterSafeSwitch::stat_brute_attack_switch) &&
                 isWiFiPasswordSafe(in.wifiPasswordStrength) && isAdminPasswordSafe(in.adminPasswordSafety));
    // Every other row has a threat exactly when its switch is off.
    case 1: return off(&TAVORouterSafeSwitch::stat_anti_stealer);
    case 2: return off(&TAVORouterSafeSwitch::stat_anti_dns_cheat);
    case 3: return off(&TAVORouterSafeSwitch::stat_urlcheck);
    case 4: return off(&TAVORouterSafeSwitch::stat_heart_bleed_switch);
    case 5: return off(&TAVORouterSafeSwitch::stat_arp_attack_switch);
    default: return false;
    }
}

ns::AttributedStringPtr TAVOSafeProtectionViewController::subtitleForSecurityItem(long row, const RowInput& in) {
    const bool threat = doesSecurityItemHasThreats(row, in);
    const int count = blockCountOfSecurityItem(row, in);
    std::string key;
    std::string text;
    // Row 0 picks its text in priority order: brute-attack protection off or a weak password says
    // there are threats; no permit requirement advises turning it on; otherwise a count of one or
    // more is shown, and zero says there are no intruders.
    if (row == 0) {
        const auto sw = in.status ? in.status->safeSwitch : nullptr;
        const auto station = in.status ? in.status->staticInfo : nullptr;
        const bool bruteOff = !sw || sw->stat_brute_attack_switch == 0;
        if (bruteOff || !isWiFiPasswordSafe(in.wifiPasswordStrength) || !isAdminPasswordSafe(in.adminPasswordSafety)) key = "has threats";
        else if (!station || station->need_permit == 0) key = "better turn ON";
        else if (count >= 1) text = ns::format(TAVOLocalizedString(kCountTexts[0]), count);
        else key = "no WiFi intruders";
    } else if (row > 0 && row < kRowCount) {
        // Other rows advise turning on when the switch is off, else show a count of one or more,
        // else say ON. Example: row 2 switched on with count 3 gives block threats: 3 times.
        if (threat) key = "better turn ON";
        else if (count >= 1) text = ns::format(TAVOLocalizedString(kCountTexts[row]), count);
        else key = "ON";
    }
    // Keys are localized here; the count texts were localized before formatting.
    if (!key.empty()) text = TAVOLocalizedString(key);
    ui::Color color = TAVOSafetyStyle::quietGrey();
    const ns::Range digits = TAVOSafetyStyle::firstDigitRun(ns::utf16::fromUtf8(text));
    // The count digits are green and the rest is grey. Texts without digits stay grey unless there
    // is a threat, then they are green for the turn-on advice and red otherwise. Example: row 0
    // with safe passwords, brute-attack on and need_permit 0 shows better turn ON in green.
    if (!digits.found() && threat) color = key == "better turn ON" ? TAVOSafetyStyle::safeGreen() : TAVOSafetyStyle::warningRed();
    auto out = TAVOSafetyStyle::styled(text, ui::Font::systemFontOfSize(kStatusFontSize), color);
    if (digits.found()) LXCommodityStyleModifiers::setTextColor(*out, TAVOSafetyStyle::safeGreen(), digits);
    LXCommodityStyleModifiers::setTextAlignment(*out, ct::TextAlignment::Right, ct::LineBreakMode::TruncatingTail);
    return out;
}

void TAVOSafeProtectionViewController::updateSecurityLevel(bool animated) {
    // The table and header are updated on every page, but the gradient and previousSecurityLevel_
    // only on the normal page, so the other pages keep the gradients they painted.
    tableView_->reloadData();
    auto lisener = listener();
    const RowInput in = rowInput();
    const int level = routerSecurityLevel(in.status, in.wifiPasswordStrength, in.adminPasswordSafety);
    headerView_->setDaysProtected(lisener ? lisener->protectElapse() : 0);
    headerView_->setSecurityLevel(level);
    if (routerStatus_ != PageNormal) return;
    previousSecurityLevel_ = level;
    // Level 2 maps to the safe gradient, 1 to warning and 0 to danger.
    const auto gradient = level == 2 ? TAVOSafetyStyle::safeGradient()
                          : level == 1 ? TAVOSafetyStyle::warningGradient()
                                       : TAVOSafetyStyle::dangerGradient();
    // The colours the gradient shows decide, not the level painted last:
    // the scan and lost-connection pages paint their own in between, and
    // the level may be the same when the normal page comes back.
    if (TAVOSafetyStyle::isShown(*gradientView_, gradient)) return;
    TAVOSafetyStyle::paint(*gradientView_, gradient, animated);
}

ui::TableViewCellPtr TAVOSafeProtectionViewController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Style is set only when a cell is created; reused cells keep it.
    auto cell = std::dynamic_pointer_cast<TAVOSettingSelectCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = TAVOSettingSelectCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(ui::Color::whiteColor());
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        cell->statusLabel()->setTextAlignment(ui::TextAlignment::Right);
    }
    const long row = indexPath.row;
    // Rows outside the table get the cell back without content.
    if (row < 0 || row >= kRowCount) return cell;
    cell->settingTitle()->setText(TAVOLocalizedString(kRowTitles[row]));
    // rowInput is read for each cell, so every row shows the poller's current answer.
    cell->statusLabel()->setAttributedText(subtitleForSecurityItem(row, rowInput()));
    showTopSeparatorLine(cell, true, indexPath);
    // Every row draws a top line, and only the last row draws a bottom line.
    showBottomSeperatorLine(cell, row == kRowCount - 1);
    return cell;
}

// --- Virus library ------------------------------------------------------

void TAVOSafeProtectionViewController::getVirusLibraryInfo() {
    auto self = this->self<TAVOSafeProtectionViewController>();
    std::weak_ptr<TAVOSafeProtectionViewController> weak = self;
    // Listens for this request's answer and stops listening on either success or failure; both
    // closures hold the screen weakly.
    TAVORequestAnswers::listen<TAVORouterGetVirusLibraryInfo>(
        self,
        [weak](const ns::Value& info, const ns::Dictionary&) {
            auto tab = weak.lock();
            if (!tab) return;
            TAVORequestAnswers::stopListening<TAVORouterGetVirusLibraryInfo>(tab.get());
            // The answer is stored on the current router, which is where viewWillAppear later
            // looks for a download time.
            if (auto router = TAVOAccountManager::shareInstance()->currentRouter()) router->anvirusLibInfo = info;
            tab->showVirusLibraryDate(info);
        },
        [weak](const TAVOErrorPtr&, const ns::Dictionary&) {
            if (auto tab = weak.lock()) TAVORequestAnswers::stopListening<TAVORouterGetVirusLibraryInfo>(tab.get());
        });
    (void)TAVOAccountManager::shareInstance()->getVirusLibraryInfo();
}

void TAVOSafeProtectionViewController::showVirusLibraryDate(const ns::Value& info) {
    // Answers that are not dictionaries are ignored; download_time is read as a number and
    // formatted for both the header and the scan page.
    if (!info.isDictionary()) return;
    const std::string date = TAVOCommonUtility::convertStringFromNumber(info[kDownloadTime].doubleValue(), kDateFormat);
    headerView_->setVirusLibraryUpdateTime(date);
    checkRouterViewController_->setVirusLibraryUpdateTime(date);
}

void TAVOSafeProtectionViewController::userDidClickUpdateButton() {
    if (isRouterAvailableSilently()) setIsUpdating(true);
}

void TAVOSafeProtectionViewController::setIsUpdating(bool updating) {
    // Only a change acts, so opening twice or closing twice does nothing the second time.
    if (updating == isUpdating_) return;
    isUpdating_ = updating;
    auto tabs = tabBarController();
    // Presented over the tab bar controller when there is one, so the popup covers the tabs.
    ui::ViewControllerPtr presenter = tabs ? ui::ViewControllerPtr(tabs) : ui::ViewControllerPtr(self<TAVOSafeProtectionViewController>());
    if (updating) {
        updateViewController_ = TAVOUpdateViewController::create();
        updateViewController_->setDelegate(self<TAVOSafeProtectionViewController>());
        auto popup = TAVOPopupViewController::popupViewControllerWithChildViewController(updateViewController_);
        popup->setParentView(presenter->view());
        UIViewControllerPUPopupViewController::presentPopupViewController(presenter, popup, 0);
        return;
    }
    // Closing dismisses the popup, drops the update screen and then asks for an animated check.
    UIViewControllerPUPopupViewController::dismissPopupViewControllerWithanimationType(presenter, 0);
    updateViewController_ = nullptr;
    checkRouter(true);
}

void TAVOSafeProtectionViewController::updateViewControllerDidGetVirusInfo(TAVOUpdateViewController&, const ns::Value& info) {
    showVirusLibraryDate(info);
    if (auto router = TAVOAccountManager::shareInstance()->currentRouter()) router->anvirusLibInfo = info;
}

void TAVOSafeProtectionViewController::updateViewControllerFailedToGetVirusInfo(TAVOUpdateViewController&, const TAVOErrorPtr& error) {
    // Closing the popup asks for a check before the toast shows; an empty error message falls back
    // to a generic text.
    setIsUpdating(false);
    std::string message = getErrMsgFromObject(error);
    if (message.empty()) message = TAVOLocalizedString("request is failed");
    showToast(CustomizedHUDTypeWarning, message);
}

void TAVOSafeProtectionViewController::updateViewControllerDidUpdate(TAVOUpdateViewController&, const ns::Value&) {
    TAVORouterPreference::shareInstance()->setVirusLibraryUpdateDate(ns::Date::now());
}

// --- Router events ------------------------------------------------------

void TAVOSafeProtectionViewController::handleGlobalRouterEvent(int event) {
    // Event 3 and events above 4 are ignored; every other event makes the next check a full scan.
    if (event == 3 || event > 4) return;
    shouldCheckRouterStatus_ = true;
    const int code = TAVOAccountManager::shareInstance()->currentRouterCriticalErrorCode();
    // With no critical error and an event other than 4, the normal page shows; event 4 or any
    // nonzero error code shows the unavailable page.
    if (code == 0 && event != 4) {
        setRouterStatus(PageNormal, true);
        return;
    }
    setRouterStatus(PageUnavailable, true);
    // Closing the update popup inside setRouterStatus may have moved the tab to another page, so
    // the reason text and the pause apply only while the tab is still unavailable, including when
    // it already was.
    if (routerStatus_ != PageUnavailable) return;
    lostConnectionReason_->setText(TAVORouterErrorUtility::textDescForBreakdownError(code));
    checkRouterViewController_->setPaused(true);
}
