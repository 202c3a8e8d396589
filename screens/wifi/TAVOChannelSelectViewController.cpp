/*
 * Lists either the 2G channels, the 5G channels or the bandwidth choices, depending on `type`. The
 * row at `selectIndex` gets a check image, and a tapped row is confirmed in an alert before it is
 * sent to the router through the account manager facade. The router's answer comes back through
 * the request-answer listeners registered in initData. On success, `currentSelectedIndex_` becomes
 * `selectIndex`, the table reloads and the cached router status gets the new value. On failure, an
 * error toast appears. A bandwidth change also puts up a restart countdown overlay, which removes
 * itself when its countdown times out.
 */
#include "screens/wifi/TAVOChannelSelectViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVOSetChannelRequest.h"
#include "protocol/requests/catalogue/TAVOSetWifiBandWidthRequest.h"
#include "screens/wifi/TAVORouterInfoStringConverter.h"
#include "uikit/MAAlertView.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {

constexpr double kInset = 22;
constexpr double kTitleFontSize = 15;
// Toast texts for a confirmed channel change and a confirmed bandwidth change.
constexpr const char* kChannelChanged = "信道切换成功";
constexpr const char* kBandWidthChanged = "频宽切换成功";

}  // namespace

// The order matters. Listeners are registered before anything can be sent, and the table must
// exist before loadData, which calls reloadData on `tableView_`.
void TAVOChannelSelectViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    view()->setBackgroundColor(backgroundColor());
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(titleStr);
    initData();
    setupTableView();
    loadData();
}

void TAVOChannelSelectViewController::initData() {
    auto self = this->self<TAVOChannelSelectViewController>();
    // Both requests share one failure handler, so a refusal only shows a toast. `selectIndex`, and
    // with it the check mark, stays where it was.
    TAVORequestAnswers::listen<TAVOSetChannelRequest>(
        self, [this](const ns::Value&, const ns::Dictionary&) { setChannelOK(); },
        [this](const TAVOErrorPtr& error, const ns::Dictionary&) { setFailed(error); });
    TAVORequestAnswers::listen<TAVOSetWifiBandWidthRequest>(
        self, [this](const ns::Value&, const ns::Dictionary&) { setBandWidthOK(); },
        [this](const TAVOErrorPtr& error, const ns::Dictionary&) { setFailed(error); });
}

void TAVOChannelSelectViewController::setupTableView() {
    tableView_ = ui::TableView::create(contentViewFrame(), ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(backgroundColor());
    // The table's own separators are turned off because each row draws its line through
    // showSeparatorLine in cellForRowAtIndexPath.
    tableView_->separatorStyle = 0;
    tableView_->showsVerticalScrollIndicator = false;
    tableView_->setContentInset(cg::EdgeInsets{kInset, 0, kInset, 0});
    // Scrolled to the top, the list starts below its inset.
    tableView_->setContentOffset(cg::PointMake(0, -kInset));
    auto self = this->self<TAVOChannelSelectViewController>();
    tableView_->setDataSource(self);
    tableView_->setTableDelegate(self);
    view()->addSubview(tableView_);
}

// Every type other than the two channel types gets the bandwidth list. The row index chosen here
// is what sendChoice later sends or maps.
void TAVOChannelSelectViewController::loadData() {
    switch (type) {
        case TwoGChannel: items_ = TAVORouterInfoStringConverter::twogChannelArray(); break;
        case FiveGChannel: items_ = TAVORouterInfoStringConverter::fivegChannelArray(); break;
        default: items_ = TAVORouterInfoStringConverter::bandWidthArry(); break;
    }
    tableView_->reloadData();
}

ui::TableViewCellPtr TAVOChannelSelectViewController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    // White rows on the grey page.
    cell->setBackgroundColor(ui::Color::whiteColor());
    showSeparatorLine(cell, true, ip, table);
    cell->textLabel()->setFont(ui::Font::systemFontOfSize(kTitleFontSize));
    // A row past the end of `items_` gets empty text rather than an out-of-range read.
    cell->textLabel()->setText(static_cast<std::size_t>(ip.row) < items_.size() ? items_[static_cast<std::size_t>(ip.row)] : "");
    // The check follows `selectIndex`, which only moves on a success answer, so the tick moves
    // after the router accepts and not on tap.
    cell->setAccessoryView(ip.row == selectIndex ? ui::ImageView::createWithImage(ui::Image::imageNamed(kCheckImageName))
                                                 : nullptr);
    return cell;
}

void TAVOChannelSelectViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, false);
    // The alert is asynchronous, so `currentSelectedIndex_` is already set when the user confirms.
    // It records the tapped row even if the user cancels. Only a success answer copies it into
    // `selectIndex`.
    changeChannel(static_cast<int>(ip.row));
    currentSelectedIndex_ = static_cast<int>(ip.row);
}

void TAVOChannelSelectViewController::changeChannel(int row) {
    // A row outside the list shows no alert and sends nothing.
    if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) return;
    // A weak pointer is used so that confirming after the screen is gone sends nothing.
    std::weak_ptr<TAVOChannelSelectViewController> weak = self<TAVOChannelSelectViewController>();
    auto alert = MAAlertView::create(TAVOLocalizedString("dialog reminder"),
                                     "是否切换为" + items_[static_cast<std::size_t>(row)] + "?");
    alert->addButtonWithTitle(TAVOLocalizedString("cancel"), MAAlertViewButtonTypeCancel, [](const MAAlertViewPtr&) {});
    alert->addButtonWithTitle(TAVOLocalizedString("sure"), MAAlertViewButtonTypeDefault, [weak, row](const MAAlertViewPtr&) {
        if (auto screen = weak.lock()) screen->sendChoice(row);
    });
    alert->show();
}

void TAVOChannelSelectViewController::sendChoice(int row) {
    auto facade = TAVOAccountManager::shareInstance();
    // Every refusal arrives as the request's failure notification.
    switch (type) {
        // The 2G list sends band 1 with the view row as the channel. The 5G list sends band 2 with
        // the row mapped to the router's index. The bandwidth list sends the row itself.
        case TwoGChannel: (void)facade->setWifiChannel(1, row); break;
        case FiveGChannel:
            (void)facade->setWifiChannel(2, TAVORouterInfoStringConverter::getServerFivegIndexByViewIndex(row));
            break;
        default: (void)facade->setWifiBandWidth(row, true); break;
    }
}

void TAVOChannelSelectViewController::setChannelOK() {
    showToast(CustomizedHUDTypeInfo, kChannelChanged);
    selectIndex = currentSelectedIndex_;
    tableView_->reloadData();
    // Without a listener or a status, only the toast and the check mark change.
    auto status = listener() ? listener()->status() : nullptr;
    if (!status) return;
    const bool fiveG = type == FiveGChannel;
    // The cache stores the same value that sendChoice sent. For example, 2G row 3 is stored as
    // "3", while a 5G row goes through getServerFivegIndexByViewIndex first.
    const int channel = fiveG ? TAVORouterInfoStringConverter::getServerFivegIndexByViewIndex(selectIndex) : selectIndex;
    if (auto config = fiveG ? status->fiveGConfig : status->twoGConfig) config->wifi_channel_set = std::to_string(channel);
}

void TAVOChannelSelectViewController::setBandWidthOK() {
    showToast(CustomizedHUDTypeInfo, kBandWidthChanged);
    selectIndex = currentSelectedIndex_;
    tableView_->reloadData();
    auto status = listener() ? listener()->status() : nullptr;
    // The bandwidth is written into the 2G config only.
    if (status && status->twoGConfig) status->twoGConfig->wifi_bandwidth_set = std::to_string(selectIndex);
    dismissToast();
    showRestartRouterIndicator();
}

void TAVOChannelSelectViewController::setFailed(const TAVOErrorPtr& error) {
    const std::string message = getErrMsgFromObject(error);
    // An error with no message text shows nothing.
    if (!message.empty()) showToast(CustomizedHUDTypeWarning, message);
}

void TAVOChannelSelectViewController::showRestartRouterIndicator() {
    // While an overlay is already up, another success does not stack a second one.
    if (countDownView_) return;
    countDownView_ = TAVORestartCountDownView::create(view()->bounds());
    countDownView_->startCountDown(kRestartSeconds);
    countDownView_->setIntroduceContent(TAVOLocalizedString("restart wifi progress"));
    countDownView_->setDelegate(self<TAVOChannelSelectViewController>());
    view()->addSubview(countDownView_);
}

// Clearing `countDownView_` lets a later bandwidth change show a new overlay.
void TAVOChannelSelectViewController::timeout(TAVOCountDownView&) {
    if (countDownView_) countDownView_->removeFromSuperview();
    countDownView_ = nullptr;
}
