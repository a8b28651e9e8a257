// The national holidays of one month, read from the holiday file of the calendar folder
// ("Holiday.inf", an initialisation file).
//
// Holiday sections come in families, read in this order: MONDAY_MAKE-UP_HOLIDAY[n] (day
// lists; a holiday on a Sunday makes the next day a holiday), HOLIDAY[n] (day lists),
// HAPPYMONDAY[n] (weekday lists), then the section named by the year (weekday list). A family
// starts with its unnumbered section and goes on with 1, 2, ... up to the first section that is
// missing or empty. The sections START and END give, per section name, the months "yyyy/mm" in
// which a section applies; a section without a START month always applies. In each section
// the key is the month number and the value the month's list:
//   day list:     "03,21,23" (two characters per day and a separator; 00 is the equinox day
//                 in March and September)
//   weekday list: "2,1,3,1" (ordinal and weekday 0 = Sunday .. 6 = Saturday: the second and
//                 the third Monday)
#pragma once

#include <array>
#include <string>

class CProfileFile;

// Flags indexed by day (1..31; index 0 unused).
using HolidayFlags = std::array<bool, 32>;

// Adds the holidays of (year, month) from the file to flags.
void ReadHolidays(const CProfileFile& file, int year, int month, HolidayFlags& flags);
// The same for the file at path; a missing or unreadable file adds nothing.
void ReadHolidayFile(const std::string& path, int year, int month, HolidayFlags& flags);
