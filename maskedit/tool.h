// The mask editor's tools. One tool at a time is active in the mask editing view; it gets the
// mouse and key messages that the view does not handle itself (as ToolMessage records, so the
// tools run without widgets), draws its feedback, and turns gestures into undoable commands:
//   CRegionTool  the scissor: a polygon clicked point by point, decided with the right button;
//   CTrackTool   a crop frame with eight handles, moved and sized with the mouse or buttons;
//   CPatternTool a cut-out shape from the mask folder stretched into the crop frame;
//   CEraseTool   free-hand painting of the mask with a round brush (left: transparent,
//                right: opaque).
// Tools keep their geometry in picture pixels ("buffer" coordinates, see maskview.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "maskedit/maskcmds.h"
#include "maskedit/maskview.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

enum class ToolMsgKind { LButtonDown, LButtonUp, RButtonDown, RButtonUp, MouseMove, KeyDown };

// A mouse message (point in window coordinates) or a key press (virtual-key code).
struct ToolMessage {
    ToolMsgKind kind = ToolMsgKind::MouseMove;
    CPoint point;
    int key = 0;
    unsigned modifiers = 0;  // kModCtrl, kModShift, kModAlt
};

enum class ToolKind { Scissor, Track, Pattern, Eraser };

// Status-bar texts of the tools.
inline constexpr unsigned kStatusIdle = 57345;
inline constexpr unsigned kStatusScissorStart = 61502;
inline constexpr unsigned kStatusScissorMore = 61503;
inline constexpr unsigned kStatusScissorClose = 61504;
inline constexpr unsigned kStatusEraser = 61505;
inline constexpr unsigned kStatusCrop = 61506;

// Crop frame commands (panel buttons): move by 2 picture pixels, or size by 2 on each side.
inline constexpr unsigned kCmdFrameTaller = 32817, kCmdFrameNarrower = 32818, kCmdFrameWider = 32819,
                          kCmdFrameDown = 32820, kCmdFrameUp = 32821, kCmdFrameRight = 32822,
                          kCmdFrameLeft = 32823, kCmdFrameShorter = 32824;

class CTool {
public:
    explicit CTool(IMaskView* view);
    virtual ~CTool();
    CTool(const CTool&) = delete;
    CTool& operator=(const CTool&) = delete;

    virtual ToolKind Kind() const = 0;

    // Key presses before the view's keyboard translation: the Z key (alone or with Ctrl) goes
    // to UndoKey; while the mouse is captured any other key but Shift, Ctrl and Alt releases
    // the capture and is translated through the shortcut table. True when consumed.
    virtual bool PreTranslateMessage(const ToolMessage& msg);
    // Mouse messages; true when the tool handled the message.
    virtual bool OnWndMsg(const ToolMessage& msg);
    // A command the view does not handle (query: only tell whether it is enabled).
    virtual bool OnCommand(unsigned id, bool query, bool* enabled);

    // Draws into the view's buffer (picture pixels) after the picture.
    virtual void DrawToBuffer(CDC& dc);
    // Draws on the window (window coordinates) after each paint.
    virtual void DrawOverlay(CDC& dc);
    // Activated when the view gets the focus; deactivating releases the mouse and applies
    // what is pending (Decide).
    virtual void Activate(bool on);
    // Sets the cursor for a window point; false when the tool has none there.
    virtual bool SetToolCursor(CPoint point);
    // Applies what is pending; true when something was applied.
    virtual bool Decide();
    // The undo key; true when the tool took it.
    virtual bool UndoKey();
    // Drops what is pending without applying it (Esc).
    virtual void Discard();

    // Shows a status text (kStatusIdle restores the idle text); nothing when already shown.
    void SetStatusText(unsigned id);
    unsigned GetStatusText() const { return m_statusMessage; }
    bool IsActive() const { return m_active; }
    bool IsCaptured() const { return m_captured; }
    IMaskView* GetView() const { return m_pView; }

    // Conversions between window and buffer coordinates (see maskview.h); a buffer point
    // drawn "at its centre" lies in the middle of its zoomed pixel.
    CPoint WindowToBuffer(CPoint p) const;
    CPoint BufferToWindow(CPoint p) const;
    CPoint BufferToWindowCentre(CPoint p) const;
    // View coordinates: window point plus scroll position minus origin.
    CPoint WindowToView(CPoint p) const;
    CPoint ViewToWindow(CPoint p) const;
    CRect BufferToView(const CRect& r) const;

protected:
    virtual bool OnLButtonDown(CPoint) { return false; }
    virtual bool OnLButtonUp(CPoint) { return false; }
    virtual bool OnRButtonDown(CPoint) { return false; }
    virtual bool OnRButtonUp(CPoint) { return false; }
    virtual bool OnMouseMove(CPoint) { return false; }

    void SetCapture();
    void ReleaseCapture();
    // Makes region the selection through the command (a COPY CCmdRegion prototype); nothing
    // is filed when the selection already is that region. True on success.
    bool ApplySelection(const CCmdRegion& prototype, const CRgn& region);

    IMaskView* m_pView;
    bool m_active = false;
    bool m_captured = false;
    unsigned m_statusMessage = kStatusIdle;
};

class CRegionTool : public CTool {
public:
    explicit CRegionTool(IMaskView* view);
    ToolKind Kind() const override { return ToolKind::Scissor; }

    void DrawOverlay(CDC& dc) override;
    bool SetToolCursor(CPoint point) override;
    bool Decide() override;
    bool UndoKey() override;
    void Discard() override;

    const std::vector<CPoint>& Points() const { return m_points; }
    bool IsRubberBandShown() const { return m_rubberShown; }

protected:
    bool OnLButtonDown(CPoint point) override;
    bool OnRButtonDown(CPoint point) override;
    bool OnMouseMove(CPoint point) override;

private:
    void InvalidateRubberBand();
    void UpdateClickText();

    std::vector<CPoint> m_points;  // buffer coordinates
    CPoint m_rubberEnd;            // window coordinates
    bool m_rubberShown = false;
    CCmdRegion m_proto;
};

class CTrackTool : public CTool {
public:
    static constexpr int kMinSize = 10;   // picture pixels
    static constexpr int kHandleSize = 10;
    static constexpr int kNoHandle = -1, kInside = 8;

    explicit CTrackTool(IMaskView* view);
    ToolKind Kind() const override { return ToolKind::Track; }

    bool OnCommand(unsigned id, bool query, bool* enabled) override;
    void DrawOverlay(CDC& dc) override;
    bool SetToolCursor(CPoint point) override;
    void Activate(bool on) override;

    // The frame in picture pixels (right and bottom exclusive).
    const CRect& GetFrame() const { return m_frame; }
    void SetFrame(const CRect& frame);
    // The handle at a window point: 0..7, kInside, or kNoHandle.
    int HitTest(CPoint point) const;
    // The box of handle 0..7 in view coordinates.
    CRect HandleBox(int handle) const;
    int DraggedHandle() const { return m_handle; }

protected:
    bool OnLButtonDown(CPoint point) override;
    bool OnLButtonUp(CPoint point) override;
    bool OnRButtonDown(CPoint point) override;
    bool OnMouseMove(CPoint point) override;

    // The window area the frame and its handles cover.
    CRect WindowExtent() const;
    void EndDrag();

    CRect m_frame;
    int m_handle = kNoHandle;  // being dragged
    CPoint m_last;             // last drag point, buffer coordinates
};

class CPatternTool : public CTrackTool {
public:
    explicit CPatternTool(IMaskView* view);
    ToolKind Kind() const override { return ToolKind::Pattern; }

    void DrawOverlay(CDC& dc) override;
    bool Decide() override;

private:
    std::shared_ptr<const CBitmap> m_shape;
    CCmdRegion m_proto;
};

class CEraseTool : public CTool {
public:
    static constexpr int kModeTransparent = 0, kModeOpaque = 1;

    explicit CEraseTool(IMaskView* view);
    ~CEraseTool() override;
    ToolKind Kind() const override { return ToolKind::Eraser; }

    bool SetToolCursor(CPoint point) override;
    bool Decide() override;
    bool UndoKey() override;
    void Discard() override;

    bool IsStroking() const { return m_stroke != nullptr; }

protected:
    bool OnLButtonDown(CPoint point) override;
    bool OnLButtonUp(CPoint point) override;
    bool OnRButtonDown(CPoint point) override;
    bool OnRButtonUp(CPoint point) override;
    bool OnMouseMove(CPoint point) override;

private:
    bool BeginStroke(CPoint point, int mode);
    // Stamps along the line in buffer points, the start left out unless the line is a point.
    void StampLine(CPoint from, CPoint to);
    bool FinishStroke();

    CCmdEditMask m_proto;
    std::unique_ptr<CCmdEditMask> m_stroke;
    std::shared_ptr<const CBitmap> m_shape;  // the eraser shape of the stroke
    int m_mode = kModeTransparent;
    CPoint m_last;  // where the stroke's last stamp went, in buffer points
};

// The shapes shared by every tool. Choosing a new one lets the old one go (a tool that still
// uses it keeps its own handle).
void SetEraserShape(BitmapPtr shape);
std::shared_ptr<const CBitmap> GetEraserShape();
// The eraser shape of a size in the panel's list (EraserSizes); false for a bad index.
bool LoadEraserShape(int index);
void SetCutOutShape(BitmapPtr shape);
std::shared_ptr<const CBitmap> GetCutOutShape();
// Loads a picture file of the mask folder as the cut-out shape; false when it cannot be read.
bool LoadCutOutShape(const std::string& path);
