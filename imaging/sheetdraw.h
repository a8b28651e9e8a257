// Rendering the document: the sheet walk (screen and print), the outline of the current
// object's places, the empty panel of an object, and the export of the rendered sheet as a
// picture file. The document and its objects know nothing of this; windows, printing and the
// export command call it with the sheet or the document.
#pragma once

#include <string>

#include "app/obj.h"
#include "platform/geometry.h"

class CDC;
class CKolajuDoc;
class CSheet;

// Draws the places of the sheet in list order into the target. changed: the object whose
// places are redrawn (null: all); view: where the sheet lies on the target; clip (may be null):
// on screen an empty rectangle grown over what the change touches, which is first painted
// white. Printing, print orders and export pass no changed object, no clip, allObjects and
// print.
void DrawSheet(const CSheet& sheet, const DrawTarget& target, CObj* changed, const CRect& view, const CRect* clip,
               bool allObjects, bool print);
// Outlines every place of the sheet that shows obj.
void DrawHighlight(const CSheet& sheet, CObj* obj, CDC* dc, const CRect& view);
// The empty panel of an object: its place filled with the blank colour, framed, with the
// caption in the middle (in a vertical column for a Japanese caption in a tall place).
void DrawBlank(const CObj& obj, CDC* dc, const CRect& place, const CRect& sheet, const CRect& view);

// Sheets are printer pages: one of more than this many pixels (or this wide or high) is not
// rendered.
inline constexpr long long kMaxExportPixels = 100'000'000;
// A sheet unit is a dot of this many per inch.
inline constexpr int kSheetUnitsPerInch = 306;
// The pixel size an export of the sheet renders at (0 x 0 when out of range): dpi 0 a pixel per
// sheet unit, otherwise the sheet's printed size at dpi dots per inch.
CSize ExportPixelSize(const CSheet& sheet, int dpi);
// The format a file of this name is written in: its ending (.bmp, .jpg/.jpeg/.jpe, .png, .pdf,
// any case) decides; `type` stands only for names without one of these endings.
int ExportTypeForName(const std::string& path, int type);
// Renders the document's sheet into a picture file at ExportPixelSize(dpi) in the format of
// ExportTypeForName(path, type): 1 Windows bitmap, 2 JPEG (quality 86), 3 PNG, 4 PDF of one
// page at the sheet's printed size. False when the sheet has no size, is too large, or the
// file cannot be written.
bool ExportImage(CKolajuDoc& doc, const std::string& path, int type, int dpi = 0);
