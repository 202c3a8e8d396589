/*
 * Pops one guest device up out of the visitor field. show takes the indicator's frame in the
 * field, enlarges the indicator and moves it above the add-to-blacklist button while a patterned
 * background fades in. It then slides the close button up and fades in both buttons. The add
 * button reports kActionAddBlack to the delegate. The close button runs dismissRestorePostion,
 * which shrinks the indicator back onto the frame show remembered, fades the rest out, hides the
 * view and, when asked to restore, reports kActionClosed. restoreFrame_ is only set by show, so
 * the indicator returns to its place only after a show.
 */
#include "screens/wifi/TAVOVisitorAddBlackListView.h"

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/ui/ViewAnimation.h"

namespace {

constexpr double kButtonWidth = 175;
constexpr double kButtonHeight = 46;
constexpr double kAddBlackBelowCentre = 40;
constexpr double kCloseAboveBottomTall = 60;
constexpr double kCloseAboveBottomShort = 54;
constexpr long kButtonCap = 8;
constexpr double kButtonFontSize = 16;
constexpr double kEnlargedNameFontSize = 20;

// Returns null when the image is missing, so that state then has no background. Caps of 8 points
// keep the rounded ends while the middle stretches to 175 by 46.
ui::ImagePtr stretched(const char* name) {
    auto image = ui::Image::imageNamed(name);
    return image ? image->stretchableImageWithLeftCapWidth(kButtonCap, kButtonCap) : nullptr;
}

// Same centre, twice the size: (100, 200, 40, 30) becomes (80, 185, 80, 60), both centred on (120,
// 215).
cg::Rect doubledAround(const cg::Rect& r) {
    return cg::RectMake(r.origin.x - r.size.width / 2, r.origin.y - r.size.height / 2, r.size.width * 2,
                        r.size.height * 2);
}

}  // namespace

void TAVOVisitorAddBlackListView::initWithFrame(const cg::Rect& frame) {
    ui::View::initWithFrame(frame);
    setBackgroundColor(ui::Color::clearColor());
    const cg::Rect b = bounds();

    bgView_ = TAVOGradientBgView::create(b);
    bgView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    if (auto pattern = ui::Image::imageNamed("home_visitor_bg02.jpg"))
        bgView_->setBackgroundColor(ui::Color::patternImage(pattern));
    // Everything but the indicator starts invisible. doShow and doDismiss fade the background and
    // both buttons in and out together.
    bgView_->setAlpha(0);

    indicator_ = TAVOVisitorIndicator::create();

    addBlackButton_ = ui::Button::create(cg::RectMake(0, 0, kButtonWidth, kButtonHeight));
    addBlackButton_->setCenter(cg::PointMake(b.size.width / 2, b.size.height / 2 + kAddBlackBelowCentre));
    addBlackButton_->setBackgroundImage(stretched("public_btn02"), ui::ControlStateNormal);
    addBlackButton_->setBackgroundImage(stretched("public_btn02_pre"), ui::ControlStateHighlighted);
    addBlackButton_->setTitle(TAVOLocalizedString("add black list in visitor mode"), ui::ControlStateNormal);
    addBlackButton_->setTitleColor(ui::Color::white(0.2), ui::ControlStateNormal);
    addBlackButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(kButtonFontSize));
    addBlackButton_->setAlpha(0);

    closeButton_ = ui::Button::create(cg::RectMake(0, 0, kButtonWidth, kButtonHeight));
    // Tall screens keep the close button 60 points above the bottom edge, others 54.
    const double closeAbove = TAVOCommonUtility::is4InchScreen() ? kCloseAboveBottomTall : kCloseAboveBottomShort;
    closeButton_->setCenter(cg::PointMake(b.size.width / 2, b.size.height - closeAbove));
    closeButton_->setImage(ui::Image::imageNamed("home_visitor_close"), ui::ControlStateNormal);
    closeButton_->setAlpha(0);

    // The handlers hold the popup weakly, so the buttons it owns do not keep it alive. A tap after
    // it is gone does nothing.
    std::weak_ptr<TAVOVisitorAddBlackListView> weak = self<TAVOVisitorAddBlackListView>();
    addBlackButton_->addTarget(self<TAVOVisitorAddBlackListView>(), "addBlack", [weak](ui::Control&) {
        auto popup = weak.lock();
        if (!popup) return;
        if (auto d = popup->delegate()) d->visitorAddBlackListViewAction(*popup, kActionAddBlack);
    }, ui::ControlEventTouchUpInside);
    closeButton_->addTarget(self<TAVOVisitorAddBlackListView>(), "close", [weak](ui::Control&) {
        if (auto popup = weak.lock()) popup->dismissRestorePostion(true, true);
    }, ui::ControlEventTouchUpInside);

    // Added in this order so the indicator draws above the background and both buttons.
    for (const ui::ViewPtr& v : std::initializer_list<ui::ViewPtr>{bgView_, addBlackButton_, closeButton_, indicator_})
        addSubview(v);
}

void TAVOVisitorAddBlackListView::setGuestDevice(const std::shared_ptr<TAVORouterJoiningGuestDevice>& device) {
    device_ = device;
    indicator_->showDevice(device);
}

void TAVOVisitorAddBlackListView::show(bool animated, const cg::Rect& indicatorFrame) {
    const double d = animated ? kShowSeconds : 0;
    // Kept for dismissRestorePostion, which sends the indicator back to the centre of this
    // rectangle.
    restoreFrame_ = indicatorFrame;
    // The transform is reset first so the doubled frame is the view's real size. At the 0.5 scale
    // set below, it then covers exactly indicatorFrame.
    indicator_->setTransform(cg::AffineTransformIdentity);
    indicator_->setFrame(doubledAround(indicatorFrame));
    indicator_->setNameFontSize(kEnlargedNameFontSize);
    if (!enlarged_) {
        // The first show enlarges the icon and the name for good.
        enlarged_ = true;
        for (const ui::ViewPtr& part : std::initializer_list<ui::ViewPtr>{indicator_->iconView(), indicator_->vistorNameLabel()}) {
            const cg::Rect r = part->bounds();
            // Doubling only the bounds keeps each part's centre. The indicator's layoutSubviews
            // then re-centres the icon and sets the name's frame from the doubled height.
            part->setBounds(cg::RectMake(0, 0, r.size.width * 2, r.size.height * 2));
        }
    }
    indicator_->setNeedsLayout();
    indicator_->layoutIfNeeded();
    setHidden(false);

    // The enlarged indicator's centre stands two original heights above the add button's bottom
    // edge. For an indicator 75 high and a button ending at 300, the centre is at 150.
    const cg::Point target = cg::PointMake(bounds().size.width / 2,
                                           cg::RectGetMaxY(addBlackButton_->frame()) - 2 * indicatorFrame.size.height);
    // Starts at half scale, so it first appears at its size in the field and grows to full size as
    // it moves.
    indicator_->setTransform(cg::AffineTransformMakeScale(0.5, 0.5));
    std::weak_ptr<TAVOVisitorAddBlackListView> weak = self<TAVOVisitorAddBlackListView>();
    ui::ViewAnimation::animate(
        d,
        [this, target] {
            indicator_->setTransform(cg::AffineTransformIdentity);
            bgView_->setAlpha(1);
            indicator_->setCenter(target);
        },
        [weak, d](bool) {
            auto popup = weak.lock();
            if (!popup) return;
            popup->showCloseButton(true);
            ui::ViewAnimation::animate(d, [weak] {
                if (auto p = weak.lock()) p->doShow();
            });
        });
}

void TAVOVisitorAddBlackListView::showCloseButton(bool animated) {
    const cg::Point rest = closeButton_->center();
    // Unanimated, the button stays where it is. rest is also the place the animation must end on.
    if (!animated) return;
    // Up from below the popup's edge, a little past its place and back.
    closeButton_->setCenter(cg::PointMake(rest.x, bounds().size.height + kButtonHeight));
    // Held weakly so the animation chain does not keep a removed button alive.
    std::weak_ptr<ui::Button> button = closeButton_;
    // Half of kCloseButtonSeconds to 10 points above its place, a quarter to 5 below, and a
    // quarter back: the three steps add up to kCloseButtonSeconds.
    ui::ViewAnimation::animate(kCloseButtonSeconds * 0.5, [button, rest] {
        if (auto b = button.lock()) b->setCenter(cg::PointMake(rest.x, rest.y - 10));
    }, [button, rest](bool) {
        ui::ViewAnimation::animate(kCloseButtonSeconds * 0.25, [button, rest] {
            if (auto b = button.lock()) b->setCenter(cg::PointMake(rest.x, rest.y + 5));
        }, [button, rest](bool) {
            ui::ViewAnimation::animate(kCloseButtonSeconds * 0.25, [button, rest] {
                if (auto b = button.lock()) b->setCenter(rest);
            });
        });
    });
}

void TAVOVisitorAddBlackListView::doShow() {
    bgView_->setAlpha(1);
    addBlackButton_->setAlpha(1);
    closeButton_->setAlpha(1);
}

void TAVOVisitorAddBlackListView::doDismiss() {
    bgView_->setAlpha(0);
    addBlackButton_->setAlpha(0);
    closeButton_->setAlpha(0);
}

void TAVOVisitorAddBlackListView::dismissRestorePostion(bool animated, bool restore) {
    std::weak_ptr<TAVOVisitorAddBlackListView> weak = self<TAVOVisitorAddBlackListView>();
    // Shared by both paths. It hides the view and tells the delegate the popup closed only when
    // restore is true.
    const auto finish = [weak, restore] {
        auto popup = weak.lock();
        if (!popup) return;
        popup->setHidden(true);
        if (restore)
            if (auto d = popup->delegate()) d->visitorAddBlackListViewAction(*popup, kActionClosed);
    };
    if (!animated) {
        doDismiss();
        finish();
        return;
    }
    // The centre of the rectangle show was given. At the 0.5 scale, the doubled indicator lands
    // back on that rectangle.
    const cg::Point home = cg::PointMake(cg::RectGetMidX(restoreFrame_), cg::RectGetMidY(restoreFrame_));
    ui::ViewAnimation::animate(
        kShowSeconds,
        [this, home] {
            indicator_->setTransform(cg::AffineTransformMakeScale(0.5, 0.5));
            indicator_->setCenter(home);
            doDismiss();
        },
        [finish](bool) { finish(); });
}
