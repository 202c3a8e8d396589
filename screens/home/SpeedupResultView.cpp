/*
 * Draws a badge with a rocket image above a row of "+", a figure and "%", all in green.
 * startCountUp sets the figure and asks for a new layout. layoutSubviews sizes the three fonts
 * together so that the widest possible figure fits. It then places the figure's label centred near
 * the bottom, with the signs fitted against its sides.
 */
#include "screens/home/SpeedupResultView.h"

#include <cmath>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace {

constexpr const char* kRocketImage = "home_rocket";
constexpr double kRocketWidth = 16;
constexpr double kRocketHeight = 30;
constexpr double kRocketTop = 10;
constexpr double kNumberPadding = 5;
constexpr double kNumberBottomInset = 23;
// The "+", the figure and the "%" stay within this share of the badge's
// width (the disc narrows below its middle). Every figure is set in the
// size that fits the widest one, so "+25" and "+999" stand alike, inside
// the disc's inner ring.
constexpr double kRowWidthShare = 0.72;
constexpr const char* kWidestFigure = "999";
constexpr double kPlusFontSize = 27;
constexpr double kNumberFontSize = 44;
constexpr double kPercentFontSize = 11;
const ui::Color kBadgeGreen = ui::Color::rgb255(10, 167, 75);

ui::LabelPtr badgeLabel(const std::string& text, double fontSize, ui::TextAlignment alignment) {
    auto label = ui::Label::create();
    label->setText(text);
    label->setFont(ui::Font::systemFontOfSize(fontSize));
    label->setTextColor(kBadgeGreen);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

void SpeedupResultView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    rocketView_ = ui::ImageView::createWithImage(ui::Image::imageNamed(kRocketImage));
    plusLabel_ = badgeLabel("+", kPlusFontSize, ui::TextAlignment::Right);
    speedupResultLabel_ = badgeLabel("0", kNumberFontSize, ui::TextAlignment::Center);
    percentLabel_ = badgeLabel("%", kPercentFontSize, ui::TextAlignment::Left);
    addSubview(rocketView_);
    addSubview(plusLabel_);
    addSubview(speedupResultLabel_);
    addSubview(percentLabel_);
}

void SpeedupResultView::startCountUp(int value) {
    // Values above kMaxValue are cut down to kMaxValue; there is no lower bound. The text changes
    // at once, and a new layout is asked for because the figure's frame follows its text width.
    value_ = value >= kMaxValue + 1 ? kMaxValue : value;
    speedupResultLabel_->setText(std::to_string(value_));
    setNeedsLayout();
}

void SpeedupResultView::layoutSubviews() {
    View::layoutSubviews();
    const cg::Rect b = bounds();
    rocketView_->setFrame(cg::RectMake((b.size.width - kRocketWidth) / 2, kRocketTop, kRocketWidth, kRocketHeight));
    const ui::LabelPtr row[] = {plusLabel_, speedupResultLabel_, percentLabel_};
    const double sizes[] = {kPlusFontSize, kNumberFontSize, kPercentFontSize};
    // Measures the row at a given font scale with "999" in place of the actual figure, plus the
    // padding. Each part is rounded up, so the row is never measured narrower than it draws.
    const auto widthAt = [&](double scale) {
        double width = 2 * kNumberPadding;
        for (int i = 0; i < 3; ++i) {
            const std::string text = row[i] == speedupResultLabel_ ? std::string(kWidestFigure) : row[i]->text();
            width += std::ceil(ui::Font::systemFontOfSize(sizes[i] * scale).sizeOfString(text).width);
        }
        return width;
    };
    const double room = b.size.width * kRowWidthShare;
    const double natural = widthAt(1);
    // Fonts only shrink, never grow. For example, bounds 100 wide leave 72 of room; a natural row
    // of 90 gives a scale of 0.8 and fonts of 21.6, 35.2 and 8.8. The check for a natural width
    // above zero keeps the division safe.
    const double scale = natural > room && natural > 0 ? room / natural : 1;
    // Each layout starts again from the base sizes, so repeated layouts do not shrink the fonts
    // further.
    for (int i = 0; i < 3; ++i) row[i]->setFont(ui::Font::systemFontOfSize(sizes[i] * scale));
    // "+" and "%" as wide as their signs, beside the figure.
    const cg::Size text = speedupResultLabel_->font().sizeOfString(speedupResultLabel_->text());
    const double width = text.width + 2 * kNumberPadding;
    const double height = text.height + 2 * kNumberPadding;
    // The frame is sized from the figure actually shown, not "999", so the signs stay right beside
    // it. Its bottom edge sits kNumberBottomInset above the badge's bottom.
    const double x = std::ceil((b.size.width - width) / 2);
    const double y = b.size.height - kNumberBottomInset - height;
    speedupResultLabel_->setFrame(cg::RectMake(x, y, width, height));
    const double plusWidth = std::ceil(plusLabel_->font().sizeOfString(plusLabel_->text()).width);
    const double percentWidth = std::ceil(percentLabel_->font().sizeOfString(percentLabel_->text()).width);
    plusLabel_->setFrame(cg::RectMake(x - plusWidth, y, plusWidth, height));
    // The "%" takes only the upper half of the row's height, so it sits raised beside the figure.
    percentLabel_->setFrame(cg::RectMake(x + width, y, percentWidth, height / 2));
}
