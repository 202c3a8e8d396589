// The application's wide green button, one look on every screen: a white
// title on the rounded green, the darker green while pressed. Disabled it
// has no picture of its own, so the platform fades the green to a pale
// one and the title stays nearly white: a button waiting for something
// looks the same wherever it waits.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"

class TAVOGreenButton {
public:
    TAVOGreenButton() = delete;

    static constexpr const char* kImage = "public_btn01";
    static constexpr const char* kPressedImage = "public_btn01_pre";
    static constexpr long kCap = 8;
    static constexpr double kDisabledTitleAlpha = 0.9;

    // The button with the title in the system font of the size.
    static ui::ButtonPtr create(const cg::Rect& frame, const std::string& title, double fontSize);
};
