/*
 * Keeps scroll records in the manner of SCROLLINFO. SetScrollSizes stores the sizes, and
 * UpdateScrollRecords turns them into a range of 0..total-1 with a page equal to the visible
 * extent. CScrollWnd keeps the records in QScrollBars made on demand. CBarlessScrollWnd overrides
 * both accessors to keep two plain structs. OnScroll turns a scroll code into a clamped position,
 * shifts the painted pixels by the difference and stores the new position. paintEvent translates
 * the painter so that OnDraw works in content coordinates.
 */
#include "ui/scrollwnd.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>

CScrollWnd::CScrollWnd(QWidget* parent) : QWidget(parent) {}

QScrollBar* CScrollWnd::Bar(int bar) const
{
    // The real bars are made on first use; the barless form never asks for them.
    auto self = const_cast<CScrollWnd*>(this);
    // Vertical uses slot 1; every other bar value uses slot 0, the horizontal bar.
    QScrollBar*& b = self->m_bars[bar == SB_VERT];
    if (!b) {
        b = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, self);
        b->hide();
        // Only single-step and page-step actions become scroll codes; the other actions are
        // ignored here.
        QObject::connect(b, &QScrollBar::actionTriggered, self, [self, bar](int action) {
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: self->OnScroll(bar, SB_LINERIGHT); break;
            case QAbstractSlider::SliderSingleStepSub: self->OnScroll(bar, SB_LINELEFT); break;
            case QAbstractSlider::SliderPageStepAdd: self->OnScroll(bar, SB_PAGERIGHT); break;
            case QAbstractSlider::SliderPageStepSub: self->OnScroll(bar, SB_PAGELEFT); break;
            default: break;
            }
        });
        // A thumb drag becomes SB_THUMBTRACK, whose position OnScroll reads from sliderPosition
        // through nTrackPos.
        QObject::connect(b, &QScrollBar::sliderMoved, self, [self, bar](int) { self->OnScroll(bar, SB_THUMBTRACK); });
    }
    return b;
}

void CScrollWnd::SetScrollInfo(int bar, const SCROLLINFO& info, bool)
{
    QScrollBar* b = Bar(bar);
    // Holds the bar's signals while it is set up, so these changes do not emit signals.
    QSignalBlocker block(b);
    if (info.fMask & SIF_RANGE) b->setMinimum(info.nMin);
    if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
        int page = (info.fMask & SIF_PAGE) ? info.nPage : b->pageStep();
        // The slider's maximum is the record's last unit minus the page plus one. With nMax 999
        // and page 300 it becomes 700. When only the page changes, the record maximum is rebuilt
        // from the slider as maximum + pageStep - 1.
        int max = (info.fMask & SIF_RANGE) ? info.nMax : b->maximum() + b->pageStep() - 1;
        b->setPageStep(page);
        b->setMaximum(std::max(b->minimum(), max - page + 1));
    }
    if (info.fMask & SIF_POS) b->setValue(info.nPos);
    b->setVisible(b->maximum() > b->minimum());
    QRect r = rect();
    int extent = b->sizeHint().height();
    if (bar == SB_VERT) b->setGeometry(r.right() - extent + 1, 0, extent, r.height());
    else b->setGeometry(0, r.bottom() - extent + 1, r.width(), extent);
}

SCROLLINFO CScrollWnd::GetScrollInfo(int bar, unsigned mask) const
{
    QScrollBar* b = Bar(bar);
    SCROLLINFO info;
    info.fMask = mask;
    info.nMin = b->minimum();
    // Inverse of the setter's conversion: a slider maximum of 700 with page 300 reads back as nMax
    // 999.
    info.nMax = b->maximum() + b->pageStep() - 1;
    info.nPage = b->pageStep();
    info.nPos = b->value();
    info.nTrackPos = b->sliderPosition();
    return info;
}

void CBarlessScrollWnd::SetScrollInfo(int bar, const SCROLLINFO& info, bool)
{
    // Only the fields named in the mask are stored; the others keep their earlier values.
    SCROLLINFO& own = m_info[bar == SB_VERT];
    if (info.fMask & SIF_RANGE) own.nMin = info.nMin, own.nMax = info.nMax;
    if (info.fMask & SIF_PAGE) own.nPage = info.nPage;
    if (info.fMask & SIF_POS) own.nPos = info.nPos;
    if (info.fMask & SIF_TRACKPOS) own.nTrackPos = info.nTrackPos;
}

SCROLLINFO CBarlessScrollWnd::GetScrollInfo(int bar, unsigned mask) const
{
    const SCROLLINFO& own = m_info[bar == SB_VERT];
    SCROLLINFO info;
    info.fMask = mask;
    // Fields not asked for stay zero in the returned record.
    if (mask & SIF_RANGE) info.nMin = own.nMin, info.nMax = own.nMax;
    if (mask & SIF_PAGE) info.nPage = own.nPage;
    if (mask & SIF_POS) info.nPos = own.nPos;
    if (mask & SIF_TRACKPOS) info.nTrackPos = own.nTrackPos;
    return info;
}

void CScrollWnd::SetScrollSizes(QSize total, QSize page, QSize line)
{
    m_total = total;
    m_page = page;
    m_line = line;
    UpdateScrollRecords();
}

QPoint CScrollWnd::GetScrollPosition() const
{
    return {GetScrollInfo(SB_HORZ, SIF_POS).nPos, GetScrollInfo(SB_VERT, SIF_POS).nPos};
}

void CScrollWnd::ScrollTo(int x, int y)
{
    QPoint old = GetScrollPosition();
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = x;
    SetScrollInfo(SB_HORZ, info, true);
    info.nPos = y;
    SetScrollInfo(SB_VERT, info, true);
    // The pixels already painted move by old minus new: going from y 100 to y 40 shifts them down
    // 60. This call does not clamp.
    scroll(old.x() - x, old.y() - y);
}

void CScrollWnd::OnScroll(int bar, int code)
{
    bool vert = bar == SB_VERT;
    SCROLLINFO info = GetScrollInfo(bar, SIF_ALL);
    // Steps come from the line and page sizes given to SetScrollSizes, not from the record's
    // nPage.
    int line = vert ? m_line.height() : m_line.width();
    int page = vert ? m_page.height() : m_page.width();
    int pos = info.nPos;
    switch (code) {
    case SB_LINELEFT: pos -= line; break;
    case SB_LINERIGHT: pos += line; break;
    case SB_PAGELEFT: pos -= page; break;
    case SB_PAGERIGHT: pos += page; break;
    case SB_THUMBTRACK: pos = info.nTrackPos; break;
    case SB_LEFT: pos = 0; break;
    // SB_RIGHT asks for nMax, and the clamp below brings it back to the last full view.
    case SB_RIGHT: pos = info.nMax; break;
    default: break;
    }
    int total = vert ? m_total.height() : m_total.width();
    int visible = vert ? height() : width();
    // Limits the position to 0..total-visible: with total 1000, height 300 and pos 750 the result
    // is 700. Content smaller than the view always gives 0.
    pos = std::max(0, std::min(pos, total - visible));
    // An unchanged position neither scrolls nor repaints.
    if (pos == info.nPos) return;
    if (vert) scroll(0, info.nPos - pos);
    else scroll(info.nPos - pos, 0);
    SCROLLINFO set;
    set.fMask = SIF_POS;
    set.nPos = pos;
    SetScrollInfo(bar, set, true);
    // The position is stored before the repaint, so paintEvent translates by the new value.
    repaint();
}

void CScrollWnd::UpdateScrollRecords()
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        int total = bar == SB_VERT ? m_total.height() : m_total.width();
        SCROLLINFO info = GetScrollInfo(bar, SIF_ALL);
        info.fMask = SIF_ALL & ~SIF_TRACKPOS;
        info.nMin = 0;
        // nMax is the last content unit; a total of 0 gives -1.
        info.nMax = total - 1;
        info.nPage = bar == SB_VERT ? height() : width();
        if (info.nPos < 0) info.nPos = 0;
        // Only keeps the position inside the content; resizeEvent clamps it further to the last
        // full view.
        if (info.nPos > total - 1) info.nPos = std::max(0, total - 1);
        SetScrollInfo(bar, info, true);
    }
}

void CScrollWnd::OnDraw(QPainter&, const QRect&) {}

void CScrollWnd::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QPoint pos = GetScrollPosition();
    painter.translate(-pos);
    // The damaged rectangle is moved into content coordinates: at pos (0,200), device rows 0..50
    // become content rows 200..250.
    OnDraw(painter, event->rect().translated(pos));
}

void CScrollWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The records are updated first so the page matches the new size before the position is
    // checked.
    UpdateScrollRecords();
    // Grown wider than the content scrolled away: show it from its start again.
    QPoint pos = GetScrollPosition();
    QPoint fit(std::max(0, std::min(pos.x(), m_total.width() - width())),
               std::max(0, std::min(pos.y(), m_total.height() - height())));
    if (fit != pos) ScrollTo(fit.x(), fit.y());
}
