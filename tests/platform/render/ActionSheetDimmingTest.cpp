// What a person sees of an action sheet: while it is up, the whole window
// around its panel is dimmed (a sheet over an undimmed screen looks like
// part of the screen); once it closed, the window is as bright as before.
#include <gtest/gtest.h>

#include "platform/render/LayerRenderer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

namespace keelbox::test {
namespace {

// The grey level of the window drawn at a point (white: 1).
double brightnessAt(ui::Window& window, const cg::Point& point) {
    auto image = cg::LayerRenderer::renderWindow(window, 1);
    if (!image) return -1;
    const cg::RGBA p = image->pixel(std::size_t(point.x), std::size_t(point.y));
    EXPECT_NEAR(p.r, p.b, 0.02) << "not grey";
    return p.r;
}

TEST(ActionSheetDimming, TheWindowAroundThePanelDimsWhileTheSheetIsUp) {
    ui::Application::sharedApplication();
    auto window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
    window->setBackgroundColor(ui::Color::whiteColor());
    window->makeKeyAndVisible();
    const cg::Point above{160, 100}, corner{2, 2};
    ASSERT_NEAR(brightnessAt(*window, above), 1, 0.02);

    auto sheet = ui::ActionSheet::create("Upload", nullptr, std::string("cancel"), std::nullopt, {"photo"});
    sheet->showInView(window);
    advance(0.5);
    for (const cg::Point& p : {above, corner}) {
        SCOPED_TRACE(p.y);
        const double dimmed = brightnessAt(*window, p);
        EXPECT_GT(dimmed, 0.4) << "dimmed, not blacked out";
        EXPECT_LT(dimmed, 0.8) << "the screen around the sheet is dimmed";
    }

    sheet->dismissWithClickedButtonIndex(0, true);
    advance(0.5);
    EXPECT_NEAR(brightnessAt(*window, above), 1, 0.02);
}

}  // namespace
}  // namespace keelbox::test
