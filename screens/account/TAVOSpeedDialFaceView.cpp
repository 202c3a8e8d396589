/*
 * Draws the still face behind the speed dial's needle from a speed-to-angle table and the ring's
 * track radii. It draws a translucent white band between the two radii from the table's first
 * angle to its last, a major tick at each entry, a minor tick halfway between neighbours, and a
 * scale figure inside major ticks that have room. Both setters only store their input and ask for
 * a redraw, so they can be called in either order.
 */
#include "screens/account/TAVOSpeedDialFaceView.h"

#include <cmath>
#include <iterator>

#include "platform/foundation/Format.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/GraphicsContextStack.h"
#include "platform/graphics/StringDrawing.h"
#include "platform/ui/Font.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTrackAlpha = 0.3;
constexpr double kMajorTickAlpha = 0.9;
constexpr double kMinorTickAlpha = 0.5;
constexpr double kMajorTickLength = 7;
constexpr double kMinorTickLength = 4;
constexpr double kMajorTickWidth = 1.5;
constexpr double kMinorTickWidth = 1;
// Ticks start this far inside the track; figures sit inside the ticks.
constexpr double kTickGap = 3;
constexpr double kFigureGap = 9;
constexpr double kFigureSize = 9;
constexpr double kFigureAlpha = 0.85;
// A figure is drawn only when the next entry's needle angle is at least this many degrees further
// on.
constexpr double kFigureSpacingDegrees = 15;

// The needle's angle (0 pointing left, clockwise) as a drawing angle
// (0 pointing right, clockwise on a y-down screen).
double drawingAngle(double needleDegrees) { return (180 + needleDegrees) * kPi / 180; }
}  // namespace

void TAVOSpeedDialFaceView::setValueToAngle(const std::map<double, double>& table) {
    valueToAngle_ = table;
    setNeedsDisplay();
}

void TAVOSpeedDialFaceView::setTrackRadii(double inner, double outer) {
    trackInner_ = inner;
    trackOuter_ = outer;
    setNeedsDisplay();
}

// Rounds to whole numbers: 64 gives "64", 5120 gives 5120 / 1024 = 5 and so "5M", and 20480 gives
// "20M"; anything under 1024 stays in KB with no suffix.
std::string TAVOSpeedDialFaceView::scaleText(double speedKB) {
    if (speedKB >= 1024) return ns::format("%.0fM", speedKB / 1024);
    return ns::format("%.0f", speedKB);
}

void TAVOSpeedDialFaceView::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    // Without a table there are no first and last angles to bound the track, so nothing is drawn.
    if (!context || valueToAngle_.empty()) return;
    const cg::Rect b = bounds();
    const cg::Point centre{cg::RectGetMidX(b), cg::RectGetMidY(b)};
    // The map is ordered by speed, so these are the angles of the smallest and the largest speed.
    const double first = drawingAngle(valueToAngle_.begin()->second);
    const double last = drawingAngle(valueToAngle_.rbegin()->second);
    context->setShouldAntialias(true);

    // A band of zero or negative width, as when setTrackRadii has not been called, is skipped.
    if (trackOuter_ > trackInner_) {
        context->setRGBFillColor(1, 1, 1, kTrackAlpha);
        context->beginPath();
        // The inner arc runs first to last and the outer arc runs back the other way, so closing
        // the path gives one filled band.
        context->addArc(centre.x, centre.y, trackInner_, first, last, false);
        context->addArc(centre.x, centre.y, trackOuter_, last, first, true);
        context->closePath();
        context->fillPath();
    }

    const double tickOuter = trackInner_ - kTickGap;
    // Each tick runs inward from tickOuter by its own length, so major and minor ticks share one
    // outer edge.
    auto tick = [&](double angle, double length, double width, double alpha) {
        context->setRGBStrokeColor(1, 1, 1, alpha);
        context->setLineWidth(width);
        context->beginPath();
        context->moveToPoint(centre.x + (tickOuter - length) * std::cos(angle),
                             centre.y + (tickOuter - length) * std::sin(angle));
        context->addLineToPoint(centre.x + tickOuter * std::cos(angle), centre.y + tickOuter * std::sin(angle));
        context->strokePath();
    };
    const auto font = ui::Font::systemFontOfSize(kFigureSize).ctFont();
    // Figure centres lie on a circle 16 points inside the ticks' outer edge, which clears the
    // longest tick by kFigureGap.
    const double figureRadius = tickOuter - kMajorTickLength - kFigureGap;
    double previous = 0;
    bool hasPrevious = false;
    for (auto it = valueToAngle_.begin(); it != valueToAngle_.end(); ++it) {
        const auto& [speed, degrees] = *it;
        const double angle = drawingAngle(degrees);
        // The minor tick bisects the drawing angles of two neighbouring entries: needle angles 10
        // and 50 put it at 30.
        if (hasPrevious) tick((previous + angle) / 2, kMinorTickLength, kMinorTickWidth, kMinorTickAlpha);
        tick(angle, kMajorTickLength, kMajorTickWidth, kMajorTickAlpha);
        previous = angle;
        hasPrevious = true;
        // A figure crowded by the next one is left to its tick.
        const auto next = std::next(it);
        // With the screen's table, 10240 at 198 degrees and 20480 at 210 are 12 apart, so only
        // "20M" is written there; the last entry always gets its figure.
        if (next != valueToAngle_.end() && next->second - degrees < kFigureSpacingDegrees) continue;
        const std::string text = scaleText(speed);
        const cg::Size size = ct::sizeWithFont(text, font);
        context->setRGBFillColor(1, 1, 1, kFigureAlpha);
        // Subtracting half the text size centres the figure on its point.
        ct::drawAtPoint(*context, text,
                        {centre.x + figureRadius * std::cos(angle) - size.width / 2,
                         centre.y + figureRadius * std::sin(angle) - size.height / 2},
                        font);
    }
}
