/*
 * Draws the open-with menu out of views. showInWindow creates a menu that fills the window. build
 * adds a dimming control, a rounded panel with the title, an optional no-application message and
 * one separator and button per shown name, and a second panel holding Cancel. layoutSubviews then
 * stacks these from the bottom of the window. Every tap goes through answer, which removes the
 * menu and calls the stored callback once; close removes the menu without calling back.
 */
#include "platform/ui/DocumentOptionsMenu.h"

#include <algorithm>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/SheetLook.h"

namespace ui {

namespace {

// The action sheet's look, so both panels of the file tab look alike.
using namespace sheet_look;

constexpr double kMessageHeight = 64;
constexpr double kMessageFontSize = 15;
constexpr double kTextInset = 16;
// More applications than fit a phone screen are left out; the default is first.
constexpr std::size_t kMaxRows = 7;

// Rows and Cancel share this look: a green title, dimmed while pressed, with long names cut in the
// middle.
ButtonPtr makeRowButton(const std::string& title, const Font& font) {
    auto button = Button::create();
    button->setTitle(title, ControlStateNormal);
    button->setTitleColor(buttonGreen(), ControlStateNormal);
    button->setTitleColor(buttonGreen().colorWithAlphaComponent(kPressedTitleAlpha), ControlStateHighlighted);
    button->titleLabel()->setFont(font);
    button->titleLabel()->setLineBreakMode(LineBreakMode::TruncatingMiddle);
    return button;
}

ViewPtr makePanel() {
    auto panel = View::create();
    panel->setBackgroundColor(Color::whiteColor());
    panel->layer()->setCornerRadius(kCornerRadius);
    panel->setClipsToBounds(true);
    return panel;
}

}  // namespace

std::shared_ptr<DocumentOptionsMenu> DocumentOptionsMenu::showInWindow(const std::shared_ptr<View>& window,
                                                                       const std::string& fileName,
                                                                       const std::vector<std::string>& names,
                                                                       Answer answer) {
    // Without a window nothing is shown, and the caller gets null.
    if (!window) return nullptr;
    auto menu = make<DocumentOptionsMenu>(window->bounds());
    menu->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    menu->answer_ = std::move(answer);
    menu->build(fileName, names);
    window->addSubview(menu);
    // The menu is laid out at once so the panels have frames as soon as it is returned.
    menu->layoutIfNeeded();
    return menu;
}

void DocumentOptionsMenu::build(const std::string& fileName, const std::vector<std::string>& names) {
    auto dim = Control::create(bounds());
    dim->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    dim->setBackgroundColor(Color::blackColor().colorWithAlphaComponent(kDimAlpha));
    dim->addTarget(self<DocumentOptionsMenu>(), &DocumentOptionsMenu::dimmedTapped, "dimmedTapped",
                   ControlEventTouchUpInside);
    addSubview(dim);

    panel_ = makePanel();
    addSubview(panel_);
    title_ = Label::create();
    // With no names the title is just the file name, since nothing is offered to open it.
    title_->setText(names.empty() ? fileName : "Open \u201c" + fileName + "\u201d with");
    title_->setFont(Font::systemFontOfSize(kTitleFontSize));
    title_->setTextColor(Color::white(kTitleWhite));
    title_->setTextAlignment(TextAlignment::Center);
    title_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
    panel_->addSubview(title_);
    if (names.empty()) {
        message_ = Label::create();
        message_->setText(kNoApplicationText);
        message_->setFont(Font::systemFontOfSize(kMessageFontSize));
        message_->setTextColor(Color::darkGrayColor());
        message_->setTextAlignment(TextAlignment::Center);
        message_->setNumberOfLines(2);
        panel_->addSubview(message_);
    }
    // At most seven rows are built. Names after the seventh get no button and cannot be chosen.
    const std::size_t count = std::min(names.size(), kMaxRows);
    for (std::size_t i = 0; i < count; ++i) {
        auto separator = View::create();
        separator->setBackgroundColor(Color::white(kHairlineWhite));
        panel_->addSubview(separator);
        separators_.push_back(separator);
        auto row = makeRowButton(names[i], Font::systemFontOfSize(Font::buttonFontSize()));
        // Row i answers with i, its index into the names it was built from, which the controller
        // maps back to its offered list.
        row->addTarget(self<DocumentOptionsMenu>(), "chooseApplication", [this, i](Control&) { answer(i); },
                       ControlEventTouchUpInside);
        panel_->addSubview(row);
        rows_.push_back(row);
    }

    cancelPanel_ = makePanel();
    addSubview(cancelPanel_);
    cancel_ = makeRowButton(kCancelTitle, Font::boldSystemFontOfSize(Font::buttonFontSize()));
    cancel_->addTarget(self<DocumentOptionsMenu>(), "cancel", [this](Control&) { answer(std::nullopt); },
                       ControlEventTouchUpInside);
    cancelPanel_->addSubview(cancel_);
}

void DocumentOptionsMenu::layoutSubviews() {
    View::layoutSubviews();
    // There is nothing to place until build has run.
    if (!panel_) return;
    const cg::Rect b = bounds();
    const double width = b.size.width - 2 * kMargin;
    // Cancel ends one margin above the window's bottom. The main panel's height is summed from its
    // top: the title, then 64 for the message when it is shown, then one row height per button.
    const double cancelY = b.size.height - kMargin - kRowHeight;
    cancelPanel_->setFrame(cg::RectMake(kMargin, cancelY, width, kRowHeight));
    cancel_->setFrame(cancelPanel_->bounds());

    double y = kTitleHeight;
    title_->setFrame(cg::RectMake(kTextInset, 0, width - 2 * kTextInset, kTitleHeight));
    if (message_) {
        message_->setFrame(cg::RectMake(kTextInset, y, width - 2 * kTextInset, kMessageHeight - kTextInset));
        y += kMessageHeight;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Each separator lies on the top edge of its row, so the first one parts the title or
        // message from the rows.
        separators_[i]->setFrame(cg::RectMake(0, y, width, kHairline));
        rows_[i]->setFrame(cg::RectMake(0, y, width, kRowHeight));
        y += kRowHeight;
    }
    // The panel is placed so that its bottom ends one group gap above Cancel.
    panel_->setFrame(cg::RectMake(kMargin, cancelY - kGroupGap - y, width, y));
}

void DocumentOptionsMenu::answer(std::optional<std::size_t> chosen) {
    // removeFromSuperview may drop the window's reference, so this local one keeps the menu alive
    // until the callback returns.
    auto keep = self<DocumentOptionsMenu>();
    // The callback is moved out and the member is set to null explicitly, because a moved-from
    // function is left in an unspecified state. A second tap then finds nothing to call.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    // The menu leaves the window before the callback runs, so the callback already sees it gone.
    removeFromSuperview();
    if (answer) answer(chosen);
}

void DocumentOptionsMenu::dimmedTapped() { answer(std::nullopt); }

void DocumentOptionsMenu::close() {
    answer_ = nullptr;
    removeFromSuperview();
}

}  // namespace ui
