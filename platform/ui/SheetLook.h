// The one look of the panels that rise from the bottom of the window (the
// action sheet and a file's "open with" menu), the look of the
// application's alerts: opaque white rounded panels over a dimmed window,
// green button titles in the button font, hairlines between the rows.
#pragma once

#include "platform/ui/Color.h"

namespace ui::sheet_look {

constexpr double kMargin = 8;
constexpr double kGroupGap = 8;
constexpr double kRowHeight = 50;
constexpr double kTitleHeight = 44;
constexpr double kTitleFontSize = 13;
constexpr double kTitleWhite = 0.45;
constexpr double kCornerRadius = 5;
constexpr double kHairline = 0.5;
constexpr double kHairlineWhite = 0.8;
constexpr double kDimAlpha = 0.4;
constexpr double kPressedTitleAlpha = 0.4;

inline Color buttonGreen() { return Color::rgb255(10, 167, 75); }
inline Color destructiveRed() { return Color::rgb255(220, 50, 40); }

}  // namespace ui::sheet_look
