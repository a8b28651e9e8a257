// The eraser: stamps the eraser shape onto the mask along the mouse's path, the left button
// making pixels transparent and the right one opaque. The mouse is reported only now and then
// when it moves fast, so the stamps are repeated along the line between two reports: the
// stroke stays one band. Each stroke is one undo step.
#include <algorithm>
#include <cstdlib>

#include "imaging/imageobj.h"
#include "maskedit/tool.h"

namespace {
constexpr std::uint32_t kMergeNotSource = 0x00BB0226;  // destination OR NOT source
}  // namespace

CEraseTool::CEraseTool(IMaskView* view) : CTool(view), m_proto(view->GetPaintObj(), view->GetHistory())
{
    SetStatusText(kStatusEraser);
}

// A stroke still pending when the tool goes has painted the mask already: it is filed, so that
// the change can be undone.
CEraseTool::~CEraseTool() { FinishStroke(); }

bool CEraseTool::BeginStroke(CPoint point, int mode)
{
    m_shape = GetEraserShape();
    if (!m_shape) return false;
    FinishStroke();
    m_mode = mode;
    m_stroke = m_proto.Clone();
    m_last = WindowToBuffer(point);
    StampLine(m_last, m_last);
    SetCapture();
    return true;
}

bool CEraseTool::OnLButtonDown(CPoint point) { return BeginStroke(point, kModeTransparent); }
bool CEraseTool::OnRButtonDown(CPoint point) { return BeginStroke(point, kModeOpaque); }

bool CEraseTool::OnMouseMove(CPoint point)
{
    if (!m_active || !m_captured || !m_stroke) return false;
    const CPoint p = WindowToBuffer(point);
    StampLine(m_last, p);
    m_last = p;
    return true;
}

bool CEraseTool::OnLButtonUp(CPoint)
{
    ReleaseCapture();
    return FinishStroke();
}

bool CEraseTool::OnRButtonUp(CPoint point) { return OnLButtonUp(point); }

void CEraseTool::StampLine(CPoint from, CPoint to)
{
    CImageObj* obj = m_pView->GetPaintObj();
    if (!obj || !obj->GetPicture() || !m_stroke || !m_shape) {
        m_pView->Beep();
        return;
    }
    CBitmap* mask = m_stroke->CaptureMask();
    if (!mask) {
        m_pView->Beep();
        return;
    }
    const int w = m_shape->Width(), h = m_shape->Height();
    CDC dst(mask), src(const_cast<CBitmap*>(m_shape.get()));
    const std::uint32_t rop = m_mode == kModeTransparent ? SRCAND : kMergeNotSource;
    // Stamps a quarter of the brush apart (every pixel for the small ones) leave no gap.
    const int spacing = std::max(1, std::min(w, h) / 4);
    const int dx = to.x - from.x, dy = to.y - from.y;
    const int steps = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + spacing - 1) / spacing);
    for (int k = (from == to ? steps : 1); k <= steps; ++k) {
        const int x = from.x + int(std::int64_t(dx) * k / steps), y = from.y + int(std::int64_t(dy) * k / steps);
        dst.BitBlt(x - w / 2, y - h / 2, w, h, src, 0, 0, rop);
    }
    const CRect changed(std::min(from.x, to.x) - w / 2, std::min(from.y, to.y) - h / 2,
                        std::max(from.x, to.x) + w / 2 + 1, std::max(from.y, to.y) + h / 2 + 1);
    m_pView->InvalidateBuffer(&changed);
}

bool CEraseTool::FinishStroke()
{
    if (!m_stroke) return false;
    CCmdHistory* history = m_stroke->GetHistory();
    CCmdEditMask* stroke = m_stroke.get();
    if (!stroke->Do()) return false;  // stays pending
    // Filed: the history owns it now; a stroke that painted nothing is simply done with.
    if (history && history->Holds(stroke)) (void)m_stroke.release();
    m_stroke.reset();
    return true;
}

bool CEraseTool::SetToolCursor(CPoint)
{
    if (!GetEraserShape()) return false;
    m_pView->SetCursor(ToolCursor::Eraser);
    return true;
}

bool CEraseTool::Decide()
{
    FinishStroke();
    return true;
}

bool CEraseTool::UndoKey()
{
    FinishStroke();
    return false;
}

void CEraseTool::Discard()
{
    ReleaseCapture();
    FinishStroke();
}
