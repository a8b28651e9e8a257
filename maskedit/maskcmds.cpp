#include "maskedit/maskcmds.h"

#include "imaging/bitmaps.h"
#include "imaging/imageobj.h"
#include "maskedit/maskops.h"
#include "maskedit/maskview.h"

namespace {

bool SameSize(const CBitmap& a, const CBitmap& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

// Puts a kept mask back over the object's mask (false when the sizes no longer agree).
bool RestoreMask(CImageObj& obj, const CBitmap& kept)
{
    CBitmap* mask = obj.GetMask();
    if (!mask || !SameSize(*mask, kept)) return false;
    return DrawBitmap(*mask, 0, 0, kept, nullptr, SRCCOPY);
}

// Undo of a mask change: the kept mask back, or no mask when there was none; then notify.
bool UndoMask(CImageObj& obj, const BitmapPtr& kept)
{
    if (kept) {
        if (!RestoreMask(obj, *kept)) return false;
    } else {
        obj.ReleaseMask();
    }
    obj.NotifyChanged();
    return true;
}

// Keeps a copy of the object's mask (none when it has none) and gives a picture without mask a
// new one, all white or all black. False without picture or memory.
bool KeepAndPrepareMask(CImageObj& obj, bool white, BitmapPtr& kept, bool& created)
{
    kept.reset();
    created = false;
    if (!obj.GetPicture()) return false;
    if (CBitmap* mask = obj.GetMask()) return (kept = CopyMonoBitmap(*mask)) != nullptr;
    BitmapPtr made = CreateMask(obj.GetPicture()->Width(), obj.GetPicture()->Height(), white);
    if (!made) return false;
    obj.SetMask(std::move(made));
    created = true;
    return true;
}

}  // namespace

CCmdMask::CCmdMask(CImageObj* obj, const CRgn& region, int kind, CCmdHistory* history)
    : CCmd(history), m_pObj(obj), m_region(region), m_kind(kind)
{
}

bool CCmdMask::Do()
{
    bool created = false;
    if (!m_pObj || !KeepAndPrepareMask(*m_pObj, m_kind == kFillTransparent, m_before, created)) return false;
    FillMaskRegion(*m_pObj->GetMask(), m_region, m_kind);
    m_pObj->NotifyChanged();
    return Record();
}

bool CCmdMask::Undo() { return m_pObj && UndoMask(*m_pObj, m_before); }

CCmdRegion::CCmdRegion(IMaskView* view, int mode, CCmdHistory* history)
    : CCmd(history), m_pView(view), m_mode(mode)
{
}

std::unique_ptr<CCmdRegion> CCmdRegion::Clone() const
{
    return std::make_unique<CCmdRegion>(m_pView, m_mode, m_pHistory);
}

bool CCmdRegion::Do()
{
    if (!m_pView) return false;
    m_before = m_pView->GetSelection();
    CRgn combined;
    if (!combined.CombineRgn(m_mode == RGN_COPY ? m_operand : m_before, m_operand, m_mode)) return false;
    m_pView->SetSelection(combined);
    return Record();
}

bool CCmdRegion::Undo()
{
    if (!m_pView) return false;
    m_pView->SetSelection(m_before);
    return true;
}

CCmdEditMask::CCmdEditMask(CImageObj* obj, CCmdHistory* history) : CCmd(history), m_pObj(obj) {}

std::unique_ptr<CCmdEditMask> CCmdEditMask::Clone() const
{
    return std::make_unique<CCmdEditMask>(m_pObj, m_pHistory);
}

CBitmap* CCmdEditMask::CaptureMask()
{
    if (!m_pObj || !m_pObj->GetPicture()) return nullptr;
    if (m_captured) return m_pObj->GetMask();
    bool created = false;
    if (!KeepAndPrepareMask(*m_pObj, true, m_before, created)) return nullptr;
    if (created) m_pObj->NotifyChanged();
    m_captured = true;
    return m_pObj->GetMask();
}

bool CCmdEditMask::Do()
{
    if (!m_captured) return true;
    if (!m_pObj) return false;
    if (!m_redoing) {
        CBitmap* mask = m_pObj->GetMask();
        if (!mask || !(m_after = CopyMonoBitmap(*mask))) return false;
        // The strokes painted the mask in place: the object (and its document) changed.
        m_pObj->SetModified(true);
        return Record();
    }
    if (!m_after || !m_pObj->GetPicture()) return false;
    if (!m_pObj->GetMask()) {
        BitmapPtr made = CreateMask(m_after->Width(), m_after->Height(), true);
        if (!made) return false;
        m_pObj->SetMask(std::move(made));
    }
    if (!RestoreMask(*m_pObj, *m_after)) return false;
    m_pObj->NotifyChanged();
    return true;
}

bool CCmdEditMask::Undo()
{
    return m_pObj && m_pObj->GetMask() && UndoMask(*m_pObj, m_before);
}
