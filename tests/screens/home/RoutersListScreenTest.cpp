// The account's router list against the emulated cloud: online routers
// first and offline ones marked and unselectable, choosing a router, the
// arrow and the swipe button, unbinding down to no router, and the texts of
// a refused list.
#include <gtest/gtest.h>

#include "core/app/TAVOLocalizedString.h"
#include "management/facade/TAVOAccountManager.h"
#include "platform/ui/NavigationController.h"
#include "screens/home/TAVORoutersListViewController.h"
#include "tests/support/Harness.h"
#include "tests/support/screen/AppFixture.h"

namespace keelbox::test {
namespace {

// Upper bound for every wait in this file.
constexpr double kAnswerSeconds = 20;

class RoutersListScreen : public ::testing::Test {
protected:
    // Signed in with the demo account (both emulated routers bound), the
    // list presented as the dashboard presents it.
    void open(bool signedIn = true) {
        // Without a stored account the launch is not signed in, which is what makes the list
        // request fail in the refused-list test.
        ASSERT_TRUE(app.launch(signedIn ? LaunchOptions{.storedAccount = EmulatedPeers::kDemoUser} : LaunchOptions{}));
        if (signedIn) {
            // The list opens only after the account sign-in has set a current router, as it does
            // from the dashboard.
            ASSERT_TRUE(app.screen().waitUntil([] { return TAVOAccountManager::shareInstance()->currentRouter() != nullptr; },
                                               kAnswerSeconds));
        }
        // Wrapped in its own navigation controller with the bar hidden and presented without
        // animation; presented() later checks whether that controller is still on screen.
        list = TAVORoutersListViewController::create();
        nav = ui::NavigationController::create(list);
        nav->setNavigationBarHidden(true);
        ASSERT_TRUE(app.screen().topScreen());
        app.screen().topScreen()->presentViewController(nav, false);
        app.screen().wait(0.1);
    }
    // The answer, then the loading HUD's half second and the table's reload.
    bool listed(std::size_t rows) {
        // Both the model list and the table's row count must match, so a model update whose reload
        // has not yet run is not taken as shown.
        const auto shown = [&] {
            return list->routersList().size() == rows &&
                   list->tableView()->numberOfRowsInSection(0) == static_cast<long>(rows);
        };
        // Waits for the model alone first; the table reloads only after the loading HUD's minimum
        // time. listed(0) is how the unbind test sees an emptied list.
        if (!app.screen().waitUntil([&] { return list->routersList().size() == rows; }, kAnswerSeconds)) return false;
        app.screen().wait(TAVORefreshTableViewController::kLoadingMinSeconds);
        return shown();
    }
    TAVORoutersListItemCellPtr row(long index) {
        // Null when row index has no cell or the cell is not a router item cell.
        return std::dynamic_pointer_cast<TAVORoutersListItemCell>(list->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, index}));
    }
    // The list is still open while its navigation controller has a presenting controller.
    bool presented() const { return nav->presentingViewController() != nullptr; }

    AppFixture app;
    TAVORoutersListViewControllerPtr list;
    std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(RoutersListScreen, OfflineRoutersComeLastMarkedAndOnlyAnOnlineOneCanBeChosen) {
    // The home router (first in the cloud's reply) goes offline.
    app.peers().state().withRouter(EmulatedPeers::kHomeRouter, [](emulator::EmulatedRouter& r) { r.online = false; });
    open();
    ASSERT_TRUE(listed(2)) << app.screen().describe();
    // The online cloud router sorts ahead of the home router even though the cloud's reply lists
    // the home router first.
    EXPECT_EQ(list->routersList()[0]->router_id, EmulatedPeers::kCloudRouter);
    EXPECT_EQ(list->routersList()[1]->router_id, EmulatedPeers::kHomeRouter);
    auto online = row(0), offline = row(1);
    ASSERT_TRUE(online && offline);
    const std::string offlineTitle = offline->titleLabel()->text();
    // An offline title is the name followed by " (" plus the localized "is not online" text plus
    // ")"; an online title is the SSID alone.
    EXPECT_NE(offlineTitle.find(" (" + TAVOLocalizedString("is not online") + ")"), std::string::npos) << offlineTitle;
    EXPECT_EQ(online->titleLabel()->text(), list->routersList()[0]->ssid);

    // Choosing the offline row does nothing: the list stays up.
    ASSERT_TRUE(app.screen().selectRow(list->tableView(), ui::IndexPath{0, 1}));
    app.screen().wait(0.5);
    EXPECT_TRUE(presented());

    // Choosing the online row makes it current, marks it as managed by the account and closes the
    // list.
    ASSERT_TRUE(app.screen().selectRow(list->tableView(), ui::IndexPath{0, 0}));
    app.screen().wait(1.0);
    auto current = TAVOAccountManager::shareInstance()->currentRouter();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->router_id, EmulatedPeers::kCloudRouter);
    EXPECT_TRUE(current->isManagedByArdoAccount);
    EXPECT_FALSE(presented());
}

TEST_F(RoutersListScreen, TheArrowOpensAndClosesARowAndUnbindingTheLastRouterLeavesNone) {
    open();
    ASSERT_TRUE(listed(2));
    auto facade = TAVOAccountManager::shareInstance();
    // The current router carries the check mark.
    ASSERT_TRUE(facade->currentRouter());
    // Only the row equal to the current router shows its check mark icon.
    for (long i = 0; i < 2; ++i) {
        auto shown = row(i);
        ASSERT_TRUE(shown) << i;
        EXPECT_EQ(shown->iconView()->isHidden(), !facade->currentRouter()->isEqualToRouter(list->routersList()[i])) << i;
    }

    // Each round unbinds whatever sits in row 0, since the table shrinks after each one: two rows,
    // then one, then none.
    for (int left = 2; left > 0; --left) {
        SCOPED_TRACE(left);
        auto cell = row(0);
        ASSERT_TRUE(cell);
        // The arrow opens the cell to the right, showing one utility button, whose tap asks for
        // confirmation.
        ASSERT_TRUE(app.screen().tap(cell->expendIndicator()));
        app.screen().wait(0.5);
        ASSERT_EQ(cell->cellState(), SlideCellState::Right);
        ASSERT_EQ(cell->rightUtilityButtons().size(), 1u);
        ASSERT_TRUE(app.screen().tap(cell->rightUtilityButtons().front()));
        ASSERT_TRUE(app.screen().alert()) << app.screen().describe();
        ASSERT_TRUE(app.screen().pressAlertButton(TAVOLocalizedString("sure")));
        // Confirming unbinds in the cloud and the reloaded list has one row fewer.
        ASSERT_TRUE(listed(static_cast<std::size_t>(left - 1))) << app.screen().describe();
        // The pending-delete flag is cleared once the list has reloaded.
        EXPECT_FALSE(list->willDeleteRouter());
    }
    // With the last router unbound there is no current router, and the cloud lists no router for
    // the demo account.
    EXPECT_FALSE(facade->currentRouter());
    EXPECT_TRUE(app.peers().state().routerIdsOfAccount(app.peers().signIn(EmulatedPeers::kDemoUser)->qid).empty());
}

TEST_F(RoutersListScreen, ATappedArrowOfAnOpenRowClosesIt) {
    open();
    ASSERT_TRUE(listed(2));
    auto cell = row(1);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(app.screen().tap(cell->expendIndicator()));
    app.screen().wait(0.5);
    EXPECT_EQ(cell->cellState(), SlideCellState::Right);
    cell->expendIndicatorIsClicked();  // the arrow now sits under the open buttons
    app.screen().wait(0.5);
    // Calling the arrow's handler again on an open row closes it back to the centre.
    EXPECT_EQ(cell->cellState(), SlideCellState::Center);
}

TEST_F(RoutersListScreen, ARefusedListSaysSoAtOnce) {
    // Not signed in, so the cloud refuses the list request.
    open(/*signedIn=*/false);
    auto toast = app.screen().toast();
    ASSERT_TRUE(toast);
    // The toast is up straight after open's 0.1 s wait, with the binding error text, and the list
    // stays empty.
    EXPECT_EQ(toast->text, TAVOLocalizedString("request binding routers error"));
    EXPECT_TRUE(list->routersList().empty());
}

}  // namespace
}  // namespace keelbox::test
