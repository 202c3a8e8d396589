/*
 * Turns keyboard show and hide notifications into a vertical move of a dialog view.
 * keyboardWillShow measures how far the keyboard overlaps the panel and hands a target lift to
 * moveTo, while keyboardWillHide asks for zero. moveTo shifts the dialog's frame by the difference
 * from the stored lift and animates it with the keyboard's own duration and curve.
 */
#include "widgets/KeyboardLift.h"

#include <algorithm>
#include <utility>

#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/ViewAnimation.h"

KeyboardLift::KeyboardLift(const ui::ViewPtr& dialog, PanelSource panel) : dialog_(dialog), panel_(std::move(panel)) {
    auto center = ns::NotificationCenter::defaultCenter();
    // The observers end with this object, so they may hold it.
    showObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ui::KeyboardWillShowNotification, {}, nullptr,
                                           [this](const ns::NotificationPtr& n) { keyboardWillShow(n); }));
    hideObserver_ = ns::ScopedObserver(
        center, center->addObserverForName(ui::KeyboardWillHideNotification, {}, nullptr,
                                           [this](const ns::NotificationPtr& n) { keyboardWillHide(n); }));
}

void KeyboardLift::keyboardWillShow(const ns::NotificationPtr& notification) {
    // The panel is asked for on every show. Without a source, the dialog itself is measured.
    auto panel = panel_ ? panel_() : dialog_.lock();
    auto end = notification ? notification->userInfo()[ui::KeyboardFrameEndUserInfoKey].as<ui::RectValue>() : nullptr;
    if (!panel || !panel->superview() || !end || end->rect.size.height <= 0) return;
    // Where the panel would stand without any lift, in the window.
    const cg::Rect inWindow =
        cg::RectOffset(panel->superview()->convertRectToView(panel->frame(), nullptr), 0, lift_);
    // Worked: an unlifted panel from y 300 to 500 and a keyboard top at 400 give 500 + 10 - 400 =
    // 110 covered and 300 - 20 = 280 room, so the lift is 110. With the panel's top at 80, the
    // room, and so the lift, is 60.
    const double covered = cg::RectGetMaxY(inWindow) + kGap - end->rect.origin.y;
    const double room = std::max(0.0, inWindow.origin.y - kTopMargin);
    moveTo(std::clamp(covered, 0.0, room), notification);
}

void KeyboardLift::keyboardWillHide(const ns::NotificationPtr& notification) { moveTo(0, notification); }

void KeyboardLift::moveTo(double lift, const ns::NotificationPtr& notification) {
    auto dialog = dialog_.lock();
    if (!dialog || lift == lift_) return;
    // dy is negative to move up: going from 0 to 110 shifts the frame by -110, and the later move
    // back to 0 shifts it by +110.
    const double dy = lift_ - lift;
    lift_ = lift;
    const ns::Dictionary info = notification ? notification->userInfo() : ns::Dictionary{};
    const double duration = info[ui::KeyboardAnimationDurationUserInfoKey].doubleValue();
    const int curve = info[ui::KeyboardAnimationCurveUserInfoKey].intValue();
    // The animation block holds the dialog only weakly.
    std::weak_ptr<ui::View> weak = dialog;
    ui::ViewAnimation::animateWithCurve(duration, curve, [weak, dy] {
        if (auto d = weak.lock()) d->setFrame(cg::RectOffset(d->frame(), 0, dy));
    });
}
