/*
 * Shows the current router's hardware details as a list of title and value pairs, under a header
 * with the breathing router picture and a slogan. When the screen loads, generateInfo reads the
 * hardware info from the status listener once. rowsFor turns that info into display rows,
 * formatting the memory sizes, the clock and the ciphers along the way. When no info is available,
 * the list is hidden and the blank indicator is shown. Each cell takes its pair from infos_ by
 * row.
 */
#include "screens/account/TAVORouterInfoViewController.h"

#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "management/facade/TAVOAccountManager.h"
#include "management/pollers/TAVORouterStatusLisener.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Value.h"
#include "screens/account/TAVORouterInfoCell.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {
constexpr double kSloganHeight = 30;
constexpr double kSloganBottomGap = 10;

// Kilobytes as whole megabytes, never rounded up.
std::string megabytes(const std::string& kilobytes) {
    // Uses integer division: "2048" gives "2 MB" and "1500" gives "1 MB".
    return ns::format("%d MB", ns::Value(kilobytes).intValue() / 1024);
}

// A bare clock figure in megahertz gets its unit; anything else stands as given.
std::string megahertz(const std::string& frequency) {
    // "880" becomes "880 MHz"; "1.2GHz" or an empty string stays as it is.
    const bool bare = !frequency.empty() && frequency.find_first_not_of("0123456789") == std::string::npos;
    return bare ? frequency + " MHz" : frequency;
}

// Ciphers and security standards are acronyms ("aes", "wpa2-psk"): the
// router writes them in lower case, a person reads them in capitals.
std::string acronym(std::string name) {
    // Only ASCII a to z are raised, so "wpa2-psk" becomes "WPA2-PSK" while digits and dashes stay.
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}
}  // namespace

std::vector<std::pair<std::string, std::string>> TAVORouterInfoViewController::rowsFor(
    const TAVORouterHardwareInfo& info) {
    auto row = [](const char* key, const std::string& value) { return std::make_pair(TAVOLocalizedString(key), value); };
    // Builds fifteen rows in a fixed order. An empty router name shows the localized default name,
    // and any antenna value that reads as nonzero counts as installed.
    return {
        row("router name", info.router_name.empty() ? TAVOLocalizedString("name-Ardo Keelbox") : info.router_name),
        row("router type", info.board_version),
        row("router version", info.rom_version),
        row("cpu model", info.cpu_model),
        row("cpu brand", info.cpu_brand),
        row("router level", info.cpu_level),
        row("router frequency", megahertz(info.cpu_freq)),
        row("router architect", info.cpu_arch),
        row("5G processor", info.chip_5g),
        row("Ram", megabytes(info.ram)),
        row("MAC", info.mac),
        row("FLASH", megabytes(info.flash)),
        row("antenna", TAVOLocalizedString(ns::Value(info.antenna).intValue() != 0 ? "has installed" : "has not installed")),
        row("encrypt method", acronym(info.encrypt_method)),
        row("encrypt standard", acronym(info.encrypt_standard)),
    };
}

void TAVORouterInfoViewController::viewDidLoad() {
    TAVORefreshTableViewController::viewDidLoad();
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleDarkBackArrow);
    navBar()->setTitle(TAVOLocalizedString("router info"));

    const double width = view()->bounds().size.width;
    const double top = cg::RectGetMaxY(navBar()->frame());
    auto header = ui::View::create(cg::RectMake(0, top, width, kHeaderHeight));
    header->setBackgroundColor(ui::Color::rgba(223 / 255.0, 231 / 255.0, 234 / 255.0));
    // This image only sets the breathing view's size. With usingDefault left at true,
    // startAnimation puts the view's own router picture and light into it.
    auto logo = ui::Image::imageNamed("more_wendo_big");
    const cg::Size logoSize = logo ? logo->size() : cg::SizeZero;
    iconView_ = TAVOLogoBreathView::create(cg::RectMake((width - logoSize.width) / 2, 0, logoSize.width, logoSize.height));
    iconView_->setContentMode(ui::ContentMode::Center);
    header->addSubview(iconView_);
    iconView_->startAnimation();
    // The slogan's bottom edge sits kSloganBottomGap above the bottom of the header.
    titleLabel_ = ui::Label::create(
        cg::RectMake(0, kHeaderHeight - kSloganBottomGap - kSloganHeight, width, kSloganHeight));
    titleLabel_->setText(TAVOLocalizedString("router slogon"));
    titleLabel_->setFont(ui::Font::systemFontOfSize(14));
    titleLabel_->setTextColor(ui::Color::white(0.2));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setBackgroundColor(ui::Color::clearColor());
    header->addSubview(titleLabel_);
    view()->addSubview(header);

    auto table = tableView();
    const double tableTop = cg::RectGetMaxY(header->frame());
    // The table fills the room left below the header.
    table->setFrame(cg::RectMake(0, tableTop, width, view()->bounds().size.height - tableTop));
    table->separatorStyle = 0;  // the cells draw their own lines
    table->setBackgroundColor(TAVOBaseViewController::backgroundColor());
    blankIndicator()->setBlackIntroduceText({TAVOLocalizedString("can't get router info")});
    // The header takes the top of the screen: the placeholder stands in the
    // middle of the room the list would have.
    cg::Rect blank = blankIndicator()->frame();
    // For example, tableTop 200, a table 400 tall and an indicator 100 tall give y = ceil(200 +
    // 150) = 350.
    blank.origin.y = std::ceil(tableTop + (table->frame().size.height - blank.size.height) / 2);
    blankIndicator()->setFrame(blank);

    generateInfo();
    table->reloadData();
}

void TAVORouterInfoViewController::generateInfo() {
    auto listener = TAVOAccountManager::shareInstance()->statusLisener();
    auto status = listener ? listener->status() : nullptr;
    if (status && status->hardwareInfo) {
        infos_ = rowsFor(*status->hardwareInfo);
        return;
    }
    // A missing listener, status or hardware info each empty the rows and swap the table for the
    // blank indicator; nothing here shows the table again.
    infos_.clear();
    blankIndicator()->setHidden(false);
    tableView()->setHidden(true);
}

ui::TableViewCellPtr TAVORouterInfoViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                          const ui::IndexPath& indexPath) {
    // A dequeued cell is used only if it is a TAVORouterInfoCell; otherwise a new one is made.
    auto cell = std::dynamic_pointer_cast<TAVORouterInfoCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = TAVORouterInfoCell::create(kCellIdentifier);
    showSeparatorLine(cell, true, indexPath, table);
    // at() throws past the end of infos_, so the row count given to the table must not exceed
    // infos_.size().
    const auto& [label, value] = infos_.at(static_cast<std::size_t>(indexPath.row));
    cell->leftLabel()->setText(label);
    cell->rightLabel()->setText(value);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::whiteColor());
    return cell;
}
