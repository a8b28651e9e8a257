/*
 * Gregorian date arithmetic that counts days forward from Monday 1 January 1900 and reduces the
 * count modulo 7 to get weekdays, with an approximate formula for equinox days.
 */
#include "content/calendarmath.h"

#include <cstdint>

namespace calendar {
namespace {

// Leap years among the years 1..n.
std::int64_t LeapYearsUpTo(std::int64_t n) { return n / 4 - n / 100 + n / 400; }

// Keeps the result in 0..6 for negative values too; for example, -1 % 7 is -1, then +7 gives 6,
// and % 7 leaves 6.
int Mod7(std::int64_t v) { return int(((v % 7) + 7) % 7); }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int GetDaysInMonth(int year, int month)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    case 2: return IsLeapYear(year) ? 29 : 28;
    default: return month;
    }
}

int GetFirstWeekday(int year, int month)
{
    std::int64_t days = 1;  // 1 January 1900 was a Monday
    if (year > 1900) {
        const std::int64_t years = std::int64_t(year) - 1900;
        // Adds the leap days of the years 1900..year-1. Worked for 1901: 1 + 365 + (460 - 460) =
        // 366, and 366 mod 7 = 2, a Tuesday.
        days += 365 * years + LeapYearsUpTo(std::int64_t(year) - 1) - LeapYearsUpTo(1899);
    }
    for (int m = 1; m < month && m <= 12; ++m) days += GetDaysInMonth(year, m);
    return Mod7(days);
}

int GetWeekday(int year, int month, int day)
{
    return Mod7(std::int64_t(day) - 1 + GetFirstWeekday(year, month));
}

int GetEquinoxDay(int year, int month)
{
    const double base = month == 3 ? 20.8431 : month == 9 ? 23.2488 : 0;
    if (base == 0) return 0;
    const std::int64_t n = std::int64_t(year) - 1980;
    // Whole part toward zero of base + 0.242194 n - trunc(n / 4).
    return int(std::int64_t(base + 0.242194 * double(n) - double(n / 4)));
}

}  // namespace calendar
