/*
 * Implements the multi-line text view as a scroll view whose content size follows the height of
 * its wrapped text. setText, setFont and replaceRange mark the measurement stale and call
 * fitContentToText. setFrame and setBounds also call it, but it measures again only when the width
 * changed. Editing follows first-responder status with the text delegate's consent, and every edit
 * passes through replaceRange, which requires editable. drawRect lays the text out in content
 * coordinates.
 */
#include "platform/ui/TextView.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringUtils.h"
#include "platform/graphics/GraphicsContextStack.h"
#include "platform/graphics/StringDrawing.h"

namespace ui {

namespace {

// Taller than any text a view shows: measuring wraps without a height limit.
constexpr double kUnlimitedHeight = 1e7;

}  // namespace

void TextView::setText(const std::string& text) {
    // Setting the same text returns early, before any redraw or measuring.
    if (text == text_) return;
    setProperty(text_, text, PropertyEffectsDisplay);
    contentFitted_ = false;
    fitContentToText();
}

// Unlike setText there is no equality check, so every call measures the text again.
void TextView::setFont(const Font& f) {
    font_ = f;
    setNeedsDisplay();
    contentFitted_ = false;
    fitContentToText();
}

void TextView::setFrame(const cg::Rect& frame) {
    // The base runs first so that bounds() already has the new width when the content is fitted.
    ScrollView::setFrame(frame);
    fitContentToText();
}

void TextView::setBounds(const cg::Rect& bounds) {
    ScrollView::setBounds(bounds);
    fitContentToText();
}

void TextView::fitContentToText() {
    const double width = bounds().size.width;
    // A frame change that only moves the view keeps the width, so no measuring happens.
    if (contentFitted_ && width == fittedWidth_) return;
    contentFitted_ = true;
    fittedWidth_ = width;
    // Bounds 320 wide wrap the text in 310 points; narrower than 10 points clamps to zero.
    const double textWidth = std::max(0.0, width - 2 * kTextInsetX);
    const double textHeight =
        text_.empty() ? 0
                      : ct::sizeWithFont(text_, font_.ctFont(), cg::SizeMake(textWidth, kUnlimitedHeight),
                                         ct::LineBreakMode::WordWrapping)
                            .height;
    // The content height is the text's height plus 16; an empty text gives 16 without measuring.
    setContentSize(cg::SizeMake(width, textHeight + 2 * kTextInsetY));
    // A shorter text leaves no offset past its end.
    const cg::Point offset = contentOffset(), max = maximumContentOffset();
    // After the content shrinks, an offset past the new maximum is pulled back to it, keeping x.
    if (offset.y > max.y) setContentOffset(cg::PointMake(offset.x, max.y));
}

void TextView::setTextDelegate(const std::shared_ptr<TextViewDelegate>& d) {
    textDelegate_ = d;
    // The same object is also set as the scroll view's delegate, so it receives scroll callbacks.
    setDelegate(d);
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto keep = self<TextView>();
    auto d = textDelegate();
    if (d && !d->textViewShouldBeginEditing(*this)) return false;
    // The delegate is asked before focus moves; editing_ is set only after the base call succeeds.
    if (!ScrollView::becomeFirstResponder()) return false;
    editing_ = true;
    if (d) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::canResignFirstResponder() const {
    // While resigning_ is set during the base call, the delegate is not asked a second time.
    if (resigning_) return true;
    auto d = textDelegate();
    return !d || d->textViewShouldEndEditing(const_cast<TextView&>(*this));
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto keep = self<TextView>();
    if (!canResignFirstResponder()) return false;
    resigning_ = true;
    bool ok = ScrollView::resignFirstResponder();
    resigning_ = false;
    if (!ok) return false;
    editing_ = false;
    if (auto d = textDelegate()) d->textViewDidEndEditing(*this);
    return true;
}

bool TextView::replaceRange(ns::Range range, const std::string& replacement) {
    // A non-editable view refuses every edit, including insertText and deleteBackward, without
    // asking the delegate.
    if (!editable) return false;
    auto keep = self<TextView>();
    std::size_t length = ns::utf16::length(text_);
    // Clamped as in the text field: with 4 units, {6, 3} becomes {4, 0}.
    if (range.location > length) range.location = length;
    if (range.length > length - range.location) range.length = length - range.location;
    auto d = textDelegate();
    if (d && !d->shouldChangeTextInRange(*this, range, replacement)) return false;
    text_ = ns::str::replacingCharacters(text_, range, replacement);
    setNeedsDisplay();
    contentFitted_ = false;
    fitContentToText();
    // textViewDidChange runs after the re-fit, so the delegate already sees the new content size.
    if (d) d->textViewDidChange(*this);
    ns::NotificationCenter::defaultCenter()->postNotificationName(TextViewTextDidChangeNotification,
                                                                  ns::Value(self<TextView>()));
    return true;
}

bool TextView::insertText(const std::string& text) {
    return replaceRange(ns::makeRange(ns::utf16::length(text_), 0), text);
}

bool TextView::deleteBackward() {
    std::size_t length = ns::utf16::length(text_);
    if (length == 0) return false;
    // A trailing surrogate pair is removed as two units at once.
    std::size_t n = length >= 2 && ns::utf16::isLowSurrogate(ns::utf16::characterAt(text_, length - 1)) ? 2 : 1;
    return replaceRange(ns::makeRange(length - n, n), "");
}

void TextView::touchesEnded(const TouchSet& touches, const Event* event) {
    ScrollView::touchesEnded(touches, event);
    // Any ended touch, after the base's handling, begins editing when the view is editable.
    if (editable) becomeFirstResponder();
}

void TextView::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    // An empty text draws nothing.
    if (!context || text_.empty()) return;
    const Color c = textColor.value_or(Color::blackColor());
    context->setRGBFillColor(c.red(), c.green(), c.blue(), c.alpha());
    const ct::TextAlignment alignment = textAlignment == TextAlignment::Center  ? ct::TextAlignment::Center
                                        : textAlignment == TextAlignment::Right ? ct::TextAlignment::Right
                                                                                 : ct::TextAlignment::Left;
    // In content coordinates from the top, so the text scrolls with the content.
    const cg::Rect area = cg::RectMake(kTextInsetX, kTextInsetY, bounds().size.width - 2 * kTextInsetX,
                                       std::max(bounds().size.height, contentSize().height) - kTextInsetY);
    ct::drawInRect(*context, text_, area, font_.ctFont(),
                   ct::LineBreakMode::WordWrapping, alignment);
}

}  // namespace ui
