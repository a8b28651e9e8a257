/*
 * Turns pointer gestures on the sheet into placement edits of a picture, each one filed as a
 * single undoable command. Begin takes a CCmdProperty snapshot and builds a CWorkScale for the
 * picture. When the picture has a separate frame that holds a picture, the frame gets its own
 * scale tied in by a follower. Apply writes the positions back and calls redraw, and File passes
 * the snapshot to RunCommand only when something changed. A drag lives in m_drag until EndDrag.
 * Zoom steps gather in m_zoom until EndZoom, which a drag, a drop or zooming another picture also
 * triggers.
 */
#include "ui/sheetedit.h"

#include <cmath>

#include "app/document.h"
#include "app/shell.h"
#include "app/step.h"
#include "app/undo.h"
#include "imaging/imageobj.h"

// State of one gesture, from its start until it is filed.
struct CSheetEdit::Gesture {
    CImageObj* obj = nullptr;
    CImageObj* frame = nullptr;
    // Taken before any change; File hands it over to RunCommand.
    std::unique_ptr<CCmdProperty> snapshot;
    CSize place;
    CWorkScale scale, frameScale;
    CFrameFollower follower;
    CPoint start;       // where a drag began, place coordinates
    int startLeft = 0;  // the picture's edges then
    int startTop = 0;
};

CSheetEdit::CSheetEdit(CKolajuDoc& doc) : m_doc(doc) {}

CSheetEdit::~CSheetEdit() = default;

CImageObj* CSheetEdit::PictureAt(const SheetPoint& point)
{
    auto* obj = dynamic_cast<CImageObj*>(point.obj);
    // Null for objects that are not image objects and for image objects without a picture.
    return obj && obj->HasPicture() ? obj : nullptr;
}

bool CSheetEdit::AcceptsDrop(const SheetPoint& point)
{
    // A cut-out picture's mask belongs to its picture: it is chosen in its panel, which asks.
    return dynamic_cast<CImageObj*>(point.obj) && !dynamic_cast<CPaintObj*>(point.obj);
}

std::unique_ptr<CSheetEdit::Gesture> CSheetEdit::Begin(CImageObj* obj, const CRect& place)
{
    // The hook runs before the snapshot is taken.
    if (beforeEdit) beforeEdit();
    auto g = std::make_unique<Gesture>();
    g->obj = obj;
    g->place = {place.right - place.left, place.bottom - place.top};
    g->snapshot = std::make_unique<CCmdProperty>(obj, &m_doc.GetHistory());
    g->scale = CWorkScale(obj->GetPosition(), obj->GetPictureSize(), g->place);
    // The frame is followed only when it is another object and holds a picture; otherwise only the
    // picture moves.
    if (CImageObj* frame = obj->GetFrame(false); frame && frame != obj && frame->HasPicture()) {
        g->frame = frame;
        g->frameScale = CWorkScale(frame->GetPosition(), frame->GetPictureSize(), g->place);
        g->follower.Attach(g->scale, g->frameScale);
    }
    return g;
}

void CSheetEdit::Apply(Gesture& g)
{
    g.obj->SetPosition(g.scale.GetPosition());
    if (g.frame) {
        g.follower.Apply(g.scale, g.frameScale);
        g.frame->SetPosition(g.frameScale.GetPosition());
    }
    if (redraw) redraw(g.obj);
}

void CSheetEdit::File(std::unique_ptr<Gesture> g)
{
    // A gesture that moved nothing is dropped together with its snapshot, so no empty undo step is
    // recorded.
    if (!g || !g->scale.IsChanged() || g->snapshot->IsUnchanged()) return;
    g->obj->SetModified(true);
    // The object is told of the change only when RunCommand returns true.
    if (RunCommand(std::move(g->snapshot), &m_doc.Shell())) g->obj->NotifyChanged();
}

bool CSheetEdit::BeginDrag(const SheetPoint& point)
{
    // A pending zoom is filed first, so it and the drag become two separate undo steps.
    EndZoom();
    CImageObj* obj = PictureAt(point);
    if (!obj) return false;
    m_drag = Begin(obj, point.place);
    m_drag->start = point.at;
    m_drag->startLeft = m_drag->scale.Left();
    m_drag->startTop = m_drag->scale.Top();
    // On an invalid scale the gesture is still kept, but DragTo ignores moves and EndDrag files
    // nothing changed.
    return m_drag->scale.IsValid();
}

void CSheetEdit::DragTo(CPoint at)
{
    Gesture* g = m_drag.get();
    if (!g || !g->scale.IsValid()) return;
    // Measured from where the drag began, so that the pointer and the picture stay together.
    const int dx = g->startLeft + (at.x - g->start.x) - g->scale.Left();
    const int dy = g->startTop + (at.y - g->start.y) - g->scale.Top();
    if (dx == 0 && dy == 0) return;
    g->scale.Move(dx, dy, g->place, kMargin);
    Apply(*g);
}

void CSheetEdit::EndDrag() { File(std::move(m_drag)); }

bool CSheetEdit::Zoom(const SheetPoint& point, int direction)
{
    CImageObj* obj = PictureAt(point);
    if (!obj || direction == 0) return false;
    // Zooming a different picture files the earlier zoom first, so each picture gets its own undo
    // step.
    if (m_zoom && m_zoom->obj != obj) EndZoom();
    if (!m_zoom) m_zoom = Begin(obj, point.place);
    Gesture& g = *m_zoom;
    const CSize picture = obj->GetPictureSize();
    // The steps stop where the picture fits and where it fills the place.
    const std::int64_t fit = CWorkScale::NumeratorOf(DefaultPosition(picture, g.place));
    const std::int64_t fill = CWorkScale::NumeratorOf(FillPosition(picture, g.place));
    // A zero from CoarseStep means there is no step in that direction, and the zoom is refused.
    const std::int64_t next = g.scale.CoarseStep(direction, {fit, fill});
    if (!next || !g.scale.ZoomTo(next, point.at)) return false;
    Apply(g);
    return true;
}

bool CSheetEdit::ZoomBy(const SheetPoint& point, double factor)
{
    CImageObj* obj = PictureAt(point);
    // Rejects zero, negative, NaN (factor > 0 is false for NaN) and infinite factors.
    if (!obj || !(factor > 0) || !std::isfinite(factor)) return false;
    if (m_zoom && m_zoom->obj != obj) EndZoom();
    if (!m_zoom) m_zoom = Begin(obj, point.place);
    Gesture& g = *m_zoom;
    const double num = double(g.scale.Numerator()) * factor;
    // Numerator 1000 with factor 1.25 gives 1250; the fraction is cut off, and values of 1e15 or
    // more are refused before the cast.
    if (!(num < 1e15) || !g.scale.ZoomTo(std::int64_t(num), point.at)) return false;
    Apply(g);
    return true;
}

void CSheetEdit::EndZoom() { File(std::move(m_zoom)); }

bool CSheetEdit::Drop(const SheetPoint& point, const std::string& path)
{
    if (!AcceptsDrop(point)) return false;
    EndZoom();
    // The cast is sound because AcceptsDrop already found an image object.
    auto* obj = static_cast<CImageObj*>(point.obj);
    if (beforeEdit) beforeEdit();
    auto snapshot = std::make_unique<CCmdProperty>(obj, &m_doc.GetHistory());
    const bool loaded = obj->LoadFile(path);
    // A picture read in part is kept and the user told; one not read leaves the place as it was.
    if (std::optional<Message> said = obj->LoadMessage(path)) m_doc.Shell().ShowMessage(*said);
    if (!loaded) return false;
    obj->SetModified(true);
    if (RunCommand(std::move(snapshot), &m_doc.Shell())) obj->NotifyChanged();
    // Only a successful drop moves the step guide to the changed object.
    m_doc.GetSteps().GoToObject(obj);
    return true;
}
