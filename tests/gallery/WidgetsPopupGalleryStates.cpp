// The popup container over a blurred screen, with the safety tab's update
// check in it and with the help view in it, and the sliding tabs on each of
// their pages.
#include <gtest/gtest.h>

#include <string>

#include "core/app/TAVOLocalizedString.h"
#include "platform/render/LayerRenderer.h"
#include "platform/ui/Label.h"
#include "screens/safety/TAVOUpdateViewController.h"
#include "tests/gallery/GalleryRegistry.h"
#include "tests/support/Harness.h"
#include "uikit/UIViewControllerPUPopupViewController.h"
#include "widgets/TAVOHelpsView.h"
#include "widgets/TAVOPopupViewController.h"
#include "widgets/TAVOSlidingTabsViewController.h"
#include "widgets/UIViewControllerSlidingTabItem.h"

namespace keelbox::gallery {

namespace {

using test::AppFixture;
using Popups = UIViewControllerPUPopupViewController;

// A screen with something to blur: the safety tab's title and its guards,
// on bands of colour.
class BusyScreen : public TAVOBaseViewController {
public:
    using TAVOBaseViewController::TAVOBaseViewController;
    void viewDidLoad() override {
        TAVOBaseViewController::viewDidLoad();
        navBar()->setTitle(TAVOLocalizedString("safe protection"));
        const char* guards[] = {"set net control",          "protect to theal account", "DNS safe protection",
                                "block dangerous websites", "heart blood protection",   "local domain network protection"};
        for (int i = 0; i < 6; ++i) {
            auto line = ui::Label::create(cg::RectMake(20, 90 + 68 * i, 280, 56));
            line->setText("  " + TAVOLocalizedString(guards[i]));
            line->setBackgroundColor(i % 2 ? ui::Color::rgb255(26, 202, 69) : ui::Color::rgb255(60, 120, 220));
            line->setTextColor(ui::Color::whiteColor());
            view()->addSubview(line);
        }
    }
};

std::shared_ptr<BusyScreen> pushBusyScreen(AppFixture& app) {
    EXPECT_TRUE(app.launch());
    auto screen = ui::ViewController::make<BusyScreen>();
    app.push(screen);
    app.screen().wait(1.0);
    return screen;
}

// Shows the popup, then draws once so that the blur is computed and in
// place before the picture.
void showPopup(AppFixture& app, const std::shared_ptr<BusyScreen>& screen, const TAVOPopupViewControllerPtr& popup) {
    popup->view();
    popup->setParentView(screen->view());
    Popups::presentPopupViewController(screen, popup, 0);
    app.screen().wait(1.0);
    cg::LayerRenderer::renderWindowStack();
    auto blur = popup->blurView();
    test::runMainLoopUntil([&] { return blur->blur() && blur->blur() != blur->snapshot(); }, 10.0);
}

ui::ViewControllerPtr tabPage(const std::string& title, const std::string& text) {
    auto page = ui::ViewController::create();
    page->view()->setBackgroundColor(ui::Color::whiteColor());
    auto label = ui::Label::create(cg::RectMake(20, 20, 280, 30));
    label->setText(text);
    page->view()->addSubview(label);
    UIViewControllerSlidingTabItem::setTabItem(page, TAVOSlidingTabItem::create(title));
    return page;
}

void slidingTabs(AppFixture& app, int selected) {
    EXPECT_TRUE(app.launch());
    auto screen = TAVOSlidingTabsViewController::create();
    app.push(screen);
    app.screen().wait(0.5);
    screen->navBar()->setTitle("USB storage");
    screen->setViewControllers({tabPage("Shared", "Shared files"), tabPage("Downloads", "Downloaded files")});
    screen->setSelectedIndex(selected);
    app.screen().wait(1.0);
}

}  // namespace

void registerWidgetsPopupGalleryStates() {
    GalleryRegistry::add("widgets_popup_over_blur", [](AppFixture& app) {
        auto screen = pushBusyScreen(app);
        // The safety tab's update check, as its popup first shows it: the
        // card is the check's own screen, which fills it.
        auto check = TAVOUpdateViewController::create();
        showPopup(app, screen, TAVOPopupViewController::popupViewControllerWithChildViewController(check));
    });
    GalleryRegistry::add("widgets_popup_help_view", [](AppFixture& app) {
        auto screen = pushBusyScreen(app);
        auto help = TAVOHelpsView::helpViewWithTag(1004);
        showPopup(app, screen, TAVOPopupViewController::popupViewControllerWithChildView(help));
    });
    GalleryRegistry::add("widgets_popup_sliding_tabs_first", [](AppFixture& app) { slidingTabs(app, 0); });
    GalleryRegistry::add("widgets_popup_sliding_tabs_second", [](AppFixture& app) { slidingTabs(app, 1); });
}

}  // namespace keelbox::gallery
