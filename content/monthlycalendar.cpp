/*
 * CMonthlyCalendar keeps one month: its year, month, folder, region, holiday flags, and per-day
 * colours, marks and mark colours. Create reads holidays with the region already in m_region,
 * clears the per-day state and forces colours from the style. SetHolidayRegion and SetTypeAndStyle
 * later recolour only the days whose holiday status or relevant style bits changed, and set
 * m_needsRedraw when they do.
 */
#include "content/monthlycalendar.h"

#include "content/calendarmath.h"
#include "content/holidayregions.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "platform/textcodec.h"

namespace {

bool ValidDay(int day) { return day >= 1 && day <= 31; }

}  // namespace

std::string CalendarFolder()
{
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    // A missing registry value gives an empty folder.
    return platform::ExpandUserPath(ReadRegistryString("Calendar", "BaseDir1", "").value_or(""));
}

int CMonthlyCalendar::GetFirstWeekday(int year, int month) { return calendar::GetFirstWeekday(year, month); }
int CMonthlyCalendar::GetDaysInMonth(int year, int month) { return calendar::GetDaysInMonth(year, month); }
int CMonthlyCalendar::GetWeekday(int year, int month, int day) { return calendar::GetWeekday(year, month, day); }

int CMonthlyCalendar::GetFirstColumn() const
{
    const int first = GetFirstWeekday(m_year, m_month);
    // With Monday first the columns shift by one: Sunday 0 becomes 6 and Monday 1 becomes 0.
    return (m_style & kMondayFirst) ? (first + 6) % 7 : first;
}

COLORREF CMonthlyCalendar::HolidayColor(std::uint32_t style)
{
    // Each set bit turns one channel fully on; with no bits set the colour is black.
    return RGB(style & kHolidayRed ? 255 : 0, style & kHolidayGreen ? 255 : 0, style & kHolidayBlue ? 255 : 0);
}

COLORREF CMonthlyCalendar::SaturdayColor(std::uint32_t style)
{
    return RGB(style & kSaturdayRed ? 255 : 0, style & kSaturdayGreen ? 255 : 0, style & kSaturdayBlue ? 255 : 0);
}

void CMonthlyCalendar::Create(int layoutType, int year, int month, std::uint32_t style, const std::string* folder)
{
    m_month = month;
    m_year = year;
    // A folder passed in overrides the registry's.
    m_folder = std::string(platform::Utf8Prefix(folder ? *folder : CalendarFolder(), kMaxFolderBytes));
    ReadMonthHolidays();
    m_colors.fill(0);
    for (std::string& mark : m_marks) mark.clear();
    m_markColors.fill(0);
    SetTypeAndStyle(layoutType, style, true);
    m_needsRedraw = 1;
}

void CMonthlyCalendar::ReadMonthHolidays()
{
    m_holidays.fill(false);
    const std::string file = HolidayFileName(m_region);
    // Months outside 1..12 and codes without a file leave every flag false.
    if (m_month >= 1 && m_month <= 12 && !file.empty()) ReadHolidayFile(m_folder + "/" + file, m_year, m_month, m_holidays);
}

void CMonthlyCalendar::SetHolidayRegion(std::string_view code)
{
    m_region = std::string(platform::Utf8Prefix(code, kMaxRegionBytes));
    if (m_month < 1 || m_month > 12) return;
    // Only days whose holiday status changed get their automatic colour back; the other days keep
    // any colour set by hand.
    const HolidayFlags before = m_holidays;
    ReadMonthHolidays();
    for (int d = 1; d <= 31; ++d)
        if (before[std::size_t(d)] != m_holidays[std::size_t(d)]) {
            m_colors[std::size_t(d)] = AutoColor(d);
            m_needsRedraw = 1;
        }
}

void CMonthlyCalendar::SetTypeAndStyle(int layoutType, std::uint32_t style, bool forced)
{
    m_layoutType = layoutType;
    // changed holds the bits that differ from the old style. forced recolours every day and resets
    // plain weekdays to 0.
    const std::uint32_t changed = m_style ^ style;
    const bool holidays = forced || (changed & kHolidayBits);
    const bool saturdays = forced || (changed & kSaturdayBits);
    for (int d = 1; d <= 31; ++d) {
        const int w = GetWeekday(m_year, m_month, d);
        COLORREF& c = m_colors[std::size_t(d)];
        // A Sunday or holiday is checked before Saturday, so a holiday on a Saturday takes the
        // holiday colour.
        if (w == 0 || m_holidays[std::size_t(d)]) {
            if (holidays) c = HolidayColor(style);
        } else if (w == 6) {
            if (saturdays) c = SaturdayColor(style);
        } else if (forced) {
            c = 0;
        }
    }
    // A change of layout type alone does not set m_needsRedraw.
    if (changed) m_needsRedraw = 1;
    m_style = style;
}

COLORREF CMonthlyCalendar::AutoColor(int day) const
{
    const int w = GetWeekday(m_year, m_month, day);
    if (w == 0 || m_holidays[std::size_t(day)]) return HolidayColor(m_style);
    if (w == 6) return SaturdayColor(m_style);
    return 0;
}

COLORREF CMonthlyCalendar::GetDayColor(int day) const { return ValidDay(day) ? m_colors[std::size_t(day)] : 0; }

void CMonthlyCalendar::SetDayColor(int day, COLORREF color)
{
    if (!ValidDay(day)) return;
    // A colour with any top-byte bit set, such as 0xFF000000, resets the day to its automatic
    // colour.
    m_colors[std::size_t(day)] = (color & 0xFF000000) ? AutoColor(day) : color;
}

// Days outside 1..31 read as empty or 0, and writes to them are ignored. Day 31 is accepted even
// in shorter months.
std::string CMonthlyCalendar::GetDayMark(int day) const { return ValidDay(day) ? m_marks[std::size_t(day)] : std::string(); }

void CMonthlyCalendar::SetDayMark(int day, std::string_view name)
{
    if (ValidDay(day)) m_marks[std::size_t(day)] = std::string(platform::Utf8Prefix(name, kMaxMarkBytes));
}

COLORREF CMonthlyCalendar::GetDayMarkColor(int day) const { return ValidDay(day) ? m_markColors[std::size_t(day)] : 0; }

void CMonthlyCalendar::SetDayMarkColor(int day, COLORREF color)
{
    if (ValidDay(day)) m_markColors[std::size_t(day)] = color;
}
