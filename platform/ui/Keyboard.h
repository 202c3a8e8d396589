// The on-screen keyboard, emulated: when focus moves to a text input while
// no keyboard is up, "UIKeyboardWillShowNotification" is posted (and
// "...DidShow" 0.25 s later); when the last text input gives up the focus,
// "UIKeyboardWillHideNotification" (and "...DidHide"). The user info holds
// the begin and end frames (a 320 x 216 keyboard at the bottom of the
// screen, as RectValue objects), the duration 0.25 and the curve 7.
//
// A desktop types on its own keyboard and shows none on the screen: there
// the notifications still come (the focus still wants text), but the frame
// they carry is an empty one at the screen's bottom edge, covering nothing.
#pragma once

#include "platform/graphics/Geometry.h"

namespace ui {

class Keyboard {
public:
    static constexpr double kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;
    static constexpr int kAnimationCurve = 7;

    static bool isVisible();
    // Whether a keyboard appears on the screen (on unless the host has its
    // own keyboard).
    static bool isOnScreen();
    static void setOnScreen(bool onScreen);
    // The keyboard's frame on the screen when shown.
    static cg::Rect shownFrame();
    // Called by the responder chain when the focus moves.
    static void focusMoved(bool hadKeyboard, bool needsKeyboard);
};

}  // namespace ui
