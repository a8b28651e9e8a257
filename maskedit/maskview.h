// What the mask editor's commands and tools need of the mask editing view. The view with its
// window implements it (maskedit/ui); tests use a scripted one, so that the tools run without
// widgets.
//
// Coordinates: "window" points are pixels of the view's client area; "buffer" points are
// picture pixels. A window point p is the buffer point (p + scroll position - origin) * den /
// num; the origin is where the zoomed picture starts when it is smaller than the window.
#pragma once

#include "platform/geometry.h"
#include "platform/gdi/region.h"

class CImageObj;
class CCmdHistory;

// Cursors the tools ask for.
enum class ToolCursor {
    Arrow,
    SizeNWSE,
    SizeNESW,
    SizeNS,
    SizeWE,
    Move,     // resource 139: inside the crop frame
    Scissor,  // resource 203
    Eraser,   // resource 204
};

// A key press as the tools see it (virtual-key codes).
inline constexpr int kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12, kVkEscape = 0x1B, kVkZ = 'Z';
inline constexpr unsigned kModCtrl = 1, kModShift = 2, kModAlt = 4;

class IMaskView {
public:
    virtual ~IMaskView() = default;

    // The selection in picture pixels; setting it rebuilds the outline and tells the other
    // views (hint 4).
    virtual const CRgn& GetSelection() const = 0;
    virtual void SetSelection(const CRgn& selection) = 0;

    // Geometry.
    virtual void GetZoom(int& num, int& den) const = 0;
    virtual CPoint GetScrollPosition() const = 0;
    virtual CPoint GetOrigin() const = 0;
    virtual CRect GetClientRect() const = 0;
    virtual CSize GetPictureSize() const = 0;  // (0, 0) without picture

    // The edited picture object (null when none) and the document's history.
    virtual CImageObj* GetPaintObj() const = 0;
    virtual CCmdHistory* GetHistory() const = 0;

    // Window services.
    virtual void InvalidateBuffer(const CRect* bufferRect) = 0;  // null: all
    virtual void InvalidateWindow(const CRect* windowRect) = 0;  // null: all
    virtual void SetCapture(bool capture) = 0;
    virtual void SetCursor(ToolCursor cursor) = 0;
    virtual void SetStatusText(unsigned id) = 0;
    virtual void Beep() = 0;
    // Translates a key through the main window's shortcut table and performs the command;
    // true when the key stood for one.
    virtual bool TranslateAccelerator(int key, unsigned modifiers) = 0;
};
