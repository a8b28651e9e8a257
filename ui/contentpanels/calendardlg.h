// The calendar panel (template 141). It edits a private working month, a copy of the calendar
// object's month shown in the preview, and hands every change back to the object at once
// (StoreMonth, SetStartMonth); one second after the last change the fields are checked and the
// change is committed as one undo step. Days take the current colour (colouring mode) or the
// selected mark of the mark strip (marking mode) by a left click, and lose it by a right click.
// The country and region boxes choose the holiday table of the whole calendar.
#pragma once

#include <QTimer>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "ui/contentpanels/imageselectbox.h"
#include "ui/ctldialog.h"

class CCalendarObj;
class CMonthlyCalendar;
class CColorSwatch;
class CPaintArea;
class CRepeatButton;
class CSpinButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CCalendarDlg : public CCtlDialog {
public:
    static constexpr unsigned kTemplateId = 141;
    static constexpr int kEntryCheckDelay = 1000;  // timer 1
    static constexpr int kMinYear = 1900;
    static constexpr int kMaxYear = 2100;
    static constexpr COLORREF kStartColor = 0x000000FF;  // red
    static constexpr int kMarkCell = 25;
    static constexpr int kMarkGap = 5;
    static constexpr int kMarkScrollStep = 15;

    CCalendarDlg();
    ~CCalendarDlg() override;

    // Leaving the panel hands a pending change over without checking the fields.
    void Activate(bool active) override;

    const CMonthlyCalendar* WorkingMonth() const { return m_month.get(); }
    CImageSelectBox& MarkStrip() { return m_strip; }
    bool IsMarking() const { return m_marking; }
    COLORREF CurrentColor() const { return m_color; }
    const std::string& CurrentMark() const { return m_markName; }
    const QTimer& EntryTimer() const { return m_timer; }

    QLineEdit* YearEdit() const { return m_yearEdit; }
    QLineEdit* MonthEdit() const { return m_monthEdit; }
    CSpinButton* YearSpin() const { return m_yearSpin; }
    CSpinButton* MonthSpin() const { return m_monthSpin; }
    CRepeatButton* PrevButton() const { return m_prev; }
    CRepeatButton* NextButton() const { return m_next; }
    CRepeatButton* ScrollLeftButton() const { return m_scrollLeft; }
    CRepeatButton* ScrollRightButton() const { return m_scrollRight; }
    QWidget* MarkArea() const;
    QPushButton* ColorModeButton() const { return m_colorMode; }
    QPushButton* MarkModeButton() const { return m_markMode; }
    QPushButton* ColorButton() const { return m_colorButton; }
    QCheckBox* MondayBox() const { return m_monday; }
    QCheckBox* SundayBox() const { return m_sunday; }
    QCheckBox* SaturdayBox() const { return m_saturday; }
    QLabel* Caption() const { return m_caption; }
    QComboBox* CountryBox() const { return m_country; }
    QComboBox* RegionBox() const { return m_region; }
    QWidget* Preview() const;
    QWidget* MarkFrame() const;
    QWidget* Swatch() const;

    // The preview's rectangle in panel coordinates: the control cut to a multiple of 7 wide
    // and 6 high, centred in it; a grid of 7 x 6 cells whose first row is the weekdays.
    QRect PreviewRect() const;
    // Where the mark strip shows in panel coordinates: the frame 2413 less 2 pixels a side.
    CRect StripArea() const;
    // The day under a point of the panel, or 0.
    int DayAt(QPoint point) const;
    // What a left or right click at a point of the panel does (strip, swatch, preview).
    void Click(QPoint point, bool right);
    void ChangeColor();
    // Timer 1: checks the fields, then commits.
    void OnEntryTimer();

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override;
    void OnObjectUpdate(IDocObserver* sender, const DocChange& change) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The mark strip from the keyboard: arrows, Home and End choose the mark.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseMark(int number);
    CCalendarObj* CalendarObj() const;
    QWidget* BuildStartGroup();
    QWidget* BuildMarkGroup();
    QWidget* BuildHolidayGroup();
    // The country and region boxes from the object's holiday table.
    void ShowHolidayRegion();
    void FillRegions(const QString& country);
    // A table chosen in the boxes goes to the object and the working month, becomes the
    // user's choice, and is committed at once.
    void ChangeHolidayRegion(const QString& code);
    // The working month from the object's current month (the local month when that is out of
    // range), the fields from its first month.
    void LoadFromObject();
    void ShowFields(int year, int month);
    void ShowMonth();
    void ShowMonthButtons();
    void ReloadMarks();
    void SetMarking(bool marking);
    void OnFieldEdited();
    void OnSpin(bool year, int delta);
    void ChangeStart(int year, int month);
    void OnStepMonth(bool forward);
    void OnStyleBox();
    void ClickDay(int day, bool right);
    // Hands the working month to the object; notify: commit it and tell the views.
    void Apply(bool notify);
    void Beep() const;
    void PaintPreview(QPainter& p);
    void PaintStrip(QPainter& p);
    void ShowDayHint(bool overDay);

    std::unique_ptr<CMonthlyCalendar> m_month;
    CImageSelectBox m_strip;
    COLORREF m_color = kStartColor;
    bool m_marking = false;
    std::string m_markName;
    QTimer m_timer;
    bool m_applying = false;
    bool m_overDay = false;

    CPaintArea* m_preview = nullptr;
    QLabel* m_caption = nullptr;
    CRepeatButton* m_prev = nullptr;
    CRepeatButton* m_next = nullptr;
    QLineEdit* m_yearEdit = nullptr;
    CSpinButton* m_yearSpin = nullptr;
    QLineEdit* m_monthEdit = nullptr;
    CSpinButton* m_monthSpin = nullptr;
    QCheckBox* m_monday = nullptr;
    QCheckBox* m_sunday = nullptr;
    QCheckBox* m_saturday = nullptr;
    QPushButton* m_colorMode = nullptr;
    QPushButton* m_markMode = nullptr;
    CColorSwatch* m_swatch = nullptr;
    CPaintArea* m_markFrame = nullptr;
    CRepeatButton* m_scrollLeft = nullptr;
    CRepeatButton* m_scrollRight = nullptr;
    QPushButton* m_colorButton = nullptr;
    QComboBox* m_country = nullptr;
    QComboBox* m_region = nullptr;
};
