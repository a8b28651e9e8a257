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
