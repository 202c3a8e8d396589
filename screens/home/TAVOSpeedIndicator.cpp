/*
 * Draws a strip split in two, with the average speed on the left and the top speed on the right.
 * Each half has a large number, a unit above a caption, and an arrow icon. initWithFrame builds
 * both halves with makeHalf, copies their views into fields, zeroes both speeds, covers each half
 * with a clear button and sets level 1. The speed setters split a formatted string into number and
 * unit and ask for layout, and layoutSubviews then centres each half's group. setLevel recolours
 * all six labels with a cross-dissolve, and drawRect strokes a faint separator down the middle.
 */
#include "screens/home/TAVOSpeedIndicator.h"

#include <algorithm>
#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/GraphicsContextStack.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewAnimation.h"

namespace {

constexpr const char* kArrowImage = "home_btn_allows";
constexpr const char* kValueFontName = "HelveticaNeue-Light";
constexpr double kValueFontSizeTall = 32;
constexpr double kValueFontSizeShort = 27;
constexpr double kSmallFontSize = 11;
// Dark enough that the figures and their small units read at 4.5:1 in a
// pale tint on the dashboard's green and red.
constexpr double kBackgroundAlpha = 0.2;
constexpr double kColorChangeSeconds = 0.25;
// Between the number and its unit, and between the unit and the arrow.
constexpr double kGap = 4;
constexpr double kValueShift = 3;
constexpr double kUnitTopTall = 12;
constexpr double kUnitTopShort = 8;
// The separator between the halves.
constexpr double kSeparatorTop = 12.5;
constexpr double kSeparatorBottom = 37.5;
constexpr double kSeparatorAlpha = 0.2;
const ui::Color kInitialGrey = ui::Color::rgb255(51, 51, 51);

ui::LabelPtr smallLabel(const std::string& text) {
    auto label = ui::Label::create();
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(kSmallFontSize));
    label->setTextColor(kInitialGrey);
    label->setText(text);
    return label;
}

double textWidth(const ui::LabelPtr& label) { return label->font().sizeOfString(label->text()).width; }

}  // namespace

void TAVOSpeedIndicator::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    setBackgroundColor(ui::Color::white(0, kBackgroundAlpha));

    Half avg = makeHalf("avg speed");
    avgIndicator_ = avg.icon;
    avgValueLabel_ = avg.value;
    avgUnit_ = avg.unit;
    avgText_ = avg.caption;
    Half top = makeHalf("top speed");
    topSpeedIndicator_ = top.icon;
    topSpeedValueLabel_ = top.value;
    topUnit_ = top.unit;
    topText_ = top.caption;
    setAvgSpeed(0);
    setTopSpeed(0);
    // The halves' views are added before the buttons, so the buttons lie above the labels and get
    // the touches.
    for (const Half& half : {avg, top}) {
        addSubview(half.icon);
        addSubview(half.value);
        addSubview(half.unit);
        addSubview(half.caption);
    }

    const cg::Rect b = bounds();
    avgSpeedBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    avgSpeedBtn_->setBackgroundColor(ui::Color::clearColor());
    // Each button's frame is one half of the bounds as they are during init.
    avgSpeedBtn_->setFrame(cg::RectMake(0, 0, b.size.width / 2, b.size.height));
    addSubview(avgSpeedBtn_);
    topSpeedBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    topSpeedBtn_->setBackgroundColor(ui::Color::clearColor());
    topSpeedBtn_->setFrame(cg::RectMake(b.size.width / 2, 0, b.size.width / 2, b.size.height));
    addSubview(topSpeedBtn_);

    // setLevel comes last because setTextColor sets the colour on all six labels, which exist only
    // from here on.
    setLevel(1);
}

TAVOSpeedIndicator::Half TAVOSpeedIndicator::makeHalf(const std::string& captionKey) {
    Half half;
    half.icon = ui::ImageView::createWithImage(ui::Image::imageNamed(kArrowImage));
    half.icon->setContentMode(ui::ContentMode::Center);
    half.value = ui::Label::create();
    half.value->setBackgroundColor(ui::Color::clearColor());
    // The size is fixed at creation: 32 on a 4-inch screen and 27 otherwise. If the named font
    // cannot be loaded, the system font of the same size is used.
    const double size = TAVOCommonUtility::is4InchScreen() ? kValueFontSizeTall : kValueFontSizeShort;
    half.value->setFont(ui::Font::fontWithName(kValueFontName, size).value_or(ui::Font::systemFontOfSize(size)));
    half.value->setTextColor(kInitialGrey);
    half.unit = smallLabel("");
    half.caption = smallLabel(TAVOLocalizedString(captionKey));
    return half;
}

void TAVOSpeedIndicator::setAvgSpeed(double bytesPerSecond) {
    avgSpeed_ = bytesPerSecond;
    showSpeed(avgHalf(), bytesPerSecond);
}

void TAVOSpeedIndicator::setTopSpeed(double bytesPerSecond) {
    topSpeed_ = bytesPerSecond;
    showSpeed(topHalf(), bytesPerSecond);
}

void TAVOSpeedIndicator::showSpeed(const Half& half, double bytesPerSecond) {
    if (!half.value) return;
    // Expects "number unit"; for example, "1.5 MB/s" gives the value "1.5" and the unit "MB/s".
    const std::string text = TAVOCommonUtility::convertSpeedToStandardValueWithBlankSpace(bytesPerSecond);
    const auto blank = text.find(' ');
    // A string with no space, a leading space, or nothing after the space shows as "0" and "KB/s".
    if (blank == std::string::npos || blank == 0 || blank + 1 >= text.size()) {
        half.value->setText("0");
        half.unit->setText("KB/s");
    } else {
        half.value->setText(text.substr(0, blank));
        half.unit->setText(text.substr(blank + 1));
    }
    // Every frame depends on the text widths, so any change of text needs a new layout.
    setNeedsLayout();
}

void TAVOSpeedIndicator::resetValues() {
    setTopSpeed(0);
    setAvgSpeed(0);
}

ui::Color TAVOSpeedIndicator::textColorForLevel(int level) {
    switch (level) {
        // Near whites tinted with the level's colour: deeper tints would not
        // read on the strip (4.5:1 and more on each level's darker end).
        case 3: return ui::Color::rgb255(255, 246, 224);
        case 4: return ui::Color::rgb255(255, 238, 222);
        case kBreakdownLevel: return ui::Color::rgb255(255, 233, 231);
        // Every level other than 3, 4 and kBreakdownLevel, including the initial 1, gets this
        // green-tinted white.
        default: return ui::Color::rgb255(244, 254, 241);
    }
}

void TAVOSpeedIndicator::setLevel(int level) {
    level_ = level;
    // A breakdown clears both readings before the recolouring.
    if (level == kBreakdownLevel) resetValues();
    setTextColor(textColorForLevel(level));
}

void TAVOSpeedIndicator::setTextColor(const ui::Color& color) {
    textColor_ = color;
    const ui::LabelPtr labels[] = {avgValueLabel_, topSpeedValueLabel_, avgUnit_, topUnit_, avgText_, topText_};
    ui::ViewAnimation::transition(self<ui::View>(), kColorChangeSeconds, ui::ViewAnimationOptionTransitionCrossDissolve,
                                  [&] {
                                      for (const auto& label : labels) label->setTextColor(color);
                                  });
}

void TAVOSpeedIndicator::layoutSubviews() {
    View::layoutSubviews();
    const double halfWidth = bounds().size.width / 2;
    layoutHalf(avgHalf(), 0, halfWidth);
    layoutHalf(topHalf(), halfWidth, halfWidth);
}

void TAVOSpeedIndicator::layoutHalf(const Half& half, double originX, double halfWidth) {
    const double height = bounds().size.height;
    const double margin = TAVOCommonUtility::is4InchScreen() ? kUnitTopTall : kUnitTopShort;
    const double valueWidth = textWidth(half.value);
    const double unitWidth = textWidth(half.unit);
    const double captionWidth = textWidth(half.caption);
    // The group's width is the number plus the wider of unit and caption plus two gaps, floored.
    // For a value of 50, a unit of 30 and a caption of 40, the width is 98; in a half 160 wide,
    // valueX = floor(62 / 2) - 3 = 28.
    const double content = std::floor(std::max(unitWidth, captionWidth) + valueWidth + kGap + kGap);
    const double valueX = std::floor((halfWidth - content) / 2) - kValueShift;
    half.value->setFrame(cg::RectMake(originX + valueX, 0, valueWidth, height));
    // The unit and caption share one left edge; continuing the example, textX = ceil(28 + 50 + 4)
    // = 82 and the icon goes at 82 + 40 + 4 = 126.
    const double textX = std::ceil(valueX + valueWidth + kGap);
    // The unit spans from the top margin down to mid-height, and the caption from mid-height down
    // to one margin above the bottom.
    half.unit->setFrame(cg::RectMake(originX + textX, margin, unitWidth, std::ceil(height / 2 - margin)));
    half.caption->setFrame(
        cg::RectMake(originX + textX, std::floor(height / 2), captionWidth, std::floor(height / 2 - margin)));
    // Without an image the icon gets zero size and is vertically centred at mid-height.
    const cg::Size iconSize = half.icon->image() ? half.icon->image()->size() : cg::Size{};
    const double iconX = textX + std::max(unitWidth, captionWidth) + kGap;
    half.icon->setFrame(cg::RectMake(originX + iconX, (height - iconSize.height) / 2, iconSize.width, iconSize.height));
}

void TAVOSpeedIndicator::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    // With no current context nothing is drawn.
    if (!context) return;
    // For a width of 320 the line sits at x = 159, running from y 12.5 to 37.5 in white at 0.2
    // alpha.
    const double x = std::ceil(bounds().size.width / 2) - 1;
    context->setLineWidth(1);
    context->setRGBStrokeColor(1, 1, 1, kSeparatorAlpha);
    context->beginPath();
    context->moveToPoint(x, kSeparatorTop);
    context->addLineToPoint(x, kSeparatorBottom);
    context->strokePath();
}
