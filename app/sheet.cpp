/*
 * Loads, saves and queries the sheet. Load reads the Sheet section, follows its Place name list to
 * one section per place, and has the object manager load each place's object. Save writes the
 * sheet section and its places, named P1, P2, ..., then leaves the objects to the object manager.
 * Hit testing walks the places from last to first, so the topmost place wins.
 */
#include "app/sheet.h"

#include "app/definitionfile.h"
#include "app/mapping.h"
#include "app/objmanager.h"
#include "app/properties.h"

CPlace::CPlace(const CRect& viewport, CObj* obj) : m_viewport(viewport) { SetObject(obj); }

void CPlace::SetObject(CObj* obj)
{
    m_pObj = obj;
    if (obj) obj->SetPlaceSize(SheetExtent(m_viewport.left, m_viewport.right), SheetExtent(m_viewport.top, m_viewport.bottom));
}

CPlace& CSheet::AddPlace(const CRect& viewport, CObj* obj)
{
    m_places.push_back(std::make_unique<CPlace>(viewport, obj));
    return *m_places.back();
}

void CSheet::Clear() { m_places.clear(); }

bool CSheet::Load(CObjManager& objects, const CDefinitionReader& file)
{
    Clear();
    CProperties sheet(file, "Sheet");
    if (sheet.IsEmpty()) return false;
    // A missing or malformed Sheet value leaves m_rect at (0,0,0,0), because GetRect sets that on
    // failure.
    sheet.GetRect("Sheet", m_rect);
    // An absent Place key reads as "0", so the loop still runs once, for a section named 0.
    std::string list = sheet.GetStringOrZero("Place");
    std::string_view rest = list;
    std::string name;
    while (CProperties::NextListItem(name, rest)) {
        CProperties place(file, name);
        CObj* obj = objects.LoadObject(file, place.GetStringOrZero("Object"));
        CRect viewport;
        place.GetRect("Viewport", viewport);
        AddPlace(viewport, obj);
    }
    return !m_places.empty();
}

bool CSheet::Save(CObjManager& objects, CDefinitionWriter& file) const
{
    file.WriteString("# sheet definition\n\n[Sheet]\n");
    WriteEscapedLine(file, "Sheet=" + RectToText(m_rect));
    std::size_t written = 0;
    if (!m_places.empty()) {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < m_places.size(); ++i) names.push_back("P" + std::to_string(i + 1));
        // written counts the names that fit on one line; places beyond it are neither listed nor
        // given sections.
        WriteEscapedLine(file, NameListLine("Place", names, written));
        file.WriteString("\n");
    }
    for (std::size_t i = 0; i < written; ++i) {
        const CPlace& p = *m_places[i];
        file.WriteString("[P" + std::to_string(i + 1) + "]\n");
        // A place whose object has no name in the manager gets no Object line.
        if (const std::string* name = objects.NameOf(p.GetObject())) WriteEscapedLine(file, "Object=" + *name);
        WriteEscapedLine(file, "Viewport=" + RectToText(p.GetViewport()));
        file.WriteString("\n");
    }
    return objects.Save(file);
}

CObj* CSheet::HitTest(CPoint point, const CRect& view) const
{
    for (auto it = m_places.rbegin(); it != m_places.rend(); ++it) {
        const CPlace& p = **it;
        // Places without an object are skipped, and the viewport is mapped from sheet units into
        // the view before the point is tested.
        if (p.GetObject() && MapSheetRect(p.GetViewport(), m_rect, view).PtInRect(point)) return p.GetObject();
    }
    return nullptr;
}

bool CSheet::IsEmpty() const
{
    for (const auto& p : m_places)
        if (p->GetObject() && !p->GetObject()->IsEmpty()) return false;
    return true;
}

CSize CSheet::GetPictureSize() const
{
    for (const auto& p : m_places) {
        if (!p->GetObject()) continue;
        if (IPictureObject* pic = p->GetObject()->AsPicture(); pic && pic->HasPicture()) return pic->GetPictureSize();
    }
    return {};
}
