/*
 * Pictures a radio strength as a house inside expanding waves and faint rings, with a title below.
 * initWithFrame must run first: it builds the wave view and house icon on one centre, kCentreDrop
 * below the view's middle, and a centred title label near the bottom. setStrength starts the waves
 * if needed, sets how many show, looks up the localized title and asks for a redraw. drawRect then
 * strokes the rings around the icon.
 */
#include "screens/wifi/TAVOSignalAdjustingHeaderView.h"

#include <algorithm>
#include <cmath>

#include "core/app/TAVOLocalizedString.h"
#include "core/crypto/TAVOCommonUtility.h"
#include "platform/graphics/GraphicsContextStack.h"
#include "platform/ui/Font.h"

namespace {

constexpr double kWaveRadiusExtra = 10;
constexpr double kRingRadiusExtra = 14;
constexpr double kTitleHeight = 20;
constexpr double kTitleBottomTall = 28;
constexpr double kTitleBottomShort = 18;
constexpr double kTitleFontSize = 18;
constexpr double kRingAlpha = 0.1;
constexpr double kLitRingAlpha = 0.6;
constexpr double kLitRingWidth = 2;
// Room the rings leave on either side of the title's words.
constexpr double kTitleClearance = 6;

}  // namespace

std::optional<std::string> TAVOSignalAdjustingHeaderView::getIntroduceKey(int strength) {
    static const char* const keys[] = {"radio power most weak mode for title", "radio power weak mode for title",
                                       "radio power normal mode for title", "radio power strong mode for title",
                                       "radio power more strong mode for title"};
    // Strength indexes the five keys directly, 0 the weakest; anything outside 0..4 yields none,
    // and setStrength then shows an empty title.
    if (strength < 0 || strength > 4) return std::nullopt;
    return std::string(keys[strength]);
}

void TAVOSignalAdjustingHeaderView::initWithFrame(const cg::Rect& frame) {
    ui::View::initWithFrame(frame);
    setBackgroundColor(ui::Color::rgb255(10, 167, 75));
    const double w = frame.size.width;
    const double h = frame.size.height;
    // The waves, the icon and the rings in drawRect share this centre; for a 320 by 200 frame it
    // is (160, 125).
    const cg::Point centre = cg::PointMake(w / 2, h / 2 + kCentreDrop);

    waveView_ = TAVORadioWaveView::create(cg::RectMake(0, kCentreDrop, w, h - kCentreDrop));
    waveView_->setCenter(centre);
    addSubview(waveView_);

    iconView_ = ui::ImageView::createWithImage(ui::Image::imageNamed("home_xhtj_ic_house"));
    iconView_->setContentMode(ui::ContentMode::Center);
    iconView_->setCenter(centre);
    addSubview(iconView_);

    // The title's bottom margin is larger on 4-inch screens: for h = 200 its top is 200 - 20 - 28
    // = 152 there and 162 elsewhere.
    const double titleY = h - kTitleHeight - (TAVOCommonUtility::is4InchScreen() ? kTitleBottomTall : kTitleBottomShort);
    introduceLabel_ = ui::Label::create(cg::RectMake(0, titleY, w, kTitleHeight));
    introduceLabel_->setTextAlignment(ui::TextAlignment::Center);
    introduceLabel_->setFont(ui::Font::systemFontOfSize(kTitleFontSize));
    introduceLabel_->setTextColor(ui::Color::whiteColor());
    introduceLabel_->setBackgroundColor(ui::Color::clearColor());
    addSubview(introduceLabel_);
    maxStrength_ = 5;
}

double TAVOSignalAdjustingHeaderView::iconHalfSide() const {
    const auto& image = iconView_->image();
    if (!image) return 0;
    // With no image the half side is 0, so waves and rings start at their extra radius alone.
    return std::max(image->size().width / 2, image->size().height / 2);
}

void TAVOSignalAdjustingHeaderView::startAnimation() {
    // Waves start just outside the house: a 40 by 30 image gives a starting radius of 20 + 10 =
    // 30.
    waveView_->startAnimation(kWaveCount, static_cast<int>(iconHalfSide() + kWaveRadiusExtra), kWaveInterval);
}

void TAVOSignalAdjustingHeaderView::endAnimation() { waveView_->stopAnimation(); }

void TAVOSignalAdjustingHeaderView::setStrength(int strength) {
    // Setting a strength also starts the waves, so callers need not call startAnimation first.
    if (!waveView_->isAnimating()) startAnimation();
    waveView_->setCurrentWavsShow(strength);
    const auto key = getIntroduceKey(strength);
    introduceLabel_->setText(key ? TAVOLocalizedString(*key) : std::string());
    setNeedsDisplay();
}

void TAVOSignalAdjustingHeaderView::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    if (!context) return;
    const cg::Point centre = cg::PointMake(bounds().size.width / 2, bounds().size.height / 2 + kCentreDrop);
    // Innermost ring radius; each further ring adds kRingSpacing, so a 40-wide image gives 34, 59,
    // 84 and 109.
    const double r = iconHalfSide() + kRingRadiusExtra;
    // The rings within the strength are lit, so each level reads at a
    // glance: none for the weakest, all four for the strongest.
    const int lit = waveView_->currentWavsShow();
    // The rings pass behind the strength title, never through its words.
    const cg::Rect title = introduceLabel_->frame();
    const double textWidth = introduceLabel_->sizeThatFits(title.size).width;
    context->saveGState();
    // Under the even-odd rule the bounds plus this band, centred on the text, leave the band
    // outside the clip: the text's width plus kTitleClearance on each side, over the label's
    // height.
    context->addRect(bounds());
    context->addRect(cg::RectMake(centre.x - textWidth / 2 - kTitleClearance, title.origin.y, textWidth + 2 * kTitleClearance,
                                  title.size.height));
    context->eoClip();
    for (int ring = 0; ring < kRingCount; ++ring) {
        const bool on = ring < lit;
        context->setRGBStrokeColor(1, 1, 1, on ? kLitRingAlpha : kRingAlpha);
        context->setLineWidth(on ? kLitRingWidth : 1);
        const double radius = r + ring * kRingSpacing;
        context->strokeEllipseInRect(cg::RectMake(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius));
    }
    // Restoring drops the clip, colour and width so later drawing in this context starts clean of
    // them.
    context->restoreGState();
}
