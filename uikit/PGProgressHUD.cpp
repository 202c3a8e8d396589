/*
 * Lays out and draws a progress overlay that covers its superview and paints a rounded box holding
 * an indicator, a label and a wrapped details label. Setters that any thread may call store values
 * under a mutex and pass a key to observedValueChanged, which applies the change to the subviews
 * on the main thread. show, hide and done form one cycle: show may wait on a grace timer, hide may
 * wait on a minimum-show timer, and each path that finishes runs done, which removes the view when
 * asked, runs the completion once and tells the delegate. Tracked work runs on a detached thread
 * or a dispatch queue and comes back to the main thread through cleanUp, which hides. Orientation
 * notifications rebuild the rotation transform, and the zoom animations compose their scales with
 * it.
 */
#include "uikit/PGProgressHUD.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Perform.h"
#include "platform/foundation/Thread.h"
#include "platform/graphics/ColorSpace.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsContextStack.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/StringDrawing.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceRotation.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "uikit/PGBarProgressView.h"
#include "uikit/PGProgressReceiver.h"
#include "uikit/PGRoundProgressView.h"

namespace {

// Space between the indicator, the label and the details.
constexpr double kPadding = 4;
constexpr double kBoxCornerRadius = 10;
// The whole view dims evenly by this much behind the box.
constexpr double kDimAlpha = 0.2;
// What the box shows while hiding: barely there, but not yet gone.
constexpr double kHidingAlpha = 0.02;
// Show and hide use these scales crosswise. A ZoomOut show starts at 1.5 and its hide ends at 0.5;
// ZoomIn does the reverse.
constexpr double kZoomLarge = 1.5;
constexpr double kZoomSmall = 0.5;
// Turning with the interface takes the platform's default animation time.
constexpr double kRotationDuration = 0.2;
// Taller than any text a box shows: measures a text uncut.
constexpr double kUnlimitedHeight = 1e6;

// Measures on one line with no width limit. Empty text measures zero, so layoutSubviews adds no
// padding for it.
cg::Size measureLine(const std::string& text, const ui::Font& font) {
    if (text.empty()) return {};
    return ct::sizeWithFont(text, font.ctFont());
}

// Measures the text wrapped inside `within`. Empty text is zero, which layoutSubviews reads as no
// details.
cg::Size measureWrapped(const std::string& text, const ui::Font& font, cg::Size within, ui::LineBreakMode mode) {
    if (text.empty()) return {};
    return ct::sizeWithFont(text, font.ctFont(), within, mode);
}

// The wrapped text at the narrowest whole-point width that keeps the line
// count it has at the full width, so that the last line carries its share
// of the words instead of one left alone. Text cut to the height keeps the
// full width: narrower, it would lose more of itself.
cg::Size measureBalanced(const std::string& text, const ui::Font& font, cg::Size within, ui::LineBreakMode mode) {
    // The height of `full` is the target that the search below must not exceed.
    const cg::Size full = measureWrapped(text, font, within, mode);
    // Measuring again with unlimited height shows whether `full` was clipped: a taller result
    // means the height limit cut the text.
    if (full.height <= 0 || measureWrapped(text, font, {within.width, kUnlimitedHeight}, mode).height > full.height)
        return full;
    const double oneLine = measureLine(text, font).height;
    // Text that fits on one line has no last line to balance.
    if (full.height <= oneLine) return full;
    // Binary search over whole points. tooNarrow always wraps to more lines than `full` (0 counts
    // as too narrow), and enough always keeps the height of `full`. For example, a full width of
    // 173.4 starts enough at 174, and about eight measurements bring the two within one point.
    double tooNarrow = 0;
    double enough = std::ceil(full.width);
    while (enough - tooNarrow > 1) {
        // Both bounds are integers, so while the gap exceeds 1 the floored midpoint lies strictly
        // between them and the loop always narrows.
        const double width = std::floor((tooNarrow + enough) / 2);
        // Taller than `full` means more lines, so this width is too narrow.
        if (measureWrapped(text, font, {width, kUnlimitedHeight}, mode).height > full.height) {
            tooNarrow = width;
        } else {
            enough = width;
        }
    }
    // Measures at the chosen width under the original height limit, giving the size the text uses
    // there.
    return measureWrapped(text, font, {enough, within.height}, mode);
}

}  // namespace

PGProgressHUD::~PGProgressHUD() = default;

void PGProgressHUD::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    // Flexible margins keep the HUD in place as the host resizes; coverHost still resets its
    // bounds on each layout.
    setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin | ui::ViewAutoresizingFlexibleRightMargin |
                        ui::ViewAutoresizingFlexibleTopMargin | ui::ViewAutoresizingFlexibleBottomMargin);
    setOpaque(false);
    setBackgroundColor(ui::Color::clearColor());
    // Starts invisible; showUsingAnimation brings alpha to 1.
    setAlpha(0);
    setUpLabels();
    // The labels are added before the indicator, so the indicator comes later in the subview
    // order.
    updateIndicators();

    auto center = ns::NotificationCenter::defaultCenter();
    // The block holds only a weak pointer, so the notification centre does not keep the HUD alive,
    // and a notification after the HUD is gone does nothing.
    std::weak_ptr<PGProgressHUD> weak = self<PGProgressHUD>();
    orientationObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ui::DeviceOrientationDidChangeNotification, {}, nullptr,
                                           [weak](const ns::NotificationPtr&) {
                                               if (auto hud = weak.lock()) hud->deviceOrientationDidChange();
                                           }));
}

void PGProgressHUD::setUpLabels() {
    label_ = ui::Label::create(bounds());
    detailsLabel_ = ui::Label::create(bounds());
    // Both labels keep a fixed font size, centred text and a transparent background.
    for (const auto& l : {label_, detailsLabel_}) {
        l->setAdjustsFontSizeToFitWidth(false);
        l->setTextAlignment(ui::TextAlignment::Center);
        l->setOpaque(false);
        l->setBackgroundColor(ui::Color::clearColor());
    }
    label_->setTextColor(labelColor_);
    label_->setFont(labelFont_);
    label_->setText(labelText_);
    detailsLabel_->setTextColor(detailsLabelColor_);
    detailsLabel_->setFont(detailsLabelFont_);
    detailsLabel_->setText(detailsLabelText_);
    // Zero lines lets the details wrap without limit. layoutSubviews gives the label the height
    // that measureBalanced computed.
    detailsLabel_->setNumberOfLines(0);
    addSubview(label_);
    addSubview(detailsLabel_);
}

// ---- indicator ----

void PGProgressHUD::replaceIndicator(const ui::ViewPtr& indicator) {
    // Removes the old indicator only when it differs, so passing the current one keeps it. Null
    // leaves no indicator.
    if (indicator_ && indicator_ != indicator) indicator_->removeFromSuperview();
    indicator_ = indicator;
    if (indicator_) addSubview(indicator_);
}

void PGProgressHUD::updateIndicators() {
    // Read under the mutex because setMode may run on another thread.
    int mode = readObserved(mode_);
    switch (mode) {
        case PGProgressHUDModeIndeterminate:
            // A spinner already present is kept, so repeated calls do not restart its animation.
            if (!std::dynamic_pointer_cast<ui::ActivityIndicatorView>(indicator_)) {
                auto spinner = ui::ActivityIndicatorView::createWithStyle(ui::ActivityIndicatorViewStyle::WhiteLarge);
                // Gray when no default colour is set.
                spinner->color = defaultIndicatorColor_ ? *defaultIndicatorColor_ : ui::Color::grayColor();
                replaceIndicator(spinner);
                spinner->startAnimating();
            }
            break;
        case PGProgressHUDModeDeterminate:
        case PGProgressHUDModeAnnularDeterminate: {
            // The pie and the ring share PGRoundProgressView, and one already present is reused.
            auto round = std::dynamic_pointer_cast<PGRoundProgressView>(indicator_);
            if (!round) {
                round = PGRoundProgressView::create();
                replaceIndicator(round);
            }
            if (mode == PGProgressHUDModeAnnularDeterminate) round->setAnnular(true);
            break;
        }
        case PGProgressHUDModeDeterminateHorizontalBar:
            // Creates a new bar on every call in this mode.
            replaceIndicator(PGBarProgressView::create());
            break;
        case PGProgressHUDModeCustomView: {
            auto custom = readObserved(customView_);
            // A null custom view leaves no indicator.
            if (custom != indicator_) replaceIndicator(custom);
            break;
        }
        case PGProgressHUDModeText:
            replaceIndicator(nullptr);
            break;
        // Unknown mode values leave the indicator as it is.
        default:
            break;
    }
    // Any indicator that takes progress receives the stored value, so a new indicator starts at
    // the current progress rather than zero.
    if (auto receiver = std::dynamic_pointer_cast<PGProgressReceiver>(indicator_))
        receiver->setProgress(readObserved(progress_));
}

// Stores the colour for spinners made later. Other indicators are untouched; the current spinner
// is redrawn at once.
void PGProgressHUD::setDefaultIndicatorColor(const ui::OptionalColor& color) {
    defaultIndicatorColor_ = color;
    if (auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(indicator_)) {
        spinner->color = color;
        spinner->setNeedsDisplay();
    }
}

// ---- properties any thread may set ----

int PGProgressHUD::mode() const { return readObserved(mode_); }
// Each setter goes through setObserved, which ignores equal values, so only a real change reaches
// observedValueChanged.
void PGProgressHUD::setMode(int mode) { setObserved(mode_, mode, Observed::Mode); }
ui::ViewPtr PGProgressHUD::customView() const { return readObserved(customView_); }
void PGProgressHUD::setCustomView(const ui::ViewPtr& view) { setObserved(customView_, view, Observed::CustomView); }
std::string PGProgressHUD::labelText() const { return readObserved(labelText_); }
void PGProgressHUD::setLabelText(const std::string& text) { setObserved(labelText_, text, Observed::LabelText); }
std::string PGProgressHUD::detailsLabelText() const { return readObserved(detailsLabelText_); }
void PGProgressHUD::setDetailsLabelText(const std::string& text) {
    setObserved(detailsLabelText_, text, Observed::DetailsText);
}
ui::Font PGProgressHUD::labelFont() const { return readObserved(labelFont_); }
void PGProgressHUD::setLabelFont(const ui::Font& font) { setObserved(labelFont_, font, Observed::LabelFont); }
ui::Font PGProgressHUD::detailsLabelFont() const { return readObserved(detailsLabelFont_); }
void PGProgressHUD::setDetailsLabelFont(const ui::Font& font) {
    setObserved(detailsLabelFont_, font, Observed::DetailsFont);
}
ui::Color PGProgressHUD::labelColor() const { return readObserved(labelColor_); }
void PGProgressHUD::setLabelColor(const ui::Color& color) { setObserved(labelColor_, color, Observed::LabelColor); }
ui::Color PGProgressHUD::detailsLabelColor() const { return readObserved(detailsLabelColor_); }
void PGProgressHUD::setDetailsLabelColor(const ui::Color& color) {
    setObserved(detailsLabelColor_, color, Observed::DetailsColor);
}
float PGProgressHUD::progress() const { return readObserved(progress_); }
void PGProgressHUD::setProgress(float progress) { setObserved(progress_, progress, Observed::Progress); }

// Runs after the mutex is released. On the main thread the change applies at once; from any other
// thread it is queued.
void PGProgressHUD::observedValueChanged(Observed key) {
    if (ns::Thread::isMainThread()) {
        applyObservedChange(key);
        return;
    }
    // Views belong to the main thread: the change reaches them there, later.
    std::weak_ptr<PGProgressHUD> weak = self<PGProgressHUD>();
    // Weak capture: a HUD freed before the block runs is skipped.
    dispatch::Queue::main()->async([weak, key] {
        if (auto hud = weak.lock()) hud->applyObservedChange(key);
    });
}

// Re-reads the value under the mutex instead of carrying it along, so queued blocks for one key
// all apply the latest value.
void PGProgressHUD::applyObservedChange(Observed key) {
    switch (key) {
        case Observed::Mode:
        case Observed::CustomView: updateIndicators(); break;
        case Observed::LabelText: label_->setText(readObserved(labelText_)); break;
        case Observed::LabelFont: label_->setFont(readObserved(labelFont_)); break;
        case Observed::LabelColor: label_->setTextColor(readObserved(labelColor_)); break;
        case Observed::DetailsText: detailsLabel_->setText(readObserved(detailsLabelText_)); break;
        case Observed::DetailsFont: detailsLabel_->setFont(readObserved(detailsLabelFont_)); break;
        case Observed::DetailsColor: detailsLabel_->setTextColor(readObserved(detailsLabelColor_)); break;
        case Observed::Progress:
            // Only the indicator shows progress: the box keeps its layout.
            if (auto receiver = std::dynamic_pointer_cast<PGProgressReceiver>(indicator_))
                receiver->setProgress(readObserved(progress_));
            return;
    }
    // Every other key can change the box's contents or size, so layout and redrawing follow.
    setNeedsLayout();
    setNeedsDisplay();
}

// ---- showing and hiding ----

void PGProgressHUD::show(bool animated) {
    // Remembered so that the grace timer's later show uses the same choice.
    useAnimation_ = animated;
    cycleOpen_ = true;
    isFinished_ = false;
    // Showing again takes back a hide still waiting or running.
    minShowTimer_.stop();
    if (hiding_) {
        hiding_ = false;
        // Bumping the counter makes the running hide animation's completion see a different number
        // and skip done.
        ++hideAnimation_;
    }
    if (graceTime_ > 0) {
        // The HUD appears only if the tracked work is still running when the timer fires, so a
        // grace time without tracked work never shows it.
        graceTimer_.start(graceTime_, false, [this] { handleGraceTimer(); });
        return;
    }
    setNeedsDisplay();
    showUsingAnimation(animated);
}

void PGProgressHUD::handleGraceTimer() {
    // Only work still running after the grace time is worth a HUD.
    if (!taskInProgress_) return;
    setNeedsDisplay();
    showUsingAnimation(useAnimation_);
}

void PGProgressHUD::showUsingAnimation(bool animated) {
    // Zoom types first jump to their start scale, composed with the rotation so that a turned HUD
    // stays turned. The animation then returns to the rotation alone; Fade skips the jump.
    if (animated && animationType_ == PGProgressHUDAnimationZoomOut) {
        setTransform(cg::AffineTransformConcat(rotationTransform_, cg::AffineTransformMakeScale(kZoomLarge, kZoomLarge)));
    } else if (animated && animationType_ == PGProgressHUDAnimationZoomIn) {
        setTransform(cg::AffineTransformConcat(rotationTransform_, cg::AffineTransformMakeScale(kZoomSmall, kZoomSmall)));
    }
    // Marks the start for the minimum-show check and tells hideUsingAnimation that something is
    // visible.
    showStarted_ = ns::Clock::now();
    if (!animated) {
        setAlpha(1);
        return;
    }
    ui::ViewAnimation::animate(kAnimationDuration, [this] {
        setAlpha(1);
        if (animationType_ == PGProgressHUDAnimationZoomOut || animationType_ == PGProgressHUDAnimationZoomIn)
            setTransform(rotationTransform_);
    });
}

void PGProgressHUD::hide(bool animated) {
    // A cycle ends once: a second hide does nothing. A hide before any show
    // still ends the HUD's life (removed, completion run), so a caller that
    // hides early never leaves an invisible HUD behind.
    if (hiding_ || (!cycleOpen_ && isFinished_)) return;
    // Stored so that the minimum-show timer's later hide uses the same choice.
    useAnimation_ = animated;
    // Drops a pending grace show, so hiding during the grace time ends the cycle without ever
    // showing.
    graceTimer_.stop();
    if (minShowTime_ > 0 && showStarted_) {
        double shown = ns::Clock::now() - *showStarted_;
        // For example, with minShowTime_ at 1 s and 0.4 s shown, the hide waits another 0.6 s on
        // the minimum-show timer.
        if (shown < minShowTime_) {
            minShowTimer_.start(minShowTime_ - shown, false, [this] { hideUsingAnimation(useAnimation_); });
            return;
        }
    }
    hideUsingAnimation(animated);
}

void PGProgressHUD::hideAfterDelay(bool animated, double delay) {
    // A later call replaces the earlier delay. The timer's hide still passes through hide's
    // checks, so it does nothing once the cycle has ended.
    hideDelayTimer_.start(delay, false, [this, animated] { hide(animated); });
}

void PGProgressHUD::hideUsingAnimation(bool animated) {
    // A HUD that was never shown (for example, hidden within the grace time) ends at once even
    // when animated. Clearing showStarted_ also prevents a second minimum-show wait.
    bool wasShown = showStarted_.has_value();
    showStarted_.reset();
    if (!animated || !wasShown) {
        setAlpha(0);
        done();
        return;
    }
    // While hiding_ is set, further hides return early until done runs or a show takes the hide
    // back.
    hiding_ = true;
    // The number ties this completion to this animation.
    std::uint64_t animation = ++hideAnimation_;
    std::weak_ptr<PGProgressHUD> weak = self<PGProgressHUD>();
    ui::ViewAnimation::animate(
        kAnimationDuration,
        [this] {
            // Animates to kHidingAlpha rather than 0; done sets alpha to 0 afterwards.
            setAlpha(kHidingAlpha);
            if (animationType_ == PGProgressHUDAnimationZoomOut) {
                setTransform(cg::AffineTransformConcat(rotationTransform_, cg::AffineTransformMakeScale(kZoomSmall, kZoomSmall)));
            } else if (animationType_ == PGProgressHUDAnimationZoomIn) {
                setTransform(cg::AffineTransformConcat(rotationTransform_, cg::AffineTransformMakeScale(kZoomLarge, kZoomLarge)));
            }
        },
        [weak, animation](bool) {
            auto hud = weak.lock();
            // A show in the meantime took this hide back.
            if (!hud || !hud->hiding_ || hud->hideAnimation_ != animation) return;
            hud->done();
        });
}

void PGProgressHUD::done() {
    // Holds a strong reference so that removeFromSuperview cannot free the HUD before the
    // completion and the delegate run.
    auto keep = self<PGProgressHUD>();
    cycleOpen_ = false;
    hiding_ = false;
    isFinished_ = true;
    // Stopping all three timers keeps a late timer from starting another hide.
    graceTimer_.stop();
    minShowTimer_.stop();
    hideDelayTimer_.stop();
    setAlpha(0);
    if (removeFromSuperViewOnHide_) removeFromSuperview();
    if (completionBlock_) {
        // Moved out and cleared before the call, so the block runs once even if it shows or hides
        // this HUD again.
        auto completion = std::move(completionBlock_);
        completionBlock_ = nullptr;
        completion();
    }
    // The delegate hears last, after removal and the completion.
    if (auto d = delegate.lock()) d->hudWasHidden(*this);
}

// ---- tracked work ----

void PGProgressHUD::showWhileExecuting(TrackedMethod method, const ns::ObjectPtr& target, const ns::Value& argument,
                                       bool animated) {
    // Held until cleanUp clears them.
    targetForExecution_ = target;
    objectForExecution_ = argument;
    // Set before show so that a grace timer finds the work running.
    taskInProgress_ = true;
    // The thread holds the HUD until its clean-up has reached the main
    // thread, which then lets go of it there.
    ns::Thread::detachNewThread([hud = self<PGProgressHUD>(), method = std::move(method), argument]() mutable {
        // A null method counts as work that finished at once.
        if (method) method(argument);
        ns::performOnMainThread([hud = std::move(hud)] { hud->cleanUp(); }, false);
    });
    show(animated);
}

void PGProgressHUD::showAnimatedWhileExecutingBlock(bool animated, Block block) {
    showAnimatedWhileExecutingBlockOnQueueCompletionBlock(animated, std::move(block), nullptr, nullptr);
}

void PGProgressHUD::showAnimatedWhileExecutingBlockCompletionBlock(bool animated, Block block, Block completion) {
    showAnimatedWhileExecutingBlockOnQueueCompletionBlock(animated, std::move(block), nullptr, std::move(completion));
}

void PGProgressHUD::showAnimatedWhileExecutingBlockOnQueue(bool animated, Block block,
                                                           std::shared_ptr<dispatch::Queue> queue) {
    showAnimatedWhileExecutingBlockOnQueueCompletionBlock(animated, std::move(block), std::move(queue), nullptr);
}

void PGProgressHUD::showAnimatedWhileExecutingBlockOnQueueCompletionBlock(bool animated, Block block,
                                                                          std::shared_ptr<dispatch::Queue> queue,
                                                                          Block completion) {
    if (!queue) queue = dispatch::Queue::global(dispatch::QueuePriority::Default);
    taskInProgress_ = true;
    // Replaces any earlier completion block; done runs it.
    completionBlock_ = std::move(completion);
    // The block holds a strong pointer until cleanUp has run on the main queue.
    queue->async([hud = self<PGProgressHUD>(), block = std::move(block)]() mutable {
        if (block) block();
        dispatch::Queue::main()->async([hud = std::move(hud)] { hud->cleanUp(); });
    });
    show(animated);
}

void PGProgressHUD::cleanUp() {
    // Cleared first so that a grace timer firing later does not show the HUD.
    taskInProgress_ = false;
    targetForExecution_.reset();
    objectForExecution_ = ns::Value();
    // Hides with the animation choice of the last show or hide.
    hide(useAnimation_);
}

// ---- layout and drawing ----

void PGProgressHUD::coverHost() {
    auto host = superview();
    auto b = hostBounds();
    if (!host || !b) return;
    // Bounds and centre rather than the frame, so that a zoom in progress
    // keeps its scale.
    setBounds(cg::RectMake(0, 0, b->size.width, b->size.height));
    // Centres in the host's own coordinates, while the size may be the swapped window size from
    // hostBounds.
    setCenter({cg::RectGetMidX(host->bounds()), cg::RectGetMidY(host->bounds())});
}

std::optional<cg::Rect> PGProgressHUD::hostBounds() const {
    auto host = superview();
    if (!host) return std::nullopt;
    cg::Rect b = host->bounds();
    // Only a window's bounds are swapped in landscape, so that a turned HUD inside it takes the
    // rotated size. For example, a 320x480 window gives 480x320.
    if (std::dynamic_pointer_cast<ui::Window>(host)) {
        auto app = ui::Application::existing();
        if (app && ui::DeviceRotation::isLandscape(app->statusBarOrientation()))
            b = cg::RectMake(0, 0, b.size.height, b.size.width);
    }
    return b;
}

void PGProgressHUD::layoutSubviews() {
    View::layoutSubviews();
    coverHost();
    cg::Rect b = bounds();
    // Content may span the bounds less a margin around the box and a margin inside it on each
    // side, four in all. For example, 320 wide with margin 20 leaves 240.
    double maxWidth = b.size.width - 4 * margin_;

    // An indicator keeps its own bounds; it is only narrowed to the maximum width, never
    // stretched.
    cg::Size indicatorSize = indicator_ ? indicator_->bounds().size : cg::Size{};
    indicatorSize.width = std::min(indicatorSize.width, maxWidth);
    cg::Size labelSize = measureLine(label_->text(), label_->font());
    labelSize.width = std::min(labelSize.width, maxWidth);
    double totalWidth = std::max(indicatorSize.width, labelSize.width);
    double totalHeight = indicatorSize.height + labelSize.height;
    // Padding goes only between two parts that are both present.
    if (labelSize.height > 0 && indicatorSize.height > 0) totalHeight += kPadding;

    // Height left for the details. For example, 480 high with an indicator of 37 and a label of 20
    // gives totalHeight 61, and 480 - 61 - 4 - 80 leaves 335.
    double remainingHeight = b.size.height - totalHeight - kPadding - 4 * margin_;
    cg::Size detailsSize = measureBalanced(detailsLabel_->text(), detailsLabel_->font(), {maxWidth, remainingHeight},
                                           detailsLabel_->lineBreakMode());
    totalWidth = std::max(totalWidth, detailsSize.width);
    totalHeight += detailsSize.height;
    if (detailsSize.height > 0 && (indicatorSize.height > 0 || labelSize.height > 0)) totalHeight += kPadding;

    // The box adds one margin on each side of the content.
    totalWidth += 2 * margin_;
    totalHeight += 2 * margin_;

    // y starts at the content's top: the box is centred and shifted by yOffset_, and the content
    // sits one margin inside it, with the same rounding that getBoxRect uses.
    double y = std::round((b.size.height - totalHeight) / 2) + margin_ + yOffset_;
    // Each part is centred by its own width, so narrower parts sit in the middle.
    auto centredX = [&](double width) { return std::round((b.size.width - width) / 2) + xOffset_; };
    if (indicator_) {
        indicator_->setFrame(cg::RectMake(centredX(indicatorSize.width), y, indicatorSize.width, indicatorSize.height));
    }
    y += indicatorSize.height;
    if (labelSize.height > 0 && indicatorSize.height > 0) y += kPadding;
    // Labels always get a frame; an empty label gets a zero size.
    label_->setFrame(cg::RectMake(centredX(labelSize.width), y, labelSize.width, labelSize.height));
    y += labelSize.height;
    if (detailsSize.height > 0 && (indicatorSize.height > 0 || labelSize.height > 0)) y += kPadding;
    detailsLabel_->setFrame(cg::RectMake(centredX(detailsSize.width), y, detailsSize.width, detailsSize.height));

    // Squaring grows a side to the longer one only while it fits within the bounds less two
    // margins; otherwise that side stays as it is.
    if (square_) {
        double side = std::max(totalWidth, totalHeight);
        if (side <= b.size.width - 2 * margin_) totalWidth = side;
        if (side <= b.size.height - 2 * margin_) totalHeight = side;
    }
    // minSize_ applies after squaring, so it can make a square box non-square.
    totalWidth = std::max(totalWidth, minSize_.width);
    totalHeight = std::max(totalHeight, minSize_.height);
    // getBoxRect and drawRect use size_. The subviews were placed from the content size around the
    // same centre, so a box enlarged by squaring or minSize_ keeps its content centred.
    size_ = {totalWidth, totalHeight};
}

cg::Rect PGProgressHUD::getBoxRect(const cg::Rect& bounds) const {
    return cg::RectMake(std::round((bounds.size.width - size_.width) / 2) + xOffset_,
                        std::round((bounds.size.height - size_.height) / 2) + yOffset_, size_.width, size_.height);
}

void PGProgressHUD::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    if (!context) return;
    cg::Rect b = bounds();
    if (dimBackground_) {
        // Both stops have the same black at kDimAlpha, so the radial gradient dims evenly, and
        // drawing past the end location also fills the area beyond the radius.
        auto gradient = cg::Gradient::createWithColorComponents(cg::ColorSpace::createDeviceRGB(),
                                                                {0, 0, 0, kDimAlpha, 0, 0, 0, kDimAlpha}, {0, 1}, 2);
        cg::Point centre{b.size.width / 2, b.size.height / 2};
        double radius = std::min(b.size.width, b.size.height);
        context->drawRadialGradient(gradient, centre, 0, centre, radius, cg::GradientDrawsAfterEndLocation);
    }
    // A set colour wins; otherwise the box is white at opacity_.
    if (color_) {
        context->setRGBFillColor(color_->red(), color_->green(), color_->blue(), color_->alpha());
    } else {
        context->setGrayFillColor(1, opacity_);
    }
    cg::Rect box = getBoxRect(b);
    context->beginPath();
    cg::Path path;
    path.addRoundedRect(box, kBoxCornerRadius, kBoxCornerRadius);
    context->addPath(path);
    context->fillPath();
}

// ---- orientation ----

void PGProgressHUD::didMoveToSuperview() {
    View::didMoveToSuperview();
    // Only a window host gets the rotation; in any other view the transform is left alone.
    if (std::dynamic_pointer_cast<ui::Window>(superview())) setTransformForCurrentOrientation(false);
}

void PGProgressHUD::deviceOrientationDidChange() {
    auto host = superview();
    if (!host) return;
    // In a window the HUD turns itself; in a view it only re-covers the host's new bounds.
    if (std::dynamic_pointer_cast<ui::Window>(host)) {
        setTransformForCurrentOrientation(true);
    } else {
        coverHost();
        setNeedsDisplay();
    }
}

void PGProgressHUD::setTransformForCurrentOrientation(bool animated) {
    // Covers the host first, so the bounds match the orientation before the rotation applies.
    coverHost();
    setNeedsDisplay();
    double radians = 0;
    auto app = ui::Application::existing();
    // Maps the raw status-bar orientation to a rotation. With no application the value is 1, which
    // falls to the default of no rotation, as does any unlisted value.
    switch (app ? static_cast<int>(app->statusBarOrientation()) : 1) {
        case 3: radians = std::numbers::pi / 2; break;
        case 4: radians = -std::numbers::pi / 2; break;
        case 2: radians = std::numbers::pi; break;
        default: break;
    }
    // Stored so that the zoom animations compose with it instead of undoing the turn.
    rotationTransform_ = cg::AffineTransformMakeRotation(radians);
    if (animated) {
        ui::ViewAnimation::animate(kRotationDuration, [this] { setTransform(rotationTransform_); });
    } else {
        setTransform(rotationTransform_);
    }
}
