// The calendar object: one or more consecutive months (CMonthlyCalendar) pasted into the
// sheet at rectangles the template fixes (relative to the place's top-left corner). The
// calendar panel edits it through a private working month: GetMonthCopy, SetStartMonth,
// StoreMonth, CopyNextMonth / CopyPreviousMonth and MarkAllForRedraw.
//
// Layout 4 is the twelve-month calendar; it also shows the year heading (one year, or two
// when the months run into the next year) at a fixed place of the sheet.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/obj.h"
#include "content/monthlycalendar.h"

class CCalendarObj : public CObj {
public:
    static constexpr int kMaxMonths = 16;
    static constexpr std::uint32_t kDefaultStyle = CMonthlyCalendar::kHolidayRed;
    static constexpr CRect kDefaultMonthRect{0, 0, 1023, 1023};
    // Where the twelve-month calendar shows its year heading (sheet units, from the place).
    static constexpr CRect kHeadingArea{558, 269, 817, 307};
    static constexpr CRect kOneYearHeading{636, 269, 739, 310};
    static constexpr CRect kTwoYearHeading{558, 269, 817, 310};

    explicit CCalendarObj(CKolajuDoc* doc);

    void Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view, const CRect* clip,
              bool allObjects, bool whiteUnderlay, bool print) override;
    CPanelList* GetPanels() override;
    int GetStepImage(std::string_view) override { return 11; }
    // The rectangle of the last month that needs redrawing (moved by the place's top-left
    // corner); the month count.
    int GetExtent(CRect* result, int left, int top, int right, int bottom) override;
    bool IsEmpty() override { return false; }
    bool LoadProperties(CProperties& props) override;
    bool SaveProperties(CProperties& props) override;
    std::string TypeName() const override { return "Calendar"; }

    // With flag set, makes month-count new months from (year, month) on.
    void RebuildMonths(int year, int month, bool flag);
    // Makes (year, month) current and returns a copy of that month (a new one when the
    // object does not hold it).
    std::unique_ptr<CMonthlyCalendar> GetMonthCopy(int year, int month);
    // Months from the first month to the given one (0 for the first).
    int GetMonthIndex(const CMonthlyCalendar& month) const;
    // Steps the caller's month to the next (previous) month of the range; 0 when there is
    // none, else the number of months after the new one (the new month's index).
    int CopyNextMonth(CMonthlyCalendar& month);
    int CopyPreviousMonth(CMonthlyCalendar& month);
    // Makes the given month the first of the range, keeping the edits of months that stay
    // in it; returns a copy of the new first month.
    std::unique_ptr<CMonthlyCalendar> SetStartMonth(std::unique_ptr<CMonthlyCalendar> month);
    // Takes over an edited month (its layout and style go to every month).
    void StoreMonth(CMonthlyCalendar& month);
    void MarkAllForRedraw(bool flag);
    // Changes the holiday table of every month (content/holidayregions.h).
    void SetHolidayRegion(const std::string& code);
    const std::string& GetHolidayRegion() const { return m_holidayRegion; }

    int GetStartYear() const { return m_startYear; }
    int GetStartMonth() const { return m_startMonth; }
    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetMonthCount() const { return m_monthCount; }
    int GetLayoutType() const { return m_layoutType; }
    std::uint32_t GetStyle() const { return m_style; }
    // Month k of the range (0 = the first), or null.
    const CMonthlyCalendar* GetHeldMonth(int k) const;
    // Where month k is pasted, relative to the place.
    CRect GetMonthRect(int k) const;

private:
    std::unique_ptr<CMonthlyCalendar> NewMonth(int year, int month) const;
    CMonthlyCalendar* FindHeld(int year, int month) const;

    int m_startYear = 0;
    int m_startMonth = 0;
    int m_year = 0;
    int m_month = 0;
    int m_monthCount = 1;
    int m_layoutType = 1;
    std::uint32_t m_style = kDefaultStyle;
    std::string m_holidayRegion{"JP"};
    std::array<CRect, kMaxMonths> m_rects;
    std::array<std::unique_ptr<CMonthlyCalendar>, kMaxMonths> m_months;
};

// The month k months after (year, month).
void MonthAfter(int year, int month, int k, int& outYear, int& outMonth);
