// The holiday file: its profile-file reading, the section families with their validity, the
// two list formats, substitute and equinox days, bad input, and the bundled Holiday.inf
// against the official holidays of Japan from 2000 to 2030.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "content/holidays.h"
#include "content/monthlycalendar.h"
#include "content/profilefile.h"
#include "platform/testsupport/testsupport.h"

namespace {

std::set<int> Holidays(std::string_view file, int year, int month)
{
    CProfileFile profile;
    profile.SetContent(file);
    HolidayFlags flags{};
    ReadHolidays(profile, year, month, flags);
    std::set<int> days;
    for (int d = 1; d <= 31; ++d)
        if (flags[std::size_t(d)]) days.insert(d);
    return days;
}

TEST(ProfileFile, ReadsLikeTheProfileFunctions)
{
    CProfileFile f;
    f.SetContent("top=ignored\n; comment\n[ Sec ]\n Key = \" quoted value \" \nkey=second\nbare line\n\n"
                 "[sec]\nother=1\n[Empty]\n\n[Long]\nv=" + std::string(300, 'x') + "\n");
    EXPECT_EQ(f.GetString("SEC", "KEY", "d", 128), " quoted value ");
    EXPECT_EQ(f.GetString("sec", "other", "d", 128), "d");  // the first section of a name wins
    EXPECT_EQ(f.GetString("sec", "missing", "dflt", 128), "dflt");
    EXPECT_EQ(f.GetString("nosuch", "key", "0000/00", 128), "0000/00");
    EXPECT_EQ(f.GetString("Long", "v", "", 128).size(), 127u);
    EXPECT_GT(f.GetSectionSize("Sec", 128), 0u);
    EXPECT_EQ(f.GetSectionSize("Empty", 128), 0u);
    EXPECT_EQ(f.GetSectionSize("nosuch", 128), 0u);
    // Text in the legacy code page (Shift-JIS) is decoded.
    f.SetContent("[HOLIDAY]\n; \x8f\x6a\x93\xfa\n1=01\n");
    EXPECT_EQ(f.GetString("HOLIDAY", "1", "", 128), "01");
}

TEST(HolidayFile, DayListsEquinoxesAndSubstitutes)
{
    const std::string mondays = "[MONDAY_MAKE-UP_HOLIDAY]\n3=00\n9=00\n1=01,02\n10=31\n";
    EXPECT_EQ(Holidays(mondays, 2000, 3), std::set<int>{20});
    EXPECT_EQ(Holidays(mondays, 2001, 3), std::set<int>{20});
    EXPECT_EQ(Holidays(mondays, 1999, 3), (std::set<int>{21, 22}));  // a Sunday
    EXPECT_EQ(Holidays(mondays, 2000, 9), std::set<int>{23});
    // 2 January 2000 is a Sunday: the Monday becomes a holiday, but not in a HOLIDAY section.
    EXPECT_EQ(Holidays(mondays, 2000, 1), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Holidays("[HOLIDAY]\n1=01,02\n", 2000, 1), (std::set<int>{1, 2}));
    // 31 October 2004 is a Sunday: no substitute beyond the month.
    EXPECT_EQ(Holidays(mondays, 2004, 10), std::set<int>{31});
    // 00 outside March and September, and numbers outside 1..31 or without digits, are ignored.
    EXPECT_EQ(Holidays("[HOLIDAY]\n4=00,32,xx, 7\n", 2000, 4), std::set<int>{7});
}

TEST(HolidayFile, WeekdayListsAndYearSections)
{
    EXPECT_EQ(Holidays("[HAPPYMONDAY]\n1=2,1\n", 2000, 1), std::set<int>{10});
    EXPECT_EQ(Holidays("[HAPPYMONDAY]\n1=2,1,3,1\n", 2000, 1), (std::set<int>{10, 17}));
    EXPECT_EQ(Holidays("[HAPPYMONDAY]\n1=5,1,1,7,0,1\n", 2000, 1), std::set<int>{31});
    EXPECT_EQ(Holidays("[2019]\n5=1,3,1,4\n", 2019, 5), (std::set<int>{1, 2}));
    EXPECT_EQ(Holidays("[2019]\n5=1,3,1,4\n", 2020, 5), std::set<int>{});
}

TEST(HolidayFile, ValidityOfSections)
{
    const std::string file = "[HOLIDAY]\n7=20\n[START]\nHOLIDAY=1996/07\n[END]\nHOLIDAY=2002/07\n";
    struct Case { int year, month; bool holiday; };
    for (const Case& c : {Case{1996, 7, true}, {2002, 7, true}, {1995, 7, false}, {2003, 7, false}})
        EXPECT_EQ(Holidays(file, c.year, c.month).count(20) == 1, c.holiday) << c.year;
    // Months are compared apart from years: 1996/07..2002/08 applies in July and August only.
    const std::string twoMonths = "[HOLIDAY]\n7=20\n9=20\n[START]\nHOLIDAY=1996/07\n[END]\nHOLIDAY=2002/08\n";
    EXPECT_EQ(Holidays(twoMonths, 2000, 9), std::set<int>{});
    // Without START always; START without END never; START with month 00 always.
    EXPECT_EQ(Holidays("[HOLIDAY]\n7=20\n", 1800, 7), std::set<int>{20});
    EXPECT_EQ(Holidays("[HOLIDAY]\n7=20\n[START]\nHOLIDAY=2000/07\n", 2000, 7), std::set<int>{});
    EXPECT_EQ(Holidays("[HOLIDAY]\n7=20\n[START]\nHOLIDAY=2000/00\n[END]\nHOLIDAY=2000/00\n", 1990, 7), std::set<int>{20});
    // Values of another form than yyyy/mm read as 0000/00.
    EXPECT_EQ(Holidays("[HOLIDAY]\n7=20\n[START]\nHOLIDAY=2000/7\n", 1990, 7), std::set<int>{20});
}

TEST(HolidayFile, FamiliesRunUntilASectionIsMissingOrEmpty)
{
    // Numbered sections are tried only after the unnumbered one, up to the first gap; a
    // section that does not apply does not end the run.
    const std::string file =
        "[HOLIDAY]\n1=01\n[HOLIDAY1]\n1=02\n[HOLIDAY2]\n1=03\n[HOLIDAY4]\n1=04\n"
        "[START]\nHOLIDAY1=1990/01\n[END]\nHOLIDAY1=1990/01\n";
    EXPECT_EQ(Holidays(file, 2000, 1), (std::set<int>{1, 3}));
    EXPECT_EQ(Holidays("[HOLIDAY1]\n1=02\n", 2000, 1), std::set<int>{});
    EXPECT_EQ(Holidays("[HOLIDAY]\n\n[HOLIDAY1]\n1=02\n", 2000, 1), std::set<int>{});
    // A later section of the family with nothing for the month keeps the substitute day.
    EXPECT_EQ(Holidays("[MONDAY_MAKE-UP_HOLIDAY]\n2=11\n[MONDAY_MAKE-UP_HOLIDAY1]\n3=01\n", 2001, 2),
              (std::set<int>{11, 12}));
}

TEST(HolidayFile, BrokenMissingOrHugeFilesGiveNoHolidays)
{
    testsupport::TempDir dir;
    HolidayFlags flags{};
    ReadHolidayFile(dir / "missing.inf", 2000, 1, flags);
    EXPECT_EQ(flags, HolidayFlags{});
    std::string huge = "[HOLIDAY]\n1=01\n" + std::string(CProfileFile::kMaxFileBytes, ';');
    testsupport::WriteFile(dir / "huge.inf", huge);
    ReadHolidayFile(dir / "huge.inf", 2000, 1, flags);
    EXPECT_EQ(flags, HolidayFlags{});
    EXPECT_EQ(Holidays(std::string("[HOLIDAY\n1=01\n\0\xff\n[HOLIDAY]\n1=01", 31), 2000, 1), std::set<int>{1});
    // Many numbered sections are read without trouble.
    std::ostringstream many;
    many << "[HOLIDAY]\n1=01\n";
    for (int i = 1; i < 2000; ++i) many << "[HOLIDAY" << i << "]\n1=" << (i % 31 + 1 < 10 ? "0" : "") << i % 31 + 1 << "\n";
    EXPECT_EQ(Holidays(many.str(), 2000, 1).size(), 31u);
}

// The official national holidays of Japan (including substitute holidays and citizens'
// holidays), month and day.
const std::pair<int, const char*> kOfficial[] = {
    {2000, "0101 0110 0211 0320 0429 0503 0504 0505 0720 0915 0923 1009 1103 1123 1223"},
    {2001, "0101 0108 0211 0212 0320 0429 0430 0503 0504 0505 0720 0915 0923 0924 1008 1103 1123 1223 1224"},
    {2002, "0101 0114 0211 0321 0429 0503 0504 0505 0506 0720 0915 0916 0923 1014 1103 1104 1123 1223"},
    {2003, "0101 0113 0211 0321 0429 0503 0505 0721 0915 0923 1013 1103 1123 1124 1223"},
    {2004, "0101 0112 0211 0320 0429 0503 0504 0505 0719 0920 0923 1011 1103 1123 1223"},
    {2005, "0101 0110 0211 0320 0321 0429 0503 0504 0505 0718 0919 0923 1010 1103 1123 1223"},
    {2006, "0101 0102 0109 0211 0321 0429 0503 0504 0505 0717 0918 0923 1009 1103 1123 1223"},
    {2007, "0101 0108 0211 0212 0321 0429 0430 0503 0504 0505 0716 0917 0923 0924 1008 1103 1123 1223 1224"},
    {2008, "0101 0114 0211 0320 0429 0503 0504 0505 0506 0721 0915 0923 1013 1103 1123 1124 1223"},
    {2009, "0101 0112 0211 0320 0429 0503 0504 0505 0506 0720 0921 0922 0923 1012 1103 1123 1223"},
    {2010, "0101 0111 0211 0321 0322 0429 0503 0504 0505 0719 0920 0923 1011 1103 1123 1223"},
    {2011, "0101 0110 0211 0321 0429 0503 0504 0505 0718 0919 0923 1010 1103 1123 1223"},
    {2012, "0101 0102 0109 0211 0320 0429 0430 0503 0504 0505 0716 0917 0922 1008 1103 1123 1223 1224"},
    {2013, "0101 0114 0211 0320 0429 0503 0504 0505 0506 0715 0916 0923 1014 1103 1104 1123 1223"},
    {2014, "0101 0113 0211 0321 0429 0503 0504 0505 0506 0721 0915 0923 1013 1103 1123 1124 1223"},
    {2015, "0101 0112 0211 0321 0429 0503 0504 0505 0506 0720 0921 0922 0923 1012 1103 1123 1223"},
    {2016, "0101 0111 0211 0320 0321 0429 0503 0504 0505 0718 0811 0919 0922 1010 1103 1123 1223"},
    {2017, "0101 0102 0109 0211 0320 0429 0503 0504 0505 0717 0811 0918 0923 1009 1103 1123 1223"},
    {2018, "0101 0108 0211 0212 0321 0429 0430 0503 0504 0505 0716 0811 0917 0923 0924 1008 1103 1123 1223 1224"},
    {2019, "0101 0114 0211 0321 0429 0430 0501 0502 0503 0504 0505 0506 0715 0811 0812 0916 0923 1014 1022 1103 1104 1123"},
    {2020, "0101 0113 0211 0223 0224 0320 0429 0503 0504 0505 0506 0723 0724 0810 0921 0922 1103 1123"},
    {2021, "0101 0111 0211 0223 0320 0429 0503 0504 0505 0722 0723 0808 0809 0920 0923 1103 1123"},
    {2022, "0101 0110 0211 0223 0321 0429 0503 0504 0505 0718 0811 0919 0923 1010 1103 1123"},
    {2023, "0101 0102 0109 0211 0223 0321 0429 0503 0504 0505 0717 0811 0918 0923 1009 1103 1123"},
    {2024, "0101 0108 0211 0212 0223 0320 0429 0503 0504 0505 0506 0715 0811 0812 0916 0922 0923 1014 1103 1104 1123"},
    {2025, "0101 0113 0211 0223 0224 0320 0429 0503 0504 0505 0506 0721 0811 0915 0923 1013 1103 1123 1124"},
    {2026, "0101 0112 0211 0223 0320 0429 0503 0504 0505 0506 0720 0811 0921 0922 0923 1012 1103 1123"},
    {2027, "0101 0111 0211 0223 0321 0322 0429 0503 0504 0505 0719 0811 0920 0923 1011 1103 1123"},
    {2028, "0101 0110 0211 0223 0320 0429 0503 0504 0505 0717 0811 0918 0922 1009 1103 1123"},
    {2029, "0101 0108 0211 0212 0223 0320 0429 0430 0503 0504 0505 0716 0811 0917 0923 0924 1008 1103 1123"},
    {2030, "0101 0114 0211 0223 0320 0429 0503 0504 0505 0506 0715 0811 0812 0916 0923 1014 1103 1104 1123"},
};

TEST(BundledHolidayFile, MatchesTheOfficialHolidaysFrom2000To2030)
{
    const std::string path = KOLAJU_BUNDLED_CONTENT "/Calendar/Holiday.inf";
    CProfileFile file;
    ASSERT_TRUE(file.Load(path)) << path;
    for (const auto& [year, list] : kOfficial) {
        std::set<int> expected[13];
        std::istringstream in(list);
        std::string mmdd;
        while (in >> mmdd) expected[std::stoi(mmdd.substr(0, 2))].insert(std::stoi(mmdd.substr(2)));
        for (int month = 1; month <= 12; ++month) {
            HolidayFlags flags{};
            ReadHolidays(file, year, month, flags);
            std::set<int> got;
            for (int d = 1; d <= CMonthlyCalendar::GetDaysInMonth(year, month); ++d)
                if (flags[std::size_t(d)]) got.insert(d);
            EXPECT_EQ(got, expected[month]) << year << "/" << month;
        }
    }
}

}  // namespace
