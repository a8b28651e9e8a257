/*
 * Keeps a run of consecutive months, each a CMonthlyCalendar owned in a fixed array of slots,
 * along with a start month, a current month, a layout and style shared by all months, and a
 * holiday region. Loading rebuilds the months from the start month and then applies the stored
 * per-day colours and marks; saving writes the same keys back. The panel works on copies:
 * GetMonthCopy or the next/previous steps hand out a month, and StoreMonth or SetStartMonth take
 * the edits back. Drawing pastes each month's bitmap at its rectangle, and layout 4 adds a year
 * heading.
 */
#include "content/calendarobj.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/mapping.h"
#include "content/panellist.h"
#include "app/properties.h"
#include "content/contentids.h"
#include "content/holidayregions.h"
#include "content/placedpicture.h"
#include "imaging/sheetdraw.h"
#include "platform/gdi/dc.h"
#include "resources/strings.h"

namespace {

std::string Key(const char* format, int a, int b = 0)
{
    // snprintf truncates to the 32-byte buffer; for example, Key("Color%02d%02d", 3, 7) gives
    // "Color0307".
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

struct LocalDate {
    int year, month;
};

LocalDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1};
}

// Years the calendar arithmetic is meant for; other stored values take the local date.
bool ValidYear(int y) { return y >= 1 && y <= 9999; }
bool ValidMonth(int m) { return m >= 1 && m <= 12; }

}  // namespace

void MonthAfter(int year, int month, int k, int& outYear, int& outMonth)
{
    // Worked example: November 2024 plus 3 gives m = 14, so the year is 2024 + 13/12 = 2025 and
    // the month is 14 % 12 = 2. When m is 12, the year stays the same and the month is 12, not 0.
    const int m = month + k;
    outYear = year + (m - 1) / 12;
    outMonth = m % 12 == 0 ? 12 : m % 12;
}

CCalendarObj::CCalendarObj(CKolajuDoc* doc) : CObj(doc)
{
    m_caption = LoadString(sid::kCaptionCalendar);
    // Every slot starts with the default rectangle, so months without a stored rectangle still get
    // a place.
    m_rects.fill(kDefaultMonthRect);
}

CPanelList* CCalendarObj::GetPanels() { return SinglePanelList<CCalendarObj>("property", sid::kPanelCalendarPreference, "CCalendarDlg"); }

std::unique_ptr<CMonthlyCalendar> CCalendarObj::NewMonth(int year, int month) const
{
    auto m = std::make_unique<CMonthlyCalendar>();
    m->SetHolidayRegion(m_holidayRegion);
    m->Create(m_layoutType, year, month, m_style);
    return m;
}

CMonthlyCalendar* CCalendarObj::FindHeld(int year, int month) const
{
    // Searches only the first m_monthCount slots and returns the first match.
    for (int k = 0; k < m_monthCount; ++k)
        if (m_months[k] && m_months[k]->GetYear() == year && m_months[k]->GetMonth() == month) return m_months[k].get();
    return nullptr;
}

const CMonthlyCalendar* CCalendarObj::GetHeldMonth(int k) const
{
    return k >= 0 && k < kMaxMonths ? m_months[std::size_t(k)].get() : nullptr;
}

CRect CCalendarObj::GetMonthRect(int k) const { return k >= 0 && k < kMaxMonths ? m_rects[std::size_t(k)] : CRect(); }

void CCalendarObj::RebuildMonths(int year, int month, bool flag)
{
    if (!flag) return;
    // All slots are cleared, not just the first m_monthCount, so slots past the count stay null
    // and GetHeldMonth returns null for them.
    for (auto& m : m_months) m.reset();
    for (int k = 0; k < m_monthCount; ++k) {
        int y, mo;
        MonthAfter(year, month, k, y, mo);
        m_months[std::size_t(k)] = NewMonth(y, mo);
    }
}

std::unique_ptr<CMonthlyCalendar> CCalendarObj::GetMonthCopy(int year, int month)
{
    m_year = year;
    m_month = month;
    // A copy is returned, so the held month does not change until StoreMonth copies the edits
    // back.
    if (const CMonthlyCalendar* held = FindHeld(year, month)) return std::make_unique<CMonthlyCalendar>(*held);
    return NewMonth(year, month);
}

int CCalendarObj::GetMonthIndex(const CMonthlyCalendar& month) const
{
    // Worked example: start November 2024 and month February 2025 give 1*12 - 11 + 2 = 3. The
    // clamp keeps extreme years inside int.
    return int(std::clamp<long long>((month.GetYear() - (long long)m_startYear) * 12 - m_startMonth + month.GetMonth(),
                                     -1000000, 1000000));
}

int CCalendarObj::CopyNextMonth(CMonthlyCalendar& month)
{
    const int index = GetMonthIndex(month);
    // An index of -1 is accepted, so the month just before the range steps onto slot 0.
    if (index < -1 || index >= m_monthCount - 1 || !m_months[std::size_t(index + 1)]) return 0;
    const CMonthlyCalendar& next = *m_months[std::size_t(index + 1)];
    m_year = next.GetYear();
    m_month = next.GetMonth();
    month = next;
    // Worked example: with 12 months and index 3, slot 4 is copied and 12 - 1 - 4 = 7 is returned.
    return m_monthCount - 1 - (index + 1);
}

int CCalendarObj::CopyPreviousMonth(CMonthlyCalendar& month)
{
    const int index = GetMonthIndex(month);
    // An index equal to m_monthCount is accepted, so the month just after the range steps back
    // onto the last slot.
    if (index <= 0 || index > m_monthCount || !m_months[std::size_t(index - 1)]) return 0;
    const CMonthlyCalendar& previous = *m_months[std::size_t(index - 1)];
    m_year = previous.GetYear();
    m_month = previous.GetMonth();
    month = previous;
    return index - 1;
}

std::unique_ptr<CMonthlyCalendar> CCalendarObj::SetStartMonth(std::unique_ptr<CMonthlyCalendar> month)
{
    if (!month) return nullptr;
    const CMonthlyCalendar* first = m_months[0].get();
    // When neither the start nor the look changes, ownership goes straight back to the caller and
    // nothing is marked modified.
    if (first && first->GetYear() == month->GetYear() && first->GetMonth() == month->GetMonth() &&
        first->GetStyle() == month->GetStyle() && first->GetLayoutType() == month->GetLayoutType())
        return month;
    // Restyling the old months first means that any month carried over below already has the new
    // layout and style.
    for (auto& m : m_months)
        if (m) m->SetTypeAndStyle(month->GetLayoutType(), month->GetStyle(), false);
    std::array<std::unique_ptr<CMonthlyCalendar>, kMaxMonths> old;
    old.swap(m_months);
    m_months[0] = std::make_unique<CMonthlyCalendar>(*month);
    for (int k = 1; k < m_monthCount; ++k) {
        int y, mo;
        MonthAfter(month->GetYear(), month->GetMonth(), k, y, mo);
        // The search stops at the first empty old slot. A month found there keeps its per-day
        // edits, and any other month is made fresh.
        for (const auto& o : old) {
            if (!o) break;
            if (o->GetYear() == y && o->GetMonth() == mo) {
                m_months[std::size_t(k)] = std::make_unique<CMonthlyCalendar>(*o);
                break;
            }
        }
        if (!m_months[std::size_t(k)]) m_months[std::size_t(k)] = NewMonth(y, mo);
    }
    // Both the start and the current month move to the new first month.
    m_startYear = m_year = m_months[0]->GetYear();
    m_startMonth = m_month = m_months[0]->GetMonth();
    SetModified(true);
    MarkAllForRedraw(true);
    return std::make_unique<CMonthlyCalendar>(*m_months[0]);
}

void CCalendarObj::StoreMonth(CMonthlyCalendar& month)
{
    m_layoutType = month.GetLayoutType();
    m_style = month.GetStyle();
    // The flag is set before the copy-back, so the held month is also marked for redraw.
    month.SetNeedsRedraw(true);
    for (auto& m : m_months)
        if (m) m->SetTypeAndStyle(m_layoutType, m_style, false);
    const int index = GetMonthIndex(month);
    if (index < 0 || index >= m_monthCount) return;
    if (CMonthlyCalendar* held = FindHeld(month.GetYear(), month.GetMonth())) *held = month;
}

void CCalendarObj::MarkAllForRedraw(bool flag)
{
    if (flag)
        for (auto& m : m_months)
            if (m) m->SetNeedsRedraw(true);
    // With flag false, only the modified state is cleared and the months' redraw flags are left as
    // they are.
    m_modified = flag;
}

void CCalendarObj::SetHolidayRegion(const std::string& code)
{
    m_holidayRegion = code;
    for (auto& m : m_months)
        if (m) m->SetHolidayRegion(code);
    SetModified(true);
    MarkAllForRedraw(true);
}

int CCalendarObj::GetExtent(CRect* result, int left, int top, int, int)
{
    if (!result) return 0;
    // Each month that needs redrawing overwrites the result, so the last one wins. If none needs
    // it, the result is left unchanged.
    for (int k = 0; k < m_monthCount; ++k)
        if (m_months[std::size_t(k)] && m_months[std::size_t(k)]->NeedsRedraw()) {
            *result = m_rects[std::size_t(k)];
            result->OffsetRect(left, top);
        }
    return std::max(0, m_monthCount);
}

bool CCalendarObj::LoadProperties(CProperties& props)
{
    if (!CObj::LoadProperties(props)) return false;
    const LocalDate today = Today();
    auto readInt = [&](const char* key, int fallback) {
        std::int32_t v = fallback;
        props.GetInt(key, v);
        return v;
    };
    // A missing key keeps the fallback, which is today's year or month.
    m_startYear = readInt("StartYear", today.year);
    m_startMonth = readInt("StartMonth", today.month);
    m_year = readInt("Year", today.year);
    m_month = readInt("Month", today.month);
    // An invalid start falls back to today. An invalid current month falls back to the start,
    // which is valid by this point. For example, a StartMonth of 13 gives the current local month.
    if (!ValidYear(m_startYear) || !ValidMonth(m_startMonth)) m_startYear = today.year, m_startMonth = today.month;
    if (!ValidYear(m_year) || !ValidMonth(m_month)) m_year = m_startYear, m_month = m_startMonth;
    // Limited to 1..kMaxMonths, which keeps the per-month loops below inside the arrays.
    m_monthCount = std::clamp(readInt("MonthCount", 1), 1, kMaxMonths);
    m_layoutType = readInt("MonthlyCalendarType", 1);
    m_style = std::uint32_t(readInt("MonthlyCalendarStyle", int(kDefaultStyle)));
    m_holidayRegion = StoredHolidayRegion(props.GetString("HolidayRegion"), m_style);
    // A template may fix the first day of the week, which "auto" takes from the locale.
    if (auto first = props.GetString("WeekStart"); first && (*first == "Monday" || *first == "Sunday"))
        m_style = *first == "Monday" ? m_style | CMonthlyCalendar::kMondayFirst : m_style & ~CMonthlyCalendar::kMondayFirst;
    // Must come before the loop below, which dereferences m_months[i - 1]; rebuilding fills every
    // slot up to m_monthCount.
    RebuildMonths(m_startYear, m_startMonth, true);
    for (int i = 1; i <= m_monthCount; ++i) {
        CRect& r = m_rects[std::size_t(i - 1)];
        // Stored keys number the months from 1, while the slots start at 0.
        if (!props.GetRect(Key("CP%d", i), r)) r = kDefaultMonthRect;
        CMonthlyCalendar& month = *m_months[std::size_t(i - 1)];
        for (int d = 1; d <= 31; ++d) {
            std::uint32_t color;
            if (props.GetUInt(Key("Color%02d%02d", i, d), color)) month.SetDayColor(d, color);
            if (auto mark = props.GetString(Key("Mark%02d%02d", i, d))) month.SetDayMark(d, *mark);
            if (props.GetUInt(Key("MarkColor%02d%02d", i, d), color)) month.SetDayMarkColor(d, color);
        }
    }
    MarkAllForRedraw(true);
    return true;
}

bool CCalendarObj::SaveProperties(CProperties& props)
{
    props.AddString("Type", "Calendar");
    // "Type" is added before the base properties.
    if (!CObj::SaveProperties(props)) return false;
    props.AddInt("StartYear", m_startYear);
    props.AddInt("StartMonth", m_startMonth);
    props.AddInt("Year", m_year);
    props.AddInt("Month", m_month);
    props.AddInt("MonthCount", m_monthCount);
    props.AddInt("MonthlyCalendarType", m_layoutType);
    props.AddInt("MonthlyCalendarStyle", std::int32_t(m_style));
    props.AddString("HolidayRegion", m_holidayRegion);
    for (int i = 1; i <= m_monthCount; ++i) {
        props.AddRect(Key("CP%d", i), m_rects[std::size_t(i - 1)]);
        const CMonthlyCalendar* month = m_months[std::size_t(i - 1)].get();
        // A null slot still gets its rectangle saved but no per-day keys.
        if (!month) continue;
        for (int d = 1; d <= 31; ++d) {
            // Colours are written for all 31 days, but marks only when they are not empty.
            props.AddHex(Key("Color%02d%02d", i, d), month->GetDayColor(d));
            const std::string mark = month->GetDayMark(d);
            if (!mark.empty()) props.AddString(Key("Mark%02d%02d", i, d), mark);
            props.AddHex(Key("MarkColor%02d%02d", i, d), month->GetDayMarkColor(d));
        }
    }
    return true;
}

void CCalendarObj::Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view,
                        const CRect*, bool allObjects, bool, bool print)
{
    // A start of 0 is the constructor's value and means no properties have been loaded; on screen
    // a blank placeholder is drawn instead.
    if (m_startYear == 0 || m_startMonth == 0) {
        if (!print && target.dc) DrawBlank(*this, target.dc, place, sheet, view);
        return;
    }
    const CRect object = ObjectRect(place, sheet);
    auto paste = [&](const CBitmap& picture, const CRect& at) {
        DrawPlacedPicture(target, picture, object, at, sheet, view, false);
    };
    for (int k = 0; k < m_monthCount; ++k) {
        CMonthlyCalendar* month = m_months[std::size_t(k)].get();
        // With allObjects every month is pasted; otherwise only the months flagged for redraw are
        // pasted.
        if (!month || !(allObjects || month->NeedsRedraw())) continue;
        if (BitmapPtr picture = month->GetBitmap(true)) paste(*picture, m_rects[std::size_t(k)]);
    }
    if (m_layoutType != 4 || !m_months[0]) return;
    // The heading covers at most twelve months. Worked example: a start of April 2024 with 12
    // months ends in March 2025, so the heading shows two years.
    const CMonthlyCalendar* last = m_months[std::size_t(std::min(m_monthCount, 12) - 1)].get();
    const bool twoYears = last && last->GetYear() != m_months[0]->GetYear();
    if (!print && target.dc) {
        // On screen, the heading area is first filled with white at the object's place, mapped to
        // the view.
        CRect area = kHeadingArea;
        area.OffsetRect(object.left, object.top);
        target.dc->FillSolidRect(MapSheetRect(area, sheet, view), RGB(255, 255, 255));
    }
    if (BitmapPtr heading = m_months[0]->CreateYearBitmap(twoYears, true))
        paste(*heading, twoYears ? kTwoYearHeading : kOneYearHeading);
}
