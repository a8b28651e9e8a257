// Building the pictures of a month from the glyph strips and marks of the calendar folder.
#include <algorithm>
#include <cstdio>

#include "content/devicebitmap.h"
#include "content/monthlycalendar.h"
#include "imaging/resample.h"
#include "platform/fsutil.h"
#include "platform/gdi/dc.h"
#include "resources/strings.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Layout {
    int width, height;
    const char* size;  // strip suffix
    bool year;
    CPoint yearAt, monthAt, weekdayAt;
    int weekdayGap;
    CPoint gridAt;
    int columnGap, rowGap;
    bool oneLine;
};

const Layout kLayouts[6] = {
    {989, 632, "_l", true, {425, 0}, {220, 62}, {0, 201}, 83, {0, 256}, 83, 23, false},
    {581, 891, "_l", true, {220, 0}, {16, 79}, {0, 263}, 14, {0, 357}, 14, 61, false},
    {585, 434, "_m", true, {475, 32}, {0, 0}, {0, 102}, 17, {0, 151}, 17, 16, false},
    {273, 209, "_ss", false, {}, {115, 0}, {0, 46}, 15, {0, 74}, 15, 5, false},
    {585, 434, "_m", true, {0, 0}, {0, 0}, {0, 102}, 17, {0, 151}, 17, 16, false},
    {585, 434, "_m", true, {0, 0}, {0, 0}, {0, 102}, 17, {0, 151}, 17, 0, true},
};

// Weekday and month names come in the program's language from the language's subfolder
// ("de/Youbi_l.bmp"); the strips of the calendar folder itself are the English ones and stand
// in for a language without its own.
std::string StripPath(const std::string& folder, std::string_view name, const char* size)
{
    const std::string file = std::string(name) + size + ".bmp";
    if (name == "Youbi" || name == "Month") {
        const std::string language = resources::CurrentLanguage();
        const std::string own = folder + "/" + language + "/" + file;
        if (language != "en" && platform::FileExists(own)) return own;
    }
    return folder + "/" + file;
}

// A strip of equally wide glyphs, loaded from the calendar folder; empty when unreadable.
struct Strip {
    BitmapPtr bitmap;
    int count = 1;

    Strip(const std::string& folder, const char* name, const char* size, int glyphs) : count(glyphs)
    {
        bitmap = LoadDeviceBitmap(StripPath(folder, name, size));
        if (bitmap && bitmap->Width() < count) bitmap.reset();
    }
    int Width() const { return bitmap ? bitmap->Width() / count : 0; }
    int Height() const { return bitmap ? bitmap->Height() : 0; }

    // One-bit glyphs take the colour (the rop combines them with the canvas); others are copied.
    // Smooth, a one-bit glyph's edges are blended by how much of each pixel its outline covers.
    void Draw(CDC& dc, int index, int x, int y, COLORREF color, std::uint32_t rop = SRCCOPY, bool smooth = false) const
    {
        if (!bitmap || index < 0 || index >= count) return;
        if (smooth && bitmap->IsMonochromeDevice() && dc.GetBitmap() &&
            DrawSmooth(*dc.GetBitmap(), index, x, y, color, rop))
            return;
        CDC src(bitmap.get());
        dc.SetTextColor(color);
        dc.SetBkColor(kWhite);
        dc.BitBlt(x, y, Width(), Height(), src, index * Width(), 0, bitmap->IsMonochromeDevice() ? rop : SRCCOPY);
    }

private:
    // SRCCOPY: the colour over white; SRCAND: the canvas ANDed with the colour, each mixed with
    // what lies there by the coverage. False when the canvas has no colour pixels to blend.
    bool DrawSmooth(CBitmap& canvas, int index, int x, int y, COLORREF color, std::uint32_t rop) const
    {
        const int unit = canvas.BitCount() / 8;
        if (unit != 3 && unit != 4) return false;
        BitmapPtr coverage = ShapeCoverage(*bitmap, CRect(index * Width(), 0, (index + 1) * Width(), Height()), 0,
                                           ShapeEdge::EndsAtPart);
        if (!coverage) return false;
        const std::uint8_t ink[3] = {std::uint8_t(GetBValue(color)), std::uint8_t(GetGValue(color)),
                                     std::uint8_t(GetRValue(color))};
        const bool andWith = rop == SRCAND;
        for (int j = std::max(0, -y); j < Height() && y + j < canvas.Height(); ++j) {
            const std::uint8_t* k = coverage->RowFromTop(j);
            std::uint8_t* row = canvas.RowFromTop(y + j);
            for (int i = std::max(0, -x); i < Width() && x + i < canvas.Width(); ++i) {
                std::uint8_t* p = row + std::size_t(x + i) * std::size_t(unit);
                for (int c = 0; c < 3; ++c) {
                    const int under = andWith ? p[c] : 255, over = andWith ? (p[c] & ink[c]) : ink[c];
                    p[c] = std::uint8_t((over * k[i] + under * (255 - k[i]) + 127) / 255);
                }
            }
        }
        return true;
    }
};

// Marks are small pictures; larger ones are refused rather than slowing every cell down.
constexpr int kMaxMarkSide = 1024;

// A mark name is a file name inside "Marks"; anything that would lead elsewhere is refused.
BitmapPtr LoadMark(const std::string& folder, const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) return nullptr;
    return LoadDeviceBitmap(folder + "/Marks/" + name, kMaxMarkSide);
}

// A colour mark over the canvas with pure blue as its transparent colour.
void DrawColourMark(CDC& dc, CBitmap& mark, const CRect& dst, const CRect& src)
{
    BitmapPtr mask = CreateBitmap(mark.Width(), mark.Height());
    if (!mask) return;
    CDC markDC(&mark), maskDC(mask.get());
    for (int y = 0; y < mark.Height(); ++y)
        for (int x = 0; x < mark.Width(); ++x) {
            const bool blue = markDC.GetPixel(x, y) == kBlue;
            SetBit(mask->RowFromTop(y), x, !blue);
            if (blue) markDC.SetPixel(x, y, kWhite);
        }
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    dc.SetBkColor(kWhite);
    dc.SetTextColor(0);
    dc.StretchBlt(dst.left, dst.top, dst.Width(), dst.Height(), maskDC, src.left, src.top, src.Width(), src.Height(), SRCPAINT);
    dc.StretchBlt(dst.left, dst.top, dst.Width(), dst.Height(), markDC, src.left, src.top, src.Width(), src.Height(), SRCAND);
    dc.SetStretchBltMode(oldMode);
}

class CMonthPainter {
public:
    CMonthPainter(const CMonthlyCalendar& month, const char* size, bool smooth = false)
        : m_month(month), m_days(month.GetFolder(), "Days", size, 33), m_weekdays(month.GetFolder(), "Youbi", size, 7),
          m_smooth(smooth)
    {
    }

    // In a grid the columns follow the week's start; over a line of days each label names the
    // weekday of the day below it, so the row starts with the weekday of the 1st.
    void WeekdayRow(CDC& dc, CPoint at, int gap, bool overDayLine)
    {
        const bool mondayFirst = m_month.GetStyle() & CMonthlyCalendar::kMondayFirst;
        const int first = overDayLine ? CMonthlyCalendar::GetFirstWeekday(m_month.GetYear(), m_month.GetMonth())
                        : mondayFirst ? 1 : 0;
        for (int c = 0; c < 7; ++c) {
            const int w = (first + c) % 7;
            const COLORREF color = w == 0 ? CMonthlyCalendar::HolidayColor(m_month.GetStyle())
                                 : w == 6 ? CMonthlyCalendar::SaturdayColor(m_month.GetStyle()) : 0;
            m_weekdays.Draw(dc, w, at.x + c * (m_weekdays.Width() + gap), at.y, color, SRCAND, m_smooth);
        }
    }

    // Five rows of seven columns; the last days share a cell when they do not fit.
    void DayGrid(CDC& dc, CPoint at, int columnGap, int rowGap, bool wholeCellMarks)
    {
        const int first = m_month.GetFirstColumn();
        const int days = std::min(31, CMonthlyCalendar::GetDaysInMonth(m_month.GetYear(), m_month.GetMonth()));
        for (int d = 1; d <= days; ++d) {
            const int cell = first + d - 1;
            if (cell >= 35) break;
            int glyph = d - 1;
            if (d == 23 && days >= 30 && first == 6) glyph = 31;
            if (d == 24 && days == 31 && first >= 5) glyph = 32;
            Cell(dc, d, glyph, at.x + (cell % 7) * (m_days.Width() + columnGap), at.y + (cell / 7) * (m_days.Height() + rowGap),
                 wholeCellMarks);
        }
    }

    void DayLine(CDC& dc, CPoint at, int columnGap)
    {
        const int days = std::min(31, CMonthlyCalendar::GetDaysInMonth(m_month.GetYear(), m_month.GetMonth()));
        for (int d = 1; d <= days; ++d) Cell(dc, d, d - 1, at.x + (d - 1) * (m_days.Width() + columnGap), at.y, false);
    }

    const Strip& Days() const { return m_days; }

private:
    void Cell(CDC& dc, int day, int glyph, int x, int y, bool wholeCellMarks)
    {
        const int gw = m_days.Width(), gh = m_days.Height();
        BitmapPtr mark = LoadMark(m_month.GetFolder(), m_month.GetDayMark(day));
        const bool monoMark = mark && mark->IsMonochromeDevice();
        if (monoMark) {
            CDC src(mark.get());
            const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
            dc.SetTextColor(m_month.GetDayMarkColor(day));
            dc.SetBkColor(kWhite);
            dc.StretchBlt(x, y, gw, gh, src, 0, 0, mark->Width(), mark->Height(), SRCCOPY);
            dc.SetStretchBltMode(oldMode);
        }
        m_days.Draw(dc, glyph, x, y, m_month.GetDayColor(day), monoMark ? SRCAND : SRCCOPY, m_smooth);
        if (!mark || monoMark) return;
        const int mw = mark->Width(), mh = mark->Height();
        if (wholeCellMarks) DrawColourMark(dc, *mark, CRect(x, y, x + gw, y + gh), CRect(0, 0, mw, mh));
        else DrawColourMark(dc, *mark, CRect(x + gw - gh, y, x + gw, y + gh), CRect(std::max(0, mw - mh), 0, mw, mh));
    }

    const CMonthlyCalendar& m_month;
    Strip m_days;
    Strip m_weekdays;
    bool m_smooth;
};

// The year's four digits side by side.
void DrawYear(CDC& dc, const Strip& digits, long long year, CPoint at, bool smooth)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04lld", (year % 10000 + 10000) % 10000);
    for (int i = 0; i < 4; ++i) digits.Draw(dc, text[i] - '0', at.x + i * digits.Width(), at.y, 0, SRCAND, smooth);
}

BitmapPtr WhiteCanvas(int width, int height)
{
    BitmapPtr canvas = CreateCompatibleBitmap(width, height);
    if (canvas) CDC(canvas.get()).PatBlt(0, 0, width, height, WHITENESS);
    return canvas;
}

}  // namespace

BitmapPtr CMonthlyCalendar::GetBitmap(bool smooth)
{
    if (m_layoutType < 1 || m_layoutType > 6) return nullptr;
    const Layout& l = kLayouts[m_layoutType - 1];
    CMonthPainter painter(*this, l.size, smooth);
    int width = l.width;
    const int days = std::min(31, GetDaysInMonth(m_year, m_month));
    if (l.oneLine && days > 0)
        width = std::max(width, l.gridAt.x + (days - 1) * (painter.Days().Width() + l.columnGap) + painter.Days().Width());
    BitmapPtr canvas = WhiteCanvas(width, l.height);
    if (!canvas) return nullptr;
    CDC dc(canvas.get());
    if (l.year) DrawYear(dc, Strip(m_folder, "Year", l.size, 10), m_year, l.yearAt, smooth);
    Strip(m_folder, "Month", l.size, 12).Draw(dc, m_month - 1, l.monthAt.x, l.monthAt.y, 0, SRCAND, smooth);
    painter.WeekdayRow(dc, l.weekdayAt, l.weekdayGap, l.oneLine);
    if (l.oneLine) painter.DayLine(dc, l.gridAt, l.columnGap);
    else painter.DayGrid(dc, l.gridAt, l.columnGap, l.rowGap, m_layoutType == 4 || m_layoutType == 5);
    if (m_layoutType == 3) dc.PatBlt(0, 77, width, 13, BLACKNESS);
    m_needsRedraw = 0;
    return canvas;
}

void CMonthlyCalendar::DrawPreview(CDC& dc, int left, int top, int right, int bottom)
{
    BitmapPtr canvas = WhiteCanvas(585, 360);
    if (!canvas) return;
    CDC src(canvas.get());
    CMonthPainter painter(*this, "_m");
    painter.WeekdayRow(src, {0, 0}, 17, false);
    painter.DayGrid(src, {0, 60}, 17, 17, true);
    const int oldMode = dc.SetStretchBltMode(HALFTONE);
    dc.StretchBlt(left, top, right - left + 1, bottom - top + 1, src, 0, 0, 585, 360, SRCCOPY);
    dc.SetStretchBltMode(oldMode);
}

BitmapPtr CMonthlyCalendar::CreateYearBitmap(bool twoYears, bool smooth) const
{
    const int height = 42;
    BitmapPtr canvas = WhiteCanvas(twoYears ? 260 : 104, height);
    if (!canvas) return nullptr;
    CDC dc(canvas.get());
    const Strip digits(m_folder, "Year", "_m", 10);
    DrawYear(dc, digits, m_year, {0, 0}, smooth);
    if (twoYears) {
        dc.PatBlt(117, height / 2 - 2, 26, 4, BLACKNESS);
        DrawYear(dc, digits, m_year + 1LL, {156, 0}, smooth);
    }
    return canvas;
}
