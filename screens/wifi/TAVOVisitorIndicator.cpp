#include "screens/wifi/TAVOVisitorIndicator.h"

#include "core/app/TAVOImageGetter.h"
#include "core/crypto/ControlFactory.h"

namespace {
// The guest screen and the popup are dark green: the name is written white.
ui::Color nameColor() { return ui::Color::white(1, 0.9); }
constexpr double kNameMinimumScale = 0.75;
}  // namespace

void TAVOVisitorIndicator::initWithFrame(const cg::Rect& frame) {
    ui::Control::initWithFrame(frame);
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::clearColor());
    iconView_ = ControlFactory::createImageView("", ui::ContentMode::ScaleAspectFit);
    iconView_->setFrame(cg::RectMake(0, 0, kIconSide, kIconSide));
    iconView_->setUserInteractionEnabled(false);
    addSubview(iconView_);
    vistorNameLabel_ = ControlFactory::createLabel("", nameColor(), ui::Font::systemFontOfSize(13),
                                                   ui::Color::clearColor(), ui::TextAlignment::Center);
    vistorNameLabel_->setNumberOfLines(1);
    // A longer name shrinks a little before it is cut.
    vistorNameLabel_->setAdjustsFontSizeToFitWidth(true);
    vistorNameLabel_->setMinimumScaleFactor(kNameMinimumScale);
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
}

void TAVOVisitorIndicator::showDevice(const std::shared_ptr<TAVORouterJoiningGuestDevice>& d) {
    device = d;
    if (!d) return;
    visitorMac = d->end_mac;
    vistorNameLabel_->setText(TAVOImageGetter::getShowNameFromDevice({d->alias, d->end_type_id, d->end_type, d->end_name}));
    iconView_->setImage(TAVOImageGetter::getDeviceModelIconById(d->end_type_id));
}
