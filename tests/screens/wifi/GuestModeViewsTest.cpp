// The guest screen's views: the count-down fills in 0.1 s ticks and tells
// its delegate once, at the 600th tick of a 60 s window; the visitor field
// gives each newcomer a free place of six (a seventh waits out of sight
// until one frees up) and, dismissed, lets its visitors go one by one.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/ui/Window.h"
#include "screens/wifi/TAVOVisitModeProgress.h"
#include "screens/wifi/TAVOVisitorNetView.h"
#include "tests/support/Harness.h"

namespace keelbox::test {
namespace {

// Counts the delegate's timeout calls, so a second call after the window ends would show as 2
// rather than go unseen.
struct Timeouts : TAVOVisitModeProgressDelegate {
    int count = 0;
    void timeout(TAVOVisitModeProgress&) override { ++count; }
};

// A 60 s window is 600 ticks of 0.1 s. Stopped at 300 ticks and started again, the count carries
// on from 300 rather than starting over: 29.95 s later it is one tick short at 599, and the next
// 0.1 s reaches 600, fills the ring to 1.0 and calls the delegate.
TEST(VisitModeProgress, TicksSixHundredTimesOverAMinuteThenTellsOnce) {
    auto timeouts = std::make_shared<Timeouts>();
    auto progress = TAVOVisitModeProgress::create(cg::RectMake(0, 0, 111, 111));
    progress->setDelegate(timeouts);
    progress->startCounter(60);
    advance(30.0);
    EXPECT_NEAR(progress->progressView()->progress(), 0.5, 0.01);
    EXPECT_EQ(timeouts->count, 0);
    progress->stopCounter();
    // Ten seconds while stopped add no ticks, so the ring keeps the 300 it had.
    advance(10.0);
    EXPECT_EQ(progress->currentTimeoutCount(), 300) << "stopped, the ring stays";
    progress->startCounter(60);
    advance(29.95);
    EXPECT_EQ(timeouts->count, 0);
    advance(0.1);
    EXPECT_EQ(progress->currentTimeoutCount(), 600);
    EXPECT_EQ(progress->progressView()->progress(), 1.0f);
    EXPECT_EQ(timeouts->count, 1);
    // Five more seconds bring no second call, and the counter has stopped by itself.
    advance(5.0);
    EXPECT_EQ(timeouts->count, 1);
    EXPECT_FALSE(progress->isCounting());
}

// Builds the visitors numbered from `from` up to but not including `to`. Each mac ends in the
// single digit of its number, so numbers 0 to 9 give distinct macs. Each call makes new objects,
// so guests(1, 7) after guests(0, 7) stands for six of the same visitors in fresh records.
std::vector<std::shared_ptr<TAVORouterJoiningGuestDevice>> guests(int from, int to) {
    std::vector<std::shared_ptr<TAVORouterJoiningGuestDevice>> list;
    for (int i = from; i < to; ++i) {
        auto g = TAVORouterJoiningGuestDevice::create();
        g->end_mac = "06:00:00:00:00:0" + std::to_string(i);
        g->end_name = "visitor " + std::to_string(i);
        list.push_back(g);
    }
    return list;
}

TEST(VisitorNetView, EachNewcomerTakesAFreePlaceAndASeventhWaitsOutOfSight) {
    auto field = TAVOVisitorNetView::create(cg::RectMake(10, 84, 300, 548));
    // Clearing the field first makes each round place all seven afresh, so twenty rounds try
    // twenty random layouts.
    for (int round = 0; round < 20; ++round) {  // the places are random
        field->setGuesterList({});
        field->setGuesterList(guests(0, 7));
        ASSERT_EQ(field->indicators().size(), 7u);
        std::set<int> places;
        for (std::size_t i = 0; i < 6; ++i) {
            const auto& indicator = field->indicators()[i];
            ASSERT_GE(indicator->posIndex, 0);
            places.insert(indicator->posIndex);
            // Each visitor in sight sits right of its place's base point, less than 131.25 points
            // past it, and within half its own height above or below it.
            const cg::Point base = field->basePoint(indicator->posIndex);
            const cg::Rect f = indicator->frame();
            EXPECT_GE(f.origin.x, base.x);
            EXPECT_LT(f.origin.x, base.x + 75 + 56.25);
            EXPECT_LE(std::abs(f.origin.y - base.y), f.size.height * 0.5);
        }
        // Six distinct places and an empty free list mean that all six places are taken at once.
        EXPECT_EQ(places.size(), 6u);
        EXPECT_TRUE(field->unusedPostion().empty());
        const auto seventh = field->indicators()[6];
        EXPECT_EQ(seventh->frame().origin.x, TAVOVisitorNetView::kOutOfSight);

        // The first visitor leaves: its place goes to the seventh.
        const int freed = field->indicators()[0]->posIndex;
        // Dropping visitor 0 leaves six. The waiting seventh takes the place visitor 0 held and
        // moves into sight.
        field->setGuesterList(guests(1, 7));
        EXPECT_EQ(field->indicators().size(), 6u);
        EXPECT_EQ(seventh->posIndex, freed);
        EXPECT_NE(seventh->frame().origin.x, TAVOVisitorNetView::kOutOfSight);
    }
}

// Names that fit are set in one size; those that do not are all set in
// the same smaller size, never each in a size of its own.
TEST(VisitorNetView, NamesKeepOneSizeWhereTheyFitAndShrinkAlikeWhereTheyDoNot) {
    auto field = TAVOVisitorNetView::create(cg::RectMake(10, 84, 300, 548));
    const std::vector<std::string> names{"visitor-pad", "visitor-phone", "visitor-watch",
                                         "a visitor with a very long name indeed", "another visitor with a long name"};
    auto list = guests(0, static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) list[i]->end_name = names[i];
    field->setGuesterList(list);
    ASSERT_EQ(field->indicators().size(), names.size());
    // Holds the size of the first long name, and each later long name must have that same size.
    std::optional<double> shrunk;
    for (const auto& indicator : field->indicators()) {
        const auto& label = indicator->vistorNameLabel();
        SCOPED_TRACE(label->text());
        EXPECT_FALSE(label->adjustsFontSizeToFitWidth()) << "a size of its own for each long name";
        EXPECT_GE(indicator->frame().origin.x, 0);
        EXPECT_LE(cg::RectGetMaxX(indicator->frame()), field->bounds().size.width);
        // Thirteen characters is the split this test uses: "visitor-pad" and the two 13-letter
        // names count as fitting, and the two long names do not.
        if (label->text().size() <= 13) {
            EXPECT_EQ(label->font().pointSize(), TAVOVisitorIndicator::kNameFontSize);
            EXPECT_LE(label->font().sizeOfString(label->text()).width, label->bounds().size.width);
            continue;
        }
        EXPECT_LT(label->font().pointSize(), TAVOVisitorIndicator::kNameFontSize);
        if (shrunk) {
            EXPECT_EQ(label->font().pointSize(), *shrunk);
        }
        shrunk = label->font().pointSize();
    }
}

// The window gives the field a superview, so its leaving can be seen. With two visitors,
// dismissing takes one at once, the second after 0.25 s, and the field itself 0.25 s after that.
TEST(VisitorNetView, DismissedItLetsItsVisitorsGoOneByOneThenLeaves) {
    auto window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
    auto field = TAVOVisitorNetView::create(cg::RectMake(10, 84, 300, 548));
    window->addSubview(field);
    field->setGuesterList(guests(0, 2));
    field->dismiss(true);
    EXPECT_EQ(field->indicators().size(), 1u);
    EXPECT_TRUE(field->superview());
    advance(0.25);
    EXPECT_TRUE(field->indicators().empty());
    EXPECT_TRUE(field->superview());
    advance(0.25);
    EXPECT_FALSE(field->superview());
}

}  // namespace
}  // namespace keelbox::test
