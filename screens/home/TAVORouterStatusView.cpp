/*
 * Runs the dashboard body's channel-state machine and keeps the gradient colour, the speed strip
 * and the one visible middle panel in step with it. Quality records enter through
 * setChannelSignalLevel. While the machine waits, runs the detection or promotion animation, or
 * optimises, blockDataFlow parks each record in comingLevel_. When the two-band indicator reports
 * that an animation is done, or a promotion is dropped, restoreDataFlow replays that record. A
 * non-zero breakdown error sets breakdownState_ to 1, and from then on setChannelStatusColor and
 * transferChannelView ignore the machine until setBreakdownState(0) replays the current state
 * through updateChannelViewByState.
 */
#include "screens/home/TAVORouterStatusView.h"

#include <algorithm>

#include "core/app/TAVOImageGetter.h"
#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/ui/ViewAnimation.h"

namespace {

// The speed strip's height and the panels' tops, for the two layouts that tall() picks between.
constexpr double kSpeedHeightTall = 50;
constexpr double kSpeedHeightShort = 44;
constexpr double kMiddleTopTall = 101;
constexpr double kMiddleTopShort = 79;
constexpr double kIndicatorTopTall = 114;
constexpr double kIndicatorTopShort = 89;
// Quality levels grow worse as they grow; a band at kPoorLevel or above counts as poor, and
// kFullSignalLevel gives the green start colour.
constexpr int kFullSignalLevel = 1;
constexpr int kPoorLevel = 3;
constexpr int kVeryPoorLevel = 4;
// A router that lost its connection keeps its panel through a reset.
constexpr int kLostConnectionCodes[] = {100004, 100006};

bool tall() { return TAVOCommonUtility::is4InchScreen(); }
double speedHeight() { return tall() ? kSpeedHeightTall : kSpeedHeightShort; }

}  // namespace

// Levels 1 and 2 share the green pair, and kBreakdownColorLevel gets the breakdown pair. Any other
// level gets none, and colorForLevel then leaves the gradient as it is.
std::optional<std::pair<ui::Color, ui::Color>> TAVORouterStatusView::gradientColorsForLevel(int level) {
    switch (level) {
        case 1:
        case 2: return std::pair{ui::Color::rgb255(132, 209, 126), ui::Color::rgb255(10, 167, 75)};
        // Amber and orange deep enough for the white texts and lines on them
        // (3:1 and more from the middle down, where the texts are).
        case 3: return std::pair{ui::Color::rgb255(204, 140, 12), ui::Color::rgb255(186, 116, 0)};
        case 4: return std::pair{ui::Color::rgb255(214, 118, 36), ui::Color::rgb255(194, 88, 8)};
        case kBreakdownColorLevel: return std::pair{ui::Color::rgb255(244, 166, 129), ui::Color::rgb255(233, 81, 80)};
        default: return std::nullopt;
    }
}

// For example, levelFor24 3 and levelFor50 1 give "2.4G", both at 4 give "2.4 + 5G", and neither
// at 3 or above gives none.
std::optional<std::string> TAVORouterStatusView::channelIssueTitle(const ChannelLevelInfo& level) {
    const bool poor24 = level.levelFor24 >= kPoorLevel;
    const bool poor5 = level.levelFor50 >= kPoorLevel;
    if (poor24 && poor5) return "2.4 + 5G";
    if (poor24) return "2.4G";
    if (poor5) return "5G";
    return std::nullopt;
}

// Only the worse band counts, and only a worse level of exactly 3 or 4 has a text. showIssue shows
// none as an empty detail.
std::optional<std::string> TAVORouterStatusView::channelIssueDetail(const ChannelLevelInfo& level) {
    switch (level.worseLevel()) {
        case kPoorLevel: return TAVOLocalizedString("bad channel singal");
        case kVeryPoorLevel: return TAVOLocalizedString("extrem bad channel signal");
        default: return std::nullopt;
    }
}

// The panel area runs from a fixed top down to the speed strip. For example, a tall layout with a
// height of 400 gives top 101 and height 400 - 101 - 50 = 249.
cg::Rect TAVORouterStatusView::middleFrame() const {
    const double top = tall() ? kMiddleTopTall : kMiddleTopShort;
    const cg::Rect b = bounds();
    return cg::RectMake(0, top, b.size.width, b.size.height - top - speedHeight());
}

// Same as middleFrame but starting lower. With a height of 400, a tall layout gives 400 - 114 - 50
// = 236.
cg::Rect TAVORouterStatusView::indicatorFrame() const {
    const double top = tall() ? kIndicatorTopTall : kIndicatorTopShort;
    const cg::Rect b = bounds();
    return cg::RectMake(0, top, b.size.width, b.size.height - top - speedHeight());
}

void TAVORouterStatusView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    const cg::Rect b = bounds();
    bgView_ = TAVOGradientView::create(b);
    // Level 1 always has colours, so the dereference holds.
    const auto green = *gradientColorsForLevel(kFullSignalLevel);
    bgView_->changeTopLeftColor(green.first, green.second, false);
    addSubview(bgView_);

    const double strip = speedHeight();
    speedIndicator_ = TAVOSpeedIndicator::create(cg::RectMake(0, b.size.height - strip, b.size.width, strip));
    // The handlers capture only a weak reference, so a tap after the view is gone does nothing.
    std::weak_ptr<TAVORouterStatusView> weak = weakSelf<TAVORouterStatusView>();
    const auto me = self<TAVORouterStatusView>();
    speedIndicator_->avgSpeedBtn()->addTarget(
        me, "avgSpeedBtnIsClick:",
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->notify(ActionAverageSpeed);
        },
        ui::ControlEventTouchUpInside);
    speedIndicator_->topSpeedBtn()->addTarget(
        me, "topSpeedBtnIsClick:",
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->notify(ActionTopSpeed);
        },
        ui::ControlEventTouchUpInside);
    addSubview(speedIndicator_);

    breakdownView_ = TAVORouterBreakdownView::create(middleFrame());
    breakdownView_->setDelegate(std::static_pointer_cast<TAVORouterBreakdownViewDelegate>(me));
    // The breakdown panel starts transparent; setBreakdownState(1) fades it in.
    breakdownView_->setAlpha(0);
    addSubview(breakdownView_);

    // channelState_ already holds ChannelStateNone, so this returns at once. setBreakdownState(0)
    // then fades the breakdown out, and for state None changes no colour or panel.
    setChannelState(ChannelStateNone);
    setBreakdownState(0);
}

// --- records ---

void TAVORouterStatusView::setChannelSignalLevel(const ChannelLevelInfo& level, bool notBlock) {
    // Blocking comes before the validity check, so an invalid record can still be parked;
    // restoreDataFlow deals with that case.
    if (!notBlock && blockDataFlow(level)) return;
    if (!level.isValidLevelInfo()) return;
    // notBlock skips the equality check, so a replayed record always runs through the state choice
    // below.
    if (!notBlock && currentLevel_.isEqual(level)) return;
    currentLevel_ = level;
    // The discs and the issue panel show what the router reports now, also
    // when the verdict stays (a poor band that became very poor) and after an
    // optimisation, whose promotion leaves the discs' results from before.
    if (doubleChannelIndicator_) doubleChannelIndicator_->setCurrentLevel(level);
    colorForCurrentLevel();
    // For example, bands at 2 and 3 give a worse level of 3, which means ChannelStatePoor.
    const int state = level.worseLevel() < kPoorLevel ? ChannelStateGood : ChannelStatePoor;
    // setChannelState returns early on an unchanged state, so a poor record arriving in the poor
    // state refreshes the issue texts here.
    if (state == ChannelStatePoor && channelState_ == ChannelStatePoor) showIssue();
    setChannelState(state);
}

void TAVORouterStatusView::showIssue() {
    channelIssueView_->setTitle(channelIssueTitle(currentLevel_).value_or(""));
    channelIssueView_->setDetail(channelIssueDetail(currentLevel_).value_or(""));
}

bool TAVORouterStatusView::blockDataFlow(const ChannelLevelInfo& level) {
    // States 3, 4 and 7 let records through. Every other state parks the record and the caller
    // stops.
    switch (channelState_) {
        case ChannelStateNone:
        case ChannelStateDetecting:
        case ChannelStateOptimising:
        case ChannelStateOptimised:
        case ChannelStatePromotion:
            comingLevel_ = level;
            return true;
        case ChannelStateWaiting:
            // The record must be parked before the detection starts, because the Detecting case
            // hands comingLevel_ to the indicator.
            comingLevel_ = level;
            setChannelState(ChannelStateDetecting);
            return true;
        default:
            return false;
    }
}

void TAVORouterStatusView::restoreDataFlow() {
    // comingLevel_ is not cleared here, so the last parked record stays available to later
    // restores.
    const ChannelLevelInfo parked = comingLevel_.value_or(currentLevel_);
    if (parked.isValidLevelInfo()) {
        // notBlock lets the record pass the parking and equality checks. That moves the machine
        // out of detection or promotion to Good or Poor.
        setChannelSignalLevel(parked, true);
    } else if (channelState_ == ChannelStateDetecting) {
        // The first record had no level on a band: wait for real data
        // again rather than stay in the detection state, where every later
        // record would only be parked.
        setChannelState(ChannelStateWaiting);
    } else {
        // Likewise after a promotion: the last record shown comes back.
        setChannelSignalLevel(currentLevel_, true);
    }
}

// --- colours ---

void TAVORouterStatusView::setChannelStatusColor(int level) {
    // While the breakdown shows, the machine's colour changes are dropped, so the breakdown
    // colours stay.
    if (breakdownState_ != 0) return;
    colorForLevel(level);
}

void TAVORouterStatusView::colorForLevel(int level) {
    if (const auto colors = gradientColorsForLevel(level)) bgView_->changeTopLeftColor(colors->first, colors->second, true);
    // The speed strip gets every level, even one that has no gradient colours.
    speedIndicator_->setLevel(level);
}

// --- the channel-state machine ---

void TAVORouterStatusView::setIndicatorState(int state) {
    // Before the first waiting state the indicator does not exist, so this does nothing.
    if (doubleChannelIndicator_) doubleChannelIndicator_->setState(state);
}

void TAVORouterStatusView::setChannelState(int state) {
    // previous keeps the old state for the Good case. channelState_ changes only after the switch,
    // so code called from here still sees the old state.
    if (state == channelState_) return;
    const int previous = channelState_;
    switch (state) {
        case ChannelStateWaiting:
            // The indicator must exist before the transfer and the state call below use it.
            makeDoubleChannelIndicator();
            setChannelStatusColor(kFullSignalLevel);
            transferChannelView(channelIssueView_, doubleChannelIndicator_);
            setIndicatorState(TAVORouterDoubleChannelIndicator::StateWaiting);
            break;
        case ChannelStateDetecting:
            setChannelStatusColor(kFullSignalLevel);
            // The indicator receives the parked record before the detection starts.
            if (doubleChannelIndicator_ && comingLevel_) doubleChannelIndicator_->setCurrentLevel(*comingLevel_);
            setIndicatorState(TAVORouterDoubleChannelIndicator::StateDetecting);
            break;
        case ChannelStateGood:
            colorForCurrentLevel();
            setIndicatorState(TAVORouterDoubleChannelIndicator::StateResults);
            // The issue panel is named as the outgoing panel only when coming from Poor; otherwise
            // the indicator simply fades in.
            transferChannelView(previous == ChannelStatePoor ? channelIssueView_ : nullptr, doubleChannelIndicator_);
            break;
        case ChannelStatePoor:
            colorForCurrentLevel();
            // The issue panel is created transparent, and the transfer below fades it in.
            makeChannelIssueView();
            // A failed optimisation comes back here through optResult(false), so the panel's
            // optimisation look is reset first.
            channelIssueView_->stopOpt();
            channelIssueView_->indicator()->iconInCircle()->setImage(
                TAVOImageGetter::imageForChannelQualityLevel(kFullSignalLevel));
            showIssue();
            transferChannelView(doubleChannelIndicator_, channelIssueView_);
            setIndicatorState(TAVORouterDoubleChannelIndicator::StateResults);
            break;
        case ChannelStateOptimising:
            colorForCurrentLevel();
            if (channelIssueView_) channelIssueView_->startOpt();
            break;
        case ChannelStateOptimised:
            colorForCurrentLevel();
            if (channelIssueView_) channelIssueView_->showRestart();
            break;
        case ChannelStatePromotion:
            setChannelStatusColor(kFullSignalLevel);
            transferChannelView(restartView_, doubleChannelIndicator_);
            setIndicatorState(TAVORouterDoubleChannelIndicator::StatePromotion);
            break;
        default:
            break;  // 7 and states outside 1..8 are only stored
    }
    channelState_ = state;
}

void TAVORouterStatusView::makeDoubleChannelIndicator() {
    // The indicator is created once and then reused through resets.
    if (doubleChannelIndicator_) return;
    doubleChannelIndicator_ = TAVORouterDoubleChannelIndicator::create(indicatorFrame());
    doubleChannelIndicator_->setDelegate(
        std::static_pointer_cast<TAVORouterDoubleChannelIndicatorDelegate>(self<TAVORouterStatusView>()));
    addSubview(doubleChannelIndicator_);
}

void TAVORouterStatusView::makeChannelIssueView() {
    if (channelIssueView_) return;
    channelIssueView_ = TAVOChannelIssueView::create(middleFrame());
    addSubview(channelIssueView_);
    channelIssueView_->setAlpha(0);
    std::weak_ptr<TAVORouterStatusView> weak = weakSelf<TAVORouterStatusView>();
    channelIssueView_->optButton()->addTarget(
        self<TAVORouterStatusView>(), "optChannel:",
        [weak](ui::Control&) {
            if (auto self = weak.lock()) self->setChannelState(ChannelStateOptimising);
        },
        ui::ControlEventTouchUpInside);
    // The issue panel reports its optimisation states. StateLeaving opens the restart count-down,
    // and StateWaiting asks the delegate to optimise.
    channelIssueView_->notifierBlock = [weak](int optState) {
        auto self = weak.lock();
        if (!self) return;
        if (optState == TAVOChannelOptView::StateLeaving) self->showRestartView();
        if (optState == TAVOChannelOptView::StateWaiting) self->notify(ActionOptimise);
    };
}

// --- restart and promotion ---

void TAVORouterStatusView::showRestartView() {
    // The restart view is created once. Each call shows it again, masks the other panels and hooks
    // a fresh done handler.
    if (!restartView_) {
        restartView_ = TAVOChannelRetartView::create(middleFrame());
        addSubview(restartView_);
    }
    restartView_->setAlpha(1);
    attachMasksToOtherViews(true);
    restartView_->showRestartCountDown();
    std::weak_ptr<TAVORouterStatusView> weak = weakSelf<TAVORouterStatusView>();
    restartView_->notifierBlock = [weak](int restartState) {
        auto self = weak.lock();
        if (self && restartState == TAVOChannelRetartView::StateDone) self->notify(ActionWatchPromotion);
    };
}

void TAVORouterStatusView::attachMasksToOtherViews(bool attach) {
    // An empty mask hides a panel while the count-down shows.
    for (const ui::ViewPtr& view : std::initializer_list<ui::ViewPtr>{channelIssueView_, doubleChannelIndicator_,
                                                                      breakdownView_}) {
        if (!view) continue;
        if (attach) {
            auto mask = ca::Layer::create();
            mask->setFrame(view->layer()->bounds());
            view->layer()->setMask(mask);
        } else {
            // Without the mask, each panel shows again at its own alpha.
            view->layer()->setMask(nullptr);
        }
    }
}

void TAVORouterStatusView::setOptPromotion(const std::optional<ns::Dictionary>& promotion) {
    // The restart view is hidden and the masks are removed whether or not a promotion follows.
    if (restartView_) {
        restartView_->setState(TAVOChannelRetartView::StateHidden);
        restartView_->setAlpha(0);
    }
    attachMasksToOtherViews(false);
    if (promotion) {
        if (doubleChannelIndicator_) doubleChannelIndicator_->setOptResult(*promotion);
        // The indicator's kActionPromotionDone later calls restoreDataFlow, which replays the
        // parked record.
        setChannelState(ChannelStatePromotion);
    } else {
        // Without promotion figures, the parked record is shown at once.
        restoreDataFlow();
    }
}

void TAVORouterStatusView::optResult(bool success) {
    // On failure the machine goes back to Poor, whose case resets the issue panel's optimisation.
    setChannelState(success ? ChannelStateOptimised : ChannelStatePoor);
}

// --- panels ---

void TAVORouterStatusView::transferChannelView(const ui::ViewPtr& outgoing, const ui::ViewPtr& coming) {
    // While the breakdown shows, panel changes from the machine are dropped;
    // updateChannelViewByState replays them later.
    if (breakdownState_ != 0) return;
    tranferView(outgoing, coming);
}

void TAVORouterStatusView::tranferView(const ui::ViewPtr&, const ui::ViewPtr& coming) {
    const ui::ViewPtr panels[] = {channelIssueView_, doubleChannelIndicator_, breakdownView_};
    // In one animation of kPanelFadeSeconds, every middle panel except coming goes transparent and
    // coming goes opaque. With no coming panel, all three fade out.
    ui::ViewAnimation::animate(kPanelFadeSeconds, [&] {
        for (const auto& panel : panels)
            if (panel && panel != coming) panel->setAlpha(0);
        if (coming) coming->setAlpha(1);
    });
}

// --- breakdown ---

void TAVORouterStatusView::setBreakdownError(int code) {
    // A repeated code changes nothing. A different non-zero code runs setBreakdownState(1) again,
    // which hands the new code to the panel.
    if (code == breakdownErr_) return;
    breakdownErr_ = code;
    if (code == 0) {
        setBreakdownState(0);
    } else {
        setBreakdownState(1);
        // colorForLevel skips the breakdown check in setChannelStatusColor, and breakdownState_ is
        // already 1 here, so later machine colours cannot overwrite this one.
        colorForLevel(kBreakdownColorLevel);
    }
}

// Only 0 and 1 do anything; other values are only stored.
void TAVORouterStatusView::setBreakdownState(int state) {
    breakdownState_ = state;
    if (state == 1) {
        breakdownView_->setErrorCode(breakdownErr_);
        // Directly: the breakdown state is already set.
        tranferView(nullptr, breakdownView_);
    } else if (state == 0) {
        // Clearing the error here means a later setBreakdownError with the old code applies again.
        breakdownErr_ = 0;
        tranferView(breakdownView_, nullptr);
        // Colours and panels were held while the breakdown showed, so the current state's look is
        // replayed now.
        updateChannelViewByState(channelState_);
    }
}

// Repeats the colour and panel parts of setChannelState for the current state. It creates no
// panels and sends no indicator state.
void TAVORouterStatusView::updateChannelViewByState(int state) {
    switch (state) {
        case ChannelStateWaiting:
            setChannelStatusColor(kFullSignalLevel);
            transferChannelView(channelIssueView_, doubleChannelIndicator_);
            break;
        case ChannelStateDetecting:
            setChannelStatusColor(kFullSignalLevel);
            break;
        case ChannelStateGood:
            colorForCurrentLevel();
            transferChannelView(nullptr, doubleChannelIndicator_);
            break;
        case ChannelStatePoor:
            colorForCurrentLevel();
            transferChannelView(doubleChannelIndicator_, channelIssueView_);
            break;
        case ChannelStateOptimising:
        case ChannelStateOptimised:
            colorForCurrentLevel();
            break;
        case ChannelStatePromotion:
            setChannelStatusColor(kFullSignalLevel);
            transferChannelView(restartView_, doubleChannelIndicator_);
            break;
        default:
            break;
    }
}

void TAVORouterStatusView::breakdownRecoveryResult(bool success) { breakdownView_->recoveryResult(success); }

void TAVORouterStatusView::resetAllValues() {
    if (channelIssueView_) channelIssueView_->restoreToInit();
    // The indicator is reset before the machine re-enters waiting.
    setIndicatorState(TAVORouterDoubleChannelIndicator::StateReset);
    const bool lost = std::find(std::begin(kLostConnectionCodes), std::end(kLostConnectionCodes), breakdownErr_) !=
                      std::end(kLostConnectionCodes);
    // With a lost-connection code, breakdownState_ stays at 1, so the colour and panel calls of
    // the waiting state below are dropped.
    if (!lost) setBreakdownState(0);
    // setChannelState ignores an unchanged state, so this does nothing when the machine is already
    // waiting.
    setChannelState(ChannelStateWaiting);
}

// --- the indicator's extras ---

void TAVORouterStatusView::setSingalStrengthFor24G(const std::string& text) {
    if (!doubleChannelIndicator_) return;
    doubleChannelIndicator_->state_signalStrength_24G()->setTitle(text, ui::ControlStateNormal);
    // The pills are re-evaluated after the title changes.
    doubleChannelIndicator_->showStrengthPills();
}

void TAVORouterStatusView::setSingalStrengthFor5G(const std::string& text) {
    if (!doubleChannelIndicator_) return;
    doubleChannelIndicator_->state_signalStrength_5G()->setTitle(text, ui::ControlStateNormal);
    doubleChannelIndicator_->showStrengthPills();
}

void TAVORouterStatusView::setIsLocalManagement(bool local) {
    if (doubleChannelIndicator_) doubleChannelIndicator_->setIsLocalManagement(local);
}

void TAVORouterStatusView::wifi2gClosed() {
    // Before the indicator exists, the closed text is dropped.
    if (doubleChannelIndicator_)
        doubleChannelIndicator_->channel_24G_indicator()->detailLabel()->setText(TAVOLocalizedString("2.4g closed"));
}

void TAVORouterStatusView::wifi5gClosed() {
    if (doubleChannelIndicator_)
        doubleChannelIndicator_->channel_5G_indicator()->detailLabel()->setText(TAVOLocalizedString("5g closed"));
}

// --- delegates ---

void TAVORouterStatusView::doubleChannelIndicator(TAVORouterDoubleChannelIndicator&, int action) {
    switch (action) {
        case TAVORouterDoubleChannelIndicator::kActionHelp24G: notify(ActionHelp24G); break;
        case TAVORouterDoubleChannelIndicator::kActionHelp5G: notify(ActionHelp5G); break;
        // Both done actions end an animation that parked records, so the parked record is shown
        // and the machine leaves state 2 or 8.
        case TAVORouterDoubleChannelIndicator::kActionDetectionDone:
        case TAVORouterDoubleChannelIndicator::kActionPromotionDone: restoreDataFlow(); break;
        default: break;
    }
}

void TAVORouterStatusView::breakdownView(TAVORouterBreakdownView&, int action) {
    // Only the recovery and reconnect actions reach the delegate, and they carry the current error
    // code.
    if (action != TAVORouterBreakdownView::kActionRecovery && action != TAVORouterBreakdownView::kActionReconnect)
        return;
    if (auto d = delegate()) d->statusViewBreakdownRecovery(*this, breakdownErr_);
}

void TAVORouterStatusView::notify(int action) {
    // Without a delegate, the action is dropped.
    if (auto d = delegate()) d->statusView(*this, action);
}
