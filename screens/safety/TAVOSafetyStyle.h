// The look the safety screens share: their palette, their diagonal
// background gradients, and the way their texts single out a number.
#pragma once

#include <string>

#include "platform/foundation/Utf16.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "widgets/TAVOGradientView.h"

class TAVOSafetyStyle {
public:
    TAVOSafetyStyle() = delete;

    static ui::Color safeGreen() { return ui::Color::rgb255(10, 167, 75); }
    static ui::Color warningRed() { return ui::Color::rgb255(241, 120, 87); }
    // The rows' quiet values ("3 blocked", "On", "Level:") are read on
    // white cells: grey 117 keeps small text's 4.5:1 there, where 187 gave
    // 1.9:1.
    static ui::Color quietGrey() { return ui::Color::rgb255(117, 117, 117); }
    static ui::Color pageBackground() { return ui::Color::rgb255(248, 248, 248); }
    // Numbers inside white headlines on the safe green stand out in this
    // deep green: it reads at 4.5:1 on the green's darker end (a yellow, or
    // any light colour, cannot: white itself reaches 3.2:1 there).
    static ui::Color safeFigure() { return ui::Color::rgb255(0, 48, 20); }

    struct Gradient {
        ui::Color topLeft;
        ui::Color bottomRight;
    };
    static Gradient safeGradient() { return {ui::Color::rgb255(132, 209, 126), ui::Color::rgb255(10, 167, 75)}; }
    // Deep amber, burnt orange and brick red: the white texts and figures
    // set across them (small texts too) keep at least 4.5:1 contrast at
    // either end.
    static Gradient warningGradient() { return {ui::Color::rgb255(160, 106, 0), ui::Color::rgb255(140, 88, 0)}; }
    static Gradient dangerGradient() { return {ui::Color::rgb255(184, 88, 10), ui::Color::rgb255(160, 66, 0)}; }
    static Gradient lostGradient() { return {ui::Color::rgb255(200, 70, 60), ui::Color::rgb255(178, 48, 48)}; }
    static void paint(TAVOGradientView& view, const Gradient& gradient, bool animated);
    // Whether the view shows (or is fading to) the gradient.
    static bool isShown(const TAVOGradientView& view, const Gradient& gradient);

    // The first run of ASCII digits at or after `from` (UTF-16 units), or
    // a not-found range.
    static ns::Range firstDigitRun(const std::u16string& text, std::size_t from = 0);
    // One text in one font and colour.
    static ns::AttributedStringPtr styled(const std::string& text, const ui::Font& font, const ui::Color& color);
    // Colours the first run of digits of the text.
    static void colourFirstNumber(ns::AttributedString& text, const ui::Color& color);
};
