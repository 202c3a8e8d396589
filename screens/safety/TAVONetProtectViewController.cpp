/*
 * Runs the network protection screen: a radar with device blips, a line describing nearby devices,
 * and a table of switch rows and password rows. viewDidLoad builds the views, registers the answer
 * listeners and copies the current values from the shared status poller before the first draw.
 * While the screen is visible, two timers run: one drops blips, and the other asks again for
 * nearby device counts after each answer or failure. A switch change calls the account facade and
 * shows a toast. The matching answer handler updates this screen's copy and the shared status,
 * repaints, reloads the row and dismisses the toast. Failures and refused sends go through failed,
 * which failuresHandled_ counts.
 */
#include "screens/safety/TAVONetProtectViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterSetCommonSWRequest.h"
#include "protocol/requests/catalogue/TAVORouterSetNeedPermitRequest.h"
#include "protocol/requests/catalogue/TAVORouterSetPermitAdvanceRequest.h"
#include "protocol/requests/catalogue/TAVOWIFIGetChannelDeviceNumRequest.h"
#include "screens/safety/TAVOProtectionType.h"
#include "screens/safety/TAVOSafetyStyle.h"
#include "uikit/LXCommodityStyleModifiers.h"
#include "uikit/ToggleSwitch.h"
#include "uikit/UIViewControllerPUPopupViewController.h"
#include "widgets/TAVOPopupViewController.h"
#include "widgets/TAVOScreenClassRegistry.h"
#include "widgets/TAVOSettingSelectCell.h"
#include "widgets/TAVOSettingSwitchCell.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {

// Reuse identifiers for the three cell layouts: the heading, the switch rows and the password
// rows.
constexpr const char* kTitleCell = "cellTitle";
constexpr const char* kSwitchCell = "cellSwitcher";
constexpr const char* kPasswordCell = "cellPassword";
constexpr double kResultLineSpacing = 8.5;
constexpr double kHeadingFontSize = 16;

// Positions below the navigation bar for the two screen classes. The table runs from tableTop to
// the bottom of the view.
struct Layout {
    double radarSide, radarTop, labelTop, labelHeight, tableTop;
};
Layout layoutFor(double navBottom, bool tall) {
    // With the bar ending at 64 on a tall screen, the radar is 150 square at y 76, the label
    // starts at 232 and the table at 294.
    if (tall) return {150, navBottom + 12, navBottom + 168, 56, navBottom + 230};
    return {110, navBottom + 6, navBottom + 120, 50, navBottom + 174};
}

// A clear square the size of a row icon, so the advanced row's title lines up with the rows that
// have icons.
ui::ImagePtr transparentIcon(double side) {
    return TAVOCommonUtility::createImageFromColor(ui::Color::clearColor(), cg::SizeMake(side, side));
}

}  // namespace

TAVONetProtectViewController::~TAVONetProtectViewController() {
    // A blip's fade holds the blip until it ends: blips still fading go
    // with the screen.
    if (!randomView_) return;
    for (const auto& blip : randomView_->subviews()) blip->layer()->removeAllAnimations();
}

// Listeners are registered and the shared values read before the first reload, so the rows open on
// the router's state. The label starts without a result.
void TAVONetProtectViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    hidesBottomBarWhenPushed = true;
    navBar()->setBgImage(nullptr);
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleBackArrow);
    navBar()->setTitle(TAVOLocalizedString("set net control"), ui::Color::whiteColor());
    navBar()->setRightBarItemImage(ui::Image::imageNamed("topbar_ic_info"));
    buildViews();
    listen();
    readSharedStatus();
    tableView_->reloadData();
    updateScanningLabel(std::nullopt);

    std::weak_ptr<TAVONetProtectViewController> weak = self<TAVONetProtectViewController>();
    auto center = ns::NotificationCenter::defaultCenter();
    // Coming back to the foreground restarts the radar's turn. The handler does nothing once the
    // screen is gone.
    becameActiveObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ns::UIApplicationDidBecomeActiveNotification, {}, nullptr, [weak](const ns::NotificationPtr&) {
            if (auto screen = weak.lock()) screen->circleView_->startAnimation();
        }));
}

// The gradient goes beneath every other subview, and the blip view lies exactly on the radar's
// frame. The navigation bar is brought back on top at the end.
void TAVONetProtectViewController::buildViews() {
    const cg::Rect b = view()->bounds();
    const Layout l = layoutFor(cg::RectGetMaxY(navBar()->frame()), TAVOCommonUtility::is4InchScreen());
    gradientView_ = TAVOGradientView::create(b);
    gradientView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    view()->insertSubviewAtIndex(gradientView_, 0);

    const cg::Rect radar = cg::RectMake((b.size.width - l.radarSide) / 2, l.radarTop, l.radarSide, l.radarSide);
    circleView_ = CircleView::create(radar);
    circleView_->bgImageView()->setImage(ui::Image::imageNamed("safe_fcw_radar_bg"));
    circleView_->circleImageView()->setImage(ui::Image::imageNamed("safe_fcw_radar"));
    // The sweep is drawn larger than this radar: it turns within the rings.
    circleView_->circleImageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    circleView_->setRotationDuration(kRadarTurnSeconds);
    view()->addSubview(circleView_);
    randomView_ = TAVORadarBlipsView::create(radar);
    // The blip layer sits over the radar but lets touches through.
    randomView_->setUserInteractionEnabled(false);
    view()->addSubview(randomView_);

    scanningLabel_ = LXAttributedLabel::create(cg::RectMake(20, l.labelTop, b.size.width - 40, l.labelHeight));
    scanningLabel_->setBackgroundColor(ui::Color::clearColor());
    scanningLabel_->setNumberOfLines(0);
    scanningLabel_->setCenterVertically(true);
    view()->addSubview(scanningLabel_);

    // Only the height is flexible, so the table keeps its top edge when the view resizes.
    tableView_ = ui::TableView::create(cg::RectMake(0, l.tableTop, b.size.width, b.size.height - l.tableTop));
    tableView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleHeight);
    auto self = this->self<TAVONetProtectViewController>();
    tableView_->setDataSource(self);
    tableView_->setTableDelegate(self);
    // Lines are drawn by the cells themselves through showTopSeparatorLine.
    tableView_->separatorStyle = 0;
    tableView_->setBackgroundColor(TAVOSafetyStyle::pageBackground());
    view()->addSubview(tableView_);
    view()->bringSubviewToFront(navBar());
}

void TAVONetProtectViewController::listen() {
    auto self = this->self<TAVONetProtectViewController>();
    std::weak_ptr<TAVONetProtectViewController> weak = self;
    // Builds a failure handler bound to one row kind, shared by the three setting requests.
    auto onFailure = [weak](Row kind) {
        return [weak, kind](const TAVOErrorPtr& error, const ns::Dictionary& userInfo) {
            auto screen = weak.lock();
            if (!screen) return;
            // The common switch answers every protection: only type 7 is this screen's.
            if (kind == RowAntiIntruder && userInfo["param"]["type"].intValue() != TAVOProtectionTypeWiFiIntruder) return;
            screen->failed(kind, getErrMsgFromObject(error));
        };
    };
    TAVORequestAnswers::listen<TAVORouterSetNeedPermitRequest>(
        self, [weak](const ns::Value&, const ns::Dictionary& info) { if (auto s = weak.lock()) s->permitAnswered(info); },
        onFailure(RowPermit));
    TAVORequestAnswers::listen<TAVORouterSetPermitAdvanceRequest>(
        self, [weak](const ns::Value&, const ns::Dictionary& info) { if (auto s = weak.lock()) s->advanceAnswered(info); },
        onFailure(RowAdvance));
    TAVORequestAnswers::listen<TAVORouterSetCommonSWRequest>(
        self, [weak](const ns::Value&, const ns::Dictionary& info) { if (auto s = weak.lock()) s->intruderAnswered(info); },
        onFailure(RowAntiIntruder));
    TAVORequestAnswers::listen<TAVOWIFIGetChannelDeviceNumRequest>(
        self,
        [weak](const ns::Value& result, const ns::Dictionary&) {
            auto s = weak.lock();
            if (!s) return;
            // A result that is not a TAVOChannelInfo leaves the screen unchanged, but the next
            // query is still scheduled.
            if (auto info = std::dynamic_pointer_cast<TAVOChannelInfo>(result.asObject())) {
                // A blip for each device heard, so the radar shows the count it reports.
                s->randomView_->setDeviceCount(info->channelDeviceNumFor24G + info->channelDeviceNumFor50G);
                auto lisener = s->listener();
                auto status = lisener ? lisener->status() : nullptr;
                // The blocked count comes from the shared status. Without it, the count is 0 and
                // the line uses the no-blocks wording.
                const int blocked = status && status->dynamicInfo ? status->dynamicInfo->stat_anti_freeloader : 0;
                s->updateScanningLabel(scanResult(*info, blocked));
            }
            // The next query is scheduled kQuerySeconds later whatever the answer, so polling goes
            // on while askNearbyDevices still finds shouldGetProbedDevices_ set.
            s->queryTimer_.start(kQuerySeconds, false, [s = s.get()] { s->askNearbyDevices(); });
        },
        [weak](const TAVOErrorPtr&, const ns::Dictionary&) {
            if (auto s = weak.lock()) s->queryTimer_.start(kQuerySeconds, false, [s = s.get()] { s->askNearbyDevices(); });
        });
}

// Copies five values from the poller's last status. Missing parts read as off, the WiFi password
// strength as 1, and the admin password as not set.
void TAVONetProtectViewController::readSharedStatus() {
    auto lisener = listener();
    auto status = lisener ? lisener->status() : nullptr;
    permitNetOpen_ = status && status->staticInfo ? status->staticInfo->need_permit : 0;
    antiWiFiBruder_ = status && status->safeSwitch ? status->safeSwitch->stat_brute_attack_switch : 0;
    permitNetAdvanceOpen_ = status && status->safeSwitch ? status->safeSwitch->visitor_auto_switch : 0;
    wifiPasswordStrength_ = lisener ? lisener->wifiPasswordStrength() : 1;
    // Only an adminPasswordSafety of 0 counts as a set admin password.
    adminPasswordOK_ = lisener && lisener->adminPasswordSafety() == 0;
}

void TAVONetProtectViewController::viewWillAppear(bool animated) {
    TAVOWIFIViewControler::viewWillAppear(animated);
    // Paints without animation, so the screen already shows its safe or warning color when it
    // appears.
    changeBackgroundColorAnimated(false);
    circleView_->startAnimation();
    // Polling and blips run only while the screen is visible; viewDidDisappear turns them off
    // again.
    setShouldGetProbedDevices(true);
}

void TAVONetProtectViewController::viewDidAppear(bool animated) {
    TAVOWIFIViewControler::viewDidAppear(animated);
    // The help view is looked up on every appearance. Without one, the info button does nothing.
    helpsView_ = TAVOHelpsView::helpViewWithTag(kHelpTag);
    if (helpsView_) helpsView_->setDelegate(self<TAVONetProtectViewController>());
}

void TAVONetProtectViewController::viewDidDisappear(bool animated) {
    TAVOWIFIViewControler::viewDidDisappear(animated);
    circleView_->stopAnimation();
    setShouldGetProbedDevices(false);
}

void TAVONetProtectViewController::rightNavItemPressed() {
    if (!helpsView_) return;
    auto popup = TAVOPopupViewController::popupViewControllerWithChildView(helpsView_);
    popup->setParentView(view());
    UIViewControllerPUPopupViewController::presentPopupViewController(self<TAVONetProtectViewController>(), popup, 0);
}

void TAVONetProtectViewController::dismissHelpsView(TAVOHelpsView&) {
    UIViewControllerPUPopupViewController::dismissPopupViewControllerWithanimationType(self<TAVONetProtectViewController>(), 0);
}

// --- Radar ---------------------------------------------------------------

void TAVONetProtectViewController::setShouldGetProbedDevices(bool on) {
    // Repeated values are ignored, so appearing twice never starts a second pair of timer chains.
    // Turning off only clears the flag, and each chain stops at its next check.
    if (on == shouldGetProbedDevices_) return;
    shouldGetProbedDevices_ = on;
    if (!on) return;
    askNearbyDevices();
    dropBlip();
}

// Pings one blip and then schedules itself again every kBlipSeconds until the flag is cleared.
void TAVONetProtectViewController::dropBlip() {
    if (!shouldGetProbedDevices_) return;
    randomView_->ping();
    blipTimer_.start(kBlipSeconds, false, [this] { dropBlip(); });
}

void TAVONetProtectViewController::askNearbyDevices() {
    if (!shouldGetProbedDevices_) return;
    // When a request is sent, its next query is scheduled by the answer listener, not here.
    const auto result = TAVOAccountManager::shareInstance()->getChannelProbedDevices();
    // A request refused before sending would never answer: ask again later.
    if (result == 0 || result == kTAVONothingSent) queryTimer_.start(kQuerySeconds, false, [this] { askNearbyDevices(); });
}

// Adds the counts of both bands. With 3 + 2 devices and 4 blocks, the text reports 5 devices and 4
// blocks. A total of 0 gives the no-devices wording whatever the block count.
std::string TAVONetProtectViewController::scanResult(const TAVOChannelInfo& info, int blocked) {
    const int n = info.channelDeviceNumFor24G + info.channelDeviceNumFor50G;
    if (n <= 0) return TAVOLocalizedString("No devices nearby");
    if (blocked <= 0) return ns::format(TAVOLocalizedString("%d devices nearby, watch out your network"), n);
    return ns::format(TAVOLocalizedString("%d devices nearby, has block threat %d times"), n, blocked);
}

// Stores the result so a repaint can rebuild the label with figure colors that match the new
// background.
void TAVONetProtectViewController::updateScanningLabel(const std::optional<std::string>& result) {
    scanResult_ = result;
    const bool tall = TAVOCommonUtility::is4InchScreen();
    // The deep green figures read on the green page only; on the amber one they stay white.
    const ui::Color figures = isSafe() ? TAVOSafetyStyle::safeFigure() : ui::Color::whiteColor();
    auto text = TAVOSafetyStyle::styled(TAVOLocalizedString("scanning devices nearby"), ui::Font::systemFontOfSize(13),
                                        ui::Color::whiteColor());
    // Without a result, only the heading line is shown.
    if (result && !result->empty()) {
        // A line break in a small font makes a short gap between the heading and the result.
        text->appendAttributedString(*TAVOSafetyStyle::styled("\r\n", ui::Font::systemFontOfSize(tall ? 5 : 10), ui::Color::whiteColor()));
        const std::size_t start = text->length();
        text->appendAttributedString(
            *TAVOSafetyStyle::styled(*result, ui::Font::boldSystemFontOfSize(tall ? 14 : 17), ui::Color::whiteColor()));
        // Colors at most the first two runs of digits after the heading. For a result reporting 5
        // devices and 4 blocks, these are "5" and "4".
        const ns::Range first = TAVOSafetyStyle::firstDigitRun(text->utf16(), start);
        if (first.found()) {
            LXCommodityStyleModifiers::setTextColor(*text, figures, first);
            const ns::Range second = TAVOSafetyStyle::firstDigitRun(text->utf16(), first.location + first.length);
            if (second.found()) LXCommodityStyleModifiers::setTextColor(*text, figures, second);
        }
        LXCommodityStyleModifiers::modifyParagraphStyles(*text, [](LXParagraphStyle& s) { s.lineSpacing = kResultLineSpacing; });
    }
    // Tall screens center the text; other screens align it to the left.
    LXCommodityStyleModifiers::setTextAlignment(*text, tall ? ct::TextAlignment::Center : ct::TextAlignment::Left,
                                                ct::LineBreakMode::CharWrapping);
    scanningLabel_->setAttributedText(text);
}

// --- Rows ----------------------------------------------------------------

TAVONetProtectViewController::Row TAVONetProtectViewController::rowKind(long row, bool permitOpen) {
    // The row order depends on the permit switch. With permit on there are six rows and the
    // advanced row is at index 2; with it off there are five. Indexes past the end fall back to
    // the heading.
    static const Row on[] = {RowTitle, RowPermit, RowAdvance, RowAntiIntruder, RowWiFiPassword, RowAdminPassword};
    static const Row off[] = {RowTitle, RowPermit, RowAntiIntruder, RowWiFiPassword, RowAdminPassword};
    if (row < 0) return RowTitle;
    // Row 2 is RowAdvance when permit is open and RowAntiIntruder when it is closed.
    if (permitOpen) return row < 6 ? on[row] : RowTitle;
    return row < 5 ? off[row] : RowTitle;
}

// The inverse of rowKind. Returns -1 for a kind that is not in the current layout, such as
// RowAdvance while permit is off.
long TAVONetProtectViewController::rowOf(Row kind, bool permitOpen) {
    for (long row = 0; row < (permitOpen ? 6 : 5); ++row)
        if (rowKind(row, permitOpen) == kind) return row;
    return -1;
}

// The screen counts as safe only when all four checks pass: permit on, anti-intruder on, WiFi
// strength 4 and a set admin password. This choice sets both the background and the figure color.
bool TAVONetProtectViewController::isSafe() const {
    return permitNetOpen_ != 0 && antiWiFiBruder_ != 0 && wifiPasswordStrength_ == 4 && adminPasswordOK_;
}

void TAVONetProtectViewController::changeBackgroundColorAnimated(bool animated) {
    TAVOSafetyStyle::paint(*gradientView_, isSafe() ? TAVOSafetyStyle::safeGradient() : TAVOSafetyStyle::warningGradient(), animated);
    // The label is rebuilt because its figure color depends on isSafe.
    if (scanningLabel_) updateScanningLabel(scanResult_);
}

ns::AttributedStringPtr TAVONetProtectViewController::passwordStatusText(int strength) {
    // Any strength other than 2, 3 or 4 reads as very low in warning red. A strength of 2 is low
    // and also red.
    const char* value = "very low";
    ui::Color color = TAVOSafetyStyle::warningRed();
    if (strength == 2) value = "low";
    else if (strength == 3) value = "middle", color = TAVOSafetyStyle::quietGrey();
    else if (strength == 4) value = "high", color = TAVOSafetyStyle::safeGreen();
    const std::string prefix = TAVOLocalizedString("security:");
    auto text = TAVOSafetyStyle::styled(prefix + TAVOLocalizedString(value), ui::Font::systemFontOfSize(12), TAVOSafetyStyle::quietGrey());
    // The prefix is measured in UTF-16 units, the units the attributed string's ranges use, so
    // only the value part takes the strength color.
    const std::size_t start = ns::utf16::length(prefix);
    LXCommodityStyleModifiers::setTextColor(*text, color, ns::makeRange(start, text->length() - start));
    LXCommodityStyleModifiers::setTextAlignment(*text, ct::TextAlignment::Right, ct::LineBreakMode::CharWrapping);
    return text;
}

ns::AttributedStringPtr TAVONetProtectViewController::adminStatusText() {
    auto text = TAVOSafetyStyle::styled(TAVOLocalizedString("dangerous"), ui::Font::systemFontOfSize(12), TAVOSafetyStyle::warningRed());
    LXCommodityStyleModifiers::setTextAlignment(*text, ct::TextAlignment::Right, ct::LineBreakMode::CharWrapping);
    return text;
}

ui::TableViewCellPtr TAVONetProtectViewController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // The kind is worked out from the current permit value, so the same index can be a different
    // row after a flip.
    const Row kind = rowKind(indexPath.row, permitNetOpen_ != 0);
    // Icon names use two-digit numbers, so 3 becomes safe_ic_fcw03.
    auto icon = [](int number) { return ui::Image::imageNamed(ns::format("safe_ic_fcw%02ld", static_cast<long>(number))); };
    ui::TableViewCellPtr cell;
    if (kind == RowTitle) {
        cell = table.dequeueReusableCellWithIdentifier(kTitleCell);
        if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kTitleCell);
        cell->textLabel()->setText(TAVOLocalizedString("4 layer protection"));
        cell->textLabel()->setTextAlignment(ui::TextAlignment::Center);
        // In the rows' own size: the cell's larger default cuts the heading.
        cell->textLabel()->setFont(ui::Font::boldSystemFontOfSize(kHeadingFontSize));
    } else if (kind == RowPermit || kind == RowAdvance || kind == RowAntiIntruder) {
        auto sw = std::dynamic_pointer_cast<TAVOSettingSwitchCell>(table.dequeueReusableCellWithIdentifier(kSwitchCell));
        // Set-up that never changes is done only when the cell is first made. Reused cells keep
        // it.
        if (!sw) {
            sw = TAVOSettingSwitchCell::create(ui::TableViewCellStyle::Default, kSwitchCell);
            sw->setManualLayout(true);
            sw->iconImage()->setContentMode(ui::ContentMode::ScaleAspectFit);
            sw->iconImage()->setFrame(cg::RectMake(0, 0, kIconSide, kIconSide));
        }
        // The delegate is set on every reuse, so switch changes reach onSwithChanged.
        sw->setDelegate(self<TAVONetProtectViewController>());
        if (kind == RowPermit) {
            sw->settingTitle()->setText(TAVOLocalizedString("notify new connected devices"));
            sw->switchControl()->setOn(permitNetOpen_ != 0);
            sw->iconImage()->setImage(icon(1));
        } else if (kind == RowAdvance) {
            sw->settingTitle()->setText(TAVOLocalizedString("notify new connected devices advance"));
            sw->switchControl()->setOn(permitNetAdvanceOpen_ != 0);
            sw->iconImage()->setImage(transparentIcon(kIconSide));
        } else {
            sw->settingTitle()->setText(TAVOLocalizedString("anti WiFi intruder"));
            sw->switchControl()->setOn(antiWiFiBruder_ != 0);
            sw->iconImage()->setImage(icon(2));
        }
        cell = sw;
    } else {
        auto select = std::dynamic_pointer_cast<TAVOSettingSelectCell>(table.dequeueReusableCellWithIdentifier(kPasswordCell));
        if (!select) {
            select = TAVOSettingSelectCell::create(ui::TableViewCellStyle::Default, kPasswordCell);
            select->setManualLayout(true);
            select->iconImage()->setContentMode(ui::ContentMode::ScaleAspectFit);
            select->iconImage()->setFrame(cg::RectMake(0, 0, kIconSide, kIconSide));
        }
        if (kind == RowWiFiPassword) {
            select->settingTitle()->setText(TAVOLocalizedString("WiFi password"));
            select->arrowView()->setHidden(false);
            select->statusLabel()->setAttributedText(passwordStatusText(wifiPasswordStrength_));
            select->iconImage()->setImage(icon(3));
        } else {
            // With the admin password set, the row shows no status and no arrow, and
            // didSelectRowAtIndexPath opens nothing for it.
            select->settingTitle()->setText(TAVOLocalizedString(adminPasswordOK_ ? "admin password has been set" : "no admin password"));
            select->arrowView()->setHidden(adminPasswordOK_);
            select->statusLabel()->setAttributedText(adminPasswordOK_ ? ns::AttributedString::create("") : adminStatusText());
            select->iconImage()->setImage(icon(4));
        }
        cell = select;
    }
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    // Every row except the first draws a separator line along its top edge.
    showTopSeparatorLine(cell, indexPath.row != 0, indexPath);
    return cell;
}

void TAVONetProtectViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const Row kind = rowKind(indexPath.row, permitNetOpen_ != 0);
    ui::ViewControllerPtr screen;
    // Only the WiFi password row, and the admin row while no admin password is set, open another
    // screen. The screen is looked up by its class name.
    if (kind == RowWiFiPassword) screen = TAVOScreenClassRegistry::create("TAVOWiFiPwdViewController");
    else if (kind == RowAdminPassword && !adminPasswordOK_) screen = TAVOScreenClassRegistry::create("TAVORouterAdminPwdViewController");
    auto nav = navigationController();
    if (screen && nav) nav->pushViewController(screen, true);
}

void TAVONetProtectViewController::reloadRow(Row kind) {
    const long row = rowOf(kind, permitNetOpen_ != 0);
    // A kind that is not currently shown gives -1 and reloads nothing.
    if (row >= 0) tableView_->reloadRowsAtIndexPaths({ui::IndexPath{0, row}}, ui::TableViewRowAnimation::None);
}

// --- Switching -------------------------------------------------------------

void TAVONetProtectViewController::onSwithChanged(ToggleSwitch& switchControl, TAVOSettingSwitchCell& cell) {
    // The row comes from the cell's position in the table, so the kind follows the current row
    // layout. A cell that is no longer in the table is ignored.
    auto path = tableView_->indexPathForCell(cell.self<TAVOSettingSwitchCell>());
    if (!path) return;
    const Row kind = rowKind(path->row, permitNetOpen_ != 0);
    if (!isRouterAvailable()) {
        // Nothing is sent, so the row shows the router's value again.
        reloadRow(kind);
        return;
    }
    const int on = switchControl.isOn() ? 1 : 0;
    auto facade = TAVOAccountManager::shareInstance();
    std::int32_t result = 0;
    if (kind == RowPermit) result = facade->setPermitState(on);
    else if (kind == RowAdvance) result = facade->setAdvancedPermitState(on);
    else if (kind == RowAntiIntruder) result = facade->setAntiWiFiBruder(on);
    else return;
    // The toast stays until an answer handler or failed dismisses it.
    showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("router setting in progress"), false);
    sent(result, kind);
}

void TAVONetProtectViewController::sent(std::int32_t result, Row kind) {
    // Any result other than 0 or kTAVONothingSent means the request went out, and the listeners
    // will finish it.
    if (result != 0 && result != kTAVONothingSent) return;
    // Refused before sending: its failure names no switch, so fail this one,
    // unless the provider's own failure (posted first) has already done so.
    std::weak_ptr<TAVONetProtectViewController> weak = self<TAVONetProtectViewController>();
    // A result of 0 is reported with the fixed code -100000. kTAVONothingSent keeps its own value.
    const auto message = getErrMsgFromObject(TAVORequestAnswers::refusalError(result == 0 ? -100000 : result));
    // Takes the failure count now and checks it again on the main queue later. If a failure
    // handler ran in between, the count has moved and this refusal is dropped.
    const unsigned failuresBefore = failuresHandled_;
    dispatch::Queue::main()->async([weak, kind, message, failuresBefore] {
        auto screen = weak.lock();
        if (screen && screen->failuresHandled_ == failuresBefore) screen->failed(kind, message);
    });
}

// An answer without a dictionary param changes no value, but the row is still reloaded and the
// toast dismissed. The new value is also written back to the shared status, which is read when the
// screen loads.
void TAVONetProtectViewController::permitAnswered(const ns::Dictionary& userInfo) {
    const ns::Value& param = userInfo["param"];
    if (param.isDictionary()) {
        const int before = permitNetOpen_;
        permitNetOpen_ = param["need_permit"].intValue();
        auto lisener = listener();
        if (auto status = lisener ? lisener->status() : nullptr; status && status->staticInfo) status->staticInfo->need_permit = permitNetOpen_;
        changeBackgroundColorAnimated(true);
        // The advanced row comes and goes only with a real flip, so a
        // repeated answer never breaks the row count.
        if ((before != 0) != (permitNetOpen_ != 0)) {
            tableView_->beginUpdates();
            if (permitNetOpen_ != 0) {
                // Index 2 is where rowKind places the advanced row while permit is on.
                tableView_->insertRowsAtIndexPaths({ui::IndexPath{0, 2}}, ui::TableViewRowAnimation::Automatic);
            } else {
                // Closing permit also clears this screen's advanced flag.
                permitNetAdvanceOpen_ = 0;
                tableView_->deleteRowsAtIndexPaths({ui::IndexPath{0, 2}}, ui::TableViewRowAnimation::Automatic);
            }
            tableView_->endUpdates();
        }
    }
    reloadRow(RowPermit);
    dismissToast();
}

void TAVONetProtectViewController::advanceAnswered(const ns::Dictionary& userInfo) {
    const ns::Value& param = userInfo["param"];
    if (param.isDictionary()) {
        // The "sw" parameter holds the new state of the advanced switch.
        permitNetAdvanceOpen_ = param["sw"].intValue();
        auto lisener = listener();
        if (auto status = lisener ? lisener->status() : nullptr; status && status->safeSwitch)
            status->safeSwitch->visitor_auto_switch = permitNetAdvanceOpen_;
        changeBackgroundColorAnimated(true);
    }
    reloadRow(RowAdvance);
    dismissToast();
}

void TAVONetProtectViewController::intruderAnswered(const ns::Dictionary& userInfo) {
    const ns::Value& param = userInfo["param"];
    // Answers for other protection types arrive on the same request and change nothing here, but
    // the row is still reloaded and the toast dismissed.
    if (param.isDictionary() && param["type"].intValue() == TAVOProtectionTypeWiFiIntruder) {
        antiWiFiBruder_ = param["sw"].intValue();
        auto lisener = listener();
        if (auto status = lisener ? lisener->status() : nullptr; status && status->safeSwitch)
            status->safeSwitch->stat_brute_attack_switch = antiWiFiBruder_;
        changeBackgroundColorAnimated(true);
    }
    reloadRow(RowAntiIntruder);
    dismissToast();
}

// Counts the failure so that a refusal still waiting in sent is dropped. Reloads the row to show
// the last known value and dismisses the toast. An empty message shows no error.
void TAVONetProtectViewController::failed(Row kind, const std::string& message) {
    ++failuresHandled_;
    reloadRow(kind);
    dismissToast();
    if (!message.empty()) showError(message);
}

void TAVONetProtectViewController::showError(const std::string& message) {
    // Falls back to a generic text when the message is empty.
    showToast(CustomizedHUDTypeWarning, message.empty() ? TAVOLocalizedString("fail to set router setting") : message);
}
