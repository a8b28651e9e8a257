// Holiday-<code>.inf: the public holidays of Germany (nationwide, and each state's own table
// that adds its days to the nationwide ones), France, Spain (the days common to the whole
// country), the United States (federal holidays and the days on which they are observed) and
// the United Kingdom (England and Wales, Scotland, Northern Ireland, with substitute days),
// for every year from 2000 to 2060, in the sections of the calendar's holiday file.
//
// The days are computed from each country's published rules: Easter by the Gregorian computus
// and the days counted from it, n-th and last weekdays of a month, and the weekday a holiday
// moves to when it falls on a weekend. Days that happened once (jubilees, a state funeral, a
// holiday moved for one year) are rules of their own, each with its source. The written file
// is read back with the calendar's own reader and compared with the computed days, year by
// year, before the generator goes on.
//
// Sources:
//   Germany  the holiday laws of the states, as listed by the Federal Ministry of the Interior
//            ("Gesetzliche Feiertage", bmi.bund.de). Assumption Day in Bavaria is a holiday
//            in its communities with a mostly Catholic population, which hold most of the
//            state; days of single towns or communities (the Augsburg Peace Festival, Corpus
//            Christi in parts of Saxony and Thuringia) are left out.
//   France   Code du travail, article L3133-1 ("Jours fériés", service-public.fr).
//   Spain    Estatuto de los Trabajadores, article 37.2, and Real Decreto 2001/1983, article
//            45, with the yearly list of the Dirección General de Trabajo in the Boletín Oficial
//            del Estado: the days every autonomous community keeps. Days a community adds, or
//            moves from a Sunday to the Monday, differ between communities and are left out.
//   United States  5 U.S.C. 6103 (the federal holidays) and Executive Order 11582 (a holiday
//            on a Saturday is observed on the Friday before, on a Sunday on the Monday after),
//            as the Office of Personnel Management lists them (opm.gov, "Federal Holidays").
//            Inauguration Day is a holiday only around Washington and is left out.
//   United Kingdom  Banking and Financial Dealings Act 1971, schedule 1; St Andrew's Day Bank
//            Holiday (Scotland) Act 2007; the lists of gov.uk ("UK bank holidays"). A holiday
//            on a weekend brings a substitute day: the next weekday that is not a holiday.
#include <QDate>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/holidayregions.h"
#include "content/holidays.h"
#include "content/profilefile.h"
#include "contentpack/gen/content.h"
#include "contentpack/gen/holidayfile.h"
#include "contentpack/gen/paint.h"

namespace gen {
namespace {

constexpr int kFirstYear = 2000, kLastYear = 2060;
// A fixed day that is a holiday in this many consecutive years goes into a section of its own
// (readable, and short); the others are listed year by year.
constexpr int kMinRun = 10;
constexpr int kMonday = 1, kWednesday = 3, kThursday = 4;  // QDate's numbering

// Easter Sunday by the anonymous Gregorian computus.
QDate Easter(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    return QDate(y, (h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1);
}

// The n-th weekday of a month; n = 0 is the last.
QDate NthWeekday(int y, int month, int n, int weekday)
{
    if (n == 0) {
        QDate d(y, month, QDate(y, month, 1).daysInMonth());
        return d.addDays(-((d.dayOfWeek() - weekday + 7) % 7));
    }
    const QDate first(y, month, 1);
    return first.addDays((weekday - first.dayOfWeek() + 7) % 7 + 7 * (n - 1));
}

enum class Kind { Date, FromEaster, Weekday, BeforeNovember23 };

// One holiday of a country, built as Date(1, 1, "New Year's Day").In("BW BY").From(2018) ...
struct Rule {
    Kind kind = Kind::Date;
    int month = 0, day = 0, weekday = 0;  // Date: month and day; FromEaster: day is the offset;
                                          // Weekday: day is n (0 = the last)
    const char* name = "";
    std::string regions;  // region codes after the country's, blank-separated; empty: all
    int from = kFirstYear - 1, to = kLastYear + 1;
    std::set<int> movedIn;       // years in which a one-off rule stands in for this one
    bool weekendMoves = false;  // a weekend date brings an observed or substitute day

    Rule& In(std::string codes) { regions = " " + codes + " "; return *this; }
    Rule& From(int year) { from = year; return *this; }
    Rule& Only(int year) { from = to = year; return *this; }
    Rule& MovedIn(std::initializer_list<int> years) { movedIn = years; return *this; }
    Rule& Moves() { weekendMoves = true; return *this; }

    bool AppliesTo(const std::string& region) const
    {
        return regions.empty() || regions.find(" " + region + " ") != std::string::npos;
    }
    // The day in year y, or an invalid date.
    QDate DayIn(int y) const
    {
        if (y < from || y > to || movedIn.count(y)) return {};
        switch (kind) {
        case Kind::Date: return QDate(y, month, day);
        case Kind::FromEaster: return Easter(y).addDays(day);
        case Kind::Weekday: return NthWeekday(y, month, day, weekday);
        case Kind::BeforeNovember23: return QDate(y, 11, 22).addDays(-((QDate(y, 11, 22).dayOfWeek() - kWednesday + 7) % 7));
        }
        return {};
    }
};

Rule MakeRule(Kind kind, int month, int day, int weekday, const char* name)
{
    Rule r{};
    r.kind = kind, r.month = month, r.day = day, r.weekday = weekday, r.name = name;
    return r;
}
Rule Date(int month, int day, const char* name) { return MakeRule(Kind::Date, month, day, 0, name); }
Rule AfterEaster(int days, const char* name) { return MakeRule(Kind::FromEaster, 0, days, 0, name); }
Rule Weekday(int month, int n, int weekday, const char* name) { return MakeRule(Kind::Weekday, month, n, weekday, name); }

// How a holiday on a weekend is made up for.
enum class Weekend {
    Kept,          // not at all
    Nearest,       // Saturday: the Friday before; Sunday: the Monday after
    NextFreeDay,   // the next weekday that is no holiday
};

struct Country {
    const char* code;
    const char* name;
    Weekend weekend;
    std::vector<Rule> rules;
};

std::vector<Country> Countries()
{
    std::vector<Country> c;
    c.push_back({"DE", "Germany", Weekend::Kept, {
        Date(1, 1, "New Year's Day"),
        Date(1, 6, "Epiphany").In("BW BY ST"),
        Date(3, 8, "International Women's Day").In("BE").From(2019),
        Date(3, 8, "International Women's Day").In("MV").From(2023),
        AfterEaster(-2, "Good Friday"),
        AfterEaster(0, "Easter Sunday").In("BB"),
        AfterEaster(1, "Easter Monday"),
        Date(5, 1, "Labour Day"),
        // Berlin's holiday law for the 75th and the 80th anniversary of the end of the war.
        Date(5, 8, "Day of Liberation").In("BE").Only(2020),
        Date(5, 8, "Day of Liberation").In("BE").Only(2025),
        AfterEaster(39, "Ascension Day"),
        AfterEaster(49, "Whit Sunday").In("BB"),
        AfterEaster(50, "Whit Monday"),
        AfterEaster(60, "Corpus Christi").In("BW BY HE NW RP SL"),
        Date(8, 15, "Assumption Day").In("BY SL"),
        Date(9, 20, "World Children's Day").In("TH").From(2019),
        Date(10, 3, "Day of German Unity"),
        Date(10, 31, "Reformation Day").In("BB MV SN ST TH"),
        Date(10, 31, "Reformation Day").In("HB HH NI SH").From(2018),
        // The 500th anniversary of the Reformation: a holiday in every state by its own law.
        Date(10, 31, "Reformation Day, 500th anniversary").In("- BW BY BE HB HH HE NI NW RP SL SH").Only(2017),
        Date(11, 1, "All Saints' Day").In("BW BY NW RP SL"),
        MakeRule(Kind::BeforeNovember23, 0, 0, 0, "Day of Repentance and Prayer").In("SN"),
        Date(12, 25, "Christmas Day"),
        Date(12, 26, "Second Day of Christmas"),
    }});
    c.push_back({"FR", "France", Weekend::Kept, {
        Date(1, 1, "New Year's Day"),
        AfterEaster(1, "Easter Monday"),
        Date(5, 1, "Labour Day"),
        Date(5, 8, "Victory in Europe Day"),
        AfterEaster(39, "Ascension Day"),
        AfterEaster(50, "Whit Monday"),
        Date(7, 14, "National Day"),
        Date(8, 15, "Assumption Day"),
        Date(11, 1, "All Saints' Day"),
        Date(11, 11, "Armistice Day"),
        Date(12, 25, "Christmas Day"),
    }});
    c.push_back({"ES", "Spain", Weekend::Kept, {
        Date(1, 1, "New Year's Day"),
        Date(1, 6, "Epiphany"),
        AfterEaster(-2, "Good Friday"),
        Date(5, 1, "Labour Day"),
        Date(8, 15, "Assumption Day"),
        Date(10, 12, "National Day of Spain"),
        Date(11, 1, "All Saints' Day"),
        Date(12, 6, "Constitution Day"),
        Date(12, 8, "Immaculate Conception"),
        Date(12, 25, "Christmas Day"),
    }});
    c.push_back({"US", "the United States", Weekend::Nearest, {
        Date(1, 1, "New Year's Day").Moves(),
        Weekday(1, 3, kMonday, "Birthday of Martin Luther King, Jr."),
        Weekday(2, 3, kMonday, "Washington's Birthday"),
        Weekday(5, 0, kMonday, "Memorial Day"),
        Date(6, 19, "Juneteenth National Independence Day").From(2021).Moves(),
        Date(7, 4, "Independence Day").Moves(),
        Weekday(9, 1, kMonday, "Labor Day"),
        Weekday(10, 2, kMonday, "Columbus Day"),
        Date(11, 11, "Veterans Day").Moves(),
        Weekday(11, 4, kThursday, "Thanksgiving Day"),
        Date(12, 25, "Christmas Day").Moves(),
    }});
    c.push_back({"GB", "the United Kingdom", Weekend::NextFreeDay, {
        Date(1, 1, "New Year's Day").Moves(),
        Date(1, 2, "2nd January").In("SCT").Moves(),
        Date(3, 17, "St Patrick's Day").In("NIR").Moves(),
        AfterEaster(-2, "Good Friday"),
        AfterEaster(1, "Easter Monday").In("EAW NIR"),
        // Proclaimed one-off bank holidays (gov.uk): the royal wedding of 29 April 2011; the
        // early May bank holiday of 2020 moved to VE Day; the coronation of 8 May 2023.
        Date(4, 29, "Royal wedding").Only(2011),
        Weekday(5, 1, kMonday, "Early May bank holiday").MovedIn({2020}),
        Date(5, 8, "Early May bank holiday (VE Day)").Only(2020),
        Date(5, 8, "Coronation of King Charles III").Only(2023),
        // The spring bank holiday moved for the Golden (2002), Diamond (2012) and Platinum
        // (2022) Jubilees, each with a jubilee holiday beside it.
        Weekday(5, 0, kMonday, "Spring bank holiday").MovedIn({2002, 2012, 2022}),
        Date(6, 4, "Spring bank holiday").Only(2002),
        Date(6, 3, "Golden Jubilee").Only(2002),
        Date(6, 4, "Spring bank holiday").Only(2012),
        Date(6, 5, "Diamond Jubilee").Only(2012),
        Date(6, 2, "Spring bank holiday").Only(2022),
        Date(6, 3, "Platinum Jubilee").Only(2022),
        Date(7, 12, "Battle of the Boyne").In("NIR").Moves(),
        Weekday(8, 1, kMonday, "Summer bank holiday").In("SCT"),
        Weekday(8, 0, kMonday, "Summer bank holiday").In("EAW NIR"),
        // Proclaimed for the State Funeral of Queen Elizabeth II.
        Date(9, 19, "State Funeral of Queen Elizabeth II").Only(2022),
        Date(11, 30, "St Andrew's Day").In("SCT").From(2007).Moves(),
        Date(12, 25, "Christmas Day").Moves(),
        Date(12, 26, "Boxing Day").Moves(),
    }});
    return c;
}

using Days = std::map<QDate, std::string>;  // date -> names

void Add(Days& days, const QDate& date, const std::string& name)
{
    std::string& names = days[date];
    names += (names.empty() ? "" : ", ") + name;
}

bool IsWeekend(const QDate& d) { return d.dayOfWeek() >= 6; }

// The holidays of one year with the days that make up for those on a weekend (which may lie in
// the year before: New Year's Day on a Saturday is observed on 31 December).
Days YearOf(const Country& country, const std::string& region, int y)
{
    Days days;
    std::vector<const Rule*> moving;
    for (const Rule& r : country.rules) {
        const QDate d = r.DayIn(y);
        if (!d.isValid() || !r.AppliesTo(region)) continue;
        Add(days, d, r.name);
        if (r.weekendMoves && IsWeekend(d)) moving.push_back(&r);
    }
    for (const Rule* r : moving) {
        const QDate d = r->DayIn(y);
        QDate made = d;
        if (country.weekend == Weekend::Nearest) {
            made = d.addDays(d.dayOfWeek() == 6 ? -1 : 1);
        } else {
            do made = made.addDays(1);
            while (IsWeekend(made) || days.count(made));
        }
        Add(days, made, std::string(r->name) + (country.weekend == Weekend::Nearest ? " (observed)" : " (substitute day)"));
    }
    return days;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string DayAndMonth(const QDate& d)
{
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    return std::to_string(d.day()) + " " + kMonths[d.month() - 1];
}

// The writer: fixed days of long runs of years in HOLIDAY sections bounded by START and END,
// all other days in the section of their year.
std::string TableText(const std::string& title, const Days& days)
{
    std::map<std::pair<int, int>, std::set<int>> yearsOf;  // (month, day) -> years
    for (const auto& [d, names] : days) yearsOf[{d.month(), d.day()}].insert(d.year());
    struct Run { std::map<int, std::vector<int>> daysOfMonth; std::vector<std::string> names; };
    std::map<std::pair<int, int>, Run> runs;  // (first year, last year) -> its days
    std::set<QDate> inRuns;
    for (const auto& [monthDay, years] : yearsOf) {
        for (auto it = years.begin(); it != years.end();) {
            int last = *it;
            auto next = std::next(it);
            while (next != years.end() && *next == last + 1) last = *next++;
            if (last - *it + 1 >= kMinRun) {
                Run& run = runs[{*it, last}];
                run.daysOfMonth[monthDay.first].push_back(monthDay.second);
                const std::string& names = days.at(QDate(*it, monthDay.first, monthDay.second));
                if (std::find(run.names.begin(), run.names.end(), names) == run.names.end()) run.names.push_back(names);
                for (int y = *it; y <= last; ++y) inRuns.insert(QDate(y, monthDay.first, monthDay.second));
            }
            it = next;
        }
    }
    std::ostringstream out;
    out << "; Public holidays of " << title << ", " << kFirstYear << " to " << kLastYear << ", for the calendars of Kolaju.\n"
        << "; Written by kolaju_contentgen from each country's rules.\n"
        << "; Day lists: two digits per day. Weekday lists: ordinal,weekday (0 = Sunday), one pair per day.\n"
        << "; START and END give the years in which a section applies.\n\n";
    std::vector<std::string> names;
    int n = 0;
    for (const auto& [span, run] : runs) {
        const std::string name = n == 0 ? "HOLIDAY" : "HOLIDAY" + std::to_string(n);
        ++n;
        names.push_back(name);
        out << ";";
        for (const std::string& holiday : run.names) out << " " << holiday << ";";
        out << " " << span.first << " to " << span.second << "\n[" << name << "]\n";
        for (const auto& [month, list] : run.daysOfMonth) {
            out << month << "=";
            for (std::size_t i = 0; i < list.size(); ++i) out << (i ? "," : "") << TwoDigits(list[i]);
            out << "\n";
        }
        out << "\n";
    }
    // Months 01 to 12: a section applies in every month of its years.
    for (const bool start : {true, false}) {
        out << (start ? "[START]\n" : "[END]\n");
        std::size_t i = 0;
        for (const auto& [years, run] : runs)
            out << names[i++] << "=" << (start ? years.first : years.second) << (start ? "/01\n" : "/12\n");
        out << "\n";
    }
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        std::map<int, std::string> months;
        std::string comment;
        for (auto it = days.lower_bound(QDate(y, 1, 1)); it != days.end() && it->first.year() == y; ++it) {
            if (inRuns.count(it->first)) continue;
            std::string& list = months[it->first.month()];
            list += (list.empty() ? "" : ",") + WeekdayItem(y, it->first.month(), it->first.day());
            comment += (comment.empty() ? "" : "; ") + it->second + " " + DayAndMonth(it->first);
        }
        if (months.empty()) continue;
        out << "; " << comment << "\n[" << y << "]\n";
        for (const auto& [month, list] : months) out << month << "=" << list << "\n";
        out << "\n";
    }
    return out.str();
}

// Reads the text back as the calendar does and stops the generator on any difference.
void CheckTable(const std::string& code, const std::string& text, const Days& days)
{
    CProfileFile file;
    file.SetContent(text);
    for (int y = kFirstYear - 1; y <= kLastYear + 1; ++y)
        for (int m = 1; m <= 12; ++m) {
            HolidayFlags flags{};
            ReadHolidays(file, y, m, flags);
            for (int d = 1; d <= 31; ++d) {
                const bool expected = QDate(y, m, d).isValid() && days.count(QDate(y, m, d));
                if (flags[std::size_t(d)] != expected)
                    Fail("the holiday table of " + code + " does not give " + std::to_string(y) + "-" + TwoDigits(m) + "-" +
                         TwoDigits(d) + " as computed");
            }
        }
}

}  // namespace

void WriteHolidayTables(const std::string& calendarFolder)
{
    const std::vector<Country> countries = Countries();
    for (const HolidayRegion& region : HolidayRegions()) {
        const std::string code = region.code;
        if (code == kJapanHolidays) continue;  // Holiday.inf
        const auto country = std::find_if(countries.begin(), countries.end(), [&](const Country& c) { return code.rfind(c.code, 0) == 0; });
        if (country == countries.end()) Fail("no holiday rules for " + code);
        // Nationwide rules apply everywhere; the marker "-" names the nationwide table itself.
        const std::string part = code.size() > 2 ? code.substr(3) : "-";
        Days days;
        for (int y = kFirstYear - 1; y <= kLastYear + 1; ++y)
            for (const auto& [date, names] : YearOf(*country, part, y))
                if (date.year() >= kFirstYear && date.year() <= kLastYear) Add(days, date, names);
        const std::string title = std::string(country->name) + (code.size() > 2 ? " (" + code + ")" : "");
        const std::string text = TableText(title, days);
        CheckTable(code, text, days);
        WriteProfileText(calendarFolder + "/" + HolidayFileName(code), text);
    }
}

}  // namespace gen
