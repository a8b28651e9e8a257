// The crop frame (moved and sized with eight handles or the panel's buttons) and the pattern
// tool, which stretches a cut-out shape into it and makes the shape the selection.
#include <array>

#include "imaging/bitmaps.h"
#include "maskedit/maskops.h"
#include "maskedit/tool.h"

namespace {

// fx and fy are 0, 1 or 2: HandleBox adds fx times a little over half the frame's width, so 0 puts
// a handle at the left end, 1 in the middle and 2 at the right end. The edge flags are what
// OnMouseMove moves; icon is the picture HandleIcon loads, 0 for none.
struct HandleInfo {
    int fx, fy;
    bool left, top, right, bottom;  // the edges that follow the mouse
    ToolCursor cursor;
    int icon;
};

// Corners first, then the edge middles, in the order HandleBox, HitTest and DrawOverlay loop
// through; the last entry, flagging every edge and having no picture, carries the move cursor.
constexpr HandleInfo kHandles[9] = {
    {0, 0, true, true, false, false, ToolCursor::SizeNWSE, 205},
    {2, 0, false, true, true, false, ToolCursor::SizeNESW, 206},
    {2, 2, false, false, true, true, ToolCursor::SizeNWSE, 207},
    {0, 2, true, false, false, true, ToolCursor::SizeNESW, 208},
    {1, 0, false, true, false, false, ToolCursor::SizeNS, 201},
    {2, 1, false, false, true, false, ToolCursor::SizeWE, 204},
    {1, 2, false, false, false, true, ToolCursor::SizeNS, 203},
    {0, 1, true, false, false, false, ToolCursor::SizeWE, 202},
    {0, 0, true, true, true, true, ToolCursor::Move, 0},
};

constexpr std::uint32_t kInvertWhereDark = 0x00990066;  // NOT (destination XOR source)

// The handle pictures, drawn once.
const CBitmap* HandleIcon(int icon)
{
    // Slot i holds picture 201 + i, loaded on first use; a failed load leaves the slot empty, so
    // it is tried again next time.
    static std::array<BitmapPtr, 8> icons;
    if (icon < 201 || icon > 208) return nullptr;
    BitmapPtr& slot = icons[std::size_t(icon - 201)];
    if (!slot) slot = LoadHandleBitmap(icon);
    return slot.get();
}

// Only the top-left corner is converted; the size is carried over unchanged.
CRect ToWindowRect(const CTool& tool, const CRect& view)
{
    const CPoint tl = tool.ViewToWindow(view.TopLeft());
    return {tl.x, tl.y, tl.x + view.Width(), tl.y + view.Height()};
}

}  // namespace

CTrackTool::CTrackTool(IMaskView* view) : CTool(view)
{
    // The middle third of the part of the picture that the window shows.
    const CSize size = view->GetPictureSize();
    const CRect client = view->GetClientRect();
    // The window's corners go to picture coordinates, clipped to the picture. A visible part of
    // 300 by 150 at the origin gives w3 = 100, h3 = 50 and a frame from (100, 50) to (200, 100).
    const CPoint a = WindowToBuffer(client.TopLeft()), b = WindowToBuffer(client.BottomRight());
    CRect visible;
    visible.IntersectRect(CRect(a.x, a.y, b.x, b.y), CRect(0, 0, size.cx, size.cy));
    const int w3 = visible.Width() / 3, h3 = visible.Height() / 3;
    m_frame = CRect(visible.left + w3, visible.top + h3, visible.right - w3, visible.bottom - h3);
}

void CTrackTool::SetFrame(const CRect& frame)
{
    // Repainting both the old and the new extent erases the old frame and handles and shows the
    // new ones; NormalizeRect swaps edges given in reverse.
    CRect before = WindowExtent();
    m_frame = frame;
    m_frame.NormalizeRect();
    m_pView->InvalidateWindow(&before);
    const CRect after = WindowExtent();
    m_pView->InvalidateWindow(&after);
}

CRect CTrackTool::HandleBox(int handle) const
{
    if (handle < 0 || handle > 7) return {};
    const CRect z = BufferToView(m_frame);
    const HandleInfo& h = kHandles[handle];
    // With the frame's view rectangle at left 100 and 60 wide, boxes start at 100 - kHandleSize
    // plus 0, 35 or 70 for fx 0, 1 and 2; y follows the same way from the height.
    const int x = z.left - kHandleSize + (z.Width() / 2 + 5) * h.fx;
    const int y = z.top - kHandleSize + (z.Height() / 2 + 5) * h.fy;
    return {x, y, x + kHandleSize, y + kHandleSize};
}

int CTrackTool::HitTest(CPoint point) const
{
    // Handle boxes are tried before the inside, so where one overlaps the frame the handle wins.
    const CPoint v = WindowToView(point);
    CRect outer = BufferToView(m_frame);
    outer.InflateRect(kHandleSize, kHandleSize);
    if (!outer.PtInRect(v)) return kNoHandle;
    for (int i = 0; i < 8; ++i)
        if (HandleBox(i).PtInRect(v)) return i;
    return kInside;
}

CRect CTrackTool::WindowExtent() const
{
    CRect r = ToWindowRect(*this, BufferToView(m_frame));
    r.InflateRect(kHandleSize + 2, kHandleSize + 2);
    return r;
}

bool CTrackTool::OnLButtonDown(CPoint point)
{
    // m_last is kept in picture coordinates, so a drag moves the frame by picture pixels at any
    // zoom; the repaint shows the drag ring at once.
    const int h = HitTest(point);
    if (h == kNoHandle) return false;
    m_handle = h;
    m_last = WindowToBuffer(point);
    SetCapture();
    const CRect r = WindowExtent();
    m_pView->InvalidateWindow(&r);
    return true;
}

bool CTrackTool::OnMouseMove(CPoint point)
{
    if (!m_captured || m_handle == kNoHandle) return false;
    const CPoint p = WindowToBuffer(point);
    CRect f = m_frame;
    const HandleInfo& h = kHandles[m_handle];
    // A move shifts the frame by the mouse's step since the last event. A handle moves its flagged
    // edges, clamped: with the right edge at 200, dragging the left handle to 250 leaves left at
    // 200 - kMinSize.
    if (m_handle == kInside) {
        f.OffsetRect(p.x - m_last.x, p.y - m_last.y);
    } else {
        // Each moving edge follows the mouse, but the frame keeps its minimum size.
        if (h.left) f.left = std::min(p.x, f.right - kMinSize);
        if (h.right) f.right = std::max(p.x, f.left + kMinSize);
        if (h.top) f.top = std::min(p.y, f.bottom - kMinSize);
        if (h.bottom) f.bottom = std::max(p.y, f.top + kMinSize);
    }
    // m_last follows the mouse even when the frame stays; SetFrame runs only on a real change.
    m_last = p;
    if (!(f == m_frame)) SetFrame(f);
    return true;
}

void CTrackTool::EndDrag()
{
    // The full repaint clears the drag ring, which DrawOverlay draws only while a handle is set.
    ReleaseCapture();
    if (m_handle == kNoHandle) return;
    m_handle = kNoHandle;
    m_pView->InvalidateWindow(nullptr);
}

bool CTrackTool::OnLButtonUp(CPoint)
{
    if (m_handle == kNoHandle) return false;
    EndDrag();
    return true;
}

bool CTrackTool::OnRButtonDown(CPoint)
{
    // A right click ends any drag and commits through Decide, which CPatternTool overrides; its
    // result is not passed on.
    EndDrag();
    Decide();
    return true;
}

void CTrackTool::Activate(bool on)
{
    if (!on) EndDrag();
    CTool::Activate(on);
}

bool CTrackTool::SetToolCursor(CPoint point)
{
    // During a drag the dragged handle's cursor stays even outside its box.
    const int h = m_handle != kNoHandle ? m_handle : HitTest(point);
    if (h == kNoHandle) return false;
    m_pView->SetCursor(kHandles[h].cursor);
    return true;
}

bool CTrackTool::OnCommand(unsigned id, bool query, bool* enabled)
{
    // Steps are 2 picture pixels per side, so Wider adds 4 to the width; Narrower and Shorter need
    // the size to be at least kMinSize. A query only sets *enabled; unknown ids return false so
    // the view passes them on.
    CRect f = m_frame;
    bool ok = true;
    switch (id) {
    case kCmdFrameLeft: f.OffsetRect(-2, 0); break;
    case kCmdFrameRight: f.OffsetRect(2, 0); break;
    case kCmdFrameUp: f.OffsetRect(0, -2); break;
    case kCmdFrameDown: f.OffsetRect(0, 2); break;
    case kCmdFrameWider: f.InflateRect(2, 0); break;
    case kCmdFrameTaller: f.InflateRect(0, 2); break;
    case kCmdFrameNarrower:
        ok = m_frame.Width() >= kMinSize;
        f.DeflateRect(2, 0);
        break;
    case kCmdFrameShorter:
        ok = m_frame.Height() >= kMinSize;
        f.DeflateRect(0, 2);
        break;
    default: return false;
    }
    if (query) {
        if (enabled) *enabled = ok;
        return true;
    }
    if (!ok) m_pView->Beep();
    else SetFrame(f);
    return true;
}

void CTrackTool::DrawOverlay(CDC& dc)
{
    const CRect z = BufferToView(m_frame);
    if (m_handle != kNoHandle) {
        // The drag frame: six pixels inverted along the inside of the frame.
        const CRect outer = ToWindowRect(*this, z);
        CRect inner = outer;
        inner.DeflateRect(6, 6);
        CRgn ring;
        ring.CombineRgn(CRgn(outer), CRgn(inner), RGN_DIFF);
        dc.InvertRgn(ring);
    }
    // Each handle picture is copied unscaled to its box's window position.
    for (int i = 0; i < 8; ++i) {
        const CBitmap* icon = HandleIcon(kHandles[i].icon);
        if (!icon) continue;
        const CRect box = ToWindowRect(*this, HandleBox(i));
        CDC src(const_cast<CBitmap*>(icon));
        dc.BitBlt(box.left, box.top, box.Width(), box.Height(), src, 0, 0, SRCCOPY);
    }
}

CPatternTool::CPatternTool(IMaskView* view)
    : CTrackTool(view), m_shape(GetCutOutShape()), m_proto(view, RGN_COPY, view->GetHistory())
{
    SetStatusText(kStatusCrop);
}

void CPatternTool::DrawOverlay(CDC& dc)
{
    if (m_shape) {
        const CRect w = ToWindowRect(*this, BufferToView(m_frame));
        CDC src(const_cast<CBitmap*>(m_shape.get()));
        // The colours and stretch mode set for the stretched copy are put back afterwards.
        const COLORREF oldText = dc.SetTextColor(0x000000), oldBk = dc.SetBkColor(0xFFFFFF);
        const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
        // Twice, the second time one pixel right and down, so that the outline shows.
        for (int d = 0; d < 2; ++d)
            dc.StretchBlt(w.left + d, w.top + d, w.Width(), w.Height(), src, 0, 0, m_shape->Width(),
                          m_shape->Height(), kInvertWhereDark);
        dc.SetStretchBltMode(oldMode);
        dc.SetTextColor(oldText);
        dc.SetBkColor(oldBk);
    }
    // The frame and handles go over the shape.
    CTrackTool::DrawOverlay(dc);
}

bool CPatternTool::Decide()
{
    bool ok = false;
    // Beeps and returns false without a shape, with an empty frame, or when the bitmap, the
    // stretch or ApplySelection fails.
    if (m_shape && !m_frame.IsRectEmpty()) {
        // The shape at the frame's size: white is kept out, everything else is the selection.
        if (BitmapPtr mono = CreateMonoBitmap(m_frame.Width(), m_frame.Height(), true)) {
            CDC dst(mono.get()), src(const_cast<CBitmap*>(m_shape.get()));
            src.SetBkColor(0xFFFFFF);
            dst.SetStretchBltMode(COLORONCOLOR);
            if (dst.StretchBlt(0, 0, mono->Width(), mono->Height(), src, 0, 0, m_shape->Width(), m_shape->Height(),
                               SRCCOPY)) {
                CRgn region = MaskToRegion(*mono);
                // MaskToRegion builds the region at the origin; the offset moves it to where the
                // frame lies in the picture.
                region.OffsetRgn(m_frame.left, m_frame.top);
                ok = ApplySelection(m_proto, region);
            }
        }
    }
    if (!ok) {
        m_pView->Beep();
        return false;
    }
    m_pView->InvalidateWindow(nullptr);
    return true;
}
