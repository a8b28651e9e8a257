// Mapping of sheet coordinates onto an output rectangle (a window, a page or a bitmap).
// Sheet and output rectangles are inclusive; x' = out.left + (x - sheet.left) * outWidth /
// sheetWidth with widths counted inclusively and integer division truncating toward zero.
// A mapped rectangle is a GDI rectangle: its right and bottom edges lie just outside it.
// Mapped coordinates are held within +-2^30, so that their differences fit in an int.
#pragma once

#include "platform/geometry.h"

// The rectangle r (sheet units) on the output; empty when the sheet has no extent.
CRect MapSheetRect(const CRect& r, const CRect& sheet, const CRect& out);
// A point of the sheet on the output.
CPoint MapSheetPoint(CPoint p, const CRect& sheet, const CRect& out);
// right - left (or bottom - top) of a sheet rectangle, held within the int range.
int SheetExtent(int low, int high);
