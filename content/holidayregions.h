// The countries and regions whose holidays the calendar knows, each with its holiday file in
// the calendar folder: Japan's is "Holiday.inf", every other "Holiday-<code>.inf" (for example
// "Holiday-DE-BY.inf"). Codes are ISO 3166 country codes, with the region after a dash; a
// country's own code names its nationwide table.
//
// A calendar object keeps the code of its table (property "HolidayRegion"); an object stored
// without one has Japan's holidays. Templates write "auto": the calendar then takes the user's
// table (the user setting, else the locale's country) and the locale's first day of the week.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct HolidayCountry {
    const char* code;  // "DE"
    unsigned nameId;   // string: the country's name
};

struct HolidayRegion {
    const char* code;     // "DE-BY"; the country's code for its nationwide table
    const char* country;  // "DE"
    unsigned nameId;      // string: the region's name ("Nationwide" for the country's own table)
};

inline constexpr std::string_view kJapanHolidays = "JP";
inline constexpr std::string_view kAutoHolidays = "auto";

std::span<const HolidayCountry> HolidayCountries();
std::span<const HolidayRegion> HolidayRegions();
// The region of a code (exact, upper case), or null.
const HolidayRegion* FindHolidayRegion(std::string_view code);
// The table a country starts with: its nationwide one, or its first region.
const HolidayRegion* DefaultRegionOf(std::string_view country);
// The file name of a region's table in the calendar folder; empty for an unknown code.
std::string HolidayFileName(std::string_view code);

// The country of the locale (LC_ALL, LC_TIME, then LANG: "de_DE.UTF-8" gives "DE"), when it is
// one whose holidays the calendar knows; empty otherwise.
std::string LocaleHolidayCountry();
// Whether the locale's week starts on Monday (Germany, France, Spain, the United Kingdom).
bool LocaleWeekStartsMonday();
// The user's table: the user setting when it names a known region, else the locale's
// country, else Japan.
std::string UserHolidayRegion();

// The region of a calendar object from its stored value (none: Japan); "auto" takes the
// user's table and sets the Monday bit of the style from the locale.
std::string StoredHolidayRegion(const std::optional<std::string>& stored, std::uint32_t& style);
