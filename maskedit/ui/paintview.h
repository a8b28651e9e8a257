// The mask editing view: the document's cut-out picture at a zoom of the mask editor's list
// (a new picture opens fitted to the window), its transparent area shown as a checkerboard
// or tinted, as the user chose, the selection outlined with marching
// stripes, and the active tool (scissor, pattern or eraser) fed with the mouse and keys.
// The main window keeps it hidden in its right pane (59903) until a panel that declares it is
// shown. It tells the other windows of the document when a tool starts (ToolActive) or ends
// (ToolEnded) and when the selection changes (Selection), as a MaskChange.
#pragma once

#include <QBasicTimer>
#include <functional>
#include <memory>

#include "app/docobserver.h"
#include "maskedit/maskops.h"
#include "maskedit/maskview.h"
#include "maskedit/tool.h"
#include "ui/cmdtarget.h"
#include "ui/osbview.h"

class CKolajuDoc;
class IFrameServices;

class CPaintView : public COSBView, public IDocObserver, public IMaskView, public ICommandTarget {
public:
    explicit CPaintView(CKolajuDoc* doc, QWidget* parent = nullptr);
    ~CPaintView() override;

    // Whether the program is the active one; the outline marches only then. Without it the
    // application state decides.
    std::function<bool()> isApplicationActive;

    // A change of the document, passed on by the controller.
    void OnUpdate(IDocObserver* sender, const DocChange& change) override;
    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;

    // IMaskView.
    const CRgn& GetSelection() const override { return m_selection; }
    void SetSelection(const CRgn& selection) override;
    void GetZoom(int& num, int& den) const override { COSBView::GetZoom(num, den); }
    CPoint GetScrollPosition() const override;
    CPoint GetOrigin() const override;
    CRect GetClientRect() const override;
    CSize GetPictureSize() const override;
    CImageObj* GetPaintObj() const override;
    CCmdHistory* GetHistory() const override;
    void InvalidateBuffer(const CRect* bufferRect) override { COSBView::InvalidateBuffer(bufferRect, false); }
    void InvalidateWindow(const CRect* windowRect) override;
    void SetCapture(bool capture) override { m_captured = capture; }
    void SetCursor(ToolCursor cursor) override;
    void SetStatusText(unsigned id) override;
    void Beep() override;
    bool TranslateAccelerator(int key, unsigned modifiers) override;

    CTool* GetTool() const { return m_tool.get(); }
    // Sets a new tool: the old one ends (ToolEnded) without applying anything, the new one is
    // told about the focus and announced (ToolActive).
    void SetTool(std::unique_ptr<CTool> tool);
    // Deactivates the tool (it applies what is pending) and drops it.
    void EndTool();
    // Esc: drops the tool without applying anything and clears the selection.
    void CancelTool();

    bool HasPicture() const { return m_picture != nullptr; }
    MaskLook GetMaskLook() const { return m_look; }
    // Shows transparent parts the other way and remembers the choice.
    void SetMaskLook(MaskLook look);
    bool IsCaptured() const { return m_captured; }
    const CRgn& GetDisplayRegion() const { return m_display; }
    bool IsOutlineRunning() const { return m_timer.isActive(); }
    int OutlineInterval() const { return m_interval; }
    int OutlinePhase() const { return m_phase; }
    // One tick of the outline animation.
    void OnOutlineTick();

protected:
    void OnDraw(CDC& dc) override;
    void OnZoomChanged() override;
    void OnAfterPaint(const QRect& rect) override;

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Takes the edited object's picture and mask again and sizes the buffer to the picture.
    void Bind();
    void Unbind();
    void DropTool();
    void RebuildOutline();
    void InvalidateOutline(const CRgn& display);
    bool ToolKey(QKeyEvent* event);
    void Zoom(int num, int den);
    void FitZoom();
    void Route(unsigned id, CCmdUI* ui, bool& handled);
    IFrameServices* Frame() const;

    CKolajuDoc* m_pDoc;
    CImageObj* m_pObj = nullptr;  // whose picture is bound
    const CBitmap* m_picture = nullptr;
    const CBitmap* m_mask = nullptr;
    int m_width = 0, m_height = 0;
    CRgn m_selection;
    CRgn m_display;  // the selection in window coordinates
    MaskLook m_look;
    bool m_fitting = false;  // the zoom follows the window's size until the user zooms
    std::unique_ptr<CTool> m_tool;
    int m_phase = 0;
    int m_interval;
    QBasicTimer m_timer;
    bool m_routing = false;
    bool m_captured = false;
    bool m_swallowKey = false;         // the key press whose shortcut check the tool took
    const QKeyEvent* m_key = nullptr;  // the key being offered to the tool
    BitmapPtr m_window;                // the window's picture, for drawing the overlays
};
