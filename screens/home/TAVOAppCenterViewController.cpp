/*
 * Builds one picture tile per table entry, two to a row, in a scroll view under the navigation
 * bar. Each tile's image follows the router's state: the lights and Wi-Fi come from the account
 * manager's last status, and the radio power comes from answers to the radio power query.
 * viewDidLoad registers for those answers, and each viewWillAppear redraws the tiles and sends the
 * query again. A tap looks up the tool's screen by its class name in the registry. Screens that
 * take Wi-Fi state or radio power are handed the current value before the screen is pushed.
 */
#include "screens/home/TAVOAppCenterViewController.h"

#include <algorithm>
#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "platform/ui/Font.h"
#include "platform/ui/NavigationController.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/records/TAVORouterRadioPower.h"
#include "protocol/records/TAVORouterStatus.h"
#include "protocol/requests/catalogue/TAVORouterQueryRadioPower.h"
#include "widgets/TAVORadioPowerTaking.h"
#include "widgets/TAVOScreenClassRegistry.h"
#include "widgets/TAVOWiFiStateTaking.h"

namespace {

constexpr const char* kSizingImageName = "icon_wifi_open_indicator";
constexpr double kTileExtraHeight = 14;
constexpr double kRowGap = 35;
constexpr double kTitleTop = 10;
constexpr double kTitleHeight = 24;
constexpr double kTitleFontSize = 14;
constexpr int kTitleGrey = 51;

// This is null when there is no status listener or it holds no status yet; every caller treats
// null as off.
TAVORouterStatusPtr lastStatus() {
    const auto& lisener = TAVOAccountManager::shareInstance()->statusLisener();
    return lisener ? lisener->status() : nullptr;
}

// Only the strings "1" and "true" or a non-zero number count as on. Anything else, such as "0",
// "false" or another type, counts as off.
bool truthy(const ns::Value& v) {
    if (v.isString()) return v.stringValue() == "1" || v.stringValue() == "true";
    return v.isNumber() && v.integerValue() != 0;
}

}  // namespace

const std::vector<TAVOAppCenterViewController::Item>& TAVOAppCenterViewController::itemTable() {
    // The order matters: updateView reads index 0 as the lights, 1 as Wi-Fi and 2 as radio power,
    // and each tile's tag is its index here.
    static const std::vector<Item> table{
        {"pane light door", "icon_led_close_indicator", "icon_led_close_indicator", "TAVOPaneLEDDoorViewController"},
        {"WIFI door", "icon_wifi_open_indicator", "icon_wifi_open_indicator", "TAVOWIFIDoorViewController"},
        {"Radio power adjust", "icon_radio_indicator_3", "icon_radio_indicator_4", "TAVORadioPowerAdjustViewController"},
    };
    return table;
}

ui::ImagePtr TAVOAppCenterViewController::tabImage() const { return ui::Image::imageNamed("appcenter_tabbar"); }
ui::ImagePtr TAVOAppCenterViewController::tabSelectedImage() const { return ui::Image::imageNamed("appcenter_press_tabbar"); }
std::string TAVOAppCenterViewController::tabTitle() const { return TAVOLocalizedString("app center"); }

void TAVOAppCenterViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
    navBar()->setTitle(TAVOLocalizedString("app center"));
    dataSource_ = itemTable();
    loadItems();
    auto self = this->self<TAVOAppCenterViewController>();
    // Answers to the radio power query go to getRadioOK; the query itself is sent by getRadio on
    // each appearance.
    TAVORequestAnswers::listen<TAVORouterQueryRadioPower>(
        self, [this](const ns::Value& records, const ns::Dictionary&) { getRadioOK(records); }, nullptr);
}

void TAVOAppCenterViewController::loadItems() {
    const cg::Size size = view()->bounds().size;
    const double barHeight = navBar()->frame().size.height;
    internalView_ = ui::ScrollView::create(cg::RectMake(0, barHeight + kTilesTopGap, size.width, size.height - barHeight));
    view()->addSubview(internalView_);

    auto sizing = ui::Image::imageNamed(kSizingImageName);
    // A missing sizing image gives zero-sized tiles, and the margin becomes a third of the width.
    const double w = sizing ? sizing->size().width : 0;
    const double h = sizing ? sizing->size().height : 0;
    // The two columns share the free width evenly: the same space at both
    // screen edges and (give or take the odd point) between the tiles.
    const double margin = std::max(0.0, std::floor((size.width - 2 * w) / 3));
    items_.clear();
    for (std::size_t i = 0; i < dataSource_.size(); ++i) {
        const Item& item = dataSource_[i];
        const double x = i % 2 == 0 ? margin : size.width - margin - w;
        // Each pair shares a row; entry 2 starts the second row at y = h + 35 inside the scroll
        // view.
        const double y = static_cast<double>(i / 2) * (h + kRowGap);
        auto tile = ui::Button::buttonWithType(ui::ButtonType::Custom);
        tile->setFrame(cg::RectMake(x, y, w, h + kTileExtraHeight));
        tile->setImage(ui::Image::imageNamed(item.icon), ui::ControlStateNormal);
        tile->setImage(ui::Image::imageNamed(item.iconPress), ui::ControlStateHighlighted);
        tile->adjustsImageWhenHighlighted = false;
        // tap reads the tag back as the index into dataSource_.
        tile->setTag(static_cast<long>(i));
        tile->addTarget(self<TAVOAppCenterViewController>(), &TAVOAppCenterViewController::tap, "tap:",
                        ui::ControlEventTouchUpInside);
        auto title = ui::Label::create(cg::RectMake(0, h + kTitleTop, w, kTitleHeight));
        title->setText(TAVOLocalizedString(item.title));
        title->setTextAlignment(ui::TextAlignment::Center);
        title->setFont(ui::Font::systemFontOfSize(kTitleFontSize));
        title->setTextColor(ui::Color::rgb255(kTitleGrey, kTitleGrey, kTitleGrey));
        title->setBackgroundColor(ui::Color::clearColor());
        tile->addSubview(title);
        internalView_->addSubview(tile);
        items_.push_back(tile);
    }
}

void TAVOAppCenterViewController::viewWillAppear(bool animated) {
    TAVOWIFIViewControler::viewWillAppear(animated);
    updateView();
    // The tiles are redrawn at once from the last known status; radio power follows when its
    // answer reaches getRadioOK.
    getRadio();
}

void TAVOAppCenterViewController::getRadio() { (void)TAVOAccountManager::shareInstance()->getRadio(); }

bool TAVOAppCenterViewController::wifiLedState() const {
    auto status = lastStatus();
    return status && status->lanStatus && truthy(ns::Value(status->lanStatus->led_status));
}

std::string TAVOAppCenterViewController::bandInUse() const {
    auto status = lastStatus();
    auto router = TAVOAccountManager::shareInstance()->currentRouter();
    // 2.4G counts as the band in use only when its SSID equals the current router's SSID. Any
    // other case, including a missing status, config or router, gives 5G.
    const bool twoG = status && status->twoGConfig && router && status->twoGConfig->wifi_ssid.stringValue() == router->ssid;
    return twoG ? "2.4G" : "5G";
}

bool TAVOAppCenterViewController::wifiDoorState() const {
    auto status = lastStatus();
    if (!status) return false;
    const auto& band = bandInUse() == "2.4G" ? status->twoGConfig : status->fiveGConfig;
    return band && truthy(band->wifi_status);
}

bool TAVOAppCenterViewController::getCurrentRadio(const ns::Value& record) {
    auto radio = record.as<TAVORouterRadioPower>();
    // A record that is not a radio power record, or that belongs to the other band, leaves
    // radioPower_ unchanged.
    if (!radio || radio->frequency != bandInUse()) return false;
    radioPower_ = static_cast<int>(radio->powerPercent);
    return true;
}

void TAVOAppCenterViewController::getRadioOK(const ns::Value& records) {
    dismissToast();
    if (records.isArray()) {
        bool found = false;
        for (const auto& record : records.asArray())
            if ((found = getCurrentRadio(record))) break;
        // If no record matches the band, the first record's power is used. An answer that is not
        // an array leaves the power as it was but still redraws the tiles.
        if (!found && records.count() > 0)
            if (auto first = records[0].as<TAVORouterRadioPower>()) radioPower_ = static_cast<int>(first->powerPercent);
    }
    updateView();
}

void TAVOAppCenterViewController::updateView() {
    // The tiles exist only after loadItems has run with at least three table entries; before that,
    // nothing is redrawn.
    if (items_.size() < 3) return;
    const auto show = [](const ui::ButtonPtr& tile, const char* name) {
        auto image = ui::Image::imageNamed(name);
        tile->setImage(image, ui::ControlStateNormal);
        // Both states get the same picture, so pressing a tile does not show the table's pressed
        // icon in place of its state.
        tile->setImage(image, ui::ControlStateHighlighted);
        tile->setBackgroundColor(ui::Color::clearColor());
    };
    show(items_[0], wifiLedState() ? "icon_led_open_indicator" : "icon_led_close_indicator");
    show(items_[1], wifiDoorState() ? "icon_wifi_open_indicator" : "icon_wifi_close_indicator");
    // Only positions 0, 3 and 4 have their own icons; every other position, including 1 and 2,
    // shows indicator 3.
    switch (TAVOCommonUtility::getPostionNum(radioPower_)) {
        case 0: show(items_[2], "icon_radio_indicator_1"); break;
        case 3: show(items_[2], "icon_radio_indicator_4"); break;
        case 4: show(items_[2], "icon_radio_indicator_5"); break;
        default: show(items_[2], "icon_radio_indicator_3"); break;
    }
}

void TAVOAppCenterViewController::tap(ui::Control& sender) {
    if (!isRouterAvailable()) return;
    const long tag = sender.tag();
    // The tag is checked against the table before it is used as an index.
    if (tag < 0 || static_cast<std::size_t>(tag) >= dataSource_.size()) return;
    auto screen = TAVOScreenClassRegistry::create(dataSource_[static_cast<std::size_t>(tag)].detailClassName);
    if (!screen) return;
    if (auto door = std::dynamic_pointer_cast<TAVOWiFiStateTaking>(screen)) door->setWifiOpen(wifiDoorState());
    if (auto radio = std::dynamic_pointer_cast<TAVORadioPowerTaking>(screen)) radio->setRadioPower(radioPower_);
    auto tabs = tabBarController_.lock();
    // The tab bar controller is held weakly and may be gone. Without it or its navigation
    // controller, the screen is pushed on this screen's own navigation controller, if there is
    // one.
    auto nav = tabs && tabs->navigationController() ? tabs->navigationController() : navigationController();
    if (nav) nav->pushViewController(screen, true);
}
