#include "platform/render/DesktopWindow.h"

#include <SDL.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/foundation/Log.h"
#include "platform/render/LayerRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace cg {

namespace {

// An X server under load now and then turns a connection away: asked again
// a moment later before the program goes without a window.
constexpr int kConnectAttempts = 5;
constexpr auto kConnectPause = std::chrono::milliseconds(200);

}  // namespace

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int pixelWidth = 0, pixelHeight = 0;
    double scale = 1;
    // A streaming texture of the frame's pixel size, replacing the one held.
    bool makeTexture(int width, int height) {
        SDL_Texture* made =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!made) return false;
        if (texture) SDL_DestroyTexture(texture);
        texture = made;
        pixelWidth = width, pixelHeight = height;
        // Nearest-pixel shrinking would break up the text's strokes.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return true;
    }
    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        // SDL's video subsystem stays up for the process: shutting it down
        // unloads the display libraries, which cannot be loaded again cleanly.
    }
};

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopWindow::~DesktopWindow() = default;

namespace {

// Null, with the reason in the log: what failed and what SDL said.
std::unique_ptr<DesktopWindow> cannotOpen(const std::string& what) {
    ns::logWarning("desktop window: cannot " + what + ": " + SDL_GetError());
    return nullptr;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool x11 = display && *display;
    if (!x11 && (!wayland || !*wayland)) return nullptr;
    // The frame goes to the window through the display's own image path.
    // SDL would otherwise show it through an OpenGL texture, and to get one
    // it destroys the window it has just shown and makes it again: a window
    // that vanishes as the desktop finds it, and a graphics driver loaded
    // for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // X11 whenever DISPLAY names a server (in a Wayland session too, through
    // its X server), Wayland only when DISPLAY is unset; and only that one
    // driver, never SDL's off-screen stand-in, which it would fall back to
    // when the named server does not answer: a program that says it runs in
    // a window must show one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    for (int attempt = 1; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0; ++attempt) {
        if (attempt == kConnectAttempts)
            return cannotOpen(std::string("reach the ") + (x11 ? "X server " + std::string(display) : "Wayland compositor"));
        std::this_thread::sleep_for(kConnectPause);
    }
    auto impl = std::make_unique<Impl>();
    auto screen = ui::Screen::mainScreen();
    Size size = screen->bounds().size;
    impl->scale = screen->scale();
    impl->pixelWidth = int(size.width * impl->scale);
    impl->pixelHeight = int(size.height * impl->scale);
    // The desktop window is the screen's size in points; the frame is drawn
    // at the screen's scale, shown pixel for pixel on a high-density display
    // and shrunk to fit on others.
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, int(size.width),
                                    int(size.height), SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) return cannotOpen("create the window");
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) return cannotOpen("create its renderer");
    SDL_RenderSetLogicalSize(impl->renderer, int(size.width), int(size.height));
    if (!impl->makeTexture(impl->pixelWidth, impl->pixelHeight)) return cannotOpen("create its texture");
    // Typing reaches the application only while a text input has the focus,
    // from the desktop's own keyboard: none covers the screen.
    SDL_StopTextInput();
    ui::Keyboard::setOnScreen(false);
    auto out = std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(impl)));
    out->redraw();
    return out;
}

bool DesktopWindow::redraw() {
    auto frame = LayerRenderer::renderWindowStack();
    if (!frame) {
        if (!showFailed_) ns::logWarning("desktop window: cannot draw the window stack");
        showFailed_ = true;
        return false;
    }
    if (!show(frame)) return false;
    frame_ = std::move(frame);
    ++framesShown_;
    showFailed_ = false;
    schedule_.frameDrawn();
    return true;
}

bool DesktopWindow::show(const ImagePtr& frame) {
    const int width = int(frame->width()), height = int(frame->height());
    // The screen's size or scale changed since the window opened: a texture
    // of the frame's size, shrunk or grown to the window as before.
    bool ok = (width == impl_->pixelWidth && height == impl_->pixelHeight) || impl_->makeTexture(width, height);
    if (ok) {
        cairo_surface_t* s = frame->surface();
        cairo_surface_flush(s);
        // Cairo's ARGB32 is SDL's ARGB8888 on this byte order: upload as is.
        ok = SDL_UpdateTexture(impl_->texture, nullptr, cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s)) == 0;
    }
    if (!ok) {
        if (!showFailed_) ns::logWarning(std::string("desktop window: cannot show a frame: ") + SDL_GetError());
        showFailed_ = true;
        return false;
    }
    present();
    return true;
}

void DesktopWindow::present() {
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
    SDL_RenderPresent(impl_->renderer);
}

namespace {

// How far one notch of the wheel scrolls, in points.
constexpr double kWheelStep = 40;

}  // namespace

void DesktopWindow::handle(const SDL_Event& e) {
    // A touch, the wheel or typing may change what is shown; whatever it
    // changed, the schedule also sees in the views and layers.
    switch (e.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Released elsewhere, the button would never come up here.
            if (input_.isTouching()) {
                input_.cancel();
                schedule_.inputArrived();
            }
            break;
        // Shown, uncovered or resized: the desktop wants the picture back,
        // which is the one shown last unless something changed.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: exposed_ = true; break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            input_.press({double(e.button.x), double(e.button.y)}, e.button.clicks);
            schedule_.inputArrived();
        }
        break;
    case SDL_MOUSEMOTION:
        input_.move({double(e.motion.x), double(e.motion.y)});
        // Only a drag is a touch: a pointer passing over the window is
        // followed (for the wheel) and changes nothing on it.
        if (input_.isTouching()) schedule_.inputArrived();
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
            input_.release({double(e.button.x), double(e.button.y)});
            schedule_.inputArrived();
        }
        break;
    case SDL_MOUSEWHEEL: {
        // Rolling the wheel away from the user (positive y) shows what is
        // above: the offset goes down.
        double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        input_.wheel({flip * e.wheel.preciseX * kWheelStep, -flip * e.wheel.preciseY * kWheelStep});
        schedule_.inputArrived();
        break;
    }
    case SDL_TEXTINPUT:
        input_.text(e.text.text);
        schedule_.inputArrived();
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) input_.backspace();
        if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && !e.key.repeat) input_.returnKey();
        schedule_.inputArrived();
        break;
    default: break;
    }
}

void DesktopWindow::followKeyboard() {
    const bool wanted = ui::Keyboard::isVisible();
    if (wanted == bool(SDL_IsTextInputActive())) return;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void DesktopWindow::leave() {
    input_.cancel();
    if (auto app = ui::Application::existing()) app->enterBackground();
}

bool DesktopWindow::pump() {
    if (closed_) return false;
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e)) handle(e);
    if (closed_) {
        leave();
        return false;
    }
    input_.flush();
    followKeyboard();
    const bool drawn = schedule_.frameWanted() && redraw();
    if (exposed_ && !drawn && frame_) present();
    exposed_ = false;
    return true;
}

}  // namespace cg
