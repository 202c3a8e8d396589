#include "screens/wifi/TAVOVisitorIndicator.h"

#include "core/app/TAVOImageGetter.h"
#include "core/crypto/ControlFactory.h"

namespace {
// The guest screen and the popup are dark green: the name is written white.
ui::Color nameColor() { return ui::Color::white(1, 0.9); }
// A name that does not fit its width at the indicator's size is set one
// step smaller, and cut at its end if it still does not fit: every name that
// fits keeps one size, every one that does not gets the same smaller one.
constexpr double kShrunkNameScale = 11.0 / 13.0;
}  // namespace

void TAVOVisitorIndicator::initWithFrame(const cg::Rect& frame) {
    ui::Control::initWithFrame(frame);
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::clearColor());
    iconView_ = ControlFactory::createImageView("", ui::ContentMode::ScaleAspectFit);
    iconView_->setFrame(cg::RectMake(0, 0, kIconSide, kIconSide));
    iconView_->setUserInteractionEnabled(false);
    addSubview(iconView_);
    vistorNameLabel_ = ControlFactory::createLabel("", nameColor(), ui::Font::systemFontOfSize(nameFontSize_),
                                                   ui::Color::clearColor(), ui::TextAlignment::Center);
    vistorNameLabel_->setNumberOfLines(1);
    vistorNameLabel_->setLineBreakMode(ui::LineBreakMode::TruncatingTail);
    addSubview(vistorNameLabel_);
    layoutSubviews();
}

void TAVOVisitorIndicator::layoutSubviews() {
    ui::Control::layoutSubviews();
    const cg::Rect b = bounds();
    const cg::Size icon = iconView_->bounds().size;
    iconView_->setCenter(cg::PointMake(b.size.width / 2, icon.height / 2));
    const double nameHeight = vistorNameLabel_->bounds().size.height > 0 ? vistorNameLabel_->bounds().size.height
                                                                         : kNameHeight;
    vistorNameLabel_->setFrame(cg::RectMake(0, b.size.height - nameHeight, b.size.width, nameHeight));
    fitName();
}

void TAVOVisitorIndicator::setNameFontSize(double size) {
    if (setProperty(nameFontSize_, size, ui::PropertyEffectsLayout)) fitName();
}

void TAVOVisitorIndicator::fitName() {
    const ui::Font full = ui::Font::systemFontOfSize(nameFontSize_);
    const bool fits = full.sizeOfString(vistorNameLabel_->text()).width <= vistorNameLabel_->bounds().size.width;
    vistorNameLabel_->setFont(fits ? full : ui::Font::systemFontOfSize(nameFontSize_ * kShrunkNameScale));
}

void TAVOVisitorIndicator::showDevice(const std::shared_ptr<TAVORouterJoiningGuestDevice>& d) {
    device = d;
    if (!d) return;
    visitorMac = d->end_mac;
    vistorNameLabel_->setText(TAVOImageGetter::getShowNameFromDevice({d->alias, d->end_type_id, d->end_type, d->end_name}));
    fitName();
    iconView_->setImage(TAVOImageGetter::getDeviceModelIconById(d->end_type_id));
}
