/*
 * Finds texts shown cut on screen by walking every window's view tree and measuring each visible
 * label and button. Each text is measured against its own bounds and, for one-line labels, against
 * every view that clips it. collect recurses depth first and hands each label or button to
 * checkLabel or checkButton, which measure with the view's font. checkClipped intersects a
 * one-line text's rect with visibleArea. cutTextsOnScreen then fails the running gtest test for
 * each cut that allowCutText did not record under that test's name; the allowance list is static
 * and only grows.
 */
#include "tests/gallery/CutTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/graphics/StringDrawing.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCellContentView.h"
#include "platform/ui/Window.h"
#include "uikit/LXAttributedLabel.h"

namespace keelbox::gallery {

namespace {

// Half a point: rounding of a text that just fits.
constexpr double kSlack = 0.5;
// Wrapped text this high fits any bounds: the measure of a label's lines.
constexpr double kUnboundedHeight = 1e6;

// One allowed cut: the gtest test name it was recorded under and the exact text. Both must match
// for allowed to return true.
struct Allowance {
    std::string state;
    std::string text;
};

// A function-local static, so the list exists on first use; entries are only ever appended.
std::vector<Allowance>& allowances() {
    static std::vector<Allowance> list;
    return list;
}

// The running gtest test's name, used as the state's name. Outside a test it is empty, so
// allowances made there match only cuts found outside a test.
std::string runningState() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? info->name() : "";
}

bool allowed(const std::string& state, const std::string& text) {
    return std::any_of(allowances().begin(), allowances().end(),
                       [&](const Allowance& a) { return a.state == state && a.text == text; });
}

// A cut text and the description reported for it; only the text is matched against allowances.
struct Cut {
    std::string text;
    std::string description;
};

// What the views around `view` let show of it, in window points: the
// bounds of every clipping ancestor, a table cell's content view (its
// accessory draws beside it) and the window.
cg::Rect visibleArea(const ui::View& view) {
    // Starts from the view's own bounds in window points (nullptr target) and narrows by each
    // clipping ancestor. If none clips, the whole rect is returned.
    cg::Rect area = view.convertRectToView(view.bounds(), nullptr);
    for (auto up = view.superview(); up; up = up->superview()) {
        const bool clips = up->clipsToBounds() || dynamic_cast<ui::TableViewCellContentView*>(up.get()) ||
                           dynamic_cast<ui::Window*>(up.get());
        if (clips) area = cg::RectIntersection(area, up->convertRectToView(up->bounds(), nullptr));
    }
    return area;
}

// A row swiped open slides its content aside on purpose.
bool slidAside(const ui::View& view) {
    // Any scroll view above the view with a non-zero horizontal offset counts, not only a swiped
    // row.
    for (auto up = view.superview(); up; up = up->superview())
        if (auto* scroll = dynamic_cast<ui::ScrollView*>(up.get()); scroll && scroll->contentOffset().x != 0) return true;
    return false;
}

// A one-line text that fits its label may still run past what clips it.
void checkClipped(const ui::Label& label, std::vector<Cut>& cut) {
    if (slidAside(label)) return;
    // The rect the label draws a single line of text in, converted to window points.
    const cg::Rect text = label.convertRectToView(label.textRectForBounds(label.bounds(), 1), nullptr);
    const cg::Rect shown = cg::RectIntersection(text, visibleArea(label));
    // Wholly out of sight (a page scrolled away) is not cut.
    if (cg::RectIsNull(shown) || shown.size.width <= 0 || shown.size.height <= 0) return;
    // Example: a text 120 points wide of which 100 show is cut, since 100 + 0.5 < 120; with 119.6
    // showing it passes.
    if (shown.size.width + kSlack < text.size.width)
        cut.push_back({label.text(), ns::format("\"%@\" shows %.0f of its %.0f points", label.text(), shown.size.width,
                                                text.size.width)});
}

void checkLabel(const ui::Label& label, std::vector<Cut>& cut) {
    // Attributed labels lay their runs out in their own fonts and lines.
    if (label.text().empty() || dynamic_cast<const LXAttributedLabel*>(&label)) return;
    const auto font = label.font().ctFont();
    const cg::Size bounds = label.bounds().size;
    if (label.numberOfLines() == 1) {
        // Labels that shrink their font to fit their width are never reported.
        if (label.adjustsFontSizeToFitWidth()) return;
        // Measured unwrapped in the label's font. Against a 129.6-wide label, 130 passes because
        // of the 0.5 slack; against a 129-wide label, 130 fails.
        const double width = ct::sizeWithFont(label.text(), font).width;
        if (width > bounds.width + kSlack) {
            cut.push_back({label.text(), ns::format("\"%@\" %.0f wide in %.0f", label.text(), width, bounds.width)});
            return;
        }
        // A text that fits its own label may still be clipped by an ancestor.
        checkClipped(label, cut);
        return;
    }
    // A wrapping label with no width cannot be measured, so it is skipped.
    if (bounds.width <= 0) return;
    const double lines = ct::sizeWithFont(label.text(), font, cg::Size{bounds.width, kUnboundedHeight},
                                          ui::LineBreakMode::WordWrapping)
                             .height;
    // A line limit caps the room at that many font lines plus slack, or at the bounds if they are
    // smaller; 0 lines means the bounds alone. Example: 2 lines of 20 points in a 60-high label
    // give min(60, 40.5) = 40.5, so a 41-point text passes and 41.1 fails.
    const double room = label.numberOfLines() > 0
                            ? std::min(bounds.height, label.numberOfLines() * label.font().lineHeight() + kSlack)
                            : bounds.height;
    if (lines > room + kSlack)
        cut.push_back({label.text(), ns::format("\"%@\" needs %.0f points of height, has %.0f", label.text(), lines,
                                                room)});
}

void checkButton(ui::Button& button, std::vector<Cut>& cut) {
    // Skips buttons without a title label or with an empty title. The title is measured on one
    // line against the button's whole width, not its title label's.
    if (!button.titleLabel() || button.titleLabel()->text().empty()) return;
    const auto& title = *button.titleLabel();
    const double width = ct::sizeWithFont(title.text(), title.font().ctFont()).width;
    if (width > button.bounds().size.width + kSlack)
        cut.push_back({title.text(), ns::format("button \"%@\" %.0f wide in %.0f", title.text(), width,
                                                button.bounds().size.width)});
}

void collect(const ui::ViewPtr& view, std::vector<Cut>& cut) {
    // A hidden or fully transparent view skips its whole subtree, so texts under it are never
    // checked.
    if (view->isHidden() || view->alpha() <= 0) return;
    if (auto* label = dynamic_cast<ui::Label*>(view.get())) checkLabel(*label, cut);
    if (auto* button = dynamic_cast<ui::Button*>(view.get())) checkButton(*button, cut);
    for (const auto& sub : view->subviews()) collect(sub, cut);
}

}  // namespace

std::vector<std::string> cutTextsOnScreen() {
    std::vector<Cut> cut;
    // Without an existing application there are no windows, and the result is empty.
    if (auto app = ui::Application::existing())
        for (const auto& window : app->windows()) collect(window, cut);
    const std::string state = runningState();
    std::vector<std::string> described;
    for (const auto& c : cut) {
        // Allowed cuts are still described, marked as allowed, but do not fail the test.
        if (allowed(state, c.text)) {
            described.push_back(c.description + " (a person's own data, allowed)");
            continue;
        }
        // ADD_FAILURE is non-fatal, so every cut on the screen is reported rather than only the
        // first.
        ADD_FAILURE() << "cut text in " << state << ": " << c.description;
        described.push_back(c.description);
    }
    return described;
}

// Must be called while the state runs, before cutTextsOnScreen checks, since the allowance is
// keyed by the running test's name.
void allowCutText(const std::string& text) { allowances().push_back({runningState(), text}); }

}  // namespace keelbox::gallery
