/*
 * Paints the step strip from a CStepRoot it points to without owning it, using the fixed cell
 * geometry of the header. SetSteps invalidates what changed and queues a single Settle, which
 * repaints, sizes the scroll area and scrolls the current step into view. Step pictures and the
 * arrow are cached for one device pixel ratio and rebuilt when it changes.
 */
#include "ui/stepctrl.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "app/step.h"
#include "ui/pictures.h"
#include "ui/winutil.h"

CStepCtrl::CStepCtrl(QWidget* parent) : CBarlessScrollWnd(parent)
{
    setWindowTitle("Step");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Captions keep one size whatever the font resolution: the cells have fixed pixel sizes.
    QFont f = font();
    f.setPixelSize(12);
    f.setStretch(QFont::SemiCondensed);
    setFont(f);
}

void CStepCtrl::SetSteps(const CStepRoot* steps, const std::vector<int>* changed)
{
    m_pSteps = steps;
    if (!steps) {
        // With no sequence the scroll sizes are zero, so nothing is left to scroll.
        SetScrollSizes({0, 0}, {0, 0}, {0, 0});
        update();
        return;
    }
    if (!changed) {
        update();
    } else {
        QPoint pos = GetScrollPosition();
        // Cell rectangles are in content coordinates; subtracting the scroll position gives the
        // window area to update.
        for (int i : *changed) update(ToQRect(CellRect(i)).translated(-pos));
    }
    // The sequence tells of a move before it makes the new step current: the strip paints and
    // scrolls to the current step once the move is done.
    if (!m_settlePending) {
        // The flag merges several SetSteps calls made before the queued call runs into one Settle.
        m_settlePending = true;
        QMetaObject::invokeMethod(this, [this] { Settle(); }, Qt::QueuedConnection);
    }
}

void CStepCtrl::Settle()
{
    m_settlePending = false;
    if (!m_pSteps) return;
    repaint();
    // Scroll sizes need a laid-out window; while the window is empty, sizing and scrolling wait
    // for a later Settle.
    if (!rect().isEmpty()) {
        // The content width for n steps is 108 n − 8, which drops the gap after the last cell; 3
        // steps give 316 pixels.
        SetScrollSizes(ContentSize(int(m_pSteps->size())), size(), QSize(18, 4));
        if (m_pSteps->GetCurrent()) EnsureStepVisible(m_pSteps->GetCurrentIndex());
    }
}

CStep* CStepCtrl::HitTestStep(QPoint point) const
{
    if (!m_pSteps) return nullptr;
    // Converts the point from window to content coordinates before testing the cells.
    point += GetScrollPosition();
    for (std::size_t i = 0; i < m_pSteps->size(); ++i)
        if (CellRect(int(i)).PtInRect({point.x(), point.y()})) return &(*m_pSteps)[i];
    return nullptr;
}

void CStepCtrl::EnsureStepVisible(int index)
{
    if (!m_pSteps || index < 0) return;
    QPoint start = GetScrollPosition();
    CRect cell = CellRect(index);
    int visibleLeft = start.x(), visibleRight = start.x() + width();
    int target;
    if (cell.right > visibleRight) {
        bool last = std::size_t(index) + 1 >= m_pSteps->size();
        CRect next = CellRect(index + 1);
        // Half of the next step shows; after the last step the 8-pixel gap does.
        target = last ? next.left - width() : (next.left + next.right) / 2 - width();
    } else if (cell.left < visibleLeft) {
        // Scrolling left brings the cell's left edge to the window's left edge.
        target = std::max(0, cell.left);
    } else {
        return;
    }
    int distance = target - start.x();
    // Five positions at quarter distances, each repainted at once, give a short animated scroll; k
    // = 4 lands exactly on the target.
    for (int k = 0; k <= 4; ++k) {
        ScrollTo(start.x() + distance * k / 4, start.y());
        repaint();
    }
}

const QPixmap& CStepCtrl::Picture(int index, bool current)
{
    qreal dpr = devicePixelRatioF();
    // m_dpr starts at 0, so the first call always builds the cache.
    if (dpr != m_dpr) {
        m_current.clear(), m_other.clear();
        for (int i = 0; i < pictures::kStepCount; ++i) {
            m_current.push_back(pictures::StepPicture(i, true, dpr));
            m_other.push_back(pictures::StepPicture(i, false, dpr));
        }
        m_arrow = pictures::StepArrow(dpr);
        m_dpr = dpr;
    }
    // Indices outside the picture range fall back to picture 0.
    if (index < 0 || index >= pictures::kStepCount) index = 0;
    return current ? m_current[std::size_t(index)] : m_other[std::size_t(index)];
}

void CStepCtrl::OnDraw(QPainter& p, const QRect& clip)
{
    const QColor background(kBackground);
    if (!m_pSteps) {
        p.fillRect(clip, background);
        return;
    }
    QRegion rest(clip);
    int current = m_pSteps->GetCurrentIndex();
    for (std::size_t i = 0; i < m_pSteps->size(); ++i) {
        int n = int(i);
        QRect cell = ToQRect(CellRect(n));
        QRect arrow = ToQRect(ArrowRect(n));
        bool last = i + 1 == m_pSteps->size();
        // A step is skipped only when neither its cell nor its arrow meets the clip; the last step
        // has no arrow.
        if (!cell.intersects(clip) && (last || !arrow.intersects(clip))) continue;
        CStep& step = (*m_pSteps)[i];
        bool isCurrent = n == current;
        p.fillRect(cell, background);
        p.drawPixmap(cell.left() + 32, 2, Picture(step.GetStepImage(), isCurrent));
        // Long captions take a smaller size before they are cut.
        QFont captionFont = font();
        QString caption = Qs(step.m_caption);
        // The font shrinks one pixel at a time while the caption is wider than the cell, down to 9
        // pixels. Whatever is still too wide is then elided.
        for (int px = captionFont.pixelSize(); px > 9 && QFontMetrics(captionFont).horizontalAdvance(caption) > cell.width(); --px)
            captionFont.setPixelSize(px - 1);
        QFontMetrics metrics(captionFont);
        p.setFont(captionFont);
        caption = metrics.elidedText(caption, Qt::ElideRight, cell.width());
        QRect text = metrics.boundingRect(cell, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, caption);
        // The highlight is clipped to the cell so it never spills into the gap.
        text = text.intersected(cell);
        if (isCurrent) p.fillRect(text, QColor(kCurrentCaption));
        p.setPen(Qt::black);
        p.drawText(cell, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, caption);
        // rest keeps the part of the clip not yet painted. Because the widget is opaque-painted,
        // that remainder is filled with the background at the end.
        rest -= cell;
        if (!last) {
            p.fillRect(arrow, background);
            const QPixmap& pm = m_arrow;
            p.drawPixmap(arrow.topLeft(), pm);
            rest -= arrow;
        }
    }
    for (const QRect& r : rest) p.fillRect(r, background);
}

void CStepCtrl::mousePressEvent(QMouseEvent* event)
{
    // The base class sees the press first; onClick then gets the point in window coordinates.
    CBarlessScrollWnd::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && onClick) onClick(event->position().toPoint());
}
