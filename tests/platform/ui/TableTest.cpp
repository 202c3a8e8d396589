/*
 * Tests for TableView and ScrollView driven by touches, direct calls and the harness clock. Rows
 * serves as both data source and table delegate: it counts the cells it has to create and logs
 * selection callbacks. TableScreen wires Rows into a 320 by 440 table inside a 320 by 480 window
 * and loads it once. The expected geometry assumes 44-point rows and 22-point plain section
 * headers unless a test changes them. Row animations and deceleration finish only when a test
 * calls advance with the matching duration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCellContentView.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/TouchDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

using namespace ui;
using keelbox::test::advance;

namespace {

// counts gives the rows per section, one section of 30 by default. Tests assign new counts before
// reloadData or a row update, so the table reads the new numbers.
struct Rows : TableViewDataSource, TableViewDelegate {
    std::vector<long> counts{30};
    // Incremented only when dequeue returns nothing, so it measures how well cells are reused.
    int created = 0;
    std::vector<std::string> log;
    long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(counts.size()); }
    long numberOfRowsInSection(TableView&, long s) override { return counts[s]; }
    TableViewCellPtr cellForRowAtIndexPath(TableView& t, const IndexPath& ip) override {
        // Dequeue comes first, and a Subtitle cell is made only when the pool is empty.
        auto cell = t.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = TableViewCell::create(TableViewCellStyle::Subtitle, "row");
            ++created;
        }
        // The text is set on every call because a reused cell still shows its previous row's text.
        cell->textLabel()->setText("row " + std::to_string(ip.row));
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, long s) override {
        // Only section 1 has a title. A plain table shows no header for section 0's nullopt.
        return s == 1 ? std::optional<std::string>("Second") : std::nullopt;
    }
    std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return {"A", "B"}; }
    // Returning nullopt cancels the selection, here for row 3. Any other path is selected
    // unchanged. The log uses IndexPath::description, which gives "{section, row}".
    std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& ip) override {
        log.push_back("willSelect " + ip.description());
        if (ip.row == 3) return std::nullopt;
        return ip;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override { log.push_back("didSelect " + ip.description()); }
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& ip) override {
        log.push_back("didDeselect " + ip.description());
    }
};

// Data source and delegate are set before the table joins the window and reloads, so the first
// load already asks Rows.
struct TableScreen {
    std::shared_ptr<Window> window = Window::create(cg::RectMake(0, 0, 320, 480));
    TableViewPtr table = TableView::create(cg::RectMake(0, 0, 320, 440));
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    TableScreen() {
        table->setDataSource(rows);
        table->setTableDelegate(rows);
        window->addSubview(table);
        window->makeKeyAndVisible();
        table->reloadData();
    }
};

}  // namespace

TEST(TableViewTest, OnlyRowsInViewHaveCellsAndCellsAreReusedAcrossScrollsAndReloads) {
    TableScreen s;
    // Content height is 30 rows times 44 points, which is 1320.
    EXPECT_EQ(s.table->contentSize(), cg::SizeMake(320, 30 * 44));
    // 440 / 44 gives 10 visible rows.
    EXPECT_EQ(s.table->visibleCells().size(), 10u);  // 440 / 44
    EXPECT_EQ(s.rows->created, 10);
    // The table's cellForRowAtIndexPath returns only visible cells and null for the others.
    auto first = s.table->cellForRowAtIndexPath({0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.table->indexPathForCell(first), (IndexPath{0, 0}));
    // An offset of 440 moves rows 0 to 9 out of view and 10 to 19 in. The new rows take the cells
    // that left.
    s.table->setContentOffset({0, 440});
    EXPECT_EQ(s.table->cellForRowAtIndexPath({0, 0}), nullptr);
    EXPECT_NE(s.table->cellForRowAtIndexPath({0, 15}), nullptr);
    EXPECT_EQ(s.rows->created, 10);  // every new row took a cell from the pool
    // Each reload returns the visible cells to the pool and takes them again, so the pool ends
    // empty and nothing new is created.
    s.table->reloadData();
    s.table->reloadData();
    EXPECT_EQ(s.rows->created, 10);
    EXPECT_EQ(s.table->reusePoolSize("row"), 0u);
    // "row 10" shows that the reused cell was configured for its new row.
    EXPECT_EQ(s.table->cellForRowAtIndexPath({0, 10})->textLabel()->text(), "row 10");
}

TEST(TableViewTest, SectionHeadersFootersAndIndexTitlesTakeTheirPlace) {
    TableScreen s;
    s.rows->counts = {2, 3};
    s.table->reloadData();
    // Section 0 rows take y 0 to 88, section 1's header 88 to 110, so row {1, 0} starts at 110.
    EXPECT_EQ(s.table->rectForRowAtIndexPath({1, 0}), cg::RectMake(0, 2 * 44 + 22, 320, 44));
    ASSERT_NE(s.table->headerViewForSection(1), nullptr);
    EXPECT_EQ(s.table->headerViewForSection(0), nullptr);  // a plain table shows no empty header
    EXPECT_EQ(s.table->sectionIndexTitles(), (std::vector<std::string>{"A", "B"}));
    // y 160 is 50 points into section 1's rows, and rows 44 to 88 of the section are row 1.
    EXPECT_EQ(s.table->indexPathForRowAtPoint({10, 2 * 44 + 22 + 50}), (IndexPath{1, 1}));
    // y 93 lies on section 1's header (88 to 110), so no row is found.
    EXPECT_FALSE(s.table->indexPathForRowAtPoint({10, 2 * 44 + 5}).has_value());
}

TEST(TableViewTest, ANewRowHeightPlacesTheRowsAgainAtTheNextLayoutKeepingTheirCells) {
    TableScreen s;
    s.table->selectRowAtIndexPath(IndexPath{0, 2}, false, TableViewScrollPosition::None);
    auto third = s.table->cellForRowAtIndexPath({0, 2});
    // The new height is applied at layoutIfNeeded. The visible cell for row 2 is kept and moved to
    // y 176 (2 × 88).
    s.table->setRowHeight(88);
    s.table->layoutIfNeeded();
    EXPECT_EQ(s.table->contentSize(), cg::SizeMake(320, 30 * 88));
    EXPECT_EQ(s.table->cellForRowAtIndexPath({0, 2}), third);
    EXPECT_EQ(third->frame(), cg::RectMake(0, 2 * 88, 320, 88));
    // 440 / 88 gives 5 visible rows, and the selection of row 2 survives.
    EXPECT_EQ(s.table->visibleCells().size(), 5u);  // 440 / 88
    EXPECT_EQ(s.table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    s.rows->counts = {2, 3};
    s.table->reloadData();
    // A 30-point header puts row {1, 0} at 2 × 88 + 30, which is 206.
    s.table->setSectionHeaderHeight(30);
    s.table->layoutIfNeeded();
    EXPECT_EQ(s.table->rectForRowAtIndexPath({1, 0}), cg::RectMake(0, 2 * 88 + 30, 320, 88));
}

TEST(TableViewTest, TappingARowSelectsItThroughTheDelegateAndDragsDoNot) {
    TableScreen s;
    TouchDriver finger(keelbox::test::advance);
    auto cell = s.table->cellForRowAtIndexPath({0, 1});
    // y 64 lies in row 1 (44 to 88). Touch down only highlights, and lifting the finger selects.
    finger.down(s.window, {100, 44 + 20});
    EXPECT_TRUE(cell->isHighlighted());
    finger.up();
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(s.table->indexPathForSelectedRow(), (IndexPath{0, 1}));
    // The tap at y 152 hits row 3, which the delegate refuses, so only willSelect is logged. Then
    // row 2 deselects row 1 before didSelect.
    finger.tap(s.window, {100, 3 * 44 + 20});  // the delegate refuses row 3
    finger.tap(s.window, {100, 2 * 44 + 20});
    EXPECT_EQ(s.rows->log, (std::vector<std::string>{"willSelect {0, 1}", "didSelect {0, 1}", "willSelect {0, 3}",
                                                     "willSelect {0, 2}", "didDeselect {0, 1}", "didSelect {0, 2}"}));
    EXPECT_FALSE(cell->isSelected());
    s.rows->log.clear();
    // A drag from y 300 to 100 in 4 steps over 0.2 s scrolls the table and selects nothing.
    finger.drag(s.window, {100, 300}, {100, 100}, 0.2, 4);
    EXPECT_TRUE(s.rows->log.empty());
    EXPECT_GT(s.table->contentOffset().y, 0);
}

TEST(TableViewTest, RowUpdatesCheckTheirCountsAndCompleteTheirTransaction) {
    TableScreen s;
    // Row 5 is selected so the insert above it can be seen moving the selection.
    s.table->selectRowAtIndexPath(IndexPath{0, 5}, false, TableViewScrollPosition::None);
    bool done = false;
    ca::Transaction::begin();
    ca::Transaction::setCompletionBlock([&] { done = true; });
    // counts is updated before the insert so 30 + 1 matches what the data source reports.
    s.rows->counts = {31};
    s.table->insertRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Fade);
    ca::Transaction::commit();
    EXPECT_EQ(s.table->numberOfRowsInSection(0), 31);
    // Inserting at row 0 shifts the selected row from 5 to 6.
    EXPECT_EQ(s.table->indexPathForSelectedRow(), (IndexPath{0, 6}));
    // The completion block waits for the full row animation: it has not run 0.01 s early, and has
    // run at the duration.
    advance(TableView::kRowAnimationDuration - 0.01);
    EXPECT_FALSE(done);
    advance(0.01);
    EXPECT_TRUE(done);
    // Counts that do not add up reload instead of failing.
    std::vector<std::string> warnings;
    auto old = ns::setLogSink([&](const std::string& w) { warnings.push_back(w); });
    // Neither delete matches the data: 31 rows less one is not 20, and section 4 does not exist.
    // Each call logs one warning, and the table ends with the data source's 20 rows.
    s.rows->counts = {20};
    s.table->deleteRowsAtIndexPaths({{0, 0}}, TableViewRowAnimation::Automatic);
    s.table->deleteRowsAtIndexPaths({{4, 0}}, TableViewRowAnimation::Automatic);
    ns::setLogSink(old);
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(s.table->numberOfRowsInSection(0), 20);
}

TEST(ScrollViewTest, DraggingReportsVelocityTargetAndDeceleratesOnTheClock) {
    struct Log : ScrollViewDelegate {
        std::vector<std::string> events;
        cg::Point velocity;
        void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("willBeginDragging"); }
        // target is in-out: writing it moves where the run ends, here to 320.
        void scrollViewWillEndDragging(ScrollView&, cg::Point v, cg::Point& target) override {
            events.push_back("willEndDragging");
            velocity = v;
            target = {0, 320};  // a page boundary
        }
        void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
            events.push_back(decelerate ? "didEndDragging:YES" : "didEndDragging:NO");
        }
        void scrollViewDidEndDecelerating(ScrollView&) override { events.push_back("didEndDecelerating"); }
    };
    auto scroll = ScrollView::create(cg::RectMake(0, 0, 320, 400));
    scroll->setContentSize({320, 2000});
    auto log = std::make_shared<Log>();
    scroll->setDelegate(log);
    std::vector<double> offsets;
    // The observer gets the old and new offsets, and it lasts as long as token.
    auto token = scroll->observeContentOffset([&](cg::Point, cg::Point now) { offsets.push_back(now.y); });
    scroll->beginDragging();
    // The content moves opposite to the finger: 100 points up puts the offset at y 100.
    scroll->dragBy({0, -100});
    scroll->endDragging({0, -1000});  // finger moving up at 1000 points per second
    // The finger's -1000 points per second is turned toward the offset and divided by 1000, which
    // gives (0, 1).
    EXPECT_EQ(log->velocity, cg::PointMake(0, 1));  // points per millisecond, along the offset
    // The offset is at the delegate's target right after endDragging. isDecelerating stays true
    // until the clock passes kDecelerationDuration.
    EXPECT_EQ(scroll->contentOffset(), cg::PointMake(0, 320));
    EXPECT_TRUE(scroll->isDecelerating());
    advance(ScrollView::kDecelerationDuration);
    EXPECT_EQ(log->events, (std::vector<std::string>{"willBeginDragging", "willEndDragging", "didEndDragging:YES",
                                                     "didEndDecelerating"}));
    // The observer saw exactly two values, the drag's 100 and the target 320.
    EXPECT_EQ(offsets, (std::vector<double>{100, 320}));
    // Resetting the token ends the observation, so the animated scroll below records nothing.
    token.reset();
    scroll->setContentOffset({0, 0}, true);
    EXPECT_EQ(offsets.size(), 2u);  // the observation ended with its token
}

TEST(ScrollViewTest, ARunGoesOnThroughInsetsTheDelegateWidensOnTheWay) {
    // A settings list: its 22-point top header hides while the list is
    // scrolled down (top inset -22) and comes back near the top (+22).
    struct HidingHeader : ScrollViewDelegate {
        void scrollViewDidScroll(ScrollView& s) override {
            const double y = s.contentOffset().y;
            // Negative offsets are skipped, so the top inset is not switched again while the
            // header shows above the content.
            if (y < 0) return;
            // At or above y 22 the header shows (inset 22). Further down it hides (inset -22).
            s.setContentInset({y <= 22 ? 22.0 : -22.0, 0, 22, 0});
        }
    };
    auto scroll = ScrollView::create(cg::RectMake(0, 0, 320, 400));
    scroll->setContentSize({320, 1500});
    scroll->setContentInset({22, 0, 22, 0});
    auto delegate = std::make_shared<HidingHeader>();
    scroll->setDelegate(delegate);
    // scrollViewDidScroll sets inset -22 here, so the minimum offset becomes 22.
    scroll->setContentOffset({0, 300});
    ASSERT_EQ(scroll->minimumContentOffset().y, 22);

    // Thrown back up: the run passes the hidden header's edge and ends at
    // the top, with the header and the first row whole.
    scroll->beginDragging();
    // After dragBy the offset is 240. The throw toward the top passes 22, where the delegate
    // widens the inset back to 22, and the run ends at the new minimum of -22.
    scroll->dragBy({0, 60});
    scroll->endDragging({0, 3000});
    EXPECT_EQ(scroll->contentOffset(), cg::PointMake(0, -22));
    advance(ScrollView::kDecelerationDuration);

    // The mouse wheel stops where its notch ends, not at the old edge.
    scroll->setContentOffset({0, 50});
    ASSERT_EQ(scroll->minimumContentOffset().y, 22);
    // From 50 the wheel notch of 40 lands at 10, below the minimum of 22 that held before. The
    // delegate widened the inset at y 22 or less.
    EXPECT_TRUE(scroll->scrollByWheel({0, -40}));
    EXPECT_EQ(scroll->contentOffset(), cg::PointMake(0, 10));
    advance(ScrollView::kDecelerationDuration);
}

TEST(ScrollViewTest, PagingAndBouncesKeepTheOffsetInRange) {
    auto scroll = ScrollView::create(cg::RectMake(0, 0, 320, 400));
    // 960 points is three 320-point pages.
    scroll->setContentSize({960, 400});
    scroll->pagingEnabled = true;
    scroll->beginDragging();
    scroll->dragBy({-100, 0});
    // dragBy leaves x at 100, and a leftward throw snaps to the next page, x 320.
    scroll->endDragging({-300, 0});
    EXPECT_EQ(scroll->contentOffset(), cg::PointMake(320, 0));
    scroll->bounces = false;
    scroll->beginDragging();
    // Without bounces, the offset of -180 that a 500-point drag right would give is clamped at 0.
    scroll->dragBy({500, 0});
    EXPECT_EQ(scroll->contentOffset(), cg::PointMake(0, 0));
    scroll->endDragging({0, 0});
    // The maximum is 960 - 320, which is 640.
    EXPECT_EQ(scroll->maximumContentOffset(), cg::PointMake(640, 0));
}

TEST(TableViewTest, PlainHeadersFloatAtTheTopWhileTheirSectionPassesBeneath) {
    TableScreen s;
    s.rows->counts = {10, 10, 10};  // section 1 (with a header) spans 440 .. 902
    s.table->reloadData();
    auto header = s.table->headerViewForSection(1);
    ASSERT_NE(header, nullptr);
    struct Case {
        double offset, headerY;
    };
    // Section 0 fills 0 to 440 and section 1's header rests at 440. At offset 500 the header is
    // pinned to the top edge. At 890 it is pushed up so its bottom meets the section's end: 902 -
    // 22 = 880. At 0 it is back at rest.
    for (const Case& c : {Case{100, 440}, Case{500, 500}, Case{890, 902 - 22}, Case{0, 440}}) {
        s.table->setContentOffset({0, c.offset});
        EXPECT_EQ(header->frame(), cg::RectMake(0, c.headerY, 320, 22)) << "offset " << c.offset;
    }
    s.table->setContentOffset({0, 500});
    // The floating header is the last subview, so it is drawn over the rows.
    EXPECT_EQ(s.table->subviews().back(), header);  // drawn over the rows passing beneath
    // rectForHeaderInSection gives the resting place, not the floating one.
    EXPECT_EQ(s.table->rectForHeaderInSection(1).origin.y, 440);
}

TEST(ScrollViewTest, ANestedScrollViewTakesOnlyDragsAlongTheDirectionItScrolls) {
    TableScreen s;
    // The strip is 480 wide and 44 tall, so it scrolls only sideways.
    auto inner = ScrollView::create(cg::RectMake(0, 0, 320, 44));  // the row's sideways strip
    inner->setContentSize({480, 44});
    s.table->cellForRowAtIndexPath({0, 2})->contentView()->addSubview(inner);
    TouchDriver finger(advance);
    // (300, 110) lies in row 2 (88 to 132), inside the strip.
    finger.down(s.window, {300, 110});
    finger.moveTo({250, 111});
    finger.moveTo({200, 112});
    // 100 points of leftward motion go to the strip. The 2-point vertical drift does not move the
    // table.
    EXPECT_EQ(inner->contentOffset(), cg::PointMake(100, 0));
    EXPECT_EQ(s.table->contentOffset(), cg::PointMake(0, 0));
    finger.up();
    double innerX = inner->contentOffset().x;
    // A vertical drag of 100 points scrolls the table and leaves the strip where the first drag
    // left it.
    finger.down(s.window, {160, 110});
    finger.moveTo({160, 60});
    finger.moveTo({158, 10});
    EXPECT_EQ(s.table->contentOffset(), cg::PointMake(0, 100));
    EXPECT_EQ(inner->contentOffset().x, innerX);
    finger.up();
}

namespace {
// A sideways strip that lets the table scroll along with it, as a swipeable
// row does.
struct SharingStrip : ScrollView {
    using ScrollView::ScrollView;
    int asked = 0;
    // Returning true lets the strip's pan run alongside another recognizer. asked counts how often
    // the strip is consulted.
    bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override {
        ++asked;
        return true;
    }
};
}  // namespace

TEST(ScrollViewTest, AScrollViewAnswersForItsOwnPanAndSubclassesMayShareTheDrag) {
    TableScreen s;
    auto strip = View::make<SharingStrip>(cg::RectMake(0, 0, 320, 44));
    // 480 by 200 content in a 320 by 44 frame lets the strip move both ways.
    strip->setContentSize({480, 200});  // scrolls both ways
    auto content = s.table->cellForRowAtIndexPath({0, 2})->contentView();
    EXPECT_NE(std::dynamic_pointer_cast<TableViewCellContentView>(content), nullptr);
    content->addSubview(strip);
    // The strip is its own pan recognizer's delegate, which is why its override is asked.
    EXPECT_EQ(strip->panGestureRecognizer()->delegate().get(), static_cast<GestureRecognizerDelegate*>(strip.get()));
    TouchDriver finger(advance);
    finger.down(s.window, {160, 110});
    finger.moveTo({160, 80});
    finger.moveTo({160, 60});
    EXPECT_GT(strip->asked, 0);
    // The 50-point vertical drag moves the strip and the table alike.
    EXPECT_EQ(strip->contentOffset(), cg::PointMake(0, 50));
    EXPECT_EQ(s.table->contentOffset(), cg::PointMake(0, 50));  // both move with the finger
    finger.up();
}
