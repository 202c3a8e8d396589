// The application's window stack shown in a desktop window (SDL2), when a
// display is available: the screen's size in points, drawn at the screen's
// scale, redrawn by a pump only when a view or layer changed, the user
// touched it or an animation runs (RedrawSchedule); an idle window rests. The mouse and keyboard act through
// DesktopInput (a click is a tap, a drag a pan or swipe, the wheel scrolls,
// typing goes to the focused text field); desktop text input is on while
// the phone's keyboard would be up. Closing the window is the user leaving
// the application: it resigns active and enters the background, and pump()
// answers false so that the caller terminates it. Without a display, open()
// gives null and the program carries on headless; when a display is named
// but the window cannot open there, the log says why.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/render/DesktopInput.h"
#include "platform/render/RedrawSchedule.h"

union SDL_Event;

namespace cg {

class DesktopWindow {
public:
    // Null when there is no display (or no SDL video).
    static std::unique_ptr<DesktopWindow> open(const std::string& title);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles the desktop events waiting (touches, wheel, text, closing) and
    // redraws the stack when a frame is wanted. False once the user closed
    // the window.
    bool pump();
    // Draws the window stack now and shows it; false when no frame could be
    // drawn or shown (the log says why).
    bool redraw();
    // The last frame shown.
    const ImagePtr& lastFrame() const { return frame_; }
    // How many frames were drawn and shown since the window opened.
    std::uint64_t framesShown() const { return framesShown_; }

    struct Impl;

private:
    explicit DesktopWindow(std::unique_ptr<Impl> impl);
    void handle(const SDL_Event& event);
    void followKeyboard();
    void leave();
    bool show(const ImagePtr& frame);
    void present();
    std::unique_ptr<Impl> impl_;
    DesktopInput input_;
    RedrawSchedule schedule_;
    bool closed_ = false;
    bool exposed_ = false;      // the desktop wants the picture back
    bool showFailed_ = false;   // said once until a frame is shown again
    std::uint64_t framesShown_ = 0;
    ImagePtr frame_;
};

}  // namespace cg
