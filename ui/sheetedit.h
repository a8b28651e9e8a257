// Editing photographs on the sheet itself: dragging a photo inside its place moves it, the
// wheel (or a pinch) zooms it about the pointer, and a picture file dropped on a place goes
// into that place. Each finished gesture is one undo step, told to the windows as a panel's
// change is, so the adjustment panel shows the new position at once. A linked frame moves and
// scales with its photo, as with the panel's buttons.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/geometry.h"
#include "ui/picturepanels/picturescale.h"

class CCmdProperty;
class CImageObj;
class CKolajuDoc;
class CObj;

// A point of the sheet in a place: the place's object, its viewport (sheet units) and the
// point relative to the viewport's top-left corner.
struct SheetPoint {
    CObj* obj = nullptr;
    CRect place;
    CPoint at;
};

class CSheetEdit {
public:
    // What a drag leaves of the picture inside its place, in sheet units.
    static constexpr int kMargin = 8;

    explicit CSheetEdit(CKolajuDoc& doc);
    ~CSheetEdit();

    // Files a change a panel still holds, before the sheet changes the object.
    std::function<void()> beforeEdit;
    // Redraws an object on the sheet while a gesture goes on (the document is told at its end).
    std::function<void(CObj*)> redraw;

    // Whether the point shows a photograph the sheet can move and zoom.
    static CImageObj* PictureAt(const SheetPoint& point);

    // Dragging: false when there is no picture at the point.
    bool BeginDrag(const SheetPoint& point);
    // The pointer at a point relative to the dragged place.
    void DragTo(CPoint at);
    // Files the move as one undo step (nothing when the picture did not move).
    void EndDrag();
    bool IsDragging() const { return m_drag != nullptr; }

    // One wheel notch (direction +1 larger, -1 smaller) or a pinch (factor) about the point;
    // notches in a row are one step, filed by EndZoom (or by the next gesture elsewhere).
    bool Zoom(const SheetPoint& point, int direction);
    bool ZoomBy(const SheetPoint& point, double factor);
    void EndZoom();
    bool IsZooming() const { return m_zoom != nullptr; }

    // A picture file dropped on a place: loaded into that place's object, one undo step. False
    // (with the reason told to the user) when it cannot be.
    bool Drop(const SheetPoint& point, const std::string& path);
    // Whether a drop could go to the point (an image object that is not a cut-out picture).
    static bool AcceptsDrop(const SheetPoint& point);

private:
    struct Gesture;
    std::unique_ptr<Gesture> Begin(CImageObj* obj, const CRect& place);
    void Apply(Gesture& g);
    void File(std::unique_ptr<Gesture> g);

    CKolajuDoc& m_doc;
    std::unique_ptr<Gesture> m_drag;
    std::unique_ptr<Gesture> m_zoom;
};
