// Drawing a picture without mask into an object's rectangle the way picture objects do: the
// whole picture lies at `position` (sheet units, inclusive, relative to the top-left corner of
// the object's rectangle) and the part inside the object's rectangle is drawn, stretched, onto
// the target: with COLORONCOLOR on a screen context (over a white underlay when asked), with
// the compositor into the print bitmap.
#pragma once

#include "app/obj.h"
#include "platform/gdi/bitmap.h"

// The object's rectangle: the place, or the sheet when the place is empty.
CRect ObjectRect(const CRect& place, const CRect& sheet);
// An inclusive sheet rectangle mapped onto the target as an inclusive rectangle.
CRect MapInclusive(const CRect& r, const CRect& sheet, const CRect& view);

void DrawPlacedPicture(const DrawTarget& target, const CBitmap& picture, const CRect& object, const CRect& position,
                       const CRect& sheet, const CRect& view, bool whiteUnderlay);
