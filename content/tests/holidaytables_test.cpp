// The bundled holiday tables of Germany, France, Spain, the United States and the United
// Kingdom, read as the calendar reads them, against the lists the governments publish, and the
// countries and regions of the locale.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/usersettings.h"
#include "content/holidayregions.h"
#include "content/holidays.h"
#include "content/monthlycalendar.h"
#include "content/profilefile.h"
#include "content/tests/fixtures.h"
#include "platform/testsupport/testsupport.h"

namespace {

struct Case {
    const char* region;
    int year;
    const char* days;  // "mmdd mmdd ..."
};

std::set<int> HolidaysOf(const CProfileFile& file, int year)  // as mmdd
{
    std::set<int> days;
    for (int month = 1; month <= 12; ++month) {
        HolidayFlags flags{};
        ReadHolidays(file, year, month, flags);
        for (int d = 1; d <= CMonthlyCalendar::GetDaysInMonth(year, month); ++d)
            if (flags[std::size_t(d)]) days.insert(month * 100 + d);
    }
    return days;
}

CProfileFile Table(const std::string& region)
{
    CProfileFile file;
    EXPECT_TRUE(file.Load(KOLAJU_BUNDLED_CONTENT "/Calendar/" + HolidayFileName(region))) << region;
    return file;
}

void ExpectOfficial(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        std::set<int> expected;
        std::istringstream in(c.days);
        for (int mmdd; in >> mmdd;) expected.insert(mmdd);
        EXPECT_EQ(HolidaysOf(Table(c.region), c.year), expected) << c.region << " " << c.year;
    }
}

// Easter Sunday by Gauss's rule, apart from the generator's computus: (month, day).
std::pair<int, int> GaussEaster(int y)
{
    const int a = y % 19, b = y % 4, c = y % 7, k = y / 100, p = (13 + 8 * k) / 25, q = k / 4;
    const int m = (15 - p + k - q) % 30, n = (4 + k - q) % 7, d = (19 * a + m) % 30, e = (2 * b + 4 * c + 6 * d + n) % 7;
    if (d == 29 && e == 6) return {4, 19};
    if (d == 28 && e == 6 && (11 * m + 11) % 30 < 19) return {4, 18};
    return 22 + d + e <= 31 ? std::pair{3, 22 + d + e} : std::pair{4, d + e - 9};
}

// Bundesministerium des Innern, "Gesetzliche Feiertage" (bmi.bund.de), and the states' holiday
// laws: 2017 with the one-off Reformation Day, Berlin's Women's Day (from 2019) and 8 May 2025,
// Reformation Day in Hamburg from 2018, Repentance Day in Saxony, Easter and Whit Sunday in
// Brandenburg.
TEST(BundledHolidayTables, Germany)
{
    ExpectOfficial({
        {"DE", 2017, "0101 0414 0417 0501 0525 0605 1003 1031 1225 1226"},
        {"DE", 2024, "0101 0329 0401 0501 0509 0520 1003 1225 1226"},
        {"DE-BY", 2019, "0101 0106 0419 0422 0501 0530 0610 0620 0815 1003 1101 1225 1226"},
        {"DE-BE", 2025, "0101 0308 0418 0421 0501 0508 0529 0609 1003 1225 1226"},
        {"DE-BB", 2017, "0101 0414 0416 0417 0501 0525 0604 0605 1003 1031 1225 1226"},
        {"DE-SN", 2024, "0101 0329 0401 0501 0509 0520 1003 1031 1120 1225 1226"},
        {"DE-TH", 2019, "0101 0419 0422 0501 0530 0610 0920 1003 1031 1225 1226"},
        {"DE-HH", 2016, "0101 0325 0328 0501 0505 0516 1003 1225 1226"},
        {"DE-HH", 2018, "0101 0330 0402 0501 0510 0521 1003 1031 1225 1226"},
        {"DE-MV", 2023, "0101 0308 0407 0410 0501 0518 0529 1003 1031 1225 1226"},
        {"DE-SL", 2025, "0101 0418 0421 0501 0529 0609 0619 0815 1003 1101 1225 1226"},
    });
}

// Code du travail, article L3133-1 ("Jours fériés", service-public.fr); in 2008 Ascension Day
// fell on Labour Day.
TEST(BundledHolidayTables, France)
{
    ExpectOfficial({
        {"FR", 2008, "0101 0324 0501 0508 0512 0714 0815 1101 1111 1225"},
        {"FR", 2024, "0101 0401 0501 0508 0509 0520 0714 0815 1101 1111 1225"},
        {"FR", 2025, "0101 0421 0501 0508 0529 0609 0714 0815 1101 1111 1225"},
    });
}

// The national holidays of the yearly resolution of the Dirección General de Trabajo in the
// Boletín Oficial del Estado (for 2023, 2024 and 2025), the days all communities keep.
TEST(BundledHolidayTables, Spain)
{
    ExpectOfficial({
        {"ES", 2023, "0101 0106 0407 0501 0815 1012 1101 1206 1208 1225"},
        {"ES", 2024, "0101 0106 0329 0501 0815 1012 1101 1206 1208 1225"},
        {"ES", 2025, "0101 0106 0418 0501 0815 1012 1101 1206 1208 1225"},
    });
}

// Office of Personnel Management, "Federal Holidays" (opm.gov), without Inauguration Day; the
// table also keeps each holiday's own date beside the day it is observed on: 2016 Christmas
// on the Monday, 2020 Independence Day on Friday 3 July, 2021 Juneteenth on Friday 18 June
// and New Year's Day 2022 on Friday 31 December, 2023 Veterans Day on Friday 10 November.
TEST(BundledHolidayTables, UnitedStates)
{
    ExpectOfficial({
        {"US", 2016, "0101 0118 0215 0530 0704 0905 1010 1111 1124 1225 1226"},
        {"US", 2020, "0101 0120 0217 0525 0703 0704 0907 1012 1111 1126 1225"},
        {"US", 2021, "0101 0118 0215 0531 0618 0619 0704 0705 0906 1011 1111 1125 1224 1225 1231"},
        {"US", 2023, "0101 0102 0116 0220 0529 0619 0704 0904 1009 1110 1111 1123 1225"},
    });
}

// gov.uk, "UK bank holidays", with the proclaimed days: the Golden, Diamond and Platinum
// Jubilees with the spring bank holiday moved, VE Day 2020, the State Funeral of 2022 and the
// coronation of 2023; substitute days after a New Year's Day, 2nd January, St Andrew's Day,
// Battle of the Boyne, Christmas or Boxing Day on a weekend (the weekend day itself is kept).
TEST(BundledHolidayTables, UnitedKingdom)
{
    ExpectOfficial({
        {"GB-EAW", 2002, "0101 0329 0401 0506 0603 0604 0826 1225 1226"},
        {"GB-EAW", 2012, "0101 0102 0406 0409 0507 0604 0605 0827 1225 1226"},
        {"GB-EAW", 2020, "0101 0410 0413 0508 0525 0831 1225 1226 1228"},
        {"GB-EAW", 2022, "0101 0103 0415 0418 0502 0602 0603 0829 0919 1225 1226 1227"},
        {"GB-SCT", 2019, "0101 0102 0419 0506 0527 0805 1130 1202 1225 1226"},
        {"GB-SCT", 2022, "0101 0102 0103 0104 0415 0502 0602 0603 0801 0919 1130 1225 1226 1227"},
        {"GB-NIR", 2020, "0101 0317 0410 0413 0508 0525 0712 0713 0831 1225 1226 1228"},
        {"GB-NIR", 2023, "0101 0102 0317 0407 0410 0501 0508 0529 0712 0828 1225 1226"},
    });
}

// Every table holds every year from 2000 to 2060 (Christmas, and the days that follow Easter
// as Gauss's rule gives it), and nothing outside them.
TEST(BundledHolidayTables, EveryTableCoversTheYears2000To2060)
{
    for (const HolidayRegion& region : HolidayRegions()) {
        if (std::string_view(region.code) == kJapanHolidays) continue;
        const CProfileFile file = Table(region.code);
        const std::string_view country = region.country;
        for (int year = 2000; year <= 2060; ++year) {
            const std::set<int> days = HolidaysOf(file, year);
            EXPECT_TRUE(days.count(1225)) << region.code << " " << year;
            const auto [month, day] = GaussEaster(year);
            const int easter = month * 100 + day;
            // Plain copies: clang 14 cannot capture structured bindings in a lambda.
            const int easterMonth = month, easterDay = day;
            auto after = [&](int offset) {  // Easter + offset as mmdd (offsets up to 50 days)
                int m = easterMonth, d = easterDay + offset;
                for (int length; d > (length = CMonthlyCalendar::GetDaysInMonth(year, m)); ++m) d -= length;
                for (; d < 1; --m) d += CMonthlyCalendar::GetDaysInMonth(year, m - 1);
                return m * 100 + d;
            };
            if (country != "US") {
                EXPECT_TRUE(days.count(country == "FR" ? after(1) : after(-2))) << region.code << " " << year << " " << easter;
            }
            if (country == "DE" || country == "FR") {
                EXPECT_TRUE(days.count(after(39)) && days.count(after(50))) << region.code << " " << year << " " << easter;
            }
        }
        for (int year : {1999, 2061}) EXPECT_EQ(HolidaysOf(file, year), std::set<int>{}) << region.code << " " << year;
    }
}

TEST(LocaleHolidays, TheLocaleGivesTheTableAndTheFirstWeekday)
{
    testsupport::ScopedSettings settings;
    fixture::ScopedLocale locale;
    struct Case { const char* lcAll; const char* lcTime; const char* lang; const char* region; bool monday; };
    const Case cases[] = {
        {"", "", "de_DE.UTF-8", "DE", true},
        {"", "", "en_US.UTF-8", "US", false},
        {"", "", "en_GB.UTF-8", "GB-EAW", true},
        {"", "", "fr_FR.UTF-8@euro", "FR", true},
        {"", "", "es_ES", "ES", true},
        {"", "", "ja_JP.UTF-8", "JP", false},
        {"", "en_US.UTF-8", "de_DE.UTF-8", "US", false},  // LC_TIME before LANG
        {"fr_FR.UTF-8", "en_US.UTF-8", "", "FR", true},    // LC_ALL before both
        {"", "", "de", "DE", true},                        // a language without a territory
        {"", "", "de_AT.UTF-8", "JP", false},              // a country without a table
        {"", "", "C.UTF-8", "JP", false},
        {"", "", "", "JP", false},
    };
    for (const Case& c : cases) {
        for (auto [var, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_TIME", c.lcTime}, {"LANG", c.lang}}) locale.Set(var, value);
        EXPECT_EQ(UserHolidayRegion(), c.region) << c.lcAll << "|" << c.lcTime << "|" << c.lang;
        EXPECT_EQ(LocaleWeekStartsMonday(), c.monday) << c.lcAll << "|" << c.lcTime << "|" << c.lang;
    }
    // The user's choice comes before the locale; a setting that names no table does not.
    locale.Set("LC_ALL", "");
    locale.Set("LC_TIME", "");
    locale.Set("LANG", "de_DE.UTF-8");
    SetHolidayRegionSetting("GB-SCT");
    EXPECT_EQ(UserHolidayRegion(), "GB-SCT");
    SetHolidayRegionSetting("../../etc");
    EXPECT_EQ(UserHolidayRegion(), "DE");
    EXPECT_EQ(HolidayFileName("../../etc"), "");
    EXPECT_EQ(HolidayFileName("JP"), "Holiday.inf");
    EXPECT_EQ(HolidayFileName("DE-BY"), "Holiday-DE-BY.inf");
}

}  // namespace
