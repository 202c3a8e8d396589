/*
 * Runs the settings list: account, router tools, app items and two router actions, in four
 * sections whose rows depend on sign-in and on whether the router is connected. rowAt maps each
 * index path to a Row, and the data source, the cell builders and didSelectRowAtIndexPath all go
 * through it, so its layout has to match numberOfRowsInSection. Requests go out through the
 * account manager. Their answers come back through listeners set up in viewDidLoad, or, for
 * restart and reset, set up once the user confirms. Shared state covers the LED state, the ROM
 * check's quiet flag, the app checker and the count-down view.
 */
#include "screens/account/TAVOSettingViewController.h"

#include "core/app/TAVOAppEventHandler.h"
#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVOViewControllerState.h"
#include "core/crypto/AppInfoUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Label.h"
#include "protocol/TAVOAppInfoProvider.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/records/TAVORouterRomUpdataInfo.h"
#include "protocol/requests/catalogue/TAVORouterBindRequest.h"
#include "protocol/requests/catalogue/TAVORouterFactoryResetRequest.h"
#include "protocol/requests/catalogue/TAVORouterLedControlRequest.h"
#include "protocol/requests/catalogue/TAVORouterQueryRomUpdateRequest.h"
#include "protocol/requests/catalogue/TAVORouterRestartRequest.h"
#include "screens/account/TAVOAboutViewController.h"
#include "screens/account/TAVOCloudAppUpdateChecker.h"
#include "screens/account/TAVOFeedbackViewController.h"
#include "screens/account/TAVORouterAdminPwdViewController.h"
#include "screens/account/TAVORouterInfoViewController.h"
#include "screens/account/TAVOBindRouterPswViewController.h"
#include "screens/account/TAVOUpgradeViewController.h"
#include "uikit/MAAlertView.h"
#include "uikit/TKTabBarController.h"
#include "widgets/TAVOModifyOutcome.h"
#include "widgets/TAVORightHeaderCell.h"
#include "widgets/TAVOScreenClassRegistry.h"
#include "widgets/TAVOSettingCell.h"
#include "widgets/TAVOSettingSwitchCell.h"
#include "widgets/UITableViewCellSeperator.h"
#include "widgets/UIViewBusyIndicator.h"

// The two irreversible router actions share one road; these are their values.
struct TAVOSettingViewController::RestartKind {
    // The confirm text; waitingText is the spinner's text and countDownText the count-down's.
    const char* message;
    const char* waitingText;
    const char* countDownText;
    // The account manager method that sends the request; confirmRestart ignores its int32 result.
    // reset chooses which request's answers to listen for.
    std::int32_t (TAVOAccountManager::*call)();
    bool reset;
};

namespace {
constexpr double kPageGrey = 248 / 255.0;
constexpr double kBusyX = 300;
constexpr double kBusyWidth = 7;
constexpr int kLEDSpaceBetween = 9;
constexpr double kNoteGrey = 117 / 255.0;  // 4.6:1 on white, as the rows' subtitles
constexpr double kActionTitleSize = 17;

const TAVOSettingViewController::RestartKind& restartKind();
const TAVOSettingViewController::RestartKind& resetKind();

struct RowLook {
    const char* identifier;
    const char* icon;
    const char* title;
};

// Gives each row its reuse identifier, icon and title key. The two action rows and the account
// head have no icon, and None gets empty values. Rows that share an identifier must use the same
// cell class, because cells are cast after they are dequeued.
RowLook lookOf(TAVOSettingViewController::Row row) {
    using Row = TAVOSettingViewController::Row;
    switch (row) {
        case Row::Login: return {"Cell_UnLogin", "more_ic01", "NOT LOGIN"};
        case Row::RoutersList: return {"Cell_Login", "more_ic02", "manage the routers list"};
        case Row::SwitchRouter: return {"Cell_UnLogin", "more_ic02_", "switch router"};
        case Row::RouterInfo: return {"Cell_Router_Info", "more_ic03", "router info"};
        case Row::AdminPwd: return {"Cell_Router_Info", "more_ic04", "modify the admin pwd"};
        case Row::WiFiPwd: return {"Cell_Router_Info", "more_ic05", "modify the wifi pwd"};
        case Row::LED: return {"Cell_Router_Switch", "more_ic07", "pane light door"};
        case Row::RomUpgrade: return {"Cell_Router_Info", "more_ic09", "check router upgrade"};
        case Row::AppUpgrade: return {"Cell_Common", "more_ic10", "check app upgrade"};
        case Row::Feedback: return {"Cell_Common", "more_ic11", "user feed back"};
        case Row::About: return {"Cell_Common", "more_ic12", "about"};
        case Row::Restart: return {"Cell_FactoryReset", nullptr, "restart router"};
        case Row::FactoryReset: return {"Cell_FactoryReset", nullptr, "reset router to factory"};
        case Row::Account: return {"Cell_Head", nullptr, ""};
        case Row::None: break;
    }
    return {"", nullptr, ""};
}

// Empty when there is no listener, status or hardware info; the ROM row treats empty as an unknown
// version.
std::string routerRomVersion() {
    auto listener = TAVOAccountManager::shareInstance()->statusLisener();
    auto status = listener ? listener->status() : nullptr;
    return status && status->hardwareInfo ? status->hardwareInfo->rom_version : std::string();
}
}  // namespace

namespace {
// These are function-local statics. confirmRestart keeps raw pointers to them in its callbacks,
// which relies on them living until the program ends.
const TAVOSettingViewController::RestartKind& restartKind() {
    static const TAVOSettingViewController::RestartKind kind{"will restart router", "restart in progress",
                                                            "restart progress", &TAVOAccountManager::restartRouter,
                                                            false};
    return kind;
}
const TAVOSettingViewController::RestartKind& resetKind() {
    static const TAVOSettingViewController::RestartKind kind{"will reset router", "reset in progress", "reset progress",
                                                            &TAVOAccountManager::factoryResetRouter, true};
    return kind;
}
}  // namespace

// ---- state ----

bool TAVOSettingViewController::routerIsConnect() const { return TAVOAccountManager::shareInstance()->routerState() == 0; }

// A ROM update counts as known once checkRomOK has stored a record with update_type above 0 on the
// current router.
bool TAVOSettingViewController::hasNewRom() const {
    auto router = TAVOAccountManager::shareInstance()->currentRouter();
    return router && router->updateInfo && router->updateInfo->update_type > 0;
}

// Section 0 holds account or login, then the routers list or switch. Section 1 holds five router
// tools, only while connected. Section 2 holds app upgrade, feedback and about. Section 3 holds
// restart and factory reset, only while connected. Anything else is None.
TAVOSettingViewController::Row TAVOSettingViewController::rowAt(const ui::IndexPath& ip) const {
    const bool signedIn = TAVOAccountManager::shareInstance()->currentAccountData() != nullptr;
    switch (ip.section) {
        case 0:
            if (ip.row == 0) return signedIn ? Row::Account : Row::Login;
            if (ip.row == 1) return signedIn ? Row::RoutersList : Row::SwitchRouter;
            break;
        case 1: {
            if (!routerIsConnect()) break;
            const Row rows[] = {Row::RouterInfo, Row::AdminPwd, Row::WiFiPwd, Row::LED, Row::RomUpgrade};
            if (ip.row >= 0 && ip.row < 5) return rows[ip.row];
            break;
        }
        case 2: {
            const Row rows[] = {Row::AppUpgrade, Row::Feedback, Row::About};
            if (ip.row >= 0 && ip.row < 3) return rows[ip.row];
            break;
        }
        case 3:
            if (!routerIsConnect()) break;
            if (ip.row == 0) return Row::Restart;
            if (ip.row == 1) return Row::FactoryReset;
            break;
        default: break;
    }
    return Row::None;
}

// ---- life ----

void TAVOSettingViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white(kPageGrey));
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(TAVOLocalizedString("setting"));

    const cg::Rect b = view()->bounds();
    const double top = cg::RectGetMaxY(navBar()->frame());
    tableView_ = ui::TableView::create(cg::RectMake(0, top, b.size.width, b.size.height - top));
    tableView_->setBackgroundColor(ui::Color::white(kPageGrey));
    tableView_->separatorStyle = 0;
    tableView_->showsVerticalScrollIndicator = false;
    // Top and bottom insets of one header height leave a gap above section 0, whose own header is
    // 0 tall.
    tableView_->setContentInset(cg::EdgeInsets{kSectionHeaderHeight, 0, kSectionHeaderHeight, 0});
    // The list starts below its top inset, as a table scrolled to its top does.
    tableView_->setContentOffset(cg::PointMake(0, -kSectionHeaderHeight));
    auto self = this->self<TAVOSettingViewController>();
    tableView_->setDataSource(self);
    tableView_->setTableDelegate(self);
    view()->addSubview(tableView_);

    auto listener = TAVOAccountManager::shareInstance()->statusLisener();
    auto status = listener ? listener->status() : nullptr;
    // The LED state is read from the status only here; after that, the switch follows
    // currentLEDState_.
    if (status && status->lanStatus) currentLEDState_ = ns::Value(status->lanStatus->led_status).intValue();

    std::weak_ptr<TAVOSettingViewController> weak = self;
    TAVORequestAnswers::listen<TAVORouterQueryRomUpdateRequest>(
        self,
        [weak](const ns::Value& record, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->checkRomOK(record);
        },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->checkRomNG(error);
        });
    TAVORequestAnswers::listen<TAVORouterLedControlRequest>(
        self,
        [weak](const ns::Value&, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->ledChanged(true, nullptr);
        },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->ledChanged(false, error);
        });
    // Binding has no failure handler; only a success, which may close the screen, is acted on.
    TAVORequestAnswers::listen<TAVORouterBindRequest>(
        self,
        [weak](const ns::Value&, const ns::Dictionary&) {
            if (auto screen = weak.lock()) screen->bindLocalRouterOK();
        },
        nullptr);
}

void TAVOSettingViewController::viewWillAppear(bool animated) {
    TAVOWIFIViewControler::viewWillAppear(animated);
    // A quiet check on every appearance refreshes the ROM badge without toasting the result.
    requestRomUpdateInfo(true);
    tableView_->reloadData();
}

void TAVOSettingViewController::leftNavItemPressed() {
    auto nav = navigationController();
    // When the stack was presented modally, the whole stack is dismissed; when it was pushed, the
    // base class goes back.
    if (nav && nav->presentingViewController())
        nav->dismissViewControllerAnimated(true);
    else
        TAVOWIFIViewControler::leftNavItemPressed();
}

void TAVOSettingViewController::showError(const std::string& message) {
    showToast(CustomizedHUDTypeWarning, message.empty() ? TAVOLocalizedString(kCommonServerErrorKey) : message);
}

// ---- table ----

long TAVOSettingViewController::numberOfRowsInSection(ui::TableView&, long section) {
    switch (section) {
        case 0: return 2;
        // These counts must match the row arrays in rowAt.
        case 1: return routerIsConnect() ? 5 : 0;
        case 2: return 3;
        case 3: return routerIsConnect() ? 2 : 0;
        default: return 0;
    }
}

std::optional<double> TAVOSettingViewController::heightForHeaderInSection(ui::TableView&, long section) {
    // There is no header above the account section or the hidden router section, so the gap above
    // the list stays one header tall.
    if (section == 0 || (section == 1 && !routerIsConnect())) return 0;
    return kSectionHeaderHeight;
}

ui::ViewPtr TAVOSettingViewController::viewForHeaderInSection(ui::TableView& table, long section) {
    if (section == 0 || (section == 1 && !routerIsConnect())) return nullptr;
    auto header = ui::Label::create(cg::RectMake(0, 0, table.bounds().size.width, kSectionHeaderHeight));
    header->setBackgroundColor(ui::Color::white(kPageGrey));
    return header;
}

// The account and LED rows get their own cell classes; every other row goes to settingCell.
ui::TableViewCellPtr TAVOSettingViewController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    const Row row = rowAt(ip);
    const RowLook look = lookOf(row);
    if (row == Row::Account) {
        auto cell = std::dynamic_pointer_cast<TAVORightHeaderCell>(table.dequeueReusableCellWithIdentifier(look.identifier));
        if (!cell) cell = TAVORightHeaderCell::create(ui::TableViewCellStyle::Default, look.identifier);
        if (auto account = TAVOAccountManager::shareInstance()->currentAccountData()) {
            cell->setUserName(account->accountName());
            cell->setHeadPicURL(account->head_pic());
        }
        cell->setBackgroundColor(ui::Color::whiteColor());
        showSeparatorLine(cell, true, ip, table);
        return cell;
    }
    if (row == Row::LED) {
        auto cell = std::dynamic_pointer_cast<TAVOSettingSwitchCell>(table.dequeueReusableCellWithIdentifier(look.identifier));
        if (!cell) cell = TAVOSettingSwitchCell::create(ui::TableViewCellStyle::Default, look.identifier);
        // onSwithChanged checks this tag before acting.
        cell->setTag(kLEDSwitchTag);
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        cell->setSpace_between(kLEDSpaceBetween);
        cell->iconImage()->setImage(ui::Image::imageNamed(look.icon));
        cell->settingTitle()->setText(TAVOLocalizedString(look.title));
        // The switch is set from currentLEDState_ each time the row is built, so reloading the row
        // brings back a state that was rolled back.
        cell->switchControl()->setOn(currentLEDState_ != 0);
        cell->setDelegate(self<TAVOSettingViewController>());
        cell->setBackgroundColor(ui::Color::whiteColor());
        showSeparatorLine(cell, true, ip, table);
        return cell;
    }
    return settingCell(table, ip, row);
}

ui::TableViewCellPtr TAVOSettingViewController::settingCell(ui::TableView& table, const ui::IndexPath& ip, Row row) {
    const RowLook look = lookOf(row);
    auto cell = std::dynamic_pointer_cast<TAVOSettingCell>(table.dequeueReusableCellWithIdentifier(look.identifier));
    if (!cell) cell = TAVOSettingCell::create(ui::TableViewCellStyle::Default, look.identifier);
    // Reused cells keep their earlier marks, so every mark is reset before the row's own marks are
    // applied.
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->hasNewVersionView()->setHidden(true);
    cell->isLatestVersionLabel()->setHidden(true);
    cell->accessorView()->setHidden(false);
    cell->setSubTitle("");
    cell->selectionStyle = ip.section == 1 ? ui::TableViewCellSelectionStyle::Gray : ui::TableViewCellSelectionStyle::Default;

    if (ip.section == 3) {
        // Restart and reset: a centred text of the cell's own, no marks.
        cell->setIconImage(nullptr);
        cell->setTitle("");
        cell->textLabel()->setText(TAVOLocalizedString(look.title));
        cell->textLabel()->setTextAlignment(ui::TextAlignment::Center);
        cell->textLabel()->setFont(ui::Font::systemFontOfSize(kActionTitleSize));
        cell->accessorView()->setHidden(true);
        showBottomSeperatorLine(cell, true);
        return cell;
    }
    cell->textLabel()->setText("");
    cell->setIconImage(look.icon ? ui::Image::imageNamed(look.icon) : nullptr);
    cell->setTitle(TAVOLocalizedString(look.title));
    switch (row) {
        case Row::Login: cell->setSubTitle(TAVOLocalizedString("mange router anytime")); break;
        case Row::RomUpgrade: {
            const std::string rom = routerRomVersion();
            cell->setSubTitle(ns::format("%@%@", TAVOLocalizedString("current router version is"),
                                         rom.empty() ? TAVOLocalizedString("unknown version") : rom));
            // A new ROM shows the badge. A known version with no update shows the "latest" note
            // without the arrow. An unknown version keeps only the arrow, so a tap can check
            // again.
            if (hasNewRom()) {
                cell->hasNewVersionView()->setHidden(false);
            } else if (!rom.empty()) {
                cell->isLatestVersionLabel()->setHidden(false);
                cell->accessorView()->setHidden(true);
            }
            break;
        }
        case Row::AppUpgrade:
            cell->setSubTitle(
                ns::format("%@%@", TAVOLocalizedString("current version is"), AppInfoUtility::currentBundleVersionString()));
            if (TAVOAppInfoProvider::shareInstance()->hasNewVersion()) {
                cell->hasNewVersionView()->setHidden(false);
            } else {
                cell->isLatestVersionLabel()->setHidden(false);
                cell->accessorView()->setHidden(true);
            }
            break;
        default: break;
    }
    // The note reads as plainly as the row's subtitle.
    cell->isLatestVersionLabel()->setTextColor(ui::Color::white(kNoteGrey));
    showSeparatorLine(cell, true, ip, table);
    return cell;
}

void TAVOSettingViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    const double y = scrollView.contentOffset().y;
    // Pull-down overscroll is left alone.
    if (y < 0) return;
    cg::EdgeInsets inset = scrollView.contentInset();
    // Within the first header height, the top inset stays at kSectionHeaderHeight; beyond it, the
    // inset becomes its negative. With a header 20 tall, y = 15 keeps 20 and y = 25 makes −20. The
    // inset is only set when it changes.
    inset.top = y <= kSectionHeaderHeight ? kSectionHeaderHeight : -kSectionHeaderHeight;
    inset.bottom = kSectionHeaderHeight;
    if (inset != scrollView.contentInset()) scrollView.setContentInset(inset);
}

void TAVOSettingViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, false);
    switch (rowAt(ip)) {
        case Row::Account: requestToLogOut(); break;
        case Row::Login: showLogin(); break;
        case Row::RoutersList: pushScreenNamed("TAVORoutersListViewController"); break;
        case Row::SwitchRouter: switchRouter(); break;
        case Row::RouterInfo: pushScreen(TAVORouterInfoViewController::create()); break;
        case Row::AdminPwd: pushScreen(TAVORouterAdminPwdViewController::create()); break;
        case Row::WiFiPwd: showWiFiPwdSetting(); break;
        case Row::RomUpgrade:
            // When an update is already known, the upgrade screen opens; otherwise a check runs
            // that toasts its result.
            if (hasNewRom())
                showRomUpgrade();
            else
                requestRomUpdateInfo(false);
            break;
        case Row::AppUpgrade: requestAppVersion(); break;
        case Row::Feedback: pushScreen(TAVOFeedbackViewController::create()); break;
        case Row::About: pushScreen(TAVOAboutViewController::create()); break;
        case Row::Restart: requestRestartRouter(); break;
        case Row::FactoryReset: requestFactoryResetRouter(); break;
        // The LED row acts through its switch, not through a tap.
        case Row::LED:
        case Row::None: break;
    }
}

// ---- opening other screens ----

void TAVOSettingViewController::pushScreen(const ui::ViewControllerPtr& screen) {
    auto nav = navigationController();
    if (screen && nav) nav->pushViewController(screen, true);
}

void TAVOSettingViewController::pushScreenNamed(const std::string& className, const std::string& title) {
    // A screen of another module that is not there does nothing.
    auto screen = TAVOScreenClassRegistry::create(className);
    if (!screen) return;
    if (!title.empty()) screen->setTitle(title);
    pushScreen(screen);
}

void TAVOSettingViewController::showLogin() { pushScreenNamed("TAVOArdoAccountLoginViewController"); }

void TAVOSettingViewController::switchRouter() {
    // When signed into the Ardo account this does nothing.
    if (isLoginArdoAccount()) return;
    // Signed out there is no account to bind to: the router on the phone's
    // Wi-Fi is taken by its local login alone.
    auto bind = TAVOBindRouterPswViewController::create();
    bind->setIsCheckRouterArdoAccount(false);
    bind->setTitle(TAVOLocalizedString("switch router"));
    pushScreen(bind);
}

void TAVOSettingViewController::showRomUpgrade() { pushScreen(TAVOUpgradeViewController::create()); }

void TAVOSettingViewController::showWiFiPwdSetting() {
    auto screen = TAVOScreenClassRegistry::create("TAVOWiFiPwdViewController");
    auto nav = navigationController();
    if (!screen || !nav) return;
    // The pushed screen is kept and this controller becomes the navigation delegate, so
    // willShowViewController learns when the user comes back from it.
    wifiPwdController_ = screen;
    nav->setDelegate(self<TAVOSettingViewController>());
    nav->pushViewController(screen, true);
}

void TAVOSettingViewController::willShowViewController(ui::NavigationController& nav, const ui::ViewControllerPtr& shown,
                                                       bool) {
    // Acts only on the way back to this screen while a Wi-Fi screen is pending; other transitions
    // are ignored and keep the delegate.
    if (!wifiPwdController_ || shown.get() != this) return;
    auto outcome = std::dynamic_pointer_cast<TAVOModifyOutcome>(wifiPwdController_);
    if (outcome && outcome->okToModify()) {
        // After a changed network name or password the phone must join the
        // network again: the help says how.
        std::weak_ptr<TAVOSettingViewController> weak = self<TAVOSettingViewController>();
        // The help is presented on a later turn of the main queue, after the current transition,
        // and only if the screen still exists.
        dispatch::Queue::main()->async([weak] {
            auto screen = weak.lock();
            auto help = TAVOScreenClassRegistry::create("TAVOGetWIFIHelpViewController");
            if (screen && help) screen->presentViewController(help, true);
        });
    }
    // Clearing the pending screen and the delegate stops further transitions from being observed.
    wifiPwdController_.reset();
    nav.setDelegate(nullptr);
}

void TAVOSettingViewController::bindLocalRouterOK() {
    // Switching routers without an account: back to the dashboard.
    if (isLoginArdoAccount()) return;
    if (auto nav = navigationController(); nav && nav->presentingViewController()) nav->dismissViewControllerAnimated(true);
}

// ---- logout ----

void TAVOSettingViewController::requestToLogOut() {
    // Cancel does nothing. The confirm button holds the screen weakly and quits the account only
    // if the screen still exists.
    auto alert = MAAlertView::create(TAVOLocalizedString("dialog reminder"), TAVOLocalizedString("make sure to quit ArdoID"));
    alert->addButtonWithTitle(TAVOLocalizedString("cancel"), 2, nullptr);
    std::weak_ptr<TAVOSettingViewController> weak = self<TAVOSettingViewController>();
    alert->addButtonWithTitle(TAVOLocalizedString("sure"), 0, [weak](const MAAlertViewPtr&) {
        auto screen = weak.lock();
        if (!screen) return;
        TAVOAccountManager::shareInstance()->quitArdoAccount();
        // Goes back to the root of the tab bar's navigation controller, or of the app's when there
        // is none. A modally presented settings stack is first dismissed without animation, and
        // the pop runs when that finishes.
        auto tabs = screen->tabBarController();
        auto mainNav = tabs && tabs->navigationController() ? tabs->navigationController()
                                                             : TAVOViewControllerState::appNavigationController();
        auto presented = screen->navigationController();
        auto back = [mainNav] {
            if (mainNav) mainNav->popToRootViewControllerAnimated(true);
        };
        if (presented && presented->presentingViewController())
            presented->dismissViewControllerAnimated(false, back);
        else
            back();
    });
    alert->show();
}

// ---- ROM check ----

void TAVOSettingViewController::requestRomUpdateInfo(bool quiet) {
    // Stored for checkRomOK and checkRomNG. A later call overwrites it, so the answer follows the
    // latest call's mode.
    isQuiet_ = quiet;
    // A loud check needs an available router; a quiet one is sent regardless.
    if (!quiet && !isRouterAvailable()) return;
    const std::int32_t result = TAVOAccountManager::shareInstance()->checkRouterRomUpdate();
    // A negative result is only reported when the check is not quiet.
    if (!quiet && result < 0) showToast(CustomizedHUDTypeWarning, TAVOLocalizedString(kCommonServerErrorKey));
}

void TAVOSettingViewController::checkRomOK(const ns::Value& result) {
    auto record = result.as<TAVORouterRomUpdataInfo>();
    if (!record) return;
    if (record->update_type > 0) {
        // The record is kept on the current router, where hasNewRom reads it when the table
        // reloads.
        if (auto router = TAVOAccountManager::shareInstance()->currentRouter()) router->updateInfo = record;
    } else if (!isQuiet_) {
        showToast(CustomizedHUDTypeInfo, TAVOLocalizedString("this is the latest version"));
    }
    tableView_->reloadData();
}

void TAVOSettingViewController::checkRomNG(const TAVOErrorPtr& error) {
    // A quiet failure only clears any toast; a loud one shows the server's message or the generic
    // error.
    if (isQuiet_)
        dismissToast();
    else
        showError(getErrMsgFromObject(error));
}

// ---- application version ----

void TAVOSettingViewController::requestAppVersion() {
    // Row 0 of section 2 is the app upgrade row. Its marks are hidden and a busy indicator is
    // placed at x 300 while the check runs. If the cell is not on screen, no indicator is shown.
    auto cell = tableView_->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 2));
    if (auto setting = std::dynamic_pointer_cast<TAVOSettingCell>(cell)) {
        setting->hasNewVersionView()->setHidden(true);
        setting->isLatestVersionLabel()->setHidden(true);
        setting->accessorView()->setHidden(true);
        UIViewBusyIndicator::showBusyIndicator(setting->contentView(), cg::RectMake(kBusyX, 0, kBusyWidth, kRowHeight));
    }
    // The checker is held in appChecker_ until its answer comes; a negative start result drops it
    // at once, with a warning.
    appChecker_ = TAVOCloudAppUpdateChecker::create();
    appChecker_->setDelegate(self<TAVOSettingViewController>());
    if (appChecker_->checkAppUpdateInfo() < 0) {
        showToast(CustomizedHUDTypeWarning, TAVOLocalizedString(kCommonServerErrorKey));
        appChecker_.reset();
    }
}

void TAVOSettingViewController::appCheckerResult(TAVOAppUpdateChecker&, const std::optional<TAVOAppVersionInfo>&) {
    auto keep = appChecker_;  // the checker may be inside this call
    if (auto cell = tableView_->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 2)))
        UIViewBusyIndicator::dismissBusyIndicator(cell->contentView());
    // The outcome is read from the app info provider, not from the version info passed in.
    if (TAVOAppInfoProvider::shareInstance()->hasNewVersion()) {
        dismissToast();
        TAVOAppEventHandler::shareInstance()->handleAppEvent(1);
    } else {
        showToast(CustomizedHUDTypeInfo, TAVOLocalizedString("this is the latest version"));
    }
    appChecker_.reset();
    // Reloading rebuilds the app row with its badge or note now that the indicator is gone.
    tableView_->reloadData();
}

void TAVOSettingViewController::appCheckerError(TAVOAppUpdateChecker&, const ns::Value& error) {
    auto keep = appChecker_;
    if (auto cell = tableView_->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 2)))
        UIViewBusyIndicator::dismissBusyIndicator(cell->contentView());
    // An error that is not a TAVOError shows the generic server error.
    auto failure = error.as<TAVOError>();
    showError(failure ? failure->errorMsg() : std::string());
    appChecker_.reset();
    tableView_->reloadData();
}

// ---- LED ----

void TAVOSettingViewController::onSwithChanged(ToggleSwitch& switchControl, TAVOSettingSwitchCell& cell) {
    if (cell.tag() != kLEDSwitchTag) return;
    requestChangeLEDState(switchControl.isOn());
}

void TAVOSettingViewController::requestChangeLEDState(bool on) {
    // The state is set before the answer arrives; ledChanged flips it back on failure.
    currentLEDState_ = on ? 1 : 0;
    (void)TAVOAccountManager::shareInstance()->requestControlLED(currentLEDState_);
}

void TAVOSettingViewController::ledChanged(bool ok, const TAVOErrorPtr& error) {
    if (ok) {
        dismissToast();
        return;
    }
    // A failure flips the stored state back and reloads the LED row, row 3 of section 1, so the
    // switch returns to its previous position.
    currentLEDState_ = currentLEDState_ ? 0 : 1;
    showError(getErrMsgFromObject(error));
    tableView_->reloadRowsAtIndexPaths({ui::IndexPath::indexPathForRow(3, 1)}, ui::TableViewRowAnimation::None);
}

// ---- restart and factory reset ----

void TAVOSettingViewController::requestRestartRouter() { confirmRestart(restartKind()); }

void TAVOSettingViewController::requestFactoryResetRouter() { confirmRestart(resetKind()); }

// Both router actions share this flow: confirm, send the request through the kind's method, listen
// for that request's answer, and show a spinner until restartAnswered runs.
void TAVOSettingViewController::confirmRestart(const RestartKind& kind) {
    auto alert = MAAlertView::create(TAVOLocalizedString("dialog reminder"), TAVOLocalizedString(kind.message));
    alert->addButtonWithTitle(TAVOLocalizedString("NO"), 2, nullptr);
    std::weak_ptr<TAVOSettingViewController> weak = self<TAVOSettingViewController>();
    // kind is one of the function-local statics, so this raw pointer stays valid for as long as
    // the alert and its callbacks exist.
    const RestartKind* k = &kind;
    alert->addButtonWithTitle(TAVOLocalizedString("YES"), 0, [weak, k](const MAAlertViewPtr&) {
        auto screen = weak.lock();
        if (!screen) return;
        auto facade = TAVOAccountManager::shareInstance();
        (void)((*facade).*(k->call))();
        auto ok = [weak, k](const ns::Value&, const ns::Dictionary&) {
            if (auto s = weak.lock()) s->restartAnswered(*k, true, nullptr);
        };
        auto ng = [weak, k](const TAVOErrorPtr& error, const ns::Dictionary&) {
            if (auto s = weak.lock()) s->restartAnswered(*k, false, error);
        };
        // The listener is only added after the user taps YES, and only for the request just sent;
        // restartAnswered removes it.
        if (k->reset)
            TAVORequestAnswers::listen<TAVORouterFactoryResetRequest>(screen, ok, ng);
        else
            TAVORequestAnswers::listen<TAVORouterRestartRequest>(screen, ok, ng);
        screen->showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString(k->waitingText), false);
    });
    alert->show();
}

void TAVOSettingViewController::restartAnswered(const RestartKind& kind, bool ok, const TAVOErrorPtr& error) {
    // Listening ends with the first answer, so each new confirmation adds a fresh listener.
    if (kind.reset)
        TAVORequestAnswers::stopListening<TAVORouterFactoryResetRequest>(this);
    else
        TAVORequestAnswers::stopListening<TAVORouterRestartRequest>(this);
    if (!ok) {
        showError(getErrMsgFromObject(error));
        return;
    }
    dismissToast();
    // Only one count-down runs at a time: a second success while one is running adds nothing.
    if (countDownView_) return;
    countDownView_ = TAVORestartCountDownView::create(view()->bounds());
    // The count-down runs for kRestartSeconds with this controller as its delegate; timeout
    // removes it.
    countDownView_->startCountDown(kRestartSeconds);
    countDownView_->setIntroduceContent(TAVOLocalizedString(kind.countDownText));
    countDownView_->setDelegate(self<TAVOSettingViewController>());
    view()->addSubview(countDownView_);
}

void TAVOSettingViewController::timeout(TAVOCountDownView&) {
    // Removing the view and clearing the member lets a later restart show a new count-down.
    if (!countDownView_) return;
    countDownView_->removeFromSuperview();
    countDownView_.reset();
}
