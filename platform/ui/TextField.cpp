/*
 * Implements the single-line field, covering its text, its editing state and its drawing. Editing
 * starts and ends with first-responder status, and each change is reported through the delegate,
 * control events and notifications. Typed edits all pass through replaceRange, which clamps the
 * range and lets the delegate refuse. clear, clearsOnBeginEditing and setText write text_
 * directly. clearButtonRect depends on the text, the enabled state, the mode and editing_, and
 * textRect subtracts that button, so drawRect and touchesEnded read the same layout. Methods that
 * call out hold a shared reference to the field for the duration of those callbacks.
 */
#include "platform/ui/TextField.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringUtils.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/GraphicsContextStack.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/StringDrawing.h"

namespace ui {

namespace {

// How far the text stays from the left and right edges inside a border.
constexpr double kBorderTextInset = 7;
constexpr double kRoundedCornerRadius = 5;
constexpr double kCaretWidth = 2;
// With an inset of 3 and a caret of 2, the caret plus a point of space fits before left-aligned
// text.
static_assert(TextField::kTextStartInset >= kCaretWidth + 1, "the caret fits before the text");
const Color kPlaceholderColor = Color::white(0.7);
// The caret's colour when the field has no tint.
const Color kDefaultCaretColor = Color::rgba(0.26, 0.42, 0.95);
// The clear button: a grey disc with a white cross, this far from the right.
constexpr double kClearButtonSide = 16;
constexpr double kClearButtonMargin = 5;
// A 16-point disc inset by 5 on every side leaves a 6 by 6 square for the cross's diagonals.
constexpr double kClearCrossInset = 5;
const Color kClearButtonColor = Color::white(0.7);

// Sets the fill colour from a Color's four components.
void setFill(cg::Context& context, const Color& c) { context.setRGBFillColor(c.red(), c.green(), c.blue(), c.alpha()); }

}  // namespace

// Replaces the text without asking the delegate, sending editing-changed or posting a
// notification; it only marks the field for redraw.
void TextField::setText(const std::string& text) { setProperty(text_, text, PropertyEffectsDisplay); }

// Read before setProperty overwrites borderStyle_, so the corner radius is cleared only when
// leaving the rounded style.
void TextField::setBorderStyle(TextBorderStyle style) {
    const bool wasRounded = borderStyle_ == TextBorderStyle::RoundedRect;
    if (!setProperty(borderStyle_, style, PropertyEffectsDisplay)) return;
    // The border's line is centred half a point inside the bounds.
    if (style == TextBorderStyle::RoundedRect) layer()->setCornerRadius(kRoundedCornerRadius + 0.5);
    else if (wasRounded) layer()->setCornerRadius(0);
}

void TextField::setPlaceholder(const std::string& p) { setProperty(placeholder_, p, PropertyEffectsDisplay); }

void TextField::setFont(const Font& f) { setProperty(font_, f, PropertyEffectsDisplay, "font"); }

void TextField::setTextColor(const OptionalColor& c) { setProperty(textColor_, c, PropertyEffectsDisplay, "textColor"); }

// Emits one bullet per unit counted by ns::utf16::length, so the bullet count follows the text's
// UTF-16 length.
std::string TextField::displayedText() const {
    if (!traits.secureTextEntry) return text_;
    std::string out;
    for (std::size_t i = 0, n = ns::utf16::length(text_); i < n; ++i) out += "\u2022";
    return out;
}

void TextField::postTextNotification(const std::string& name) {
    ns::NotificationCenter::defaultCenter()->postNotificationName(name, ns::Value(self<TextField>()));
}

// Disabled or hidden fields refuse focus, so neither tapping nor calling becomeFirstResponder
// starts editing them.
bool TextField::canBecomeFirstResponder() const { return isEnabled() && !isHidden(); }

// The order matters: the delegate may refuse before focus moves, editing_ is set only after the
// base call succeeds, and clearsOnBeginEditing empties the text before didBegin, so the delegate
// already sees the empty field.
bool TextField::becomeFirstResponder() {
    // Already editing: returns true without repeating any callback or notification.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = self<TextField>();
    auto d = delegate();
    if (d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!Control::becomeFirstResponder()) return false;
    editing_ = true;
    if (clearsOnBeginEditing) text_.clear();
    if (d) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    postTextNotification(TextFieldTextDidBeginEditingNotification);
    return true;
}

// While resigning_ is set, as during the base call in resignFirstResponder, the answer is yes
// without asking the delegate again.
bool TextField::canResignFirstResponder() const {
    if (resigning_) return true;
    auto d = delegate();
    // The cast is needed because the delegate method takes a non-const field.
    return !d || d->textFieldShouldEndEditing(const_cast<TextField&>(*this));
}

bool TextField::resignFirstResponder() {
    // Not editing: returns true and sends nothing.
    if (!isFirstResponder()) return true;
    auto keep = self<TextField>();
    if (!canResignFirstResponder()) return false;
    resigning_ = true;  // the delegate was asked once
    bool ok = Control::resignFirstResponder();
    resigning_ = false;
    // The base call refused, so editing_ stays true and no end-of-editing callbacks run.
    if (!ok) return false;
    editing_ = false;
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    postTextNotification(TextFieldTextDidEndEditingNotification);
    return true;
}

// The range is clamped before the delegate sees it: with 4 units, {6, 3} becomes {4, 0}, an
// append, and {2, 9} becomes {2, 2}; the method returns false only when the delegate refuses.
bool TextField::replaceRange(ns::Range range, const std::string& replacement) {
    auto keep = self<TextField>();
    std::size_t length = ns::utf16::length(text_);
    if (range.location > length) range.location = length;
    if (range.length > length - range.location) range.length = length - range.location;
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, replacement)) return false;
    text_ = ns::str::replacingCharacters(text_, range, replacement);
    sendActionsForControlEvents(ControlEventEditingChanged);
    postTextNotification(TextFieldTextDidChangeNotification);
    return true;
}

bool TextField::insertText(const std::string& text) {
    // An empty range at the text's end is an append.
    return replaceRange(ns::makeRange(ns::utf16::length(text_), 0), text);
}

bool TextField::deleteBackward() {
    std::size_t length = ns::utf16::length(text_);
    if (length == 0) return false;
    // A surrogate pair goes as one character.
    std::size_t n = length >= 2 && ns::utf16::isLowSurrogate(ns::utf16::characterAt(text_, length - 1)) ? 2 : 1;
    return replaceRange(ns::makeRange(length - n, n), "");
}

bool TextField::clear() {
    auto keep = self<TextField>();
    // Asks textFieldShouldClear instead of shouldChangeCharactersInRange, then sends the same
    // change event and notification as an edit.
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return false;
    text_.clear();
    sendActionsForControlEvents(ControlEventEditingChanged);
    postTextNotification(TextFieldTextDidChangeNotification);
    return true;
}

bool TextField::pressReturn() {
    auto keep = self<TextField>();
    // Without a delegate Return is accepted; editing-did-end-on-exit is sent only on acceptance,
    // and the field does not resign by itself here.
    bool answer = true;
    if (auto d = delegate()) answer = d->textFieldShouldReturn(*this);
    if (answer) sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    return answer;
}

cg::Rect TextField::clearButtonRect() const {
    // The Never mode matches none of these cases, and an empty or disabled field never shows the
    // button.
    const bool shown = !text_.empty() && isEnabled() &&
                       (clearButtonMode == TextFieldViewMode::Always ||
                        (clearButtonMode == TextFieldViewMode::WhileEditing && editing_) ||
                        (clearButtonMode == TextFieldViewMode::UnlessEditing && !editing_));
    const cg::Rect b = bounds();
    // Fields narrower than 26 points (16 plus two 5-point margins) get no button.
    if (!shown || b.size.width < kClearButtonSide + 2 * kClearButtonMargin) return cg::RectZero;
    const double inset = borderStyle_ == TextBorderStyle::None ? 0 : kBorderTextInset;
    // For bordered bounds {0, 0, 200, 31}, x is 200 - 7 - 5 - 16 = 172 and y is floor(15 / 2) = 7.
    return cg::RectMake(cg::RectGetMaxX(b) - inset - kClearButtonMargin - kClearButtonSide,
                        b.origin.y + std::floor((b.size.height - kClearButtonSide) / 2), kClearButtonSide,
                        kClearButtonSide);
}

cg::Rect TextField::textRect() const {
    const double inset = borderStyle_ == TextBorderStyle::None ? 0 : kBorderTextInset;
    // Inset only horizontally; the full height remains for vertical centring.
    cg::Rect area = cg::RectInset(bounds(), inset, 0);
    if (const cg::Rect clearButton = clearButtonRect(); clearButton.size.width > 0)
        area.size.width = clearButton.origin.x - kClearButtonMargin - area.origin.x;
    return area;
}

void TextField::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    if (!context) return;
    const cg::Rect b = bounds();
    if (borderStyle_ != TextBorderStyle::None) {
        // Inset half a point so the 1-point line falls fully inside the bounds.
        cg::Rect edge = cg::RectInset(b, 0.5, 0.5);
        context->saveGState();
        context->setLineWidth(1);
        context->beginPath();
        if (borderStyle_ == TextBorderStyle::RoundedRect) {
            context->addPath(cg::Path::withRoundedRect(edge, kRoundedCornerRadius, kRoundedCornerRadius));
            // The rounded style fills white under a light grey outline; Line strokes black and
            // Bezel mid grey, both without a fill.
            context->setGrayFillColor(1, 1);
            context->setGrayStrokeColor(0.75, 1);
            context->drawPath(cg::PathDrawingMode::FillStroke);
        } else {
            context->addRect(edge);
            context->setGrayStrokeColor(borderStyle_ == TextBorderStyle::Line ? 0 : 0.5, 1);
            context->strokePath();
        }
        context->restoreGState();
    }
    // Drawn before the width check, so the button still shows when no room is left for text.
    drawClearButton(*context);
    const cg::Rect area = textRect();
    // With no text area there is also no caret.
    if (area.size.width <= 0) return;
    const bool showsPlaceholder = text_.empty();
    const std::string shown = showsPlaceholder ? placeholder_ : displayedText();
    const auto ctFont = font_.ctFont();
    const double width = shown.empty() ? 0 : ct::sizeWithFont(shown, ctFont).width;
    const double height = font_.lineHeight();
    // Centred and floored: an area 31 high with 15-point lines puts the top 8 points down.
    const double top = area.origin.y + std::floor((area.size.height - height) / 2);
    // For an area at x 7 that is 160 wide and text 40 wide, centre starts at 67, right at 127, and
    // left at 7.
    auto startFor = [&](double w) {
        if (textAlignment == TextAlignment::Center) return area.origin.x + (area.size.width - w) / 2;
        if (textAlignment == TextAlignment::Right) return cg::RectGetMaxX(area) - w;
        return area.origin.x;
    };
    // While an empty field is edited the caret stands at the text's start,
    // so a left-aligned placeholder begins just after it instead of under
    // it. Text and placeholder keep that room whether edited or not: fields
    // stacked in a form start their texts in one column.
    const double caretRoom = textAlignment == TextAlignment::Left ? kTextStartInset : 0;
    // Typing past the right edge keeps the end, where the caret is, in view.
    const bool keepsEnd = editing_ && !showsPlaceholder && caretRoom + width + kCaretWidth > area.size.width;
    // When keeping the end, x is 167 - 170 - 2 = -5 and the clip hides the start. Otherwise
    // std::max stops wide centred or right-aligned text from starting left of the area.
    const double x = keepsEnd ? cg::RectGetMaxX(area) - width - kCaretWidth
                              : std::max(startFor(width), area.origin.x) + caretRoom;
    context->saveGState();
    context->clipToRect(area);
    if (!shown.empty()) {
        Color color = showsPlaceholder ? kPlaceholderColor : textColor_.value_or(Color::blackColor());
        // A disabled field draws its text or placeholder at half the colour's alpha.
        setFill(*context, isEnabled() ? color : color.colorWithAlphaComponent(color.alpha() * 0.5));
        // When keeping the end, the whole string is drawn and the clip cuts it; otherwise it is
        // truncated at the tail to the width left after x.
        if (keepsEnd) ct::drawAtPoint(*context, shown, {x, top}, ctFont);
        else ct::drawAtPoint(*context, shown, {x, top}, cg::RectGetMaxX(area) - x, ctFont, ct::LineBreakMode::TruncatingTail);
    }
    if (editing_) {
        // An empty field puts the caret at startFor(0), which for left alignment is the area's
        // left edge, inside the room kept before the placeholder.
        const double caretX = showsPlaceholder ? startFor(0) : x + width;
        setFill(*context, tintColor().value_or(kDefaultCaretColor));
        // std::min keeps the caret inside the clipped area even when the text reaches the right
        // edge.
        context->fillRect(cg::RectMake(std::min(caretX, cg::RectGetMaxX(area) - kCaretWidth), top, kCaretWidth, height));
    }
    context->restoreGState();
}

// Draws nothing while clearButtonRect is zero, so it follows the same mode and width rules.
void TextField::drawClearButton(cg::Context& context) const {
    const cg::Rect r = clearButtonRect();
    if (r.size.width <= 0) return;
    context.saveGState();
    setFill(context, kClearButtonColor);
    context.fillEllipseInRect(r);
    const cg::Rect cross = cg::RectInset(r, kClearCrossInset, kClearCrossInset);
    context.setGrayStrokeColor(1, 1);
    context.setLineWidth(1.5);
    context.setLineCap(cg::LineCap::Round);
    context.beginPath();
    context.moveToPoint(cross.origin.x, cross.origin.y);
    context.addLineToPoint(cg::RectGetMaxX(cross), cg::RectGetMaxY(cross));
    context.moveToPoint(cg::RectGetMaxX(cross), cross.origin.y);
    context.addLineToPoint(cross.origin.x, cg::RectGetMaxY(cross));
    context.strokePath();
    context.restoreGState();
}

void TextField::touchesEnded(const TouchSet& touches, const Event* event) {
    // Only the first touch counts; an empty set is treated as outside.
    const cg::Point at = touches.empty() ? cg::Point{} : touches.front()->locationInView(self<View>());
    bool inside = !touches.empty() && cg::RectContainsPoint(bounds(), at);
    // Measured before the touch ends: ending it may start editing.
    const cg::Rect clearButton = clearButtonRect();
    // The base control handles the touch first, and the field's own reaction comes after it.
    Control::touchesEnded(touches, event);
    if (!inside || !isEnabled()) return;
    // A tap on the clear button clears without starting editing; any other tap inside begins
    // editing.
    if (clearButton.size.width > 0 && cg::RectContainsPoint(clearButton, at)) {
        clear();
        return;
    }
    becomeFirstResponder();
}

}  // namespace ui
