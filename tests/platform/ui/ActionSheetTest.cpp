// The action sheet over a window: it shows its title and buttons at the
// bottom, a finger on a button reaches the delegate, a finger on the dimmed
// screen cancels, and once it closed nothing of it is left over the window:
// the control it covered (a tab bar's place) takes touches again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/TouchDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

namespace {

using keelbox::test::advance;

struct SheetLog : ui::ActionSheetDelegate {
    std::vector<std::string> log;
    void clickedButtonAtIndex(ui::ActionSheet&, long i) override { log.push_back("clicked " + std::to_string(i)); }
    void didDismissWithButtonIndex(ui::ActionSheet&, long i) override {
        log.push_back("dismissed " + std::to_string(i));
    }
};

cg::Point middleInWindow(const ui::ViewPtr& view) {
    const cg::Rect b = view->bounds();
    return view->convertPointToView({cg::RectGetMidX(b), cg::RectGetMidY(b)}, nullptr);
}

TEST(ActionSheet, ShowsItsButtonsAnswersTapsAndLeavesNothingBehind) {
    ui::Application::sharedApplication();
    auto window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto tabBar = ui::Control::create(cg::RectMake(0, 519, 320, 49));
    int tabTaps = 0;
    tabBar->addTarget(nullptr, "tab", [&](ui::Control&) { ++tabTaps; }, ui::ControlEventTouchUpInside);
    window->addSubview(tabBar);
    ui::TouchDriver finger(advance);

    auto delegate = std::make_shared<SheetLog>();
    auto show = [&] {
        auto sheet = ui::ActionSheet::create("Upload", delegate, std::string("cancel"), std::nullopt, {"photo", "video"});
        sheet->showInView(window);
        advance(0.5);
        return sheet;
    };
    auto sheet = show();
    ASSERT_EQ(sheet->window(), window);
    ASSERT_TRUE(sheet->titleLabel());
    EXPECT_EQ(sheet->titleLabel()->text(), "Upload");
    ASSERT_EQ(sheet->buttonViews().size(), 3u);
    const std::vector<std::string> titles{"photo", "video", "cancel"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto button = sheet->buttonViews()[i];
        ASSERT_TRUE(button);
        EXPECT_EQ(button->titleForState(ui::ControlStateNormal), titles[i]);
        // On screen, at the bottom, and the first thing a finger meets there.
        const cg::Rect frame = button->convertRectToView(button->bounds(), nullptr);
        EXPECT_TRUE(cg::RectContainsRect(window->bounds(), frame)) << titles[i];
        EXPECT_GT(frame.origin.y, 568 / 2.0) << titles[i];
        EXPECT_EQ(window->hitTest(middleInWindow(button), nullptr), button) << titles[i];
    }
    // The cancel button stands below the others.
    EXPECT_GT(middleInWindow(sheet->buttonViews()[2]).y, middleInWindow(sheet->buttonViews()[1]).y);
    // While it is up, the dimmed screen takes the touch, not the tab bar.
    EXPECT_NE(window->hitTest({160, 540}, nullptr), tabBar);

    finger.tap(window, middleInWindow(sheet->buttonViews()[1]));
    advance(0);
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"clicked 1", "dismissed 1"}));
    EXPECT_FALSE(sheet->superview());
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());

    // A tap on the dimmed screen above the panel cancels.
    delegate->log.clear();
    sheet = show();
    finger.tap(window, {160, 100});
    advance(0);
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"clicked 2", "dismissed 2"}));
    EXPECT_FALSE(sheet->superview());

    EXPECT_EQ(window->subviews().size(), 1u);
    finger.tap(window, {160, 540});
    EXPECT_EQ(tabTaps, 1);
}

}  // namespace
