/*
 * Builds a window that pictures a platform alert the way the gallery draws it: a full-screen
 * window at alert level, dimmed black, holding one rounded box centred on the screen. windowFor
 * lays the box out from top to bottom with a running y. The title and message labels are sized to
 * their wrapped text, then each of the alert's text fields is copied, then the buttons follow, and
 * the box takes whatever height y reached. addLabel and addLine are the only helpers, and each
 * adds one subview to the box.
 */
#include "tests/gallery/PlatformAlertPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace keelbox::gallery {

namespace {

// Labels and fields sit kPadding in from each side, so their width is 270 - 2 × 16 = 238.
constexpr double kBoxWidth = 270;
constexpr double kBoxCornerRadius = 12;
constexpr double kPadding = 16;
constexpr double kLineGap = 4;
constexpr double kTitleFontSize = 17;
constexpr double kMessageFontSize = 13;
constexpr double kFieldHeight = 26;
constexpr double kFieldGap = 6;
constexpr double kButtonHeight = 44;
constexpr double kButtonFontSize = 17;
constexpr double kSeparator = 0.5;
// Alpha of the black wash over the whole screen behind the box.
constexpr double kDimAlpha = 0.4;

ui::Color separatorColor() { return ui::Color::rgba(0.8, 0.8, 0.8, 1); }
// The application's tint.
ui::Color buttonColor() { return ui::Color::rgb255(10, 167, 75); }

// Creates the label with zero height and sets up its text, font, unlimited lines (0) and centring.
// It then measures the label against a width of 238 with a height cap of 1000 and sets the frame
// height to the fitted height rounded up. Callers read the returned label's frame to move y below
// it.
std::shared_ptr<ui::Label> addLabel(const ui::ViewPtr& box, const std::string& text, const ui::Font& font,
                                    double y, const ui::Color& color) {
    auto label = ui::Label::create(cg::RectMake(kPadding, y, kBoxWidth - 2 * kPadding, 0));
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setNumberOfLines(0);
    label->setTextAlignment(ui::TextAlignment::Center);
    // This must come after setText and setFont, because the measurement uses the current text and
    // font.
    const cg::Size fits = label->sizeThatFits({kBoxWidth - 2 * kPadding, 1000});
    // std::ceil keeps y on whole points: a fitted height of 40.3 becomes 41.
    label->setFrame(cg::RectMake(kPadding, y, kBoxWidth - 2 * kPadding, std::ceil(fits.height)));
    box->addSubview(label);
    return label;
}

// Adds one plain view in the separator colour; the caller's frame decides whether it is a
// horizontal or a vertical line.
void addLine(const ui::ViewPtr& box, const cg::Rect& frame) {
    auto line = ui::View::create(frame);
    line->setBackgroundColor(separatorColor());
    box->addSubview(line);
}

}  // namespace

ui::WindowPtr PlatformAlertPicture::windowFor(const ui::AlertView& alert, const cg::Size& screen) {
    auto window = ui::Window::create(cg::RectMake(0, 0, screen.width, screen.height));
    window->setWindowLevel(ui::WindowLevelAlert);
    window->setBackgroundColor(ui::Color::rgba(0, 0, 0, kDimAlpha));

    // The height stays 0 until the end, when y gives the box's full height.
    auto box = ui::View::create(cg::RectMake(0, 0, kBoxWidth, 0));
    box->setBackgroundColor(ui::Color::rgba(0.97, 0.97, 0.97, 1));
    box->layer()->setCornerRadius(kBoxCornerRadius);
    // Clipping lets the box's rounded corners also cut the edge separators and the button labels
    // that touch them.
    box->setClipsToBounds(true);

    // y starts at 16 + 4 = 20. For example, a 22-point title moves it to 20 + 22 + 4 = 46.
    double y = kPadding + kLineGap;
    // An empty title or message adds neither a label nor a gap.
    if (!alert.title.empty())
        y = cg::RectGetMaxY(addLabel(box, alert.title, ui::Font::boldSystemFontOfSize(kTitleFontSize), y,
                                     ui::Color::blackColor())->frame()) + kLineGap;
    if (!alert.message.empty())
        y = cg::RectGetMaxY(addLabel(box, alert.message, ui::Font::systemFontOfSize(kMessageFontSize), y,
                                     ui::Color::blackColor())->frame()) + kLineGap;
    // Stops at the first index for which textFieldAtIndex returns null. Each field gets a fresh
    // TextField that carries its text, placeholder and secure flag. The alert's own field is never
    // added to the box.
    for (long i = 0; auto field = alert.textFieldAtIndex(i); ++i) {
        y += kFieldGap;
        auto copy = ui::TextField::create(cg::RectMake(kPadding, y, kBoxWidth - 2 * kPadding, kFieldHeight));
        copy->setText(field->text());
        copy->setPlaceholder(field->placeholder());
        copy->setSecureTextEntry(field->isSecureTextEntry());
        copy->setBorderStyle(ui::TextBorderStyle::Line);
        copy->setBackgroundColor(ui::Color::whiteColor());
        box->addSubview(copy);
        y += kFieldHeight;
    }
    y += kPadding;

    const long count = alert.numberOfButtons();
    // Exactly two buttons share one row at 135 points each. One button, or three or more, are
    // stacked at full width.
    const bool sideBySide = count == 2;
    const double buttonWidth = sideBySide ? kBoxWidth / 2 : kBoxWidth;
    for (long i = 0; i < count; ++i) {
        const double x = sideBySide ? buttonWidth * static_cast<double>(i) : 0;
        // Stacked buttons step down 44 points each, so the third (i = 2) starts at y + 88.
        const double top = sideBySide ? y : y + kButtonHeight * static_cast<double>(i);
        addLine(box, cg::RectMake(x, top, buttonWidth, kSeparator));
        // The second button of a pair also gets a vertical line on its left edge, which divides
        // the two halves.
        if (sideBySide && i == 1) addLine(box, cg::RectMake(x, top, kSeparator, kButtonHeight));
        auto title = ui::Label::create(cg::RectMake(x, top, buttonWidth, kButtonHeight));
        title->setText(alert.buttonTitleAtIndex(i));
        title->setTextAlignment(ui::TextAlignment::Center);
        title->setTextColor(buttonColor());
        // The cancel button is drawn in regular weight and every other button in bold. If
        // cancelButtonIndex matches no i, all of them are bold.
        title->setFont(i == alert.cancelButtonIndex ? ui::Font::systemFontOfSize(kButtonFontSize)
                                                    : ui::Font::boldSystemFontOfSize(kButtonFontSize));
        box->addSubview(title);
    }
    // A side-by-side pair adds one 44-point row, a stack adds count × 44, and no buttons add
    // nothing.
    y += kButtonHeight * static_cast<double>(sideBySide ? 1 : count);

    // Centres the box. On a 375 × 667 screen with y = 200, its origin is (52.5, 233.5).
    box->setFrame(cg::RectMake((screen.width - kBoxWidth) / 2, (screen.height - y) / 2, kBoxWidth, y));
    window->addSubview(box);
    // Unhides the window so that the renderer includes it.
    window->setHidden(false);
    return window;
}

}  // namespace keelbox::gallery
