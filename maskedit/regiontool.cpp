// The scissor: each left click adds a polygon point, a line follows the mouse from the last
// point, the right button closes the polygon into the selection.
#include "maskedit/tool.h"

namespace {

CRect LineExtent(CPoint a, CPoint b)
{
    // The +1 makes the right and bottom edges cover the end pixels. Widening by 2 on each side
    // repaints the one-pixel line completely.
    CRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
    r.InflateRect(2, 2);
    return r;
}

}  // namespace

CRegionTool::CRegionTool(IMaskView* view) : CTool(view), m_proto(view, RGN_COPY, view->GetHistory())
{
    SetStatusText(kStatusScissorStart);
}

void CRegionTool::UpdateClickText()
{
    SetStatusText(m_points.size() >= 3 ? kStatusScissorClose : kStatusScissorMore);
}

bool CRegionTool::OnLButtonDown(CPoint point)
{
    const CPoint p = WindowToBuffer(point);
    // A click on the same picture pixel as the last point adds nothing, so consecutive duplicates
    // never enter the polygon. The status text and rubber band are still updated.
    if (m_points.empty() || !(m_points.back() == p)) {
        // Capacity grows 16 points at a time.
        if (m_points.size() == m_points.capacity()) m_points.reserve(m_points.size() + 16);
        m_points.push_back(p);
        if (m_points.size() >= 2) {
            const CRect r = LineExtent(BufferToWindowCentre(m_points[m_points.size() - 2]), BufferToWindowCentre(p));
            m_pView->InvalidateWindow(&r);
        }
    }
    UpdateClickText();
    // The old rubber band is invalidated before its end moves and the new one after, so both lines
    // get repainted.
    InvalidateRubberBand();
    m_rubberEnd = point;
    m_rubberShown = true;
    InvalidateRubberBand();
    SetCapture();
    return true;
}

bool CRegionTool::OnMouseMove(CPoint point)
{
    if (!m_active || m_points.empty()) return false;
    // Outside the client area, capture is released and the rubber band stays where it was. Coming
    // back takes the capture again.
    if (!m_pView->GetClientRect().PtInRect(point)) {
        ReleaseCapture();
        return true;
    }
    SetCapture();
    InvalidateRubberBand();
    m_rubberEnd = point;
    m_rubberShown = true;
    InvalidateRubberBand();
    return true;
}

bool CRegionTool::OnRButtonDown(CPoint)
{
    ReleaseCapture();
    Decide();
    return true;
}

void CRegionTool::InvalidateRubberBand()
{
    if (!m_rubberShown || m_points.empty()) return;
    const CRect r = LineExtent(BufferToWindowCentre(m_points.back()), m_rubberEnd);
    m_pView->InvalidateWindow(&r);
}

void CRegionTool::DrawOverlay(CDC& dc)
{
    if (m_points.empty()) return;
    // R2_NOT inverts whatever lies under the pen, so the lines show on any picture colours, and
    // drawing them twice cancels them.
    const int oldRop = dc.SetROP2(R2_NOT);
    const CPen oldPen = dc.SelectPen(CPen{PS_SOLID, 1, 0});
    const CPoint oldPos = dc.MoveTo(BufferToWindowCentre(m_points.front()));
    for (std::size_t i = 1; i < m_points.size(); ++i) dc.LineTo(BufferToWindowCentre(m_points[i]));
    if (m_rubberShown) {
        dc.MoveTo(BufferToWindowCentre(m_points.back()));
        dc.LineTo(m_rubberEnd);
    }
    // The previous position, pen and mix mode are restored, so the context is returned as it was
    // received.
    dc.MoveTo(oldPos);
    dc.SelectPen(oldPen);
    dc.SetROP2(oldRop);
}

bool CRegionTool::SetToolCursor(CPoint)
{
    m_pView->SetCursor(ToolCursor::Scissor);
    return true;
}

bool CRegionTool::Decide()
{
    InvalidateRubberBand();
    m_rubberShown = false;
    if (m_points.empty()) return false;
    // One point encloses nothing: the selection becomes empty.
    const CRgn region = m_points.size() == 1 ? CRgn() : CRgn::FromPolygon(m_points.data(), int(m_points.size()));
    // When applying the selection fails, the points are kept, so the polygon can still be edited
    // or closed again.
    if (!ApplySelection(m_proto, region)) return false;
    m_pView->InvalidateWindow(nullptr);
    m_points.clear();
    SetStatusText(kStatusScissorStart);
    return true;
}

bool CRegionTool::UndoKey()
{
    if (m_points.empty()) return false;
    InvalidateRubberBand();
    // The segment to the removed point is repainted before pop_back, while both of its ends are
    // still known.
    if (m_points.size() >= 2) {
        const CRect r = LineExtent(BufferToWindowCentre(m_points[m_points.size() - 2]),
                                   BufferToWindowCentre(m_points.back()));
        m_pView->InvalidateWindow(&r);
    }
    m_points.pop_back();
    if (m_points.empty()) {
        m_rubberShown = false;
        SetStatusText(kStatusScissorStart);
    } else {
        // The rubber band now starts at the new last point, so it is invalidated again there.
        InvalidateRubberBand();
        UpdateClickText();
    }
    return true;
}

void CRegionTool::Discard()
{
    InvalidateRubberBand();
    m_rubberShown = false;
    m_points.clear();
    ReleaseCapture();
    m_pView->InvalidateWindow(nullptr);
}
