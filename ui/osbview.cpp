/*
 * Shows an off-screen bitmap in a scroll area at a reduced fractional zoom, redrawing only what
 * was invalidated. InvalidateBuffer widens m_dirty and schedules a viewport repaint. paintEvent
 * first lets the derived view redraw the dirty part through OnDraw into the memory context, then
 * stretches the visible part of the buffer onto the viewport and fills the margins with the
 * background colour. Every window/buffer conversion goes through the zoom, the centring origin and
 * the scroll values, so UpdateScroll must run again whenever the buffer size, the zoom or the
 * viewport size changes.
 */
#include "ui/osbview.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <numeric>

#include "platform/gdi/qimage.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {
// Widens to 64 bits so v * num cannot overflow int, and a zero denominator gives 0; the result
// truncates toward zero, e.g. MulDiv(5, 2, 3) = 10 / 3 = 3.
int MulDiv(int v, int num, int den) { return den ? int((long long)v * num / den) : 0; }
}  // namespace

COSBView::COSBView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    m_background = palette().color(QPalette::Dark);
    // paintEvent covers every pixel of the update rectangle, with the image or the background, so
    // Qt need not erase the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

// m_buffer is declared after m_memDC and so is destroyed first; deselecting here keeps the context
// from holding a bitmap that is about to be freed.
COSBView::~COSBView() { m_memDC.SelectBitmap(nullptr); }

// The fraction is kept reduced, so num == den only at 1/1. At 3/2, ToWindow(10) = 15 and
// ToBuffer(15) = 10.
int COSBView::ToWindow(int v) const { return m_zoomNum == m_zoomDen ? v : MulDiv(v, m_zoomNum, m_zoomDen); }
int COSBView::ToBuffer(int v) const { return m_zoomNum == m_zoomDen ? v : MulDiv(v, m_zoomDen, m_zoomNum); }

// Zoom first, then shift by the centring origin and subtract the scroll position; at 2/1, origin
// (0,0) and scroll (100,0), buffer (60,10) becomes window (20,20).
QPoint COSBView::BufferToWindow(QPoint p) const
{
    QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return QPoint(ToWindow(p.x()), ToWindow(p.y())) + m_origin - scroll;
}

// The inverse of BufferToWindow, but the truncating division can lose a fraction of a buffer pixel
// on the way back.
QPoint COSBView::WindowToBuffer(QPoint p) const
{
    QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    p += scroll - m_origin;
    return QPoint(ToBuffer(p.x()), ToBuffer(p.y()));
}

bool COSBView::SetBufferSize(int width, int height)
{
    // Same size with an existing buffer keeps its contents and skips the reallocation.
    if (m_buffer && width == m_bufWidth && height == m_bufHeight) return true;
    // The old bitmap must leave the context before it is replaced and freed.
    m_memDC.SelectBitmap(nullptr);
    // Zero or negative sizes make no buffer, so the call fails and the scroll ranges drop to 0.
    m_buffer = width > 0 && height > 0 ? CreateCompatibleBitmap(width, height) : nullptr;
    if (!m_buffer) {
        m_bufWidth = m_bufHeight = 0;
        UpdateScroll();
        return false;
    }
    m_bufWidth = width;
    m_bufHeight = height;
    UpdateScroll();
    // The new bitmap has no contents yet, so all of it is marked for OnDraw.
    InvalidateBuffer(nullptr, true);
    return true;
}

void COSBView::FreeBuffer()
{
    m_memDC.SelectBitmap(nullptr);
    m_buffer.reset();
    m_bufWidth = m_bufHeight = 0;
    m_dirty.SetRectEmpty();
    UpdateScroll();
    // With no buffer, the next paint shows the no-image text.
    viewport()->update();
}

void COSBView::UpdateOrigin()
{
    QSize view = viewport()->size();
    int zw = ToWindow(m_bufWidth), zh = ToWindow(m_bufHeight);
    // Centres a buffer smaller than the viewport: a 300-pixel zoomed width in a 500-pixel viewport
    // gives x = 100; a larger buffer gives 0 and the scroll bar takes over.
    m_origin = QPoint(view.width() > zw ? (view.width() - zw) / 2 : 0, view.height() > zh ? (view.height() - zh) / 2 : 0);
}

void COSBView::UpdateScroll()
{
    QSize view = viewport()->size();
    int zw = ToWindow(m_bufWidth), zh = ToWindow(m_bufHeight);
    // A buffer that fits the viewport gets a range of 0 and cannot scroll.
    horizontalScrollBar()->setRange(0, std::max(0, zw - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, zh - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    UpdateOrigin();
}

bool COSBView::SetZoom(int num, int den)
{
    if (num <= 0 || den <= 0) return false;
    // Reducing makes 4/2 equal to a current 2/1, so that zoom returns early.
    int g = std::gcd(num, den);
    num /= g, den /= g;
    if (num == m_zoomNum && den == m_zoomDen) return true;
    // The buffer point under the viewport centre is taken at the old zoom, then scrolled back to
    // the centre at the new one.
    QPoint centre = WindowToBuffer(viewport()->rect().center());
    m_zoomNum = num;
    m_zoomDen = den;
    // The integer part of the zoom, never below 1: 3/2 gives 1, 4/1 gives 4, 1/2 gives 1.
    m_whole = std::max(1, num / den);
    // Updates are held off so the range and value changes below do not paint intermediate states;
    // setValue clamps into the new ranges.
    setUpdatesEnabled(false);
    UpdateScroll();
    QSize view = viewport()->size();
    horizontalScrollBar()->setValue(ToWindow(centre.x()) - view.width() / 2);
    verticalScrollBar()->setValue(ToWindow(centre.y()) - view.height() / 2);
    setUpdatesEnabled(true);
    UpdateOrigin();
    viewport()->update();
    OnZoomChanged();
    return true;
}

void COSBView::InvalidateBuffer(const CRect* rect, bool)
{
    if (!m_buffer) return;
    CRect r = rect ? *rect : CRect(0, 0, m_bufWidth, m_bufHeight);
    CRect dirty;
    // Several invalidations before one paint merge into their bounding rectangle.
    dirty.UnionRect(m_dirty, r);
    m_dirty = dirty;
    QPoint tl = BufferToWindow({r.left, r.top}), br = BufferToWindow({r.right, r.bottom});
    // One extra window pixel on each side covers the rounding of zoomed edges.
    viewport()->update(QRect(tl, br).adjusted(-1, -1, 1, 1));
}

// The base view draws nothing into the buffer.
void COSBView::OnDraw(CDC&) {}

void COSBView::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    if (!m_buffer) {
        p.fillRect(viewport()->rect(), m_background);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextSingleLine, Text(sid::kNoImage));
        return;
    }
    // The dirty part is redrawn before copying, so the image shown is current; the clip keeps
    // OnDraw from changing anything outside it.
    if (!m_dirty.IsRectEmpty()) {
        m_memDC.SelectBitmap(m_buffer.get());
        CRgn clip(m_dirty);
        m_memDC.SelectClipRgn(&clip);
        OnDraw(m_memDC);
        m_memDC.SelectClipRgn(nullptr);
        m_dirty.SetRectEmpty();
    }
    QRect paint = event->rect();
    QPoint b0 = WindowToBuffer(paint.topLeft());
    // QRect's bottomRight is inclusive, so one is added to reach the edge past the last pixel.
    QPoint b1 = WindowToBuffer(paint.bottomRight() + QPoint(1, 1));
    // Rounded outward to whole zoomed pixels and clipped to the buffer.
    CRect part(std::max(0, b0.x() - 1), std::max(0, b0.y() - 1), std::min(m_bufWidth, b1.x() + 1),
               std::min(m_bufHeight, b1.y() + 1));
    QRect zoomed(BufferToWindow({0, 0}), QSize(ToWindow(m_bufWidth), ToWindow(m_bufHeight)));
    QRegion rest(paint);
    rest -= zoomed;
    // Fills the parts of the paint rectangle outside the zoomed buffer, such as the centring
    // margins.
    for (const QRect& r : rest) p.fillRect(r, m_background);
    if (part.IsRectEmpty()) return;
    QPoint tl = BufferToWindow({part.left, part.top}), br = BufferToWindow({part.right, part.bottom});
    // QRect(tl, br) includes br, so one is taken off to end at the last zoomed pixel.
    p.drawImage(QRect(tl, br - QPoint(1, 1)), ToQImage(*m_buffer, part));
    OnAfterPaint(paint);
}

void COSBView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Scroll ranges, page steps and the centring origin all depend on the viewport size.
    UpdateScroll();
}

// paintEvent works from the current scroll values, so the whole viewport is repainted rather than
// shifted.
void COSBView::scrollContentsBy(int, int) { viewport()->update(); }
