// Pictures of the panels' previews: a copy of a picture (and of its mask) reduced to about the
// size it has on the screen, drawn at its Position inside the preview of the object's place.
#pragma once

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/geometry.h"

// A copy of bitmap of the given size (never larger than the source), reduced in steps of at
// most 8: colours by area averaging, masks so that transparent pixels are kept.
BitmapPtr ReduceBitmap(const CBitmap& source, CSize size, bool mask);

// The size a picture of full pixels shows at: its Position (sheet units) at the preview scale
// num / den, times the screen's pixel ratio; never more than full.
CSize ShownSize(CSize full, const CRect& position, int num, int den, double pixelRatio);

class CPreviewPicture {
public:
    // Takes a picture already reduced (and its reduced mask, or null) standing for a picture of
    // full pixels.
    void Set(BitmapPtr picture, BitmapPtr mask, CSize full);
    // Makes the copy from a picture and mask, no larger than size; the picture stands for one of
    // full pixels (its own size when not given: it is the full picture).
    bool Make(const CBitmap& picture, const CBitmap* mask, CSize size, CSize full = {});
    void Clear();

    bool IsEmpty() const { return !m_picture; }
    CSize FullSize() const { return m_full; }
    CSize Size() const;
    // Whether a copy for this on-screen size should be made again: it is too coarse (and finer
    // is possible) or needlessly large.
    bool NeedsRemake(CSize shown) const;

    // Draws the picture placed at position (sheet units relative to the place (0, 0, W, H)),
    // clipped to the place, onto view, where the place lies on the target (inclusive).
    void Draw(CDC& dc, const CRect& position, CSize place, const CRect& view) const;

private:
    BitmapPtr m_picture;  // drawn through m_mask, whose transparent pixels it holds black
    BitmapPtr m_mask;
    CSize m_full;
};
