// Router screens and list screens: the global router event reaches every
// loaded router screen; a refusing router state refuses router actions
// with a warning toast on the window; a list load keeps its HUD at least
// half a second and updates the view once; the empty-state placeholder.
#include <gtest/gtest.h>

#include <cmath>

#include "core/app/TAVOAppEventHandler.h"
#include "core/errors/TAVORouterErrorUtility.h"
#include "core/records/TAVORouterModel.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"
#include "tests/support/screen/AppFixture.h"
#include "widgets/TAVORefreshTableViewController.h"

namespace keelbox::test {
namespace {

// RouterScreen records each global router event in arrival order instead of acting on it, so a
// test can see which instances the notification reached.
class RouterScreen : public TAVOWIFIViewControler {
public:
    using TAVOWIFIViewControler::TAVOWIFIViewControler;
    void handleGlobalRouterEvent(int event) override { events.push_back(event); }
    std::vector<int> events;
};

// ListScreen counts updateView calls and lets a test choose what shouldShowBlackIndicator answers
// through the empty flag.
class ListScreen : public TAVORefreshTableViewController {
public:
    using TAVORefreshTableViewController::TAVORefreshTableViewController;
    void updateView() override {
        ++updates;
        // The base update still runs after the count, so the subclass changes nothing but the
        // tally.
        TAVORefreshTableViewController::updateView();
    }
    // AnEmptyListShowsItsPlaceholder sets empty before a load and then expects the placeholder to
    // become visible.
    bool shouldShowBlackIndicator() override { return empty; }
    int updates = 0;
    bool empty = false;
};

// The three screens differ only in their view: one is pushed and shown, one is loaded by calling
// view() without being shown, and one is never loaded.
TEST(RouterScreens, AGlobalEventReachesEveryLoadedRouterScreen) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    auto shown = ui::ViewController::make<RouterScreen>();
    app.push(shown);
    auto loadedAside = ui::ViewController::make<RouterScreen>();
    // Calling view() loads the view off screen, and the test expects that alone to be enough for
    // the screen to hear the event.
    loadedAside->view();
    auto notLoaded = ui::ViewController::make<RouterScreen>();
    // The checks follow the post at once, so delivery to each screen is expected to happen within
    // this call.
    ns::NotificationCenter::defaultCenter()->postNotificationName(kTAVOGlobalEventNotification, ns::Value(2));
    EXPECT_EQ(shown->events, std::vector<int>{2});
    EXPECT_EQ(loadedAside->events, std::vector<int>{2});
    // notLoaded never had its view loaded, so it must have heard nothing.
    EXPECT_TRUE(notLoaded->events.empty());
}

TEST(RouterScreens, ARefusingRouterStateRefusesWithAWarningOnTheWindow) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    auto screen = ui::ViewController::make<RouterScreen>();
    app.push(screen);
    auto facade = TAVOAccountManager::shareInstance();
    auto router = TAVORouterModel::create();
    router->mac = "00:11:22:33:44:55";
    router->router_id = "r1";

    // hasRouter decides whether a router is set at all, code is the critical error code, and
    // available is the expected answer of isRouterAvailable.
    struct Case {
        const char* what;
        bool hasRouter;
        int code;
        bool available;
    };
    // By the table, no router and the codes 100001, 100002 and 100006 refuse, while 0 and 100003
    // allow, so not every critical code refuses.
    const std::vector<Case> cases{
        {"no current router", false, 0, false},
        {"not in the account", true, 100001, false},
        {"not online", true, 100002, false},
        {"lost", true, 100006, false},
        {"usable", true, 0, true},
        {"another error", true, 100003, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        facade->setCurrentRouter(c.hasRouter ? router : nullptr);
        // The current and the local router are set to the same value, so each case differs only in
        // whether a router is set and in the code.
        facade->setLocalRouter(c.hasRouter ? router : nullptr);
        facade->setCurrentRouterCriticalErrorCode(c.code);
        // The ASSERT below guards that no toast is left from the previous case before this case
        // checks for its own.
        advance(2.0);  // earlier toasts are gone
        ASSERT_FALSE(app.screen().toast());

        // Passing false asks for the check without telling the user, so no toast may appear even
        // when the answer is a refusal.
        EXPECT_EQ(screen->isRouterAvailable(false), c.available);
        EXPECT_FALSE(app.screen().toast()) << "asked not to tell";
        EXPECT_EQ(screen->isRouterAvailable(), c.available);
        if (c.available) {
            EXPECT_FALSE(app.screen().toast());
            continue;
        }
        // The expected text comes from routerState() rather than from c.code, so the test follows
        // whatever state the facade derives from the code.
        const int state = facade->routerState();
        auto toast = app.screen().toast();
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->text, TAVORouterErrorUtility::getErrorMsgByErrorCode(state));
        // An empty message for the state would let the equality check above pass without showing
        // any warning text.
        EXPECT_FALSE(toast->text.empty());
        EXPECT_EQ(toast->type, CustomizedHUDTypeWarning);
        // The toast must be attached to the window itself, not to the screen's own view.
        EXPECT_EQ(toast->view->superview(), app.window());
    }
}

// Each test gets a freshly launched app with a new ListScreen pushed onto it.
class ListLoading : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(app.launch());
        list = ui::ViewController::make<ListScreen>();
        app.push(list);
    }
    // Only HUDs attached to the list's table view are counted, which is where the loading HUD is
    // expected to sit.
    std::size_t hudsOverTable() {
        return CustomizedHUD::allHUDsForView<CustomizedHUD>(list->tableView()).size();
    }
    AppFixture app;
    std::shared_ptr<ListScreen> list;
};

TEST_F(ListLoading, TheHUDStaysHalfASecondAndUntilDismissedAndTheViewUpdatesOnce) {
    struct Case {
        double dismissAt;
        double hiddenAt;
    };
    // With a dismissal at 0.1 s the HUD stays until 0.5 s, and with one at 2.0 s it goes at once.
    // The repeated first case shows that the minimum applies again after earlier loads.
    for (const auto& c : std::vector<Case>{{0.1, 0.5}, {2.0, 2.0}, {0.1, 0.5}}) {
        SCOPED_TRACE(c.dismissAt);
        const int updatesBefore = list->updates;
        list->showLoading();
        ASSERT_TRUE(list->loadingIndicator());
        EXPECT_EQ(list->loadingIndicator()->type(), CustomizedHUDTypePlainIndicator);
        ASSERT_TRUE(app.screen().toast());
        EXPECT_EQ(app.screen().toast()->text, "Loading…");
        advance(c.dismissAt);
        list->dismissLoading();
        // For 0.1 and 0.5 the clock moves 0.39 s to 0.49 s, one HUD must still be there, and the
        // last 0.01 s reaches the half second.
        if (c.hiddenAt > c.dismissAt) {
            advance(c.hiddenAt - c.dismissAt - 0.01);
            EXPECT_EQ(hudsOverTable(), 1u) << "held for the minimum";
            advance(0.01);
        }
        EXPECT_EQ(hudsOverTable(), 0u);
        EXPECT_FALSE(list->loadingIndicator());
        // Exactly one updateView belongs to each load, however long the HUD was held.
        EXPECT_EQ(list->updates, updatesBefore + 1);
        advance(1.0);
        list->dismissLoading();
        EXPECT_EQ(list->updates, updatesBefore + 1) << "a dismissal without a load is ignored";
    }
}

// The second load at 0.3 s replaces the first HUD, and a dismissal at 0.6 s still holds it until
// 0.8 s, half a second after the second load.
TEST_F(ListLoading, ANewLoadLeavesOneHUDAndOnlyAModalOneTakesTheTouches) {
    list->showLoading();
    advance(0.3);
    list->showLoading();
    EXPECT_EQ(hudsOverTable(), 1u);
    advance(0.3);
    list->dismissLoading();
    EXPECT_EQ(hudsOverTable(), 1u) << "the second load has its own half second";
    advance(0.2);
    EXPECT_EQ(hudsOverTable(), 0u);
    // Two loads, one hiding, one update.
    EXPECT_EQ(list->updates, 1);

    // The point (160, 100) in the table is converted to window coordinates because the window's
    // hitTest takes window coordinates.
    const cg::Point inTable = list->tableView()->convertPointToView(cg::PointMake(160, 100), nullptr);
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal);
        list->showLoadingWithText("Wait", modal);
        auto hit = app.window()->hitTest(inTable, nullptr);
        // A modal HUD takes the touch itself, and a non-modal one lets it reach what lies below.
        EXPECT_EQ(hit == list->loadingIndicator(), modal);
        list->dismissLoading();
        // The half second lets the minimum hold pass, so the next case starts with no HUD.
        advance(0.5);
    }
}

TEST_F(ListLoading, AnEmptyListShowsItsPlaceholder) {
    auto blank = list->blankIndicator();
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->isHidden());
    // The placeholder is 140 high and centred in 568 points: (568 − 140) / 2 = 214, rounded up.
    EXPECT_EQ(blank->frame(), cg::RectMake(0, std::ceil((568 - 140) / 2.0), 320, 140));
    EXPECT_EQ(list->tableView()->frame(), cg::RectMake(0, 64, 320, 568 - 64));
    list->empty = true;
    list->showLoading();
    list->dismissLoading();
    // After the half-second hold, the update finds empty set and shows the placeholder.
    advance(0.5);
    EXPECT_FALSE(blank->isHidden());
    EXPECT_TRUE(app.screen().viewWithText("Nothing here yet"));
}

// Image and lines are one block centred in the view: a tall placeholder
// must not leave the text far below its image.
TEST(BlankIndicator, ImageAndLinesFormOneCentredBlock) {
    auto blank = BlankIndicatorView::create(cg::RectMake(0, 0, 320, 300));
    // Of "one", "", "two", the empty text gives no label, which leaves two.
    blank->setBlackIntroduceText({"one", "", "two"});
    ASSERT_EQ(blank->textLabels().size(), 2u) << "empty texts are skipped";
    blank->setBlackIntroduceText({});
    ASSERT_EQ(blank->textLabels().size(), 2u) << "an empty list keeps the lines";
    blank->setImage(nullptr);
    ASSERT_TRUE(blank->imageView()->image()) << "no image changes nothing";

    blank->layoutIfNeeded();
    const auto& lines = blank->textLabels();
    const cg::Rect image = blank->imageView()->frame();
    // The image is 100 square and centred across 320: (320 − 100) / 2 = 110.
    EXPECT_EQ(image.size, cg::SizeMake(100, 100));
    EXPECT_EQ(image.origin.x, 110);
    EXPECT_EQ(lines[0]->frame().size.height, std::ceil(lines[0]->font().lineHeight())) << "a line is as high as its font";
    EXPECT_EQ(lines[0]->frame().origin.y, cg::RectGetMaxY(image) + BlankIndicatorView::kImageGap);
    EXPECT_EQ(lines[1]->frame().origin.y, cg::RectGetMaxY(lines[0]->frame()) + BlankIndicatorView::kLineGap);
    // The gap above the image matches the gap below the last line, within a point for rounding.
    EXPECT_NEAR(image.origin.y, 300 - cg::RectGetMaxY(lines[1]->frame()), 1.0) << "the block is centred";

    // Clearing the image on the image view itself, then laying out again, leaves the text alone to
    // be centred.
    blank->imageView()->setImage(nullptr);
    blank->setNeedsLayout();
    blank->layoutIfNeeded();
    EXPECT_EQ(lines[1]->frame().origin.y, cg::RectGetMaxY(lines[0]->frame()) + BlankIndicatorView::kLineGap);
    EXPECT_NEAR(lines[0]->frame().origin.y, 300 - cg::RectGetMaxY(lines[1]->frame()), 1.0) << "text alone is centred";
}

}  // namespace
}  // namespace keelbox::test
