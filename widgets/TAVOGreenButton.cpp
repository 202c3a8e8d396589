#include "widgets/TAVOGreenButton.h"

#include "platform/ui/Image.h"

// Builds a custom-type button with a clear background, a white title and a slightly transparent
// white disabled title. It stretches the normal and pressed images with kCap-point caps so they
// fit any frame width; a missing image leaves that state with no background image.
ui::ButtonPtr TAVOGreenButton::create(const cg::Rect& frame, const std::string& title, double fontSize) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(ui::Color::clearColor());
    button->setTitle(title, ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(fontSize));
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
    button->setTitleColor(ui::Color::white(1, kDisabledTitleAlpha), ui::ControlStateDisabled);
    if (auto normal = ui::Image::imageNamed(kImage))
        button->setBackgroundImage(normal->stretchableImageWithLeftCapWidth(kCap, kCap), ui::ControlStateNormal);
    if (auto pressed = ui::Image::imageNamed(kPressedImage))
        button->setBackgroundImage(pressed->stretchableImageWithLeftCapWidth(kCap, kCap), ui::ControlStateHighlighted);
    return button;
}
