// The placement function: where a source rectangle is drawn inside a destination rectangle
// (both inclusive) by a rule, as used for default picture placement, the single-picture sheet,
// page placement in the views and printing.
#pragma once

#include "platform/geometry.h"

constexpr int kPlaceFitWidth = 1;
constexpr int kPlaceFitHeight = 2;
constexpr int kPlaceCover = 3;     // fit so that the destination is covered
constexpr int kPlaceContain = 4;   // fit so that the source lies wholly inside
constexpr int kPlaceCentre = 0x1000;  // centre in the direction that was not fitted

struct Placement {
    CRect placed;      // where the whole source is drawn
    CRect srcVisible;  // the part of the source that falls inside the destination
    CRect dstVisible;  // that part in destination coordinates
    int num = 0;       // scale: destination extent / source extent along the fitted direction
    int den = 0;
};

// Rules 1..4 in the low four bits, plus kPlaceCentre. An empty source comes back as it is
// (with scale 0/0); an unknown rule places the source unscaled at the destination's corner.
Placement PlaceRect(const CRect& src, const CRect& dst, int rule);

// Contain and centre, except that a source whose proportions differ from the destination's so
// little that containing it would leave bars of at most maxBarPercent % of the destination's
// extent covers it instead (centred), so that a photo fills its place edge to edge.
CRect PlaceFilling(const CRect& src, const CRect& dst, int maxBarPercent);

// The part of a picture placed at `position` (sheet units, inclusive, relative to the top-left
// corner of the object's rectangle) that lies inside the object's rectangle and inside `limit`:
// in sheet units (inclusive), and as the matching pixels of a picW x picH picture (right and
// bottom exclusive, at least one pixel). False when nothing of it shows. Any int rectangles.
struct PlacedPart {
    CRect sheet;
    CRect picture;
};
bool VisiblePlacedPart(const CRect& position, const CRect& object, const CRect& limit, int picW, int picH, PlacedPart& out);
// The sheet units that can show on a target of `bounds` (its pixels, inclusive) when the sheet
// is mapped onto `view`, with a margin for rounding: drawing need not go beyond them, which
// keeps a place far larger than the sheet to numbers of sane size.
CRect ShowableUnits(const CRect& bounds, const CRect& sheet, const CRect& view);
