/*
 * Shows the router's devices in up to three sections: unfamiliar devices awaiting approval, family
 * and guest. TAVODeviceListSections rebuilds these from each poll, and a footer leads to the black
 * list. TAVODeviceEngine runs the polling and the per-device operations and reports through
 * operationOK and operationNG. Slide buttons and the unfamiliar cell's buttons pick an operation
 * by index, and `currentHandlingDevice_` holds the device until the answer arrives. A rename and a
 * speed limit show on the device before the router answers. `pendingRename_` and `sentLimit_` keep
 * what is needed to reapply the change after a poll or undo it on failure. `openCellDevice_` keeps
 * one swiped-open row across reloads, and scrolling closes it.
 */
#include "screens/wifi/TAVODevicesListViewController.h"

#include <algorithm>

#include "core/app/TAVOImageGetter.h"
#include "core/app/TAVOLocalizedString.h"
#include "core/app/TAVOWIFIUtility.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Perform.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewAnimation.h"
#include "protocol/records/TAVORouterJoiningDevicesList.h"
#include "screens/wifi/TAVORouterBlackListViewController.h"
#include "uikit/SlideUtilityButtons.h"
#include "widgets/MATextFieldAlertView.h"
#include "widgets/TAVOCellIndicator.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {

// There is one reuse identifier per cell class, so a dequeued cell always casts to the class its
// section needs. The blank identifier serves the empty state.
constexpr const char* kUnfamiliarCellId = "unfarmiliarCell";
constexpr const char* kFamilyCellId = "deviceCell";
constexpr const char* kGuestCellId = "guestCell";
constexpr const char* kBlankCellId = "blank cell";

constexpr double kFooterIndicatorY = 22;
constexpr double kFooterIndicatorHeight = 43;
constexpr double kFooterSideInset = 13;
constexpr double kLineHeight = 0.5;
constexpr long kLineLeftCap = 2;
constexpr double kHeaderFontSize = 13;

// The speed-limit dialog.
constexpr double kDialogHeight = 182;
// Dialog layout: a header of icon and name, a switch row from y 56 to 92, then the inputs from 92
// for 90 points. 92 + 90 equals `kDialogHeight` (182).
constexpr double kDialogSide = 15;
constexpr double kDialogIconSide = 36;
constexpr double kDialogNameFontSize = 20;
constexpr double kDialogRowY = 56;
constexpr double kSwitchWidth = 60;
constexpr double kSwitchY = 10;
constexpr double kDialogLabelFontSize = 18;
constexpr double kDialogUnitFontSize = 16;
constexpr double kBottomViewY = 92;
constexpr double kBottomViewHeight = 90;
// Input rows are spaced by this height, putting them at y 5 and 50 inside the bottom view.
constexpr double kInputRowHeight = 45;
constexpr double kInputLabelWidth = 98;
// The unit's column holds "KB/s" in the unit's font with a little room; the
// field beside it takes the rest, which holds the seven digits of the
// longest limit without cutting them.
constexpr double kUnitWidth = 38;
constexpr double kFocusDelay = 0.1;

ui::Color grey255(int value) { return ui::Color::rgb255(value, value, value); }
ui::Color green() { return ui::Color::rgb255(76, 200, 31); }

// Gives the same name the device cell shows, used in dialog headers and result toasts.
std::string nameOf(const TAVORouterJoiningDevice& device) {
    return TAVOImageGetter::getShowNameFromDevice({device.alias, device.end_type_id, device.end_type, device.end_name});
}

// Stretches the separator image sideways from a 2-point cap. A missing image leaves an empty line
// view.
ui::ImageViewPtr separatorLine(const cg::Rect& frame, unsigned mask) {
    auto image = ui::Image::imageNamed("seperator_line");
    auto line = ui::ImageView::createWithImage(image ? image->stretchableImageWithLeftCapWidth(kLineLeftCap, 0) : nullptr);
    line->setFrame(frame);
    line->setAutoresizingMask(mask);
    return line;
}

// A number of digits as an int that cannot overflow (above every limit).
long long digitsValue(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        // Reading stops at the first non-digit. "305" goes 3, 30, 305, while "12a3" gives 12 and
        // "" gives 0.
        if (c < '0' || c > '9') break;
        // The clamp keeps `value * 10` far inside `long long` for any input length.
        value = std::min<long long>(value * 10 + (c - '0'), 1LL << 40);
    }
    return value;
}

ui::LabelPtr dialogLabel(const std::string& text, const cg::Rect& frame, double fontSize) {
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFontOfSize(fontSize));
    label->setTextColor(ui::Color::white(0.4));
    label->setBackgroundColor(ui::Color::clearColor());
    return label;
}

}  // namespace

// ---- building and polling ----

void TAVODevicesListViewController::viewDidLoad() {
    // The table stays hidden behind the loading indicator until polling answers.
    TAVORefreshTableViewController::viewDidLoad();
    navBar()->setTitle(TAVOLocalizedString("device list"));
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    buildFooter();

    deviceEngine_ = TAVODeviceEngine::create();
    deviceEngine_->delegate = self<TAVODevicesListViewController>();
    tableView()->setHidden(true);
    showLoading();
}

// Reuses a TAVOCellIndicator as a white full-width button. Its background images are removed and
// its text and arrow are moved to `kFooterSideInset` from the edges. One line marks the button's
// top edge and another the footer's bottom.
void TAVODevicesListViewController::buildFooter() {
    const double width = tableView()->bounds().size.width;
    auto footer = ui::View::create(cg::RectMake(0, 0, width, kFooterHeight));
    auto indicator = TAVOCellIndicator::create(cg::RectMake(0, kFooterIndicatorY, width, kFooterIndicatorHeight));
    auto button = indicator->bgButton();
    button->addTarget(self<TAVODevicesListViewController>(), &TAVODevicesListViewController::openBlackList,
                      "openBlackList", ui::ControlEventTouchUpInside);
    button->setBackgroundImage(nullptr, ui::ControlStateNormal);
    button->setBackgroundImage(nullptr, ui::ControlStateHighlighted);
    button->setBackgroundColor(ui::Color::whiteColor());
    button->setFrame(indicator->bounds());
    auto content = indicator->content();
    content->setText(TAVOLocalizedString("black device list"));
    content->setTextColor(grey255(51));
    cg::Rect contentFrame = content->frame();
    contentFrame.origin.x = kFooterSideInset;
    content->setFrame(contentFrame);
    cg::Rect arrow = indicator->appender()->frame();
    arrow.origin.x = width - kFooterSideInset - arrow.size.width;
    indicator->appender()->setFrame(arrow);
    footer->addSubview(indicator);
    footer->addSubview(separatorLine(cg::RectMake(0, kFooterIndicatorY, width, kLineHeight),
                                     ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleTopMargin));
    footer->addSubview(separatorLine(cg::RectMake(0, kFooterHeight - 1, width, kLineHeight),
                                     ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleBottomMargin));
    tableView()->setTableFooterView(footer);
}

void TAVODevicesListViewController::viewWillAppear(bool animated) {
    TAVORefreshTableViewController::viewWillAppear(animated);
    // Resetting `isFirst_` on every appearance means the first poll after returning dismisses the
    // loading indicator and reports a failure. Later quiet polls stay silent on failure.
    isFirst_ = true;
    deviceEngine_->startQueryDevicesListQuitely();
}

void TAVODevicesListViewController::viewWillDisappear(bool animated) {
    TAVORefreshTableViewController::viewWillDisappear(animated);
    // Polling stops while the screen is not shown.
    deviceEngine_->endQueryDevicesListQuitely();
}

void TAVODevicesListViewController::openBlackList() {
    if (auto nav = navigationController())
        nav->pushViewController(ui::ViewController::make<TAVORouterBlackListViewController>(), true);
}

// The phone's own address identifies the local device among family rows.
std::string TAVODevicesListViewController::phoneAddress() const { return TAVOWIFIUtility::getIPAddress(true); }

void TAVODevicesListViewController::seperateFamilyAndGuestList(const ns::Value& devices) {
    // A poll can still carry the old alias while a rename awaits its answer, so the pending alias
    // is laid over the fresh lists.
    sections_ = TAVODeviceListSections::seperateFamilyAndGuestList(devices, phoneAddress());
    if (pendingRename_) setAliasOfDevice(pendingRename_->mac, pendingRename_->alias);
}

void TAVODevicesListViewController::showError(const std::string& text) { showToast(CustomizedHUDTypeWarning, text); }

// The blank indicator shows only when no section holds a device.
bool TAVODevicesListViewController::shouldShowBlackIndicator() { return sections_.isEmpty(); }

// Quiet poll answers refresh the lists. A full list answer also restarts quiet polling. Every
// other operation goes to operationSucceeded. A reply that isn't a device list is treated as an
// empty value.
void TAVODevicesListViewController::operationOK(TAVODeviceEngine&, int operation, const ns::Value& data) {
    auto reply = data.as<TAVORouterJoiningDevicesList>();
    if (operation == TAVODeviceEngine::DeviceListQuietly) {
        if (isFirst_) dismissLoading();
        isFirst_ = false;
        seperateFamilyAndGuestList(reply ? reply->devicesList : ns::Value());
        tableView()->reloadData();
        return;
    }
    if (operation == TAVODeviceEngine::DeviceList) {
        seperateFamilyAndGuestList(reply ? reply->devicesList : ns::Value());
        deviceEngine_->startQueryDevicesListQuitely();
        tableView()->reloadData();
        return;
    }
    operationSucceeded(operation);
}

void TAVODevicesListViewController::operationNG(TAVODeviceEngine&, int operation, const std::string& errMsg) {
    if (operation == TAVODeviceEngine::DeviceListQuietly) {
        // After the first answer, a failed quiet poll is ignored, so a passing network gap shows
        // no toast.
        if (!isFirst_) return;
        dismissLoading();
        showError(errMsg);
        isFirst_ = false;
        return;
    }
    // A refused speed limit must not be copied onto the device by a later success.
    if (operation == TAVODeviceEngine::SetSpeedLimit) sentLimit_.reset();
    if (operation == TAVODeviceEngine::RenameDevice && pendingRename_) {
        // The router kept the old name: show it again.
        const PendingRename failed = *pendingRename_;
        // `failed` is a copy because reset() destroys the optional's contents.
        pendingRename_.reset();
        setAliasOfDevice(failed.mac, failed.previousAlias);
        tableView()->reloadData();
    }
    showError(errMsg);
}

// ---- table ----

long TAVODevicesListViewController::numberOfSectionsInTableView(ui::TableView&) { return sections_.numberOfSections(); }

long TAVODevicesListViewController::numberOfRowsInSection(ui::TableView&, long section) {
    // An empty list still has one row, which holds the blank cell.
    if (sections_.isEmpty()) return 1;
    const auto kind = sections_.kindOfSection(section);
    return kind ? static_cast<long>(sections_.listOf(*kind).size()) : 0;
}

std::optional<double> TAVODevicesListViewController::heightForHeaderInSection(ui::TableView&, long) {
    // The empty state has no header, so the blank row can fill the table.
    return sections_.isEmpty() ? 0 : kHeaderHeight;
}

ui::ViewPtr TAVODevicesListViewController::viewForHeaderInSection(ui::TableView&, long section) {
    const auto kind = sections_.kindOfSection(section);
    if (!kind) return nullptr;
    // Picks the header key by section kind. The device count follows in parentheses, and the
    // leading spaces indent the text.
    const char* title = *kind == TAVODeviceListSections::Kind::Unfamiliar ? "unfarmilion networks"
                        : *kind == TAVODeviceListSections::Kind::Family   ? "family networks"
                                                                          : "guest networks";
    auto label = ui::Label::create();
    label->setFont(ui::Font::systemFontOfSize(kHeaderFontSize));
    label->setTextColor(ui::Color::white(0.4));
    label->setBackgroundColor(backgroundColor());
    label->setText(ns::format("    %@ (%d)", TAVOLocalizedString(title),
                              static_cast<int>(sections_.listOf(*kind).size())));
    return label;
}

// The row fills the visible table. A 600-point table with insets 64 and 0 gives 536, never less
// than `kRowHeight`.
double TAVODevicesListViewController::emptyRowHeight(ui::TableView& table) {
    const cg::EdgeInsets inset = table.contentInset();
    return std::max(kRowHeight, table.bounds().size.height - inset.top - inset.bottom);
}

std::optional<double> TAVODevicesListViewController::heightForRowAtIndexPath(ui::TableView& table,
                                                                            const ui::IndexPath&) {
    return sections_.isEmpty() ? emptyRowHeight(table) : kRowHeight;
}

ui::TableViewCellPtr TAVODevicesListViewController::blankCell(ui::TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kBlankCellId);
    if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kBlankCellId);
    cell->setBackgroundColor(ui::Color::clearColor());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    auto blank = blankIndicator();
    // The empty state as every list shows it: picture and text centred in
    // the row, which is as tall as the table.
    blank->setFrame(cg::RectMake(0, 0, table.bounds().size.width, emptyRowHeight(table)));
    blank->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    // While the loading indicator exists, the empty picture stays hidden so it doesn't show under
    // the spinner.
    blank->setHidden(loadingIndicator() != nullptr);
    cell->contentView()->addSubview(blank);
    return cell;
}

ui::TableViewCellPtr TAVODevicesListViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                          const ui::IndexPath& ip) {
    if (sections_.isEmpty()) return blankCell(table);
    const auto kind = sections_.kindOfSection(ip.section);
    auto device = sections_.deviceAt(ip.section, ip.row);
    // If a section or row no longer resolves to a device, a blank cell is returned instead of a
    // device row.
    if (!kind || !device) return blankCell(table);
    auto self = this->self<TAVODevicesListViewController>();
    const auto tablePtr = std::static_pointer_cast<ui::TableView>(table.self<ui::View>());

    // Unfamiliar rows report buttons through the click delegate and are never marked local.
    if (*kind == TAVODeviceListSections::Kind::Unfamiliar) {
        auto cell = std::dynamic_pointer_cast<TAVOUnfamiliarCell>(table.dequeueReusableCellWithIdentifier(kUnfamiliarCellId));
        if (!cell) cell = TAVOUnfamiliarCell::create(kUnfamiliarCellId);
        cell->setClickDelegate(self);
        cell->setDevice(device);
        cell->setIsLocal(false);
        cell->setCellHeight(kRowHeight);
        showSeparatorLine(cell, true, ip, table);
        return cell;
    }

    const bool family = *kind == TAVODeviceListSections::Kind::Family;
    const char* identifier = family ? kFamilyCellId : kGuestCellId;
    auto cell = std::dynamic_pointer_cast<TAVODeviceItemCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = TAVODeviceItemCell::create(identifier);
    cell->setEventDelegate(self);
    showSeparatorLine(cell, true, ip, table);
    cell->setDevice(device);
    cell->setCellHeight(kRowHeight);
    if (family) {
        // A row is local only if it is the first family row and its IPv4 address matches the
        // phone's.
        cell->setIsLocal(ip.row == 0 && device->end_ipv4 == phoneAddress());
        cell->setTag(ip.row);
    } else {
        cell->setIsLocal(false);
    }
    configureSwipe(cell, ip.row, ip.section, family);
    return cell;
}

// The appearance block runs later, so it captures weak pointers and looks up the buttons at that
// time. A local family row gets the two admin buttons, and every other row gets buttons chosen by
// its device. Because cells are reused, each row's slide state is reset here: only the row showing
// `openCellDevice_` is reopened, without animation, and the arrow turns to match.
void TAVODevicesListViewController::configureSwipe(const TAVODeviceItemCellPtr& cell, long row, long section,
                                                   bool isFamily) {
    std::weak_ptr<TAVODevicesListViewController> weakSelf = self<TAVODevicesListViewController>();
    std::weak_ptr<TAVODeviceItemCell> weakCell = cell;
    cell->setAppearanceWithBlock(
        [weakSelf, weakCell, row, section, isFamily] {
            auto screen = weakSelf.lock();
            auto c = weakCell.lock();
            if (!screen || !c) return;
            c->setLeftUtilityButtons({});
            c->setRightUtilityButtons(isFamily && c->isLocal() ? screen->adminRightButtons()
                                                                : screen->rightButtons(row, section));
            c->setDelegate(screen);
            c->setContainingTableView(screen->tableView());
        },
        true);
    const bool open = openCellDevice_ && cell->device() && openCellDevice_->isEqual(*cell->device());
    cell->setSWCellState(open ? SlideCellState::Right : SlideCellState::Center, false);
    cell->changeIndicatorState(!open);
}

void TAVODevicesListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, true);
}

void TAVODevicesListViewController::willDisplayCell(ui::TableView&, const ui::TableViewCellPtr& cell,
                                                    const ui::IndexPath&) {
    // The blank cell is see-through over the page, and device rows are white.
    cell->setBackgroundColor(sections_.isEmpty() ? ui::Color::clearColor() : ui::Color::whiteColor());
}

void TAVODevicesListViewController::scrollViewDidScroll(ui::ScrollView&) {
    // Any scroll forgets the open row, and the reload then returns every row to Center through
    // configureSwipe.
    if (!openCellDevice_) return;
    openCellDevice_ = nullptr;
    tableView()->reloadData();
}

// ---- open rows ----

void TAVODevicesListViewController::swipeableTableViewCellScrollingToState(SlideTableViewCell& cell,
                                                                           SlideCellState state) {
    // Only device item cells are tracked. Unfamiliar cells never set `openCellDevice_`.
    auto* deviceCell = dynamic_cast<TAVODeviceItemCell*>(&cell);
    if (!deviceCell) return;
    // Any state other than Center counts as open. Opening a row replaces the remembered device, so
    // at most one row is kept open.
    if (state != SlideCellState::Center) {
        openCellDevice_ = deviceCell->device();
        deviceCell->changeIndicatorState(false);
        return;
    }
    // Closing a row other than the remembered one leaves `openCellDevice_` as it is.
    if (openCellDevice_ && deviceCell->device() && openCellDevice_->isEqual(*deviceCell->device()))
        openCellDevice_ = nullptr;
    deviceCell->changeIndicatorState(true);
}

void TAVODevicesListViewController::cellEvent(TAVODeviceItemCell& cell, int event) {
    // Arrow taps from the cell become animated slides, the arrow on the right opening the
    // right-hand buttons.
    if (event == TAVODeviceItemCell::kEventOpen)
        cell.setSWCellState(SlideCellState::Right, true);
    else if (event == TAVODeviceItemCell::kEventClose)
        cell.setSWCellState(SlideCellState::Center, true);
}

void TAVODevicesListViewController::swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SlideTableViewCell& cell,
                                                                                                std::size_t index) {
    // Holds a strong reference so the cell lives until its buttons are hidden, whatever
    // clickButtonInCell does.
    auto keep = cell.self<SlideTableViewCell>();
    clickButtonInCell(cell, static_cast<int>(index));
    cell.hideUtilityButtonsAnimated(false);
}

void TAVODevicesListViewController::unfamiliarCellDidSelectButtonAtIndex(TAVOUnfamiliarCell& cell, int index) {
    clickButtonInCell(cell, index);
}

// ---- operations ----

std::vector<ui::ButtonPtr> TAVODevicesListViewController::adminRightButtons() const {
    // Buttons 0 (rename) and 1 (limit) only. The phone's own device has no third, blocking action.
    std::vector<ui::ButtonPtr> buttons;
    sl_addUtilityButtonWithColor(buttons, green(), TAVOLocalizedString("change the nick name"));
    sl_addUtilityButtonWithColor(buttons, grey255(102), TAVOLocalizedString("limit speed"));
    return buttons;
}

// Button 0 renames a device whose `net_control` is not 0 and allows one whose `net_control` is 0.
// Button 1 limits. Button 2 depends on the device: a Wi-Fi device gets black list, a wired one
// gets restore at `net_control` 2 or kick out at 3, and any other wired device gets no button 2.
// clickButtonInCell reads the indices the same way.
std::vector<ui::ButtonPtr> TAVODevicesListViewController::rightButtons(long row, long section) const {
    auto device = sections_.deviceAt(section, row);
    if (!device) return {};
    std::vector<ui::ButtonPtr> buttons;
    sl_addUtilityButtonWithColor(
        buttons, green(),
        TAVOLocalizedString(device->net_control != 0 ? "change the nick name" : "allow the connection"));
    sl_addUtilityButtonWithColor(buttons, grey255(142), TAVOLocalizedString("limit speed"));
    const char* third = nullptr;
    if (device->is_wifi != 0)
        third = "add to black list";
    else if (device->net_control == 2)
        third = "restore the connection";
    else if (device->net_control == 3)
        third = "kick out the connection";
    if (third) sl_addUtilityButtonWithColor(buttons, grey255(85), TAVOLocalizedString(third));
    return buttons;
}

void TAVODevicesListViewController::clickButtonInCell(SlideTableViewCell& cell, int index) {
    // The device is found from the cell's current index path, not from a captured row, so a reload
    // since the swipe can't act on the wrong row. Devices without a MAC are ignored.
    const auto ip = tableView()->indexPathForCell(cell.self<ui::TableViewCell>());
    if (!ip) return;
    auto device = sections_.deviceAt(ip->section, ip->row);
    if (!device || device->end_mac.empty()) return;
    currentHandlingDevice_ = device;
    auto* deviceCell = dynamic_cast<TAVODeviceItemCell*>(&cell);
    // Unfamiliar cells are not device item cells, so they always count as not local.
    const bool isLocal = deviceCell && deviceCell->isLocal();
    switch (index) {
        case 0:
            if (isLocal || device->net_control != 0)
                changeNickNameQuery(device);
            else
                requestOperation(TAVODeviceEngine::TrustDevice);
            break;
        case 1:
            showLimitSpeedAlertView();
            break;
        case 2:
            // For Wi-Fi devices, button 2 kicks a device whose `net_control` is not 0 and denies
            // one whose `net_control` is 0.
            if (device->is_wifi != 0)
                requestOperation(device->net_control != 0 ? TAVODeviceEngine::KickDevice : TAVODeviceEngine::DenyDevice);
            else if (device->net_control == 2)
                requestOperation(TAVODeviceEngine::OpenDevice);
            else if (device->net_control == 3)
                requestOperation(TAVODeviceEngine::CloseDevice);
            break;
        default:
            break;
    }
}

void TAVODevicesListViewController::requestOperation(int code, const std::optional<std::string>& text) {
    // The result stays -1 when no device is held or the code has no engine call, and that counts
    // as not sent.
    std::int32_t result = -1;
    const std::string mac = currentHandlingDevice_ ? currentHandlingDevice_->end_mac : std::string();
    if (currentHandlingDevice_) {
        switch (code) {
            case TAVODeviceEngine::KickDevice: result = deviceEngine_->kickDevice(mac); break;
            case TAVODeviceEngine::OpenDevice: result = deviceEngine_->openDevice(mac); break;
            case TAVODeviceEngine::CloseDevice: result = deviceEngine_->closeDevice(mac); break;
            case TAVODeviceEngine::TrustDevice: result = deviceEngine_->trustDevice(mac); break;
            case TAVODeviceEngine::DenyDevice: result = deviceEngine_->denyDevice(mac); break;
            case TAVODeviceEngine::RenameDevice: result = deviceEngine_->renameDevice(mac, text.value_or("")); break;
            default: break;
        }
    }
    // Once sent, a spinner shows until operationOK or operationNG answers.
    if (result >= 0) {
        showToastAutoDismiss(CustomizedHUDTypeSpinningCircle, TAVOLocalizedString("device operation in progress"), false);
        return;
    }
    // If the request went nowhere, the rename already shown is undone and the device is forgotten.
    if (pendingRename_) {
        setAliasOfDevice(pendingRename_->mac, pendingRename_->previousAlias);
        pendingRename_.reset();
    }
    currentHandlingDevice_ = nullptr;
    showToast(CustomizedHUDTypeWarning, TAVOLocalizedString("fail to do operation for device"));
}

// The change is applied to the held device and to every listed device with the same MAC. These can
// be different objects once a poll has rebuilt the lists.
void TAVODevicesListViewController::changeDevice(const std::string& mac,
                                                 const std::function<void(TAVORouterJoiningDevice&)>& change) {
    if (currentHandlingDevice_ && currentHandlingDevice_->end_mac == mac) change(*currentHandlingDevice_);
    for (const auto* list : {&sections_.needAllowList, &sections_.devicesList, &sections_.guestsList})
        for (const auto& device : *list)
            if (device->end_mac == mac) change(*device);
}

void TAVODevicesListViewController::setAliasOfDevice(const std::string& mac, const std::string& alias) {
    changeDevice(mac, [&alias](TAVORouterJoiningDevice& device) { device.alias = alias; });
}

// Kick, deny and trust take the device out of the lists. Open and close change its `net_control`.
// A rename clears the pending record, and a limit or cancel updates the mark and speeds. The toast
// text names the device where the device and its name are known. With no text, the operation
// spinner is dismissed.
void TAVODevicesListViewController::operationSucceeded(int code) {
    const auto device = currentHandlingDevice_;
    const std::string name = device ? nameOf(*device) : std::string();
    std::string text;
    switch (code) {
        case TAVODeviceEngine::KickDevice:
        case TAVODeviceEngine::DenyDevice:
        case TAVODeviceEngine::TrustDevice:
            // Without a held device there is no text, so the spinner is dismissed and nothing
            // changes.
            if (!device) break;
            if (!name.empty())
                text = ns::format(TAVOLocalizedString(code == TAVODeviceEngine::TrustDevice ? "%@ has been allowed"
                                                                                             : "%@ has added to black list"),
                                  name);
            sections_.removeDevice(*device);
            currentHandlingDevice_ = nullptr;
            break;
        case TAVODeviceEngine::OpenDevice:
        case TAVODeviceEngine::CloseDevice: {
            if (!device) break;
            const bool open = code == TAVODeviceEngine::OpenDevice;
            if (!name.empty())
                text = ns::format(
                    TAVOLocalizedString(open ? "%@ has been allowed to visit network" : "%@ limit to visit network"), name);
            // Opening sets 3, so the next swipe offers kick out. Closing sets 2, which offers
            // restore.
            changeDevice(device->end_mac, [open](TAVORouterJoiningDevice& d) { d.net_control = open ? 3 : 2; });
            currentHandlingDevice_ = nullptr;
            break;
        }
        case TAVODeviceEngine::RenameDevice:
            pendingRename_.reset();
            text = TAVOLocalizedString("nick name has been modified");
            break;
        case TAVODeviceEngine::SetSpeedLimit:
        case TAVODeviceEngine::CancelSpeedLimit: {
            const bool limited = code == TAVODeviceEngine::SetSpeedLimit;
            // The limits go with the mark: the dialog reopened before the
            // next poll shows what the router now keeps (none once cancelled).
            std::optional<SentLimit> sent;
            // The sent values are used only if they were sent for this same device. For example,
            // {A, 100, 200} with device A gives upload 100 and download 200. A limit with no
            // matching record keeps the old speeds, and a cancel sets both to 0.
            if (limited && sentLimit_ && device && sentLimit_->mac == device->end_mac) sent = sentLimit_;
            sentLimit_.reset();
            if (device)
                changeDevice(device->end_mac, [limited, sent](TAVORouterJoiningDevice& d) {
                    d.isLimitSpeed = limited;
                    if (sent) {
                        d.uploadSpeed = sent->up;
                        d.downloadSpeed = sent->down;
                    } else if (!limited) {
                        d.uploadSpeed = d.downloadSpeed = 0;
                    }
                });
            text = TAVOLocalizedString(limited ? "limit speed success" : "cancel limit speed success");
            break;
        }
        default:
            break;
    }
    if (!text.empty())
        showToast(CustomizedHUDTypeInfo, text);
    else
        dismissToast();
    tableView()->reloadData();
}

// ---- rename ----

void TAVODevicesListViewController::changeNickNameQuery(const TAVORouterJoiningDevicePtr& device) {
    // The modify handler marks `accepted` only when the field has text. An empty field shows a
    // warning over the alert instead.
    auto alert = MATextFieldAlertView::create(TAVOLocalizedString("change the nick name for dialog title"));
    alert->inputView()->setPlaceholder(TAVOLocalizedString("placeholder for changing nick name"));
    // The flag is shared because the rename happens in the dismiss handler, after the button
    // handler has run.
    auto accepted = std::make_shared<bool>(false);
    alert->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel,
                              [](const MATextFieldAlertViewPtr&) { return std::string(); });
    alert->addButtonWithTitle(
        TAVOLocalizedString("modify"), MAAlertViewButtonTypeDefault, [accepted](const MATextFieldAlertViewPtr& a) {
            if (!a->inputView()->text().empty()) {
                *accepted = true;
                return std::string();
            }
            auto hud = CustomizedHUD::showHUDAddedTo(a, CustomizedHUDTypeWarning, true);
            if (hud) {
                hud->setLabelText(TAVOLocalizedString("input data cann't be nil"));
                hud->setRemoveFromSuperViewOnHide(true);
                hud->hideAfterDelay(true, kRenameWarningSeconds);
            }
            return std::string("error");
        });
    std::weak_ptr<TAVODevicesListViewController> weak = self<TAVODevicesListViewController>();
    std::weak_ptr<MATextFieldAlertView> weakAlert = alert;
    alert->setDidDismissHandler([weak, weakAlert, accepted, device](const MAAlertViewPtr&) {
        auto screen = weak.lock();
        auto a = weakAlert.lock();
        // A cancelled or empty dialog leaves `accepted` false, so nothing is renamed.
        if (!screen || !a || !*accepted) return;
        const std::string alias = a->inputView()->text();
        // The old alias is recorded before the new one is shown, so a refusal or an unsent request
        // can put it back.
        screen->pendingRename_ = PendingRename{device->end_mac, alias, device->alias};
        device->alias = alias;
        screen->setAliasOfDevice(device->end_mac, alias);
        screen->requestOperation(TAVODeviceEngine::RenameDevice, alias);
    });
    alert->show();
}

// ---- speed limit ----

ui::ViewPtr TAVODevicesListViewController::limitDialogContent(const TAVORouterJoiningDevicePtr& device) {
    // Builds the dialog and keeps its switch, input area and two fields as members, which are
    // replaced each time the dialog opens. The handlers read those members when it closes. The
    // inputs start hidden unless the device is already limited.
    const double width = MAAlertView::getContainerWidth();
    auto content = ui::View::create(cg::RectMake(0, 0, width, kDialogHeight));
    content->setBackgroundColor(ui::Color::clearColor());

    auto icon = ui::ImageView::createWithImage(device->is_wifi != 0
                                                   ? TAVOImageGetter::getDeviceModelIconById(device->end_type_id)
                                                   : ui::Image::imageNamed("device-list_pc"));
    icon->setFrame(cg::RectMake(kDialogSide, kDialogSide, kDialogIconSide, kDialogIconSide));
    content->addSubview(icon);
    // The name starts after the icon: 15 * 2 + 36 = 66.
    const double nameX = kDialogSide * 2 + kDialogIconSide;
    content->addSubview(dialogLabel(nameOf(*device), cg::RectMake(nameX, kDialogSide, width - nameX - kDialogSide, kDialogIconSide),
                                    kDialogNameFontSize));
    content->addSubview(separatorLine(cg::RectMake(0, kDialogRowY, width, kLineHeight), ui::ViewAutoresizingFlexibleWidth));

    auto row = ui::View::create(cg::RectMake(0, kDialogRowY, width, kBottomViewY - kDialogRowY));
    row->addSubview(dialogLabel(TAVOLocalizedString("speed controller"),
                                cg::RectMake(kDialogSide, kSwitchY, width - kSwitchWidth - 3 * kDialogSide, 30),
                                kDialogLabelFontSize));
    limitSwitch_ = ToggleSwitch::create(cg::RectMake(width - kDialogSide - kSwitchWidth, kSwitchY, kSwitchWidth, 26));
    limitSwitch_->setOn(device->isLimitSpeed, false);
    limitSwitch_->addTarget(self<TAVODevicesListViewController>(), &TAVODevicesListViewController::showLimitInputView,
                            "showLimitInputView", ui::ControlEventValueChanged);
    row->addSubview(limitSwitch_);
    content->addSubview(row);

    bottomView_ = ui::View::create(cg::RectMake(0, kBottomViewY, width, kBottomViewHeight));
    bottomView_->setHidden(!device->isLimitSpeed);
    auto self = this->self<TAVODevicesListViewController>();
    auto makeRow = [&](const char* labelKey, double y) {
        bottomView_->addSubview(dialogLabel(TAVOLocalizedString(labelKey),
                                            cg::RectMake(kDialogSide, y, kInputLabelWidth, 35), kDialogLabelFontSize));
        const double fieldX = kDialogSide + kInputLabelWidth;
        // The field takes what the label, unit and margin leave. With a 270-point container that
        // is 270 - 113 - 38 - 15 = 104.
        auto field = ui::TextField::create(cg::RectMake(fieldX, y, width - fieldX - kUnitWidth - kDialogSide, 35));
        field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
        field->setKeyboardType(ui::KeyboardType::NumberPad);
        field->setDelegate(self);
        bottomView_->addSubview(field);
        // The unit written as every speed on the screen writes it.
        bottomView_->addSubview(dialogLabel("KB/s", cg::RectMake(width - kUnitWidth - kDialogSide + 5, y, kUnitWidth, 35),
                                            kDialogUnitFontSize));
        return field;
    };
    // The two rows sit at y 5 and y 5 + 45 = 50 inside the bottom view.
    upSpeedField_ = makeRow("up speed label text", 5);
    downSpeedField_ = makeRow("down speed label text", 5 + kInputRowHeight);
    content->addSubview(bottomView_);
    return content;
}

void TAVODevicesListViewController::showLimitSpeedAlertView() {
    const auto device = currentHandlingDevice_;
    if (!device) return;
    auto alert = MAAlertView::createWithCustomView(limitDialogContent(device));
    limitSpeedAlertView_ = alert;
    std::weak_ptr<MAAlertView> weakAlert = alert;
    // Keeps the alert's container above the keyboard while the alert lives. After it is gone, the
    // lookup gives null.
    limitDialogLift_ = std::make_unique<KeyboardLift>(alert, [weakAlert]() -> ui::ViewPtr {
        auto shown = weakAlert.lock();
        return shown ? shown->containerView() : nullptr;
    });
    // An already limited device opens with its current limits filled in and the up field focused
    // after `kFocusDelay`.
    if (device->isLimitSpeed) {
        upSpeedField_->setText(ns::format("%d", device->uploadSpeed));
        downSpeedField_->setText(ns::format("%d", device->downloadSpeed));
        std::weak_ptr<ui::TextField> field = upSpeedField_;
        ns::performAfterDelay(self<TAVODevicesListViewController>(), "focusUpSpeedField", kFocusDelay, [field] {
            if (auto f = field.lock()) f->becomeFirstResponder();
        });
    }
    std::weak_ptr<TAVODevicesListViewController> weak = self<TAVODevicesListViewController>();
    auto accepted = std::make_shared<bool>(false);
    // Either button clears `showAlertView_`. Only confirming sets `accepted`.
    alert->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel, [weak](const MAAlertViewPtr&) {
        if (auto s = weak.lock()) s->showAlertView_ = false;
    });
    alert->addButtonWithTitle(TAVOLocalizedString("sure"), MAAlertViewButtonTypeDefault,
                              [weak, accepted](const MAAlertViewPtr&) {
                                  *accepted = true;
                                  if (auto s = weak.lock()) s->showAlertView_ = false;
                              });
    alert->setDidDismissHandler([weak, accepted, device](const MAAlertViewPtr&) {
        auto s = weak.lock();
        if (!s || !*accepted) return;
        // Reads the switch and fields of the most recent dialog at dismissal. Switched on, the
        // inputs are checked and sent. Switched off, any limit is cancelled.
        if (s->limitSwitch_->isOn())
            s->setLimitSpped(device, s->upSpeedField_->text(), s->downSpeedField_->text());
        else
            s->cancelLimnitSpeed(device);
    });
    alert->show();
}

void TAVODevicesListViewController::showLimitInputView(ui::Control&) {
    // Switched on, the inputs appear with the keyboard on the up field. Switched off, they hide
    // and both fields give up the keyboard.
    if (limitSwitch_->isOn()) {
        bottomView_->setHidden(false);
        upSpeedField_->becomeFirstResponder();
        return;
    }
    bottomView_->setHidden(true);
    showAlertView_ = false;
    upSpeedField_->resignFirstResponder();
    downSpeedField_->resignFirstResponder();
}

bool TAVODevicesListViewController::textFieldShouldBeginEditing(ui::TextField&) {
    // Set while a field is being edited and cleared when the dialog closes or the switch turns
    // off.
    showAlertView_ = true;
    return true;
}

bool TAVODevicesListViewController::shouldChangeCharactersInRange(ui::TextField& field, ns::Range range,
                                                                  const std::string& replacement) {
    // Lengths are counted in UTF-16 units, like the range. Text "1234" with one unit replaced by
    // "56" gives 4 - 1 + 2 = 5, which is accepted only if `kSpeedFieldMaxLength` allows 5.
    const std::size_t length = ns::utf16::length(field.text());
    const std::size_t removed = std::min(range.length, length);
    return length - removed + ns::utf16::length(replacement) <= kSpeedFieldMaxLength;
}

bool TAVODevicesListViewController::isAllNum(const std::string& text) {
    // An empty string passes. speedInputError rejects emptiness before this check runs.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> TAVODevicesListViewController::speedInputError(const std::string& up,
                                                                          const std::string& down) {
    // The first failing check wins, in this order: empty, non-digit, zero, then the up limit
    // before the down limit. "0" gives the minimum tip, and an up value over `kMaxSpeedKB` gives
    // the tip prefixed with the up label.
    if (up.empty() || down.empty()) return TAVOLocalizedString("speed verify tip min");
    if (!isAllNum(up) || !isAllNum(down)) return TAVOLocalizedString("speed must be number");
    const long long upValue = digitsValue(up), downValue = digitsValue(down);
    if (upValue <= 0 || downValue <= 0) return TAVOLocalizedString("speed verify tip min");
    if (upValue > kMaxSpeedKB)
        return ns::format("%@%@", TAVOLocalizedString("up speed label text"), TAVOLocalizedString("speed verify tip max"));
    if (downValue > kMaxSpeedKB)
        return ns::format("%@%@", TAVOLocalizedString("down speed label text"), TAVOLocalizedString("speed verify tip max"));
    return std::nullopt;
}

void TAVODevicesListViewController::setLimitSpped(const TAVORouterJoiningDevicePtr& device, const std::string& up,
                                                  const std::string& down) {
    if (auto error = speedInputError(up, down)) {
        showToast(CustomizedHUDTypeWarning, *error);
        return;
    }
    // After validation each value lies between 1 and `kMaxSpeedKB` before it is narrowed to int.
    const SentLimit limit{device->end_mac, static_cast<int>(digitsValue(up)), static_cast<int>(digitsValue(down))};
    // The limit is recorded only when the engine sent the request, for operationSucceeded to copy
    // onto the device.
    if (deviceEngine_->setSpeedLimit(limit.mac, limit.up, limit.down) >= 0) sentLimit_ = limit;
}

// The engine's result is ignored and nothing is recorded. On success, operationSucceeded clears
// the mark and sets both speeds to 0.
void TAVODevicesListViewController::cancelLimnitSpeed(const TAVORouterJoiningDevicePtr& device) {
    (void)deviceEngine_->cancelSpeedLimit(device->end_mac);
}
