/*
 * Draws and animates the dashboard's round gauge. initWithFrame stacks the outer ring, the inner
 * ring, a no-signal icon under the live icon, the two labels and a help button. layoutSubviews
 * places the icon above the middle and the title under it. The prepare animation is a chain:
 * startPrepareAnimation sweeps a stroke mask over the ring, and MaskListener hands each stopped
 * animation to animationDidStop, which tells sweep from fan by the kept pointers. After the sweep
 * it grows the icon fan, then flashes the ring and notifies the delegate after kNotifyDelay. The
 * promotion badge is built on first use, slides up into place and is faded out by
 * removeSpeedupView.
 */
#include "screens/home/TAVOCircleStyleIndicator.h"

#include <cmath>
#include <numbers>

#include "core/app/TAVOImageGetter.h"
#include "platform/graphics/Path.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/ViewAnimation.h"
#include "screens/home/TAVOFanPath.h"
#include "widgets/TAVOAnimationUtility.h"

namespace {

constexpr const char* kRingImage = "home_ring_small_out";
constexpr const char* kInnerRingImage = "home_ring_small_in";
constexpr const char* kRingFlashMask = "home_ring_small_mask";
constexpr const char* kBadgeBackgroundImage = "home_speed-up_circle";
// bgIconInCircle_ shows the kNoSignalLevel image behind the live icon; a finished sweep puts the
// kFullSignalLevel image in front.
constexpr int kFullSignalLevel = 1;
constexpr int kNoSignalLevel = 5;
constexpr double kDetailFontSize = 16;
constexpr int kFlashSeconds = 1;
// The icon sits this far above the middle, further with a title under it
// (iconLiftWithTitle).
constexpr double kIconLift = 10;
constexpr double kTitleGap = 3;
// The ring's sweep: a three-quarter circle open at the bottom, from the
// lower left round the top to the lower right.
constexpr double kSweepFromDegrees = -225;
constexpr double kSweepToDegrees = 45;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

ui::ImageViewPtr aspectFillImageView(const ui::ImagePtr& image) {
    auto view = ui::ImageView::createWithImage(image);
    view->setContentMode(ui::ContentMode::ScaleAspectFill);
    return view;
}

// Forwards mask animation stops to the indicator through a weak pointer. The animations it serves
// as delegate for therefore do not keep the indicator alive, and stops that arrive after the
// indicator is gone are dropped.
class MaskListener : public ca::AnimationDelegate {
public:
    explicit MaskListener(std::weak_ptr<TAVOCircleStyleIndicator> indicator) : indicator_(std::move(indicator)) {}
    void animationDidStop(const ca::AnimationPtr& animation, bool finished) override {
        if (auto indicator = indicator_.lock()) indicator->animationDidStop(animation, finished);
    }

private:
    std::weak_ptr<TAVOCircleStyleIndicator> indicator_;
};

}  // namespace

void TAVOCircleStyleIndicator::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    setClipsToBounds(true);
    imageView_ = aspectFillImageView(ui::Image::imageNamed(kRingImage));
    imageBottomView_ = aspectFillImageView(ui::Image::imageNamed(kInnerRingImage));
    bgIconInCircle_ = aspectFillImageView(TAVOImageGetter::imageForChannelQualityLevel(kNoSignalLevel));
    // Stays empty until the ring sweep finishes.
    iconInCircle_ = aspectFillImageView(nullptr);

    titleLabel_ = LXAttributedLabel::create();
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setCenterVertically(true);
    titleLabel_->setTextColor(ui::Color::whiteColor());
    titleLabel_->setBackgroundColor(ui::Color::clearColor());

    detailLabel_ = ui::Label::create();
    detailLabel_->setTextColor(ui::Color::whiteColor());
    detailLabel_->setFont(ui::Font::boldSystemFontOfSize(kDetailFontSize));
    detailLabel_->setTextAlignment(ui::TextAlignment::Center);
    detailLabel_->setBackgroundColor(ui::Color::clearColor());

    helpButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    helpButton_->setBackgroundColor(ui::Color::clearColor());
    helpButton_->setFrame(bounds());
    // Added after the others here, so it lies over them and takes their touches.
    helpButton_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);

    for (const ui::ViewPtr& view : std::initializer_list<ui::ViewPtr>{
             imageView_, imageBottomView_, bgIconInCircle_, iconInCircle_, titleLabel_, detailLabel_, helpButton_})
        addSubview(view);
}

void TAVOCircleStyleIndicator::layoutSubviews() {
    View::layoutSubviews();
    const cg::Rect b = bounds();
    helpButton_->setFrame(b);
    const double detailHeight = detailLabel_->frame().size.height;
    // The detail label keeps its own height and is pinned full-width to the bottom.
    detailLabel_->setFrame(cg::RectMake(0, b.size.height - detailHeight, b.size.width, detailHeight));

    const cg::Size icon = iconInCircle_->frame().size;
    const double iconX = (b.size.width - icon.width) / 2;
    const double middle = (b.size.height - icon.height) / 2;
    // A title counts only when it is visible and not empty; otherwise the icon rises by kIconLift
    // alone.
    const bool titled = !titleLabel_->isHidden() && titleLabel_->attributedText()->length() > 0;
    if (titled) {
        // Worked example, 150 by 150 with a 60 point icon: x 45, middle 45. With a title (lift 20)
        // the icon is at y 25 and the title starts at 85 + 3 = 88. Without one the icon is at y
        // 35.
        iconInCircle_->setFrame(cg::RectMake(iconX, middle - iconLiftWithTitle_, icon.width, icon.height));
        cg::Rect title = titleLabel_->frame();
        title.origin = {0, cg::RectGetMaxY(iconInCircle_->frame()) + kTitleGap};
        titleLabel_->setFrame(title);
    } else {
        iconInCircle_->setFrame(cg::RectMake(iconX, middle - kIconLift, icon.width, icon.height));
    }
    // The no-signal icon always shares the live icon's frame, so it shows wherever the live icon
    // is masked away.
    bgIconInCircle_->setFrame(iconInCircle_->frame());
    // A badge, when present, stays centred on the ring.
    if (bgSpeedupResultView_) bgSpeedupResultView_->setCenter(imageView_->center());
    refitGrownFan();
}

void TAVOCircleStyleIndicator::refitGrownFan() {
    // A fan grown before the icon had its size would keep the icon hidden
    // for good: once grown, the fan follows the icon's bounds.
    if (maskCircleViewAnimation_) return;
    // Only a shape-layer mask counts. With no fan grown yet, or one already the icon's size,
    // nothing changes.
    auto fan = std::dynamic_pointer_cast<ca::ShapeLayer>(iconInCircle_->layer()->mask());
    const cg::Rect icon = iconInCircle_->layer()->bounds();
    if (!fan || fan->frame() == icon) return;
    // The finished fan animation is held at its end and would keep showing the old path, so it is
    // dropped before the path is redrawn.
    fan->removeAnimationForKey(kIconAnimationKey);
    fan->setFrame(icon);
    fan->path = TAVOFanPath(icon.size, TAVOFanFullRadius(icon.size));
}

void TAVOCircleStyleIndicator::installRingMask() {
    const cg::Rect ring = imageView_->layer()->bounds();
    auto mask = ca::ShapeLayer::create();
    mask->setFrame(ring);
    mask->fillColor = ui::Color::clearColor();
    mask->strokeColor = ui::Color::blackColor();
    // A stroke half the width wide, on a circle whose radius is half the width, covers radii from
    // a quarter of the width outward. For a 120 point ring that is from 30 to the edge at 60; the
    // rest falls outside the layer.
    mask->lineWidth = ring.size.width / 2;
    auto path = std::make_shared<cg::Path>();
    // Increasing angles turn clockwise on the screen.
    path->addArc({cg::RectGetMidX(ring), cg::RectGetMidY(ring)}, ring.size.width / 2, radians(kSweepFromDegrees),
                 radians(kSweepToDegrees), false);
    mask->path = path;
    // strokeEnd 0 draws none of the arc, so the ring stays hidden until a sweep.
    mask->strokeEnd = 0;
    imageView_->layer()->setMask(mask);
}

// Replacing the mask shows the ring hidden again, whatever the old mask had reached.
void TAVOCircleStyleIndicator::restoreInitState() { installRingMask(); }

void TAVOCircleStyleIndicator::startPrepareAnimation(int level) {
    // level_ is only stored here; the icon shown after the sweep is the full-signal one.
    level_ = level;
    installRingMask();
    auto mask = std::static_pointer_cast<ca::ShapeLayer>(imageView_->layer()->mask());
    // The listener is made once and shared by every later sweep and fan.
    if (!maskListener_) maskListener_ = std::make_shared<MaskListener>(weakSelf<TAVOCircleStyleIndicator>());
    auto sweep = ca::BasicAnimation::animationWithKeyPath("strokeEnd");
    sweep->fromValue = 0.0;
    sweep->toValue = 1.0;
    sweep->duration = kRingSweepSeconds;
    sweep->timingFunction = ca::TimingFunction::EaseInEaseOut;
    sweep->fillMode = ca::FillMode::Forwards;
    sweep->removedOnCompletion = false;
    sweep->delegate = maskListener_;
    // The model value is set to the end as well, so the ring stays drawn if the animation is
    // removed. Forwards fill, with the animation kept after completion, holds the end state in the
    // meantime.
    mask->strokeEnd = 1;
    mask->addAnimation(sweep, kRingAnimationKey);
    // Kept as the layer holds it under its key, so animationDidStop can recognise the sweep by
    // pointer.
    maskImageViewAnimation_ = mask->animationForKey(kRingAnimationKey);
}

void TAVOCircleStyleIndicator::growIconFan() {
    const cg::Size icon = iconInCircle_->layer()->bounds().size;
    auto mask = ca::ShapeLayer::create();
    mask->setFrame(iconInCircle_->layer()->bounds());
    mask->fillColor = ui::Color::blackColor();
    // The model path is the full fan; the animation below only runs from a zero radius up to it.
    mask->path = TAVOFanPath(icon, TAVOFanFullRadius(icon));
    iconInCircle_->layer()->setMask(mask);

    auto fan = ca::BasicAnimation::animationWithKeyPath("path");
    fan->fromValue = TAVOFanPath(icon, 0);
    fan->toValue = mask->path;
    fan->duration = kIconFanSeconds;
    fan->timingFunction = ca::TimingFunction::EaseInEaseOut;
    fan->fillMode = ca::FillMode::Forwards;
    fan->removedOnCompletion = false;
    fan->delegate = maskListener_;
    mask->addAnimation(fan, kIconAnimationKey);
    // Non-null while the fan runs; refitGrownFan leaves the mask alone until it is cleared.
    maskCircleViewAnimation_ = mask->animationForKey(kIconAnimationKey);
}

void TAVOCircleStyleIndicator::animationDidStop(const ca::AnimationPtr& animation, bool finished) {
    if (!animation) return;
    // Both endings notify through the same timer, kNotifyDelay after the chain stops.
    auto notifyLater = [this] {
        prepareNotice_.start(kNotifyDelay, false, [this] { notifier(kActionPrepareFinished); });
    };
    if (animation == maskImageViewAnimation_) {
        // The full-signal icon, whatever level the animation was started with.
        iconInCircle_->setImage(TAVOImageGetter::imageForChannelQualityLevel(kFullSignalLevel));
        // An interrupted sweep skips the fan and the flash but still reports the prepare as
        // finished.
        if (finished) {
            growIconFan();
        } else {
            maskImageViewAnimation_ = nullptr;
            notifyLater();
        }
    } else if (animation == maskCircleViewAnimation_) {
        maskCircleViewAnimation_ = nullptr;
        // The fan's stop ends the chain whether or not it finished. The ring flashes once through
        // the mask image, and the delegate hears of it afterwards.
        TAVOAnimationUtility::implHighlightFlashEffect(imageView_, ui::Color::whiteColor(), kRingFlashMask, false,
                                                       kFlashSeconds);
        notifyLater();
    }
}

void TAVOCircleStyleIndicator::AddSpeedupVew() {
    // Built once; later calls reuse the badge and its background.
    if (!bgSpeedupResultView_) {
        auto image = ui::Image::imageNamed(kBadgeBackgroundImage);
        bgSpeedupResultView_ = ui::ImageView::createWithImage(image);
        bgSpeedupResultView_->setContentMode(ui::ContentMode::ScaleAspectFit);
        bgSpeedupResultView_->setClipsToBounds(true);
        bgSpeedupResultView_->setCenter(imageView_->center());
        addSubview(bgSpeedupResultView_);
    }
    if (!speedupView_) {
        // The result view fills the background and resizes with it.
        speedupView_ = SpeedupResultView::create(bgSpeedupResultView_->bounds());
        speedupView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
        bgSpeedupResultView_->addSubview(speedupView_);
    }
}

void TAVOCircleStyleIndicator::startOptPromotionAnimation(int percent) {
    AddSpeedupVew();
    // The detail line is emptied while the badge shows the figure.
    detailLabel_->setText("");
    speedupView_->startCountUp(percent);

    const cg::Rect place = speedupView_->frame();
    // Starts one badge height lower inside a clipping background, so it rises into view. For
    // example, a badge at y 0 and 40 high starts at y 40.
    speedupView_->setFrame(cg::RectOffset(place, 0, place.size.height));
    auto badge = speedupView_;
    std::weak_ptr<TAVOCircleStyleIndicator> weak = weakSelf<TAVOCircleStyleIndicator>();
    ui::ViewAnimation::animate(
        kBadgeSlideSeconds, [badge, place] { badge->setFrame(place); },
        [weak](bool) {
            // The delegate hears kActionPromotionShown when the slide ends, unless the indicator
            // is gone.
            if (auto self = weak.lock()) self->notifier(kActionPromotionShown);
        });
}

void TAVOCircleStyleIndicator::removeSpeedupView() {
    if (!speedupView_) return;
    // The badge leaves at once: a badge asked for during the fade is a new
    // one, never the one about to be removed.
    auto badge = std::move(speedupView_);
    auto background = std::move(bgSpeedupResultView_);
    speedupView_ = nullptr;
    bgSpeedupResultView_ = nullptr;
    ui::ViewAnimation::animate(
        kBadgeFadeSeconds,
        [badge, background] {
            badge->setAlpha(0);
            if (background) background->setAlpha(0);
        },
        // Weak: the animations hold their completion, the views their animations.
        [weakBadge = std::weak_ptr<SpeedupResultView>(badge), weakBackground = std::weak_ptr<ui::ImageView>(background)](
            bool) {
            if (auto badge = weakBadge.lock()) badge->removeFromSuperview();
            if (auto background = weakBackground.lock()) background->removeFromSuperview();
        });
}

void TAVOCircleStyleIndicator::notifier(int action) {
    // With no delegate, or one already freed, the action goes unheard.
    if (auto d = delegate()) d->indicator(*this, action);
}
