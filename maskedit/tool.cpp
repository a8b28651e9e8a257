/*
 * Holds the behaviour shared by all mask editor tools. ToolMessage records are routed to the
 * per-button handlers, the Z key goes to UndoKey, and mouse capture is tracked. The status text is
 * set only when it changes, and coordinates are converted between window, view and picture pixels
 * through the view's scroll position, origin and zoom fraction. Deactivating a tool releases the
 * mouse and calls Decide, so pending work is applied. Two function-local slots hold the current
 * eraser and cut-out shapes as shared pointers, so a tool holding the old shape keeps it when
 * another is chosen.
 */
#include "maskedit/tool.h"

#include "imaging/imagefile.h"
#include "maskedit/maskops.h"

namespace {

// Floor division, so that points left of or above the picture map to negative pixels.
int FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    // This rounds toward minus infinity: -3 / 2 gives -1 with remainder -1, and the signs differ,
    // so the result becomes -2.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return int(q);
}

std::shared_ptr<const CBitmap>& EraserShapeSlot()
{
    static std::shared_ptr<const CBitmap> shape;
    return shape;
}

std::shared_ptr<const CBitmap>& CutOutShapeSlot()
{
    static std::shared_ptr<const CBitmap> shape;
    return shape;
}

}  // namespace

CTool::CTool(IMaskView* view) : m_pView(view) {}

CTool::~CTool() = default;

bool CTool::PreTranslateMessage(const ToolMessage& msg)
{
    if (msg.kind != ToolMsgKind::KeyDown) return false;
    // Only Z alone or Ctrl+Z counts, because any other modifier leaves bits set. If UndoKey
    // declines, the key goes on to the capture check.
    if (msg.key == kVkZ && (msg.modifiers & ~kModCtrl) == 0 && UndoKey()) return true;
    // While captured, any key but a modifier ends the drag, and the key is handed to the view's
    // shortcut table.
    if (m_captured && msg.key != kVkShift && msg.key != kVkControl && msg.key != kVkMenu) {
        ReleaseCapture();
        return m_pView->TranslateAccelerator(msg.key, msg.modifiers);
    }
    return false;
}

bool CTool::OnWndMsg(const ToolMessage& msg)
{
    switch (msg.kind) {
    case ToolMsgKind::LButtonDown: return OnLButtonDown(msg.point);
    case ToolMsgKind::LButtonUp: return OnLButtonUp(msg.point);
    case ToolMsgKind::RButtonDown: return OnRButtonDown(msg.point);
    case ToolMsgKind::RButtonUp: return OnRButtonUp(msg.point);
    case ToolMsgKind::MouseMove: return OnMouseMove(msg.point);
    // Key presses take the same path as PreTranslateMessage.
    case ToolMsgKind::KeyDown: return PreTranslateMessage(msg);
    }
    return false;
}

bool CTool::OnCommand(unsigned, bool, bool*) { return false; }
void CTool::DrawToBuffer(CDC&) {}
void CTool::DrawOverlay(CDC&) {}

void CTool::Activate(bool on)
{
    m_active = on;
    // Activation only sets the flag. Deactivation also releases the mouse and applies what is
    // pending.
    if (on) return;
    ReleaseCapture();
    Decide();
}

bool CTool::SetToolCursor(CPoint) { return false; }
bool CTool::Decide() { return false; }
bool CTool::UndoKey() { return false; }
void CTool::Discard() {}

void CTool::SetStatusText(unsigned id)
{
    // Repeated calls with the same text do not reach the view.
    if (id == m_statusMessage) return;
    m_statusMessage = id;
    m_pView->SetStatusText(id);
}

void CTool::SetCapture()
{
    // The flag keeps the view's capture calls paired, so a second SetCapture or ReleaseCapture
    // does nothing.
    if (m_captured) return;
    m_captured = true;
    m_pView->SetCapture(true);
}

void CTool::ReleaseCapture()
{
    if (!m_captured) return;
    m_captured = false;
    m_pView->SetCapture(false);
}

CPoint CTool::WindowToView(CPoint p) const
{
    const CPoint scroll = m_pView->GetScrollPosition(), origin = m_pView->GetOrigin();
    return {p.x + scroll.x - origin.x, p.y + scroll.y - origin.y};
}

CPoint CTool::ViewToWindow(CPoint p) const
{
    const CPoint scroll = m_pView->GetScrollPosition(), origin = m_pView->GetOrigin();
    return {p.x - scroll.x + origin.x, p.y - scroll.y + origin.y};
}

CPoint CTool::WindowToBuffer(CPoint p) const
{
    int num = 1, den = 1;
    m_pView->GetZoom(num, den);
    const CPoint v = WindowToView(p);
    // At zoom num/den a view pixel maps to view * den / num, floored; at 4/1, view x 42 gives 10,
    // and view x -1 gives -1 rather than 0.
    if (num == den) return v;
    return {FloorDiv(std::int64_t(v.x) * den, num), FloorDiv(std::int64_t(v.y) * den, num)};
}

CPoint CTool::BufferToWindow(CPoint p) const
{
    int num = 1, den = 1;
    m_pView->GetZoom(num, den);
    // The result is the zoomed pixel's top-left corner, not its centre.
    if (num != den) p = {FloorDiv(std::int64_t(p.x) * num, den), FloorDiv(std::int64_t(p.y) * num, den)};
    return ViewToWindow(p);
}

CPoint CTool::BufferToWindowCentre(CPoint p) const
{
    int num = 1, den = 1;
    m_pView->GetZoom(num, den);
    // Half a zoomed pixel is added only when zooming in; at 4/1 half is 2, and at 1/1 or below it
    // is 0.
    const int half = std::max(1, num / den) / 2;
    const CPoint w = BufferToWindow(p);
    return {w.x + half, w.y + half};
}

CRect CTool::BufferToView(const CRect& r) const
{
    int num = 1, den = 1;
    m_pView->GetZoom(num, den);
    // Only the zoom is applied here, with no scroll or origin offset.
    if (num == den) return r;
    return {FloorDiv(std::int64_t(r.left) * num, den), FloorDiv(std::int64_t(r.top) * num, den),
            FloorDiv(std::int64_t(r.right) * num, den), FloorDiv(std::int64_t(r.bottom) * num, den)};
}

bool CTool::ApplySelection(const CCmdRegion& prototype, const CRgn& region)
{
    // An unchanged selection files no command and still counts as success.
    if (region == m_pView->GetSelection()) return true;
    // The prototype is cloned, so the tool's own prototype is never changed.
    std::unique_ptr<CCmdRegion> cmd = prototype.Clone();
    cmd->SetRegion(region);
    return RunCommand(std::move(cmd), nullptr);
}

void SetEraserShape(BitmapPtr shape) { EraserShapeSlot() = std::shared_ptr<const CBitmap>(std::move(shape)); }
std::shared_ptr<const CBitmap> GetEraserShape() { return EraserShapeSlot(); }

bool LoadEraserShape(int index)
{
    // An index outside the panel's list is refused before any loading.
    if (index < 0 || std::size_t(index) >= EraserSizes().size()) return false;
    BitmapPtr shape = LoadMaskBitmap(EraserSizes()[std::size_t(index)].resource);
    if (!shape) return false;
    SetEraserShape(std::move(shape));
    return true;
}

void SetCutOutShape(BitmapPtr shape) { CutOutShapeSlot() = std::shared_ptr<const CBitmap>(std::move(shape)); }
std::shared_ptr<const CBitmap> GetCutOutShape() { return CutOutShapeSlot(); }

bool LoadCutOutShape(const std::string& path)
{
    CImagePtr image = LoadImageFile(path);
    // A file that cannot be read leaves the current cut-out shape as it was.
    if (!image || !image->image) return false;
    SetCutOutShape(std::move(image->image));
    return true;
}
