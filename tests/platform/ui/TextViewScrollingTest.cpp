// A text view longer than its frame (a privacy statement, a licence) scrolls
// through its whole text as every scroll view does: a drag, a throw and the
// wheel reach its last line, and its content follows a new text, a new font
// and a new width.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/StringDrawing.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TouchDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

using namespace ui;

namespace {

std::string numberedParagraphs(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "Paragraph " + std::to_string(i) + " says what is kept, for how long and why.\n";
    return text + "The last line.";
}

struct ReadingScreen {
    std::shared_ptr<Window> window = Window::create(cg::RectMake(0, 0, 320, 480));
    std::shared_ptr<TextView> text = TextView::create(cg::RectMake(10, 60, 300, 400));
    ReadingScreen() {
        text->editable = false;
        text->setFont(Font::systemFontOfSize(13));
        window->addSubview(text);
        window->makeKeyAndVisible();
    }
    // The bottom of the text's last line, in content points.
    double lastLineBottom() const {
        const auto lines = ct::layoutLines(text->text(), text->font().ctFont(),
                                           cg::SizeMake(text->bounds().size.width - 2 * TextView::kTextInsetX, 1e7),
                                           ct::LineBreakMode::WordWrapping);
        return TextView::kTextInsetY + static_cast<double>(lines.size()) * text->font().lineHeight();
    }
    // The last line shows whole within the visible part of the content.
    bool lastLineInSight() const {
        const double visibleBottom = text->contentOffset().y + text->bounds().size.height;
        return lastLineBottom() <= visibleBottom + 0.5 && lastLineBottom() > text->contentOffset().y;
    }
};

TEST(TextViewScrolling, ALongTextIsReadToItsLastLineByDragThrowAndWheel) {
    ReadingScreen s;
    s.text->setText(numberedParagraphs(60));
    ASSERT_GT(s.lastLineBottom(), 2 * s.text->bounds().size.height);
    EXPECT_FALSE(s.lastLineInSight());

    // Fingers drag the page up, one screenful after another.
    TouchDriver finger(keelbox::test::advance);
    for (int i = 0; i < 40 && !s.lastLineInSight(); ++i) finger.drag(s.window, {160, 430}, {160, 90}, 0.5, 10);
    EXPECT_TRUE(s.lastLineInSight()) << "offset " << s.text->contentOffset().y << " of " << s.lastLineBottom();
    EXPECT_EQ(s.text->contentOffset(), s.text->maximumContentOffset());

    // Thrown back to the top, and down again with the wheel.
    s.text->beginDragging();
    s.text->dragBy({0, 100});
    s.text->endDragging({0, 1e5});
    EXPECT_EQ(s.text->contentOffset().y, 0);
    keelbox::test::advance(ScrollView::kDecelerationDuration);
    while (s.text->scrollByWheel({0, 120})) {
    }
    EXPECT_TRUE(s.lastLineInSight());
}

TEST(TextViewScrolling, TheContentFollowsANewTextFontAndWidth) {
    ReadingScreen s;
    s.text->setText(numberedParagraphs(60));
    const double tall = s.text->contentSize().height;
    EXPECT_NEAR(tall, s.lastLineBottom() + TextView::kTextInsetY, s.text->font().lineHeight());
    EXPECT_EQ(s.text->contentSize().width, 300);

    // Scrolled to the end, then a short text: nothing is left to scroll and
    // the offset does not stay past the new end.
    s.text->setContentOffset(s.text->maximumContentOffset());
    s.text->setText("A short note.");
    EXPECT_LT(s.text->contentSize().height, s.text->bounds().size.height);
    EXPECT_EQ(s.text->contentOffset().y, 0);
    EXPECT_FALSE(s.text->scrollByWheel({0, 120}));

    // A narrower view wraps the same text into more lines.
    s.text->setText(numberedParagraphs(60));
    EXPECT_EQ(s.text->contentSize().height, tall);
    s.text->setFrame(cg::RectMake(10, 60, 150, 400));
    EXPECT_GT(s.text->contentSize().height, tall * 1.3);
    EXPECT_EQ(s.text->contentSize().width, 150);
    EXPECT_NEAR(s.text->contentSize().height, s.lastLineBottom() + TextView::kTextInsetY, s.text->font().lineHeight());

    // A larger font, more height.
    const double narrow = s.text->contentSize().height;
    s.text->setFont(Font::systemFontOfSize(20));
    EXPECT_GT(s.text->contentSize().height, narrow);

    // Typing grows it too.
    s.text->editable = true;
    s.text->setText("");
    const double empty = s.text->contentSize().height;
    s.text->insertText(numberedParagraphs(3));
    EXPECT_GT(s.text->contentSize().height, empty + 3 * s.text->font().lineHeight());
}

}  // namespace
