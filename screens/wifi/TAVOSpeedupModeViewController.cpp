/*
 * Screen for speeding up one device on the router: a gradient and speed-up header above a table of
 * connected devices. viewDidLoad lays out the views, registers the request answers and asks for
 * the device list; the list answer filters and orders the devices, then requests the device
 * already being accelerated, whose answer flags it and moves it to the top. Tapping a row's button
 * asks the account manager to accelerate or cancel by MAC, and loading_ refuses further taps until
 * an answer or failure comes back. Answers find their row by MAC, and the header shows the first
 * device in the list flagged isInSpeedup.
 */
#include "screens/wifi/TAVOSpeedupModeViewController.h"

#include <algorithm>
#include <cctype>

#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVOWIFIUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/Format.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/records/TAVORouterJoiningDevicesList.h"
#include "protocol/requests/catalogue/TAVOCancelAccelerateRequest.h"
#include "protocol/requests/catalogue/TAVOGetAccelerateDeviceRequest.h"
#include "protocol/requests/catalogue/TAVORouterAccelerateDevice.h"
#include "protocol/requests/catalogue/TAVORouterQueryDeviceListRequest.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {

constexpr const char* kCellId = "speedupcell identifier";
constexpr double kSectionTitleX = 13;

// Case-insensitive, so "AA:bb" matches "aa:BB"; the unsigned char cast keeps tolower defined for
// bytes above 127.
bool sameMac(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Answers carry the sent request's parameters, so the MAC tells which device the answer concerns.
std::string sentMac(const ns::Dictionary& userInfo) { return userInfo["param"]["mac"].stringValue(); }

}  // namespace

void TAVOSpeedupModeViewController::viewDidLoad() {
    TAVORefreshTableViewController::viewDidLoad();
    const cg::Rect b = view()->bounds();
    gradientView_ = TAVOGradientView::create(cg::RectMake(0, 0, b.size.width, kHeaderHeight));
    gradientView_->changeTopLeftColor(ui::Color::rgb255(132, 209, 126), ui::Color::rgb255(10, 167, 75), false, nullptr);
    // Index 0 puts the gradient behind every other subview, with the header stacked just above it.
    view()->insertSubviewAtIndex(gradientView_, 0);

    navBar()->setBgImage(nullptr);
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleBackArrow);
    navBar()->setTitle(TAVOLocalizedString("speed up single device"), ui::Color::whiteColor());

    headerView_ = TAVOSpeedupHeaderView::create(gradientView_->frame());
    headerView_->setBackgroundColor(ui::Color::clearColor());
    view()->insertSubviewAbove(headerView_, gradientView_);

    const cg::Rect content = contentViewFrame();
    const double top = cg::RectGetMaxY(headerView_->frame());
    // The table fills from the header's bottom to the bottom of the content area.
    const cg::Rect tableFrame = cg::RectMake(0, top, b.size.width, cg::RectGetMaxY(content) - top);
    tableView()->setFrame(tableFrame);
    tableView()->setBackgroundColor(ui::Color::clearColor());
    view()->bringSubviewToFront(navBar());
    blankIndicator()->setFrame(tableFrame);
    loadingAttachedView_ = ui::View::create(tableFrame);
    view()->insertSubviewBelow(loadingAttachedView_, tableView());

    // Listeners are registered before the list is requested.
    observeAnswers();
    getDevicesList();
    updateHeaderView();
    // The table stays hidden behind the loading indicator until updateView decides between it and
    // the blank indicator.
    tableView()->setHidden(true);
    showLoading();

    auto center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<TAVOSpeedupModeViewController> weak = self<TAVOSpeedupModeViewController>();
    // On returning to the foreground the header is handed the stored speed-up device again,
    // starting its animation if it had stopped; the weak reference keeps the observer from holding
    // the controller alive.
    becomeActiveObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ns::UIApplicationDidBecomeActiveNotification, {}, nullptr,
                                           [weak](const ns::NotificationPtr&) {
                                               auto s = weak.lock();
                                               if (!s || !s->speedupDevice_) return;
                                               s->headerView_->setDevice(s->speedupDevice_);
                                               s->tableView()->reloadData();
                                           }));
}

void TAVOSpeedupModeViewController::observeAnswers() {
    auto self = this->self<TAVOSpeedupModeViewController>();
    const auto serverError = [this](const TAVOErrorPtr& error, const ns::Dictionary&) {
        showServerError(getErrMsgFromObject(error));
    };
    TAVORequestAnswers::listen<TAVORouterQueryDeviceListRequest>(
        self,
        [this](const ns::Value& result, const ns::Dictionary&) {
            std::vector<TAVORouterJoiningDevicePtr> devices;
            // Anything that is not an array of devices yields an empty list.
            if (auto list = result.as<TAVORouterJoiningDevicesList>(); list && list->devicesList.isArray())
                for (const auto& value : list->devicesList.asArray())
                    if (auto d = value.as<TAVORouterJoiningDevice>()) devices.push_back(d);
            reloadDevices(devices);
            (void)TAVOAccountManager::shareInstance()->getAcceleratingDevice();
            dismissLoading();
        },
        [this](const TAVOErrorPtr& error, const ns::Dictionary&) {
            dismissLoading();
            showServerError(getErrMsgFromObject(error));
        });
    TAVORequestAnswers::listen<TAVOGetAccelerateDeviceRequest>(
        self,
        [this](const ns::Value& mac, const ns::Dictionary&) {
            const long row = getDeviceByMac(mac.stringValue());
            // A MAC not in the list is ignored.
            if (row == kNoRow) return;
            auto device = devicesList_[static_cast<std::size_t>(row)];
            device->isInSpeedup = true;
            speedupDevice_ = device;
            // Swapping with row 0 brings the accelerated device to the top; the former top row
            // takes its old place.
            std::swap(devicesList_[0], devicesList_[static_cast<std::size_t>(row)]);
            tableView()->reloadData();
            updateHeaderView();
        },
        serverError);
    TAVORequestAnswers::listen<TAVORouterAccelerateDevice>(
        self, [this](const ns::Value&, const ns::Dictionary& info) { accelerated(sentMac(info)); },
        [this](const TAVOErrorPtr& error, const ns::Dictionary& info) {
            const long row = getDeviceByMac(sentMac(info));
            // The failed row's spinner is stopped before the error is shown.
            if (row != kNoRow) setRowLoading(row, false);
            showServerError(getErrMsgFromObject(error));
            loading_ = false;
        });
    TAVORequestAnswers::listen<TAVOCancelAccelerateRequest>(
        self, [this](const ns::Value&, const ns::Dictionary& info) { cancelled(sentMac(info)); },
        [this](const TAVOErrorPtr& error, const ns::Dictionary&) {
            showServerError(getErrMsgFromObject(error));
            loading_ = false;
        });
}

void TAVOSpeedupModeViewController::getDevicesList() { (void)TAVOAccountManager::shareInstance()->getDeviceList(); }

std::string TAVOSpeedupModeViewController::phoneAddress() const { return TAVOWIFIUtility::getIPAddress(true); }

void TAVOSpeedupModeViewController::reloadDevices(const std::vector<TAVORouterJoiningDevicePtr>& devices) {
    const std::string phone = phoneAddress();
    std::vector<TAVORouterJoiningDevicePtr> kept;
    TAVORouterJoiningDevicePtr phoneRecord;
    for (const auto& d : devices) {
        // Devices with net_control of 0 are left out.
        if (!d || d->net_control == 0) continue;
        const bool wired = d->is_wifi == 0;
        // Wireless devices are kept only at connect_point 0 or 2; wired devices regardless.
        if (!wired && d->connect_point != 0 && d->connect_point != 2) continue;
        kept.push_back(d);
        // The phone's own record is the wireless device with the phone's IPv4; with several, the
        // last one wins.
        if (!wired && d->end_ipv4 == phone) phoneRecord = d;
    }
    if (phoneRecord) {
        // The phone goes to the front with the rest in order: [A, P, B] becomes [P, A, B].
        kept.erase(std::find(kept.begin(), kept.end(), phoneRecord));
        kept.insert(kept.begin(), phoneRecord);
    }
    devicesList_ = std::move(kept);
    tableView()->reloadData();
}

long TAVOSpeedupModeViewController::getDeviceByMac(const std::string& mac) const {
    for (std::size_t i = 0; i < devicesList_.size(); ++i)
        if (sameMac(devicesList_[i]->end_mac, mac)) return static_cast<long>(i);
    // The first match wins; kNoRow when no device has the MAC.
    return kNoRow;
}

TAVORouterJoiningDevicePtr TAVOSpeedupModeViewController::getSpeedupDevice(
    const std::vector<TAVORouterJoiningDevicePtr>& devices) {
    for (const auto& d : devices)
        if (d->isInSpeedup) return d;
    return nullptr;
}

void TAVOSpeedupModeViewController::updateHeaderView() { headerView_->setDevice(getSpeedupDevice(devicesList_)); }

void TAVOSpeedupModeViewController::setRowLoading(long row, bool loading) {
    auto cell = std::dynamic_pointer_cast<TAVOSpeedupDeviceTableViewCell>(
        tableView()->cellForRowAtIndexPath(ui::IndexPath{0, row}));
    if (cell) cell->setIsLoading(loading);
}

void TAVOSpeedupModeViewController::buttonIsClick(TAVOSpeedupDeviceTableViewCell& cell) {
    if (loading_) return;
    auto device = cell.device();
    // Without a MAC nothing is sent and loading_ stays clear.
    if (!device || device->end_mac.empty()) return;
    loading_ = true;
    auto facade = TAVOAccountManager::shareInstance();
    if (device->isInSpeedup) {
        (void)facade->cancelAcceleratingDevice(device->end_mac);
        return;
    }
    cell.setIsLoading(true);
    (void)facade->accelerateDevice(device->end_mac);
}

void TAVOSpeedupModeViewController::accelerated(const std::string& mac) {
    const long a = getDeviceByMac(mac);
    if (a != kNoRow) {
        setRowLoading(a, false);
        // The previous speed-up device's row, if it is still listed.
        const long b = speedupDevice_ ? getDeviceByMac(speedupDevice_->end_mac) : kNoRow;
        if (b != kNoRow) devicesList_[static_cast<std::size_t>(b)]->isInSpeedup = false;
        auto device = devicesList_[static_cast<std::size_t>(a)];
        device->isInSpeedup = true;
        speedupDevice_ = device;
        // The new device takes the old one's place, or row 0 when there was none: with the old at
        // 0 and the new at 3, they swap.
        const long place = b != kNoRow ? b : 0;
        std::swap(devicesList_[static_cast<std::size_t>(place)], devicesList_[static_cast<std::size_t>(a)]);
        tableView()->reloadData();
        // After kScrollToTopDelay the table scrolls to its first point so the moved row is in
        // view.
        scrollTimer_.start(kScrollToTopDelay, false, [this] { tableView()->scrollRectToVisible(cg::RectMake(0, 0, 1, 1), true); });
        updateHeaderView();
    }
    // Cleared even when the MAC is unknown, so taps are not blocked for good.
    loading_ = false;
}

void TAVOSpeedupModeViewController::cancelled(const std::string& mac) {
    const long row = getDeviceByMac(mac);
    if (row != kNoRow) {
        devicesList_[static_cast<std::size_t>(row)]->isInSpeedup = false;
        speedupDevice_ = nullptr;
        // reloadDevices assigns to devicesList_, so it gets a copy rather than the list being
        // replaced; the phone returns to the front and the rest keep their current order.
        reloadDevices(std::vector<TAVORouterJoiningDevicePtr>(devicesList_));
        updateHeaderView();
    }
    loading_ = false;
}

void TAVOSpeedupModeViewController::updateView() {
    // Does nothing until isReachMinTimeout() reports true.
    if (!isReachMinTimeout()) return;
    const bool empty = devicesList_.empty();
    // The blank indicator shows exactly when the list is empty, and the table otherwise.
    blankIndicator()->setHidden(!empty);
    tableView()->setHidden(empty);
    if (!empty) tableView()->reloadData();
    updateHeaderView();
}

ui::TableViewCellPtr TAVOSpeedupModeViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                          const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<TAVOSpeedupDeviceTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) {
        cell = TAVOSpeedupDeviceTableViewCell::create(kCellId);
        // Only newly made cells get the delegate; reused cells already have it.
        cell->setDelegate(self<TAVOSpeedupModeViewController>());
    }
    showSeparatorLine(cell, true, ip, table);
    // Rows beyond the list get a cell with no device set.
    if (ip.row < 0 || ip.row >= static_cast<long>(devicesList_.size())) return cell;
    auto device = devicesList_[static_cast<std::size_t>(ip.row)];
    cell->setDevice(device);
    // Marks the cell whose IPv4 equals the phone's address, wired or not.
    cell->setIsLocal(device->end_ipv4 == phoneAddress());
    return cell;
}

ui::ViewPtr TAVOSpeedupModeViewController::viewForHeaderInSection(ui::TableView& table, long) {
    auto header = ui::View::create(cg::RectMake(0, 0, table.bounds().size.width, kSectionHeaderHeight));
    header->setBackgroundColor(backgroundColor());
    auto label = ui::Label::create(cg::RectMake(kSectionTitleX, 0, header->bounds().size.width - kSectionTitleX,
                                                kSectionHeaderHeight));
    label->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextColor(ui::Color::white(0.4));
    label->setFont(ui::Font::systemFontOfSize(13));
    // The title shows the row count, as "label (N)".
    label->setText(ns::format("%@ (%d)", TAVOLocalizedString("current connecting devices"),
                              static_cast<int>(devicesList_.size())));
    header->addSubview(label);
    return header;
}

void TAVOSpeedupModeViewController::willDisplayCell(ui::TableView&, const ui::TableViewCellPtr& cell,
                                                    const ui::IndexPath&) {
    cell->setBackgroundColor(ui::Color::whiteColor());
}
