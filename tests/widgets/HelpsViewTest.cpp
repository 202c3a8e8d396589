// The help view: a tag picks the page from the help folder of the
// application's resources, each page fits its card, and closing its popup
// reaches the screen that showed it, which dismisses the popup.
#include <gtest/gtest.h>

#include "tests/support/screen/AppFixture.h"
#include "uikit/UIViewControllerPUPopupViewController.h"
#include "widgets/TAVOBaseViewController.h"
#include "widgets/TAVOHelpsView.h"
#include "widgets/TAVOPopupViewController.h"

namespace keelbox::test {
namespace {

using Popups = UIViewControllerPUPopupViewController;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class HelpScreen : public TAVOBaseViewController, public TAVOHelpsViewDelegate {
public:
    using TAVOBaseViewController::TAVOBaseViewController;
    void showHelp(long tag) {
        help = TAVOHelpsView::helpViewWithTag(tag);
        help->setDelegate(self<HelpScreen>());
        popup = TAVOPopupViewController::popupViewControllerWithChildView(help);
        popup->view();
        popup->setParentView(view());
        Popups::presentPopupViewController(self<HelpScreen>(), popup, 0);
    }
    void dismissHelpsView(TAVOHelpsView& /*view*/) override {
        ++dismissals;
        Popups::dismissPopupViewControllerWithanimationType(self<HelpScreen>(), 0);
    }
    TAVOHelpsViewPtr help;
    TAVOPopupViewControllerPtr popup;
    int dismissals = 0;
};

TEST(HelpsView, ATagLoadsItsPageFromTheHelpFolderOverALightGrey) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    auto help = TAVOHelpsView::helpViewWithTag(1004);
    ASSERT_TRUE(help && help->webView());
    ASSERT_EQ(help->webView()->loadLog().size(), 1u);
    EXPECT_TRUE(endsWith(help->webView()->loadLog().front(), "/helpsHTML/en/dns_hijack.html"))
        << help->webView()->loadLog().front();
    EXPECT_EQ(help->webView()->backgroundColor(), ui::OptionalColor(ui::Color::rgb255(248, 248, 248)));

    for (long tag : {0L, 1000L, 1010L}) {
        auto none = TAVOHelpsView::helpViewWithTag(tag);
        ASSERT_TRUE(none);
        EXPECT_TRUE(none->webView()->loadLog().empty()) << tag;
    }
}

TEST(HelpsView, EveryGuardAndBandPageFitsItsCardWhole) {
    // The card shows no sign that it scrolls: a page taller than the card
    // would seem to stop mid-sentence.
    AppFixture app;
    ASSERT_TRUE(app.launch());
    auto screen = ui::ViewController::make<HelpScreen>();
    app.push(screen);
    app.screen().wait(1.0);
    for (long tag = 1001; tag <= 1008; ++tag) {
        const std::string page = TAVOHelpsView::pageNameForTag(tag);
        screen->showHelp(tag);
        app.screen().wait(1.0);
        const auto& scroll = screen->help->webView()->scrollView();
        ASSERT_GT(scroll->contentSize().height, 100) << page << ": no page laid out";
        EXPECT_LE(scroll->contentSize().height, scroll->bounds().size.height) << page;
        screen->dismissHelpsView(*screen->help);
        app.screen().wait(Popups::kAnimationDuration + 0.01);
    }
}

TEST(HelpsView, ClosingThePopupAsksTheScreenOnceAndThePopupLeaves) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    auto screen = ui::ViewController::make<HelpScreen>();
    app.push(screen);
    app.screen().wait(1.0);
    screen->showHelp(1004);
    app.screen().wait(1.0);
    ASSERT_TRUE(screen->popup->view()->superview());
    EXPECT_EQ(screen->help->superview(), screen->popup->topView());

    ASSERT_TRUE(app.screen().tap(screen->popup->closeButton()));
    app.screen().wait(TAVOPopupViewController::kCloseDuration + 0.01);
    EXPECT_EQ(screen->dismissals, 1);
    app.screen().wait(Popups::kAnimationDuration + 0.01);
    EXPECT_FALSE(screen->popup->view()->superview());
    EXPECT_EQ(screen->dismissals, 1);
}

TEST(HelpsView, APageLongerThanTheCardShowsWhereTheReaderIs) {
    AppFixture app;
    ASSERT_TRUE(app.launch());
    auto screen = ui::ViewController::make<HelpScreen>();
    app.push(screen);
    app.screen().wait(1.0);
    screen->showHelp(1009);
    app.screen().wait(1.0);
    auto help = screen->help;
    // A page longer than the card whatever the help pages' own wording.
    std::string longPage;
    for (int i = 0; i < 30; ++i) longPage += "<p>A line of help that the reader scrolls down to.</p>";
    help->webView()->loadHTMLString(longPage, "");
    app.screen().wait(0.5);
    help->layoutIfNeeded();
    const auto& scroll = help->webView()->scrollView();
    ASSERT_GT(scroll->contentSize().height, scroll->bounds().size.height) << "a page longer than its card";
    const auto& bar = help->scrollBar();
    ASSERT_TRUE(bar);
    ASSERT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->superview(), help);
    const cg::Rect card = help->bounds();
    // At the top: a bar shorter than the card, at its top right.
    EXPECT_LT(bar->frame().origin.y, 5);
    EXPECT_LT(bar->frame().size.height, card.size.height * 0.95);
    EXPECT_GT(bar->frame().origin.x, card.size.width - 10);
    // Dragged to the end, the bar reaches the card's bottom.
    for (int i = 0; i < 5; ++i) app.screen().drag(help, cg::SizeMake(0, -150), 0.6);
    app.screen().wait(1.0);
    EXPECT_EQ(scroll->contentOffset(), scroll->maximumContentOffset());
    EXPECT_GT(cg::RectGetMaxY(bar->frame()), card.size.height - 5);

    // A page that fits shows no bar.
    help->webView()->loadHTMLString("<p>Short.</p>", "");
    app.screen().wait(0.5);
    help->layoutIfNeeded();
    EXPECT_TRUE(bar->isHidden());
}

}  // namespace
}  // namespace keelbox::test
