// The eraser: stamps the eraser shape onto the mask where the mouse is reported, the left
// button making pixels transparent and the right one opaque. Each stroke is one undo step.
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
    Stamp(point);
    SetCapture();
    return true;
}

bool CEraseTool::OnLButtonDown(CPoint point) { return BeginStroke(point, kModeTransparent); }
bool CEraseTool::OnRButtonDown(CPoint point) { return BeginStroke(point, kModeOpaque); }

bool CEraseTool::OnMouseMove(CPoint point)
{
    if (!m_active || !m_captured || !m_stroke) return false;
    Stamp(point);
    return true;
}

bool CEraseTool::OnLButtonUp(CPoint)
{
    ReleaseCapture();
    return FinishStroke();
}

bool CEraseTool::OnRButtonUp(CPoint point) { return OnLButtonUp(point); }

void CEraseTool::Stamp(CPoint point)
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
    const CPoint p = WindowToBuffer(point);
    const int w = m_shape->Width(), h = m_shape->Height();
    const int x = p.x - w / 2, y = p.y - h / 2;
    CDC dst(mask), src(const_cast<CBitmap*>(m_shape.get()));
    dst.BitBlt(x, y, w, h, src, 0, 0, m_mode == kModeTransparent ? SRCAND : kMergeNotSource);
    const CRect changed(x, y, p.x + w / 2 + 1, p.y + h / 2 + 1);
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
