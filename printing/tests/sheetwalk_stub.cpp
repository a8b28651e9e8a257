// The print form of the sheet walk, for builds in which the drawing layer does not define it
// yet: every place's object draws itself with no clip.
#include "app/sheet.h"

void CSheet::Draw(const DrawTarget& target, CObj*, const CRect& view, const CRect*, bool allObjects, bool print)
{
    for (const auto& p : m_places)
        if (CObj* obj = p->GetObject()) obj->Draw(target, p->GetViewport(), m_rect, view, nullptr, allObjects, true, print);
}
