/*
 * Draws the accessory shape for a table cell's declared accessory type into the current graphics
 * context. setType stores the type and asks for a redraw. drawRect finds a right edge, 15 points
 * in from the bounds' right side, and the vertical middle, then passes them to the helper for that
 * type. The helpers run inside one saved graphics state with round caps and joins. The chevron is
 * always grey, while the check mark and info circle take the tint colour or a default blue.
 */
#include "platform/ui/TableViewCellAccessoryGlyph.h"

#include <numbers>

#include "platform/graphics/Context.h"
#include "platform/graphics/GraphicsContextStack.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

namespace {

// The chevron: a right-pointing angle, its tip this far from the right edge.
constexpr double kChevronWidth = 7;
constexpr double kChevronHeight = 12;
constexpr double kChevronLine = 2;
constexpr double kRightMargin = 15;
const Color kChevronColor = Color::rgb255(199, 199, 204);
// The check mark and the info circle take the tint, this blue without one.
const Color kDefaultTint = Color::rgb255(0, 122, 255);
// The check mark fills a 14 by 11 box whose right edge is the same right edge the chevron's tip
// uses.
constexpr double kCheckWidth = 14;
constexpr double kCheckHeight = 11;
constexpr double kInfoDiameter = 20;
// The space between the chevron's left side and the info circle's right side.
constexpr double kInfoGap = 10;

// Sets the stroke colour from a Color's four components.
void stroke(cg::Context& context, const Color& c) { context.setRGBStrokeColor(c.red(), c.green(), c.blue(), c.alpha()); }

void drawChevron(cg::Context& context, double right, double midY) {
    stroke(context, kChevronColor);
    context.setLineWidth(kChevronLine);
    context.beginPath();
    // The tip sits on the right edge and the two arms reach 7 points left and 6 above and below,
    // so with midY 22 the points are (right-7, 16), (right, 22) and (right-7, 28).
    context.moveToPoint(right - kChevronWidth, midY - kChevronHeight / 2);
    context.addLineToPoint(right, midY);
    context.addLineToPoint(right - kChevronWidth, midY + kChevronHeight / 2);
    context.strokePath();
}

void drawCheck(cg::Context& context, const Color& tint, double right, double midY) {
    stroke(context, tint);
    context.setLineWidth(kChevronLine);
    const double left = right - kCheckWidth, top = midY - kCheckHeight / 2;
    context.beginPath();
    // The short stroke starts 55% down the box's left side, meets the bottom 35% across, then
    // rises to the top-right corner; with midY 20 the top is 14.5 and the start is at y 20.55.
    context.moveToPoint(left, top + kCheckHeight * 0.55);
    context.addLineToPoint(left + kCheckWidth * 0.35, top + kCheckHeight);
    context.addLineToPoint(right, top);
    context.strokePath();
}

void drawInfo(cg::Context& context, const Color& tint, double right, double midY) {
    const double r = kInfoDiameter / 2, cx = right - r;
    stroke(context, tint);
    context.setLineWidth(1);
    // Inset by half a point and one point smaller, so the 1-point outline stays inside the
    // 20-point square.
    context.strokeEllipseInRect(cg::RectMake(cx - r + 0.5, midY - r + 0.5, kInfoDiameter - 1, kInfoDiameter - 1));
    context.setRGBFillColor(tint.red(), tint.green(), tint.blue(), tint.alpha());
    // A 2.5-point dot above the centre and a 2 by 7 bar from 1.5 above to 5.5 below it form the
    // "i" inside the circle.
    context.fillEllipseInRect(cg::RectMake(cx - 1.25, midY - 5.5, 2.5, 2.5));
    context.fillRect(cg::RectMake(cx - 1, midY - 1.5, 2, 7));
}

}  // namespace

// Makes the view transparent with user interaction off, so only the drawn strokes appear over
// whatever lies behind.
void TableViewCellAccessoryGlyph::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    setUserInteractionEnabled(false);
    setOpaque(false);
    setBackgroundColor(Color::clearColor());
}

void TableViewCellAccessoryGlyph::setType(TableViewCellAccessoryType type) {
    setProperty(type_, type, PropertyEffectsDisplay);
}

void TableViewCellAccessoryGlyph::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    if (!context) return;
    const cg::Rect b = bounds();
    // With bounds 44 wide, right is 29 and every shape is placed relative to that x.
    const double right = cg::RectGetMaxX(b) - kRightMargin, midY = cg::RectGetMidY(b);
    const Color tint = tintColor().value_or(kDefaultTint);
    // Saved and restored so the round caps, joins, colours and line widths set here do not leak
    // into later drawing on the same context.
    context->saveGState();
    context->setLineCap(cg::LineCap::Round);
    context->setLineJoin(cg::LineJoin::Round);
    switch (type_) {
        case TableViewCellAccessoryType::DisclosureIndicator: drawChevron(*context, right, midY); break;
        case TableViewCellAccessoryType::Checkmark: drawCheck(*context, tint, right, midY); break;
        case TableViewCellAccessoryType::DetailDisclosureButton:
            drawChevron(*context, right, midY);
            // The circle's right edge lands 17 points left of the chevron tip: 7 for the chevron
            // and a 10-point gap.
            drawInfo(*context, tint, right - kChevronWidth - kInfoGap, midY);
            break;
        // No accessory: nothing is drawn between the save and the restore.
        case TableViewCellAccessoryType::None: break;
    }
    context->restoreGState();
}

}  // namespace ui
