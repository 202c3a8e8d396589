// The segmented controls: which index each choice leaves and which choices
// send the value-changed event, and the two layouts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Window.h"
#include "tests/support/Harness.h"
#include "tests/support/screen/ScreenDriver.h"
#include "widgets/SGExtendSegControl.h"

namespace keelbox::test {
namespace {

// titles wraps each name as a string Value, the form the controls take for their items.
std::vector<ns::Value> titles(std::initializer_list<const char*> names) {
    std::vector<ns::Value> out;
    for (const char* n : names) out.emplace_back(std::string(n));
    return out;
}

class SegmentControlTest : public ::testing::Test {
public:
    // Each test gets a 320 by 568 key window, so taps on placed controls can be delivered.
    void SetUp() override {
        window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
        window->makeKeyAndVisible();
    }
    template <class T>
    void place(const std::shared_ptr<T>& control, const cg::Rect& frame) {
        control->setFrame(frame);
        window->addSubview(control);
        // A null target with a closure counts every value-changed event in events.
        control->addTarget(nullptr, "changed", [this](ui::Control&) { ++events; }, ui::ControlEventValueChanged);
        // Layout runs now so segment frames exist before a tap or a frame check.
        control->layoutIfNeeded();
    }
    ui::WindowPtr window;
    ScreenDriver screen;
    int events = 0;
};

TEST_F(SegmentControlTest, SelectionTable) {
    struct Case {
        std::string name;
        std::function<void(SGSegmentControl&, ScreenDriver&)> act;
        int index;
        int events;
    };
    // By the table, a tap sends an event only when it changes the choice, a choice made by code
    // never sends one, and the out-of-range indices 3 and −1 leave index 0.
    const std::vector<Case> cases = {
        {"a tap on another segment", [](SGSegmentControl& c, ScreenDriver& s) { s.tap(c.items()[2]->button); }, 2, 1},
        {"a tap on the chosen segment", [](SGSegmentControl& c, ScreenDriver& s) { s.tap(c.items()[0]->button); }, 0, 0},
        {"code chooses a segment", [](SGSegmentControl& c, ScreenDriver&) { c.setSelectedIndex(1); }, 1, 0},
        {"code chooses past the last", [](SGSegmentControl& c, ScreenDriver&) { c.setSelectedIndex(3); }, 0, 0},
        {"code chooses a negative index", [](SGSegmentControl& c, ScreenDriver&) { c.setSelectedIndex(-1); }, 0, 0},
        {"two taps", [](SGSegmentControl& c, ScreenDriver& s) { s.tap(c.items()[1]->button); s.tap(c.items()[2]->button); }, 2, 2},
    };
    for (const auto& c : cases) {
        // The count is reset and a fresh control is built for each case, so no choice or event
        // carries over.
        events = 0;
        auto control = SGSegmentControl::create(titles({"Phone", "Email", "Other"}));
        place(control, cg::RectMake(0, 100, 320, 44));
        c.act(*control, screen);
        // The half-second wait lets any slide or font change finish before the checks.
        screen.wait(0.5);
        EXPECT_EQ(control->selectedIndex(), c.index) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        for (int i = 0; i < 3; ++i) {
            const auto& button = control->items()[i]->button;
            // Only the chosen segment's title is 18 points, and every other title is 16.
            EXPECT_DOUBLE_EQ(button->titleLabel()->font().pointSize(), i == c.index ? 18 : 16) << c.name;
        }
        // Removing the control keeps the next case's control from sitting on top of it in the
        // window.
        control->removeFromSuperview();
    }
}

TEST_F(SegmentControlTest, TheRowIsCentredByHalfTheRemainderAndTheBarFollowsTheChoice) {
    std::vector<ns::Value> mixed = titles({"A", "B"});
    // A number in the list is not a title, so A, B and C remain as three segments.
    mixed.insert(mixed.begin() + 1, ns::Value(7));  // not a title: skipped
    mixed.push_back(ns::Value(std::string("C")));
    auto control = SGSegmentControl::create(mixed);
    EXPECT_EQ(control->numberOfItems(), 3);
    // Three segments of 103 leave 2 points, and half of that starts the row at x 1, so the third
    // segment starts at 1 + 2 × 103 = 207.
    place(control, cg::RectMake(0, 100, 311, 44));  // 311 = 3 x 103 + 2
    EXPECT_DOUBLE_EQ(control->items()[0]->button->frame().origin.x, 1);
    EXPECT_DOUBLE_EQ(control->items()[2]->button->frame().origin.x, 207);
    EXPECT_DOUBLE_EQ(control->items()[1]->button->frame().size.width, 103);
    // The bar is 75 wide and centred under segment 0: 1 + (103 − 75) / 2 = 15. It is 3 high at y
    // 44 − 3 = 41.
    EXPECT_EQ(control->selectionView()->frame(), cg::RectMake(15, 41, 75, 3));  // along the bottom edge
    control->setSelectedIndex(2);
    screen.wait(SGSegmentControl::kSlideSeconds);
    // For segment 2 the same centring gives 207 + 14 = 221.
    EXPECT_EQ(control->selectionView()->frame(), cg::RectMake(221, 41, 75, 3));

    // No segments: nothing to lay out, nothing to choose.
    auto empty = SGSegmentControl::create({});
    place(empty, cg::RectMake(0, 200, 320, 44));
    empty->setSelectedIndex(0);
    EXPECT_EQ(empty->numberOfItems(), 0);
    // With no segments the choice of index 0 is ignored, and the bar keeps a zero frame.
    EXPECT_EQ(empty->selectionView()->frame(), cg::Rect{});
}

TEST_F(SegmentControlTest, TheExtendedControlSpreadsRoundingOverLaterSegmentsAndSlidesItsPicture) {
    auto control = SGExtendSegControl::create(cg::RectMake(0, 0, 100, 30));
    const auto normal = ui::Color::white(0.5);
    const auto chosen = ui::Color::rgba(0, 0.6, 0.3, 1);
    control->setNormalcolor(normal);
    control->setSelectedColor(chosen);
    // Segments are 5 points apart.
    control->setSegSpace(5);
    control->setSelectedImage(ui::Image::imageNamed("bg_indicator"));
    control->setItemArray(titles({"Day", "Week", "Month"}));
    place(control, cg::RectMake(10, 100, 100, 30));
    // The first segment starts chosen, and no event is sent for it.
    EXPECT_EQ(control->selectedIndex(), 0);
    EXPECT_EQ(events, 0);  // chosen by code
    // (100 - 10) / 3 = 30, then (100 - 35 - 5) / 2 = 30, then 100 - 70 = 30;
    // with 101 the last one takes the extra point.
    control->setFrame(cg::RectMake(10, 100, 101, 30));
    control->layoutIfNeeded();
    std::vector<double> xs, widths;
    for (const auto& item : control->items()) {
        xs.push_back(item->button->frame().origin.x);
        widths.push_back(item->button->frame().size.width);
        // Each segment's background takes the control's full height of 30.
        EXPECT_DOUBLE_EQ(item->bgView->frame().size.height, 30);
    }
    EXPECT_EQ(xs, (std::vector<double>{0, 35, 70}));
    EXPECT_EQ(widths, (std::vector<double>{30, 30, 31}));
    // The sliding picture is the image given to setSelectedImage.
    EXPECT_EQ(control->selectionView()->image(), control->selectedImage());

    screen.tap(control->items()[2]->button);
    EXPECT_EQ(events, 1);
    // The old title takes the normal colour at once, before the slide ends.
    EXPECT_EQ(control->items()[0]->button->titleColorForState(ui::ControlStateNormal), normal);
    screen.wait(SGExtendSegControl::kSlideSeconds);
    // After the slide the picture covers the chosen button exactly, and that title takes the
    // chosen colour.
    EXPECT_EQ(control->selectionView()->frame(), control->items()[2]->button->frame());
    EXPECT_EQ(control->items()[2]->button->titleColorForState(ui::ControlStateNormal), chosen);

    // A choice overtaking a slide: only the last chosen title is coloured.
    control->setSelectedIndex(0);
    control->setSelectedIndex(1);
    screen.wait(SGExtendSegControl::kSlideSeconds);
    EXPECT_EQ(control->items()[0]->button->titleColorForState(ui::ControlStateNormal), normal);
    EXPECT_EQ(control->items()[1]->button->titleColorForState(ui::ControlStateNormal), chosen);

    // An empty list keeps the segments and chooses the first again.
    control->setItemArray({});
    EXPECT_EQ(control->numberOfItems(), 3);
    EXPECT_EQ(control->selectedIndex(), 0);
    // Resetting the choice through setItemArray sends no event, so the count stays at the single
    // tap.
    EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace keelbox::test
