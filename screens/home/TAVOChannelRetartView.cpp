/*
 * Runs the ring overlay shown while the router restarts: a count-down face, then a reconnecting
 * face, both inside one ring image, with a caption under it. setState starts and stops the timers
 * and tells notifierBlock of every change. showRestartCountDown cross-fades to the count-down and
 * enters counting. When the count ends, showConnectingView cross-fades to the reconnecting face
 * and enters reconnecting. finishReconnecting then moves to StateDone, called by whichever comes
 * first: the reconnecting face's own callback or the kReconnectSeconds timer.
 */
#include "screens/home/TAVOChannelRetartView.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/ControlFactory.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewAnimation.h"

namespace {

constexpr const char* kRingImage = "home_ring_big";
constexpr double kRingSizeTall = 203;
constexpr double kRingSizeShort = 181;
// The optimisation panel's gauge heights: the ring is centred on where the
// gauge sat.
constexpr double kGaugeHeightTall = 195;
constexpr double kGaugeHeightShort = 175;
constexpr double kTextFontSize = 16;
constexpr double kTextX = 53;
constexpr double kTextHeightTall = 36;
constexpr double kTextHeightShort = 28;
constexpr double kTextBottomTall = 25;
constexpr double kTextBottomShort = 5;
// Lets the two faces follow the ring's size when it changes.
constexpr unsigned kFill = ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight;

}  // namespace

void TAVOChannelRetartView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    const double ring = TAVOCommonUtility::is4InchScreen() ? kRingSizeTall : kRingSizeShort;
    bgView_ = ui::ImageView::createWithImage(ui::Image::imageNamed(kRingImage));
    bgView_->setFrame(cg::RectMake(0, 0, ring, ring));
    addSubview(bgView_);

    restartView_ = RestartView::create(bgView_->bounds());
    restartView_->setAutoresizingMask(kFill);
    // Both faces start invisible; the show methods fade them in.
    restartView_->setAlpha(0);
    bgView_->addSubview(restartView_);
    reconnectView_ = ReconnectingView::create(bgView_->bounds());
    reconnectView_->setAutoresizingMask(kFill);
    reconnectView_->setAlpha(0);
    bgView_->addSubview(reconnectView_);

    optActionText_ = ControlFactory::createLabel(TAVOLocalizedString("is in wifi restarting"), ui::Color::whiteColor(),
                                                 ui::Font::systemFontOfSize(kTextFontSize), std::nullopt,
                                                 ui::TextAlignment::Center);
    addSubview(optActionText_);
    // Starts hidden, which also stops any count and tells a notifier that is already set.
    setState(StateHidden);
    layoutSubviews();
}

void TAVOChannelRetartView::layoutSubviews() {
    View::layoutSubviews();
    const cg::Rect b = bounds();
    const bool tall = TAVOCommonUtility::is4InchScreen();
    const double ring = tall ? kRingSizeTall : kRingSizeShort;
    // Centred where the issue panel's gauge and the optimisation ring were
    // (the top of the area, one gauge high), so that the count-down takes
    // their place instead of appearing lower down.
    const double gauge = tall ? kGaugeHeightTall : kGaugeHeightShort;
    // Worked example, tall screen 320 wide: x = (320 - 203) / 2 = 58.5 and y = (195 - 203) / 2 =
    // -4, so the ring's centre lands at 97.5, the gauge's centre.
    bgView_->setFrame(cg::RectMake((b.size.width - ring) / 2, (gauge - ring) / 2, ring, ring));
    const double height = tall ? kTextHeightTall : kTextHeightShort;
    const double bottom = tall ? kTextBottomTall : kTextBottomShort;
    // The caption sits a fixed distance above the view's bottom, with kTextX margins on each side.
    // For a tall view of 320 by 300 it is at y 239, 214 wide and 36 high.
    optActionText_->setFrame(cg::RectMake(kTextX, b.size.height - bottom - height, b.size.width - 2 * kTextX, height));
}

void TAVOChannelRetartView::setState(int state) {
    state_ = state;
    switch (state) {
        case StateHidden:
            // A hidden view counts no further: it never reports a restart
            // that nobody waits for.
            restartView_->stopCountDown();
            reconnectEnd_.stop();
            reconnectView_->stopAnimation();
            restartView_->setAlpha(0);
            reconnectView_->setAlpha(0);
            break;
        case StateCounting: {
            // The count is reset to its start on each entry, so a repeated count begins from the
            // top.
            restartView_->setCountValue(kCountFrom);
            // Weak, so a running count-down does not keep the view alive, and a freed view hears
            // nothing.
            std::weak_ptr<TAVOChannelRetartView> weak = weakSelf<TAVOChannelRetartView>();
            restartView_->startCountDown([weak] {
                if (auto self = weak.lock()) self->showConnectingView();
            });
            break;
        }
        case StateReconnecting: {
            std::weak_ptr<TAVOChannelRetartView> weak = weakSelf<TAVOChannelRetartView>();
            reconnectView_->startReconnecting([weak] {
                if (auto self = weak.lock()) self->finishReconnecting();
            });
            // A second way out: if the reconnecting face never calls back, the timer still ends
            // the state after kReconnectSeconds.
            reconnectEnd_.start(kReconnectSeconds, false, [this] { finishReconnecting(); });
            break;
        }
        default:
            break;
    }
    // Called for every state that is set, hidden included, and only when a notifier is set.
    if (auto notify = notifierBlock) notify(state);
}

void TAVOChannelRetartView::finishReconnecting() {
    // Only the first of the two endings counts. Once the state is done, the later ending finds a
    // different state and is ignored.
    if (state_ == StateReconnecting) setState(StateDone);
}

void TAVOChannelRetartView::showRestartCountDown() {
    reconnectView_->setAlpha(0);
    auto restart = restartView_;
    auto reconnect = reconnectView_;
    auto text = optActionText_;
    // The block holds its own copies of the three views, not this view.
    ui::ViewAnimation::transition(self<ui::View>(), kCrossFadeSeconds, ui::ViewAnimationOptionTransitionCrossDissolve,
                                  [=] {
                                      restart->setAlpha(1);
                                      reconnect->setAlpha(0);
                                      text->setText(TAVOLocalizedString("is in wifi restarting"));
                                  });
    setState(StateCounting);
}

void TAVOChannelRetartView::showConnectingView() {
    auto restart = restartView_;
    auto reconnect = reconnectView_;
    auto text = optActionText_;
    ui::ViewAnimation::transition(self<ui::View>(), kCrossFadeSeconds, ui::ViewAnimationOptionTransitionCrossDissolve,
                                  [=] {
                                      restart->setAlpha(0);
                                      reconnect->setAlpha(1);
                                      text->setText(TAVOLocalizedString("restart complete"));
                                  });
    setState(StateReconnecting);
}
