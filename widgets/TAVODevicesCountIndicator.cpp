/*
 * Shows a localized device count beside a devices icon and lays both out again whenever the count
 * changes. The icon sits at kIconX unless the measured text would then reach past the appender's
 * left edge less a gap. In that case the icon moves left, but never past kMinIconX.
 */
#include "widgets/TAVODevicesCountIndicator.h"

#include <algorithm>
#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/StringDrawing.h"

namespace {

constexpr double kIconX = 49;
// Where a plain strip's text starts.
constexpr double kMinIconX = 34;
constexpr double kIconGap = 9;
constexpr const char* kIconImage = "icon_devices_indicator";
constexpr const char* kCountKey = "currently has %d devices in router network";

}  // namespace

void TAVODevicesCountIndicator::initWithFrame(const cg::Rect& frame) {
    TAVOCellIndicator::initWithFrame(frame);
    auto image = ui::Image::imageNamed(kIconImage);
    icon_ = ui::ImageView::createWithImage(image);
    icon_->setContentMode(ui::ContentMode::Center);
    addSubview(icon_);
    // Laid out once at creation with a count of 0, so the icon has a frame before any count
    // arrives.
    setDevicesCount(0);
}

void TAVODevicesCountIndicator::setDevicesCount(int count) {
    content()->setText(ns::format(TAVOLocalizedString(kCountKey), count));
    placeIconAndText();
}

void TAVODevicesCountIndicator::placeIconAndText() {
    const double h = bounds().size.height;
    const double iconWidth = icon_->image() ? icon_->image()->size().width : 0;
    const double textRight = appender()->frame().origin.x - kIconGap;
    const double textWidth = std::ceil(ct::sizeWithFont(content()->text(), content()->font().ctFont()).width);
    // E.g. appender at 300, a 20-wide icon and 150-wide text: textRight is 291 and 291-150-9-20 =
    // 112, capped to 49. The text then starts at ceil(69)+9 = 78 and is 213 wide.
    const double x = std::max(kMinIconX, std::min(kIconX, textRight - textWidth - kIconGap - iconWidth));
    icon_->setFrame(cg::RectMake(x, 0, iconWidth, h));
    const double textX = std::ceil(x + iconWidth) + kIconGap;
    content()->setFrame(cg::RectMake(textX, 0, std::ceil(textRight - textX), h));
}
