/*
 * Builds a text-entry alert on top of MAAlertView. initWithTitle makes an input background holding
 * a text field, installs it as the alert's custom view and starts a KeyboardLift on the alert.
 * buttonAction routes each tap to the tapped item's handler and passes the handler's text answer
 * to the subclass's handlerAnswered.
 */
#include "widgets/MAFieldAlertView.h"

void MAFieldAlertView::initWithTitle(const std::string& title, const std::string& message) {
    MAAlertView::initWithTitle(title, message);

    // The alert lays its custom view out to the content width; the field
    // follows the background through its autoresizing.
    fieldBackground_ = ui::ImageView::create(cg::RectMake(0, 0, kFieldViewWidth, kFieldViewHeight));
    auto background = ui::Image::imageNamed("bg_reg_input");
    fieldBackground_->setImage(background ? background->stretchableImageWithLeftCapWidth(kBackgroundCap, kBackgroundCap)
                                          : nullptr);
    fieldBackground_->setUserInteractionEnabled(true);
    fieldBackground_->setBackgroundColor(ui::Color::clearColor());

    // Within the 80-by-40 background, the field sits at (10, 5), 70 wide and 30 high, and its
    // flexible width and height let it grow with the background.
    field_ = ui::TextField::create(
        cg::RectMake(kFieldInsetX, kFieldInsetY, kFieldViewWidth - kFieldInsetX, kFieldHeight));
    field_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
    field_->setTextColor(ui::Color::white(kFieldTextWhite));
    field_->clearButtonMode = ui::TextFieldViewMode::WhileEditing;
    field_->setDelegate(self<MAFieldAlertView>());
    field_->setContentVerticalAlignment(ui::ControlContentVerticalAlignment::Center);
    field_->setBackgroundColor(ui::Color::clearColor());
    fieldBackground_->addSubview(field_);

    setCustomizedViewInsteadOfMsgLabel(fieldBackground_);
    std::weak_ptr<MAFieldAlertView> weak = self<MAFieldAlertView>();
    // The panel source captures the alert weakly: the alert owns the lift through keyboardLift_,
    // so a strong capture would keep each alive through the other. The container view is the part
    // the lift keeps above the keyboard.
    keyboardLift_ = std::make_unique<KeyboardLift>(self<MAFieldAlertView>(), [weak]() -> ui::ViewPtr {
        auto alert = weak.lock();
        return alert ? alert->containerView() : nullptr;
    });
}

void MAFieldAlertView::addTextButton(const std::string& title, int type, MAAlertTextItem::TextAction action) {
    items().push_back(MAAlertTextItem::create(title, type, std::move(action)));
}

void MAFieldAlertView::buttonAction(ui::Button& button) {
    // A tap while the alert leaves runs nothing.
    if (!isVisible()) return;
    // Keeps a strong reference to the alert through the handler and handlerAnswered.
    auto self = this->self<MAFieldAlertView>();
    // Stays set while the alert stays up after the tap: an alert shown in
    // the meantime queues behind this one.
    setAnimating(true);
    std::string answer;
    // The button's tag serves as the index into items(). A tag outside the list runs no handler
    // but still passes an empty answer on.
    const long index = button.tag();
    if (index >= 0 && static_cast<std::size_t>(index) < items().size()) {
        auto item = items()[static_cast<std::size_t>(index)];
        // A text item's textAction comes first; a text item without one falls back to the plain
        // action, like any other item.
        if (auto* textItem = dynamic_cast<MAAlertTextItem*>(item.get()); textItem && textItem->textAction)
            answer = textItem->textAction(self);
        else if (item->action)
            item->action(self);
    }
    handlerAnswered(answer);
}
