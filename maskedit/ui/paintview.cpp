/*
 * Shows the active paint object's picture with its mask in a scrolling off-screen-buffer view,
 * hosts one mask tool at a time, keeps a selection with a marching outline and carries out the
 * mask editor's commands. Bind takes the picture and mask from the document and sizes the buffer;
 * OnDraw paints the buffer, and OnAfterPaint lays the tool's overlay and the outline over a copy
 * of it in window coordinates. Mouse and key events the view does not use go to the tool as tool
 * messages. Tool starts and ends and selection changes reach the other views as MaskChange notes
 * through the document. OnCmdMsg answers both enable queries and execution, passing unknown
 * commands to the tool and then to the other views.
 */
#include "maskedit/ui/paintview.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/document.h"
#include "app/ids.h"
#include "app/shell.h"
#include "imaging/imageobj.h"
#include "maskedit/maskops.h"
#include "maskedit/ui/maskchange.h"
#include "maskedit/ui/maskids.h"
#include "maskedit/ui/maskpictures.h"
#include "platform/gdi/qimage.h"
#include "ui/frameservices.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

using namespace maskids;

namespace {

int VirtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift: return kVkShift;
    case Qt::Key_Control: return kVkControl;
    case Qt::Key_Alt: return kVkMenu;
    case Qt::Key_Escape: return kVkEscape;
    default: return qtKey;  // letters and digits are the same codes
    }
}

unsigned Modifiers(Qt::KeyboardModifiers m)
{
    return (m & Qt::ControlModifier ? kModCtrl : 0) | (m & Qt::ShiftModifier ? kModShift : 0) |
           (m & Qt::AltModifier ? kModAlt : 0);
}

Qt::KeyboardModifiers QtModifiers(unsigned m)
{
    Qt::KeyboardModifiers q;
    if (m & kModCtrl) q |= Qt::ControlModifier;
    if (m & kModShift) q |= Qt::ShiftModifier;
    if (m & kModAlt) q |= Qt::AltModifier;
    return q;
}

CPoint PointOf(const QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    return {p.x(), p.y()};
}

}  // namespace

// Strong focus brings the keys and the focus-in that activates the tool; mouse tracking on the
// viewport delivers moves with no button held, which the tools' cursor changes need.
CPaintView::CPaintView(CKolajuDoc* doc, QWidget* parent)
    : COSBView(parent), m_pDoc(doc), m_look(ReadMaskLook()), m_interval(kOutlineInterval)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
}

// The tool goes first, in the destructor body, while every other member of the view is still
// whole.
CPaintView::~CPaintView() { m_tool.reset(); }

// Null when the top-level window offers no frame services; every caller checks.
IFrameServices* CPaintView::Frame() const { return dynamic_cast<IFrameServices*>(window()); }

CImageObj* CPaintView::GetPaintObj() const
{
    // Null with no document or when the active object is not a paint object.
    return m_pDoc ? dynamic_cast<CPaintObj*>(m_pDoc->GetActiveObj()) : nullptr;
}

CCmdHistory* CPaintView::GetHistory() const
{
    return m_pDoc ? &m_pDoc->GetHistory() : nullptr;
}

CPoint CPaintView::GetScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

CPoint CPaintView::GetOrigin() const { return {Origin().x(), Origin().y()}; }

CRect CPaintView::GetClientRect() const { return FromQRect(viewport()->rect()); }

CSize CPaintView::GetPictureSize() const { return m_picture ? CSize{m_width, m_height} : CSize{}; }

// A null rectangle repaints the whole viewport.
void CPaintView::InvalidateWindow(const CRect* r) { viewport()->update(r ? ToQRect(*r) : viewport()->rect()); }

void CPaintView::SetCursor(ToolCursor cursor) { viewport()->setCursor(MaskCursor(cursor)); }

void CPaintView::SetStatusText(unsigned id)
{
    if (IFrameServices* frame = Frame()) frame->SetStatusText(Text(id));
}

void CPaintView::Beep()
{
    if (m_pDoc) m_pDoc->Shell().Beep();
}

// During ToolKey the real key event is looked up; otherwise a key press is rebuilt from the tool's
// key code and modifiers. Returns true only when the key is bound to a command.
bool CPaintView::TranslateAccelerator(int key, unsigned modifiers)
{
    IFrameServices* frame = Frame();
    if (!frame) return false;
    unsigned id = 0;
    if (m_key) {
        id = frame->AcceleratorCommand(*m_key);
    } else {
        QKeyEvent k(QEvent::KeyPress, key == kVkEscape ? int(Qt::Key_Escape) : key, QtModifiers(modifiers));
        id = frame->AcceleratorCommand(k);
    }
    if (!id) return false;
    // After the tool's key handling has returned: the command may end the tool.
    QMetaObject::invokeMethod(this, [frame, id] { frame->ExecuteCommand(id); }, Qt::QueuedConnection);
    return true;
}

// ---- Binding to the edited object ----

void CPaintView::Bind()
{
    // Runs on show and on document changes. A different object drops the tool without deactivating
    // it and clears the selection.
    CImageObj* obj = GetPaintObj();
    if (obj != m_pObj) {
        // Another object (or document): what belonged to the old one goes.
        DropTool();
        m_pObj = obj;
        if (!m_selection.IsEmpty()) SetSelection(CRgn());
    }
    m_picture = obj ? obj->GetPicture() : nullptr;
    m_mask = obj ? obj->GetMask() : nullptr;
    if (!m_picture) {
        FreeBuffer();
        return;
    }
    const int w = m_picture->Width(), h = m_picture->Height();
    // A picture turned by 90 degrees swaps width and height: 640 by 480 becoming 480 by 640 is
    // turned, so the selection is cleared but the zoom is kept; any other size change also refits
    // the zoom.
    const bool same = w == m_width && h == m_height, turned = w == m_height && h == m_width;
    if (!same && !m_selection.IsEmpty()) SetSelection(CRgn());
    m_width = w, m_height = h;
    // If the buffer cannot be made, the picture and mask are forgotten, so OnCmdMsg treats the
    // view as having no picture.
    if (!SetBufferSize(w, h)) {
        m_picture = m_mask = nullptr;
        return;
    }
    if (!same && !turned) FitZoom();
    COSBView::InvalidateBuffer(nullptr, true);
}

void CPaintView::Unbind()
{
    // Unlike Bind, the tool is deactivated before it is dropped.
    EndTool();
    if (!m_selection.IsEmpty()) SetSelection(CRgn());
    FreeBuffer();
    m_picture = m_mask = nullptr;
    m_pObj = nullptr;
}

void CPaintView::OnUpdate(IDocObserver*, const DocChange& change)
{
    // A hidden view ignores changes; showEvent binds it afresh. An object change matters when it
    // names the bound object or the one now active.
    if (isHidden()) return;
    switch (change.kind) {
    case DocChangeKind::All:
    case DocChangeKind::Path:
    case DocChangeKind::Layout: Bind(); break;
    case DocChangeKind::Object:
        if (change.object && (change.object == m_pObj || change.object == GetPaintObj())) Bind();
        break;
    default: break;
    }
}

void CPaintView::showEvent(QShowEvent* event)
{
    COSBView::showEvent(event);
    Bind();
}

void CPaintView::hideEvent(QHideEvent* event)
{
    COSBView::hideEvent(event);
    if (isHidden()) Unbind();  // swapped out, not merely a hidden main window
}

// ---- Tools ----

void CPaintView::DropTool()
{
    // m_tool is emptied before observers hear of the end and before the old tool is destroyed, so
    // nothing reaches the tool through the view meanwhile, while the pointer in the note stays
    // valid during the notice.
    if (!m_tool) return;
    std::unique_ptr<CTool> old = std::move(m_tool);
    if (m_pDoc) m_pDoc->UpdateAllViews(this, MaskChange(DocChangeKind::ToolEnded, old.get()));
    old.reset();
    SetStatusText(kStatusIdle);
    viewport()->unsetCursor();
    viewport()->update();
}

void CPaintView::SetTool(std::unique_ptr<CTool> tool)
{
    DropTool();
    m_tool = std::move(tool);
    if (!m_tool) return;
    viewport()->update();
    // An unfocused view leaves activation to focusInEvent or the next mouse press.
    if (hasFocus()) m_tool->Activate(true);
    if (m_pDoc) m_pDoc->UpdateAllViews(this, MaskChange(DocChangeKind::ToolActive, m_tool.get()));
}

void CPaintView::EndTool()
{
    if (!m_tool) return;
    m_tool->Activate(false);
    DropTool();
}

void CPaintView::CancelTool()
{
    if (!m_tool) return;
    // Escape's path: the tool discards its work, and the selection goes too.
    m_tool->Discard();
    DropTool();
    if (!m_selection.IsEmpty()) SetSelection(CRgn());
}

// ---- Selection and its outline ----

void CPaintView::SetSelection(const CRgn& selection)
{
    m_selection = selection;
    RebuildOutline();
    // Observers get a pointer to m_selection itself, which stays valid as long as the view.
    if (m_pDoc) m_pDoc->UpdateAllViews(this, MaskChange(DocChangeKind::Selection, nullptr, &m_selection));
}

void CPaintView::InvalidateOutline(const CRgn& display)
{
    // The frame lies along the edges of the region's rectangles.
    QRegion strips;
    // Each rectangle gives four one-pixel strips: for (10, 20)-(40, 30) the rows y 20 and 29 and
    // the columns x 10 and 39.
    for (const CRect& r : display.GetRects()) {
        strips += QRect(r.left, r.top, r.Width(), 1);
        strips += QRect(r.left, r.bottom - 1, r.Width(), 1);
        strips += QRect(r.left, r.top, 1, r.Height());
        strips += QRect(r.right - 1, r.top, 1, r.Height());
    }
    if (!strips.isEmpty()) viewport()->update(strips);
}

void CPaintView::RebuildOutline()
{
    // m_display is the selection in window coordinates: scaled by the zoom and shifted by the
    // origin minus the scroll position. The old outline is repainted so it disappears.
    const CRgn old = m_display;
    int num = 1, den = 1;
    GetZoom(num, den);
    const CPoint scroll = GetScrollPosition(), origin = GetOrigin();
    m_display = ScaleRegion(m_selection, num, den, {origin.x - scroll.x, origin.y - scroll.y});
    InvalidateOutline(old);
    InvalidateOutline(m_display);
    if (m_selection.IsEmpty()) m_timer.stop();
    else if (!m_timer.isActive()) m_timer.start(m_interval, this);
}

void CPaintView::OnOutlineTick()
{
    // The outline stands still while the program is inactive or nothing is selected.
    const bool active = isApplicationActive ? isApplicationActive()
                                            : QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (!active || m_display.IsEmpty()) return;
    QElapsedTimer took;
    took.start();
    ++m_phase;
    InvalidateOutline(m_display);
    // The repaint is immediate so that the elapsed time measures it. Example: at 300 ms a repaint
    // taking 200 ms exceeds 150, so the interval becomes 800 ms; it is capped at 10 seconds and
    // never shortened again.
    viewport()->repaint();
    // A slow machine gets a slower animation rather than no time for anything else.
    const qint64 ms = took.elapsed();
    if (ms > m_interval / 2) {
        m_interval = int(std::min<qint64>(ms * 4, 10000));
        m_timer.start(m_interval, this);
    }
}

void CPaintView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId()) OnOutlineTick();
    else COSBView::timerEvent(event);
}

// ---- Drawing ----

void CPaintView::OnDraw(CDC& dc)
{
    CImageObj* obj = GetPaintObj();
    // The pointers are taken again because the active object may have changed since the last Bind.
    // The tool's DrawToBuffer paints into the buffer, while DrawOverlay is redone on every paint.
    m_picture = obj ? obj->GetPicture() : nullptr;
    m_mask = obj ? obj->GetMask() : nullptr;
    if (!m_picture) return;
    int num = 1, den = 1;
    GetZoom(num, den);
    DrawMaskedPicture(dc, *m_picture, m_mask, m_look, CheckerSquare(num, den));
    if (m_tool) m_tool->DrawToBuffer(dc);
}

void CPaintView::OnAfterPaint(const QRect& rect)
{
    const CBitmap* buffer = Buffer();
    // Nothing to add when there is neither a tool nor an outline; Qt's own painting of the buffer
    // then stands.
    if (!buffer || (!m_tool && m_display.IsEmpty())) return;
    const QRect area = rect & viewport()->rect();
    if (area.isEmpty()) return;
    // The painted part again, as a picture, so that the overlays can invert what they cover.
    const QSize size = viewport()->size();
    // The window-sized picture is kept and made again only when the viewport's size changes.
    if (!m_window || m_window->Width() != size.width() || m_window->Height() != size.height())
        m_window = CreateCompatibleBitmap(size.width(), size.height());
    if (!m_window) return;
    CDC dc(m_window.get());
    const CRect part = FromQRect(area);
    const CRgn clip(part);
    dc.SelectClipRgn(&clip);
    dc.FillSolidRect(part, FromQColor(palette().color(QPalette::Dark)));
    int num = 1, den = 1;
    GetZoom(num, den);
    const QPoint tl = BufferToWindow({0, 0});
    CDC src(const_cast<CBitmap*>(buffer));
    dc.SetStretchBltMode(COLORONCOLOR);
    // Widths are multiplied in 64 bits before dividing: a 4000-pixel-wide picture at 3/2 becomes
    // 6000 window pixels.
    dc.StretchBlt(tl.x(), tl.y(), int(std::int64_t(m_width) * num / den), int(std::int64_t(m_height) * num / den), src,
                  0, 0, buffer->Width(), buffer->Height(), SRCCOPY);
    if (m_tool) m_tool->DrawOverlay(dc);
    if (!m_display.IsEmpty()) {
        // The outline brush is used with fixed black text and white background colours; m_phase
        // moves its pattern on each tick.
        dc.SetTextColor(0x000000);
        dc.SetBkColor(0xFFFFFF);
        dc.FrameRgn(m_display, OutlineBrush(m_phase), 1, 1);
    }
    QPainter p(viewport());
    // Only the painted part is copied back over what Qt drew.
    p.drawImage(area.topLeft(), ToQImage(*m_window, part));
}

void CPaintView::OnZoomChanged()
{
    RebuildOutline();
    // The checkerboard's squares keep their size on the screen.
    if (m_mask) COSBView::InvalidateBuffer(nullptr, false);
    viewport()->update();
}

void CPaintView::resizeEvent(QResizeEvent* event)
{
    COSBView::resizeEvent(event);
    // While fitting, each resize fits the picture again.
    if (m_fitting && m_picture) FitZoom();
    RebuildOutline();
}

void CPaintView::scrollContentsBy(int dx, int dy)
{
    COSBView::scrollContentsBy(dx, dy);
    // The outline is held in window coordinates, so it must follow the scroll.
    RebuildOutline();
}

// ---- Mouse and keys: what the view does not handle goes to the tool ----

void CPaintView::mousePressEvent(QMouseEvent* event)
{
    // Focus comes first so later keys reach the view; a tool set while the view was unfocused is
    // activated here. Only the left and right buttons reach the tool.
    setFocus(Qt::MouseFocusReason);
    event->accept();
    if (!m_tool) return;
    if (!m_tool->IsActive()) m_tool->Activate(true);
    const Qt::MouseButton b = event->button();
    if (b != Qt::LeftButton && b != Qt::RightButton) return;
    m_tool->OnWndMsg({b == Qt::LeftButton ? ToolMsgKind::LButtonDown : ToolMsgKind::RButtonDown, PointOf(event)});
}

// Qt sends the second press of a double click as a double-click event; passing it on as a press
// keeps the tool from missing it.
void CPaintView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CPaintView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const Qt::MouseButton b = event->button();
    if (!m_tool || (b != Qt::LeftButton && b != Qt::RightButton)) return;
    m_tool->OnWndMsg({b == Qt::LeftButton ? ToolMsgKind::LButtonUp : ToolMsgKind::RButtonUp, PointOf(event)});
}

void CPaintView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!m_tool) return;
    // The cursor is settled before the message; where the tool claims none, the view's default
    // cursor returns.
    if (!m_tool->SetToolCursor(PointOf(event))) viewport()->unsetCursor();
    m_tool->OnWndMsg({ToolMsgKind::MouseMove, PointOf(event)});
}

bool CPaintView::ToolKey(QKeyEvent* event)
{
    if (!m_tool) return false;
    // Escape always cancels the tool and is not passed to it.
    if (event->key() == Qt::Key_Escape) {
        CancelTool();
        return true;
    }
    ToolMessage msg;
    msg.kind = ToolMsgKind::KeyDown;
    msg.key = VirtualKey(event->key());
    msg.modifiers = Modifiers(event->modifiers());
    // m_key is set only while the tool handles the key, so TranslateAccelerator can use this real
    // event.
    m_key = event;
    const bool taken = m_tool->PreTranslateMessage(msg);
    m_key = nullptr;
    return taken;
}

bool CPaintView::event(QEvent* event)
{
    // Keys that are shortcuts reach the tool before the shortcut fires (the scissor's Ctrl+Z).
    if (event->type() == QEvent::ShortcutOverride && ToolKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        // Accepting the override makes Qt send the key as an ordinary press; the tool has already
        // had it, so the next keyPressEvent drops it instead of handling it twice.
        m_swallowKey = true;
        return true;
    }
    return COSBView::event(event);
}

void CPaintView::keyPressEvent(QKeyEvent* event)
{
    if (m_swallowKey) {
        m_swallowKey = false;
        event->accept();
        return;
    }
    if (ToolKey(event)) {
        event->accept();
        return;
    }
    COSBView::keyPressEvent(event);
}

void CPaintView::focusInEvent(QFocusEvent* event)
{
    COSBView::focusInEvent(event);
    if (m_tool) m_tool->Activate(true);
}

// ---- Commands ----

void CPaintView::Zoom(int num, int den)
{
    m_fitting = false;
    SetZoom(num, den);
}

void CPaintView::FitZoom()
{
    // A new picture opens whole in the window, at most at 100 %; it keeps fitting while the
    // window finds its size, until the user zooms.
    m_fitting = true;
    // Example: a 2000 by 1000 picture in an 800 by 600 viewport gives 800 × 1000 = 800000 ≤ 600 ×
    // 2000, so zoom 800/2000 and a height of 400; a 500 by 400 picture shows at 1:1.
    if (!m_picture || m_width <= 0 || m_height <= 0) return;
    const QSize view = maximumViewportSize();
    const std::int64_t vw = std::max(1, view.width()), vh = std::max(1, view.height());
    if (m_width <= vw && m_height <= vh) SetZoom(1, 1);
    else if (vw * m_height <= vh * m_width) SetZoom(int(vw), m_width);
    else SetZoom(int(vh), m_height);
}

void CPaintView::SetMaskLook(MaskLook look)
{
    if (look == m_look) return;
    m_look = look;
    // The choice is stored and the buffer redrawn in the new look.
    WriteMaskLook(look);
    COSBView::InvalidateBuffer(nullptr, false);
}

void CPaintView::Route(unsigned id, CCmdUI* ui, bool& handled)
{
    handled = false;
    IFrameServices* frame = Frame();
    // m_routing stops recursion when another view routes the command back here; OnCmdMsg answers
    // false meanwhile.
    if (m_routing || !frame) return;
    m_routing = true;
    handled = frame->RouteToOtherViews(this, id, ui);
    m_routing = false;
}

bool CPaintView::OnCmdMsg(unsigned id, CCmdUI* ui)
{
    if (m_routing) return false;
    const bool has = m_picture && Buffer();
    // In a query, enables by whether there is a picture and ends; when executing without a
    // picture, beeps and ends. Returns true when the caller must stop.
    auto needsPicture = [&] {
        if (ui) ui->Enable(has);
        else if (!has) Beep();
        return ui || !has;  // nothing more to do
    };
    switch (id) {
    case kCmdScissor:
    case kCmdPattern:
    case kCmdEraser:
        if (needsPicture()) return true;
        // A new tool starts with no selection.
        if (!m_selection.IsEmpty()) SetSelection(CRgn());
        if (id == kCmdScissor) SetTool(std::make_unique<CRegionTool>(this));
        else if (id == kCmdPattern) SetTool(std::make_unique<CPatternTool>(this));
        else SetTool(std::make_unique<CEraseTool>(this));
        return true;
    case kCmdCrop:
    case kCmdRemain: {
        if (needsPicture()) return true;
        EndTool();
        // Crop and Remain need a selection; CCmdMask fills it transparent or opaque through the
        // document's history.
        if (m_selection.IsEmpty() || !GetPaintObj()) {
            Beep();
            return true;
        }
        const int kind = id == kCmdCrop ? kFillTransparent : kFillOpaque;
        RunCommand(std::make_unique<CCmdMask>(GetPaintObj(), m_selection, kind, GetHistory()),
                   m_pDoc ? &m_pDoc->Shell() : nullptr);
        return true;
    }
    case kCmdInvert:
        if (needsPicture()) return true;
        EndTool();
        SetSelection(InvertSelection(m_selection, m_width, m_height));
        return true;
    case kCmdDecide:
        if (needsPicture()) return true;
        // Ends the tool like kCmdEndTool, but only when there is a picture.
        EndTool();
        return true;
    case kCmdEndTool:
        if (ui) ui->Enable(true);
        else EndTool();
        return true;
    case kCmdLookChecker:
    case kCmdLookTint: {
        const MaskLook look = id == kCmdLookTint ? MaskLook::Tint : MaskLook::Checkerboard;
        if (ui) {
            ui->Enable(true);
            ui->SetCheck(m_look == look);
        } else {
            SetMaskLook(look);
        }
        return true;
    }
    case ids::kCmdZoomFit:
        // The check mark is set first, since needsPicture returns at once in a query.
        if (ui) ui->SetCheck(has && m_fitting);
        if (needsPicture()) return true;
        FitZoom();
        return true;
    case kCmdZoomIn:
    case kCmdZoomOut: {
        if (needsPicture()) return true;
        int num = 1, den = 1;
        GetZoom(num, den);
        // NextMaskZoom gives nothing past the last step, which beeps.
        if (auto z = NextMaskZoom(num, den, id == kCmdZoomIn)) Zoom(z->num, z->den);
        else Beep();
        return true;
    }
    case kCmdUndo: {
        CCmdHistory* history = GetHistory();
        if (ui) {
            ui->Enable(m_tool || (history && history->CanUndo()));
            return true;
        }
        // A tool gets the undo key first; only when it declines does the history undo.
        if (m_tool && m_tool->UndoKey()) return true;
        if (!history || !history->Undo()) Beep();
        return true;
    }
    default: break;
    }
    // A fixed zoom command is checked when it equals the current zoom.
    if (auto z = MaskZoomOf(id)) {
        int num = 1, den = 1;
        GetZoom(num, den);
        if (ui) {
            ui->Enable(has);
            ui->SetCheck(has && num == z->num && den == z->den);
        } else if (has) {
            Zoom(z->num, z->den);
        }
        return true;
    }
    bool enabled = true;
    // Then the tool's own commands, such as the crop frame buttons, then the other views.
    if (m_tool && m_tool->OnCommand(id, ui != nullptr, &enabled)) {
        if (ui) ui->Enable(enabled);
        return true;
    }
    bool handled = false;
    Route(id, ui, handled);
    return handled;
}
