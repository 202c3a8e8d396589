/*
 * Turns desktop pointer and keyboard events into finger touches and text edits on the window
 * stack. A press hit-tests the screen point for a window, keeps it weakly and starts a touch
 * there. While a touch is on, a move only records the point, and flush delivers the latest one, so
 * many moves between flushes become one. The wheel and the text keys go straight to the views
 * under the pointer or to the first responder.
 */
#include "platform/render/DesktopInput.h"

#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace cg {

namespace {

// Subtracts the window's origin, with no scaling: screen (150, 90) in a window at (100, 40) gives
// (50, 50).
Point inWindow(const ui::Window& window, const Point& screenPoint) {
    return {screenPoint.x - window.frame().origin.x, screenPoint.y - window.frame().origin.y};
}

}  // namespace

void DesktopInput::press(const Point& screenPoint, int clicks) {
    // A move still held back is delivered before the new press.
    flush();
    pointer_ = screenPoint;
    auto app = ui::Application::existing();
    auto window = app ? app->windowAtPoint(screenPoint) : nullptr;
    if (!window) return;
    window_ = window;
    // A click count below 1 goes to the driver as a single tap.
    driver_.down(window, inWindow(*window, screenPoint), clicks < 1 ? 1 : clicks);
}

void DesktopInput::move(const Point& screenPoint) {
    pointer_ = screenPoint;
    // With no touch under way, only pointer_ changes, and the wheel uses it to find its window.
    movePending_ = driver_.isTouching();
}

void DesktopInput::flush() {
    if (!movePending_) return;
    movePending_ = false;
    auto window = window_.lock();
    // The window may have gone since the press; the held move is then dropped.
    if (!window || !driver_.isTouching()) return;
    driver_.moveTo(inWindow(*window, pointer_));
}

void DesktopInput::release(const Point& screenPoint) {
    if (!driver_.isTouching()) return;
    // A release away from the last move is a move first, in the same frame.
    if (screenPoint != pointer_) move(screenPoint);
    flush();
    driver_.up();
    window_.reset();
}

void DesktopInput::cancel() {
    movePending_ = false;
    driver_.cancel();
    window_.reset();
}

bool DesktopInput::wheel(const Point& distance) {
    // A finger on the glass has the content; the wheel waits.
    if (driver_.isTouching()) return false;
    auto app = ui::Application::existing();
    auto window = app ? app->windowAtPoint(pointer_) : nullptr;
    if (!window || window->isHidden()) return false;
    const Point at = inWindow(*window, pointer_);
    // Walks from the hit view up through its superviews, so the innermost picker or scroll view
    // that takes the wheel wins.
    for (auto view = window->hitTest(at, nullptr); view; view = view->superview()) {
        if (auto picker = std::dynamic_pointer_cast<ui::DatePicker>(view);
            picker && picker->turnByWheel(picker->convertPointFromView(at, window), distance.y))
            return true;
        if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view); scroll && scroll->scrollByWheel(distance))
            return true;
    }
    return false;
}

void DesktopInput::text(const std::string& utf8) {
    auto responder = ui::Responder::currentFirstResponder();
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(responder)) {
        field->insertText(utf8);
    } else if (auto view = std::dynamic_pointer_cast<ui::TextView>(responder)) {
        view->insertText(utf8);
    }
}

void DesktopInput::backspace() {
    auto responder = ui::Responder::currentFirstResponder();
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(responder)) {
        field->deleteBackward();
    } else if (auto view = std::dynamic_pointer_cast<ui::TextView>(responder)) {
        view->deleteBackward();
    }
}

void DesktopInput::returnKey() {
    auto responder = ui::Responder::currentFirstResponder();
    if (auto field = std::dynamic_pointer_cast<ui::TextField>(responder)) {
        field->pressReturn();
    } else if (auto view = std::dynamic_pointer_cast<ui::TextView>(responder)) {
        view->insertText("\n");
    }
}

}  // namespace cg
