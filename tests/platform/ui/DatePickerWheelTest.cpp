// The date wheel shows the chosen value of each field on its middle row
// with its neighbours around it, wrapping at the ends of each field's
// range and stepping by the minute interval; a finger turns it by a tap on
// a row, a slow drag or a throw, and the mouse wheel by rows, each turn
// sending value-changed.
#include <gtest/gtest.h>

#include "platform/foundation/Calendar.h"
#include "platform/ui/Application.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TouchDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/Harness.h"

namespace {

using Columns = std::vector<std::vector<std::string>>;

ns::Date at(int year, int month, int day, int hour, int minute) {
    return *ns::Calendar::currentCalendar().dateFromComponents({year, month, day, hour, minute, 0, std::nullopt});
}

TEST(DatePickerWheel, EachModeShowsItsFieldsAroundTheChosenValue) {
    struct Case {
        const char* what;
        ui::DatePickerMode mode;
        long interval;
        ns::Date date;
        Columns columns;
    };
    const std::vector<Case> cases{
        {"a time", ui::DatePickerMode::Time, 1, at(2026, 5, 28, 7, 30),
         {{"05", "06", "07", "08", "09"}, {"28", "29", "30", "31", "32"}}},
        {"wrapping at midnight", ui::DatePickerMode::Time, 1, at(2026, 5, 28, 23, 59),
         {{"21", "22", "23", "00", "01"}, {"57", "58", "59", "00", "01"}}},
        {"a minute interval", ui::DatePickerMode::Time, 15, at(2026, 5, 28, 0, 20),
         {{"22", "23", "00", "01", "02"}, {"45", "00", "15", "30", "45"}}},
        {"a date", ui::DatePickerMode::Date, 1, at(2026, 1, 1, 12, 0),
         {{"2024", "2025", "2026", "2027", "2028"}, {"11", "12", "01", "02", "03"}, {"30", "31", "01", "02", "03"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto picker = ui::DatePicker::create(cg::RectMake(0, 0, 320, 216));
        picker->datePickerMode = c.mode;
        picker->minuteInterval = c.interval;
        picker->setDate(c.date);
        EXPECT_EQ(picker->wheelTexts(), c.columns);
    }
}

TEST(DatePickerWheel, TurningMonthAndYearKeepsTheDayInTheMonth) {
    EXPECT_EQ(ui::turnDatePickerWheel(at(2026, 1, 31, 9, 0), ui::DatePickerMode::Date, 1, 1, 1), at(2026, 2, 28, 9, 0));
    EXPECT_EQ(ui::turnDatePickerWheel(at(2024, 2, 29, 9, 0), ui::DatePickerMode::Date, 1, 0, 1), at(2025, 2, 28, 9, 0));
    // A wheel carries nothing into its neighbour.
    EXPECT_EQ(ui::turnDatePickerWheel(at(2026, 5, 28, 23, 59), ui::DatePickerMode::Time, 1, 1, 2), at(2026, 5, 28, 23, 1));
}

TEST(DatePickerWheel, TapDragThrowAndMouseWheelTurnTheTimeAndSendTheAction) {
    using keelbox::test::advance;
    ui::Application::sharedApplication();
    auto window = ui::Window::create(cg::RectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
    // As in the Wi-Fi timer's popover: 220 high under a 41-point title.
    auto picker = ui::DatePicker::create(cg::RectMake(0, 41, 320, 220));
    picker->datePickerMode = ui::DatePickerMode::Time;
    picker->setDate(at(2026, 5, 28, 7, 30));
    window->addSubview(picker);
    int changes = 0;
    picker->addTarget(nullptr, "changed", [&](ui::Control&) { ++changes; }, ui::ControlEventValueChanged);
    auto hourMinute = [&] {
        auto c = ns::Calendar::currentCalendar().components(picker->date());
        return std::make_pair(*c.hour, *c.minute);
    };
    // Rows of 36 points; the middle row's centre at y 41 + 110; the hour
    // wheel's centre at x 120, the minute wheel's at x 200.
    const double middle = 41 + 110, row = 36, hourX = 120, minuteX = 200;
    ui::TouchDriver finger(advance);

    finger.tap(window, {minuteX, middle + row});
    advance(1);
    EXPECT_EQ(hourMinute(), std::make_pair(7, 31));
    finger.tap(window, {hourX, middle - 2 * row});
    advance(1);
    EXPECT_EQ(hourMinute(), std::make_pair(5, 31));
    EXPECT_EQ(changes, 2);

    // A slow drag two rows down, held before letting go: two earlier hours.
    finger.down(window, {hourX, middle});
    for (int i = 1; i <= 8; ++i) {
        finger.moveTo({hourX, middle + 9.0 * i});
        advance(0.05);
    }
    advance(0.3);
    finger.up();
    EXPECT_FALSE(picker->wheelTexts().empty());
    advance(1);
    EXPECT_EQ(hourMinute(), std::make_pair(3, 31));
    EXPECT_FALSE(picker->isSettling());
    EXPECT_EQ(changes, 3);

    // A quick throw one row up runs on for more than the row moved.
    finger.drag(window, {hourX, middle}, {hourX, middle - row}, 0.05, 5);
    EXPECT_TRUE(picker->isSettling());
    advance(1);
    EXPECT_FALSE(picker->isSettling());
    EXPECT_GT(hourMinute().first, 4);
    EXPECT_EQ(changes, 4);

    // The mouse wheel: a notch further down the minutes, then back.
    const int hour = hourMinute().first;
    EXPECT_TRUE(picker->turnByWheel({minuteX, 110}, 40));
    EXPECT_EQ(hourMinute(), std::make_pair(hour, 32));
    EXPECT_TRUE(picker->turnByWheel({minuteX, 110}, -40));
    EXPECT_EQ(hourMinute(), std::make_pair(hour, 31));
    EXPECT_EQ(changes, 6);
}

}  // namespace
