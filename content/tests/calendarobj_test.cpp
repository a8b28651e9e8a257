// The calendar object: its keys, the months it holds, what the panel operations do to them,
// and pasting the months and the year heading of the twelve-month calendar.
#include <gtest/gtest.h>

#include "app/properties.h"
#include "content/calendarobj.h"
#include "content/tests/fixtures.h"
#include "imaging/packeddib.h"
#include "platform/fsutil.h"
#include "platform/gdi/dc.h"

namespace {

// Checks the calendar object through its property keys: loading and saving the start month, month
// count, per-day colour and mark keys and month rectangles; choosing and applying holiday tables;
// clamping bad values; moving the first month; stepping and storing a working copy of a month; and
// drawing months and the year heading on paper and on screen. Each test builds its object from a
// CProperties, with the "Calendar" content folder pointed at a temporary directory that holds
// glyph strips written before every test.
constexpr COLORREF kWhite = RGB(255, 255, 255);

class CalendarObject : public ::testing::Test {
protected:
    // The glyph strips must be written and the folder set before any object draws, because drawing
    // reads them from the "Calendar" content folder.
    void SetUp() override
    {
        fixture::WriteGlyphStrips(dir.Path());
        fixture::SetContentFolder("Calendar", dir.Path());
    }
    // Failing to load is reported with EXPECT rather than ASSERT, so the object is still returned
    // and the test goes on with whatever it holds.
    std::unique_ptr<CCalendarObj> Load(std::initializer_list<std::pair<const char*, const char*>> pairs)
    {
        CProperties p;
        for (auto [k, v] : pairs) p.AddString(k, v);
        auto obj = std::make_unique<CCalendarObj>(nullptr);
        EXPECT_TRUE(obj->LoadProperties(p));
        return obj;
    }
    // A missing month gives {0, 0}, so a comparison fails instead of dereferencing null.
    static std::pair<int, int> YearMonth(const CMonthlyCalendar* m) { return {m ? m->GetYear() : 0, m ? m->GetMonth() : 0}; }

    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
};

TEST_F(CalendarObject, LoadsConsecutiveMonthsWithTheirDayKeys)
{
    // Day keys are the 1-based position of the held month followed by a two-digit day: "Color0301"
    // is day 1 of the third month, here January 2001. Colours are stored as 0x00BBGGRR, so
    // 0x0000FF00 reads as RGB(0, 255, 0) and 0x00FF0000 as RGB(0, 0, 255).
    auto cal = Load({{"StartYear", "2000"}, {"StartMonth", "11"}, {"MonthCount", "3"}, {"CP2", "10,20,300,220"},
                     {"Color0301", "0x0000FF00"}, {"Mark0302", "heart.bmp"}, {"MarkColor0302", "0x00FF0000"}});
    // Starting at November 2000 with three months runs across the year end to January 2001.
    EXPECT_EQ(YearMonth(cal->GetHeldMonth(0)), std::pair(2000, 11));
    EXPECT_EQ(YearMonth(cal->GetHeldMonth(1)), std::pair(2000, 12));
    EXPECT_EQ(YearMonth(cal->GetHeldMonth(2)), std::pair(2001, 1));
    EXPECT_FALSE(cal->GetHeldMonth(3));
    EXPECT_EQ(cal->GetHeldMonth(2)->GetDayColor(1), RGB(0, 255, 0));
    EXPECT_EQ(cal->GetHeldMonth(2)->GetDayMark(2), "heart.bmp");
    EXPECT_EQ(cal->GetHeldMonth(2)->GetDayMarkColor(2), RGB(0, 0, 255));
    // CP keys are 1-based too: CP2 is held month 1, and a month without a CP key gets
    // 0,0,1023,1023.
    EXPECT_EQ(cal->GetMonthRect(1), CRect(10, 20, 300, 220));
    EXPECT_EQ(cal->GetMonthRect(0), CRect(0, 0, 1023, 1023));
    EXPECT_EQ(cal->GetStyle(), 0x40u);
    EXPECT_EQ(cal->GetLayoutType(), 1);
    EXPECT_TRUE(cal->GetHeldMonth(0)->NeedsRedraw());
    EXPECT_EQ(CCalendarObj(nullptr).GetCaption(), "Calendar");
    EXPECT_EQ(cal->GetStepImage("x"), 11);
    EXPECT_FALSE(cal->IsEmpty());

    // Saved colours are resolved, marks only where set; a reload gives the same keys.
    CProperties out;
    ASSERT_TRUE(cal->SaveProperties(out));
    EXPECT_EQ(out.Pairs().front().first, "Type");
    EXPECT_EQ(out.GetString("Color0301"), "0x0000FF00");
    // Every day gets a colour key on saving, even days never set, while Mark keys appear only for
    // days that have a mark.
    EXPECT_EQ(out.GetString("Color0102"), "0x00000000");
    EXPECT_EQ(out.GetString("Color0105"), "0x000000FF");  // 5 November 2000: a Sunday
    EXPECT_FALSE(out.GetString("Mark0301"));
    // CP3 is written even though it was never given; CP4 is not, because only three months are
    // held.
    EXPECT_EQ(out.GetString("CP3"), "0,0,1023,1023");
    EXPECT_FALSE(out.GetString("CP4"));
    auto again = std::make_unique<CCalendarObj>(nullptr);
    ASSERT_TRUE(again->LoadProperties(out));
    CProperties out2;
    again->SaveProperties(out2);
    EXPECT_EQ(out.Pairs(), out2.Pairs());
}

// Each calendar keeps its holiday table: documents made before the tables came keep Japan's,
// templates ("auto") take the user's table and the locale's first weekday, unless they fix the
// first weekday themselves.
TEST_F(CalendarObject, KeepsItsHolidayTable)
{
    // Each table's "1=" entry marks one day of January: 10 in the table without a suffix, 17 for
    // US and 6 for DE.
    testsupport::WriteFile(dir / "Holiday.inf", "[HOLIDAY]\n1=10\n");
    testsupport::WriteFile(dir / "Holiday-US.inf", "[HOLIDAY]\n1=17\n");
    testsupport::WriteFile(dir / "Holiday-DE.inf", "[HOLIDAY]\n1=06\n");
    struct Case {
        const char* stored; const char* lang; const char* style; const char* region; int holiday; bool monday;
        const char* weekStart = nullptr;
    };
    // With no stored region the object takes the table without a suffix, reported as "JP",
    // whatever the locale. "auto" takes the region from the locale, and a WeekStart key overrides
    // the locale's first weekday. An explicit region is kept whatever the locale.
    const Case cases[] = {
        {nullptr, "de_DE.UTF-8", "64", "JP", 10, false},
        {"auto", "en_US.UTF-8", "65", "US", 17, false},
        {"auto", "de_DE.UTF-8", "64", "DE", 6, true},
        {"auto", "de_DE.UTF-8", "65", "DE", 6, false, "Sunday"},
        {"auto", "en_US.UTF-8", "64", "US", 17, true, "Monday"},
        {"US", "de_DE.UTF-8", "64", "US", 17, false},
        {"XX", "", "64", "XX", 0, false},  // a table this program does not know: none, kept as it is
    };
    for (const Case& c : cases) {
        fixture::ScopedLocale locale(c.lang);
        CProperties p;
        p.AddString("StartYear", "2000");
        p.AddString("StartMonth", "1");
        p.AddString("MonthlyCalendarStyle", c.style);
        if (c.stored) p.AddString("HolidayRegion", c.stored);
        if (c.weekStart) p.AddString("WeekStart", c.weekStart);
        auto cal = std::make_unique<CCalendarObj>(nullptr);
        ASSERT_TRUE(cal->LoadProperties(p));
        // The trace is set after the load assertion, so a failed load is reported without the case
        // name.
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        EXPECT_EQ(cal->GetHolidayRegion(), c.region);
        // Of days 6, 10 and 17, only the table's day is a holiday; for "XX" none of them is.
        for (int d : {6, 10, 17}) EXPECT_EQ(cal->GetHeldMonth(0)->IsHoliday(d), d == c.holiday) << d;
        EXPECT_EQ((cal->GetStyle() & CMonthlyCalendar::kMondayFirst) != 0, c.monday);
        CProperties out;
        ASSERT_TRUE(cal->SaveProperties(out));
        EXPECT_EQ(out.GetString("HolidayRegion"), c.region);
    }
    // A new table reaches every month, which keeps the user's colours on days it does not touch.
    auto cal = Load({{"StartYear", "2000"}, {"StartMonth", "1"}, {"MonthCount", "2"}, {"Color0104", "0x0000FF00"},
                     {"Color0110", "0x0000FF00"}});
    // Day 10 was coloured by the user and was a holiday in the first table; switching to the US
    // table sets it back to 0, while day 4, untouched by either table, keeps its green.
    cal->SetHolidayRegion("US");
    EXPECT_TRUE(cal->IsModified());
    EXPECT_EQ(cal->GetHeldMonth(0)->GetDayColor(4), RGB(0, 255, 0));
    EXPECT_EQ(cal->GetHeldMonth(0)->GetDayColor(10), 0u);  // no longer a holiday
    EXPECT_EQ(cal->GetHeldMonth(0)->GetDayColor(17), RGB(255, 0, 0));
    EXPECT_EQ(cal->GetHeldMonth(1)->GetHolidayRegion(), "US");
    // A copy of a month outside the held range also carries the new region.
    EXPECT_EQ(cal->GetMonthCopy(2000, 5)->GetHolidayRegion(), "US");
}

TEST_F(CalendarObject, OutOfRangeValuesAreTamed)
{
    // MonthCount is cut to kMaxMonths, and held month 15 exists, so that maximum is at least 16.
    // The start year and month are pulled back into range.
    auto cal = Load({{"StartYear", "2147483647"}, {"StartMonth", "99"}, {"MonthCount", "40"}, {"MonthlyCalendarType", "9"}});
    EXPECT_EQ(cal->GetMonthCount(), CCalendarObj::kMaxMonths);
    EXPECT_GE(cal->GetStartYear(), 1900);
    EXPECT_LE(cal->GetStartMonth(), 12);
    EXPECT_TRUE(cal->GetHeldMonth(15));
    CPackedDIB paper;
    paper.Create(100, 100, 24);
    // The Draw only has to finish without failing for a layout type that is out of range.
    cal->Draw({nullptr, &paper}, CRect(0, 0, 99, 99), CRect(0, 0, 99, 99), CRect(0, 0, 99, 99), nullptr, true, true, true);
    // A count of 0 becomes 1.
    auto none = Load({{"MonthCount", "0"}});
    EXPECT_EQ(none->GetMonthCount(), 1);
}

TEST_F(CalendarObject, MovingTheFirstMonthKeepsTheEditsOfMonthsThatStay)
{
    // Color0205 is day 5 of December, Mark0310 day 10 of January 2001, and Color0105 day 5 of
    // November, which drops out when the start moves.
    auto cal = Load({{"StartYear", "2000"}, {"StartMonth", "11"}, {"MonthCount", "3"}, {"Color0205", "0x00123456"},
                     {"Mark0310", "star.bmp"}, {"Color0105", "0x00654321"}});
    // Taking a copy also makes that month the object's current year and month.
    auto working = cal->GetMonthCopy(2000, 12);
    EXPECT_EQ(cal->GetYear(), 2000);
    EXPECT_EQ(cal->GetMonth(), 12);
    EXPECT_EQ(working->GetDayColor(5), 0x123456u);
    // Moving the start to December shifts the held months to Dec, Jan and Feb. Months still in
    // range keep their edits, and February starts blank.
    auto first = cal->SetStartMonth(std::move(working));
    ASSERT_TRUE(first);
    EXPECT_EQ(YearMonth(first.get()), std::pair(2000, 12));
    EXPECT_EQ(cal->GetStartMonth(), 12);
    EXPECT_EQ(cal->GetHeldMonth(0)->GetDayColor(5), 0x123456u);
    EXPECT_EQ(YearMonth(cal->GetHeldMonth(1)), std::pair(2001, 1));
    EXPECT_EQ(cal->GetHeldMonth(1)->GetDayMark(10), "star.bmp");
    EXPECT_EQ(YearMonth(cal->GetHeldMonth(2)), std::pair(2001, 2));
    EXPECT_EQ(cal->GetHeldMonth(2)->GetDayMark(10), "");
    EXPECT_TRUE(cal->IsModified());
    // The same month again comes back unchanged.
    CMonthlyCalendar* raw = first.get();
    // A month that already starts the range is handed back as the same object.
    auto same = cal->SetStartMonth(std::move(first));
    EXPECT_EQ(same.get(), raw);
}

TEST_F(CalendarObject, StepsAndStoresTheWorkingMonth)
{
    auto cal = Load({{"StartYear", "2000"}, {"StartMonth", "11"}, {"MonthCount", "3"}});
    auto working = cal->GetMonthCopy(2000, 11);
    EXPECT_EQ(cal->GetMonthIndex(*working), 0);
    // Each step returns how many held months remain beyond the new position in that direction, and
    // stays put at either end: from November, previous gives 0; next to December gives 1 (January
    // follows); next to January gives 0.
    EXPECT_EQ(cal->CopyPreviousMonth(*working), 0);
    EXPECT_EQ(cal->CopyNextMonth(*working), 1);  // December; one month follows
    EXPECT_EQ(YearMonth(working.get()), std::pair(2000, 12));
    EXPECT_EQ(cal->CopyNextMonth(*working), 0);  // January, the last
    EXPECT_EQ(YearMonth(working.get()), std::pair(2001, 1));
    // Stepping also moves the object's current month, as a copy does.
    EXPECT_EQ(cal->GetMonth(), 1);
    EXPECT_EQ(cal->CopyNextMonth(*working), 0);
    EXPECT_EQ(YearMonth(working.get()), std::pair(2001, 1));
    EXPECT_EQ(cal->CopyPreviousMonth(*working), 1);
    EXPECT_EQ(YearMonth(working.get()), std::pair(2000, 12));

    // Storing takes the month's style to every month and its edits to its own.
    working->SetDayColor(24, RGB(9, 9, 9));
    working->SetTypeAndStyle(working->GetLayoutType(), 0x141, false);
    // Redraw flags are cleared first, so the flags StoreMonth sets can be seen; GetHeldMonth only
    // gives const access.
    for (int k = 0; k < 3; ++k) const_cast<CMonthlyCalendar*>(cal->GetHeldMonth(k))->SetNeedsRedraw(false);
    cal->StoreMonth(*working);
    EXPECT_EQ(cal->GetStyle(), 0x141u);
    EXPECT_EQ(cal->GetHeldMonth(1)->GetDayColor(24), RGB(9, 9, 9));
    EXPECT_EQ(cal->GetHeldMonth(2)->GetStyle(), 0x141u);
    // Applying the new style recolours days the user never set, so a Saturday turns blue.
    EXPECT_EQ(cal->GetHeldMonth(2)->GetDayColor(6), RGB(0, 0, 255));  // 6 January 2001: Saturday, now blue
    // The extent is the last month that needs drawing, moved by the place.
    CRect extent;
    // The returned 3 is the third held month. Its rectangle is the default 0,0,1023,1023, moved by
    // (100, 50) to 100,50,1123,1073. With a null rectangle pointer, 0 comes back.
    EXPECT_EQ(cal->GetExtent(&extent, 100, 50, 0, 0), 3);
    EXPECT_EQ(extent, CRect(100, 50, 1123, 1073));
    EXPECT_EQ(cal->GetExtent(nullptr, 0, 0, 0, 0), 0);
    // A month outside the range is not stored.
    auto outside = cal->GetMonthCopy(2005, 5);
    outside->SetDayColor(1, RGB(1, 1, 1));
    cal->StoreMonth(*outside);
    EXPECT_NE(cal->GetHeldMonth(0)->GetDayColor(1), RGB(1, 1, 1));
    // After every redraw flag is cleared, the object reports itself unmodified.
    cal->MarkAllForRedraw(false);
    EXPECT_FALSE(cal->IsModified());
}

TEST_F(CalendarObject, TwelveMonthCalendarShowsItsYearHeading)
{
    auto draw = [&](const char* startMonth) {
        CProperties p;
        p.AddString("StartYear", "2000");
        p.AddString("StartMonth", startMonth);
        p.AddString("MonthCount", "12");
        p.AddString("MonthlyCalendarType", "4");
        for (int k = 0; k < 12; ++k) {
            // Four columns 283 pixels apart and three rows 219 apart, starting at y 320; each
            // rectangle is 272 by 208, leaving room above for the year heading at y 269.
            const int x = (k % 4) * 283, y = 320 + (k / 4) * 219;
            p.AddRect("CP" + std::to_string(k + 1), CRect(x, y, x + 272, y + 208));
        }
        CCalendarObj cal(nullptr);
        EXPECT_TRUE(cal.LoadProperties(p));
        CPackedDIB paper;
        EXPECT_TRUE(paper.Create(1376, 1024, 24));
        cal.Draw({nullptr, &paper}, CRect(0, 0, 1375, 1023), CRect(0, 0, 1375, 1023), CRect(0, 0, 1375, 1023), nullptr,
                 true, true, true);
        return paper.ToDIBSection();
    };
    // Starting in January keeps all twelve months in 2000; starting in April runs into 2001, so
    // the heading shifts left to make room for the dash and the second year.
    BitmapPtr january = draw("1"), april = draw("4");
    // One year: 2000 at (636, 269); two years: 2000 at (558, 269), the dash and 2001.
    EXPECT_EQ(fixture::GlyphAt(*january, 636, 269), 2);
    // Pixel (675, 288) falls on the dash in the two-year heading, so it is white for January and
    // black for April.
    EXPECT_EQ(fixture::PixelAt(*january, 558 + 117, 269 + 19), kWhite);
    EXPECT_EQ(fixture::GlyphAt(*april, 558, 269), 2);
    EXPECT_EQ(fixture::PixelAt(*april, 558 + 117, 269 + 19), 0u);
    EXPECT_EQ(fixture::GlyphAt(*april, 558 + 156 + 78, 269), 1);
    // The first month pasted at its rectangle, one to one.
    EXPECT_EQ(fixture::GlyphAt(*april, 0, 320 + 46), 0);
    // Held month 11 is pasted at (3 * 283, 320 + 2 * 219) = (849, 758).
    EXPECT_EQ(fixture::GlyphAt(*april, 3 * 283 + 6 * 41, 2 * 219 + 320 + 46), 6);
}

TEST_F(CalendarObject, OnScreenOnlyMonthsThatNeedIt)
{
    auto cal = Load({{"StartYear", "2000"}, {"StartMonth", "1"}, {"MonthCount", "2"}, {"MonthlyCalendarType", "4"},
                     {"CP1", "0,0,272,208"}, {"CP2", "300,0,572,208"}});
    BitmapPtr screen = CreateCompatibleBitmap(600, 400);
    CDC dc(screen.get());
    dc.PatBlt(0, 0, 600, 400, BLACKNESS);
    const CRect sheet(0, 0, 599, 399);
    // With the first flag false, only months flagged for redraw are drawn, and drawing them clears
    // their flags.
    cal->Draw({&dc, nullptr}, sheet, sheet, sheet, nullptr, false, true, false);
    EXPECT_EQ(fixture::GlyphAt(*screen, 300, 46), 0);
    EXPECT_FALSE(cal->GetHeldMonth(0)->NeedsRedraw());
    dc.PatBlt(0, 0, 600, 400, BLACKNESS);
    // The second draw finds no flags set, so the blackened screen stays black; passing true on the
    // next call draws everything again.
    cal->Draw({&dc, nullptr}, sheet, sheet, sheet, nullptr, false, true, false);
    EXPECT_EQ(dc.GetPixel(100, 100), 0u);  // nothing needed drawing
    cal->Draw({&dc, nullptr}, sheet, sheet, sheet, nullptr, true, true, false);
    EXPECT_EQ(dc.GetPixel(100, 100), kWhite);
    // An object that was never loaded shows its empty panel on screen and prints nothing.
    CCalendarObj fresh(nullptr);
    CPackedDIB paper;
    paper.Create(50, 50, 24);
    fresh.Draw({nullptr, &paper}, CRect(0, 0, 49, 49), CRect(0, 0, 49, 49), CRect(0, 0, 49, 49), nullptr, true, true, true);
    EXPECT_EQ(fixture::PixelAt(*paper.ToDIBSection(), 25, 25), kWhite);
}

}  // namespace
