/*
 * A property panel for a calendar object that edits one month at a time: the start year and month,
 * three week-style boxes, per-day colours or stamped marks, and the holiday region. It keeps a
 * working copy of one month in m_month, taken from the object. Each edit changes that copy, and
 * Apply stores it back into the object and repaints the preview; with notify set, Apply also
 * commits the property. A single-shot timer delays both the range check of typed fields and the
 * notifying commit, and deactivation or a region change flushes it early. Clicks on the dialog are
 * routed by position to the mark strip, the colour swatch or a day of the preview.
 */
#include "ui/contentpanels/calendardlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/document.h"
#include "app/shell.h"
#include "app/ids.h"
#include "app/usersettings.h"
#include "content/calendarobj.h"
#include "content/contentids.h"
#include "content/holidayregions.h"
#include "content/monthlycalendar.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/qimage.h"
#include "resources/strings.h"
#include "ui/contentpanels/colordlg.h"
#include "ui/contentpanels/panelids.h"
#include "ui/contentpanels/panelwidgets.h"
#include "ui/ctlview.h"
#include "ui/frameservices.h"
#include "ui/pictures.h"
#include "ui/repeatbutton.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

// The style bits the panel's check boxes set; the others stay as the template has them.
constexpr std::uint32_t kPanelStyleBits =
    CMonthlyCalendar::kMondayFirst | CMonthlyCalendar::kHolidayRed | CMonthlyCalendar::kSaturdayBlue;

// The year and month some months after (or before) a month.
std::pair<int, int> StepMonths(int year, int month, int delta)
{
    // The month is counted as one index so the carry works both ways. For example, 2024, 12, +1
    // gives 24288+11+1 = 24300, which is 2025, month 1. And 2024, 1, −1 gives 24287, which is
    // 2023, month 12. Truncating division gives this only while the index is not negative.
    const int index = year * 12 + (month - 1) + delta;
    return {index / 12, index % 12 + 1};
}

// Both limits are inclusive, and the year spin uses the same range.
bool YearInRange(int year) { return year >= CCalendarDlg::kMinYear && year <= CCalendarDlg::kMaxYear; }
bool MonthInRange(int month) { return month >= 1 && month <= 12; }

// The month itself, or the local one when it is out of range.
void OrToday(int& year, int& month)
{
    // A bad year or a bad month replaces both with today's, so a valid year paired with month 13
    // still becomes the current year.
    if (YearInRange(year) && MonthInRange(month)) return;
    const QDate today = QDate::currentDate();
    year = today.year();
    month = today.month();
}

QRect RectIn(const QWidget* panel, const QWidget* child)
{
    // Maps a child's rectangle into the panel's coordinates. Clicks arrive at the dialog itself
    // and are hit-tested against these rectangles.
    return QRect(child->mapTo(panel, QPoint(0, 0)), child->size());
}

CRepeatButton* ArrowButton(QWidget* parent, int id, const QIcon& icon, unsigned interval, unsigned delay)
{
    auto* b = new CRepeatButton(parent);
    SetCtrlId(b, id);
    b->setIcon(icon);
    b->setIconSize(QSize(16, 16));
    b->SetDelays(interval, delay);
    // With tab focus only, a mouse click on the arrow does not move the keyboard focus to it.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLineEdit* NumberEdit(QWidget* parent, int id, int digits)
{
    auto* e = new QLineEdit(parent);
    SetCtrlId(e, id);
    e->setMaxLength(digits);
    // The edit is as wide as one more zero than it accepts, plus 10 pixels; maxLength caps what
    // can be typed at the given number of digits.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 10);
    return e;
}

}  // namespace

CCalendarDlg::CCalendarDlg() : CCtlDialog(kTemplateId)
{
    // Each edit restarts the timer, so the check and commit run kEntryCheckDelay after the last
    // edit, not after the first.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kEntryCheckDelay);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnEntryTimer(); });
    m_strip.SetCellSize(kMarkCell, kMarkCell);
    m_strip.SetGap(kMarkGap, kMarkGap);
}

CCalendarDlg::~CCalendarDlg() = default;

CCalendarObj* CCalendarDlg::CalendarObj() const { return dynamic_cast<CCalendarObj*>(GetObject()); }

QWidget* CCalendarDlg::Preview() const { return m_preview; }
QWidget* CCalendarDlg::MarkFrame() const { return m_markFrame; }
QWidget* CCalendarDlg::Swatch() const { return m_swatch; }

bool CCalendarDlg::OnInitDialog()
{
    // Tracking makes mouseMoveEvent arrive without a button held, which the day hint on the status
    // line needs.
    setMouseTracking(true);
    m_prev = ArrowButton(this, ids::kIdPrevMonth, pictures::MonthArrowIcon(false), 250, 500);
    m_next = ArrowButton(this, ids::kIdNextMonth, pictures::MonthArrowIcon(true), 250, 500);
    m_caption = new QLabel(this);
    SetCtrlId(m_caption, ids::kIdMonthCaption);
    m_caption->setAlignment(Qt::AlignCenter);
    auto* top = new QHBoxLayout;
    top->addWidget(m_prev);
    top->addWidget(m_caption, 1);
    top->addWidget(m_next);

    m_preview = new CPaintArea(this);
    SetCtrlId(m_preview, ids::kIdCalendarPreview);
    // The minimum size is 7 columns of 20 by 6 rows of 16, which matches the 7-by-6 grid that
    // PreviewRect and DayAt divide the preview into.
    m_preview->setMinimumSize(7 * 20, 6 * 16);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_preview->onPaint = [this](QPainter& p) { PaintPreview(p); };

    m_monday = new QCheckBox(Text(sid::kCalendarMondayFirst), this);
    SetCtrlId(m_monday, ids::kIdMondayFirst);
    m_sunday = new QCheckBox(Text(sid::kCalendarSundayRed), this);
    SetCtrlId(m_sunday, ids::kIdSundayRed);
    m_saturday = new QCheckBox(Text(sid::kCalendarSaturdayBlue), this);
    SetCtrlId(m_saturday, ids::kIdSaturdayBlue);
    auto* checks = new QGridLayout;
    checks->addWidget(m_monday, 0, 0, 1, 2);
    checks->addWidget(m_sunday, 1, 0);
    checks->addWidget(m_saturday, 1, 1);

    auto* layout = new QVBoxLayout(ScrollingBody(this));
    layout->addLayout(top);
    layout->addWidget(m_preview, 1);
    layout->addWidget(BuildStartGroup());
    layout->addLayout(checks);
    layout->addWidget(BuildMarkGroup());
    // Chosen once for most calendars: below what is changed for each.
    layout->addWidget(BuildHolidayGroup());

    m_prev->onCommand = [this] { OnStepMonth(false); };
    m_next->onCommand = [this] { OnStepMonth(true); };
    for (QCheckBox* box : {m_monday, m_sunday, m_saturday}) connect(box, &QCheckBox::clicked, this, [this] { OnStyleBox(); });
    // The panel opens in colour mode.
    SetMarking(false);
    return true;
}

QWidget* CCalendarDlg::BuildStartGroup()
{
    auto* group = new QGroupBox(Text(sid::kCalendarStartGroup), this);
    m_yearEdit = NumberEdit(group, ids::kIdStartYear, 4);
    m_yearSpin = new CSpinButton(group);
    SetCtrlId(m_yearSpin, ids::kIdStartYearSpin);
    m_yearSpin->SetRange(kMinYear, kMaxYear);
    m_monthEdit = NumberEdit(group, ids::kIdStartMonth, 2);
    m_monthSpin = new CSpinButton(group);
    SetCtrlId(m_monthSpin, ids::kIdStartMonthSpin);
    m_monthSpin->SetRange(1, 12);
    auto* row = new QHBoxLayout(group);
    row->setSpacing(2);
    row->addWidget(m_yearEdit);
    row->addWidget(m_yearSpin);
    row->addWidget(new QLabel(Text(sid::kCalendarYearLabel), group));
    row->addSpacing(10);
    row->addWidget(m_monthEdit);
    row->addWidget(m_monthSpin);
    row->addWidget(new QLabel(Text(sid::kCalendarMonthLabel), group));
    row->addStretch(1);
    // textEdited fires only for user typing, not for setText. ShowFields therefore does not feed
    // back into OnFieldEdited.
    for (QLineEdit* e : {m_yearEdit, m_monthEdit}) connect(e, &QLineEdit::textEdited, this, [this] { OnFieldEdited(); });
    m_yearSpin->onStep = [this](int delta) { OnSpin(true, delta); };
    m_monthSpin->onStep = [this](int delta) { OnSpin(false, delta); };
    return group;
}

QWidget* CCalendarDlg::BuildHolidayGroup()
{
    auto* group = new QGroupBox(Text(sid::kCalendarHolidayGroup), this);
    m_country = new QComboBox(group);
    SetCtrlId(m_country, ids::kIdHolidayCountry);
    m_region = new QComboBox(group);
    SetCtrlId(m_region, ids::kIdHolidayRegion);
    for (QComboBox* box : {m_country, m_region}) box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    std::vector<std::pair<QString, QString>> countries;  // name, code
    for (const HolidayCountry& c : HolidayCountries()) countries.emplace_back(Text(c.nameId), QString::fromLatin1(c.code));
    // Countries are ordered by their translated names, compared for the locale; the code rides
    // along as item data for lookup.
    std::sort(countries.begin(), countries.end(), [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    for (const auto& [name, code] : countries) m_country->addItem(name, code);
    auto* grid = new QGridLayout(group);
    auto* countryLabel = new QLabel(Text(sid::kCalendarCountryLabel), group);
    countryLabel->setBuddy(m_country);
    auto* regionLabel = new QLabel(Text(sid::kCalendarRegionLabel), group);
    regionLabel->setBuddy(m_region);
    grid->addWidget(countryLabel, 0, 0);
    grid->addWidget(m_country, 0, 1);
    grid->addWidget(regionLabel, 1, 0);
    grid->addWidget(m_region, 1, 1);
    grid->setColumnStretch(1, 1);
    // A chosen country refills the region list. If it has a default region, that region is
    // selected and applied at once; if not, the object keeps its old region until one is picked.
    connect(m_country, &QComboBox::activated, this, [this](int index) {
        const QString country = m_country->itemData(index).toString();
        FillRegions(country);
        if (const HolidayRegion* r = DefaultRegionOf(country.toStdString())) {
            m_region->setCurrentIndex(m_region->findData(QString::fromLatin1(r->code)));
            ChangeHolidayRegion(QString::fromLatin1(r->code));
        }
    });
    connect(m_region, &QComboBox::activated, this, [this](int index) { ChangeHolidayRegion(m_region->itemData(index).toString()); });
    return group;
}

void CCalendarDlg::FillRegions(const QString& country)
{
    m_region->clear();
    std::vector<std::pair<QString, QString>> regions;  // name, code; the nationwide table first
    for (const HolidayRegion& r : HolidayRegions())
        if (country == QLatin1String(r.country)) regions.emplace_back(Text(r.nameId), QString::fromLatin1(r.code));
    std::sort(regions.begin(), regions.end(), [&](const auto& a, const auto& b) {
        // An entry whose code equals the country code sorts before all others; the remaining
        // entries sort by name.
        if ((a.second == country) != (b.second == country)) return a.second == country;
        return a.first.localeAwareCompare(b.first) < 0;
    });
    for (const auto& [name, code] : regions) m_region->addItem(name, code);
    // The region box is disabled when the country has one table or none.
    m_region->setEnabled(regions.size() > 1);
}

void CCalendarDlg::ShowHolidayRegion()
{
    CCalendarObj* obj = CalendarObj();
    const HolidayRegion* region = obj ? FindHolidayRegion(obj->GetHolidayRegion()) : nullptr;
    // A table this program does not know shows no choice; the object keeps it.
    const QString country = region ? QString::fromLatin1(region->country) : QString();
    // findData gives −1 for an empty or unknown country, which leaves the combo box with no
    // selection.
    m_country->setCurrentIndex(m_country->findData(country));
    FillRegions(country);
    m_region->setCurrentIndex(region ? m_region->findData(QString::fromLatin1(region->code)) : -1);
}

void CCalendarDlg::ChangeHolidayRegion(const QString& code)
{
    CCalendarObj* obj = CalendarObj();
    const std::string region = code.toStdString();
    // Unknown codes and the region already set are ignored, so choosing the current region again
    // commits nothing.
    if (!obj || !m_month || !FindHolidayRegion(region) || obj->GetHolidayRegion() == region) return;
    obj->SetHolidayRegion(region);
    m_month->SetHolidayRegion(region);
    // The object, the working copy and the user setting all receive the region. Without the update
    // to m_month, the next Apply would store the month with its old region.
    SetHolidayRegionSetting(region);
    // One undo step, with any change still waiting for its check.
    if (m_timer.isActive()) OnEntryTimer();
    else Apply(true);
}

QWidget* CCalendarDlg::BuildMarkGroup()
{
    auto* group = new QGroupBox(Text(sid::kCalendarMarkGroup), this);
    m_colorMode = new QPushButton(Text(sid::kCalendarColorMode), group);
    SetCtrlId(m_colorMode, ids::kIdColorMode);
    m_markMode = new QPushButton(Text(sid::kCalendarMarkMode), group);
    SetCtrlId(m_markMode, ids::kIdMarkMode);
    for (QPushButton* b : {m_colorMode, m_markMode}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
    }
    m_swatch = new CColorSwatch(group);
    SetCtrlId(m_swatch, ids::kIdCalendarSwatch);
    // The swatch lets clicks through to the dialog, where Click switches to colour mode.
    m_swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_swatch->SetColor(m_color);
    m_colorButton = new QPushButton(Text(sid::kCalendarChangeColor), group);
    SetCtrlId(m_colorButton, ids::kIdCalendarColorButton);
    m_colorButton->setAutoDefault(false);
    m_scrollLeft = ArrowButton(group, ids::kIdMarkScrollLeft, pictures::GuideIcon(133), 60, 300);
    m_scrollRight = ArrowButton(group, ids::kIdMarkScrollRight, pictures::GuideIcon(134), 60, 300);
    m_markFrame = new CPaintArea(group);
    SetCtrlId(m_markFrame, ids::kIdMarkFrame);
    // The frame holds one cell plus a gap on each side, plus 4 pixels for the 2-pixel inset that
    // StripArea and PaintStrip both use.
    m_markFrame->setFixedHeight(kMarkCell + 2 * kMarkGap + 4);
    m_markFrame->setMinimumWidth(2 * (kMarkCell + kMarkGap));
    m_markFrame->onPaint = [this](QPainter& p) { PaintStrip(p); };
    m_markFrame->setFocusPolicy(Qt::StrongFocus);
    m_markFrame->setAccessibleName(Text(ids::kIdMarkFrame));
    // The filter gives the frame its keyboard control and its focus repaint.
    m_markFrame->installEventFilter(this);
    // The arrows take the frame's fixed height that was set just above.
    for (CRepeatButton* b : {m_scrollLeft, m_scrollRight}) b->setFixedHeight(m_markFrame->height());

    // Each mode button heads what it works with: the colour, or the marks.
    auto* color = new QHBoxLayout;
    color->addWidget(m_swatch);
    color->addWidget(m_colorButton);
    color->addStretch(1);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(2);
    strip->addWidget(m_scrollLeft);
    strip->addWidget(m_markFrame, 1);
    strip->addWidget(m_scrollRight);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_colorMode, 0, 0);
    grid->addLayout(color, 0, 1);
    grid->addWidget(m_markMode, 1, 0);
    grid->addLayout(strip, 1, 1);
    grid->setColumnStretch(1, 1);

    connect(m_colorMode, &QPushButton::clicked, this, [this] { SetMarking(false); });
    connect(m_markMode, &QPushButton::clicked, this, [this] { SetMarking(true); });
    connect(m_colorButton, &QPushButton::clicked, this, [this] { ChangeColor(); });
    m_scrollLeft->onCommand = [this] {
        // The strip is given the frame's current rectangle before each scroll, in case the panel
        // has been resized or scrolled since the last time.
        m_strip.SetArea(StripArea());
        m_strip.Scroll(-kMarkScrollStep, 0);
        m_markFrame->update();
    };
    m_scrollRight->onCommand = [this] {
        m_strip.SetArea(StripArea());
        m_strip.Scroll(kMarkScrollStep, 0);
        m_markFrame->update();
    };
    return group;
}

void CCalendarDlg::Activate(bool active)
{
    if (!active) {
        // A pending edit is committed at once on deactivation, without the range check the timer
        // would run. The day hint is cleared so it does not outlive the panel.
        if (m_timer.isActive()) {
            m_timer.stop();
            Apply(true);
        }
        ShowDayHint(false);
    }
    CCtlDialog::Activate(active);
    // The working copy is dropped only after the base class has deactivated. After that, every
    // method that needs m_month returns early.
    if (!active) m_month.reset();
}

bool CCalendarDlg::OnPanelActivated()
{
    // Returning false when the object is not a calendar.
    if (!CalendarObj()) return false;
    m_strip.SetArea(StripArea());
    // Each activation shows the mark strip from its start.
    m_strip.SetScroll(0, 0);
    ReloadMarks();
    LoadFromObject();
    // Re-applies the current mode so the highlights match it after the reload.
    SetMarking(m_marking);
    ShowGuide(sid::kCalendarGuide);
    return true;
}

void CCalendarDlg::OnObjectUpdate(IDocObserver*, const DocChange& change)
{
    // An undo or redo brings other months; the panel's own commit changes nothing here.
    if (change.kind != DocChangeKind::Object || m_applying || !CalendarObj() || change.object != CalendarObj()) return;
    // A pending timer is stopped, or it would later commit the old field values over the state
    // just reloaded.
    m_timer.stop();
    LoadFromObject();
}

void CCalendarDlg::LoadFromObject()
{
    CCalendarObj* obj = CalendarObj();
    if (!obj) return;
    // The shown month and the start month each fall back to today separately when they are out of
    // range.
    int year = obj->GetYear(), month = obj->GetMonth();
    OrToday(year, month);
    m_month = obj->GetMonthCopy(year, month);
    int firstYear = obj->GetStartYear(), firstMonth = obj->GetStartMonth();
    OrToday(firstYear, firstMonth);
    ShowFields(firstYear, firstMonth);
    ShowMonth();
    ShowMonthButtons();
    ShowHolidayRegion();
}

void CCalendarDlg::ShowFields(int year, int month)
{
    m_yearEdit->setText(QString::number(year));
    m_yearSpin->SetPos(year);
    m_monthEdit->setText(QString::number(month));
    m_monthSpin->SetPos(month);
}

void CCalendarDlg::ShowMonth()
{
    if (!m_month) return;
    m_caption->setText(Qs(FormatString(sid::kCalendarCaption,
                                       {std::to_string(m_month->GetYear()), std::to_string(m_month->GetMonth())})));
    const std::uint32_t style = m_month->GetStyle();
    m_monday->setChecked(style & CMonthlyCalendar::kMondayFirst);
    m_sunday->setChecked(style & CMonthlyCalendar::kHolidayRed);
    m_saturday->setChecked(style & CMonthlyCalendar::kSaturdayBlue);
    m_preview->update();
}

void CCalendarDlg::ShowMonthButtons()
{
    CCalendarObj* obj = CalendarObj();
    if (!obj || !m_month) return;
    // With a single month, the arrows change the start month itself.
    if (obj->GetMonthCount() == 1) {
        // One month: the arrows move it, as far as the years go.
        m_prev->setEnabled(!(m_month->GetYear() <= kMinYear && m_month->GetMonth() == 1));
        m_next->setEnabled(!(m_month->GetYear() >= kMaxYear && m_month->GetMonth() == 12));
        return;
    }
    // Enabled where the object has a month to step to.
    const int index = obj->GetMonthIndex(*m_month);
    // Traced from GetMonthIndex with a count of 3: index 0 enables only next, index 1 enables
    // both, and index 2 enables only previous. An index of −1 enables next and not previous.
    m_prev->setEnabled(index >= 1 && index <= obj->GetMonthCount());
    m_next->setEnabled(index >= -1 && index < obj->GetMonthCount() - 1);
}

void CCalendarDlg::ReloadMarks()
{
    // The colour is set before loading, so one-bit marks are drawn in it.
    m_strip.SetOneBitColor(m_color);
    m_strip.Load(CalendarFolder() + "/Marks");
    m_markFrame->update();
}

void CCalendarDlg::SetMarking(bool marking)
{
    m_marking = marking;
    m_colorMode->setChecked(!marking);
    m_markMode->setChecked(marking);
    m_swatch->SetHighlight(!marking);
    m_markFrame->SetHighlight(marking);
    m_markFrame->update();
}

CRect CCalendarDlg::StripArea() const
{
    // The inset matches PaintStrip's area, but this rectangle is in dialog coordinates, where
    // clicks are tested.
    const QRect r = RectIn(this, m_markFrame).adjusted(2, 2, -2, -2);
    return FromQRect(r);
}

QRect CCalendarDlg::PreviewRect() const
{
    const QRect control = RectIn(this, m_preview);
    // Both sides are trimmed to whole cells and the grid is centred. For example, 150 by 100
    // becomes 147 by 96, shifted by 1 and 2.
    const int w = control.width() - control.width() % 7, h = control.height() - control.height() % 6;
    return QRect(control.x() + (control.width() - w) / 2, control.y() + (control.height() - h) / 2, w, h);
}

int CCalendarDlg::DayAt(QPoint point) const
{
    const QRect r = PreviewRect();
    if (!m_month || r.isEmpty() || !r.contains(point)) return 0;
    // Gives a column from 0 to 6 and a row from 0 to 5; row 0 holds no days.
    const int column = (point.x() - r.x()) / (r.width() / 7);
    const int row = (point.y() - r.y()) / (r.height() / 6);
    if (row < 1) return 0;
    // The month's first day sits at GetFirstColumn in row 1. With a first column of 3, row 1
    // column 3 is day 1, and row 1 column 0 works out to −2, which gives 0.
    const int day = (row - 1) * 7 + column + 1 - m_month->GetFirstColumn();
    const int days = CMonthlyCalendar::GetDaysInMonth(m_month->GetYear(), m_month->GetMonth());
    return day >= 1 && day <= days ? day : 0;
}

void CCalendarDlg::Click(QPoint point, bool right)
{
    if (!m_month) return;
    const CRect strip = StripArea();
    // A left click on the strip picks a mark and switches to mark mode. A right click there falls
    // through to the day test, which finds no day.
    if (!right && strip.PtInRect(CPoint{point.x(), point.y()})) {
        m_strip.SetArea(strip);
        m_strip.HitTest(CPoint{point.x(), point.y()});
        const char* name = m_strip.GetSelectedName();
        // An empty name means no mark is under the point; a later day click in mark mode then
        // beeps.
        m_markName = name ? name : "";
        SetMarking(true);
        return;
    }
    if (!right && RectIn(this, m_swatch).contains(point)) {
        SetMarking(false);
        return;
    }
    if (const int day = DayAt(point)) ClickDay(day, right);
}

QWidget* CCalendarDlg::MarkArea() const { return m_markFrame; }

void CCalendarDlg::ChooseMark(int number)
{
    m_strip.SetArea(StripArea());
    m_strip.Select(number);
    const char* name = m_strip.GetSelectedName();
    m_markName = name ? name : "";
    m_markFrame->setAccessibleDescription(QString::fromStdString(m_markName));
    SetMarking(true);
    m_markFrame->update();
}

bool CCalendarDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Objects other than the frame go to the base class.
    if (watched != m_markFrame) return CCtlDialog::eventFilter(watched, event);
    // Repaints on focus changes so the dotted focus line appears and goes.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) m_markFrame->update();
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys held with Ctrl or Alt pass on, so accelerators such as Alt+Left and Alt+Right still
    // reach the window.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const int now = m_strip.GetSelection();
    switch (key->key()) {
    case Qt::Key_Left: ChooseMark(std::max(1, now - 1)); return true;
    case Qt::Key_Right: ChooseMark(now + 1); return true;
    case Qt::Key_Home: ChooseMark(1); return true;
    case Qt::Key_End: ChooseMark(m_strip.GetCount()); return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    // With nothing selected (selection below 1), these keys choose the first mark.
    case Qt::Key_Enter: ChooseMark(std::max(1, now)); return true;
    default: return false;
    }
}

void CCalendarDlg::ClickDay(int day, bool right)
{
    // In mark mode, a right click clears the day's mark and a left click stamps the chosen mark in
    // the current colour. In colour mode, a right click restores the automatic colour.
    if (m_marking && right) {
        m_month->SetDayMark(day, "");
    } else if (m_marking) {
        if (m_markName.empty()) {
            Beep();  // no mark chosen to stamp
            return;
        }
        m_month->SetDayMark(day, m_markName);
        m_month->SetDayMarkColor(day, m_color);
    } else {
        m_month->SetDayColor(day, right ? CMonthlyCalendar::kAutoColor : m_color);
    }
    // The change is stored without a commit. The timer then commits a run of quick clicks together
    // once they pause.
    Apply(false);
    m_timer.start();
}

void CCalendarDlg::ChangeColor()
{
    if (std::optional<COLORREF> color = RunColorDialog(this, m_color)) {
        m_color = *color;
        m_swatch->SetColor(m_color);
    }
    // Line marks are shown in the current colour.
    ReloadMarks();
}

void CCalendarDlg::OnFieldEdited()
{
    // The timer restarts even for bad input, so the range message appears once typing pauses, not
    // on every key.
    m_timer.start();
    const int year = ReadNumberField(m_yearEdit->text()), month = ReadNumberField(m_monthEdit->text());
    // Only a valid pair changes the start at once; a bad pair waits for the timer's check.
    if (YearInRange(year) && MonthInRange(month)) ChangeStart(year, month);
}

void CCalendarDlg::OnSpin(bool year, int delta)
{
    QLineEdit* edit = year ? m_yearEdit : m_monthEdit;
    CSpinButton* spin = year ? m_yearSpin : m_monthSpin;
    int from = ReadNumberField(edit->text());
    // A value that cannot be read or is out of range is replaced by the spin's position before
    // stepping.
    if (from < spin->Lower() || from > spin->Upper()) from = spin->GetPos();
    if (!year) {
        // The month turns over into the next or the previous year.
        int y = ReadNumberField(m_yearEdit->text());
        if (!YearInRange(y)) y = m_yearSpin->GetPos();
        // For example, 2024, 12 stepped by +1 shows 2025, 1. A step that would leave the year
        // range changes nothing.
        auto [toYear, toMonth] = StepMonths(y, from, delta);
        if (YearInRange(toYear)) {
            ShowFields(toYear, toMonth);
            OnFieldEdited();
        }
        return;
    }
    const int value = spin->Stepped(from, delta);
    spin->SetPos(value);
    edit->setText(QString::number(value));
    OnFieldEdited();
}

void CCalendarDlg::ChangeStart(int year, int month)
{
    CCalendarObj* obj = CalendarObj();
    if (!obj) return;
    // The start is set from a copy of that month, and the month the object returns becomes the
    // working copy.
    m_month = obj->SetStartMonth(obj->GetMonthCopy(year, month));
    m_yearSpin->SetPos(year);
    m_monthSpin->SetPos(month);
    Apply(false);
    ShowMonth();
    ShowMonthButtons();
}

void CCalendarDlg::OnStepMonth(bool forward)
{
    CCalendarObj* obj = CalendarObj();
    if (!obj || !m_month) return;
    if (obj->GetMonthCount() == 1) {
        auto [year, month] = StepMonths(m_month->GetYear(), m_month->GetMonth(), forward ? 1 : -1);
        if (!YearInRange(year)) return;
        ShowFields(year, month);
        ChangeStart(year, month);
        // The start change was stored without a commit; the timer commits it later.
        m_timer.start();
        return;
    }
    // With several months, stepping only copies the neighbouring month into the working copy. The
    // start fields stay as they are and nothing is stored.
    if (forward) obj->CopyNextMonth(*m_month);
    else obj->CopyPreviousMonth(*m_month);
    ShowMonth();
    ShowMonthButtons();
}

void CCalendarDlg::OnStyleBox()
{
    Apply(false);
    m_timer.start();
}

void CCalendarDlg::OnEntryTimer()
{
    // The timer is stopped here as well, because ChangeHolidayRegion calls this directly while the
    // timer is running.
    m_timer.stop();
    CCalendarObj* obj = CalendarObj();
    if (!obj || !obj->GetDocument()) return;
    IShell& shell = obj->GetDocument()->Shell();
    const int year = ReadNumberField(m_yearEdit->text()), month = ReadNumberField(m_monthEdit->text());
    bool wrong = true;
    if (!YearInRange(year))
        shell.ShowMessage(MakeMessage(sid::kCalendarYearRange, {std::to_string(kMinYear), std::to_string(kMaxYear)}));
    else if (!MonthInRange(month)) shell.ShowMessage(MakeMessage(sid::kCalendarMonthRange));
    else wrong = false;
    // Bad fields are shown again from the object's start (or today), and the commit below still
    // runs for the other edits.
    if (wrong) {
        int firstYear = obj->GetStartYear(), firstMonth = obj->GetStartMonth();
        OrToday(firstYear, firstMonth);
        ShowFields(firstYear, firstMonth);
    }
    Apply(true);
}

void CCalendarDlg::Apply(bool notify)
{
    CCalendarObj* obj = CalendarObj();
    if (!obj || !m_month) return;
    // Only the three panel bits are rebuilt from the boxes; every other style bit of the month is
    // kept.
    std::uint32_t style = m_month->GetStyle() & ~kPanelStyleBits;
    if (m_monday->isChecked()) style |= CMonthlyCalendar::kMondayFirst;
    if (m_sunday->isChecked()) style |= CMonthlyCalendar::kHolidayRed;
    if (m_saturday->isChecked()) style |= CMonthlyCalendar::kSaturdayBlue;
    m_month->SetTypeAndStyle(m_month->GetLayoutType(), style, false);
    obj->StoreMonth(*m_month);
    obj->SetModified(true);
    m_preview->update();
    if (notify) {
        // The flag makes OnObjectUpdate ignore the notification this commit raises, so the panel
        // does not reload what it just wrote.
        m_applying = true;
        CommitProperty(true);
        m_applying = false;
    }
    ShowGuide(sid::kGuideIfOkNext);
}

void CCalendarDlg::Beep() const
{
    // Uses the document's shell when there is one, and the application's beep otherwise.
    if (CalendarObj() && CalendarObj()->GetDocument()) CalendarObj()->GetDocument()->Shell().Beep();
    else QApplication::beep();
}

void CCalendarDlg::mousePressEvent(QMouseEvent* event)
{
    // Left and right presses are routed by Click before the base class sees the event.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        Click(event->position().toPoint(), event->button() == Qt::RightButton);
    CCtlDialog::mousePressEvent(event);
}

void CCalendarDlg::mouseMoveEvent(QMouseEvent* event)
{
    ShowDayHint(DayAt(event->position().toPoint()) != 0);
    CCtlDialog::mouseMoveEvent(event);
}

void CCalendarDlg::leaveEvent(QEvent* event)
{
    ShowDayHint(false);
    CCtlDialog::leaveEvent(event);
}

void CCalendarDlg::ShowDayHint(bool overDay)
{
    // Shown again on every move over a day: other messages may have taken the line meanwhile.
    if (!overDay && !m_overDay) return;
    // Stored so that leaving a day clears the status line once, not on every move outside.
    m_overDay = overDay;
    if (CCtlView* view = GetControlView(); view && view->Frame())
        view->Frame()->SetStatusText(Text(overDay ? sid::kCalendarDayStatus : sid::kIdleMessage));
}

void CCalendarDlg::PaintPreview(QPainter& p)
{
    // PreviewRect is in dialog coordinates, and the painter works in the preview widget's own.
    const QRect r = PreviewRect().translated(-m_preview->mapTo(this, QPoint(0, 0)));
    if (!m_month || r.isEmpty()) return;
    const qreal dpr = m_preview->devicePixelRatioF();
    // The bitmap is sized in device pixels. For example, 147 by 96 at ratio 2 becomes 294 by 192,
    // and setDevicePixelRatio makes it paint at 147 by 96 logical pixels.
    const int w = int(std::lround(r.width() * dpr)), h = int(std::lround(r.height() * dpr));
    BitmapPtr canvas = CreateCompatibleBitmap(w, h);
    if (!canvas) return;
    CDC dc(canvas.get());
    dc.PatBlt(0, 0, w, h, WHITENESS);
    m_month->DrawPreview(dc, 0, 0, w - 1, h - 1);
    QImage image = ToQImage(*canvas);
    image.setDevicePixelRatio(dpr);
    p.drawImage(r.topLeft(), image);
}

void CCalendarDlg::PaintStrip(QPainter& p)
{
    const QRect area = m_markFrame->rect().adjusted(2, 2, -2, -2);
    const CBitmap* strip = m_strip.GetStrip();
    if (!strip || area.isEmpty()) return;
    p.save();
    p.setClipRect(area);
    const int x = m_strip.GetScrollX(), y = m_strip.GetScrollY();
    // Only the part of the strip from the scroll offset that fits the area is copied, cut to the
    // strip's own size.
    const CRect part(x, y, std::min(strip->Width(), x + area.width()), std::min(strip->Height(), y + area.height()));
    if (!part.IsRectEmpty()) p.drawImage(area.topLeft(), ToQImage(*strip, part));
    if (m_strip.GetSelection() >= 1) {
        const CRect cell = m_strip.CellRect(m_strip.GetSelection());
        // The selected cell is moved into frame coordinates by the inset and the scroll, then
        // grown by 2 pixels on each side; the clip rectangle keeps the frame inside the area.
        QRect shown = ToQRect(cell).translated(area.x() - x, area.y() - y).adjusted(-2, -2, 2, 2);
        p.setPen(QPen(palette().highlight().color(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(shown);
    }
    if (m_markFrame->hasFocus()) {
        // The keyboard's place: a dotted line inside the strip's edge.
        p.setPen(QPen(palette().text().color(), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }
    p.restore();
}
