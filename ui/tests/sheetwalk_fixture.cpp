// A plain sheet walk for the tests while the content module is not linked: each place's
// object is drawn into its mapped viewport, and outlines are simple frames.
#include "app/obj.h"
#include "app/sheet.h"
#include "platform/gdi/dc.h"

namespace {
CRect MapToView(const CRect& r, const CRect& sheet, const CRect& view)
{
    int sw = sheet.right - sheet.left + 1, sh = sheet.bottom - sheet.top + 1;
    int vw = view.right - view.left + 1, vh = view.bottom - view.top + 1;
    return CRect(view.left + r.left * vw / sw, view.top + r.top * vh / sh, view.left + r.right * vw / sw,
                 view.top + r.bottom * vh / sh);
}
}  // namespace

void CSheet::Draw(const DrawTarget& target, CObj* changed, const CRect& view, const CRect*, bool allObjects, bool print)
{
    for (const auto& place : m_places) {
        CObj* obj = place->GetObject();
        if (!obj || (changed && !allObjects && obj != changed)) continue;
        obj->Draw(target, place->GetViewport(), m_rect, view, nullptr, allObjects, true, print);
    }
}

void CSheet::DrawHighlight(CObj* obj, CDC* dc, const CRect& view)
{
    if (!dc) return;
    for (const auto& place : m_places) {
        if (place->GetObject() != obj || place->GetViewport().IsRectEmpty()) continue;
        CRect r = MapToView(place->GetViewport(), m_rect, view);
        r.InflateRect(3, 3);
        dc->FillSolidRect(CRect(r.left, r.top, r.right, r.top + 1), RGB(255, 223, 0));
        dc->FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), RGB(255, 223, 0));
    }
}

#include "app/document.h"

bool CKolajuDoc::ExportImage(const std::string&, int) { return false; }
