// The virus-library update popup against the emulated router: results
// shown no sooner than 3 s after the update request, the four-stage
// progress when the router did update, the result panel directly when it
// did not or when it failed, and the glow and arrows while shown.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "emulator/CallFault.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayerPresentation.h"
#include "screens/safety/TAVOUpdateViewController.h"
#include "tests/screens/safety/SafetyScreenFixture.h"

namespace keelbox::test {
namespace {

using Update = TAVOUpdateViewController;

// Records what the update screen reports. It counts dismissals, failures and successful updates,
// and keeps the last info dictionary it was given.
struct Heard : TAVOUpdateViewControllerDelegate {
    void updateViewControllerWillDismiss(Update&) override { ++dismissals; }
    void updateViewControllerDidGetVirusInfo(Update&, const ns::Value& info) override { this->info = info; }
    void updateViewControllerFailedToGetVirusInfo(Update&, const TAVOErrorPtr&) override { ++infoFailures; }
    void updateViewControllerDidUpdate(Update&, const ns::Value&) override { ++updated; }
    void updateViewControllerFailedToUpdate(Update&, const TAVOErrorPtr&) override { ++updateFailures; }
    // The counts start at zero. The tests wait on them reaching 1 to know that an answer has
    // arrived.
    int dismissals = 0, infoFailures = 0, updated = 0, updateFailures = 0;
    ns::Value info;
};

class VirusUpdate : public SafetyScreenFixture {
protected:
    // The delegate is set before the push, so no callback made once the screen appears is missed.
    std::shared_ptr<Update> open() {
        auto update = Update::create();
        update->setDelegate(heard);
        app.push(update);
        return update;
    }
    // One Heard is shared by every screen open() makes within a test, so its counts add up across
    // screens.
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(VirusUpdate, AnUpdatedLibraryPlaysTheProgressThenShowsItsFigures) {
    auto update = open();
    // Before any answer arrives, the screen is in its query state and the progress label reads 0.
    EXPECT_EQ(update->updateVirusLibraryState(), Update::StateQuery);
    EXPECT_EQ(update->updateProgressLabel()->text(), ns::format(TAVOLocalizedString("updating %.0f"), 0.0));
    // While checking: busy, and no outcome shown yet.
    EXPECT_TRUE(update->busyIndicator()->isAnimating());
    EXPECT_EQ(update->heroView()->image(), ui::Image::imageNamed("safe_update_ic03"));
    // Waits for the update request's answer, and then for the info request that follows it, before
    // checking what is shown.
    ASSERT_TRUE(app.screen().waitUntil([&] { return heard->updated == 1; }));
    EXPECT_TRUE(update->showUpdateProgress());
    ASSERT_TRUE(app.screen().waitUntil([&] { return !callsOf("security.getVirusLibraryInfo").empty(); }));
    app.settle();
    EXPECT_EQ(update->updateVirusLibraryState(), Update::StateQuery) << "shown 3 s after the request";
    // Three seconds after the request, the download stage begins, and the info callback has by
    // then delivered a dictionary.
    app.screen().wait(3.0);
    EXPECT_EQ(update->updateVirusLibraryState(), Update::StateDownload);
    EXPECT_TRUE(heard->info.isDictionary());

    // Two seconds into the progress, the value lies between 0.25 and 0.45. That is step 2, as
    // stepForProgress(0.26) == 2 confirms. The first stage's circle is full and its label reads as
    // done, and the fourth stage is still waiting.
    app.screen().wait(2.0);
    EXPECT_GT(update->updateProgress(), 0.25);
    EXPECT_LT(update->updateProgress(), 0.45);
    EXPECT_EQ(update->updateVirusLibraryStep(), 2);
    EXPECT_EQ(update->updateSubProgressLabel()[0]->text(), TAVOLocalizedString("initilized"));
    EXPECT_EQ(update->updateSubProgressLabel()[1]->text(), TAVOLocalizedString("updating dns"));
    EXPECT_EQ(update->updateSubProgressLabel()[3]->text(), TAVOLocalizedString("wait for firewall"));
    EXPECT_EQ(update->heroView()->image(), ui::Image::imageNamed("safe_update_ic03")) << "no check mark mid-way";
    EXPECT_FLOAT_EQ(update->updateSubProgressView()[0]->progress(), 1.0f);
    // After 5.5 more seconds the progress has reached 1, and min allows a value past 1. The label
    // reads 100, and the result panel shows the version and trojan count from the router's info.
    app.screen().wait(5.5);
    EXPECT_DOUBLE_EQ(std::min(update->updateProgress(), 1.0), 1.0);
    EXPECT_EQ(update->updateProgressLabel()->text(), ns::format(TAVOLocalizedString("updating %.0f"), 100.0));
    EXPECT_EQ(update->updateVirusLibraryState(), Update::StateDone);
    EXPECT_EQ(update->labelVirusLibraryVersion()->text(), ns::format(TAVOLocalizedString("virus library version: %@"), "2026.05.28"));
    EXPECT_EQ(update->labelVirusLibraryTrojan()->text(), ns::format(TAVOLocalizedString("virus library trojan count: %@"), "1200"));
    EXPECT_FALSE(update->doneSuccessView()->isHidden());
    EXPECT_EQ(update->doneTitle()->text(), TAVOLocalizedString("virus library updated"));
    EXPECT_EQ(update->heroView()->image(), ui::Image::imageNamed("safe_update_ic01"));
}

// The checking panel's caption and the progress panel's stand at one
// place: the one goes before the other comes, never both at once.
TEST_F(VirusUpdate, ThePanelsCaptionsNeverShowOverEachOther) {
    // Once both answers are in, the test polls every 0.05 s, for up to 100 tries (5 s), until the
    // download panel takes over.
    auto update = open();
    ASSERT_TRUE(app.screen().waitUntil([&] { return heard->updated == 1 && !callsOf("security.getVirusLibraryInfo").empty(); }));
    app.settle();
    for (int step = 0; step < 100 && update->updateVirusLibraryState() != Update::StateDownload; ++step)
        app.screen().wait(0.05);
    ASSERT_EQ(update->updateVirusLibraryState(), Update::StateDownload);
    const auto& query = update->virusLibraryUpdateQueryView();
    const auto& download = update->virusLibraryUpdateDownloadView();
    // Samples the presentation layers from 0.05 s before now to the end of the fade, in 10 ms
    // steps. The undo returned by apply is called before the next sample, so each sample starts
    // from the layers as they were.
    const double now = ca::currentMediaTime();
    bool sawQuery = false, sawDownload = false;
    for (double t = -0.05; t <= Update::kPanelFadeSeconds; t += 0.01) {
        auto undo = ca::LayerPresentation::apply(update->view()->layer(), now + t);
        const double shownQuery = query->layer()->opacity(), shownDownload = download->layer()->opacity();
        undo();
        // At every instant at least one of the two panels is fully transparent.
        EXPECT_TRUE(shownQuery == 0 || shownDownload == 0) << t << ": " << shownQuery << ", " << shownDownload;
        // A partial opacity proves that the panel fades during the window rather than jumping.
        sawQuery = sawQuery || (shownQuery > 0 && shownQuery < 1);
        sawDownload = sawDownload || (shownDownload > 0 && shownDownload < 1);
    }
    EXPECT_TRUE(sawQuery && sawDownload) << "both panels fade";
}

TEST_F(VirusUpdate, WithoutAnUpdateOrOnFailureTheResultPanelFollowsDirectly) {
    // The router reports that no update is available, so the screen goes straight to the
    // up-to-date result.
    changeRouter([](emulator::EmulatedRouter& r) { r.model.set("virus_update_available", 0); });
    auto update = open();
    ASSERT_TRUE(app.screen().waitUntil([&] { return heard->updated == 1 && !callsOf("security.getVirusLibraryInfo").empty(); }));
    app.settle();
    app.screen().wait(3.0);
    EXPECT_FALSE(update->showUpdateProgress());
    EXPECT_EQ(update->updateVirusLibraryState(), Update::StateDone);
    EXPECT_EQ(update->doneTitle()->text(), TAVOLocalizedString("virus library up to date"));

    // The update request now fails with an error. asked holds the number of earlier calls, so the
    // wait below looks for the new screen's own call.
    app.peers().router().setCallFault("security.updateVirusLibrary", emulator::CallFault::error(-3, "busy"));
    const std::size_t asked = callsOf("security.updateVirusLibrary").size();
    auto failing = open();
    ASSERT_TRUE(app.screen().waitUntil([&] { return callsOf("security.updateVirusLibrary").size() > asked; }));
    app.settle();
    // Even when the request fails, the result waits the same 3 s.
    EXPECT_EQ(failing->updateVirusLibraryState(), Update::StateQuery);
    app.screen().wait(3.0);
    // The count is 1 because the same Heard saw only this screen's failure. The first screen's
    // call succeeded.
    EXPECT_EQ(heard->updateFailures, 1);
    EXPECT_EQ(failing->updateVirusLibraryState(), Update::StateDone);
    EXPECT_TRUE(failing->doneSuccessView()->isHidden());
    EXPECT_FALSE(failing->doneFailureView()->isHidden());
    EXPECT_EQ(failing->doneTitle()->text(), TAVOLocalizedString("virus library update failed"));
    EXPECT_FALSE(failing->busyIndicator()->isAnimating());
    EXPECT_NE(failing->heroView()->image(), ui::Image::imageNamed("safe_update_ic01"));
}

// Each glow view has its animation running as soon as the screen is shown.
TEST_F(VirusUpdate, TheLightsGlowAndTheArrowsRunWhileShown) {
    auto update = open();
    for (const auto& glow : update->logoBreathImageViews())
        EXPECT_TRUE(glow->layer()->animationForKey(Update::kGlowAnimationKey));
    // After 0.25 s the arrows have advanced one tick, and the top and bottom rows show different
    // counts.
    app.screen().wait(0.25);
    EXPECT_EQ(update->arrowTiming(), 1);
    EXPECT_EQ(update->arrowViewsTop()[0]->count(), 1);
    EXPECT_EQ(update->arrowViewsBottom()[0]->count(), 2);
    app.screen().wait(0.5);
    EXPECT_EQ(update->arrowTiming(), 3);
    EXPECT_EQ(update->arrowViewsTop()[0]->count(), 2);
    EXPECT_TRUE(update->arrowViewsTop()[0]->pointsRight());
    EXPECT_FALSE(update->arrowViewsBottom()[0]->pointsRight());
    EXPECT_TRUE(app.screen().waitUntil([&] { return heard->updated == 1; })) << "let the answers land";
}

// These readings fix the mapping. Step 0 is only at zero progress, step 1 begins just above zero,
// step 2 just past a quarter, step 4 just past three quarters, and step 5 at 1.0. Circle 2 reads 0
// at 0.1 and 1 at 0.9, so its value stays within 0..1.
TEST(VirusUpdateSteps, ProgressGivesStepsAndCircles) {
    EXPECT_EQ(Update::stepForProgress(0), 0);
    EXPECT_EQ(Update::stepForProgress(0.001), 1);
    EXPECT_EQ(Update::stepForProgress(0.26), 2);
    EXPECT_EQ(Update::stepForProgress(0.76), 4);
    EXPECT_EQ(Update::stepForProgress(1.0), 5);
    EXPECT_DOUBLE_EQ(Update::circleProgress(0.375, 1), 0.5);
    EXPECT_DOUBLE_EQ(Update::circleProgress(0.1, 2), 0.0);
    EXPECT_DOUBLE_EQ(Update::circleProgress(0.9, 2), 1.0);
}

}  // namespace
}  // namespace keelbox::test
