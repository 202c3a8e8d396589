/*
 * Shows the router's current 2.4G channel, 5G channel and 2.4G bandwidth as a three-row list, and
 * pushes a selection screen for the row tapped. Each time the screen appears, the values are read
 * again from the status listener's 2.4G and 5G configs. They are turned into display text through
 * TAVORouterInfoStringConverter. Titles, values and the choice made on tap are all matched by the
 * item's position in the list, so the three lists must stay in the same order.
 */
#include "screens/wifi/TAVOWiFiAdvancedSettingViewController.h"

#include "core/app/TAVOLocalizedString.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screens/wifi/TAVOChannelSelectViewController.h"
#include "screens/wifi/TAVORouterInfoStringConverter.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {

// Used as both the top and bottom content inset. setupTableView also starts the scroll offset at
// its negative, so the first row is not hidden under the inset.
constexpr double kInset = 22;
constexpr double kHeaderHeight = 22;
constexpr double kTitleFontSize = 15;
constexpr double kValueFontSize = 12;

// The number a status value holds, or -1 when the router did not send it.
int presentNumber(const ns::Value& value) { return value.isNilOrNull() ? -1 : value.intValue(); }

}  // namespace

void TAVOWiFiAdvancedSettingViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    view()->setBackgroundColor(backgroundColor());
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(TAVOLocalizedString("advanced options"));
    setupTableView();
}

void TAVOWiFiAdvancedSettingViewController::setupTableView() {
    advanceSettingTB_ = ui::TableView::create(contentViewFrame(), ui::TableViewStyle::Plain);
    advanceSettingTB_->setBackgroundColor(backgroundColor());
    advanceSettingTB_->separatorStyle = 0;
    advanceSettingTB_->showsVerticalScrollIndicator = false;
    advanceSettingTB_->setContentInset(cg::EdgeInsets{kInset, 0, kInset, 0});
    // Scrolled to the top, the list starts below its inset.
    advanceSettingTB_->setContentOffset(cg::PointMake(0, -kInset));
    auto self = this->self<TAVOWiFiAdvancedSettingViewController>();
    advanceSettingTB_->setDataSource(self);
    advanceSettingTB_->setTableDelegate(self);
    view()->addSubview(advanceSettingTB_);
}

// Every appearance resets the indices to -1 and reads them again, so a value chosen on the pushed
// selection screen shows here when the user comes back.
void TAVOWiFiAdvancedSettingViewController::viewWillAppear(bool animated) {
    TAVOWIFIViewControler::viewWillAppear(animated);
    initData();
    loadData();
    advanceSettingTB_->reloadData();
}

void TAVOWiFiAdvancedSettingViewController::initData() {
    twoChannelIndex_ = -1;
    fiveChannelIndex_ = -1;
    twoBandWidthIndex_ = -1;
}

void TAVOWiFiAdvancedSettingViewController::loadData() {
    settingLBData_ = {"2.4G信道选择", "5G 信道选择", "2.4G频宽选择"};
    auto status = listener() ? listener()->status() : nullptr;
    // A band's channel prefers the value set on the router (wifi_channel_set). Only when that is
    // absent does it use wifi_channel, and it gives -1 when that is missing too or when the band's
    // config is null.
    auto channelOf = [](const std::shared_ptr<TAVORouterNgConfig>& config) {
        if (!config) return -1;
        return config->wifi_channel_set.isNilOrNull() ? presentNumber(config->wifi_channel) : config->wifi_channel_set.intValue();
    };
    twoChannelIndex_ = channelOf(status ? status->twoGConfig : nullptr);
    fiveChannelIndex_ = channelOf(status ? status->fiveGConfig : nullptr);
    // The bandwidth index is read only when the 2.4G config carries wifi_bandwidth_set. Otherwise
    // it keeps the -1 that initData left, and the converter is asked for index -1.
    showBandWidth_ = status && status->twoGConfig && !status->twoGConfig->wifi_bandwidth_set.isNilOrNull();
    if (showBandWidth_) twoBandWidthIndex_ = status->twoGConfig->wifi_bandwidth_set.intValue();
    // The values line up by position with the three titles above; cellForRowAtIndexPath and
    // didSelectRowAtIndexPath both depend on that order.
    settingData_ = {TAVORouterInfoStringConverter::getTwogChannelStringByIndex(twoChannelIndex_),
                    TAVORouterInfoStringConverter::getFivegChannelStringByIndex(fiveChannelIndex_),
                    TAVORouterInfoStringConverter::getBandWidthStringByIndex(twoBandWidthIndex_)};
}

ui::TableViewCellPtr TAVOWiFiAdvancedSettingViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                  const ui::IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, kCellIdentifier);
    // White rows on the grey page.
    cell->setBackgroundColor(ui::Color::whiteColor());
    showSeparatorLine(cell, true, ip, table);
    const std::size_t item = itemIndex(ip);
    cell->textLabel()->setFont(ui::Font::systemFontOfSize(kTitleFontSize));
    // An item past the end of either list gets empty text rather than an out-of-range read.
    cell->textLabel()->setText(item < settingLBData_.size() ? settingLBData_[item] : "");
    cell->detailTextLabel()->setFont(ui::Font::systemFontOfSize(kValueFontSize));
    cell->detailTextLabel()->setText(item < settingData_.size() ? settingData_[item] : "");
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

// Only section 1 has a 22-point gap above it; every other section gets no header.
std::optional<double> TAVOWiFiAdvancedSettingViewController::heightForHeaderInSection(ui::TableView&, long section) {
    return section == 1 ? kHeaderHeight : 0.0;
}

ui::ViewPtr TAVOWiFiAdvancedSettingViewController::viewForHeaderInSection(ui::TableView& table, long section) {
    if (section != 1) return nullptr;
    auto header = ui::View::create(cg::RectMake(0, 0, table.bounds().size.width, kHeaderHeight));
    header->setBackgroundColor(ui::Color::clearColor());
    return header;
}

void TAVOWiFiAdvancedSettingViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) {
    table.deselectRowAtIndexPath(ip, false);
    const std::size_t item = itemIndex(ip);
    auto choice = TAVOChannelSelectViewController::create();
    choice->titleStr = item < settingLBData_.size() ? settingLBData_[item] : "";
    // Any item other than 0 or 1 falls through to the bandwidth choice.
    switch (item) {
        case 0:
            choice->type = TAVOChannelSelectViewController::TwoGChannel;
            choice->selectIndex = twoChannelIndex_;
            break;
        case 1:
            choice->type = TAVOChannelSelectViewController::FiveGChannel;
            // The 5G list on the next screen uses its own indexing, so the router's channel index
            // is converted before it is handed over. The 2.4G channel and bandwidth indices are
            // passed unchanged.
            choice->selectIndex = TAVORouterInfoStringConverter::getViewFivegIndexByServerIndex(fiveChannelIndex_);
            break;
        default:
            choice->type = TAVOChannelSelectViewController::BandWidth;
            choice->selectIndex = twoBandWidthIndex_;
            break;
    }
    // With no navigation controller, the choice screen is built but never shown.
    if (auto navigation = navigationController()) navigation->pushViewController(choice, true);
}
