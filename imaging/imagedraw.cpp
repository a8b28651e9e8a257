// Drawing the picture object on screen and into the print bitmap.
//
// A photo shrunk into its place is averaged (imaging/resample.h); a JPEG shown as the file has
// it is decoded only at the smallest DCT scale that still gives the pixels drawn, one decoded
// copy per file and scale shared by the objects that show it, so that a sheet of photos never
// holds them at full size. Masks are reduced by AND, so that shown areas do not spread.
#include <algorithm>

#include "app/mapping.h"
#include "imaging/imagefile.h"
#include "imaging/imageobj.h"
#include "imaging/packeddib.h"
#include "imaging/picturecache.h"
#include "imaging/placement.h"
#include "imaging/resample.h"
#include "imaging/sheetdraw.h"
#include "platform/gdi/dc.h"

namespace {

using Wide = __int128;

// Mapped rectangles lie within +-2^30, so one less stays an int.
CRect Inclusive(const CRect& gdi) { return CRect(gdi.left, gdi.top, gdi.right - 1, gdi.bottom - 1); }

bool Within2(Wide v) { return v >= -2 && v <= 2; }

// Cuts out and reduces a part by 8 at a time while it is 16 or more times the target, then to
// the target size (masks with BLACKONWHITE, so that shown areas do not spread).
BitmapPtr Reduce(const CBitmap& src, CRect part, int targetW, int targetH, bool mono)
{
    BitmapPtr cur;
    const CBitmap* from = &src;
    for (;;) {
        const bool last = part.Width() < 16 * targetW && part.Height() < 16 * targetH;
        const int w = last ? targetW : std::max(targetW, part.Width() / 8);
        const int h = last ? targetH : std::max(targetH, part.Height() / 8);
        BitmapPtr next = mono ? CreateBitmap(w, h) : CreateDIB(w, h);
        if (!next) return nullptr;
        CDC d(next.get()), s(const_cast<CBitmap*>(from));
        d.SetStretchBltMode(mono ? BLACKONWHITE : COLORONCOLOR);
        d.StretchBlt(0, 0, w, h, s, part.left, part.top, part.Width(), part.Height(), SRCCOPY);
        cur = std::move(next);
        from = cur.get();
        part = CRect(0, 0, w, h);
        if (last) return cur;
    }
}

// A picture drawn through its mask onto a colour page without clipping: the part s of the
// picture (its colours from the pixels `shown` marks, a mask of the picture's size) at the
// rectangle d, its edge blended by how much of each pixel the part `edgePart` of the full-size
// mask covers. False when the page or the picture do not allow it, or the part is too large to
// be worked out while the view redraws (the caller then draws by raster operations).
bool BlendMaskedOnScreen(CDC& dc, const CBitmap& picture, const CBitmap& shown, const CRect& s, const CBitmap& mask,
                         const CRect& edgePart, const CRect& d)
{
    constexpr std::int64_t kMaxScreenPart = std::int64_t(2) << 20;
    // The edge is worked out a row of mask bits at a time, skipping whole runs inside and
    // outside the shape: a photo's full-size mask is quick enough for a redraw.
    constexpr std::int64_t kMaxScreenEdge = std::int64_t(1) << 25;
    CBitmap* page = BlendablePage(dc);
    const int w = d.Width(), h = d.Height();
    if (!page || w <= 0 || h <= 0 || std::int64_t(w) * h > kMaxScreenPart ||
        std::int64_t(s.Width()) * s.Height() > 4 * kMaxScreenPart ||
        std::int64_t(edgePart.Width()) * edgePart.Height() > kMaxScreenEdge || !RowsOf(picture).Averageable())
        return false;
    CPackedDIB pic, coverage;
    if (!ResizeShownPart(picture, shown, s, w, h, pic) ||
        !ShapeCoverageAt(mask, edgePart, 1, ShapeEdge::Continues, w, h, coverage))
        return false;
    BlendIntoPage(*page, d, &pic, 0, coverage);
    return true;
}

}  // namespace

void CImageObj::Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view,
                     const CRect*, bool, bool whiteUnderlay, bool print)
{
    CImageObj* frame = GetFrame(false);
    if (frame == this) frame = nullptr;
    if (!HasPicture() && !(frame && frame->HasPicture())) {
        if (!print && target.dc) DrawBlank(*this, target.dc, place, sheet, view);
        return;
    }
    CRect object = place;
    if (place.IsRectEmpty()) {
        object = sheet;
        SetPlaceSize(SheetExtent(sheet.left, sheet.right), SheetExtent(sheet.top, sheet.bottom));
    }
    auto underlay = [&] {
        CRect r = MapSheetRect(object, sheet, view);
        r.InflateRect(1, 1);
        target.dc->FillSolidRect(r, 0xFFFFFF);
    };
    if (HasPicture()) {
        const CSize size = GetPictureSize();
        if (m_position.IsRectEmpty())
            m_position = DefaultPlacement(CRect(0, 0, size.cx - 1, size.cy - 1),
                                          CRect(0, 0, SheetExtent(object.left, object.right), SheetExtent(object.top, object.bottom)));
        if (print && target.dib) DrawIntoPrint(*target.dib, object, sheet, view);
        else if (!print && target.dc) {
            if (whiteUnderlay) underlay();
            DrawOnScreen(*target.dc, object, sheet, view, whiteUnderlay);
        }
    } else if (whiteUnderlay && !print && target.dc) {
        underlay();
    }
    if (frame) frame->Draw(target, object, sheet, view, nullptr, true, false, print);
}

bool CImageObj::SourceOnTarget(CSize targetSize, const CRect& object, const CRect& sheet, const CRect& view, CRect& target,
                               DrawSource& source, bool print) const
{
    const CRect bounds(0, 0, targetSize.cx - 1, targetSize.cy - 1);
    const CSize size = GetPictureSize();
    PlacedPart vis;
    if (!VisiblePlacedPart(m_position, object, ShowableUnits(bounds, sheet, view), size.cx, size.cy, vis)) return false;
    target = MapSheetRect(vis.sheet, sheet, view);
    if (target.IsRectEmpty()) return false;
    source = SourceFor(vis.picture, target.Width(), target.Height(), print);
    return source.bitmap != nullptr;
}

void CImageObj::DrawOnScreen(CDC& dc, const CRect& object, const CRect& sheet, const CRect& view, bool)
{
    CRect d;
    DrawSource source;
    if (!dc.GetBitmap() || !SourceOnTarget(CSize{dc.GetBitmap()->Width(), dc.GetBitmap()->Height()}, object, sheet, view, d, source, false))
        return;
    const CBitmap* pic = source.bitmap;
    const CBitmap* mask = source.mask;
    CRect s = source.part;
    // A cut-out's or frame's edge is smoothed on the page as at print.
    if (mask && BlendMaskedOnScreen(dc, *pic, *mask, s, *m_mask, source.maskPart, d)) return;
    BitmapPtr smallPic, smallMask;
    bool reduced = false;
    // One-bit pictures, and anything when memory is short, are sampled in steps of 8.
    if (Reduces(s.Width(), s.Height(), d.Width(), d.Height()) && (smallPic = ReducedPart(*pic, s, d.Width(), d.Height()))) {
        if (mask) smallMask = Reduce(*mask, s, smallPic->Width(), smallPic->Height(), true);
        reduced = !mask || smallMask;
    }
    if (!reduced && (s.Width() >= 16 * d.Width() || s.Height() >= 16 * d.Height())) {
        smallPic = Reduce(*pic, s, d.Width(), d.Height(), false);
        if (mask) smallMask = Reduce(*mask, s, d.Width(), d.Height(), true);
        reduced = smallPic && (!mask || smallMask);
    }
    if (reduced) {
        pic = smallPic.get();
        mask = smallMask.get();
        s = CRect(0, 0, pic->Width(), pic->Height());
    }
    CDC src(const_cast<CBitmap*>(pic));
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    if (!mask) {
        dc.StretchBlt(d.left, d.top, d.Width(), d.Height(), src, s.left, s.top, s.Width(), s.Height(), SRCCOPY);
    } else {
        // XOR in, clear the shown area (AND with the inverted mask), XOR in again.
        CDC m(const_cast<CBitmap*>(mask));
        const COLORREF oldBk = dc.SetBkColor(0xFFFFFF), oldText = dc.SetTextColor(0);
        dc.StretchBlt(d.left, d.top, d.Width(), d.Height(), src, s.left, s.top, s.Width(), s.Height(), SRCINVERT);
        dc.StretchBlt(d.left, d.top, d.Width(), d.Height(), m, s.left, s.top, s.Width(), s.Height(), 0x00220326);
        dc.StretchBlt(d.left, d.top, d.Width(), d.Height(), src, s.left, s.top, s.Width(), s.Height(), SRCINVERT);
        dc.SetBkColor(oldBk);
        dc.SetTextColor(oldText);
    }
    dc.SetStretchBltMode(oldMode);
}

bool CImageObj::ReducedForPrint(const DrawSource& source, const CRect& target, CPackedDIB& pic, CPackedDIB& mask,
                                bool& masked) const
{
    const CRect& part = source.part;
    const PictureRows rows = RowsOf(*source.bitmap);
    if (!Reduces(part.Width(), part.Height(), target.Width(), target.Height()) || !rows.Averageable()) return false;
    const int w = ReducedExtent(part.Width(), target.Width()), h = ReducedExtent(part.Height(), target.Height());
    if (!pic.Create(w, h, 24, false) ||
        !ReduceRows(rows, part.left, part.top, part.Width(), part.Height(), w, h, pic.RowFromTop(0), -std::ptrdiff_t(pic.Stride())))
        return false;
    masked = false;
    if (!source.mask) return true;
    BitmapPtr small = Reduce(*source.mask, part, w, h, true);
    masked = small && mask.FromBitmap(*small, 1);
    return masked;
}

bool CImageObj::DrawMaskedForPrint(CPackedDIB& dib, const DrawSource& source, const CRect& target) const
{
    const int w = target.Width(), h = target.Height();
    if (!source.mask || !RowsOf(*source.bitmap).Averageable() || std::int64_t(w) * h > kMaxPicturePixels) return false;
    CPackedDIB pic, coverage;
    if (!ResizeShownPart(*source.bitmap, *source.mask, source.part, w, h, pic) ||
        !ShapeCoverageAt(*m_mask, source.maskPart, 1, ShapeEdge::Continues, w, h, coverage))
        return false;
    dib.BlendByCoverage(Inclusive(target), &pic, 0, coverage);
    return true;
}

void CImageObj::DrawIntoPrint(CPackedDIB& dib, const CRect& object, const CRect& sheet, const CRect& view)
{
    CRect d;
    DrawSource source;
    if (!SourceOnTarget(CSize{dib.Width(), dib.Height()}, object, sheet, view, d, source, true)) return;
    CPackedDIB pic, mask;
    CRect from;
    bool masked = false;
    // A cut-out's edge is blended by how much of each printed pixel the mask shows.
    if (DrawMaskedForPrint(dib, source, d)) {
        masked = true;
    } else if (ReducedForPrint(source, d, pic, mask, masked)) {
        from = CRect(0, 0, pic.Width() - 1, pic.Height() - 1);
    } else {
        if (!pic.FromBitmap(*source.bitmap, 24)) return;
        masked = source.mask && mask.FromBitmap(*source.mask, 1);
        from = Inclusive(source.part);
    }
    if (!pic.IsEmpty())
        dib.Compose(Inclusive(d), &pic, from, 0, masked ? ComposeMode::MaskedSource : ComposeMode::Source,
                    masked ? &mask : nullptr);
    if (!masked) return;
    // White strips where a cut-out picture almost fills the place: flush within 2 units in one
    // direction and centred in the other.
    const CRect& p = m_position;
    const Wide pw = Wide(p.right) - p.left, ph = Wide(p.bottom) - p.top;
    const Wide ow = Wide(object.right) - object.left, oh = Wide(object.bottom) - object.top;
    const Wide dw = ow - pw, dh = oh - ph;
    const bool sameShape = (pw > ph) == (ow > oh);
    const bool flush = (Within2(p.left) && Within2(p.top - dh / 2)) || (Within2(p.top) && Within2(p.left - dw / 2));
    if (!((Within2(dw) || Within2(dh)) && sameShape && flush)) return;
    const CRect o = Inclusive(MapSheetRect(object, sheet, view));
    const CRect dr = Inclusive(d);
    dib.FillRect(CRect(o.left, o.top, o.right, dr.top), 0xFFFFFF);
    dib.FillRect(CRect(o.left, dr.bottom, o.right, o.bottom), 0xFFFFFF);
    dib.FillRect(CRect(o.left, o.top, dr.left, o.bottom), 0xFFFFFF);
    dib.FillRect(CRect(dr.right, o.top, o.right, o.bottom), 0xFFFFFF);
}
