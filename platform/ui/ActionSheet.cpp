/*
 * Runs an action sheet as a view that covers its host window. create fills the button title list
 * in a fixed order: destructive first, then the others, then cancel. showInView dims the host, has
 * buildPanel lay out a bottom panel of one or two rounded groups, and animates the panel up from
 * below the edge. A button's tap goes through tapButtonAtIndex, which tells the delegate of the
 * click and then calls dismissWithClickedButtonIndex; a touch outside the panel goes through
 * cancelFromOutside. A shared list holds each sheet strongly from showInView until its dismissal.
 */
#include "platform/ui/ActionSheet.h"

#include <algorithm>

#include "platform/foundation/Singleton.h"
#include "platform/ui/Font.h"
#include "platform/ui/MainLoop.h"
#include "platform/ui/SheetLook.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

using namespace sheet_look;

// Seconds for both the fade of the dimmed cover and the slide of the panel.
constexpr double kSlideDuration = 0.25;

// Sheets shown and not yet dismissed. The shared_ptrs keep a shown sheet alive after its creator
// drops it. The first call registers a test-reset hook that empties the list.
std::vector<std::shared_ptr<ActionSheet>>& shown() {
    static std::vector<std::shared_ptr<ActionSheet>> list;
    static bool registered = false;
    if (!registered) {
        registered = true;
        ns::onTestReset([] { shown().clear(); });
    }
    return list;
}

}  // namespace

std::shared_ptr<ActionSheet> ActionSheet::create(const std::string& title,
                                                 const std::shared_ptr<ActionSheetDelegate>& delegate,
                                                 const std::optional<std::string>& cancelButtonTitle,
                                                 const std::optional<std::string>& destructiveButtonTitle,
                                                 const std::vector<std::string>& otherButtonTitles) {
    // The zero frame is replaced in showInView by the host's bounds.
    auto s = make<ActionSheet>(cg::RectZero);
    s->title = title;
    s->delegate_ = delegate;
    // The order of these calls fixes the indices. With destructive "Delete", others "A" and "B",
    // and cancel "Cancel", the indices are 0, 1, 2 and 3, with destructiveButtonIndex 0 and
    // cancelButtonIndex 3.
    if (destructiveButtonTitle) s->destructiveButtonIndex = s->addButtonWithTitle(*destructiveButtonTitle);
    for (const auto& t : otherButtonTitles) s->addButtonWithTitle(t);
    if (cancelButtonTitle) s->cancelButtonIndex = s->addButtonWithTitle(*cancelButtonTitle);
    return s;
}

long ActionSheet::addButtonWithTitle(const std::string& title) { return buttons_.add(title); }

std::string ActionSheet::buttonTitleAtIndex(long index) const { return buttons_.titleAt(index); }

long ActionSheet::firstOtherButtonIndex() const {
    // Either index may still be -1 when that button was not given.
    return buttons_.firstIndexOtherThan({cancelButtonIndex, destructiveButtonIndex});
}

// Clipping keeps the hairlines and buttons inside the group's rounded corners.
ViewPtr ActionSheet::makeGroup(const cg::Rect& frame) {
    auto group = View::create(frame);
    group->setBackgroundColor(Color::whiteColor());
    group->layer()->setCornerRadius(kCornerRadius);
    group->setClipsToBounds(true);
    panel_->addSubview(group);
    return group;
}

ButtonPtr ActionSheet::makeButton(long index, const cg::Rect& frame) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(buttonTitleAtIndex(index), ControlStateNormal);
    const Color color = index == destructiveButtonIndex ? destructiveRed() : buttonGreen();
    button->setTitleColor(color, ControlStateNormal);
    button->setTitleColor(color.colorWithAlphaComponent(kPressedTitleAlpha), ControlStateHighlighted);
    button->titleLabel()->setFont(index == cancelButtonIndex ? Font::boldSystemFontOfSize(Font::buttonFontSize())
                                                             : Font::systemFontOfSize(Font::buttonFontSize()));
    // Weak because the button sits in this sheet's subtree, so a strong capture would keep the
    // sheet alive through its own button. After the sheet is freed, a tap does nothing.
    std::weak_ptr<ActionSheet> weak = self<ActionSheet>();
    button->addTarget(nullptr, "actionSheetButton", [weak, index](Control&) {
        if (auto sheet = weak.lock()) sheet->tapButtonAtIndex(index);
    }, ControlEventTouchUpInside);
    return button;
}

void ActionSheet::buildPanel(const cg::Rect& area) {
    if (panel_) panel_->removeFromSuperview();
    // Rebuilds from scratch, with one null slot per button index; the max guards against a
    // negative count.
    buttonViews_.assign(static_cast<std::size_t>(std::max(0L, numberOfButtons())), nullptr);
    titleLabel_ = nullptr;

    const double width = area.size.width - 2 * kMargin;
    // An out-of-range cancel index counts as no cancel button, and the loop below then never skips
    // it.
    const bool hasCancel = cancelButtonIndex >= 0 && cancelButtonIndex < numberOfButtons();
    const long mainRows = numberOfButtons() - (hasCancel ? 1 : 0);
    // With a title and four buttons including cancel, mainRows is 3, so mainHeight is kTitleHeight
    // + 3 * kRowHeight. The panel's height adds kGroupGap and one more kRowHeight, and it sits
    // kMargin above the bottom edge.
    const double mainHeight = (title.empty() ? 0 : kTitleHeight) + kRowHeight * static_cast<double>(mainRows);
    const double cancelHeight = hasCancel ? kRowHeight : 0;
    // The gap separates two groups, so it is only added when both exist. A sheet with only a
    // cancel button has one group at y 0.
    const double gap = mainHeight > 0 && hasCancel ? kGroupGap : 0;
    const double height = mainHeight + gap + cancelHeight;
    panel_ = View::create(cg::RectMake(kMargin, area.size.height - height - kMargin, width, height));
    panel_->setBackgroundColor(Color::clearColor());
    addSubview(panel_);

    auto hairline = [&](const ViewPtr& group, double y) {
        auto line = View::create(cg::RectMake(0, y, width, kHairline));
        line->setBackgroundColor(Color::white(kHairlineWhite));
        group->addSubview(line);
    };
    if (mainHeight > 0) {
        auto group = makeGroup(cg::RectMake(0, 0, width, mainHeight));
        double y = 0;
        if (!title.empty()) {
            titleLabel_ = Label::create(cg::RectMake(kMargin, 0, width - 2 * kMargin, kTitleHeight));
            titleLabel_->setText(title);
            titleLabel_->setFont(Font::systemFontOfSize(kTitleFontSize));
            titleLabel_->setTextColor(Color::white(kTitleWhite));
            titleLabel_->setTextAlignment(TextAlignment::Center);
            titleLabel_->setNumberOfLines(2);
            group->addSubview(titleLabel_);
            y = kTitleHeight;
        }
        for (long i = 0; i < numberOfButtons(); ++i) {
            if (i == cancelButtonIndex) continue;
            // A hairline goes above every row that has something over it, whether the title or an
            // earlier row.
            if (y > 0) hairline(group, y);
            auto button = makeButton(i, cg::RectMake(0, y, width, kRowHeight));
            group->addSubview(button);
            // Slots are indexed by button index, not by row, so the cancel slot stays null until
            // it is filled below.
            buttonViews_[static_cast<std::size_t>(i)] = button;
            y += kRowHeight;
        }
    }
    if (hasCancel) {
        auto group = makeGroup(cg::RectMake(0, mainHeight + gap, width, kRowHeight));
        auto button = makeButton(cancelButtonIndex, group->bounds());
        group->addSubview(button);
        buttonViews_[static_cast<std::size_t>(cancelButtonIndex)] = button;
    }
}

// A second call while visible does nothing. With a null view, the sheet still counts as visible
// and is listed in visibleSheets, but no views are built or added.
void ActionSheet::showInView(const ViewPtr& view) {
    if (visible_) return;
    visible_ = true;
    auto me = self<ActionSheet>();
    shown().push_back(me);
    if (!view) return;
    // Covering the whole window, not just the given view, lets the dimmed cover catch every touch
    // outside the panel.
    ViewPtr host = view->window() ? std::static_pointer_cast<View>(view->window()) : view;
    const cg::Rect area = host->bounds();
    setFrame(area);
    setBackgroundColor(Color::blackColor().colorWithAlphaComponent(kDimAlpha));
    buildPanel(area);
    host->addSubview(me);
    // The screen dims while the panel rises from below the edge.
    const cg::Rect rest = panel_->frame();
    // Moves the panel down so its top sits on the bottom edge. For an area height of 480 and a
    // resting y of 300, the offset is 180 and the panel starts at y 480.
    panel_->setFrame(cg::RectOffset(rest, 0, area.size.height - rest.origin.y));
    setAlpha(0);
    // Capturing `me` keeps the sheet alive until the animation block has run.
    ViewAnimation::animate(kSlideDuration, [me, rest] {
        me->setAlpha(1);
        me->panel_->setFrame(rest);
    });
}

// Only the first touch is tested. When not visible, or without touches or a panel, the touch goes
// to View's handling.
void ActionSheet::touchesEnded(const TouchSet& touches, const Event* event) {
    if (!visible_ || touches.empty() || !panel_) return View::touchesEnded(touches, event);
    const cg::Point p = touches.front()->locationInView(self<View>());
    // Inside the panel a touch missed the buttons (the title, a hairline).
    if (!cg::RectContainsPoint(panel_->frame(), p)) cancelFromOutside();
}

// With a valid cancel button this is exactly a tap on it: the delegate hears the click, then the
// dismissal. Otherwise only the dismissal runs, with index -1.
void ActionSheet::cancelFromOutside() {
    if (cancelButtonIndex >= 0 && cancelButtonIndex < numberOfButtons()) {
        tapButtonAtIndex(cancelButtonIndex);
        return;
    }
    dismissWithClickedButtonIndex(-1, true);
}

// willDismiss runs while the sheet is still visible and in its window. Then the sheet leaves the
// window and the shown list at once.
void ActionSheet::dismissWithClickedButtonIndex(long index, bool) {
    if (!visible_) return;
    // Erasing from the shown list may drop the last other owner, so this reference keeps the sheet
    // alive through the deferred call.
    auto me = self<ActionSheet>();
    if (auto d = delegate()) d->willDismissWithButtonIndex(*this, index);
    visible_ = false;
    // Gone at once: nothing stays over the window to catch its touches.
    removeFromSuperview();
    auto& list = shown();
    list.erase(std::remove(list.begin(), list.end(), me), list.end());
    // didDismiss comes on a later main-loop turn, after the current touch handling has finished.
    mainloop::performLater([me, index] {
        if (auto d = me->delegate()) d->didDismissWithButtonIndex(*me, index);
    });
}

void ActionSheet::tapButtonAtIndex(long index) {
    // Taps after dismissal and out-of-range indices are ignored, so the delegate hears at most one
    // click per showing.
    if (!visible_ || index < 0 || index >= numberOfButtons()) return;
    // Keeps the sheet alive if the delegate drops its references during the click callback.
    auto me = self<ActionSheet>();
    if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndex(index, true);
}

// A copy, so callers can dismiss sheets while walking it.
std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets() { return shown(); }

}  // namespace ui
