// The monthly calendar: arithmetic, day colours, the day grid with its combined glyphs, marks,
// layouts and the year heading, and what missing or broken pictures do.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>

#include "content/calendarmath.h"
#include "content/monthlycalendar.h"
#include "content/tests/fixtures.h"
#include "platform/fsutil.h"
#include "platform/gdi/dc.h"
#include "resources/strings.h"

using fixture::GlyphAt;
using fixture::PixelAt;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

TEST(CalendarMath, MonthLengthsLeapYearsAndWeekdays)
{
    struct Case { int year, month, days, firstWeekday; };
    const Case cases[] = {
        {2000, 2, 29, 2}, {2100, 2, 28, 1}, {1900, 2, 28, 4}, {2004, 2, 29, 0}, {2000, 1, 31, 6},
        {1900, 1, 31, 1}, {2024, 9, 30, 0}, {2023, 12, 31, 5}, {2021, 7, 31, 4}, {2019, 5, 31, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calendar::GetDaysInMonth(c.year, c.month), c.days) << c.year << "/" << c.month;
        EXPECT_EQ(calendar::GetFirstWeekday(c.year, c.month), c.firstWeekday) << c.year << "/" << c.month;
    }
    EXPECT_EQ(calendar::GetDaysInMonth(2000, 13), 13);
    EXPECT_EQ(calendar::GetDaysInMonth(2000, 0), 0);
    EXPECT_EQ(calendar::GetWeekday(2000, 1, 10), 1);   // Monday
    EXPECT_EQ(calendar::GetWeekday(2019, 10, 22), 2);  // Tuesday
    EXPECT_EQ(calendar::GetFirstWeekday(1800, 1), calendar::GetFirstWeekday(1900, 1));
    EXPECT_GE(calendar::GetFirstWeekday(2147483647, 12), 0);  // no overflow, no endless count
}

TEST(CalendarMath, EquinoxDays)
{
    struct Case { int year, march, september; };
    for (const Case& c : {Case{1999, 21, 23}, {2000, 20, 23}, {2001, 20, 23}, {2012, 20, 22}, {2030, 20, 23}}) {
        EXPECT_EQ(calendar::GetEquinoxDay(c.year, 3), c.march) << c.year;
        EXPECT_EQ(calendar::GetEquinoxDay(c.year, 9), c.september) << c.year;
    }
    EXPECT_EQ(calendar::GetEquinoxDay(2000, 4), 0);
}

class MonthlyCalendar : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture::WriteGlyphStrips(dir.Path());
        platform::MakeFolders(dir / "Marks");
        testsupport::WriteFile(dir / "Holiday.inf", "[MONDAY_MAKE-UP_HOLIDAY]\n1=01\n3=00\n");
    }
    CMonthlyCalendar Make(int layout, int year, int month, std::uint32_t style = 0x40)
    {
        CMonthlyCalendar c;
        const std::string folder = dir.Path();
        c.Create(layout, year, month, style, &folder);
        return c;
    }
    // Top-left corner of the cell of a grid position in layout 4.
    static CPoint Cell4(int row, int column) { return {column * (26 + 15), 74 + row * (23 + 5)}; }

    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
};

TEST_F(MonthlyCalendar, AutomaticColoursAndStyleChanges)
{
    CMonthlyCalendar c = Make(1, 2000, 1);  // 1 Jan 2000: Saturday and a holiday
    EXPECT_TRUE(c.IsHoliday(1));
    EXPECT_EQ(c.GetDayColor(1), kRed);
    EXPECT_EQ(c.GetDayColor(2), kRed);  // Sunday
    EXPECT_EQ(c.GetDayColor(8), 0u);    // Saturday, black with style 0x40
    EXPECT_EQ(c.GetDayColor(4), 0u);
    c.SetDayColor(2, RGB(0, 128, 0));
    c.SetDayColor(8, RGB(1, 2, 3));
    c.SetDayColor(4, RGB(4, 5, 6));
    // Only the Saturday bits change: Sundays, holidays and weekdays keep the user's colours.
    c.SetNeedsRedraw(false);
    c.SetTypeAndStyle(1, 0x40 | 0x100, false);
    EXPECT_TRUE(c.NeedsRedraw());
    EXPECT_EQ(c.GetDayColor(2), RGB(0, 128, 0));
    EXPECT_EQ(c.GetDayColor(4), RGB(4, 5, 6));
    EXPECT_EQ(c.GetDayColor(8), kBlue);
    EXPECT_EQ(c.GetDayColor(15), kBlue);
    // The automatic colour follows the current style.
    c.SetDayColor(8, 0xFFFFFFFF);
    EXPECT_EQ(c.GetDayColor(8), kBlue);
    c.SetDayColor(2, CMonthlyCalendar::kAutoColor);
    EXPECT_EQ(c.GetDayColor(2), kRed);
    // A change that keeps the style leaves the flag alone; forcing resets every colour.
    c.SetNeedsRedraw(false);
    c.SetTypeAndStyle(2, 0x140, false);
    EXPECT_FALSE(c.NeedsRedraw());
    c.SetTypeAndStyle(1, 0x140, true);
    EXPECT_EQ(c.GetDayColor(4), 0u);
    // Out-of-range days are ignored.
    c.SetDayColor(0, kRed);
    c.SetDayMark(32, "x.bmp");
    EXPECT_EQ(c.GetDayColor(32), 0u);
    EXPECT_EQ(c.GetDayMark(0), "");
    c.SetDayMark(3, std::string(40, 'm'));
    EXPECT_EQ(c.GetDayMark(3).size(), 31u);
}

// The cells of the last days: 23/30 and 24/31 share a cell when the month does not fit into
// five rows, with the week starting on Sunday or on Monday.
TEST_F(MonthlyCalendar, CombinedGlyphsOfTheLastRow)
{
    struct Case { int year, month; std::uint32_t style; int day23Glyph, day24Glyph; };
    const Case cases[] = {
        {2000, 9, 0x40, 22, 23},   // starts on Friday, 30 days: no combined glyph
        {2000, 4, 0x40, 31, 23},   // starts on Saturday, 30 days: 23/30
        {2000, 1, 0x40, 31, 32},   // starts on Saturday, 31 days: 23/30 and 24/31
        {2000, 12, 0x40, 22, 32},  // starts on Friday, 31 days: 24/31 only
        {2000, 10, 0x41, 31, 32},  // starts on Sunday (column 6 from Monday), 31 days
        {2000, 6, 0x41, 22, 23},   // starts on Thursday (column 3), 30 days: nothing
    };
    for (const Case& c : cases) {
        CMonthlyCalendar m = Make(4, c.year, c.month, c.style);
        BitmapPtr b = m.GetBitmap();
        ASSERT_TRUE(b);
        const int first = m.GetFirstColumn();
        auto glyphOf = [&](int day) {
            const int cell = first + day - 1;
            const CPoint p = Cell4(cell / 7, cell % 7);
            return cell < 35 ? GlyphAt(*b, p.x, p.y) : -2;
        };
        SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
        EXPECT_EQ(glyphOf(1), 0);
        EXPECT_EQ(glyphOf(23), c.day23Glyph);
        EXPECT_EQ(glyphOf(24), c.day24Glyph);
    }
}

TEST_F(MonthlyCalendar, WeekdayRowColoursAndWeekStart)
{
    CMonthlyCalendar m = Make(4, 2000, 1, 0x40 | 0x100);
    BitmapPtr b = m.GetBitmap();
    ASSERT_TRUE(b);
    EXPECT_EQ(GlyphAt(*b, 0, 46), 0);             // Sunday first
    EXPECT_EQ(PixelAt(*b, 0, 46), kRed);          // glyph 0 has one black pixel: red
    EXPECT_EQ(GlyphAt(*b, 6 * 41, 46), 6);        // Saturday last
    EXPECT_EQ(PixelAt(*b, 6 * 41 + 0, 46), kBlue);
    CMonthlyCalendar monday = Make(4, 2000, 1, 0x41);
    b = monday.GetBitmap();
    EXPECT_EQ(GlyphAt(*b, 0, 46), 1);        // Monday first
    EXPECT_EQ(GlyphAt(*b, 6 * 41, 46), 0);   // Sunday last
    // The 1st (Saturday) lies in column 5 with the week from Monday.
    EXPECT_EQ(GlyphAt(*b, 5 * 41, 74), 0);
}

// Over the line of days of the strip layout the weekday labels name the days below them, for
// months starting on every weekday and with either week start.
TEST_F(MonthlyCalendar, StripLabelsFollowTheFirstWeekday)
{
    struct Case { int month, firstWeekday; };  // 2026
    const Case cases[] = {{2, 0}, {6, 1}, {12, 2}, {4, 3}, {1, 4}, {5, 5}, {8, 6}};
    for (const Case& c : cases)
        for (std::uint32_t style : {0x140u, 0x141u}) {
            SCOPED_TRACE(std::to_string(c.month) + (style & 1 ? " from Monday" : " from Sunday"));
            ASSERT_EQ(calendar::GetFirstWeekday(2026, c.month), c.firstWeekday);
            CMonthlyCalendar m = Make(6, 2026, c.month, style);
            BitmapPtr b = m.GetBitmap();
            ASSERT_TRUE(b);
            for (int column = 0; column < 7; ++column) {
                const int x = column * (69 + 17), weekday = (c.firstWeekday + column) % 7;
                EXPECT_EQ(GlyphAt(*b, x, 102), weekday) << column;
                EXPECT_EQ(GlyphAt(*b, x, 151), column) << column;  // the day below: column + 1
                // The glyph's lowest black pixel, in the weekday's colour.
                const int inked = x + std::countr_zero(unsigned(weekday + 1));
                EXPECT_EQ(PixelAt(*b, inked, 102), weekday == 0 ? kRed : weekday == 6 ? kBlue : 0u) << column;
            }
        }
    // The grid layouts keep the columns of the week.
    BitmapPtr grid = Make(5, 2026, 12, 0x41).GetBitmap();
    ASSERT_TRUE(grid);
    EXPECT_EQ(GlyphAt(*grid, 0, 102), 1);
    EXPECT_EQ(GlyphAt(*grid, 6 * 86, 102), 0);
}

// Smooth, the one-bit digits' slanted edges get shades between their colour and the paper, as
// for printing; otherwise a cell holds only its colour and white.
TEST_F(MonthlyCalendar, SmoothDigitsHaveShadedEdges)
{
    const int gw = 69, gh = 43;  // a slanted bar in every day glyph
    fixture::WriteMonoBmp(dir / "Days_m.bmp", gw * 33, gh,
                          [&](int x, int y) { return std::abs(x % gw - 20 - y * 0.6) < 3.5; });
    CMonthlyCalendar m = Make(5, 2000, 1, 0x40);  // 1 Jan 2000: Saturday, column 6; the 2nd: Sunday, red
    struct Case {
        int day;
        COLORREF color;
    };
    for (bool smooth : {false, true})
        for (const Case& c : {Case{2, kRed}, Case{4, RGB(0, 0, 0)}}) {
            BitmapPtr b = m.GetBitmap(smooth);
            ASSERT_TRUE(b);
            const int cell = m.GetFirstColumn() + c.day - 1;
            const CPoint at((cell % 7) * (gw + 17), 151 + (cell / 7) * (gh + 16));
            int inked = 0, between = 0;
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < gw; ++x) {
                    const COLORREF p = PixelAt(*b, at.x + x, at.y + y);
                    if (p == c.color) ++inked;
                    else if (p != kWhite) ++between;
                    // Every shade is a mix of white and the colour (red or black).
                    EXPECT_EQ(GetGValue(p), GetBValue(p)) << x << "," << y;
                    EXPECT_EQ(GetRValue(p), c.color == kRed ? 255 : GetGValue(p)) << x << "," << y;
                }
            SCOPED_TRACE(std::to_string(c.day) + (smooth ? " smooth" : " exact"));
            EXPECT_GT(inked, gh * 3);
            if (smooth) EXPECT_GT(between, gh) << "shades along the slanted edges";
            else EXPECT_EQ(between, 0);
        }
}

// Weekday and month names come from the subfolder of the program's language when it has them.
TEST_F(MonthlyCalendar, NamesInTheProgramsLanguage)
{
    platform::MakeFolders(dir / "de");
    fixture::WriteGlyphStrips(dir / "de", 20);
    struct Case { const char* language; int shift; };
    for (const Case& c : {Case{"de", 20}, {"fr", 0}, {"en", 0}}) {
        resources::SetLanguage(c.language);
        BitmapPtr b = Make(4, 2000, 3).GetBitmap();
        ASSERT_TRUE(b);
        EXPECT_EQ(GlyphAt(*b, 0, 46), c.shift) << c.language;           // Sunday
        EXPECT_EQ(GlyphAt(*b, 115, 0), 2 + c.shift) << c.language;      // March
        EXPECT_EQ(GlyphAt(*b, 3 * 41, 74), 0) << c.language;            // day 1 (Wednesday): digits are shared
    }
    resources::ResetStrings();
}

// Another holiday table: the days that become or stop being holidays take their automatic
// colour; the other days keep theirs.
TEST_F(MonthlyCalendar, ChangingTheHolidayTable)
{
    testsupport::WriteFile(dir / "Holiday-US.inf", "[HOLIDAY]\n1=01,17\n");
    CMonthlyCalendar c = Make(1, 2000, 1, 0x140);
    EXPECT_EQ(c.GetHolidayRegion(), "JP");
    c.SetDayColor(4, RGB(0, 128, 0));
    c.SetDayColor(17, RGB(0, 128, 0));
    c.SetNeedsRedraw(false);
    c.SetHolidayRegion("US");
    EXPECT_TRUE(c.NeedsRedraw());
    EXPECT_TRUE(c.IsHoliday(1) && c.IsHoliday(17));
    EXPECT_EQ(c.GetDayColor(17), kRed);
    EXPECT_EQ(c.GetDayColor(4), RGB(0, 128, 0));
    c.SetHolidayRegion("JP");
    EXPECT_EQ(c.GetDayColor(17), 0u);
    // A table the program does not know has no holidays: 1 January 2000 is just a Saturday.
    c.SetHolidayRegion("../Holiday");
    EXPECT_FALSE(c.IsHoliday(1));
    EXPECT_EQ(c.GetDayColor(1), kBlue);
}

TEST_F(MonthlyCalendar, LayoutsAndCanvasSizes)
{
    struct Case { int layout, width, height; };
    for (const Case& c : {Case{1, 989, 632}, {2, 581, 891}, {3, 585, 434}, {4, 273, 209}, {5, 585, 434}}) {
        CMonthlyCalendar m = Make(c.layout, 2001, 3);
        BitmapPtr b = m.GetBitmap();
        ASSERT_TRUE(b) << c.layout;
        EXPECT_EQ(b->Width(), c.width);
        EXPECT_EQ(b->Height(), c.height);
        EXPECT_FALSE(m.NeedsRedraw());
    }
    // The day line is widened to hold all days: day 31 at 30 steps of 69 + 17.
    CMonthlyCalendar line = Make(6, 2001, 3);
    BitmapPtr b = line.GetBitmap();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Width(), 30 * 86 + 69);
    EXPECT_EQ(GlyphAt(*b, 30 * 86, 151), 30);
    // Layout 3: the year's digits at (475, 32) and the black bar under the heading.
    CMonthlyCalendar three = Make(3, 2001, 3);
    b = three.GetBitmap();
    EXPECT_EQ(GlyphAt(*b, 475, 32), 2);
    EXPECT_EQ(GlyphAt(*b, 475 + 3 * 26, 32), 1);
    EXPECT_EQ(PixelAt(*b, 300, 77), 0u);
    EXPECT_EQ(PixelAt(*b, 300, 89), 0u);
    EXPECT_EQ(PixelAt(*b, 300, 90), kWhite);
    // No bitmap for an unknown layout; the month still needs drawing.
    for (int layout : {0, 7}) {
        CMonthlyCalendar bad = Make(layout, 2001, 3);
        EXPECT_FALSE(bad.GetBitmap());
        EXPECT_TRUE(bad.NeedsRedraw());
    }
}

TEST_F(MonthlyCalendar, YearHeading)
{
    CMonthlyCalendar m = Make(4, 2000, 4);
    BitmapPtr one = m.CreateYearBitmap(false), two = m.CreateYearBitmap(true);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->Width(), 104);
    EXPECT_EQ(two->Width(), 260);
    EXPECT_EQ(two->Height(), 42);
    EXPECT_EQ(GlyphAt(*two, 0, 0), 2);
    EXPECT_EQ(GlyphAt(*two, 156 + 3 * 26, 0), 1);  // 2001
    EXPECT_EQ(PixelAt(*two, 117, 19), 0u);         // the dash
    EXPECT_EQ(PixelAt(*two, 142, 22), 0u);
    EXPECT_EQ(PixelAt(*two, 143, 22), kWhite);
}

TEST_F(MonthlyCalendar, MarksShowBehindOrOverTheGlyph)
{
    fixture::WriteMonoBmp(dir / "Marks/ring.bmp", 8, 8, [](int, int) { return true; });
    fixture::WriteColorBmp(dir / "Marks/star.bmp", 10, 5, [](int x, int) { return x < 5 ? kBlue : RGB(0, 200, 0); });
    CMonthlyCalendar m = Make(4, 2000, 1);
    m.SetDayMark(3, "ring.bmp");
    m.SetDayMarkColor(3, RGB(255, 200, 0));
    m.SetDayMark(4, "star.bmp");
    m.SetDayMark(5, "../Holiday.inf");
    m.SetDayMark(6, "missing.bmp");
    BitmapPtr b = m.GetBitmap();
    ASSERT_TRUE(b);
    const CPoint d3 = Cell4(1, 1), d4 = Cell4(1, 2), d6 = Cell4(1, 4);  // the 1st lies in column 6
    // A one-bit mark fills the cell in its colour; the glyph (2: pixels 0 and 1) is ANDed over it.
    EXPECT_EQ(PixelAt(*b, d3.x + 20, d3.y + 10), RGB(255, 200, 0));
    EXPECT_EQ(PixelAt(*b, d3.x, d3.y), 0u);
    EXPECT_EQ(PixelAt(*b, d3.x + 2, d3.y), RGB(255, 200, 0));
    // In the small layout a colour mark covers the whole cell, blue left transparent.
    EXPECT_EQ(PixelAt(*b, d4.x + 25, d4.y + 10), RGB(0, 200, 0));
    EXPECT_EQ(PixelAt(*b, d4.x + 8, d4.y + 10), kWhite);
    EXPECT_EQ(GlyphAt(*b, d4.x, d4.y), 3);
    // Missing or refused marks leave the day as it is.
    EXPECT_EQ(GlyphAt(*b, d6.x, d6.y), 5);
    EXPECT_EQ(PixelAt(*b, d6.x + 20, d6.y + 10), kWhite);
}

TEST_F(MonthlyCalendar, BrokenMissingOrHugePicturesLeaveTheRestDrawn)
{
    testsupport::WriteFile(dir / "Days_ss.bmp", "BM broken");
    std::string huge(64, '\0');
    huge[0] = 'B', huge[1] = 'M', huge[10] = 54, huge[14] = 40;
    huge[18] = char(0xFF), huge[19] = char(0xFF), huge[20] = 0x0F;  // 1 million pixels wide
    huge[22] = 1, huge[26] = 1, huge[28] = 24;
    testsupport::WriteFile(dir / "Marks/huge.bmp", huge);
    std::remove((dir / "Month_ss.bmp").c_str());
    CMonthlyCalendar m = Make(4, 2000, 1);
    m.SetDayMark(1, "huge.bmp");
    BitmapPtr b = m.GetBitmap();
    ASSERT_TRUE(b);
    EXPECT_EQ(GlyphAt(*b, 0, 46), 0);  // the weekday row is still drawn
    // A calendar folder without anything draws a white month.
    CMonthlyCalendar empty;
    const std::string nowhere = dir / "nowhere";
    empty.Create(1, 2000, 1, 0x40, &nowhere);
    b = empty.GetBitmap();
    ASSERT_TRUE(b);
    EXPECT_EQ(PixelAt(*b, 10, 260), kWhite);
}

TEST_F(MonthlyCalendar, PreviewStretchesTheWeekdaysAndDays)
{
    CMonthlyCalendar m = Make(3, 2000, 1);
    BitmapPtr target = CreateCompatibleBitmap(585, 360);
    CDC dc(target.get());
    dc.PatBlt(0, 0, 585, 360, BLACKNESS);
    dc.SetStretchBltMode(BLACKONWHITE);
    m.DrawPreview(dc, 0, 0, 584, 359);
    EXPECT_EQ(dc.GetStretchBltMode(), BLACKONWHITE);
    EXPECT_EQ(GlyphAt(*target, 0, 0), 0);
    EXPECT_EQ(GlyphAt(*target, 6 * 86, 60), 0);  // 1 Jan 2000 in column 6
}

}  // namespace
