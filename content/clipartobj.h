// The clip-art object: a drawing of the installed clip-art collection in a place of the
// sheet. A one-bit drawing is a line drawing shown in the object's colour (its white pixels
// cover what lies below on screen and leave the paper as it is); any other drawing is shown
// as it is. Drawings are stretched to fill the place.
#pragma once

#include <string>
#include <string_view>

#include "app/obj.h"
#include "platform/gdi/bitmap.h"

class CClipArtObj : public CObj {
public:
    static constexpr std::size_t kMaxTextBytes = 259;

    explicit CClipArtObj(CKolajuDoc* doc) : CObj(doc) {}

    void Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view, const CRect* clip,
              bool allObjects, bool whiteUnderlay, bool print) override;
    CPanelList* GetPanels() override;
    int GetStepImage(std::string_view) override { return 4; }
    bool IsEmpty() override { return !m_drawing; }
    bool LoadProperties(CProperties& props) override;
    bool SaveProperties(CProperties& props) override;
    // Loads a drawing: an absolute path, or one relative to the first clip-art folder. On
    // failure the object has no drawing and keeps its path.
    bool LoadFile(const std::string& path) override;
    std::string TypeName() const override { return "Clipart"; }

    // Display name of the group the drawing was chosen from (the panel preselects it).
    void SetGroup(std::string_view group);
    const std::string& GetGroup() const { return m_group; }
    const std::string& GetPath() const { return m_path; }
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }
    const CBitmap* GetDrawing() const { return m_drawing.get(); }

private:
    std::string m_group;
    std::string m_path;
    COLORREF m_color = 0;
    BitmapPtr m_drawing;
};

// The file a stored path names: paths beginning with "/", "\\" or a drive ("X:") as they are,
// others below the folder, with "\" taken as a separator.
std::string ResolveContentPath(const std::string& folder, const std::string& path);
