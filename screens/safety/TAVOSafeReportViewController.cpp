/*
 * Shows a one-page safety report on a white rounded card: an avatar and a name line, a star rank
 * with its title and a random cartoon, and five protection counters. viewDidLoad builds the views
 * once, then updateView fills them from the account manager's current account and status poller.
 * The rank comes from counting open safety points and mapping the count through kStarsByPoints.
 * The counters read the same dynamic info as the first five rows of the protection tab.
 */
#include "screens/safety/TAVOSafeReportViewController.h"

#include <ctime>
#include <random>

#include "core/app/TAVOLocalizedString.h"
#include "management/facade/TAVOAccountManager.h"
#include "net/imageloader/UIImageViewWebCache.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Image.h"
#include "screens/safety/TAVOSafetyStyle.h"
#include "uikit/LXCommodityStyleModifiers.h"
#include "widgets/TAVOGradientBgView.h"

namespace {

// Rank titles indexed by star count, 0 to 5.
const char* const kLevelTitles[] = {"0 star Major Colonel",   "1 star Lieutenant Colonel", "2 star Colonel",
                                    "3 star Major General",   "4 star Lieutenant General", "5 star General"};
// Counter labels, in the same order as the counts built in updateView.
const char* const kCounterTexts[] = {"set net control", "protect to theal account", "DNS safe protection",
                                     "block dangerous websites", "heart blood protection"};
// Stars by open points: 0 gives 5, 1–2 give 4, 3–4 give 3, 5–6 give 2, 7–8 give 1 and 9 gives 0.
constexpr int kStarsByPoints[] = {5, 4, 4, 3, 3, 2, 2, 1, 1, 0};
// Used as the name when the account name is empty.
constexpr const char* kYou = "您";
constexpr double kCountFontSize = 30;
constexpr double kCardCornerRadius = 5;
// Vertical centre shared by the rank title and the cartoon.
constexpr double kRankMidY = 126;
// Top of the first counter row inside the card.
constexpr double kCountersTop = 182;
constexpr double kCardPadding = 10;
constexpr int kCounterRows = 5;
constexpr double kCountWidth = 110;
constexpr double kCountHeight = 40;
constexpr double kLineHeight = 1;
constexpr double kLineWhite = 0.92;

}  // namespace

// The gradient background goes behind everything; updateView runs after buildViews because it
// fills the labels that buildViews creates.
void TAVOSafeReportViewController::viewDidLoad() {
    TAVOWIFIViewControler::viewDidLoad();
    hidesBottomBarWhenPushed = true;
    navBar()->setBgImage(nullptr);
    navBar()->setLeftBarItemText("", AppNavigationBar::LeftStyleBackArrow);
    navBar()->setTitle(TAVOLocalizedString("safe report"), ui::Color::whiteColor());
    auto background = TAVOGradientBgView::create(view()->bounds());
    background->setAutoresizingMask(ui::ViewAutoresizingFlexibleHeight);
    background->setBgCorlor(TAVOSafetyStyle::safeGreen());
    view()->insertSubviewAtIndex(background, 0);
    buildViews();
    view()->bringSubviewToFront(navBar());
    updateView();
}

void TAVOSafeReportViewController::buildViews() {
    const cg::Rect b = view()->bounds();
    const double top = cg::RectGetMaxY(navBar()->frame()) + 10;
    const double w = b.size.width - 20;
    // The card is inset 10 points at the sides and bottom, and starts 10 points under the nav bar.
    bgReportView_ = ui::View::create(cg::RectMake(10, top, w, b.size.height - top - 10));
    view()->addSubview(bgReportView_);
    reportView_ = ui::View::create(bgReportView_->bounds());
    reportView_->setBackgroundColor(ui::Color::whiteColor());
    reportView_->layer()->setCornerRadius(kCardCornerRadius);
    reportView_->layer()->setMasksToBounds(true);
    bgReportView_->addSubview(reportView_);

    headerView_ = ui::ImageView::create(cg::RectMake(14, 14, 56, 56));
    // A 28-point radius on a 56-point square makes the avatar round.
    headerView_->layer()->setCornerRadius(28);
    headerView_->layer()->setMasksToBounds(true);
    headerView_->setImage(ui::Image::imageNamed(kPhotoImage));
    reportView_->addSubview(headerView_);
    nameLabel_ = LXAttributedLabel::create(cg::RectMake(80, 14, w - 94, 24));
    nameLabel_->setBackgroundColor(ui::Color::clearColor());
    nameLabel_->setTextColor(ui::Color::white(0.2));
    reportView_->addSubview(nameLabel_);
    introduceLabel_ = ui::Label::create(cg::RectMake(80, 40, w - 94, 18));
    introduceLabel_->setFont(ui::Font::systemFontOfSize(12));
    introduceLabel_->setTextColor(ui::Color::white(0.4));
    reportView_->addSubview(introduceLabel_);
    levelIndicator_ = ui::ImageView::create(cg::RectMake(80, 60, 100, 18));
    levelIndicator_->setContentMode(ui::ContentMode::Center);
    reportView_->addSubview(levelIndicator_);
    // The rank title stands level with the cartoon beside it.
    levelLabel_ = ui::Label::create(cg::RectMake(14, kRankMidY - 13, w - 120, 26));
    levelLabel_->setFont(ui::Font::boldSystemFontOfSize(20));
    levelLabel_->setTextColor(TAVOSafetyStyle::safeGreen());
    reportView_->addSubview(levelLabel_);
    // The 80-point cartoon is centred on kRankMidY, next to the right edge of the card.
    iconView_ = ui::ImageView::create(cg::RectMake(w - 94, kRankMidY - 40, 80, 80));
    reportView_->addSubview(iconView_);

    // The counters share the card's height below the rank, one row each:
    // the protection on the left, its count on the right, a line between.
    const double cardHeight = reportView_->bounds().size.height;
    // Example: a 400-point card gives (400 − 182 − 10) / 5 = 41.6 points per row, so each 40-point
    // count label starts 0.8 points into its row.
    const double rowHeight = (cardHeight - kCountersTop - kCardPadding) / kCounterRows;
    for (int i = 0; i < kCounterRows; ++i) {
        const double y = kCountersTop + i * rowHeight;
        auto line = ui::View::create(cg::RectMake(14, y, w - 28, kLineHeight));
        line->setBackgroundColor(ui::Color::white(kLineWhite));
        reportView_->addSubview(line);
        auto text = ui::Label::create(cg::RectMake(14, y, w - 28 - kCountWidth, rowHeight));
        text->setFont(ui::Font::systemFontOfSize(15));
        text->setTextColor(ui::Color::white(0.4));
        reportView_->addSubview(text);
        textLabels_.push_back(text);
        // The label draws from its top: as high as its text and centred in the row.
        auto count = LXAttributedLabel::create(
            cg::RectMake(w - 14 - kCountWidth, y + (rowHeight - kCountHeight) / 2, kCountWidth, kCountHeight));
        count->setBackgroundColor(ui::Color::clearColor());
        reportView_->addSubview(count);
        countLabels_.push_back(count);
    }
    shareBtn_ = ui::Button::create(cg::RectZero);
    reportView_->addSubview(shareBtn_);
}

// Counts open points: the unopened safe items (none without a status), plus one each for a WiFi
// strength other than 4 and an admin safety other than 0.
int TAVOSafeReportViewController::openSafetyPoints(const TAVORouterStatusPtr& status, int wifiPasswordStrength,
                                                   int adminPasswordSafety) {
    int n = status ? status->unopenedSafeItemCount() : 0;
    if (wifiPasswordStrength != 4) ++n;
    if (adminPasswordSafety != 0) ++n;
    return n;
}

int TAVOSafeReportViewController::calcSafetyLevel() const {
    auto lisener = TAVOAccountManager::shareInstance()->statusLisener();
    // Without a poller nothing is known: strength 0 counts as weak, safety 0 as safe.
    const int n = lisener ? openSafetyPoints(lisener->status(), lisener->wifiPasswordStrength(), lisener->adminPasswordSafety())
                          : openSafetyPoints(nullptr, 0, 0);
    return transferToStarLevel(n);
}

// Point counts outside 0–9 give 0 stars. Example: with no poller there is 1 point, so the rank is
// 4 stars.
int TAVOSafeReportViewController::transferToStarLevel(int n) { return n >= 0 && n <= 9 ? kStarsByPoints[n] : 0; }

ui::ImagePtr TAVOSafeReportViewController::getSafetyLevel(int stars) {
    // The star count goes into the image name as a single digit.
    return ui::Image::imageNamed(ns::format("safe_share_satr0%d", stars));
}

std::string TAVOSafeReportViewController::getLevelText(int stars) {
    // Returns empty text for star counts outside 0–5.
    return stars >= 0 && stars <= 5 ? TAVOLocalizedString(kLevelTitles[stars]) : std::string();
}

// Draws from random_device over [0, now − 1] and keeps r % 5 + 1, so the cartoon number is 1 to 5;
// a clock reading of 0 gives cartoon 1.
ui::ImagePtr TAVOSafeReportViewController::getRandomIcon() {
    const auto now = static_cast<unsigned>(ns::Clock::now());
    std::random_device seed;
    const unsigned r = now > 0 ? std::uniform_int_distribution<unsigned>(0, now - 1)(seed) : 0;
    return ui::Image::imageNamed(ns::format("safe_share_cartoon_0%d", static_cast<int>(r % 5 + 1)));
}

ns::AttributedStringPtr TAVOSafeReportViewController::nameLine(const std::string& accountName) {
    std::string name = accountName;
    // Names longer than kNameLimit UTF-16 units are cut to that many.
    if (ns::utf16::length(name) > kNameLimit) name = ns::utf16::substring(name, ns::makeRange(0, kNameLimit));
    std::string line;
    // The fallback name is joined to its suffix without a space; a real name gets one.
    if (name.empty()) {
        name = kYou;
        line = ns::format("%@%@", name, TAVOLocalizedString("of router"));
    } else {
        line = ns::format("%@ %@", name, TAVOLocalizedString("of router"));
    }
    auto out = TAVOSafetyStyle::styled(line, ui::Font::systemFontOfSize(17), ui::Color::white(0.2));
    // Only the name part is bold; its range is measured in UTF-16 units.
    LXCommodityStyleModifiers::setFont(*out, ui::Font::boldSystemFontOfSize(17), ns::makeRange(0, ns::utf16::length(name)));
    return out;
}

ns::AttributedStringPtr TAVOSafeReportViewController::countText(int count) {
    auto out = ns::AttributedString::create(ns::format("%d 次", count));
    // This covers everything but the last character, that is, the digits and the space. Example:
    // 12 gives 12 次, length 4, so the first 3 units become green at 30 points and the last unit
    // stays grey at 14.
    const std::size_t numberPart = out->length() - 1;
    // The base style comes first, then the number part overrides it.
    LXCommodityStyleModifiers::setTextColor(*out, ui::Color::white(0.4));
    LXCommodityStyleModifiers::setFont(*out, ui::Font::systemFontOfSize(14));
    LXCommodityStyleModifiers::setTextColor(*out, TAVOSafetyStyle::safeGreen(), ns::makeRange(0, numberPart));
    LXCommodityStyleModifiers::setFont(*out, ui::Font::systemFontOfSize(kCountFontSize), ns::makeRange(0, numberPart));
    return out;
}

void TAVOSafeReportViewController::updateView() {
    auto facade = TAVOAccountManager::shareInstance();
    auto account = facade->currentAccountData();
    auto placeholder = ui::Image::imageNamed(kPhotoImage);
    // The remote avatar loads only when a picture address is set; otherwise the image from
    // buildViews stays.
    if (account && !account->head_pic().empty())
        UIImageViewWebCache::setImageWithURL(headerView_, ns::URL::URLWithString(account->head_pic()), placeholder);
    // No account gives an empty name, which nameLine replaces.
    nameLabel_->setAttributedText(nameLine(account ? account->accountName() : ""));

    const int stars = calcSafetyLevel();
    levelIndicator_->setImage(getSafetyLevel(stars));
    levelLabel_->setText(getLevelText(stars));
    introduceLabel_->setText(TAVOLocalizedString("you be appointed something"));
    iconView_->setImage(getRandomIcon());

    auto lisener = facade->statusLisener();
    auto status = lisener ? lisener->status() : nullptr;
    auto info = status ? status->dynamicInfo : nullptr;
    // Five counts in counter order; a missing poller, status or info gives 0, and stat_intercept
    // is converted through ns::Value.
    const int counts[] = {info ? info->stat_anti_freeloader : 0, info ? info->stat_anti_hacking : 0,
                          info ? info->stat_anti_dnshacking : 0, info ? ns::Value(info->stat_intercept).intValue() : 0,
                          info ? info->stat_anti_heart_bleed : 0};
    // Loops over the kCounterRows labels made in buildViews, which matches the five counts and the
    // five texts.
    for (std::size_t i = 0; i < countLabels_.size(); ++i) {
        countLabels_[i]->setTextColor(ui::Color::white(0.4));
        auto count = countText(counts[i]);
        LXCommodityStyleModifiers::setTextAlignment(*count, ct::TextAlignment::Right, ct::LineBreakMode::TruncatingTail);
        countLabels_[i]->setAttributedText(count);
        textLabels_[i]->setText(TAVOLocalizedString(kCounterTexts[i]));
    }
}
