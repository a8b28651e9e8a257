// Gregorian calendar arithmetic of the calendar objects. Weekdays are numbered 0 = Sunday to
// 6 = Saturday. Weekdays are counted from Monday 1 January 1900; years before 1900 are taken
// as 1900 (the calendars never show them).
#pragma once

namespace calendar {

bool IsLeapYear(int year);
// 28 to 31; a month outside 1..12 gives the month number unchanged.
int GetDaysInMonth(int year, int month);
// Weekday of the 1st of the month (a month outside 1..12 counts no months before it).
int GetFirstWeekday(int year, int month);
// (day - 1 + first weekday) mod 7, never negative.
int GetWeekday(int year, int month, int day);
// Day of the spring (March) or autumn (September) equinox by the usual approximation; 0 for
// any other month.
int GetEquinoxDay(int year, int month);

}  // namespace calendar
