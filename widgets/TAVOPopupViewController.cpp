/*
 * Builds a popup over a tinted, blurred copy of a parent view: a translucent black background, a
 * white card that holds the content, and a bottom panel with a close button, all laid out in
 * viewDidLoad. Content given before the view loads is only stored, and viewDidLoad attaches it.
 * The blur is likewise added only once both the view and a parent view exist, so setParentView may
 * come before or after loading. viewWillAppear drops the card in and raises the panel. clickClose
 * plays the reverse movement and, when its transaction completes, tells the content through
 * tellChildrenClosed.
 */
#include "widgets/TAVOPopupViewController.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/KeyframeAnimation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transaction.h"
#include "widgets/UIImageUtil.h"

namespace {

// The popup's own layout for the 568-point screen: a card with room for a
// help page, and below it a panel holding the close button. The panel ends
// above the application's tab bar, so that the button covers none of its
// icons: it sits in the band between the card and the bar.
constexpr cg::Rect kTopViewFrame{{15, 50}, {290, 420}};
constexpr double kCloseButtonSide = 44;

// Pairs values with keyTimes by index, so callers pass lists of equal length; it sets no duration,
// so each caller adds the animation inside a transaction that sets one.
ca::AnimationPtr positionKeyframes(const std::vector<cg::Point>& points, const std::vector<double>& keyTimes) {
    auto animation = ca::KeyframeAnimation::animationWithKeyPath("position");
    for (const auto& point : points) animation->values.emplace_back(point);
    animation->keyTimes = keyTimes;
    return animation;
}

}  // namespace

std::shared_ptr<TAVOPopupViewController> TAVOPopupViewController::popupViewControllerWithChildViewController(
    const ui::ViewControllerPtr& child) {
    auto popup = create();
    popup->setChildViewController(child);
    return popup;
}

std::shared_ptr<TAVOPopupViewController> TAVOPopupViewController::popupViewControllerWithChildView(
    const ui::ViewPtr& child) {
    auto popup = create();
    popup->setChildView(child);
    return popup;
}

void TAVOPopupViewController::setChildViewController(const ui::ViewControllerPtr& child) {
    childViewController_ = child;
    // The child is stored first so viewDidLoad can attach it later; the parent check keeps that
    // second call from adding the same controller again.
    if (!child || !isViewLoaded() || !topView_) return;
    if (child->parentViewController().get() == this) return;
    addChildViewController(child);
    child->view()->setFrame(topView_->bounds());
    topView_->addSubview(child->view());
}

void TAVOPopupViewController::setChildView(const ui::ViewPtr& child) {
    childView_ = child;
    if (child && isViewLoaded() && topView_) topView_->addSubview(child);
}

void TAVOPopupViewController::setParentView(const ui::ViewPtr& view) {
    parentView_ = view;
    applyBackgroundEffect();
}

void TAVOPopupViewController::applyBackgroundEffect() {
    auto parent = parentView();
    if (!isViewLoaded() || !parent) return;
    // The blur is created once and inserted at index 0, beneath the background, card and panel
    // that buildInterface added; each call points it at the current parent.
    if (!blurView_) {
        blurView_ = TAVOBlurView::create(view()->bounds());
        view()->insertSubviewAtIndex(blurView_, 0);
    }
    blurView_->setParentView(parent);
}

void TAVOPopupViewController::redrawBlurBackground() {
    if (parentView() && blurView_) blurView_->setNeedsDisplay();
}

void TAVOPopupViewController::buildInterface() {
    const cg::Rect bounds = view()->bounds();
    auto background = ui::View::create(bounds);
    background->setTag(kBackgroundViewTag);
    background->setBackgroundColor(ui::Color::rgb255(0, 0, 0, 0.25));
    view()->addSubview(background);

    topView_ = ui::View::create(kTopViewFrame);
    topView_->setBackgroundColor(ui::Color::whiteColor());
    topView_->setClipsToBounds(true);
    view()->addSubview(topView_);

    const double panelTop = cg::RectGetMaxY(kTopViewFrame);
    // With a 568-high view the panel spans 470 to 518, so it is 48 high; on a 480-high view 480 -
    // 50 - 470 is negative, so the floor of 44 applies.
    const double panelHeight = std::max(kCloseButtonSide, bounds.size.height - kTabBarClearance - panelTop);
    bottomView_ = ui::View::create(cg::RectMake(0, panelTop, bounds.size.width, panelHeight));
    view()->addSubview(bottomView_);

    // The button is centred in the panel: for a 320-wide view and a 48-high panel it sits at (138,
    // 2).
    closeButton_ = ui::Button::create(cg::RectMake((bounds.size.width - kCloseButtonSide) / 2,
                                                   (panelHeight - kCloseButtonSide) / 2, kCloseButtonSide,
                                                   kCloseButtonSide));
    closeButton_->setImage(ui::Image::imageNamed(kCloseImageName), ui::ControlStateNormal);
    closeButton_->addTarget(self<TAVOPopupViewController>(), &TAVOPopupViewController::clickClose, "clickClose:",
                            ui::ControlEventTouchUpInside);
    bottomView_->addSubview(closeButton_);
}

void TAVOPopupViewController::viewDidLoad() {
    TAVOBaseViewController::viewDidLoad();
    // The popup has no bar of its own: the base screen's strip would lie
    // opaque over the blurred capture where the status bar was.
    if (navBar()) navBar()->setHidden(true);
    buildInterface();

    const cg::Rect screen = ui::Screen::mainScreen()->bounds();
    // On a 480-high view the 44-high panel moves up to y = 386, ending 50 above the foot, and the
    // 420-high card moves to y = -34, directly above the panel.
    if (screen.size.height <= kSmallScreenHeight) {
        cg::Rect bottom = bottomView_->frame();
        bottom.origin.y = view()->frame().size.height - kTabBarClearance - bottom.size.height;
        bottomView_->setFrame(bottom);
        cg::Rect top = topView_->frame();
        top.origin.y = bottom.origin.y - top.size.height;
        topView_->setFrame(top);
        view()->setFrame(screen);
    }

    // Children given before the view existed are attached now.
    setChildViewController(childViewController_);
    setChildView(childView_);

    topView_->layer()->setCornerRadius(kCornerRadius);
    closeButton_->setImage(UIImageUtil::pressedImage(ui::Image::imageNamed(kCloseImageName)),
                           ui::ControlStateHighlighted);
    // Repeated here because setParentView returns early while the view is not yet loaded.
    applyBackgroundEffect();
}

void TAVOPopupViewController::viewWillAppear(bool animated) {
    TAVOBaseViewController::viewWillAppear(animated);
    // Without content nothing animates and the status bar is left as it is.
    if (!childViewController_ && !childView_) return;
    if (childViewController_) childViewController_->viewWillAppear(animated);
    if (auto app = ui::Application::existing()) app->setStatusBarHidden(true);

    const double height = view()->bounds().size.height;
    const cg::Point c = topView_->center();
    const cg::Point b = bottomView_->center();
    // Over 0.6 s the movement reaches its overshoot at 0.3 s, its settle point at 0.45 s and rest
    // at 0.6 s.
    const std::vector<double> keyTimes{0, 0.5, 0.75, 1.0};
    ca::Transaction::begin();
    ca::Transaction::setAnimationDuration(kEntryDuration);
    // The card starts one view-height above its place, moves to 10 beyond it, then 5 short of it,
    // then rests; only animations are added, so the layers' own positions already hold the end
    // point.
    topView_->layer()->addAnimation(positionKeyframes({{c.x, c.y - height},
                                                       {c.x, c.y + kEntryOvershoot},
                                                       {c.x, c.y - kEntrySettle},
                                                       c},
                                                      keyTimes),
                                    kFallAnimationKey);
    // The panel starts with its centre half its height below the view's foot, just out of sight,
    // and bounces the opposite way to the card.
    bottomView_->layer()->addAnimation(positionKeyframes({{b.x, height + bottomView_->bounds().size.height / 2},
                                                          {b.x, b.y - kEntryOvershoot},
                                                          {b.x, b.y + kEntrySettle},
                                                          b},
                                                         keyTimes),
                                       kRiseAnimationKey);
    ca::Transaction::commit();
}

void TAVOPopupViewController::viewWillDisappear(bool animated) {
    TAVOBaseViewController::viewWillDisappear(animated);
    if (childViewController_) childViewController_->viewWillDisappear(animated);
    // Shows the status bar even if viewWillAppear returned early without hiding it.
    if (auto app = ui::Application::existing()) app->setStatusBarHidden(false);
}

void TAVOPopupViewController::clickClose() {
    const double height = view()->bounds().size.height;
    const cg::Point c = topView_->center();
    const cg::Point b = bottomView_->center();
    // These are the reverse exits: the card moves one view-height up and the panel moves below the
    // view's foot.
    auto fall = positionKeyframes({c, {c.x, c.y - height}}, {0, 1});
    auto rise = positionKeyframes({b, {b.x, height + bottomView_->bounds().size.height / 2}}, {0, 1});
    for (const auto& animation : {fall, rise}) {
        animation->timingFunction = ca::TimingFunction::EaseIn;
        // The panels stay where the movement leaves them.
        animation->fillMode = ca::FillMode::Forwards;
        animation->removedOnCompletion = false;
    }

    // A weak pointer keeps the completion from holding the popup; if the popup is already gone, no
    // child is told.
    std::weak_ptr<TAVOPopupViewController> weak = self<TAVOPopupViewController>();
    ca::Transaction::begin();
    ca::Transaction::setAnimationDuration(kCloseDuration);
    ca::Transaction::setCompletionBlock([weak] {
        if (auto popup = weak.lock()) popup->tellChildrenClosed();
    });
    topView_->layer()->addAnimation(fall, kFallAnimationKey);
    bottomView_->layer()->addAnimation(rise, kRiseAnimationKey);
    // Either view may be absent: the blur exists only once a parent view was set, and the
    // background is looked up by its tag. Absent ones are skipped.
    for (const auto& faded : {ui::ViewPtr(blurView_), view()->viewWithTag(kBackgroundViewTag)}) {
        if (!faded) continue;
        auto fade = ca::BasicAnimation::animationWithKeyPath("opacity");
        fade->toValue = 0.0;
        faded->layer()->addAnimation(fade, kFadeAnimationKey);
    }
    view()->setBackgroundColor(ui::Color::clearColor());
    ca::Transaction::commit();
}

void TAVOPopupViewController::tellChildrenClosed() {
    // The controller and the plain view are each told, but only if it adopts the delegate; a
    // failed cast or a missing child gives null and is skipped.
    if (auto delegate = std::dynamic_pointer_cast<TAVOPopupViewControllerDelegate>(childViewController_))
        delegate->userDidClickClose(*this);
    if (auto delegate = std::dynamic_pointer_cast<TAVOPopupViewControllerDelegate>(childView_))
        delegate->userDidClickClose(*this);
}
