// The printable sheet: its rectangle in sheet units (one printer dot, inclusive) and its places,
// each showing one object in a viewport. List order is drawing order (the last place on top);
// the sheet is drawn by the imaging module (imaging/sheetdraw.h).
#pragma once

#include <memory>
#include <vector>

#include "app/obj.h"
#include "platform/geometry.h"

class CObjManager;
class CDefinitionReader;
class CDefinitionWriter;

inline constexpr CRect kTemplateSheet{0, 0, 1375, 1023};

class CPlace {
public:
    CPlace(const CRect& viewport, CObj* obj);

    const CRect& GetViewport() const { return m_viewport; }
    CObj* GetObject() const { return m_pObj; }
    // Gives the place an object and tells the object the place's size.
    void SetObject(CObj* obj);

private:
    CRect m_viewport;
    CObj* m_pObj = nullptr;
};

class CSheet {
public:
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& r) { m_rect = r; }
    void SetRectEmpty() { m_rect.SetRectEmpty(); }

    std::size_t size() const { return m_places.size(); }
    const CPlace& operator[](std::size_t i) const { return *m_places[i]; }
    CPlace& AddPlace(const CRect& viewport, CObj* obj);

    // Deletes the places (not their objects).
    void Clear();
    // Reads the Sheet section and its places; false when the section is unusable or no place
    // results.
    bool Load(CObjManager& objects, const CDefinitionReader& file);
    // Writes the sheet part and then the object part.
    bool Save(CObjManager& objects, CDefinitionWriter& file) const;

    // The object of the topmost place whose mapped viewport contains point, or null.
    CObj* HitTest(CPoint point, const CRect& view) const;
    // True when no place shows an object that has something to show.
    bool IsEmpty() const;
    // Size of the picture of the first place showing a picture object with a picture.
    CSize GetPictureSize() const;

private:
    CRect m_rect;
    std::vector<std::unique_ptr<CPlace>> m_places;
};
