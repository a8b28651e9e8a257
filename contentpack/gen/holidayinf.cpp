// Holiday.inf: the national holidays of Japan as the law defines them, in the sections of the
// calendar's holiday file. Fixed days and equinoxes with their substitute Mondays, the Monday
// rules from 2000 and 2003, the changes of 2007, 2016, 2019 and 2020 with their START and END
// months, the one-off days of 2019 to 2021, and per year the days the sections cannot express
// (citizens' holidays between two holidays, and substitute days that fall after another
// holiday since 2007).
#include <sstream>

#include "content/calendarmath.h"
#include "contentpack/gen/content.h"
#include "contentpack/gen/holidayfile.h"

namespace gen {
namespace {

constexpr int kFirstYear = 1989, kLastYear = 2099;

struct Section {
    const char* name;
    const char* comment;
    const char* lines;
    const char* start = nullptr;
    const char* end = nullptr;
};

const Section kSections[] = {
    {"MONDAY_MAKE-UP_HOLIDAY", "Fixed days and the equinoxes (00); a Sunday makes the Monday a holiday",
     "1=01\n2=11\n3=00\n4=29\n5=03,05\n9=00\n11=03,23\n"},
    {"MONDAY_MAKE-UP_HOLIDAY1", "Coming of Age Day on 15 January", "1=15\n", "1989/01", "1999/01"},
    {"MONDAY_MAKE-UP_HOLIDAY2", "Marine Day on 20 July", "7=20\n", "1996/07", "2002/07"},
    {"MONDAY_MAKE-UP_HOLIDAY3", "Respect for the Aged Day on 15 September", "9=15\n", "1989/09", "2002/09"},
    {"MONDAY_MAKE-UP_HOLIDAY4", "Health and Sports Day on 10 October", "10=10\n", "1989/10", "1999/10"},
    {"MONDAY_MAKE-UP_HOLIDAY5", "The Emperor's Birthday on 23 December", "12=23\n", "1989/12", "2018/12"},
    {"MONDAY_MAKE-UP_HOLIDAY6", "The Emperor's Birthday on 23 February", "2=23\n", "2020/02", "9999/02"},
    {"MONDAY_MAKE-UP_HOLIDAY7", "Greenery Day on 4 May", "5=04\n", "2007/05", "9999/05"},
    {"MONDAY_MAKE-UP_HOLIDAY8", "Mountain Day on 11 August", "8=11\n", "2016/08", "2019/08"},
    {"MONDAY_MAKE-UP_HOLIDAY9", "Mountain Day on 11 August", "8=11\n", "2022/08", "9999/08"},
    {"MONDAY_MAKE-UP_HOLIDAY10", "Mountain Day moved for the Olympic Games", "8=08\n", "2021/08", "2021/08"},
    {"HOLIDAY", "2019: the enthronement (1 May, 22 October) and the citizens' holidays beside it",
     "4=30\n5=01,02\n10=22\n", "2019/04", "2019/10"},
    {"HOLIDAY1", "2020: Marine Day, Sports Day and Mountain Day moved for the Olympic Games", "7=23,24\n8=10\n",
     "2020/07", "2020/08"},
    {"HOLIDAY2", "2021: Marine Day and Sports Day moved for the Olympic Games", "7=22,23\n", "2021/07", "2021/07"},
    {"HAPPYMONDAY", "Coming of Age Day, the second Monday of January", "1=2,1\n", "2000/01", "9999/01"},
    {"HAPPYMONDAY1", "Health and Sports Day, the second Monday of October", "10=2,1\n", "2000/10", "2019/10"},
    {"HAPPYMONDAY2", "Sports Day, the second Monday of October", "10=2,1\n", "2022/10", "9999/10"},
    {"HAPPYMONDAY3", "Marine Day, the third Monday of July", "7=3,1\n", "2003/07", "2019/07"},
    {"HAPPYMONDAY4", "Marine Day, the third Monday of July", "7=3,1\n", "2022/07", "9999/07"},
    {"HAPPYMONDAY5", "Respect for the Aged Day, the third Monday of September", "9=3,1\n", "2003/09", "9999/09"},
};

int NthMonday(int year, int month, int n)
{
    const int first = calendar::GetFirstWeekday(year, month);
    return 1 + (8 - first) % 7 + 7 * (n - 1);
}

// The days of one year that the sections above cannot give, by month.
std::string YearSection(int year)
{
    std::string may, september;
    const int may3 = calendar::GetWeekday(year, 5, 3), may4 = calendar::GetWeekday(year, 5, 4);
    // Until 2006 the 4th of May between two holidays is a holiday unless it is a Sunday (or
    // already the Monday after the 3rd).
    if (year <= 2006 && may4 != 0 && may4 != 1) may = WeekdayItem(year, 5, 4);
    // Since 2007 a holiday on a Sunday makes the next day that is no holiday a holiday.
    if (year >= 2007 && (may3 == 0 || may4 == 0)) may = WeekdayItem(year, 5, 6);
    // A day between Respect for the Aged Day and the autumn equinox.
    if (year >= 2003 && NthMonday(year, 9, 3) + 2 == calendar::GetEquinoxDay(year, 9))
        september = WeekdayItem(year, 9, NthMonday(year, 9, 3) + 1);
    std::string out;
    if (!may.empty()) out += "5=" + may + "\n";
    if (!september.empty()) out += "9=" + september + "\n";
    return out;
}

}  // namespace

void WriteHolidayFile(const std::string& path)
{
    std::ostringstream file;
    file << "; National holidays of Japan for the calendars of Kolaju.\n"
            "; Day lists: two digits per day (00 is the equinox day); weekday lists: ordinal,weekday\n"
            "; (0 = Sunday). START and END give the months in which a section applies.\n\n";
    for (const Section& s : kSections) file << "; " << s.comment << "\n[" << s.name << "]\n" << s.lines << "\n";
    file << "[START]\n";
    for (const Section& s : kSections)
        if (s.start) file << s.name << "=" << s.start << "\n";
    file << "\n[END]\n";
    for (const Section& s : kSections)
        if (s.end) file << s.name << "=" << s.end << "\n";
    file << "\n; Citizens' holidays and substitute days after another holiday, per year.\n";
    for (int year = kFirstYear; year <= kLastYear; ++year)
        if (std::string days = YearSection(year); !days.empty()) file << "[" << year << "]\n" << days << "\n";
    WriteProfileText(path, file.str());
}

}  // namespace gen
