// The date wheel: a date within optional bounds, a mode (time, date, both,
// count-down) and a minute interval. Programs set the date silently; a
// person turns the wheels and every turn that changes the date sends
// value-changed. It draws one column per field of the mode, the chosen
// values on the middle row between two lines, their neighbours fading above
// and below.
//
// A finger turns the wheel under it: a drag moves the rows with the finger
// and, let go, the wheel runs on by the finger's speed and comes to rest
// with a whole row in the middle; a tap on a row above or below the middle
// turns that row into the middle. The mouse wheel turns by rows. The rows
// glide into place rather than jump.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePickerWheels.h"
#include "platform/ui/MainLoop.h"

namespace ui {

class DatePicker : public Control {
public:
    using Control::Control;
    static std::shared_ptr<DatePicker> create(const cg::Rect& frame = {}) { return make<DatePicker>(frame); }
    ~DatePicker() override;

    DatePickerMode datePickerMode = DatePickerMode::DateAndTime;
    long minuteInterval = 1;
    std::optional<ns::Date> minimumDate;
    std::optional<ns::Date> maximumDate;

    const ns::Date& date() const { return date_; }
    // Clamped to the bounds; sends nothing.
    void setDate(const ns::Date& date, bool animated = false);
    // The user turns the wheels to a date: clamped, then value-changed.
    void spinTo(const ns::Date& date);
    // The mouse wheel at a point of the picker: `distance` points further
    // down the rows (positive: later values), at least a row per notch.
    // False when no wheel is there.
    bool turnByWheel(const cg::Point& location, double distance);

    void initWithFrame(const cg::Rect& frame) override;
    void drawRect(const cg::Rect& rect) override;
    // The texts of each column's rows, top to bottom (the middle one chosen).
    std::vector<std::vector<std::string>> wheelTexts() const;
    // Whether rows are still gliding into place.
    bool isSettling() const { return settleTick_ != 0; }

protected:
    bool beginTrackingWithTouch(Touch& touch, const Event* event) override;
    bool continueTrackingWithTouch(Touch& touch, const Event* event) override;
    void endTrackingWithTouch(Touch& touch, const Event* event) override;
    void cancelTrackingWithEvent(const Event* event) override;

private:
    struct Geometry {
        double rowHeight;
        double top;
        double columnWidth;
        double left;
    };
    Geometry geometry() const;
    std::size_t columnCount() const;
    std::optional<std::size_t> columnAt(double x) const;
    // Turns a column by whole rows: the date changes now (value-changed
    // when it did) and the rows glide from where they were seen.
    void turn(std::size_t column, long rows, double seenOffset);
    void glideFrom(std::size_t column, double offset);
    void tick();
    void stopGliding();
    double shownOffset() const;

    ns::Date date_;
    // The column a finger or a glide moves, and by how many points its rows
    // are shown below their resting place.
    std::optional<std::size_t> movingColumn_;
    double dragOffset_ = 0;
    double touchStartY_ = 0;
    double lastY_ = 0, lastTime_ = 0, velocity_ = 0;
    bool dragged_ = false;
    double glideFrom_ = 0, glideStart_ = 0;
    mainloop::Handle settleTick_ = 0;
};

}  // namespace ui
