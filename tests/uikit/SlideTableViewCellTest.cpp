// Swipeable rows in a table on a window, driven by a finger: releasing a
// drag past half the buttons' width opens a row and closes the other open
// row, a tap closes an open row or selects a closed one with a short
// highlight, and the utility buttons report their index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"
#include "tests/support/screen/ScreenDriver.h"
#include "uikit/SlideTableViewCell.h"
#include "uikit/SlideUtilityButtonView.h"
#include "uikit/SlideUtilityButtons.h"

namespace keelbox::test {
namespace {

// Used both as the table's row height and as the cells' height, so the drag positions below land
// mid-row.
constexpr double kRowHeight = 60;

// Three swipeable rows with "Drop" and "Block" buttons on the right (short
// enough for the standard 58-point buttons); it
// records what the rows and the table tell it, and closes the other rows
// when one opens.
struct SwipeRows : ui::TableViewDataSource, ui::TableViewDelegate, SlideTableViewCellDelegate {
    // Cells are cached by row and built only on the first request, so row(i) and the table always
    // see the same cell.
    std::map<long, SlideTableViewCellPtr> cells;
    std::vector<std::size_t> triggered;
    std::vector<long> selected;

    long numberOfRowsInSection(ui::TableView&, long) override { return 3; }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& ip) override {
        // operator[] inserts an empty pointer on first access, which the check below fills in.
        auto& cell = cells[ip.row];
        if (!cell) {
            cell = ui::TableViewCell::makeCell<SlideTableViewCell>(ui::TableViewCellStyle::Default, "swipe");
            std::vector<ui::ButtonPtr> buttons;
            sl_addUtilityButtonWithColor(buttons, ui::Color::redColor(), std::string("Drop"));
            sl_addUtilityButtonWithColor(buttons, ui::Color::grayColor(), std::string("Block"));
            cell->setContainingTableView(std::static_pointer_cast<ui::TableView>(table.self<ui::View>()));
            // self must already be set, or lock() gives a null delegate; SetUp sets it before the
            // table can ask for cells.
            cell->setDelegate(self.lock());
            cell->setRightUtilityButtons(buttons);
            cell->setCellHeight(kRowHeight);
            cell->textLabel()->setText("Row " + std::to_string(ip.row));
        }
        return cell;
    }
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& ip) override { selected.push_back(ip.row); }
    void swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SlideTableViewCell& cell,
                                                                     std::size_t index) override {
        // Records the index and then closes the cell, which is why a tapped button leaves its row
        // in the Center state.
        triggered.push_back(index);
        cell.hideUtilityButtonsAnimated(true);
    }
    // Answers yes for every row; the test that opens a second row expects the first to close.
    bool swipeableTableViewCellShouldHideUtilityButtonsOnSwipe(SlideTableViewCell&) override { return true; }

    // Weak, because the object would otherwise own itself and never be freed.
    std::weak_ptr<SwipeRows> self;
};

class SwipeRowsOnAWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that cells created while the table lays out get a live delegate.
        rows->self = rows;
        table->setRowHeight(kRowHeight);
        table->setDataSource(rows);
        table->setTableDelegate(rows);
        window->addSubview(table);
        window->makeKeyAndVisible();
        // Laying out makes the table ask for its rows, which fills cells before any test calls
        // row(i).
        window->layoutIfNeeded();
    }
    // at throws out_of_range for a row that has not been built.
    SlideTableViewCellPtr row(long i) { return rows->cells.at(i); }
    // The horizontal scroll offset: 116 when the right buttons are fully open, 0 when closed.
    double offset(long i) { return row(i)->cellScrollView()->contentOffset().x; }
    // A finger drags the row sideways and rests before lifting, so that
    // only where it let go counts.
    void slowDrag(long i, double dx) {
        // Starts at x 200 in the middle of row i; for row 1 that is y 90.
        const cg::Point start{200, i * kRowHeight + kRowHeight / 2};
        auto& finger = screen.finger();
        finger.down(window, start);
        // Ten steps of 0.02 s, then a 0.2 s rest so the finger is still when lifted and the
        // release speed plays no part.
        for (int step = 1; step <= 10; ++step) {
            finger.moveTo({start.x + dx * step / 10, start.y});
            advance(0.02);
        }
        advance(0.2);
        finger.up();
        drainMainLoop();
    }
    // The whole drag takes 0.04 s, so its speed can decide the outcome even over a short distance.
    void flick(long i, double dx) { screen.drag({200, i * kRowHeight + 30}, {200 + dx, i * kRowHeight + 30}, 0.04); }

    ui::WindowPtr window = ui::Window::create(ui::Screen::mainScreen()->bounds());
    ui::TableViewPtr table = ui::TableView::create(ui::Screen::mainScreen()->bounds());
    std::shared_ptr<SwipeRows> rows = std::make_shared<SwipeRows>();
    ScreenDriver screen;
};

// Against the halfway mark of 58: a release at -59 opens, -58 does not (it must pass the mark), a
// fast -30 opens by speed, and a fast +30 toward the side without buttons stays closed.
TEST_F(SwipeRowsOnAWindow, AReleaseDecidesByWhereTheRowWasLetGoOrHowFastItWasFlicked) {
    struct Case {
        const char* name;
        double dx;
        bool fast;
        SlideCellState state;
        double offset;
    };
    // Two 58-point buttons: 116 points, the halfway mark at 58.
    const Case cases[] = {
        {"past half the buttons", -59, false, SlideCellState::Right, 116},
        {"at half the buttons", -58, false, SlideCellState::Center, 0},
        {"a short flick", -30, true, SlideCellState::Right, 116},
        {"a flick toward the side without buttons", 30, true, SlideCellState::Center, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset without animation, then given a second to settle, so each case starts closed.
        row(0)->setSWCellState(SlideCellState::Center, false);
        advance(1);
        if (c.fast)
            flick(0, c.dx);
        else
            slowDrag(0, c.dx);
        advance(1);
        EXPECT_EQ(row(0)->cellState(), c.state);
        EXPECT_EQ(offset(0), c.offset);
    }
}

TEST_F(SwipeRowsOnAWindow, OpeningARowShowsItsButtonsAndClosesTheOtherOpenRow) {
    slowDrag(0, -80);
    advance(1);
    ASSERT_EQ(row(0)->cellState(), SlideCellState::Right);
    EXPECT_TRUE(screen.viewWithText("Drop"));
    EXPECT_TRUE(screen.viewWithText("Block"));
    // Expected x is 320: the 116-point offset plus the 320-point visible width, less the 116
    // points of buttons.
    EXPECT_EQ(row(0)->scrollViewButtonViewRight()->frame(), cg::RectMake(116 + 320 - 116, 0, 116, kRowHeight))
        << "glued to the row's visible right edge";

    slowDrag(1, -80);
    EXPECT_EQ(row(1)->cellState(), SlideCellState::Right);
    // Row 0's state changes during row 1's drag; its offset only animates back afterwards.
    EXPECT_EQ(row(0)->cellState(), SlideCellState::Center) << "closed at once";
    advance(1);
    EXPECT_EQ(offset(0), 0) << "slid back on a later turn";
    EXPECT_EQ(offset(1), 116);
}

TEST_F(SwipeRowsOnAWindow, ATapClosesAnOpenRowOrSelectsAClosedOneWithAShortHighlight) {
    // Opened without animation, so the tap below hits an already open row.
    row(0)->setSWCellState(SlideCellState::Right, false);
    ASSERT_TRUE(screen.tapText("Row 0"));
    EXPECT_EQ(row(0)->cellState(), SlideCellState::Center);
    EXPECT_TRUE(rows->selected.empty()) << "closing is all a tap on an open row does";
    advance(1);

    // The second tap selects the row: the table keeps no selected index path, and the highlight
    // lasts past 0.15 s but is gone by 0.25 s, with the button view hidden meanwhile.
    ASSERT_TRUE(screen.tapText("Row 0"));
    EXPECT_EQ(rows->selected, std::vector<long>{0});
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_TRUE(row(0)->isHighlighted());
    EXPECT_TRUE(row(0)->scrollViewButtonViewRight()->isHidden());
    advance(0.15);
    EXPECT_TRUE(row(0)->isHighlighted());
    advance(0.1);
    EXPECT_FALSE(row(0)->isHighlighted());
    EXPECT_FALSE(row(0)->scrollViewButtonViewRight()->isHidden());
}

TEST_F(SwipeRowsOnAWindow, UtilityButtonsReportTheirIndex) {
    row(1)->setSWCellState(SlideCellState::Right, false);
    // "Block" is index 1 and "Drop" index 0, so the order recorded is 1 then 0.
    ASSERT_TRUE(screen.tapText("Block"));
    advance(1);
    EXPECT_EQ(row(1)->cellState(), SlideCellState::Center) << "the delegate closed it";
    row(1)->setSWCellState(SlideCellState::Right, false);
    ASSERT_TRUE(screen.tapText("Drop"));
    EXPECT_EQ(rows->triggered, (std::vector<std::size_t>{1, 0}));
    EXPECT_TRUE(rows->selected.empty()) << "a button is not the row";
}

TEST_F(SwipeRowsOnAWindow, AnOpenRowAskedToOpenTheOtherWayOnlyCloses) {
    row(0)->setSWCellState(SlideCellState::Right, false);
    // Asking an open right side to open left only closes the row, and the offset goes back to 0.
    row(0)->setSWCellState(SlideCellState::Left, false);
    EXPECT_EQ(row(0)->cellState(), SlideCellState::Center);
    advance(1);
    EXPECT_EQ(offset(0), 0);
}

TEST_F(SwipeRowsOnAWindow, ButtonsGivenAgainReportOnceAndTheHighlightEndsWithTheRow) {
    // Giving the same buttons and height again must not add a second report: one tap still records
    // one index.
    row(2)->setRightUtilityButtons(row(2)->rightUtilityButtons());
    row(2)->setCellHeight(kRowHeight);
    row(2)->setSWCellState(SlideCellState::Right, false);
    ASSERT_TRUE(screen.tapText("Block"));
    EXPECT_EQ(rows->triggered, std::vector<std::size_t>{1});

    advance(1);
    ASSERT_TRUE(screen.tapText("Row 0"));
    // The weak pointer lets the test confirm the cell is freed while its highlight is still
    // pending.
    std::weak_ptr<SlideTableViewCell> highlighted = row(0);
    table->removeFromSuperview();
    table.reset();
    // Clearing the cache drops the last test-held owner of the cells.
    rows->cells.clear();
    EXPECT_TRUE(highlighted.expired());
    advance(1);  // the highlight's end has nothing left to touch
}

TEST(SlideUtilityButtonView, ButtonsNeverTakeMoreThan260Points) {
    // Widths are capped by a 260-point total: 4 buttons at 58 take 232, but 5 at 58 would take
    // 290, so each gets 260 / 5 = 52, and 6 get 260 / 6.
    const std::pair<std::size_t, double> cases[] = {{1, 58}, {4, 58}, {5, 52}, {6, 260.0 / 6}};
    for (const auto& [count, width] : cases)
        EXPECT_DOUBLE_EQ(SlideUtilityButtonView::calculateUtilityButtonWidth(count), width) << count << " buttons";
}

TEST(SlideUtilityButtonView, ALongTitleWidensEveryButtonWithinTheRowsMaximum) {
    // Builds gray buttons with the given titles and asks for the width they share.
    auto widthFor = [](const std::vector<std::string>& titles) {
        std::vector<ui::ButtonPtr> buttons;
        for (const auto& title : titles) sl_addUtilityButtonWithColor(buttons, ui::Color::grayColor(), title);
        return SlideUtilityButtonView::widthForTitles(buttons);
    };
    EXPECT_DOUBLE_EQ(widthFor({"A", "B"}), 58);
    const std::string longTitle = "Restore the connection";
    std::vector<ui::ButtonPtr> one;
    sl_addUtilityButtonWithColor(one, ui::Color::grayColor(), longTitle);
    // The width this title needs is its measured text width rounded up, plus padding on both
    // sides.
    const double needed = std::ceil(one[0]->titleLabel()->font().sizeOfString(longTitle).width) +
                          2 * SlideUtilityButtonView::kTitlePadding;
    // Two buttons may each take at most 260 / 2 = 130 points, however long the title.
    EXPECT_DOUBLE_EQ(widthFor({"A", longTitle}), std::min(needed, 130.0));
    // Five long titles hit the overall cap of 260 / 5 = 52 points.
    EXPECT_DOUBLE_EQ(widthFor({longTitle, longTitle, longTitle, longTitle, longTitle}), 52);
}

// A row class that lays out its content in its initialiser, as list rows
// made with the plain initialiser do.
class LaidOutInInit : public SlideTableViewCell {
public:
    using SlideTableViewCell::SlideTableViewCell;
    // Calls the base first so the content view exists, then adds a view that fills it and resizes
    // with it.
    void initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) override {
        SlideTableViewCell::initWithStyle(style, reuseIdentifier);
        label = ui::View::create(contentView()->bounds());
        label->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
        contentView()->addSubview(label);
    }
    ui::ViewPtr label;
};

// The cell keeps its default height; setting that same height must leave the content view and its
// autoresizing child at it.
TEST(SlideTableViewCellPlainInit, ContentKeepsTheCellsHeightWhenItIsGivenLater) {
    auto cell = ui::TableViewCell::makeCell<LaidOutInInit>(ui::TableViewCellStyle::Default, "row");
    const double height = cell->bounds().size.height;
    ASSERT_GT(height, 0);
    cell->setCellHeight(height);
    EXPECT_EQ(cell->contentView()->frame().size.height, height);
    EXPECT_EQ(cell->label->frame().size.height, height);
}

}  // namespace
}  // namespace keelbox::test
