// The date picker's wheels as numbers: which fields a mode shows, the value
// each wheel stands at, the texts of the rows around it, and the date after
// one wheel was turned by whole rows (each wheel wraps within its own
// range and carries nothing into its neighbours, as on the phone).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/DateComponents.h"

namespace ui {

enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

struct DatePickerWheel {
    std::optional<int> ns::DateComponents::*field;
    int value;
    int step;
    int lowest;
    int highest;
    const char* format;

    // The value `rows` rows away, wrapping in the range.
    int valueAt(long rows) const;
    std::string textAt(long rows) const;
};

std::vector<DatePickerWheel> datePickerWheels(DatePickerMode mode, const ns::Date& date, long minuteInterval);

// The date with wheel `column` turned by `rows` (positive: later values).
// A day beyond the month's end stops at its last day.
ns::Date turnDatePickerWheel(const ns::Date& date, DatePickerMode mode, long minuteInterval, std::size_t column,
                             long rows);

}  // namespace ui
