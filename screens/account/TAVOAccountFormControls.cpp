/*
 * Builds the account screens' shared controls from the constants and colours declared in the
 * header. Each function returns a freshly created view for the caller to position and add. field
 * sets the common text look, and plainField adds the address-style text traits on top of it.
 * captchaView derives its frame from a row of the input box.
 */
#include "screens/account/TAVOAccountFormControls.h"

#include "platform/ui/Image.h"
#include "widgets/TAVOGreenButton.h"

ui::ImageViewPtr TAVOAccountFormControls::inputBox(const cg::Rect& frame) {
    auto box = ui::ImageView::create(frame);
    if (auto image = ui::Image::imageNamed(kInputBoxImage))
        box->setImage(image->stretchableImageWithLeftCapWidth(kInputBoxCap, kInputBoxCap));
    box->setUserInteractionEnabled(true);
    return box;
}

ui::ImageViewPtr TAVOAccountFormControls::separator(const cg::Rect& frame) {
    auto line = ui::ImageView::create(frame);
    line->setImage(ui::Image::imageNamed(kSeparatorImage));
    return line;
}

ui::ImageViewPtr TAVOAccountFormControls::captchaView(const cg::Rect& row, double width) {
    // Right-aligned in the row and inset 4 on the right, top and bottom. For example, the row (0,
    // 88, 280, 44) with width 80 gives (196, 92, 80, 36).
    auto view = ui::ImageView::create(cg::RectMake(cg::RectGetMaxX(row) - kCaptchaInset - width, row.origin.y + kCaptchaInset,
                                                   width, row.size.height - 2 * kCaptchaInset));
    view->layer()->setCornerRadius(kCaptchaCorner);
    view->setClipsToBounds(true);
    view->setUserInteractionEnabled(true);
    return view;
}

ui::TextFieldPtr TAVOAccountFormControls::field(const cg::Rect& frame, const std::string& placeholder,
                                                ui::ReturnKeyType returnKey) {
    auto field = ui::TextField::create(frame);
    field->setFont(ui::Font::systemFontOfSize(kFieldFontSize));
    field->setTextColor(ui::Color::white(0.2));
    field->setPlaceholder(placeholder);
    field->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
    field->setReturnKeyType(returnKey);
    return field;
}

ui::TextFieldPtr TAVOAccountFormControls::plainField(const cg::Rect& frame, const std::string& placeholder,
                                                     ui::ReturnKeyType returnKey) {
    // Starts from field, so the font, colour, placeholder, clear button and return key match the
    // other rows.
    auto f = field(frame, placeholder, returnKey);
    f->traits.autocorrectionType = 1;      // no correction
    f->traits.autocapitalizationType = 0;  // no capitals
    return f;
}

ui::ButtonPtr TAVOAccountFormControls::actionButton(const cg::Rect& frame, const std::string& title,
                                                    double fontSize) {
    return TAVOGreenButton::create(frame, title, fontSize);
}

ui::ButtonPtr TAVOAccountFormControls::textButton(const cg::Rect& frame, const std::string& title, double fontSize) {
    // Unlike actionButton, a plain button whose only styling is the accent-coloured title at the
    // given size.
    auto button = ui::Button::create(frame);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(accentColor(), ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(fontSize));
    return button;
}
