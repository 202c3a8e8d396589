/*
 * Draws a centred row of white stroked chevrons that point right or left, as set at creation.
 * setCount asks for a redraw, and drawRect clamps the count to 0 through kMaxCount and draws
 * nothing at zero.
 */
#include "screens/safety/TAVOUpdateArrowView.h"

#include <algorithm>

#include "platform/graphics/Context.h"
#include "platform/graphics/GraphicsContextStack.h"

namespace {

constexpr double kChevronWidth = 5;
constexpr double kChevronHeight = 10;
constexpr double kChevronGap = 4;
constexpr double kLineWidth = 1.5;

}  // namespace

// Transparent and not interactive, so touches reach the views beneath.
void TAVOUpdateArrowView::initWithFrame(const cg::Rect& frame) {
    ui::View::initWithFrame(frame);
    setBackgroundColor(ui::Color::clearColor());
    setUserInteractionEnabled(false);
}

void TAVOUpdateArrowView::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    const int n = std::clamp(count_, 0, kMaxCount);
    if (!context || n == 0) return;
    const cg::Rect b = bounds();
    // The run is centred in the view, so it grows to both sides.
    const double run = n * kChevronWidth + (n - 1) * kChevronGap;
    // For example, 3 chevrons span 3 × 5 + 2 × 4 = 23 points, so the first starts 11.5 points left
    // of the middle.
    double x = cg::RectGetMidX(b) - run / 2;
    const double midY = cg::RectGetMidY(b);
    context->setLineWidth(kLineWidth);
    context->setLineCap(cg::LineCap::Round);
    context->setLineJoin(cg::LineJoin::Round);
    context->setRGBStrokeColor(1, 1, 1, 1);
    for (int i = 0; i < n; ++i, x += kChevronWidth + kChevronGap) {
        // Pointing right puts each tip on the chevron's right edge and both ends on its left;
        // pointing left mirrors this.
        const double tip = pointsRight_ ? x + kChevronWidth : x;
        const double back = pointsRight_ ? x : x + kChevronWidth;
        context->beginPath();
        context->moveToPoint(back, midY - kChevronHeight / 2);
        context->addLineToPoint(tip, midY);
        context->addLineToPoint(back, midY + kChevronHeight / 2);
        context->strokePath();
    }
}
