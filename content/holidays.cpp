/*
 * Parses a holiday profile file into per-day flags for one month. ReadHolidays walks the section
 * families in a fixed order. Each ReadSection checks that the section exists and falls within its
 * START/END window, then parses the month's value as a day list or a weekday list. Flags are only
 * ever set, never cleared, so a caller must clear them first.
 */
#include "content/holidays.h"

#include <cctype>
#include <string_view>

#include "content/calendarmath.h"
#include "content/profilefile.h"

namespace {

constexpr std::size_t kValueBuffer = 128;  // a month's list: at most 127 characters

struct YearMonth {
    int year = 0;
    int month = 0;
};

// "yyyy/mm". Any other form reads as 0000/00.
YearMonth ParseYearMonth(std::string_view v)
{
    // "2005/03" gives {2005, 3}; "2005/3" or "2005-03" gives {0, 0}.
    if (v.size() != 7 || v[4] != '/') return {};
    for (std::size_t i : {0, 1, 2, 3, 5, 6})
        if (!std::isdigit(static_cast<unsigned char>(v[i]))) return {};
    return {(v[0] - '0') * 1000 + (v[1] - '0') * 100 + (v[2] - '0') * 10 + (v[3] - '0'), (v[5] - '0') * 10 + (v[6] - '0')};
}

bool Applies(const CProfileFile& file, const std::string& section, int year, int month)
{
    const YearMonth start = ParseYearMonth(file.GetString("START", section, "0000/00", kValueBuffer));
    // A missing or malformed START makes the section apply in every month.
    if (start.month == 0) return true;
    // A missing END reads as year 0, so a section with a valid START but no END never applies.
    const YearMonth end = ParseYearMonth(file.GetString("END", section, "0000/00", kValueBuffer));
    // Year and month are compared separately, not as one date.
    return start.year <= year && year <= end.year && start.month <= month && month <= end.month;
}

// A decimal number with leading blanks; -1 when the text holds no digits.
int ParseNumber(std::string_view s)
{
    // " 5" gives 5, and "", "  " or "a1" gives -1.
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i == s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
    int n = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) n = n * 10 + (s[i] - '0');
    return n;
}

void ApplyDayList(std::string_view list, int year, int month, HolidayFlags& flags)
{
    // Entries begin every 3 characters, and each needs its 2 digits. "03,21,23" reads positions 0,
    // 3 and 6. Day -1 and days above 31 are ignored.
    for (std::size_t pos = 0; pos + 2 <= list.size(); pos += 3) {
        int day = ParseNumber(list.substr(pos, 2));
        if (day == 0) day = calendar::GetEquinoxDay(year, month);
        if (day >= 1 && day <= 31) flags[std::size_t(day)] = true;
    }
}

void ApplyWeekdayList(std::string_view list, int year, int month, HolidayFlags& flags)
{
    const int first = calendar::GetFirstWeekday(year, month);
    for (std::size_t pos = 0; pos + 3 <= list.size(); pos += 4) {
        // The ordinal is one digit at pos and the weekday one digit at pos + 2, so "2,1,3,1" reads
        // entries at 0 and 4.
        const int n = ParseNumber(list.substr(pos, 1));
        const int w = ParseNumber(list.substr(pos + 2, 1));
        if (n < 0 || w < 0 || w > 6) continue;
        // Say the 1st is a Wednesday (first 3) and the entry asks for the second Monday (n 2, w
        // 1). Then 14 - 3 + 1 - 6 = 6, and since first > w the result is 13.
        int day = 7 * n - first + w - 6;
        if (first > w) day += 7;
        if (day >= 1 && day <= 31) flags[std::size_t(day)] = true;
    }
}

enum class Format { DayList, DayListWithSubstitute, WeekdayList };

// Reads one section; false when it is missing or empty (which ends its family).
bool ReadSection(const CProfileFile& file, const std::string& section, Format format, int year, int month,
                 HolidayFlags& flags)
{
    // A missing or empty section ends its family. A section outside its window returns true, so
    // the family goes on.
    if (file.GetSectionSize(section, kValueBuffer) == 0) return false;
    if (!Applies(file, section, year, month)) return true;
    const std::string list = file.GetString(section, std::to_string(month), "", kValueBuffer);
    if (format == Format::WeekdayList) {
        ApplyWeekdayList(list, year, month, flags);
        return true;
    }
    ApplyDayList(list, year, month, flags);
    // Every flag set so far counts, including those from earlier sections of the family. Day 31 is
    // skipped, so index 32 is never touched.
    if (format == Format::DayListWithSubstitute)
        for (int d = 1; d <= 30; ++d)
            if (flags[std::size_t(d)] && calendar::GetWeekday(year, month, d) == 0) flags[std::size_t(d) + 1] = true;
    return true;
}

void ReadFamily(const CProfileFile& file, const std::string& name, Format format, int year, int month,
                HolidayFlags& flags)
{
    // Without the unnumbered section, no numbered one is read.
    if (!ReadSection(file, name, format, year, month, flags)) return;
    // HOLIDAY, HOLIDAY1, HOLIDAY2 ... are read in turn; if HOLIDAY1 is missing, HOLIDAY2 is never
    // read.
    for (int n = 1; ReadSection(file, name + std::to_string(n), format, year, month, flags); ++n) {
    }
}

}  // namespace

void ReadHolidays(const CProfileFile& file, int year, int month, HolidayFlags& flags)
{
    ReadFamily(file, "MONDAY_MAKE-UP_HOLIDAY", Format::DayListWithSubstitute, year, month, flags);
    ReadFamily(file, "HOLIDAY", Format::DayList, year, month, flags);
    ReadFamily(file, "HAPPYMONDAY", Format::WeekdayList, year, month, flags);
    // The year's section, such as "2009", is a single section and not a family.
    ReadSection(file, std::to_string(year), Format::WeekdayList, year, month, flags);
}

void ReadHolidayFile(const std::string& path, int year, int month, HolidayFlags& flags)
{
    CProfileFile file;
    // A failed Load leaves flags unchanged.
    if (file.Load(path)) ReadHolidays(file, year, month, flags);
}
