/*
 * Draws the places of a sheet onto a device or a packed picture, frames the places of a
 * highlighted object, and exports the whole sheet as a bitmap, JPEG, PNG or PDF file. On screen,
 * DrawSheet first grows the given clip so that it takes in every place touching the changed area.
 * It then paints that region white and draws the places that meet it, in place order. ExportImage
 * gets a pixel size from ExportPixelSize, draws the sheet into a new 24-bit picture as a print,
 * and passes the picture to the writer that the file type selects.
 */
#include "imaging/sheetdraw.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "app/document.h"
#include "app/mapping.h"
#include "app/sheet.h"
#include "app/shell.h"
#include "imaging/imagefile.h"
#include "imaging/packeddib.h"
#include "imaging/picturecache.h"
#include "imaging/qimageconv.h"
#include "platform/atomicfile.h"
#include "platform/gdi/dc.h"

namespace {

// Whether two inclusive sheet rectangles share a unit.
bool Meets(const CRect& a, const CRect& b)
{
    // Both rectangles are inclusive, so touching edges count: a.right 5 and b.left 5 meet.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// This is the bounding rectangle of the two, not the exact area they cover.
CRect Union(const CRect& a, const CRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

CRect ExtentOf(CObj& obj, const CRect& place)
{
    CRect extent;
    obj.GetExtent(&extent, place.left, place.top, place.right, place.bottom);
    return extent;
}

// The top and left edges are cut one pixel short and the right and bottom edges are drawn in full,
// so the top-right and bottom-left corner pixels take bottomRight.
void Draw3dFrame(CDC& dc, const CRect& r, COLORREF topLeft, COLORREF bottomRight)
{
    const int w = r.Width(), h = r.Height();
    dc.FillSolidRect(CRect(r.left, r.top, r.left + w - 1, r.top + 1), topLeft);
    dc.FillSolidRect(CRect(r.left, r.top, r.left + 1, r.top + h - 1), topLeft);
    dc.FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), bottomRight);
    dc.FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), bottomRight);
}

bool WriteBitmapFile(const std::string& path, const CPackedDIB& dib)
{
    const std::size_t blockSize = dib.BlockSize();
    const std::size_t pixelOffset = 14 + CPackedDIB::PixelOffset(dib.Info().bmiHeader);
    // The rest of the 14-byte file header starts at zero, which leaves the reserved fields at
    // zero.
    std::uint8_t header[14] = {'B', 'M'};
    const std::uint32_t fileSize = std::uint32_t(14 + blockSize), offset = std::uint32_t(pixelOffset);
    // Writes the file size at offset 2 and the pixel offset at offset 10, low byte first.
    for (int i = 0; i < 4; ++i) header[2 + i] = std::uint8_t(fileSize >> (8 * i)), header[10 + i] = std::uint8_t(offset >> (8 * i));
    platform::AtomicFile file(path);
    return file.IsOpen() && file.Write(header, sizeof header) && file.Write(dib.Block(), blockSize) && file.Commit();
}

bool WritePngFile(const std::string& path, const CPackedDIB& dib)
{
    // The PNG is encoded into memory completely before anything is written to the path.
    const QImage image = ToQImage(dib);
    if (image.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    return platform::WriteFileAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace

void DrawSheet(const CSheet& sheet, const DrawTarget& target, CObj* changed, const CRect& view, const CRect* clip,
               bool allObjects, bool print)
{
    const CRect& rect = sheet.GetRect();
    // A print's decodes are shared by its places and let go of when it is drawn.
    std::optional<CPictureHold> hold;
    // The hold lives until DrawSheet returns, so decodes are shared only within one print.
    if (print) hold.emplace();
    CRect grown;
    const CRect* useClip = clip;
    // Only screen redraws grow the clip; a print draws with the clip it is given.
    if (clip && !print) {
        grown = *clip;
        // A null or inverted clip counts as empty, and the first suitable place then seeds the
        // region.
        bool empty = clip->IsRectNull() || clip->left > clip->right || clip->top > clip->bottom;
        for (std::size_t i = 0; i < sheet.size(); ++i) {
            CObj* obj = sheet[i].GetObject();
            if (!obj) continue;
            // An empty viewport stands for the whole sheet: what it paints covers everything.
            const CRect& viewport = sheet[i].GetViewport().IsRectEmpty() ? rect : sheet[i].GetViewport();
            // While the region is empty, each place of the changed object (or any place, without
            // one) replaces it, until an extent that is not null is found.
            if (empty) {
                if (changed && obj != changed) continue;
                grown = ExtentOf(*obj, viewport);
                empty = grown.IsRectNull();
                continue;
            }
            const CRect extent = ExtentOf(*obj, viewport);
            // Other objects join only when their extent meets the region as it has grown so far in
            // place order.
            if (obj == changed || !changed || Meets(extent, grown)) grown = Union(grown, extent);
        }
        // Nothing of the sheet changed (the object has no place): a whole-sheet place drawn
        // now would cover the places above it.
        if (empty) return;
        if (target.dc) {
            CRect fill = MapSheetRect(grown, rect, view);
            // The white fill reaches one pixel past the mapped region on every side.
            fill.InflateRect(1, 1);
            target.dc->FillSolidRect(fill, RGB(255, 255, 255));
        }
        useClip = &grown;
    }
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        CObj* obj = sheet[i].GetObject();
        if (!obj) continue;
        const CRect& viewport = sheet[i].GetViewport();
        if (useClip) {
            // A place whose viewport is empty covers the whole sheet, so it is drawn under any
            // clip.
            if (!viewport.IsRectEmpty() && !Meets(viewport, *useClip)) continue;
        } else if (changed && !allObjects && obj != changed) {
            continue;
        }
        obj->Draw(target, viewport, rect, view, useClip, allObjects, true, print);
    }
}

void DrawHighlight(const CSheet& sheet, CObj* obj, CDC* dc, const CRect& view)
{
    if (!obj || !dc) return;
    const COLORREF light = RGB(255, 255, 160), gold = RGB(255, 223, 0);
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        const CPlace& p = sheet[i];
        if (p.GetObject() != obj || p.GetViewport().IsRectEmpty()) continue;
        CRect r = MapSheetRect(p.GetViewport(), sheet.GetRect(), view);
        // The three frames start 3 pixels outside the mapped viewport and step inward: a
        // light-to-gold bevel, a gold ring, then a gold-to-light bevel.
        r.InflateRect(3, 3);
        Draw3dFrame(*dc, r, light, gold);
        r.DeflateRect(1, 1);
        Draw3dFrame(*dc, r, gold, gold);
        r.DeflateRect(1, 1);
        Draw3dFrame(*dc, r, gold, light);
    }
}

CSize ExportPixelSize(const CSheet& sheet, int dpi)
{
    const CRect rect = sheet.GetRect();
    // The sheet rect is inclusive, and long long keeps the products below from overflowing int.
    long long w = (long long)rect.right - rect.left + 1, h = (long long)rect.bottom - rect.top + 1;
    if (w <= 0 || h <= 0) return {0, 0};
    if (dpi > 0) {
        // Rounds to the nearest pixel; one inch of sheet units at dpi 300 gives 300 pixels. When
        // dpi is 0 or less, each unit is one pixel.
        w = std::max(1LL, (w * dpi + kSheetUnitsPerInch / 2) / kSheetUnitsPerInch);
        h = std::max(1LL, (h * dpi + kSheetUnitsPerInch / 2) / kSheetUnitsPerInch);
    }
    // A side or an area above kMaxExportPixels yields {0, 0}, which ExportImage treats as failure.
    if (w > kMaxExportPixels || h > kMaxExportPixels || w * h > kMaxExportPixels) return {0, 0};
    return {int(w), int(h)};
}

namespace {

// One page of the sheet's printed size holding the picture at dpi.
bool WritePdfFile(const std::string& path, const CPackedDIB& dib, int dpi, const std::string& title)
{
    const int w = dib.Width(), h = dib.Height();
    const QImage image = ToQImage(dib);
    if (image.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    {
        // The writer is scoped so that its output is complete in bytes before the check below.
        QPdfWriter pdf(&buffer);
        pdf.setCreator("Kolaju");
        pdf.setTitle(QString::fromStdString(title));
        pdf.setResolution(dpi);
        // The page size in millimetres comes from the pixels and the dpi: 2480 pixels at 300 dpi
        // gives 210 mm.
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(w * 25.4 / dpi, h * 25.4 / dpi), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf)) return false;
        // Kept as it is: the pixels are the export, not a scaled copy.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(QRect(0, 0, w, h), image);
        if (!painter.end()) return false;
    }
    return !bytes.isEmpty() && platform::WriteFileAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace

int ExportTypeForName(const std::string& path, int type)
{
    const std::size_t slash = path.rfind('/'), dot = path.rfind('.');
    // A dot that lies before the last slash belongs to a folder name, so the given type is kept.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return type;
    std::string ending = path.substr(dot + 1);
    // The ending is compared case-insensitively, so "PNG" and "png" both give 3.
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ending == "bmp" || ending == "dib") return 1;
    if (ending == "jpg" || ending == "jpeg" || ending == "jpe") return 2;
    if (ending == "png") return 3;
    if (ending == "pdf") return 4;
    return type;
}

// Types: 1 Windows bitmap, 2 JPEG (quality 86), 3 PNG, 4 PDF.
bool ExportImage(CKolajuDoc& doc, const std::string& path, int type, int dpi)
{
    // A recognised file ending overrides the requested type.
    type = ExportTypeForName(path, type);
    WaitCursor wait(doc.Shell());
    const CSize size = ExportPixelSize(doc.GetSheet(), dpi);
    if (size.cx <= 0 || size.cy <= 0) return false;
    CPackedDIB picture;
    if (!picture.Create(size.cx, size.cy, 24)) return false;
    // The view is the picture's inclusive pixel rectangle, and the draw runs as a print of all
    // objects with no clip.
    DrawSheet(doc.GetSheet(), DrawTarget{nullptr, &picture}, nullptr, CRect(0, 0, size.cx - 1, size.cy - 1), nullptr,
              true, true);
    if (type == 2) return JpegSaveDIB24(path, picture.Block(), picture.BlockSize(), 86) != 0;
    if (type == 3) return WritePngFile(path, picture);
    // Without a dpi, one sheet unit maps to one pixel, so the page keeps the sheet's printed size.
    if (type == 4) return WritePdfFile(path, picture, dpi > 0 ? dpi : kSheetUnitsPerInch, doc.GetTitle());
    // Type 1 and every unrecognised type are written as a Windows bitmap.
    return WriteBitmapFile(path, picture);
}
