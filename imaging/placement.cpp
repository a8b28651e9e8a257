/*
 * Works out where a source rectangle lands inside a destination under a fit rule, and maps the
 * visible part back into source coordinates. PlaceFilling chooses between two PlaceRect results,
 * contain and cover. The sums run in 128-bit integers and are clamped to int only at the end, so
 * extreme int rectangles cannot overflow mid-calculation.
 */
#include "imaging/placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Products of two 33-bit extents do not fit in 64 bits.
using Wide = __int128;

int ClampInt(Wide v)
{
    // Saturates rather than wraps: a value past INT_MAX becomes INT_MAX.
    return int(std::clamp<Wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The scale as a fraction of ints; extents beyond the int range are halved together.
void SetScale(Placement& p, std::int64_t num, std::int64_t den)
{
    // Halving both keeps the ratio roughly intact: 6e9/3e9 becomes 3e9/1.5e9 and then 1.5e9/7.5e8.
    // The max with 1 keeps den above zero.
    while (num > std::numeric_limits<int>::max() || den > std::numeric_limits<int>::max()) {
        num = std::max<std::int64_t>(1, num / 2);
        den = std::max<std::int64_t>(1, den / 2);
    }
    p.num = int(num);
    p.den = int(den);
}

}  // namespace

Placement PlaceRect(const CRect& src, const CRect& dst, int rule)
{
    Placement p;
    if (src.IsRectEmpty()) {
        p.placed = p.srcVisible = p.dstVisible = src;
        return p;
    }
    // Extents as differences (one less than the inclusive size); the source's are positive.
    const std::int64_t sw = std::int64_t(src.right) - src.left, sh = std::int64_t(src.bottom) - src.top;
    const std::int64_t dw = std::int64_t(dst.right) - dst.left, dh = std::int64_t(dst.bottom) - dst.top;
    // h is the height extent the source would take if fitted to the destination's width. For src
    // extents 99x49 in dst 199x199, h = 49*199/99 = 97. Cover then fits height, since dh >= h, and
    // contain fits width.
    const Wide h = Wide(sh) * dw / sw;
    int kind = rule & 0xF;
    if (kind == kPlaceCover) kind = dh >= h ? kPlaceFitHeight : kPlaceFitWidth;
    else if (kind == kPlaceContain) kind = dh < h ? kPlaceFitHeight : kPlaceFitWidth;
    // A very narrow or very flat picture, or an empty destination, still places at least one
    // unit in each direction, so that the placement can be mapped back.
    Wide w = sw, ht = sh, x = 0, y = 0;
    if (kind == kPlaceFitWidth) {
        w = std::max<std::int64_t>(dw, 0);
        // Height comes from inclusive sizes. With the example, 50*200/100-1 = 99, so the rows span
        // 0..99; centring gives y = (199-99)/2 = 50 and a scale of 200/100.
        ht = std::max<Wide>((Wide(sh) + 1) * (w + 1) / (sw + 1) - 1, 0);
        if (rule & kPlaceCentre) y = (dh - ht) / 2;
        SetScale(p, std::int64_t(w + 1), sw + 1);
    } else if (kind == kPlaceFitHeight) {
        ht = std::max<std::int64_t>(dh, 0);
        w = std::max<Wide>((Wide(sw) + 1) * (ht + 1) / (sh + 1) - 1, 0);
        if (rule & kPlaceCentre) x = (dw - w) / 2;
        SetScale(p, std::int64_t(ht + 1), sh + 1);
    } else {
        // An unknown rule keeps the source's own extents at the destination's top-left corner.
        p.num = p.den = 1;
    }
    p.placed = CRect(ClampInt(dst.left + x), ClampInt(dst.top + y), ClampInt(dst.left + x + w),
                     ClampInt(dst.top + y + ht));
    // Visible part: inclusive intersection, mapped back into the source.
    const CRect& q = p.placed;
    p.dstVisible = CRect(std::max(q.left, dst.left), std::max(q.top, dst.top), std::min(q.right, dst.right),
                         std::min(q.bottom, dst.bottom));
    const Wide pw = Wide(q.right) - q.left + 1, ph = Wide(q.bottom) - q.top + 1;  // at least 1
    // A destination column maps to source by the ratio of inclusive sizes. The right edge maps the
    // next column and subtracts one to stay inclusive: for placed 0..199 from source 0..99,
    // mapX(200)-1 = 99.
    auto mapX = [&](Wide v) { return src.left + (v - q.left) * (sw + 1) / pw; };
    auto mapY = [&](Wide v) { return src.top + (v - q.top) * (sh + 1) / ph; };
    p.srcVisible = CRect(ClampInt(mapX(p.dstVisible.left)), ClampInt(mapY(p.dstVisible.top)),
                         ClampInt(mapX(Wide(p.dstVisible.right) + 1) - 1), ClampInt(mapY(Wide(p.dstVisible.bottom) + 1) - 1));
    return p;
}

CRect PlaceFilling(const CRect& src, const CRect& dst, int maxBarPercent)
{
    const Placement contain = PlaceRect(src, dst, kPlaceContain | kPlaceCentre);
    if (src.IsRectEmpty()) return contain.placed;
    const Wide dw = Wide(dst.right) - dst.left + 1, dh = Wide(dst.bottom) - dst.top + 1;
    // The bar is the destination's inclusive extent minus the contained picture's. For width 100
    // and a contained width 96, barW = 4, and with maxBarPercent 5, 400 <= 500 selects cover. An
    // exact fit (no bars) stays contained.
    const Wide barW = dw - (Wide(contain.placed.right) - contain.placed.left + 1);
    const Wide barH = dh - (Wide(contain.placed.bottom) - contain.placed.top + 1);
    if ((barW <= 0 && barH <= 0) || barW * 100 > dw * maxBarPercent || barH * 100 > dh * maxBarPercent) return contain.placed;
    return PlaceRect(src, dst, kPlaceCover | kPlaceCentre).placed;
}

bool VisiblePlacedPart(const CRect& position, const CRect& object, const CRect& limit, int picW, int picH, PlacedPart& out)
{
    const Wide pl = Wide(object.left) + position.left, pt = Wide(object.top) + position.top;
    const Wide pr = Wide(object.left) + position.right, pb = Wide(object.top) + position.bottom;
    // The visible part is the intersection of the placed rectangle, now absolute, with the object
    // and the limit.
    const Wide vl = std::max({pl, Wide(object.left), Wide(limit.left)}), vt = std::max({pt, Wide(object.top), Wide(limit.top)});
    const Wide vr = std::min({pr, Wide(object.right), Wide(limit.right)});
    const Wide vb = std::min({pb, Wide(object.bottom), Wide(limit.bottom)});
    if (vr < vl || vb < vt || picW <= 0 || picH <= 0) return false;
    const Wide pw = pr - pl + 1, ph = pb - pt + 1;  // at least 1 here
    // Sheet offsets scale to pixels by picW/pw. For pw 200, picW 100 and 50 units clipped on the
    // left, sx = 25.
    const int sx = int((vl - pl) * picW / pw), sy = int((vt - pt) * picH / ph);
    const int sw = std::max(1, int((vr - vl + 1) * picW / pw)), sh = std::max(1, int((vb - vt + 1) * picH / ph));
    out.sheet = CRect(int(vl), int(vt), int(vr), int(vb));
    out.picture = CRect(sx, sy, std::min(picW, sx + sw), std::min(picH, sy + sh));
    return !out.picture.IsRectEmpty();
}

CRect ShowableUnits(const CRect& bounds, const CRect& sheet, const CRect& view)
{
    const Wide sw = Wide(sheet.right) - sheet.left + 1, sh = Wide(sheet.bottom) - sheet.top + 1;
    const Wide vw = Wide(view.right) - view.left + 1, vh = Wide(view.bottom) - view.top + 1;
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (sw <= 0 || sh <= 0 || vw <= 0 || vh <= 0) return CRect(lo, lo, hi, hi);
    // The margin is the sheet units per view pixel plus two, so rounding never cuts a unit that
    // can show.
    const Wide mx = sw / vw + 2, my = sh / vh + 2;
    // Target pixels map back through the view into sheet units. An empty sheet or view gives the
    // whole int range instead.
    return CRect(ClampInt(sheet.left + (Wide(bounds.left) - view.left) * sw / vw - mx),
                 ClampInt(sheet.top + (Wide(bounds.top) - view.top) * sh / vh - my),
                 ClampInt(sheet.left + (Wide(bounds.right) - view.left) * sw / vw + mx),
                 ClampInt(sheet.top + (Wide(bounds.bottom) - view.top) * sh / vh + my));
}
