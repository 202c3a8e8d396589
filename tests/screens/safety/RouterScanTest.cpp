// The router scan page on its own: the eighteen sweeps of 0.75 s, item by
// item with the carousel, one finish message, pausing that holds the next
// sweep, and the library date panel.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "platform/foundation/Format.h"
#include "screens/safety/TAVOCheckRouterViewController.h"
#include "tests/support/screen/AppFixture.h"

namespace keelbox::test {
namespace {

// Delegate that counts finish callbacks and update-button taps, so tests can require each to fire
// an exact number of times.
struct Heard : TAVOCheckRouterViewControllerDelegate {
    void checkRouterViewControllerDidFinishChecking(TAVOCheckRouterViewController&) override { ++finished; }
    void userDidClickUpdateButton() override { ++updates; }
    int finished = 0, updates = 0;
};

class RouterScan : public ::testing::Test {
protected:
    // Launches the app, then creates the scan page, gives it the counting delegate and pushes it.
    // Sweeps begin only when a test calls setDataReady(true).
    void SetUp() override {
        ASSERT_TRUE(app.launch());
        scan = TAVOCheckRouterViewController::create();
        scan->setDelegate(heard);
        app.push(scan);
    }
    AppFixture app;
    std::shared_ptr<TAVOCheckRouterViewController> scan;
    // Owned by the fixture, so the counter lives for the whole test whatever the page keeps of its
    // delegate.
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

// Data ready swaps the waiting view for the scanning view and shows item 0. Each 0.75 s moves one
// item on, so item 17 comes after 17 waits, and one more sweep, 13.5 s in all, brings the single
// finish. The last three seconds show that the sweeps stop.
TEST_F(RouterScan, EveryItemIsSweptOnceInOrderThenTheCheckFinishes) {
    EXPECT_EQ(scan->securityItemsCount(), 18);
    scan->setDataReady(true);
    EXPECT_EQ(scan->scanningView()->alpha(), 1);
    EXPECT_EQ(scan->waitingView()->alpha(), 0);
    EXPECT_EQ(scan->securityItemBeingScanned(), 0) << "the first sweep shows item 0";
    EXPECT_EQ(scan->parseSublabel()->text(), TAVOLocalizedString("notify new connected devices"));
    for (long item = 1; item < 18; ++item) {
        app.screen().wait(0.75);
        EXPECT_EQ(scan->securityItemBeingScanned(), item);
    }
    EXPECT_EQ(scan->parseLabel()->text(), TAVOLocalizedString("Scanning local domain network protections ..."));
    EXPECT_EQ(heard->finished, 0);
    app.screen().wait(0.75);
    EXPECT_EQ(heard->finished, 1);
    EXPECT_EQ(scan->securityItemsHasBeenScanned(), 18);
    app.screen().wait(3.0);
    EXPECT_EQ(heard->finished, 1) << "the sweeps stop";
}

TEST_F(RouterScan, APausedScanHoldsItsNextSweepUntilResumed) {
    scan->setDataReady(true);
    // 0.75 × 3 + 0.1 = 2.35 s: three sweeps are done and item 3 is under way.
    app.screen().wait(0.75 * 3 + 0.1);
    EXPECT_EQ(scan->securityItemBeingScanned(), 3);
    scan->setPaused(true);
    app.screen().wait(5.0);
    // Five seconds is far more than one sweep, so a state still at item 3 shows that no new sweep
    // starts while paused.
    EXPECT_EQ(scan->securityItemBeingScanned(), 3) << "the running sweep ends, no next one";
    scan->setPaused(false);
    // Resuming moves to item 4 at once, without waiting for another 0.75 s.
    EXPECT_EQ(scan->securityItemBeingScanned(), 4) << "continues with the next item";
}

TEST_F(RouterScan, ANewCheckReplacesThePassUnderWay) {
    // The tab left mid-scan, then came back and checked again: the held
    // sweep resumes, and the new check restarts the pass.
    scan->setDataReady(true);
    // Pause at item 3, resume, then drop and restore data ready 0.2 s later. The loop then
    // requires items 1 to 17 one per sweep, which shows the pass restarted from item 0 and the
    // resumed sweep added no extra step.
    app.screen().wait(0.75 * 3 + 0.1);
    scan->setPaused(true);
    app.screen().wait(2.0);
    scan->setPaused(false);
    scan->setDataReady(false);
    app.screen().wait(0.2);
    scan->setDataReady(true);
    for (long item = 1; item < 18; ++item) {
        app.screen().wait(0.75);
        ASSERT_EQ(scan->securityItemBeingScanned(), item) << "one item per sweep";
    }
    EXPECT_EQ(heard->finished, 0);
    app.screen().wait(0.75);
    EXPECT_EQ(heard->finished, 1);
    app.screen().wait(3.0);
    EXPECT_EQ(heard->finished, 1) << "one finish";
}

// Item 17 sits at x = 17 at half alpha and item 16 at x = -55, 72 further left and hidden. The
// last items therefore wrap to the left of item 0, while item 1 sits at 161. Item 0 is 68 wide.
TEST_F(RouterScan, TheCarouselWrapsAroundTheLastItem) {
    using Place = TAVOCheckRouterViewController;
    EXPECT_EQ(Place::placeOf(0, 0, 18).frame.size.width, 68);
    EXPECT_EQ(Place::placeOf(17, 0, 18).alpha, 0.5) << "the last item is the left neighbour of the first";
    EXPECT_EQ(cg::RectGetMidX(Place::placeOf(17, 0, 18).frame), 17);
    EXPECT_EQ(cg::RectGetMidX(Place::placeOf(16, 0, 18).frame), -55);
    EXPECT_EQ(Place::placeOf(16, 0, 18).alpha, 0);
    EXPECT_EQ(cg::RectGetMidX(Place::placeOf(1, 0, 18).frame), 161);
    EXPECT_EQ(cg::RectGetMidX(Place::placeOf(5, 0, 18).frame), 233);
}

TEST_F(RouterScan, TheLibraryDatePanelAndTheUpdateButton) {
    // The panel is the date label's superview. It is hidden when there is no date, shown with the
    // formatted date, and hidden again for an empty string.
    auto panel = scan->virusLibraryDateLabel()->superview();
    EXPECT_TRUE(panel->isHidden()) << "no update date stored";
    scan->setVirusLibraryUpdateTime("2026-12-01");
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(scan->virusLibraryDateLabel()->text(), ns::format(TAVOLocalizedString("Virus library date: %@"), "2026-12-01"));
    scan->setVirusLibraryUpdateTime("");
    EXPECT_TRUE(panel->isHidden());
    // A tap on the update button reaches the delegate exactly once.
    ASSERT_TRUE(app.screen().tap(scan->virusLibraryUpdateButton()));
    EXPECT_EQ(heard->updates, 1);
}

}  // namespace
}  // namespace keelbox::test
