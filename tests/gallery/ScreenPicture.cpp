/*
 * Brings a screen into the application's own main tab bar, and renders what is on screen. take
 * draws the application's windows plus one window built by PlatformAlertPicture for each visible
 * platform alert, at the main screen's size and scale. isBlank reports whether a rendered picture
 * is a single colour.
 */
#include "tests/gallery/ScreenPicture.h"

#include <gtest/gtest.h>

#include "platform/render/LayerRenderer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "screens/home/TAVORootViewController.h"
#include "tests/gallery/PlatformAlertPicture.h"
#include "tests/support/Harness.h"
#include "uikit/TKTabBarController.h"

namespace keelbox::gallery {

// Builds fresh tab controllers, uses the MainTab value as an index into them and selects that tab
// before pushing the tab bar onto the application. It pushes screen without animation when one is
// given. Forcing layout and draining the main loop leave everything placed before the caller
// continues.
std::shared_ptr<ui::NavigationController> ScreenPicture::showInTab(test::AppFixture& app, MainTab tab,
                                                                   const ui::ViewControllerPtr& screen) {
    // The first screen's own tab bar, as the application opens it.
    auto tabs = TAVORootViewController::createTabViewControllers();
    const auto index = static_cast<std::size_t>(tab);
    const auto& stacks = tabs->viewControllers();
    // An index past the end and a tab that is not a navigation controller both give null.
    auto stack = index < stacks.size() ? std::dynamic_pointer_cast<ui::NavigationController>(stacks[index]) : nullptr;
    if (!stack) {
        ADD_FAILURE() << "the main tab bar has no tab " << index;
        return nullptr;
    }
    tabs->setSelectedViewController(stack);
    app.push(tabs);
    if (screen) stack->pushViewController(screen, false);
    app.window()->layoutIfNeeded();
    test::drainMainLoop();
    return stack;
}

// With no running application, only the alert windows are rendered.
cg::ImagePtr ScreenPicture::take() {
    auto screen = ui::Screen::mainScreen();
    std::vector<ui::WindowPtr> windows;
    if (auto app = ui::Application::existing()) windows = app->windows();
    // Held until drawn: the pictures' windows are the gallery's alone.
    for (const auto& alert : ui::AlertView::visibleAlerts())
        windows.push_back(PlatformAlertPicture::windowFor(*alert, screen->bounds().size));
    return cg::LayerRenderer::renderWindows(windows, screen->bounds().size, screen->scale());
}

// A zero-width or zero-height image counts as blank. Otherwise, every pixel is compared with the
// top-left one, stopping at the first that differs.
bool ScreenPicture::isBlank(const cg::Image& image) {
    if (image.width() == 0 || image.height() == 0) return true;
    const cg::RGBA first = image.pixel(0, 0);
    for (std::size_t y = 0; y < image.height(); ++y)
        for (std::size_t x = 0; x < image.width(); ++x)
            if (!(image.pixel(x, y) == first)) return false;
    return true;
}

}  // namespace keelbox::gallery
