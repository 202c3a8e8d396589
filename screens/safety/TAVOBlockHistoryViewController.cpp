/*
 * Shows the router's block history as a table under a banner, with one section per log kind.
 * viewDidLoad sends one safety-log request per entry of kKinds and marks each kind Waiting in
 * logKindInfos_. Each kind leaves Waiting when answered receives its result or failure, or
 * immediately when the request is refused before sending. Once no kind is Waiting, checkCompletion
 * chooses between the list and the blank indicator, and updateView applies that choice. Table
 * sections map one to one onto logKindInfos_ in kKinds order, and a section with no rows gets no
 * header.
 */
#include "screens/safety/TAVOBlockHistoryViewController.h"

#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "protocol/TAVORequestAnswers.h"
#include "protocol/requests/catalogue/TAVORouterGetSafetyLogRequest.h"
#include "screens/safety/TAVOBlockHistoryTableViewCell.h"
#include "screens/safety/TAVOSafeReportViewController.h"
#include "screens/safety/TAVOSafetyStyle.h"
#include "widgets/UITableViewCellSeperator.h"

namespace {

// Pairs a request id with the localized key of its section heading.
struct Kind {
    int requestId;
    const char* nameKey;
};
// In section order, which is also the order of the requests.
constexpr Kind kKinds[] = {{5, "heart blood protection"},
                           {0, "block dangerous websites"},
                           {3, "DNS safe protection"},
                           {2, "protect to theal account"},
                           {6, "local domain network protection"}};
// Request ids whose cells show more than the source ip. Any other kind falls through to textsFor's
// default case.
constexpr int kWebsiteKind = 0;
constexpr int kDnsKind = 3;
constexpr int kHeartBleedKind = 5;
// The format for a DNS row's subtitle; the blocked host fills its %@.
constexpr const char* kDnsHostFormat = "被防御域名：%@";
constexpr double kBannerLabelHeight = 20;
constexpr double kBannerLabelAboveBottom = 30;
// Extra scrollable space below the list's last row.
constexpr double kListBottomInset = 22;
constexpr double kBlankCaptionFontSize = 15;

}  // namespace

void TAVOBlockHistoryViewController::viewDidLoad() {
    TAVORefreshTableViewController::viewDidLoad();
    const cg::Rect b = view()->bounds();
    headerImageView_ = ui::ImageView::create(cg::RectMake(0, 0, b.size.width, kBannerHeight));
    headerImageView_->setImage(ui::Image::imageNamed("safe_share_banner@2x.jpg"));
    view()->addSubview(headerImageView_);
    headerIntroduceLabel_ = ui::Label::create(
        cg::RectMake(0, kBannerHeight - kBannerLabelAboveBottom, b.size.width, kBannerLabelHeight));
    headerIntroduceLabel_->setFont(ui::Font::systemFontOfSize(14));
    headerIntroduceLabel_->setTextColor(ui::Color::whiteColor());
    headerIntroduceLabel_->setBackgroundColor(ui::Color::clearColor());
    headerIntroduceLabel_->setTextAlignment(ui::TextAlignment::Center);
    headerIntroduceLabel_->setText(TAVOLocalizedString("block text"));
    headerImageView_->addSubview(headerIntroduceLabel_);

    // The list takes all the height below the banner, and the blank indicator is centered inside
    // that area. With a 400-high list and a 100-high indicator, the indicator sits at the banner
    // height plus ceil(300 / 2) = 150.
    const double listHeight = b.size.height - kBannerHeight;
    tableView()->setFrame(cg::RectMake(0, kBannerHeight, b.size.width, listHeight));
    tableView()->setContentInset(cg::EdgeInsets{0, 0, kListBottomInset, 0});
    tableView()->showsVerticalScrollIndicator = true;
    blankIndicator()->setFrame(cg::RectMake(0, kBannerHeight + std::ceil((listHeight - kBlankHeight) / 2), b.size.width, kBlankHeight));
    blankIndicator()->setBlackIntroduceText({TAVOLocalizedString("no record")});
    // One short caption under the picture, in the size of the list's texts.
    for (const auto& line : blankIndicator()->textLabels()) line->setFont(ui::Font::systemFontOfSize(kBlankCaptionFontSize));

    navBar()->setBgImage(nullptr);
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleBackArrow);
    navBar()->setTitle(TAVOLocalizedString("block history"), ui::Color::whiteColor());
    navBar()->setRightBarItemImage(ui::Image::imageNamed("topbar_ic_ljls"));
    view()->bringSubviewToFront(navBar());

    showLoading();
    // The answer handlers hold only a weak reference, so answers that arrive after the screen is
    // gone do nothing.
    auto self = this->self<TAVOBlockHistoryViewController>();
    std::weak_ptr<TAVOBlockHistoryViewController> weak = self;
    TAVORequestAnswers::listen<TAVORouterGetSafetyLogRequest>(
        self,
        [weak](const ns::Value& logs, const ns::Dictionary& userInfo) {
            // One listener serves all five requests, so the kind is read back from the request's
            // own "type" parameter.
            if (auto s = weak.lock()) s->answered(userInfo["param"]["type"].intValue(), true, logs, "");
        },
        [weak](const TAVOErrorPtr& error, const ns::Dictionary& userInfo) {
            auto s = weak.lock();
            // A refusal carries no "param": the screen counted it when the
            // facade returned.
            if (s && userInfo["param"].isDictionary())
                s->answered(userInfo["param"]["type"].intValue(), false, {}, getErrMsgFromObject(error));
        });
    // Every entry must exist before the first request goes out. answered and checkCompletion only
    // see kinds that are already in the list.
    for (const auto& kind : kKinds) logKindInfos_.push_back({kind.requestId, TAVOLocalizedString(kind.nameKey), TAVOLogKindInfo::Waiting, {}});
    auto facade = TAVOAccountManager::shareInstance();
    for (const auto& kind : kKinds) {
        const auto sent = facade->getSafetyLogs(kind.requestId);
        // Only 0 and kTAVONothingSent mean the request was refused. Any other value leaves the
        // kind waiting for its answer. A result of 0 is turned into the fixed code -100000 for the
        // error text, while kTAVONothingSent is passed as it is.
        if (sent != 0 && sent != kTAVONothingSent) continue;
        // Refused before sending: its failure tells no kind, so count it now.
        const std::string text = getErrMsgFromObject(TAVORequestAnswers::refusalError(sent == 0 ? -100000 : sent));
        for (auto& info : logKindInfos_)
            if (info.requestId == kind.requestId) info.isReady = TAVOLogKindInfo::Failed;
        // Called once for each refused kind. If every kind was refused, only the last call finds
        // no kind Waiting and finishes the loading state.
        checkCompletion(true, text);
    }
}

void TAVOBlockHistoryViewController::rightNavItemPressed() {
    // Does nothing when the screen is not inside a navigation controller.
    if (auto nav = navigationController()) nav->pushViewController(TAVOSafeReportViewController::create(), true);
}

// Marks the entry with this request id as Arrived or Failed and replaces its rows, so a repeated
// answer never doubles them. Items that are not TAVOSafetyLog objects are skipped. An unknown kind
// changes no entry but still runs the completion check.
void TAVOBlockHistoryViewController::answered(int kind, bool ok, const ns::Value& logs, const std::string& errorText) {
    for (auto& info : logKindInfos_) {
        if (info.requestId != kind) continue;
        info.isReady = ok ? TAVOLogKindInfo::Arrived : TAVOLogKindInfo::Failed;
        info.datas.clear();
        if (ok && logs.isArray())
            for (const auto& item : logs.asArray())
                if (auto log = std::dynamic_pointer_cast<TAVOSafetyLog>(item.asObject())) info.datas.push_back(log);
    }
    checkCompletion(!ok, errorText);
}

// Returns early while any kind is still Waiting, so the loading state ends only once every kind
// has arrived or failed. A server error is shown only when this call came from a failure and no
// kind has a row. If kinds 0 and 3 fail but kind 5 returns two logs, the list shows those two rows
// and no error.
void TAVOBlockHistoryViewController::checkCompletion(bool fromFailure, const std::string& errorText) {
    for (const auto& info : logKindInfos_)
        if (info.isReady == TAVOLogKindInfo::Waiting) return;
    bool any = false;
    for (const auto& info : logKindInfos_) any = any || !info.datas.empty();
    showBlackIndicator_ = !any;
    if (!any && fromFailure) showServerError(errorText);
    dismissLoading();
}

void TAVOBlockHistoryViewController::updateView() {
    // Shows either the blank indicator or the list, never both, and reloads the data only when the
    // list is visible.
    blankIndicator()->setHidden(!showBlackIndicator_);
    tableView()->setHidden(showBlackIndicator_);
    if (!showBlackIndicator_) tableView()->reloadData();
}

long TAVOBlockHistoryViewController::numberOfRowsInSection(ui::TableView&, long section) {
    // A section outside the range counts as empty. The two header methods rely on this to return
    // no header.
    if (section < 0 || section >= static_cast<long>(logKindInfos_.size())) return 0;
    return static_cast<long>(logKindInfos_[static_cast<std::size_t>(section)].datas.size());
}

std::optional<double> TAVOBlockHistoryViewController::heightForHeaderInSection(ui::TableView& table, long section) {
    // A section with no rows gets a zero-height header, which hides kinds that have no records.
    return numberOfRowsInSection(table, section) > 0 ? kSectionHeaderHeight : 0.0;
}

ui::ViewPtr TAVOBlockHistoryViewController::viewForHeaderInSection(ui::TableView& table, long section) {
    // Mirrors heightForHeaderInSection. Empty and out-of-range sections return no view, so the
    // index used further down is always valid.
    if (numberOfRowsInSection(table, section) == 0) return nullptr;
    auto header = ui::View::create(cg::RectMake(0, 0, table.bounds().size.width, kSectionHeaderHeight));
    header->setBackgroundColor(TAVOSafetyStyle::pageBackground());
    auto label = ui::Label::create(cg::RectMake(15, 0, header->bounds().size.width - 15, kSectionHeaderHeight));
    label->setFont(ui::Font::systemFontOfSize(14));
    label->setTextColor(ui::Color::white(0.4));
    label->setBackgroundColor(ui::Color::clearColor());
    label->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    label->setText(logKindInfos_[static_cast<std::size_t>(section)].name);
    header->addSubview(label);
    return header;
}

// Chooses which log fields make the title and subtitle, by request id. Kind 5 uses the url alone,
// kind 0 uses the url and the description, and kind 3 uses the DNS ip and the formatted host. Any
// other id shows the ip with no subtitle.
TAVOBlockHistoryViewController::CellTexts TAVOBlockHistoryViewController::textsFor(int kind, const TAVOSafetyLog& log) {
    CellTexts texts;
    switch (kind) {
    case kHeartBleedKind: texts.title = log.url; break;
    case kWebsiteKind:
        texts.title = log.url;
        texts.subTitle = log.desc;
        break;
    case kDnsKind:
        texts.title = log.dnsIp;
        texts.subTitle = ns::format(kDnsHostFormat, log.host);
        break;
    default: texts.title = log.ip; break;
    }
    auto formatter = ns::DateFormatter::create();
    formatter->setDateFormat(kTimeFormat);
    // log.time is read as milliseconds since 1970 and divided by 1000, so 1700000000000 becomes
    // the date at 1700000000 seconds.
    texts.time = formatter->stringFromDate(ns::Date::withTimeIntervalSince1970(ns::Value(log.time).doubleValue() / 1000));
    return texts;
}

ui::TableViewCellPtr TAVOBlockHistoryViewController::cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Reuses a queued cell when it is the custom type. Otherwise builds a new cell that is white
    // and cannot be selected.
    auto cell = std::dynamic_pointer_cast<TAVOBlockHistoryTableViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = TAVOBlockHistoryTableViewCell::create(kCellIdentifier);
        cell->setBackgroundColor(ui::Color::whiteColor());
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    }
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // An index outside the data returns the cell unfilled, so a reused cell keeps the texts it
    // showed last.
    if (section >= logKindInfos_.size() || row >= logKindInfos_[section].datas.size()) return cell;
    const auto texts = textsFor(logKindInfos_[section].requestId, *logKindInfos_[section].datas[row]);
    cell->setTitle(texts.title);
    cell->setSubTitle(texts.subTitle);
    cell->setTime(texts.time);
    showSeparatorLine(cell, true, indexPath, table);
    return cell;
}
