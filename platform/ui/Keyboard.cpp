/*
 * Keeps the emulated keyboard's state in one process-wide record that is reset after each test. It
 * posts the show or hide notifications only when a focus change alters whether a keyboard is
 * needed.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/Singleton.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {
struct State {
    bool visible = false;
    bool onScreen = true;
};

State& state() {
    static State s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        ns::onTestReset([] { state() = State{}; });
    }
    return s;
}

bool& visible() { return state().visible; }
}  // namespace

bool Keyboard::isVisible() { return visible(); }

bool Keyboard::isOnScreen() { return state().onScreen; }

void Keyboard::setOnScreen(bool onScreen) { state().onScreen = onScreen; }

cg::Rect Keyboard::shownFrame() {
    cg::Rect screen = Screen::mainScreen()->bounds();
    // On a 320 x 480 screen this gives (0, 264, 320, 216). With no on-screen keyboard it gives (0,
    // 480, 320, 0).
    const double height = state().onScreen ? kHeight : 0;
    return cg::RectMake(0, screen.size.height - height, screen.size.width, height);
}

void Keyboard::focusMoved(bool /*hadKeyboard*/, bool needsKeyboard) {
    // Only needsKeyboard decides. A request that matches the current state posts nothing.
    if (needsKeyboard && !visible()) {
        visible() = true;
        postKeyboardNotifications(true);
    } else if (!needsKeyboard && visible()) {
        visible() = false;
        postKeyboardNotifications(false);
    }
}

}  // namespace ui
