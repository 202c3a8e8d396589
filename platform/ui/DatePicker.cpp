/*
 * Draws and turns date wheels whose texts and date arithmetic come from datePickerWheels and
 * turnDatePickerWheel. A touch picks a column in beginTracking, continueTracking moves its rows by
 * dragOffset_, and endTracking or the mouse wheel turns the date at once through turn. The rows
 * then glide from where they were seen to rest. A glide is a chain of main-loop frames held in
 * settleTick_; while it runs, shownOffset eases glideFrom_ down to zero, and drawRect shifts the
 * movingColumn_ rows by that amount. setDate and every new touch stop any running glide first.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/GraphicsContextStack.h"
#include "platform/graphics/StringDrawing.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Touch.h"

namespace ui {

namespace {

constexpr int kRowsEachSide = 2;
// Five rows per wheel: the chosen middle row and two on each side.
constexpr int kRowCount = 2 * kRowsEachSide + 1;
constexpr double kMaxRowHeight = 36;
constexpr double kFontSize = 20;
constexpr double kMaxColumnWidth = 80;
constexpr double kChosenGrey = 0.1;
constexpr double kOtherGrey = 0.55;
constexpr double kFadePerRow = 0.3;
constexpr double kLineGrey = 0.8;
// A finger that moves less than this is a tap.
constexpr double kTapSlop = 8;
// A finger held still this long before lifting throws nothing.
constexpr double kStillAfter = 0.1;
// How far a thrown wheel runs on: the finger's speed times this.
constexpr double kFlingSeconds = 0.25;
// Rows glide into place in this time, a little longer the further they go.
constexpr double kGlideSeconds = 0.2;
constexpr double kGlideSecondsPerRow = 0.04;
constexpr double kLongestGlide = 0.6;
constexpr double kFrameSeconds = 1.0 / 60;

// Quadratic ease-out: it starts fast and reaches 1 with zero slope at x = 1.
double easeOut(double x) { return 1 - (1 - x) * (1 - x); }

}  // namespace

// The pending frame is cancelled so it never fires for a destroyed picker.
DatePicker::~DatePicker() { mainloop::cancel(settleTick_); }

void DatePicker::initWithFrame(const cg::Rect& frame) {
    Control::initWithFrame(frame);
    date_ = ns::Date::now();
}

void DatePicker::setDate(const ns::Date& date, bool) {
    double t = date.timeIntervalSince1970();
    // Both bounds are optional and checked separately. With a minimum later than the maximum, the
    // maximum wins because it is applied last.
    if (minimumDate && t < minimumDate->timeIntervalSince1970()) t = minimumDate->timeIntervalSince1970();
    if (maximumDate && t > maximumDate->timeIntervalSince1970()) t = maximumDate->timeIntervalSince1970();
    date_ = ns::Date::withTimeIntervalSince1970(t);
    // Any glide is dropped because its offset was measured against the old date.
    stopGliding();
    setNeedsDisplay();
}

void DatePicker::spinTo(const ns::Date& date) {
    setDate(date);
    sendActionsForControlEvents(ControlEventValueChanged);
}

std::vector<std::vector<std::string>> DatePicker::wheelTexts() const {
    std::vector<std::vector<std::string>> columns;
    for (const auto& wheel : datePickerWheels(datePickerMode, date_, minuteInterval)) {
        std::vector<std::string> rows;
        for (long offset = -kRowsEachSide; offset <= kRowsEachSide; ++offset) rows.push_back(wheel.textAt(offset));
        columns.push_back(std::move(rows));
    }
    return columns;
}

std::size_t DatePicker::columnCount() const { return datePickerWheels(datePickerMode, date_, minuteInterval).size(); }

DatePicker::Geometry DatePicker::geometry() const {
    const cg::Size size = bounds().size;
    const double columns = static_cast<double>(std::max<std::size_t>(1, columnCount()));
    Geometry g{};
    // For example, a height of 216 gives rows of 36 with top (216 − 180) / 2 = 18. A height of 150
    // gives rows of 30 with top 0.
    g.rowHeight = std::min(kMaxRowHeight, size.height / kRowCount);
    g.top = (size.height - g.rowHeight * kRowCount) / 2;
    // The wheels stand together in the middle, as on the phone.
    g.columnWidth = std::min(kMaxColumnWidth, size.width / columns);
    // For example, a width of 320 with three columns gives columns of 80 and left (320 − 240) / 2
    // = 40.
    g.left = (size.width - g.columnWidth * columns) / 2;
    return g;
}

std::optional<std::size_t> DatePicker::columnAt(double x) const {
    const std::size_t count = columnCount();
    const Geometry g = geometry();
    // The negated comparisons also reject NaN sizes.
    if (count == 0 || !(g.columnWidth > 0) || !(g.rowHeight > 0)) return std::nullopt;
    // Beside the wheels a finger still turns the nearest one.
    const double index = std::floor((x - g.left) / g.columnWidth);
    // For example, with left 40 and column width 80, x = 10 gives floor(−0.375) = −1, which clamps
    // to column 0.
    return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
}

double DatePicker::shownOffset() const {
    if (settleTick_ == 0) return dragOffset_;
    const double duration = std::min(
        kLongestGlide, kGlideSeconds + kGlideSecondsPerRow * std::fabs(glideFrom_) / std::max(1.0, geometry().rowHeight));
    const double progress = std::clamp((ca::currentMediaTime() - glideStart_) / duration, 0.0, 1.0);
    // progress is clamped to 1, so the offset becomes exactly zero at the end. tick relies on that
    // exact zero to stop.
    return glideFrom_ * (1 - easeOut(progress));
}

void DatePicker::drawRect(const cg::Rect&) {
    auto context = cg::currentContext();
    if (!context) return;
    const auto wheels = datePickerWheels(datePickerMode, date_, minuteInterval);
    if (wheels.empty()) return;
    const cg::Size size = bounds().size;
    const Geometry g = geometry();
    if (!(g.rowHeight > 0)) return;
    const double middleTop = g.top + g.rowHeight * kRowsEachSide;
    context->saveGState();
    context->clipToRect(cg::RectMake(0, 0, size.width, size.height));
    // The lines that frame the chosen row.
    context->setRGBStrokeColor(kLineGrey, kLineGrey, kLineGrey, 1);
    context->setLineWidth(0.5);
    context->strokeLineSegments({{0, middleTop}, {size.width, middleTop}, {0, middleTop + g.rowHeight},
                                 {size.width, middleTop + g.rowHeight}});
    const auto font = Font::systemFontOfSize(kFontSize).ctFont();
    for (std::size_t c = 0; c < wheels.size(); ++c) {
        // A moving wheel shows whole rows turned by how far it moved, the
        // rest as a shift of the rows.
        const double offset = movingColumn_ == c ? shownOffset() : 0;
        const long whole = std::lround(offset / g.rowHeight);
        // For example, an offset of 50 with rows of 36 gives whole = 1 and shift 14. Each row then
        // shows the text one row earlier, moved down 14 points.
        const double shift = offset - static_cast<double>(whole) * g.rowHeight;
        // At rest the wheel shows its five rows; moving, the rows coming in
        // at the edges too.
        const long reach = offset == 0 ? kRowsEachSide : kRowsEachSide + 1;
        for (long row = -reach; row <= reach; ++row) {
            const std::string text = wheels[c].textAt(row - whole);
            const double y = middleTop + g.rowHeight * static_cast<double>(row) + shift;
            // The distance is capped at 1 / 0.3 rows so the alpha below never goes negative. One
            // row from the middle gives alpha 0.7.
            const double distance = std::min(std::fabs(y - middleTop) / g.rowHeight, 1.0 / kFadePerRow);
            const double grey = distance < 0.5 ? kChosenGrey : kOtherGrey;
            context->setRGBFillColor(grey, grey, grey, std::max(0.0, 1.0 - kFadePerRow * distance));
            const cg::Size textSize = ct::sizeWithFont(text, font);
            ct::drawAtPoint(*context, text,
                            {g.left + g.columnWidth * static_cast<double>(c) + (g.columnWidth - textSize.width) / 2,
                             y + (g.rowHeight - textSize.height) / 2},
                            font);
        }
    }
    context->restoreGState();
}

bool DatePicker::beginTrackingWithTouch(Touch& touch, const Event*) {
    stopGliding();
    const cg::Point p = touch.locationInView(self<View>());
    movingColumn_ = columnAt(p.x);
    // Returning false means no tracking starts outside any wheel.
    if (!movingColumn_) return false;
    touchStartY_ = lastY_ = p.y;
    lastTime_ = ca::currentMediaTime();
    velocity_ = 0;
    dragOffset_ = 0;
    dragged_ = false;
    return true;
}

bool DatePicker::continueTrackingWithTouch(Touch& touch, const Event*) {
    const double y = touch.locationInView(self<View>()).y;
    // dragged_ stays set once the finger has moved more than 8 points, so later returning near the
    // start still counts as a drag.
    if (std::fabs(y - touchStartY_) > kTapSlop) dragged_ = true;
    const double now = ca::currentMediaTime();
    // Velocity updates only when time has advanced, which avoids dividing by zero.
    if (now > lastTime_) velocity_ = (y - lastY_) / (now - lastTime_);
    lastY_ = y;
    lastTime_ = now;
    // Until the slop is passed the rows stay still, so a tap does not jiggle them.
    dragOffset_ = dragged_ ? y - touchStartY_ : 0;
    setNeedsDisplay();
    return true;
}

void DatePicker::endTrackingWithTouch(Touch& touch, const Event*) {
    if (!movingColumn_) return;
    const std::size_t column = *movingColumn_;
    const Geometry g = geometry();
    const double y = touch.locationInView(self<View>()).y;
    const double offset = dragOffset_;
    dragOffset_ = 0;
    if (!dragged_) {
        // A tap: the row under the finger comes to the middle.
        const long row = static_cast<long>(std::floor((y - g.top) / g.rowHeight)) - kRowsEachSide;
        if (row != 0 && std::labs(row) <= kRowsEachSide) turn(column, row, static_cast<double>(row) * g.rowHeight);
        else movingColumn_.reset();
        return;
    }
    const double throwSpeed = ca::currentMediaTime() - lastTime_ > kStillAfter ? 0 : velocity_;
    // Rows moved down show earlier values.
    const long rows = std::lround((offset + throwSpeed * kFlingSeconds) / g.rowHeight);
    turn(column, -rows, offset - static_cast<double>(rows) * g.rowHeight);
}

void DatePicker::cancelTrackingWithEvent(const Event*) {
    if (!movingColumn_) return;
    const double offset = dragOffset_;
    dragOffset_ = 0;
    // A cancelled touch only glides back; the date stays as it was.
    glideFrom(*movingColumn_, offset);
}

bool DatePicker::turnByWheel(const cg::Point& location, double distance) {
    const auto column = columnAt(location.x);
    if (!column || distance == 0 || isTracking()) return false;
    const double rowHeight = geometry().rowHeight;
    // Every nonzero distance turns at least one row in its direction. For example, a distance of
    // 10 with rows of 36 rounds to 0 and is raised to 1.
    const long rows = std::max(1L, std::lround(std::fabs(distance) / rowHeight)) * (distance > 0 ? 1 : -1);
    turn(*column, rows, static_cast<double>(rows) * rowHeight);
    return true;
}

void DatePicker::turn(std::size_t column, long rows, double seenOffset) {
    // Holding a strong reference keeps the picker alive while value-changed handlers run.
    auto keep = self<DatePicker>();
    const ns::Date before = date_;
    setDate(turnDatePickerWheel(date_, datePickerMode, minuteInterval, column, rows));
    glideFrom(column, seenOffset);
    // Value-changed is sent only when the clamped date changed, so turning past a bound sends
    // nothing.
    if (date_.timeIntervalSince1970() != before.timeIntervalSince1970())
        sendActionsForControlEvents(ControlEventValueChanged);
}

void DatePicker::glideFrom(std::size_t column, double offset) {
    stopGliding();
    setNeedsDisplay();
    // Offsets under half a point end without a glide, leaving movingColumn_ as stopGliding left
    // it.
    if (std::fabs(offset) < 0.5) return;
    movingColumn_ = column;
    glideFrom_ = offset;
    glideStart_ = ca::currentMediaTime();
    tick();
}

void DatePicker::tick() {
    // The frame captures a weak pointer so a pending frame never keeps the picker alive.
    std::weak_ptr<DatePicker> weak = self<DatePicker>();
    settleTick_ = mainloop::performAfter(kFrameSeconds, [weak] {
        auto picker = weak.lock();
        if (!picker) return;
        picker->setNeedsDisplay();
        if (picker->shownOffset() == 0) {
            picker->settleTick_ = 0;
            picker->movingColumn_.reset();
            return;
        }
        // Each frame stores a new handle in settleTick_, so stopGliding and the destructor always
        // cancel the latest one.
        picker->tick();
    });
}

void DatePicker::stopGliding() {
    if (settleTick_) mainloop::cancel(settleTick_);
    settleTick_ = 0;
    // movingColumn_ is kept during tracking so that setDate, called from turn, does not drop the
    // finger's column.
    if (!isTracking()) movingColumn_.reset();
}

}  // namespace ui
