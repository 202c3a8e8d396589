/*
 * Describes the picker's wheels as plain numbers and turns one of them. datePickerWheels reads the
 * date's components from the current calendar and builds, per mode, each wheel's value, step and
 * wrapping range. turnDatePickerWheel rebuilds those same wheels, moves one by whole rows with
 * valueAt, writes the result into the date's components and builds a date again, pulling the day
 * back when it runs past the month.
 */
#include "platform/ui/DatePickerWheels.h"

#include <algorithm>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Format.h"

namespace ui {

namespace {

constexpr long kLongestMinuteInterval = 30;
constexpr int kYearsEachWay = 100;

}  // namespace

// Example: an hour wheel (0..23, step 1) at 1 turned by -3 gives (1 - 3) % 24 = -2, then (-2 + 24)
// % 24 = 22. Adding span before the second modulo keeps a negative remainder in range.
int DatePickerWheel::valueAt(long rows) const {
    const long span = highest - lowest + 1;
    const long moved = (static_cast<long>(value - lowest) + rows * step) % span;
    return lowest + static_cast<int>((moved + span) % span);
}

std::string DatePickerWheel::textAt(long rows) const { return ns::format(format, valueAt(rows)); }

std::vector<DatePickerWheel> datePickerWheels(DatePickerMode mode, const ns::Date& date, long minuteInterval) {
    using C = ns::DateComponents;
    const auto c = ns::Calendar::currentCalendar().components(date);
    // The interval is held to 1..30, so 0 becomes 1 and 45 becomes 30. The minute value is rounded
    // down to a multiple of it, so 47 with step 15 gives 45.
    const int minuteStep = static_cast<int>(std::clamp<long>(minuteInterval, 1, kLongestMinuteInterval));
    const int year = c.year.value_or(2000);
    const DatePickerWheel hour{&C::hour, c.hour.value_or(0), 1, 0, 23, "%02d"};
    const DatePickerWheel minute{&C::minute, c.minute.value_or(0) / minuteStep * minuteStep, minuteStep, 0, 59,
                                 "%02d"};
    const DatePickerWheel month{&C::month, c.month.value_or(1), 1, 1, 12, "%02d"};
    const DatePickerWheel day{&C::day, c.day.value_or(1), 1, 1, 31, "%02d"};
    switch (mode) {
        case DatePickerMode::Time:
        case DatePickerMode::CountDownTimer: return {hour, minute};
        case DatePickerMode::Date:
            return {{&C::year, year, 1, year - kYearsEachWay, year + kYearsEachWay, "%d"}, month, day};
        case DatePickerMode::DateAndTime: break;
    }
    return {month, day, hour, minute};
}

ns::Date turnDatePickerWheel(const ns::Date& date, DatePickerMode mode, long minuteInterval, std::size_t column,
                             long rows) {
    const auto wheels = datePickerWheels(mode, date, minuteInterval);
    // A column the mode does not have, or a turn of zero rows, gives back the date unchanged.
    if (column >= wheels.size() || rows == 0) return date;
    const auto calendar = ns::Calendar::currentCalendar();
    auto c = calendar.components(date);
    // The weekday is cleared so it cannot contradict the new day.
    c.weekday.reset();
    const DatePickerWheel& wheel = wheels[column];
    c.*wheel.field = wheel.valueAt(rows);
    // The 31st of a shorter month stays in that month, on its last day.
    const int month = c.month.value_or(1);
    for (;;) {
        auto made = calendar.dateFromComponents(c);
        // When the calendar cannot build the components, the date stays as it was.
        if (!made) return date;
        if (calendar.components(*made).month.value_or(month) == month || c.day.value_or(1) <= 28) return *made;
        c.day = c.day.value_or(1) - 1;
    }
}

}  // namespace ui
