/*
 * Draws two round signal gauges, 2.4G on the left and 5G on the right, with a strength pill under
 * each centre, a status line at the bottom and a management prompt above its own top edge, and
 * drives them through a small state machine. setState runs each state's work once on entry:
 * Waiting resets both gauges, Detecting animates the 2.4G gauge and then the 5G one, Results shows
 * both levels, and Promotion animates each band's gain. Gauge events come back through
 * indicator(), help presses through helpButton(), and every outcome reaches the delegate through
 * notify().
 */
#include "screens/home/TAVORouterDoubleChannelIndicator.h"

#include "core/app/TAVOImageGetter.h"
#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/ControlFactory.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/ui/Image.h"
#include "screens/home/TAVOTitleText.h"

namespace {

constexpr const char* kBadgeImage = "home_wifi_zhiliang_bg";
// Level passed to the channel-quality image for both icons once results show; kNoSignalLevel is
// the one used while waiting.
constexpr int kFullSignalLevel = 1;
constexpr int kNoSignalLevel = 5;
constexpr double kBadgeFontSize = 10;
constexpr double kStatusFontSize = 16;
constexpr double kPromptFontSize = 12;
constexpr double kPromptWidth = 118;
constexpr double kPromptHeight = 22;
constexpr double kPromptAlpha = 0.2;
// Gap between the prompt's bottom and the indicator's top: the tall gap on 4-inch screens, the
// short one otherwise.
constexpr double kPromptGapTall = 20;
constexpr double kPromptGapShort = 5;
constexpr double kWaitingTextAlpha = 0.5;
// Each gauge stacks, top down, inside its disc (radius 62 round the ring's
// centre, 68 points down): the signal icon, the band's title and the
// strength pill, each clear of the next; below the disc, the signal line.
constexpr double kCircleInset = 17;
constexpr double kCircleWidth = 136;
constexpr double kCircleHeight = 160;
constexpr double kDiscArtHeight = 150;
constexpr double kIconWidth = 67;
constexpr double kIconHeight = 49;
constexpr double kIconLiftWithTitle = 32;
constexpr double kTitleHeight = 26;
constexpr double kDetailHeight = 18;
constexpr double kTitleFontSize = 10;
constexpr double kTitleNumberFontSize = 20;
constexpr double kBadgeWidth = 35;
constexpr double kBadgeHeight = 19;
constexpr double kBadgeLeft = 18;
constexpr double kBadgeTop = 104;
constexpr double kStatusHeight = 15;
// Distance from the indicator's bottom to the status line's bottom, chosen the same way as the
// prompt gap.
constexpr double kStatusBottomTall = 40;
constexpr double kStatusBottomShort = 29;
const ui::Color kBadgeGrey = ui::Color::rgb255(51, 51, 51);

// Runs on every layout, so these frames replace any set elsewhere. Only the outer frame gets a
// real origin; the parts get zero origins and their sizes, and setNeedsLayout makes the circle lay
// them out again.
void placeCircle(const TAVOCircleStyleIndicatorPtr& circle, double x) {
    circle->setFrame(cg::RectMake(x, 0, kCircleWidth, kCircleHeight));
    // The disc keeps its art's size: the gauge is taller, for the line below.
    circle->imageBottomView()->setFrame(cg::RectMake(0, 0, kCircleWidth, kDiscArtHeight));
    circle->setIconLiftWithTitle(kIconLiftWithTitle);
    circle->imageView()->setFrame(cg::RectMake(0, 0, kCircleWidth, kCircleWidth));
    circle->iconInCircle()->setFrame(cg::RectMake(0, 0, kIconWidth, kIconHeight));
    circle->titleLabel()->setFrame(cg::RectMake(0, 0, kCircleWidth, kTitleHeight));
    circle->detailLabel()->setFrame(cg::RectMake(0, 0, kCircleWidth, kDetailHeight));
    circle->setNeedsLayout();
}

// The text is always white; alpha only dims it, for example 0.5 for the waiting text.
void setDetail(const TAVOCircleStyleIndicatorPtr& circle, const std::string& text, double alpha = 1) {
    circle->detailLabel()->setText(text);
    circle->detailLabel()->setTextColor(ui::Color::white(1, alpha));
}

// A level with no introduction text shows an empty detail line.
std::string introduce(int level) { return TAVOCommonUtility::introduceForLevel(level).value_or(""); }

}  // namespace

void TAVORouterDoubleChannelIndicator::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    // The help action holds only a weak reference, so a press that arrives after the indicator is
    // gone does nothing.
    auto weak = weakSelf<TAVORouterDoubleChannelIndicator>();
    const auto delegate = self<TAVORouterDoubleChannelIndicator>();
    // Both gauges get the same setup. The indicator is their delegate, which is how their
    // animation events come back to indicator().
    for (auto* circle : {&channel24G_, &channel5G_}) {
        *circle = TAVOCircleStyleIndicator::create();
        (*circle)->setDelegate(std::static_pointer_cast<TAVOCircleStyleIndicatorDelegate>(delegate));
        (*circle)->helpButton()->addTarget(
            delegate, "helpButton:",
            [weak](ui::Control& sender) {
                if (auto self = weak.lock()) self->helpButton(sender);
            },
            ui::ControlEventTouchUpInside);
        addSubview(*circle);
    }
    auto title24 = TAVOTitleText("2.4G", kTitleFontSize);
    // The first run of digits and dots is enlarged to 20 points: "2.4" in "2.4G" and "5" in "5G",
    // while the "G" stays at 10.
    TAVOEnlargeFirstMatch(*title24, "[0-9.]+", kTitleNumberFontSize);
    channel24G_->titleLabel()->setAttributedText(title24);
    auto title5 = TAVOTitleText("5G", kTitleFontSize);
    TAVOEnlargeFirstMatch(*title5, "[0-9]+", kTitleNumberFontSize);
    channel5G_->titleLabel()->setAttributedText(title5);

    // Badges start hidden and appear only through showStrengthPills, once they carry a title.
    signalStrength24G_ = makeStrengthBadge();
    signalStrength5G_ = makeStrengthBadge();

    statusLabel_ = ControlFactory::createLabel("", std::nullopt, ui::Font::boldSystemFontOfSize(kStatusFontSize),
                                               std::nullopt, ui::TextAlignment::Center);
    addSubview(statusLabel_);

    // Translucent black background; layoutSubviews places it above the indicator's own top edge.
    remotePromptLabel_ = ui::Label::create(cg::RectMake(0, 0, kPromptWidth, kPromptHeight));
    remotePromptLabel_->setTextAlignment(ui::TextAlignment::Center);
    remotePromptLabel_->setTextColor(ui::Color::whiteColor());
    remotePromptLabel_->setFont(ui::Font::systemFontOfSize(kPromptFontSize));
    remotePromptLabel_->setBackgroundColor(ui::Color::white(0, kPromptAlpha));
    addSubview(remotePromptLabel_);

    // Goes through setState so the waiting texts and icons are set up. This takes effect only if
    // the starting state_ is not already StateWaiting, since a repeated state is ignored.
    setState(StateWaiting);
}

std::shared_ptr<ui::Button> TAVORouterDoubleChannelIndicator::makeStrengthBadge() {
    auto badge = ui::Button::buttonWithType(ui::ButtonType::Custom);
    badge->titleLabel()->setFont(ui::Font::systemFontOfSize(kBadgeFontSize));
    badge->setTitleColor(kBadgeGrey, ui::ControlStateNormal);
    auto background = ui::Image::imageNamed(kBadgeImage);
    badge->setBackgroundImage(background, ui::ControlStateNormal);
    badge->setBackgroundImage(background, ui::ControlStateHighlighted);
    badge->setHidden(true);
    addSubview(badge);
    return badge;
}

void TAVORouterDoubleChannelIndicator::setIsLocalManagement(bool local) {
    isLocalManagement_ = local;
    if (local) {
        remotePromptLabel_->setText(TAVOLocalizedString("current is local management"));
        // Hidden only while the router is still managed at home: a switch
        // to the cloud in between keeps its prompt up.
        promptHide_.start(kLocalPromptSeconds, false, [this] {
            if (isLocalManagement_) remotePromptLabel_->setHidden(true);
        });
    } else {
        // Going remote cancels any pending hide and shows the prompt at once.
        promptHide_.stop();
        remotePromptLabel_->setHidden(false);
        remotePromptLabel_->setText(TAVOLocalizedString("current is remote management"));
    }
}

void TAVORouterDoubleChannelIndicator::helpButton(ui::Control& sender) {
    // Any sender other than the 2.4G gauge's help button is reported as the 5G help.
    notify(&sender == channel24G_->helpButton().get() ? kActionHelp24G : kActionHelp5G);
}

void TAVORouterDoubleChannelIndicator::setState(int state) {
    // A repeat of the current state does nothing, so each state's work runs once per entry.
    if (state == state_) return;
    switch (state) {
        case StateReset:
            statusLabel_->setText("");
            channel24G_->removeSpeedupView();
            channel5G_->removeSpeedupView();
            break;
        case StateWaiting:
            channel24G_->removeSpeedupView();
            channel5G_->removeSpeedupView();
            doPrepare();
            break;
        case StateDetecting:
            doPrepareAnimation();
            break;
        case StateResults:
            // Levels are drawn on entry here, and setCurrentLevel keeps them current for as long
            // as this state lasts.
            showLevels();
            channel24G_->removeSpeedupView();
            channel5G_->removeSpeedupView();
            statusLabel_->setText(TAVOLocalizedString("router is in goole state"));
            break;
        case StatePromotion:
            statusLabel_->setText("");
            // optResult_ holds each band's gain; indicator() zeroes a band's entry when its
            // animation has been shown.
            doOptPromotionAnimation(optResult_);
            break;
        default:
            break;
    }
    state_ = state;
    // Pills are recomputed after each change, because Reset, Waiting and Results remove the
    // speedup views that keep them hidden.
    showStrengthPills();
}

void TAVORouterDoubleChannelIndicator::showStrengthPills() {
    // A pill shows only when it has a title and its gauge has no speedup view.
    for (auto [pill, circle] : {std::pair{signalStrength24G_, channel24G_}, std::pair{signalStrength5G_, channel5G_}})
        pill->setHidden(pill->currentTitle().empty() || circle->speedupView() != nullptr);
}

void TAVORouterDoubleChannelIndicator::setCurrentLevel(const ChannelLevelInfo& level) {
    currentLevel_ = level;
    // Outside Results the new levels are only stored; they show later, when a gauge finishes
    // detecting or Results is entered.
    if (state_ == StateResults) showLevels();
}

void TAVORouterDoubleChannelIndicator::showLevels() {
    setDetail(channel24G_, introduce(currentLevel_.levelFor24));
    channel24G_->iconInCircle()->setImage(TAVOImageGetter::imageForChannelQualityLevel(kFullSignalLevel));
    setDetail(channel5G_, introduce(currentLevel_.levelFor50));
    channel5G_->iconInCircle()->setImage(TAVOImageGetter::imageForChannelQualityLevel(kFullSignalLevel));
}

void TAVORouterDoubleChannelIndicator::doPrepare() {
    channel24G_->setNeedsLayout();
    const std::string waiting = TAVOLocalizedString("waiting to channel level detection");
    // Both gauges get the waiting text at half opacity, the no-signal icon and then their initial
    // look.
    for (const auto& circle : {channel24G_, channel5G_}) setDetail(circle, waiting, kWaitingTextAlpha);
    for (const auto& circle : {channel24G_, channel5G_})
        circle->iconInCircle()->setImage(TAVOImageGetter::imageForChannelQualityLevel(kNoSignalLevel));
    for (const auto& circle : {channel24G_, channel5G_}) circle->restoreInitState();
}

void TAVORouterDoubleChannelIndicator::doPrepareAnimation() {
    // Only the 2.4G gauge starts here; the 5G gauge starts when the 2.4G gauge reports that its
    // prepare animation has finished.
    setDetail(channel24G_, TAVOLocalizedString("is in channel level detecting"));
    channel24G_->startPrepareAnimation(currentLevel_.levelFor24);
}

void TAVORouterDoubleChannelIndicator::indicator(TAVOCircleStyleIndicator& circle, int action) {
    const bool is24G = &circle == channel24G_.get();
    const bool is5G = &circle == channel5G_.get();
    // When the 2.4G gauge finishes, its level text shows and the 5G gauge starts. When the 5G
    // gauge finishes, the state moves to Results and kActionDetectionDone is sent. A prepare event
    // from neither gauge is ignored.
    if (action == TAVOCircleStyleIndicator::kActionPrepareFinished) {
        if (is24G) {
            setDetail(channel5G_, TAVOLocalizedString("is in channel level detecting"));
            setDetail(channel24G_, introduce(currentLevel_.levelFor24));
            channel5G_->startPrepareAnimation(currentLevel_.levelFor50);
        } else if (is5G) {
            setDetail(channel5G_, introduce(currentLevel_.levelFor50));
            setState(StateResults);
            notify(kActionDetectionDone);
        }
    } else if (action == TAVOCircleStyleIndicator::kActionPromotionShown) {
        // Zeroing a band marks its animation as shown, and the promotion ends only when both
        // entries are zero. For example, gains of 3 and 0 start only the 2.4G animation; its
        // report zeroes 2.4G, both entries are then zero, and the end timer starts.
        if (is24G) optResult_.set(kKey24G, 0);
        if (is5G) optResult_.set(kKey5G, 0);
        checkOptAnimationComplete();
    }
}

// True when at least one band gained more than zero.
bool TAVORouterDoubleChannelIndicator::showsGain(const ns::Dictionary& promotion) {
    return promotion[kKey24G].intValue() > 0 || promotion[kKey5G].intValue() > 0;
}

void TAVORouterDoubleChannelIndicator::doOptPromotionAnimation(const ns::Dictionary& result) {
    const int gain24 = result[kKey24G].intValue();
    const int gain5 = result[kKey5G].intValue();
    if (gain24 > 0) channel24G_->startOptPromotionAnimation(gain24);
    if (gain5 > 0) channel5G_->startOptPromotionAnimation(gain5);
    // No band to show: the promotion still ends, after the same pause.
    if (!showsGain(result)) promotionEnd_.start(kPromotionEndDelay, false, [this] { notify(kActionPromotionDone); });
}

void TAVORouterDoubleChannelIndicator::checkOptAnimationComplete() {
    // Keeps waiting while a band's entry is not yet zero.
    if (optResult_[kKey24G].intValue() != 0 || optResult_[kKey5G].intValue() != 0) return;
    // kActionPromotionDone follows after kPromotionEndDelay, the same pause as when no band has a
    // gain.
    promotionEnd_.start(kPromotionEndDelay, false, [this] { notify(kActionPromotionDone); });
}

void TAVORouterDoubleChannelIndicator::notify(int action) {
    // Without a delegate the action is dropped.
    if (auto d = delegate()) d->doubleChannelIndicator(*this, action);
}

void TAVORouterDoubleChannelIndicator::layoutSubviews() {
    View::layoutSubviews();
    const cg::Rect b = bounds();
    placeCircle(channel24G_, kCircleInset);
    // The right gauge mirrors the left gauge's inset: on an indicator 320 points wide it sits at
    // 320 − 17 − 136 = 167.
    placeCircle(channel5G_, b.size.width - kCircleInset - kCircleWidth);
    for (auto [badge, circle] : {std::pair{signalStrength24G_, channel24G_}, std::pair{signalStrength5G_, channel5G_}})
        badge->setFrame(cg::RectMake(circle->center().x - kBadgeLeft, circle->frame().origin.y + kBadgeTop, kBadgeWidth,
                                     kBadgeHeight));
    const bool tall = TAVOCommonUtility::is4InchScreen();
    // Centred and entirely above the bounds: a width of 320 gives x = (320 − 118) / 2 = 101, and y
    // is −42 on 4-inch screens and −27 otherwise.
    remotePromptLabel_->setFrame(cg::RectMake((b.size.width - kPromptWidth) / 2,
                                              -(kPromptHeight + (tall ? kPromptGapTall : kPromptGapShort)),
                                              kPromptWidth, kPromptHeight));
    // The status line's bottom sits 40 points (4-inch screens) or 29 points above the indicator's
    // bottom, so on a 4-inch screen its top is at height − 55.
    statusLabel_->setFrame(cg::RectMake(0, b.size.height - (tall ? kStatusBottomTall : kStatusBottomShort) - kStatusHeight,
                                        b.size.width, kStatusHeight));
}
