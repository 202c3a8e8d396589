/*
 * Draws the ring from the progress state held by TAVOCircleAngleView. It paints a faint full
 * circle in the background colour, then a bright arc from the top that covers the clamped progress
 * fraction. create only sets the two colours that the drawing reads.
 */
#include "screens/wifi/TAVOHealthModeRingView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/Context.h"
#include "platform/graphics/GraphicsContextStack.h"

namespace {

constexpr double kTop = -std::numbers::pi / 2;
constexpr double kFullTurn = 2 * std::numbers::pi;

void stroke(cg::Context& context, const ui::Color& c) { context.setRGBStrokeColor(c.red(), c.green(), c.blue(), c.alpha()); }

}  // namespace

std::shared_ptr<TAVOHealthModeRingView> TAVOHealthModeRingView::create(const cg::Rect& frame, const ui::Color& ringColor,
                                                                       const ui::Color& fillColor) {
    auto ring = make<TAVOHealthModeRingView>(frame);
    ring->setProgressBGColor(ringColor);
    ring->setProgressColor(fillColor);
    return ring;
}

void TAVOHealthModeRingView::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    if (!context) return;
    const cg::Rect b = bounds();
    const double radius = (b.size.width - lineWidth()) / 2;
    if (radius <= 0) return;
    const double cx = cg::RectGetMidX(b);
    const double cy = cg::RectGetMidY(b);
    context->setLineWidth(lineWidth());
    stroke(*context, progressBGColor());
    context->beginPath();
    context->addArc(cx, cy, radius, kTop, kTop + kFullTurn, false);
    context->strokePath();

    const double p = progress();
    // A NaN progress counts as empty, and any value outside 0..1 is clamped, so the arc never
    // passes one turn. At 0 only the faint ring shows.
    const double fraction = std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0);
    if (fraction <= 0) return;
    // Growing angles turn clockwise on the screen.
    stroke(*context, progressColor());
    context->beginPath();
    context->addArc(cx, cy, radius, kTop, kTop + kFullTurn * fraction, false);
    context->strokePath();
}
