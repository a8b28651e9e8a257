/*
 * Draws the part of a mask-less picture that falls inside an object's rectangle onto a print
 * bitmap or a screen context. DrawPlacedPicture limits the work to the target's showable area and
 * asks VisiblePlacedPart for the matching sheet and picture rectangles. A print bitmap is shrunk
 * by averaging when possible and otherwise handed, as a 24-bit copy, to the compositor. A screen
 * context goes through StretchScreen. MapInclusive converts the exclusive rectangles that
 * MapSheetRect returns into the inclusive ones the compositor takes.
 */
#include "content/placedpicture.h"

#include <algorithm>
#include <cstdint>

#include "app/mapping.h"
#include "imaging/imagefile.h"
#include "imaging/packeddib.h"
#include "imaging/placement.h"
#include "imaging/resample.h"
#include "platform/gdi/dc.h"

namespace {

// Screen stretching averages what it shrinks; when that cannot be had, it keeps each call below a
// factor of 16 by sampling in steps of 8.
void StretchScreen(CDC& dc, const CBitmap& picture, CRect dst, CRect src)
{
    // step owns the latest reduced copy, and from points either at the caller's picture or at
    // step.
    BitmapPtr step;
    const CBitmap* from = &picture;
    if (Reduces(src.Width(), src.Height(), dst.Width(), dst.Height()))
        if ((step = ReducedPart(picture, src, dst.Width(), dst.Height())))
            from = step.get(), src = CRect(0, 0, step->Width(), step->Height());
    // Example: a source 1000 wide for a destination 10 wide gives 1000 >= 160, so it drops to 125;
    // 125 < 160 ends the loop and the last stretch goes from 125 to 10.
    while (src.Width() >= 16 * std::max(1, dst.Width()) || src.Height() >= 16 * std::max(1, dst.Height())) {
        const int w = std::max(1, src.Width() / 8), h = std::max(1, src.Height() / 8);
        BitmapPtr smaller = CreateCompatibleBitmap(w, h);
        // Without a bitmap for the next step, the final stretch works from the current source.
        if (!smaller) break;
        CDC in(const_cast<CBitmap*>(from)), out(smaller.get());
        out.SetStretchBltMode(COLORONCOLOR);
        out.StretchBlt(0, 0, w, h, in, src.left, src.top, src.Width(), src.Height(), SRCCOPY);
        step = std::move(smaller);
        from = step.get();
        src = CRect(0, 0, w, h);
    }
    CDC in(const_cast<CBitmap*>(from));
    // The caller's stretch mode is put back after the copy.
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(dst.left, dst.top, dst.Width(), dst.Height(), in, src.left, src.top, src.Width(), src.Height(), SRCCOPY);
    dc.SetStretchBltMode(oldMode);
}

}  // namespace

CRect ObjectRect(const CRect& place, const CRect& sheet) { return place.IsRectEmpty() ? sheet : place; }

CRect MapInclusive(const CRect& r, const CRect& sheet, const CRect& view)
{
    CRect m = MapSheetRect(r, sheet, view);  // within +-2^30: one less stays an int
    return {m.left, m.top, m.right - 1, m.bottom - 1};
}

void DrawPlacedPicture(const DrawTarget& target, const CBitmap& picture, const CRect& object, const CRect& position,
                       const CRect& sheet, const CRect& view, bool whiteUnderlay)
{
    // Without a print bitmap, the screen context's selected bitmap gives the target's size, and
    // without either nothing is drawn.
    const CBitmap* bounds = target.dib ? nullptr : target.dc ? target.dc->GetBitmap() : nullptr;
    if (!target.dib && !bounds) return;
    const CRect showable = ShowableUnits(target.dib ? CRect(0, 0, target.dib->Width() - 1, target.dib->Height() - 1)
                                                    : CRect(0, 0, bounds->Width() - 1, bounds->Height() - 1),
                                         sheet, view);
    PlacedPart part;
    if (!VisiblePlacedPart(position, object, showable, picture.Width(), picture.Height(), part)) return;
    const CRect& s = part.picture;
    if (target.dib) {
        const CRect dst = MapInclusive(part.sheet, sheet, view);
        // Computed in 64 bits so that the pixel count compared against kMaxPicturePixels cannot
        // overflow.
        const std::int64_t dw = std::int64_t(dst.right) - dst.left + 1, dh = std::int64_t(dst.bottom) - dst.top + 1;
        CPackedDIB source;
        // Shrunk by averaging (glyphs and fine lines stay whole); enlarged by the compositor.
        if (dw > 0 && dh > 0 && dw * dh <= kMaxPicturePixels && Reduces(s.Width(), s.Height(), int(dw), int(dh)) &&
            ResizePart(picture, s, int(dw), int(dh), source)) {
            target.dib->Compose(dst, &source, CRect(0, 0, int(dw) - 1, int(dh) - 1), 0, ComposeMode::Source, nullptr);
            return;
        }
        // The fallback converts the whole picture; the picture part is exclusive, so right and
        // bottom drop by one for the compositor.
        if (!source.FromBitmap(picture, 24)) return;
        target.dib->Compose(dst, &source, CRect(s.left, s.top, s.right - 1, s.bottom - 1), 0, ComposeMode::Source,
                            nullptr);
        return;
    }
    if (whiteUnderlay) {
        CRect under = MapSheetRect(object, sheet, view);
        // One pixel is added on each side so that no dark edge shows around the stretched picture.
        under.InflateRect(1, 1);
        target.dc->FillSolidRect(under, RGB(255, 255, 255));
    }
    StretchScreen(*target.dc, picture, MapSheetRect(part.sheet, sheet, view), s);
}
