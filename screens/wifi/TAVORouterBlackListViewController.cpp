/*
 * Shows the devices on the router's blacklist and lets each be restored. viewDidLoad registers the
 * answer listeners and only then sends the list query. The query's answer rebuilds devicesList_,
 * and updateView shows either the table or the blank indicator. A restore button in a cell calls
 * back into restoreButtonClick, which sends a restore for that device's MAC. The restore's answer
 * names the MAC it was for, and every device with that MAC is removed from the list.
 */
#include "screens/wifi/TAVORouterBlackListViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "management/facade/TAVOAccountManager.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/records/TAVORouterBlackDevicesList.h"
#include "protocol/requests/catalogue/TAVORouterPermitDeviceRequest.h"
#include "protocol/requests/catalogue/TAVORouterQueryBlackListRequest.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {
constexpr const char* kCellId = "deviceCell";
}

void TAVORouterBlackListViewController::viewDidLoad() {
    TAVORefreshTableViewController::viewDidLoad();
    navBar()->setTitle(TAVOLocalizedString("black device list"));
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    observeAnswers();
    requestBlackList();
}

void TAVORouterBlackListViewController::observeAnswers() {
    auto self = this->self<TAVORouterBlackListViewController>();
    TAVORequestAnswers::listen<TAVORouterQueryBlackListRequest>(
        self,
        [this](const ns::Value& result, const ns::Dictionary&) {
            dismissLoading();
            // The list is cleared first, so a result that is not a device list, or holds no array,
            // leaves the screen empty. Entries that do not convert to a device are skipped.
            devicesList_.clear();
            if (auto list = result.as<TAVORouterBlackDevicesList>(); list && list->devicesList.isArray())
                for (const auto& value : list->devicesList.asArray())
                    if (auto device = value.as<TAVORouterJoiningDevice>()) devicesList_.push_back(device);
            updateView();
        },
        [this](const TAVOErrorPtr& error, const ns::Dictionary&) {
            dismissLoading();
            // A failed query keeps the previous devicesList_ and redraws it.
            queryBlacklistError(getErrMsgFromObject(error));
        });
    TAVORequestAnswers::listen<TAVORouterPermitDeviceRequest>(
        self,
        [this](const ns::Value&, const ns::Dictionary& userInfo) {
            dismissToast();
            // Restores may overlap: the answer names the device it is for,
            // which need not be the last one tapped.
            const std::string mac = userInfo["param"]["mac"].stringValue();
            std::vector<TAVORouterJoiningDevicePtr> kept;
            for (const auto& device : devicesList_)
                if (device->end_mac != mac) kept.push_back(device);
            devicesList_ = std::move(kept);
            if (restoreDevice_ && restoreDevice_->end_mac == mac) restoreDevice_ = nullptr;
            updateView();
        },
        [this](const TAVOErrorPtr& error, const ns::Dictionary&) {
            // A failure without an error object passes an empty text, which becomes the
            // restore-failure message. The list stays unchanged.
            restoreDeviceError(error ? getErrMsgFromObject(error) : std::string());
        });
}

void TAVORouterBlackListViewController::requestBlackList() {
    const std::int32_t result = TAVOAccountManager::shareInstance()->queryBlacklist();
    // A negative result means nothing was sent, so no loading indicator is shown and the current
    // list is redrawn with a warning.
    if (result < 0) {
        queryBlacklistError("");
        return;
    }
    showLoading();
}

void TAVORouterBlackListViewController::queryBlacklistError(const std::string& text) {
    showToast(CustomizedHUDTypeWarning, text.empty() ? TAVOLocalizedString(kCommonServerErrorKey) : text);
    updateView();
}

void TAVORouterBlackListViewController::restoreButtonClick(TAVOBlackDeviceItemCell& cell) {
    // restoreDevice_ is overwritten even when the cell has no device; in that case nothing is
    // sent.
    restoreDevice_ = cell.device();
    if (restoreDevice_) requestRestoreDevice(restoreDevice_->end_mac);
}

void TAVORouterBlackListViewController::requestRestoreDevice(const std::string& mac) {
    const std::int32_t result = TAVOAccountManager::shareInstance()->restoreFromBlacklist(mac);
    if (result < 0) {
        // A restore that cannot be sent shows the common server-error text rather than the
        // restore-failure text.
        queryBlacklistError("");
        return;
    }
    // The spinner stays up until the success answer dismisses the toast or a warning replaces it.
    showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("restore device in progress"), false);
}

void TAVORouterBlackListViewController::restoreDeviceError(const std::string& text) {
    showToast(CustomizedHUDTypeWarning, text.empty() ? TAVOLocalizedString("fail to restore device from blacklist") : text);
}

void TAVORouterBlackListViewController::updateView() {
    // Nothing is redrawn until isReachMinTimeout() holds.
    if (!isReachMinTimeout()) return;
    const bool empty = devicesList_.empty();
    blankIndicator()->setHidden(!empty);
    tableView()->setHidden(empty);
    // The table is reloaded only while it is visible.
    if (!empty) tableView()->reloadData();
}

ui::TableViewCellPtr TAVORouterBlackListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                              const ui::IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<TAVOBlackDeviceItemCell>(table.dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) cell = TAVOBlackDeviceItemCell::create(kCellId);
    // The delegate is set on every pass, because a newly created cell has none.
    cell->setDelegate(self<TAVORouterBlackListViewController>());
    showSeparatorLine(cell, true, ip, table);
    // A row outside the list leaves the cell's device as it was.
    if (ip.row >= 0 && ip.row < static_cast<long>(devicesList_.size()))
        cell->setDevice(devicesList_[static_cast<std::size_t>(ip.row)]);
    return cell;
}

void TAVORouterBlackListViewController::willDisplayCell(ui::TableView&, const ui::TableViewCellPtr& cell,
                                                        const ui::IndexPath&) {
    cell->setBackgroundColor(ui::Color::whiteColor());
}
