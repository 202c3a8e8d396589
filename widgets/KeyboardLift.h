// Keeps a dialog's panel clear of the keyboard: while a keyboard covers the
// panel's lower edge, the dialog moves up just far enough to leave a small
// gap above the keyboard (never so far that the panel's top leaves the
// screen), and back by the same amount when the keyboard goes. A keyboard
// that covers nothing (none on the screen) leaves the dialog where it is.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/View.h"

class KeyboardLift {
public:
    static constexpr double kGap = 10;
    static constexpr double kTopMargin = 20;

    // The view to keep visible when the keyboard comes: the dialog itself
    // or a view inside it (asked each time: a dialog may build it anew).
    using PanelSource = std::function<ui::ViewPtr()>;

    // Follows the keyboard from now on, moving `dialog` to keep its panel
    // (the dialog itself when no source is given) visible.
    explicit KeyboardLift(const ui::ViewPtr& dialog, PanelSource panel = {});
    KeyboardLift(const KeyboardLift&) = delete;
    KeyboardLift& operator=(const KeyboardLift&) = delete;

    // How far the dialog stands above its own place now.
    double lift() const { return lift_; }

private:
    void keyboardWillShow(const ns::NotificationPtr& notification);
    void keyboardWillHide(const ns::NotificationPtr& notification);
    void moveTo(double lift, const ns::NotificationPtr& notification);

    std::weak_ptr<ui::View> dialog_;
    PanelSource panel_;
    double lift_ = 0;
    ns::ScopedObserver showObserver_;
    ns::ScopedObserver hideObserver_;
};
