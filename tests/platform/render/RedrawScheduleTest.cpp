// The window draws on demand: a change to a view or layer of a shown window
// asks for a frame, whoever made it, while a timer that changes nothing, a
// value set to what it was, or a change under a hidden view asks for none;
// while an animation runs in a shown window every frame shows it further
// on, and once it ended, or its view left the window, nothing more asks for
// a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/render/LayerRenderer.h"
#include "platform/render/RedrawSchedule.h"
#include "platform/ui/Application.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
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
    std::shared_ptr<ui::Label> label = ui::Label::create(cg::RectMake(0, 120, 200, 30));
    ui::ViewPtr hidden = ui::View::create(cg::RectMake(0, 200, 200, 30));
    std::shared_ptr<ui::Label> hiddenLabel = ui::Label::create(cg::RectMake(0, 0, 200, 30));
    std::shared_ptr<ca::ShapeLayer> ring = ca::ShapeLayer::create();
    Stage() {
        ui::Application::sharedApplication();
        window->setBackgroundColor(ui::Color::blackColor());
        dot->setBackgroundColor(ui::Color::redColor());
        window->addSubview(dot);
        label->setText("label");
        window->addSubview(label);
        hidden->setHidden(true);
        hidden->addSubview(hiddenLabel);
        window->addSubview(hidden);
        ring->path = std::make_shared<const cg::Path>(cg::Path::withRect(cg::RectMake(0, 300, 50, 50)));
        ring->strokeColor = ui::Color::whiteColor();
        window->layer()->addSublayer(ring);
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

TEST(RedrawSchedule, OnlyAChangeToWhatAShownWindowShowsAsksForAFrame) {
    struct Case {
        const char* what;
        bool wanted;
        std::function<void(Stage&)> change;
    };
    const std::vector<Case> cases{
        {"a timer that changes nothing", false, [](Stage&) {}},
        {"a colour set to the one it has", false, [](Stage& s) { s.dot->setBackgroundColor(ui::Color::redColor()); }},
        {"a label under a hidden view", false, [](Stage& s) { s.hiddenLabel->setText("unseen"); }},
        {"a colour", true, [](Stage& s) { s.dot->setBackgroundColor(ui::Color::blueColor()); }},
        {"a label's text", true, [](Stage& s) { s.label->setText("changed"); }},
        {"a move", true, [](Stage& s) { s.dot->setFrame(cg::RectMake(10, 0, 100, 100)); }},
        {"a shape layer's figure, written directly", true, [](Stage& s) { s.ring->strokeEnd = 0.5; }},
        {"a layer added", true, [](Stage& s) { s.dot->layer()->addSublayer(ca::Layer::create()); }},
        {"a view removed", true, [](Stage& s) { s.label->removeFromSuperview(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage;
        cg::RedrawSchedule schedule;
        ASSERT_TRUE(drawIfWanted(schedule));
        // The application's own timers fire and find nothing to show.
        advance(1);
        ASSERT_FALSE(schedule.frameWanted());
        ns::Timer::scheduledTimerWithTimeInterval(0.2, false, [&](std::shared_ptr<ns::Timer>) { c.change(stage); });
        advance(0.5);
        EXPECT_EQ(schedule.frameWanted(), c.wanted);
        drawIfWanted(schedule);
        EXPECT_FALSE(schedule.frameWanted());
    }
}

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
