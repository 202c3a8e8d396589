// The screen as a person sees it: the states bring a screen to where a
// person meets it (showInTab), and the gallery takes the picture (take):
// the application's visible windows in level order, and the platform's
// alerts on top (pictured by PlatformAlertPicture).
#pragma once

#include <memory>

#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/support/screen/AppFixture.h"

namespace keelbox::gallery {

// The main tab bar's tabs, in their order.
enum class MainTab { WiFi = 0, Safety = 1, Files = 2 };

class ScreenPicture {
public:
    // Shows `screen` as a person reaches it from the main tabs: the
    // application's own tab bar over the launched application, `tab`
    // selected and `screen` pushed onto that tab's navigation stack (no
    // screen: the tab's first screen), its navigation bar above it and the
    // tab bar below it unless the screen hides it. Returns the tab's stack
    // (null, with the state failed, when the tab bar has no such tab).
    static std::shared_ptr<ui::NavigationController> showInTab(test::AppFixture& app, MainTab tab,
                                                               const ui::ViewControllerPtr& screen = nullptr);

    static cg::ImagePtr take();
    // One colour all over: nothing was drawn, or everything is covered.
    static bool isBlank(const cg::Image& image);
};

}  // namespace keelbox::gallery
