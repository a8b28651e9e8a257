// One calendar month rendered as a bitmap: the Gregorian calendar, the month's holidays from
// the holiday file, per-day colours and marks (small pictures from the folder "Marks"), and
// the glyph strips of the calendar folder assembled in one of six layouts:
//   1  989 x 632, large strips       4  273 x 209, small strips (month of a twelve-month
//   2  581 x 891, large strips          calendar, no year)
//   3  585 x 434, medium strips,     5  585 x 434, medium strips
//      with a bar under the heading  6  medium strips, the days on one line
// Layout 6 widens its canvas so that the whole line of days fits (the 585-pixel canvas holds
// only the first week).
//
// Glyph strips are Windows bitmaps in the calendar folder, rows of equally wide glyphs:
// Days_* (days 1..31, then 23/30 and 24/31 combined), Youbi_* (Sunday..Saturday), Month_*
// (January..December), Year_* (digits 0..9), in the sizes _l, _m and _ss (no Year_ss).
// One-bit strips are drawn in the current colour, others copied as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/holidays.h"
#include "platform/gdi/bitmap.h"

class CDC;

class CMonthlyCalendar {
public:
    // Style bits.
    static constexpr std::uint32_t kMondayFirst = 0x001;
    static constexpr std::uint32_t kHolidayBlue = 0x010, kHolidayGreen = 0x020, kHolidayRed = 0x040;
    static constexpr std::uint32_t kSaturdayBlue = 0x100, kSaturdayGreen = 0x200, kSaturdayRed = 0x400;
    static constexpr std::uint32_t kHolidayBits = 0x0F0, kSaturdayBits = 0xF00;
    static constexpr COLORREF kAutoColor = 0xFF000000;  // any colour with a non-zero top byte
    static constexpr std::size_t kMaxMarkBytes = 31;
    static constexpr std::size_t kMaxFolderBytes = 259;
    static constexpr std::size_t kMaxRegionBytes = 31;

    CMonthlyCalendar() = default;
    virtual ~CMonthlyCalendar() = default;
    CMonthlyCalendar(const CMonthlyCalendar&) = default;
    CMonthlyCalendar& operator=(const CMonthlyCalendar&) = default;

    // Initialises the month: holidays from the holiday file of the folder (null: the calendar
    // folder of the settings), colours automatic, no marks, needs redrawing.
    void Create(int layoutType, int year, int month, std::uint32_t style, const std::string* folder = nullptr);
    // Stores the layout and style and recomputes the automatic colours of the days whose kind
    // of colour the style change touches (all days when forced).
    void SetTypeAndStyle(int layoutType, std::uint32_t style, bool forced);

    COLORREF GetDayColor(int day) const;
    // A colour with a non-zero top byte stores the day's automatic colour.
    void SetDayColor(int day, COLORREF color);
    std::string GetDayMark(int day) const;
    void SetDayMark(int day, std::string_view name);  // at most 31 bytes; empty = no mark
    COLORREF GetDayMarkColor(int day) const;
    void SetDayMarkColor(int day, COLORREF color);
    bool IsHoliday(int day) const { return day >= 1 && day <= 31 && m_holidays[std::size_t(day)]; }
    // The holiday table (a region code of content/holidayregions.h; Japan until set). On a
    // created month the holidays are read again, and the days that become or stop being
    // holidays take their automatic colour.
    void SetHolidayRegion(std::string_view code);
    const std::string& GetHolidayRegion() const { return m_region; }

    // The month in the current layout as a new screen-compatible bitmap, or null (layout not
    // 1..6, or no bitmap). Success clears the needs-redraw flag. Smooth: the one-bit glyphs'
    // edges are anti-aliased (for paper and shrinking); otherwise their pixels are exact.
    BitmapPtr GetBitmap(bool smooth = false);
    // The weekday row and day grid of the medium strips stretched into the inclusive
    // rectangle (halftone); the context's stretch mode is restored.
    void DrawPreview(CDC& dc, int left, int top, int right, int bottom);
    // The year heading of the twelve-month calendar: this year, or this year, a dash and the
    // next one.
    BitmapPtr CreateYearBitmap(bool twoYears, bool smooth = false) const;

    static int GetFirstWeekday(int year, int month);
    static int GetDaysInMonth(int year, int month);
    static int GetWeekday(int year, int month, int day);
    // Column of the 1st in the grid (the week starting on Sunday or on Monday).
    int GetFirstColumn() const;
    // The colours a style gives to Sundays and holidays, and to Saturdays.
    static COLORREF HolidayColor(std::uint32_t style);
    static COLORREF SaturdayColor(std::uint32_t style);

    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetLayoutType() const { return m_layoutType; }
    std::uint32_t GetStyle() const { return m_style; }
    const std::string& GetFolder() const { return m_folder; }
    bool NeedsRedraw() const { return m_needsRedraw != 0; }
    void SetNeedsRedraw(bool on) { m_needsRedraw = on ? 1 : 0; }

private:
    COLORREF AutoColor(int day) const;

    void ReadMonthHolidays();

    HolidayFlags m_holidays{};
    std::string m_region{"JP"};
    std::string m_folder;
    std::array<std::string, 32> m_marks{};
    std::array<COLORREF, 32> m_colors{};
    std::array<COLORREF, 32> m_markColors{};
    std::uint32_t m_style = 0;
    int m_month = 0;
    int m_year = 0;
    int m_layoutType = 0;
    std::uint8_t m_needsRedraw = 0;
};

// The calendar folder of the settings (Calendar\BaseDir1 of the machine).
std::string CalendarFolder();
