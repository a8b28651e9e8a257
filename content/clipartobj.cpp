/*
 * Implements the clip-art object: loading its bitmap from a path resolved against the clip-art
 * folder read from the registry, storing group, path and colour as properties, and drawing it.
 * LoadProperties stores the path before calling LoadFile, so a drawing that fails to load leaves
 * the path kept and IsEmpty true. Draw takes one of three routes. Printing a one-bit drawing
 * blends it into the output DIB in m_color. A drawing of any other depth is placed as it is. A
 * one-bit drawing on screen is first copied into a compatible bitmap that carries the colour.
 */
#include "content/clipartobj.h"

#include <algorithm>

#include "app/mapping.h"
#include "app/paths.h"
#include "app/properties.h"
#include "content/contentids.h"
#include "content/devicebitmap.h"
#include "content/panellist.h"
#include "content/placedpicture.h"
#include "imaging/imagefile.h"
#include "imaging/packeddib.h"
#include "imaging/resample.h"
#include "imaging/sheetdraw.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "platform/textcodec.h"
#include "resources/strings.h"

std::string ResolveContentPath(const std::string& folder, const std::string& path)
{
    // Absolute means a leading "/", a "\\" prefix or a drive colon at index 1. "C:\clip\a.bmp" is
    // returned unchanged, while "animals\cat.bmp" becomes "animals/cat.bmp" joined below the
    // folder.
    const bool absolute = (!path.empty() && path[0] == '/') || path.starts_with("\\\\") || (path.size() > 1 && path[1] == ':');
    if (absolute) return path;
    std::string relative = path;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return JoinPath(folder, relative);
}

void CClipArtObj::SetGroup(std::string_view group) { m_group = std::string(platform::Utf8Prefix(group, kMaxTextBytes)); }

CPanelList* CClipArtObj::GetPanels() { return SinglePanelList<CClipArtObj>("select", sid::kPanelClipArtPreference, "CClipArtDlg"); }

bool CClipArtObj::LoadFile(const std::string& path)
{
    // The old drawing is dropped first, so any failure below leaves the object without a drawing.
    m_drawing.reset();
    std::string folder;
    {
        // The guard roots registry reads at the program's key for the duration of the braces. A
        // missing value gives an empty folder for relative paths.
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        folder = platform::ExpandUserPath(ReadRegistryString("ClipArt", "BaseDir1", "").value_or(""));
    }
    BitmapPtr drawing = LoadDeviceBitmap(ResolveContentPath(folder, path));
    if (!drawing) return false;
    m_drawing = std::move(drawing);
    // m_path changes only on success; a failed load keeps whatever path the object already had.
    m_path = std::string(platform::Utf8Prefix(path, kMaxTextBytes));
    return true;
}

bool CClipArtObj::LoadProperties(CProperties& props)
{
    if (!CObj::LoadProperties(props)) return false;
    SetGroup(props.GetString("Group").value_or(""));
    m_path = std::string(platform::Utf8Prefix(props.GetString("Path").value_or(""), kMaxTextBytes));
    // The result is ignored: an unreadable file still loads the object, with no drawing.
    LoadFile(m_path);
    // color starts at 0, so a missing Color key gives colour 0, which SaveProperties also omits.
    std::uint32_t color = 0;
    props.GetUInt("Color", color);
    m_color = color;
    return true;
}

bool CClipArtObj::SaveProperties(CProperties& props)
{
    props.AddString("Type", "Clipart");
    if (!CObj::SaveProperties(props)) return false;
    // Empty group and path and a zero colour are not written; they read back as the same defaults.
    if (!m_group.empty()) props.AddString("Group", m_group);
    if (!m_path.empty()) props.AddString("Path", m_path);
    if (m_color != 0) props.AddHex("Color", m_color);
    return true;
}

void CClipArtObj::Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view, const CRect*,
                       bool, bool, bool print)
{
    if (!m_drawing) {
        // With no drawing, the screen shows the blank placeholder and printing draws nothing.
        if (!print && target.dc) DrawBlank(*this, target.dc, place, sheet, view);
        return;
    }
    const CRect object = ObjectRect(place, sheet);
    const int w = m_drawing->Width(), h = m_drawing->Height();
    const bool oneBit = m_drawing->IsMonochromeDevice();
    const CRect whole(0, 0, SheetExtent(object.left, object.right), SheetExtent(object.top, object.bottom));
    if (print && oneBit) {
        if (!target.dib) return;
        const CRect dst = MapInclusive(object, sheet, view);
        // The black pixels are a line drawing: its edges are blended by how much of each
        // printed pixel the drawing's smoothed outline covers.
        const std::int64_t dw = std::int64_t(dst.right) - dst.left + 1, dh = std::int64_t(dst.bottom) - dst.top + 1;
        CPackedDIB coverage;
        if (dw > 0 && dh > 0 && dw * dh <= kMaxPicturePixels &&
            ShapeCoverageAt(*m_drawing, CRect(0, 0, w, h), 0, ShapeEdge::EndsAtPart, int(dw), int(dh), coverage)) {
            target.dib->BlendByCoverage(dst, nullptr, m_color, coverage);
            return;
        }
        // Used when the coverage route is refused or fails: a one-bit copy of the drawing serves
        // as the mask for Compose in m_color.
        CPackedDIB bits;
        if (bits.FromBitmap(*m_drawing, 1))
            target.dib->Compose(dst, nullptr, CRect(0, 0, w - 1, h - 1), m_color, ComposeMode::FillOutsideMask, &bits);
        return;
    }
    if (!oneBit) {
        DrawPlacedPicture(target, *m_drawing, object, whole, sheet, view, true);
        return;
    }
    BitmapPtr tinted = CreateCompatibleBitmap(w, h);
    if (!tinted) return;
    CDC in(m_drawing.get()), out(tinted.get());
    // In a GDI blit from monochrome to colour, 0 bits take the text colour and 1 bits the
    // background colour. Black lines therefore become m_color and white stays white, covering what
    // lies below.
    out.SetTextColor(m_color);
    out.SetBkColor(RGB(255, 255, 255));
    out.BitBlt(0, 0, w, h, in, 0, 0, SRCCOPY);
    DrawPlacedPicture(target, *tinted, object, whole, sheet, view, true);
}
