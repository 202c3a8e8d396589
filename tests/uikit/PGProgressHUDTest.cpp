// The progress HUD's life: fading and zooming in and out on the clock, the
// grace and minimum-show times, tracked work on other threads, and that
// every show ends exactly once however often it is hidden.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Thread.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"
#include "tests/support/screen/ScreenDriver.h"
#include "uikit/PGProgressHUD.h"
#include "uikit/PGProgressReceiver.h"

namespace keelbox::test {
namespace {

// Counts hudWasHidden calls and records whether the latest one ran on the main thread; the fields
// are atomic because tracked work runs on another thread while the test thread reads them.
class RecordingDelegate : public PGProgressHUDDelegate {
public:
    void hudWasHidden(PGProgressHUD&) override {
        ++hidden;
        // Overwritten on every call, so it reflects only the most recent hide.
        onMainThread = ns::Thread::isMainThread();
    }
    std::atomic<int> hidden{0};
    std::atomic<bool> onMainThread{false};
};

// Gives each test a 320 by 568 key window with a host view filling it, and adds every HUD to that
// host.
class ProgressHUD : public ::testing::Test {
protected:
    void SetUp() override {
        window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
        window->makeKeyAndVisible();
        host = ui::View::create(window->bounds());
        window->addSubview(host);
    }
    // Creates a HUD for host, adds it as a subview, and wires in the shared delegate and a
    // completion block that counts into completions.
    PGProgressHUDPtr addHUD() {
        auto hud = PGProgressHUD::createWithView(host);
        host->addSubview(hud);
        hud->delegate = delegate;
        hud->setCompletionBlock([this] { ++completions; });
        return hud;
    }

    ui::WindowPtr window;
    ui::ViewPtr host;
    // One delegate is shared by every HUD a test makes, so hidden counts add up across HUDs unless
    // a test resets them; the grace-time test relies on this and expects 1, 2 and then 3.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    int completions = 0;
};

// Returns the layer's animation under key as a BasicAnimation, or null when there is none or it is
// of another kind.
std::shared_ptr<ca::BasicAnimation> animationOf(const ui::ViewPtr& view, const std::string& key) {
    return std::dynamic_pointer_cast<ca::BasicAnimation>(view->layer()->animationForKey(key));
}

// std::get throws bad_variant_access if the value does not hold a Transform3D; the 3D transform is
// reduced to its affine part so it can be compared with a scale.
cg::AffineTransform transformValue(const ca::AnimationValue& value) {
    return ca::Transform3DGetAffineTransform(std::get<ca::Transform3D>(value));
}

// Fade has no zoom; zoom out shows from 1.5 and hides to 0.5; zoom in is the reverse, showing from
// 0.5 and hiding to 1.5.
TEST_F(ProgressHUD, ShowsAndHidesOverAThirdOfASecondInEachAnimationType) {
    struct Case {
        int type;
        double showFromScale;  // 0: no zoom
        double hideToScale;
    };
    for (const Case& c : {Case{PGProgressHUDAnimationFade, 0, 0}, Case{PGProgressHUDAnimationZoomOut, 1.5, 0.5},
                          Case{PGProgressHUDAnimationZoomIn, 0.5, 1.5}}) {
        SCOPED_TRACE(c.type);
        // Reset for each case because the delegate is shared, while each case makes a fresh HUD.
        delegate->hidden = 0;
        auto hud = addHUD();
        hud->setAnimationType(c.type);
        hud->show(true);

        auto fade = animationOf(hud, "opacity");
        ASSERT_TRUE(fade);
        EXPECT_DOUBLE_EQ(fade->duration, PGProgressHUD::kAnimationDuration);
        EXPECT_EQ(std::get<double>(fade->fromValue), 0.0);
        // The model alpha is already at its end value; only the animation starts from 0.
        EXPECT_EQ(hud->alpha(), 1.0);
        auto zoom = animationOf(hud, "transform");
        if (c.showFromScale > 0) {
            ASSERT_TRUE(zoom);
            EXPECT_EQ(transformValue(zoom->fromValue), cg::AffineTransformMakeScale(c.showFromScale, c.showFromScale));
            EXPECT_EQ(hud->transform(), cg::AffineTransformIdentity);
        } else {
            EXPECT_FALSE(zoom);
        }
        // Advancing 0.3 s only ends the fade if the duration checked above is 0.3 s.
        advance(0.3);
        EXPECT_TRUE(hud->layer()->animationKeys().empty()) << "the fade in is over after 0.3 s";

        hud->hide(true);
        EXPECT_DOUBLE_EQ(hud->alpha(), 0.02) << "hiding fades to nearly nothing";
        if (c.hideToScale > 0) {
            EXPECT_EQ(hud->transform(), cg::AffineTransformMakeScale(c.hideToScale, c.hideToScale));
        }
        // 0.29 s and then 0.01 s pin the delegate call to the end of the 0.3 s hide, not earlier.
        advance(0.29);
        EXPECT_EQ(delegate->hidden, 0);
        advance(0.01);
        EXPECT_EQ(delegate->hidden, 1);
        // Once the hide ends, alpha drops from the 0.02 it faded to down to 0.
        EXPECT_EQ(hud->alpha(), 0.0);
        EXPECT_TRUE(hud->isFinished());
    }
}

TEST_F(ProgressHUD, AShowShorterThanTheGraceTimeNeverShows) {
    // A plain show: the grace time only lets work still running through.
    auto plain = addHUD();
    plain->setGraceTime(0.5f);
    plain->show(true);
    // One second runs well past the 0.5 s grace time.
    advance(1.0);
    EXPECT_EQ(plain->alpha(), 0.0);
    plain->hide(true);
    EXPECT_EQ(delegate->hidden, 1) << "a HUD never shown finishes at once";

    // Tracked work done before the grace time ends.
    auto tracked = addHUD();
    tracked->setGraceTime(0.5f);
    // The empty block finishes at once; runMainLoopUntil pumps the main loop until the second hide
    // is reported, and the assertion fails if that never happens.
    tracked->showAnimatedWhileExecutingBlock(true, [] {});
    ASSERT_TRUE(runMainLoopUntil([&] { return delegate->hidden == 2; }));
    EXPECT_EQ(tracked->alpha(), 0.0);
    advance(1.0);
    EXPECT_EQ(tracked->alpha(), 0.0) << "the grace timer ended with the work";
    EXPECT_EQ(delegate->hidden, 2);

    // Work still running when the grace time ends shows the HUD.
    std::promise<void> release;
    // A shared_future is copyable, so the worker lambda can capture it by value, which a move-only
    // std::future would not allow inside a copyable callable.
    auto released = release.get_future().share();
    auto slow = addHUD();
    slow->setGraceTime(0.5f);
    // Non-animated, so alpha jumps straight to 1 when the grace timer fires; the worker stays
    // blocked until release is set.
    slow->showAnimatedWhileExecutingBlock(false, [released] { released.wait(); });
    advance(0.49);
    EXPECT_EQ(slow->alpha(), 0.0);
    advance(0.01);
    EXPECT_EQ(slow->alpha(), 1.0);
    // Releasing the worker lets the tracked block finish, which triggers the hide counted as the
    // third.
    release.set_value();
    ASSERT_TRUE(runMainLoopUntil([&] { return delegate->hidden == 3; }));
    EXPECT_EQ(slow->alpha(), 0.0);
}

// Shown at 0 with a 1.0 s minimum, so a hide at 0.2 is held for the remaining 0.8 s: still shown
// at 0.99 s and gone at 1.0 s.
TEST_F(ProgressHUD, StaysUpForTheMinimumShowTime) {
    auto hud = addHUD();
    hud->setMinShowTime(1.0f);
    hud->show(false);
    advance(0.2);
    hud->hide(false);
    EXPECT_EQ(hud->alpha(), 1.0);
    advance(0.79);
    EXPECT_EQ(hud->alpha(), 1.0);
    EXPECT_EQ(delegate->hidden, 0);
    advance(0.01);
    EXPECT_EQ(hud->alpha(), 0.0);
    EXPECT_EQ(delegate->hidden, 1);
}

// Tracked work can be started in two ways. In both, the work must run off the main thread,
// taskInProgress must clear, and the hide must be reported once, on the main thread, with one
// completion.
TEST_F(ProgressHUD, TrackedWorkRunsElsewhereAndHidesOnTheMainLoopOnce) {
    struct Case {
        std::string name;
        std::function<void(PGProgressHUD&, std::function<void()> work)> start;
    };
    const std::vector<Case> cases = {
        {"block on the global queue",
         [this](PGProgressHUD& hud, std::function<void()> work) {
             // Both this completion and the one addHUD set count into completions, and the test
             // expects a total of one.
             hud.showAnimatedWhileExecutingBlockCompletionBlock(true, std::move(work), [this] { ++completions; });
         }},
        {"method on a thread",
         [](PGProgressHUD& hud, std::function<void()> work) {
             auto target = std::make_shared<ns::Object>();
             // The value 7 and the target are passed through, but the lambda ignores the value and
             // only runs the work.
             hud.showWhileExecuting([work](const ns::Value&) { work(); }, target, ns::Value(7), true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->hidden = 0;
        completions = 0;
        auto hud = addHUD();
        std::atomic<bool> ranElsewhere{false};
        // Written on the worker thread and read here, hence the atomic flag.
        c.start(*hud, [&] { ranElsewhere = !ns::Thread::isMainThread(); });
        // The flag is already set before the main loop has run at all.
        EXPECT_TRUE(hud->taskInProgress());
        ASSERT_TRUE(runMainLoopUntil([&] { return !hud->taskInProgress(); }));
        EXPECT_TRUE(ranElsewhere);
        advance(0.3);  // the animated hide
        EXPECT_EQ(delegate->hidden, 1);
        EXPECT_TRUE(delegate->onMainThread);
        EXPECT_EQ(completions, 1);
        // A further second with no change shows that neither the hide nor the completion repeats.
        advance(1.0);
        EXPECT_EQ(delegate->hidden, 1);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(ProgressHUD, EveryShowEndsExactlyOnceAndTimersReplaceTheirSchedule) {
    struct Case {
        std::string name;
        std::function<void(PGProgressHUD&)> steps;
        // Each case also expects exactly one completion whenever hidden is above zero, because the
        // block is dropped after its first run; so "two shows, two hides" expects 2 delegate calls
        // but 1 ending.
        int hidden;  // delegate calls (and completions) at the end
    };
    const std::vector<Case> cases = {
        {"hidden twice while hiding",
         [](PGProgressHUD& hud) {
             hud.show(true);
             // A second animated hide during the first one's fade, and a plain hide after it has
             // finished, must add no further delegate call.
             hud.hide(true);
             hud.hide(true);
             advance(0.3);
             hud.hide(false);
         },
         1},
        {"hidden twice while the minimum show time holds it",
         [](PGProgressHUD& hud) {
             hud.setMinShowTime(1.0f);
             hud.show(false);
             advance(0.2);
             // The hide at 0.2 s is held until the 1.0 s mark; the second hide at 0.5 s must not
             // push that end out, so the HUD is still shown at 0.99 s and gone at 1.0 s.
             hud.hide(false);
             advance(0.3);
             hud.hide(false);
             advance(0.49);
             EXPECT_EQ(hud.alpha(), 1.0) << "the second hide keeps the first one's end";
             advance(0.01);
         },
         1},
        {"a delayed hide set twice",
         [](PGProgressHUD& hud) {
             hud.show(false);
             hud.hideAfterDelay(false, 1.0);
             // The 2.0 s delay replaces the 1.0 s one, so at 1.5 s the HUD is still shown and it
             // hides at 2.0 s.
             hud.hideAfterDelay(false, 2.0);
             advance(1.5);
             EXPECT_EQ(hud.alpha(), 1.0) << "the later schedule replaced the earlier";
             advance(0.5);
         },
         1},
        {"a delayed hide after a direct one",
         [](PGProgressHUD& hud) {
             hud.show(false);
             hud.hideAfterDelay(false, 1.0);
             // The direct hide accounts for the single expected call; the later show is never
             // hidden, because the earlier delayed hide was cancelled.
             hud.hide(false);
             hud.show(false);
             advance(2.0);
             EXPECT_EQ(hud.alpha(), 1.0) << "the first show's delayed hide died with it";
         },
         1},
        {"shown again while hiding",
         [](PGProgressHUD& hud) {
             hud.show(true);
             advance(0.3);
             hud.hide(true);
             advance(0.1);
             // Showing 0.1 s into an animated hide cancels it without a report; only the final
             // plain hide is counted.
             hud.show(true);
             advance(1.0);
             EXPECT_EQ(hud.alpha(), 1.0) << "the show took the hide back";
             hud.hide(false);
         },
         1},
        {"two shows, two hides",
         [](PGProgressHUD& hud) {
             hud.show(false);
             hud.hide(false);
             hud.show(false);
             hud.hide(false);
         },
         2},
        {"hidden before a show",
         [](PGProgressHUD& hud) {
             // A hide before any show still reports once, and with removeFromSuperViewOnHide set
             // it also detaches the HUD.
             hud.setRemoveFromSuperViewOnHide(true);
             hud.hide(false);
             hud.hide(true);
             EXPECT_FALSE(hud.superview()) << "an early hide takes the HUD out of its view";
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delegate->hidden = 0;
        completions = 0;
        auto hud = addHUD();
        int endings = 0;
        // Replaces the counter block set by addHUD, so only this case's endings are counted.
        hud->setCompletionBlock([&] { ++endings; });
        c.steps(*hud);
        // Three seconds outlast the longest schedule in any case, the 2 s delayed hide, so any
        // leftover timer gets its chance to fire before the counts are checked.
        advance(3.0);
        EXPECT_EQ(delegate->hidden, c.hidden);
        EXPECT_EQ(endings, c.hidden > 0 ? 1 : 0) << "the completion block runs once, then is gone";
    }
}

TEST_F(ProgressHUD, TheGraceTimerRestartsWhenShownAgain) {
    auto hud = addHUD();
    hud->setGraceTime(0.5f);
    // Setting the task flag directly lets the grace timer show the HUD without any tracked work.
    hud->setTaskInProgress(true);
    hud->show(false);
    advance(0.3);
    // Showing again at 0.3 s restarts the 0.5 s grace timer: the first would have fired at 0.5 s,
    // and the new one fires at 0.8 s.
    hud->show(false);
    advance(0.3);
    EXPECT_EQ(hud->alpha(), 0.0) << "the first grace timer no longer fires";
    advance(0.2);
    EXPECT_EQ(hud->alpha(), 1.0);
}

// Setters called from a worker thread update the stored values at once but touch the views only
// once the main loop runs.
TEST_F(ProgressHUD, ChangesFromAnotherThreadReachTheViewsOnTheMainThread) {
    auto hud = addHUD();
    hud->setMode(PGProgressHUDModeDeterminate);
    std::thread worker([&] {
        hud->setLabelText("Copying");
        hud->setProgress(0.5f);
        hud->setMode(PGProgressHUDModeDeterminateHorizontalBar);
    });
    // Joined before checking, so all three setters have returned.
    worker.join();
    EXPECT_EQ(hud->labelText(), "Copying");
    EXPECT_EQ(hud->label()->text(), "") << "views change only on the main thread";
    drainMainLoop();
    EXPECT_EQ(hud->label()->text(), "Copying");
    // The mode change swaps in a bar indicator, and the cast is null if that indicator does not
    // take progress.
    auto bar = std::dynamic_pointer_cast<PGProgressReceiver>(hud->indicator());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->progress(), 0.5f) << "a new indicator starts from the HUD's progress";
}

TEST_F(ProgressHUD, ClassOperationsFindAndHideTheHUDsOfAView) {
    // A plain view between the two HUDs checks that the lookups skip subviews that are not HUDs.
    auto first = PGProgressHUD::showHUDAddedTo(host, false);
    auto other = ui::View::create();
    host->addSubview(other);
    auto second = PGProgressHUD::showHUDAddedTo(host, false);
    // With two HUDs on host, the most recently added one is found.
    EXPECT_EQ(PGProgressHUD::HUDForView(host), second);
    EXPECT_EQ(PGProgressHUD::allHUDsForView(host), (std::vector<PGProgressHUDPtr>{first, second}));

    // Hides and removes the second HUD, then reports success; the following hide-all finds only
    // the first, and once none are left the calls return false and 0.
    EXPECT_TRUE(PGProgressHUD::hideHUDForView(host, false));
    EXPECT_FALSE(second->superview()) << "hidden and removed";
    EXPECT_EQ(PGProgressHUD::hideAllHUDsForView(host, false), 1u);
    EXPECT_FALSE(first->superview());
    EXPECT_FALSE(PGProgressHUD::hideHUDForView(host, false));
    EXPECT_EQ(PGProgressHUD::hideAllHUDsForView(host, false), 0u);
}

// The screen driver reports the HUD only while it is shown, with its label and details text joined
// by a newline.
TEST_F(ProgressHUD, TheScreenDriverReadsTheHUDAPersonSees) {
    ScreenDriver screen;
    auto hud = addHUD();
    hud->setLabelText("Saving");
    hud->setDetailsLabelText("Please wait");
    EXPECT_FALSE(screen.toast()) << "not shown yet";
    hud->show(false);
    auto shown = screen.toast();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->kind, ShownToast::Kind::ProgressHUD);
    EXPECT_EQ(shown->text, "Saving\nPlease wait");
    EXPECT_EQ(shown->view, hud);
    hud->hide(false);
    EXPECT_FALSE(screen.toast());
}

}  // namespace
}  // namespace keelbox::test
