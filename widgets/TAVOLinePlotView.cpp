/*
 * Draws line plots. Each series spreads its values over maxPointCount evenly spaced slots across
 * the area inside margins, scaled so minValue sits at the bottom and maxValue at the top, and
 * right-aligned if alignRight is set. A series may add horizontal ticker lines with labels, a
 * solid or gradient fill under its line, and the line itself. With pan gestures on, a touch
 * selects the nearest slot; drawRect then asks the delegate for the read-out's style and text and
 * draws a bubble, a vertical line and a dot, only when exactly one series gives a record.
 * setPanLocation asks for a redraw only when the selected value index changes.
 */
#include "widgets/TAVOLinePlotView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Context.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/GraphicsContextStack.h"
#include "platform/graphics/StringDrawing.h"

namespace {

// The best slot distance starts here; a nearer one replaces it.
constexpr double kFarAway = 10000;
constexpr double kTickerLabelGap = 10;
constexpr double kTickerLabelX = 2;
constexpr double kTickerLabelLift = 2;
constexpr double kBubbleGap = 2;
constexpr double kBubbleVerticalInset = 2;
constexpr double kDotGap = 2;

void setFill(cg::Context& c, const ui::Color& color) { c.setRGBFillColor(color.red(), color.green(), color.blue(), color.alpha()); }
void setStroke(cg::Context& c, const ui::Color& color) {
    c.setRGBStrokeColor(color.red(), color.green(), color.blue(), color.alpha());
}

// Ticker labels are collected while the ticker lines are drawn and are drawn after the fill and
// line, so the text lies on top.
struct QueuedLabel {
    std::string text;
    cg::Point at;
};

// y is in view coordinates: margins.top plus the series' y for the value.
struct ReadOutRecord {
    double y = 0;
    std::string text;
    ui::Color color;
    ui::Font font;
};

// Where a series' samples sit in the plot area.
struct SeriesGeometry {
    double step = 0;
    double shift = 0;
    double height = 0;
    float minValue = 0;
    float maxValue = 1;
    // E.g. minValue 0, maxValue 100 and height 200: a value of 25 lands at y 150, minValue at the
    // bottom (200) and maxValue at 0.
    double x(std::size_t j) const { return shift + step * static_cast<double>(j); }
    double y(float v) const { return height * (1 - (v - minValue) / (maxValue - minValue)); }
};

// These cases would divide by zero in SeriesGeometry (a step over maxPointCount - 1, or a range of
// 0) or put values past the last slot, so such a series is skipped.
bool drawsNothing(const TAVOLinePlotData& plot) {
    return plot.values().size() > plot.maxPointCount || plot.minValue >= plot.maxValue || plot.maxPointCount < 2;
}

bool hasLine(const TAVOLinePlotData& plot) { return plot.lineWidth > 0 && plot.lineColor; }

// Labels are drawn only with a text color, a font and a positive ticker weight; the ticker lines
// also need tickerColor.
bool drawsTickers(const TAVOLinePlotData& plot) {
    return !plot.tickerValuesAndLabelsY.empty() && plot.tickerWeight > 0 && plot.tickerTextColor && plot.tickerTextFont;
}

}  // namespace

// Uses the same measure as drawRect's label column, so a caller that sets margins.left to at least
// this value gives the labels a column of their own. It is 0 when the series draws no tickers.
double TAVOLinePlotView::tickerLabelColumnWidth(const TAVOLinePlotData& plot) {
    if (!drawsTickers(plot)) return 0;
    const auto font = plot.tickerTextFont->ctFont();
    double widest = 0;
    for (const auto& [value, label] : plot.tickerValuesAndLabelsY)
        widest = std::max(widest, ct::sizeWithFont(label, font).width);
    return widest + kTickerLabelGap;
}

void TAVOLinePlotView::initWithFrame(const cg::Rect& frame) {
    View::initWithFrame(frame);
    // -1 means no slot is selected.
    panIndex_ = -1;
}

void TAVOLinePlotView::setEnablePanGesture(bool on) {
    // Setting the current value does nothing; any change clears the selection.
    if (on == enablePanGesture_) return;
    enablePanGesture_ = on;
    if (on) {
        auto self = this->self<TAVOLinePlotView>();
        auto asDelegate = std::static_pointer_cast<ui::GestureRecognizerDelegate>(self);
        // Both recognizers report to handleGesture with the view as their delegate. Turning
        // gestures off drops them, so turning them on again builds new ones.
        if (!longPressGesture_) {
            longPressGesture_ = ui::LongPressGestureRecognizer::create();
            longPressGesture_->minimumPressDuration = kMinimumPressDuration;
            longPressGesture_->addTarget(self, &TAVOLinePlotView::handleGesture, "handleGesture");
            longPressGesture_->setDelegate(asDelegate);
        }
        if (!panGesture_) {
            panGesture_ = ui::PanGestureRecognizer::create();
            panGesture_->addTarget(self, &TAVOLinePlotView::handleGesture, "handleGesture");
            panGesture_->setDelegate(asDelegate);
        }
        addGestureRecognizer(longPressGesture_);
        addGestureRecognizer(panGesture_);
    } else {
        if (longPressGesture_) removeGestureRecognizer(longPressGesture_);
        if (panGesture_) removeGestureRecognizer(panGesture_);
        longPressGesture_.reset();
        panGesture_.reset();
    }
    panIndex_ = -1;
}

void TAVOLinePlotView::handleGesture(ui::GestureRecognizer& recognizer) {
    // Began and Changed move the selection; Ended and Failed pass (0, 0), which setPanLocation
    // takes as no touch. Other states, Cancelled among them, leave the selection as it is.
    switch (recognizer.state()) {
        case ui::GestureRecognizerState::Began:
        case ui::GestureRecognizerState::Changed:
            setPanLocation(recognizer.locationInView(self<TAVOLinePlotView>()));
            break;
        case ui::GestureRecognizerState::Ended:
        case ui::GestureRecognizerState::Failed:
            setPanLocation({0, 0});
            break;
        default:
            break;
    }
}

// panIndex_ counts slots from the left, and a first series that is right-aligned and short starts
// at slot maxPointCount minus its value count. E.g. with 10 slots and 6 values, slot 7 gives index
// 3 and slot 2 gives -1.
int TAVOLinePlotView::panIndexAfterCorrection() const {
    if (panIndex_ < 0) return -1;
    int index = panIndex_;
    if (auto first = firstPlot(); first && first->alignRight && first->values().size() < first->maxPointCount)
        index -= static_cast<int>(first->maxPointCount - first->values().size());
    return index < 0 ? -1 : index;
}

void TAVOLinePlotView::setPanLocation(const cg::Point& point) {
    int slot = -1;
    double x = 0;
    // (0, 0) means no touch, so a touch at exactly the origin also clears the selection.
    if (point.x != 0 || point.y != 0) {
        auto first = firstPlot();
        const unsigned n = first ? first->maxPointCount : 0;
        // A slot is picked only when there are at least two slots and every series matches the
        // first in slot count, value count and alignment; a null series also blocks it.
        bool agree = n > 1;
        for (const auto& plot : plots) {
            if (!plot || plot->maxPointCount != n || plot->values().size() != first->values().size() ||
                plot->alignRight != first->alignRight)
                agree = false;
        }
        if (agree) {
            const double width = bounds().size.width - margins.left - margins.right;
            // The nearest slot wins: a 320-point view with 10-point side margins and 31 slots has
            // a step of 10, so a touch at x 123 picks slot 11 at x 120.
            const double step = width / (n - 1);
            double best = kFarAway;
            for (unsigned i = 0; i < n; ++i) {
                const double distance = std::fabs(margins.left + step * i - point.x);
                if (distance < best) {
                    best = distance;
                    slot = static_cast<int>(i);
                    x = margins.left + step * i;
                }
            }
        }
    }
    // Comparing corrected indices redraws only when the read-out's value changes; panLocationX_ is
    // updated either way.
    const int old = panIndexAfterCorrection();
    panIndex_ = slot;
    panLocationX_ = x;
    if (panIndexAfterCorrection() != old) setNeedsDisplay();
}

void TAVOLinePlotView::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    if (!context) return;
    cg::Context& c = *context;
    const cg::Rect b = bounds();
    const double plotWidth = b.size.width - margins.left - margins.right;
    const double plotHeight = b.size.height - margins.top - margins.bottom;

    if (plotsBackgroudColor) {
        setFill(c, *plotsBackgroudColor);
        c.fillRect(cg::RectMake(margins.left, margins.top, plotWidth, plotHeight));
    }

    // The delegate is asked only while panning, so no read-out styles are fetched otherwise.
    auto d = panning() ? delegate() : nullptr;
    ui::OptionalColor readLineColor, bubbleFill, bubbleStroke;
    float readLineWidth = 0;
    if (d) {
        readLineColor = d->annotationLineColorOfPlotView(*this);
        bubbleFill = d->annotationFillColorOfPlotView(*this);
        bubbleStroke = d->annotationStokeColorOfPlotView(*this);
        readLineWidth = d->annotationLineWidthOfPlotView(*this);
    }
    // A read-out needs a positive line width and a line color.
    const bool readOut = d && readLineWidth > 0 && readLineColor;
    const int readIndex = panIndexAfterCorrection();
    std::vector<ReadOutRecord> records;

    for (const auto& plotPtr : plots) {
        if (!plotPtr || drawsNothing(*plotPtr)) continue;
        TAVOLinePlotData& plot = *plotPtr;
        const auto& values = plot.values();
        SeriesGeometry g;
        g.step = plotWidth / (plot.maxPointCount - 1);
        // E.g. 10 slots and 6 values with a step of 30 give a shift of 120, so the first value
        // sits at slot 4 and the last at the right edge.
        g.shift = plot.alignRight ? g.step * (plot.maxPointCount - values.size()) : 0;
        g.height = plotHeight;
        g.minValue = plot.minValue;
        g.maxValue = plot.maxValue;

        std::vector<QueuedLabel> labels;
        if (drawsTickers(plot)) {
            const auto font = plot.tickerTextFont->ctFont();
            // Each label is measured once: laying out text costs more than
            // drawing the lines. The column is as wide as
            // tickerLabelColumnWidth() measures it.
            std::vector<cg::Size> sizes;
            double widest = 0;
            for (const auto& [value, label] : plot.tickerValuesAndLabelsY) {
                sizes.push_back(ct::sizeWithFont(label, font));
                widest = std::max(widest, sizes.back().width);
            }
            const double labelColumn = widest + kTickerLabelGap;
            // Labels over the plot area keep the bottom one above its line,
            // clear of a curve along the bottom; in a column of their own
            // every label is centred on its line.
            const bool ownColumn = margins.left >= labelColumn;
            std::size_t index = 0;
            for (const auto& [value, label] : plot.tickerValuesAndLabelsY) {
                // Ticker lines and labels use view coordinates, so margins.top is added here.
                const double t = margins.top + g.y(value);
                if (plot.tickerColor) {
                    c.setLineWidth(plot.tickerWeight);
                    setStroke(c, *plot.tickerColor);
                    c.beginPath();
                    // A labelled line starts after the label column; an unlabelled one starts at
                    // the view's left edge.
                    c.moveToPoint(label.empty() ? 0 : labelColumn, t);
                    c.addLineToPoint(b.size.width - margins.right, t);
                    c.strokePath();
                }
                const double labelHeight = sizes[index++].height;
                // E.g. t 200 and a 14-point label: the label is centred at y 193, while a 0 value
                // over the plot area goes to 184, above its line.
                const double y = value == 0 && !ownColumn ? t - labelHeight - kTickerLabelLift : t - labelHeight * 0.5;
                labels.push_back({label, {kTickerLabelX, y}});
            }
        }

        cg::Path line;
        for (std::size_t j = 0; j < values.size(); ++j) {
            if (j == 0)
                line.moveToPoint({g.x(j), g.y(values[j])});
            else
                line.addLineToPoint({g.x(j), g.y(values[j])});
        }
        // The fill copies the line and closes it down along the bottom of the plot area; an empty
        // series starts at (0, plotHeight) so the path has a current point.
        cg::Path fill = line;
        const double lastX = values.empty() ? 0 : g.x(values.size() - 1);
        const double firstX = values.empty() ? 0 : g.x(0);
        if (values.empty()) fill.moveToPoint({0, plotHeight});
        fill.addLineToPoint({lastX, plotHeight});
        fill.addLineToPoint({firstX, plotHeight});
        fill.closeSubpath();

        c.saveGState();
        // Fill and line are drawn in plot-area coordinates; the saved state restores the origin
        // and antialiasing for the labels and read-out.
        c.translateCTM(margins.left, margins.top);
        const bool gradient = plot.fillColors.size() >= 2;
        if (gradient || plot.fillColor) {
            // The fill's edges are drawn without antialiasing when a line will be stroked over
            // them.
            c.setShouldAntialias(!hasLine(plot));
            if (!gradient) {
                setFill(c, *plot.fillColor);
                setStroke(c, *plot.fillColor);
                // The solid fill is also stroked in its own color at the line width.
                c.setLineWidth(plot.lineWidth);
                c.beginPath();
                c.addPath(fill);
                c.drawPath(cg::PathDrawingMode::FillStroke);
            } else {
                // The inner save limits the clip to the gradient, which runs from the top of the
                // plot area to its bottom.
                c.saveGState();
                c.beginPath();
                c.addPath(fill);
                c.clip();
                auto shading = cg::Gradient::createWithColors(cg::ColorSpace::createDeviceRGB(), plot.cgFillColors());
                if (shading) c.drawLinearGradient(shading, {0, 0}, {0, plotHeight}, 0);
                c.restoreGState();
            }
        }
        if (hasLine(plot)) {
            c.setShouldAntialias(true);
            c.setInterpolationQuality(cg::InterpolationQuality::Medium);
            c.setLineWidth(plot.lineWidth);
            setStroke(c, *plot.lineColor);
            c.beginPath();
            c.addPath(line);
            c.strokePath();
        }
        c.restoreGState();

        if (!labels.empty()) {
            setFill(c, *plot.tickerTextColor);
            const auto font = plot.tickerTextFont->ctFont();
            for (const auto& label : labels) ct::drawAtPoint(c, label.text, label.at, font);
        }

        // Only a selected index within this series' values gets a record, and the delegate can
        // decline by returning no text, color or font.
        if (readOut && readIndex >= 0 && static_cast<std::size_t>(readIndex) < values.size()) {
            auto text = d->annotationTextAtIndex(readIndex, plot, *this);
            auto color = d->annotationColorAtIndex(readIndex, plot, *this);
            auto font = d->annotationFontAtIndex(readIndex, plot, *this);
            if (text && color && font)
                records.push_back({margins.top + g.y(values[readIndex]), *text, *color, *font});
        }
    }

    // With records from two series the read-out would be ambiguous: none.
    if (records.size() != 1) return;
    const ReadOutRecord& record = records.front();
    c.setLineWidth(readLineWidth);
    const cg::Size textSize = ct::sizeWithFont(record.text, record.font.ctFont());
    const bool bubble = bubbleFill && bubbleStroke;
    // With a bubble, the text is padded by half its height on each side and by
    // kBubbleVerticalInset above and below; without one, the text stands bare.
    const double px = bubble ? textSize.height * 0.5 : 0;
    const double py = bubble ? kBubbleVerticalInset : 0;
    const double bubbleWidth = textSize.width + 2 * px;
    const double bubbleHeight = textSize.height + 2 * py;
    const double bubbleTop = margins.top + kBubbleGap;
    double bubbleX = panLocationX_ - textSize.width * 0.5 - px;
    double lineTop = margins.top;
    // If the point's y would fall under the bubble, the bubble moves beside the line: to its right
    // in the left half of the view, to its left otherwise, and the line runs to the top. Else the
    // bubble is centred over the line, which starts at the bubble's bottom.
    if (record.y <= bubbleTop + bubbleHeight) {
        bubbleX = panLocationX_ <= b.size.width * 0.5 ? panLocationX_ + kBubbleGap : panLocationX_ - bubbleWidth - kBubbleGap;
    } else {
        lineTop += textSize.height + 2 * py + kBubbleGap;
    }
    // Keeps the bubble within the plot area's sides; the right limit is applied last, so it wins
    // when the area is narrower than the bubble.
    bubbleX = std::max(bubbleX, margins.left + kBubbleGap);
    bubbleX = std::min(bubbleX, b.size.width - margins.right - textSize.width - 2 * px - kBubbleGap);

    if (bubble) {
        setFill(c, *bubbleFill);
        setStroke(c, *bubbleStroke);
        // A radius a little over half the text height keeps the ends round.
        const double radius = textSize.height * 0.5 + 2;
        c.beginPath();
        c.addPath(cg::Path::withRoundedRect(cg::RectMake(bubbleX, bubbleTop, bubbleWidth, bubbleHeight), radius, radius));
        c.drawPath(cg::PathDrawingMode::FillStroke);
    }
    setFill(c, record.color);
    ct::drawAtPoint(c, record.text, {bubbleX + px, bubbleTop + py}, record.font.ctFont());

    // The vertical line uses the width set from readLineWidth above.
    setStroke(c, *readLineColor);
    c.beginPath();
    c.moveToPoint(panLocationX_, lineTop);
    c.addLineToPoint(panLocationX_, b.size.height - margins.bottom);
    c.strokePath();

    // A white dot stroked in the read-line color, 2 * w2 + 4 across and centred on the selected
    // value: w2 = 1 gives a 6-point circle starting at x - 3.
    const double w2 = readLineWidth;
    setFill(c, ui::Color::whiteColor());
    c.beginPath();
    c.addEllipseInRect(cg::RectMake(panLocationX_ - w2 - kDotGap, record.y - w2 - kDotGap, 2 * w2 + 4, 2 * w2 + 4));
    c.drawPath(cg::PathDrawingMode::FillStroke);
}
