// The window draws on demand: while an animation runs in a shown window
// every frame shows it further on, and once it ended, or its view left the
// window, nothing more asks for a frame.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/LayerRenderer.h"
#include "platform/render/RedrawSchedule.h"
#include "platform/ui/Application.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

namespace {

using keelbox::test::advance;

// A frame is a frame: the schedule says whether one is wanted, the caller
// draws it.
bool drawIfWanted(cg::RedrawSchedule& schedule, cg::ImagePtr* frame = nullptr) {
    if (!schedule.frameWanted()) return false;
    auto image = cg::LayerRenderer::renderWindowStack();
    if (frame) *frame = image;
    schedule.frameDrawn();
    return true;
}

double redAt(const cg::ImagePtr& image, int x, int y) { return image->pixel(x, y).r; }

struct Stage {
    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Screen::mainScreen()->bounds());
    ui::ViewPtr dot = ui::View::create(cg::RectMake(0, 0, 100, 100));
    Stage() {
        ui::Application::sharedApplication();
        window->setBackgroundColor(ui::Color::blackColor());
        dot->setBackgroundColor(ui::Color::redColor());
        window->addSubview(dot);
        window->makeKeyAndVisible();
    }
    void fade(double repeat) {
        auto a = ca::BasicAnimation::animationWithKeyPath("opacity");
        a->fromValue = 0.0;
        a->toValue = 1.0;
        a->duration = 1;
        a->timingFunction = ca::TimingFunction::Linear;
        a->repeatCount = repeat;
        dot->layer()->addAnimation(a, "fade");
    }
};

TEST(RedrawSchedule, AnAnimationRunsFrameByFrameAndTheWindowRestsAfterIt) {
    Stage stage;
    const double scale = ui::Screen::mainScreen()->scale();
    const int x = int(50 * scale), y = int(50 * scale);
    cg::RedrawSchedule schedule;
    EXPECT_TRUE(drawIfWanted(schedule));  // the first frame
    EXPECT_FALSE(schedule.frameWanted());

    stage.fade(1);
    std::vector<double> reds;
    for (int i = 0; i < 4; ++i) {
        cg::ImagePtr frame;
        ASSERT_TRUE(drawIfWanted(schedule, &frame)) << "frame " << i;
        reds.push_back(redAt(frame, x, y));
        advance(0.25);
    }
    // The dot fades in over the frames rather than standing at its end.
    EXPECT_NEAR(reds[0], 0.0, 0.02);
    EXPECT_NEAR(reds[2], 0.5, 0.05);
    EXPECT_LT(reds[1], reds[2]);
    EXPECT_LT(reds[2], reds[3]);

    advance(0.5);  // past the end, whose end call ran on the main loop
    EXPECT_TRUE(drawIfWanted(schedule));
    EXPECT_FALSE(schedule.frameWanted());
    advance(1);
    EXPECT_FALSE(schedule.frameWanted());
}

TEST(RedrawSchedule, AnEndlessAnimationAsksForNothingOnceItsViewLeftTheWindow) {
    Stage stage;
    cg::RedrawSchedule schedule;
    drawIfWanted(schedule);
    stage.fade(HUGE_VAL);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(drawIfWanted(schedule)) << "frame " << i;
        advance(0.1);
    }
    // Hidden, then gone: the animation stays on its layer, the window rests.
    stage.dot->setHidden(true);
    EXPECT_FALSE(cg::RedrawSchedule::animationsRunning());
    stage.dot->setHidden(false);
    stage.dot->removeFromSuperview();
    EXPECT_FALSE(stage.dot->layer()->animationKeys().empty());
    EXPECT_FALSE(cg::RedrawSchedule::animationsRunning());
    drawIfWanted(schedule);
    advance(1);
    EXPECT_FALSE(schedule.frameWanted());
}

}  // namespace
