#include "imaging/placement.h"

#include <algorithm>
#include <cstdint>

Placement PlaceRect(const CRect& src, const CRect& dst, int rule)
{
    Placement p;
    if (src.IsRectEmpty()) {
        p.placed = p.srcVisible = p.dstVisible = src;
        return p;
    }
    const std::int64_t sw = src.right - src.left, sh = src.bottom - src.top;
    const std::int64_t dw = dst.right - dst.left, dh = dst.bottom - dst.top;
    const std::int64_t h = sh * dw / sw;
    int kind = rule & 0xF;
    if (kind == kPlaceCover) kind = dh >= h ? kPlaceFitHeight : kPlaceFitWidth;
    else if (kind == kPlaceContain) kind = dh < h ? kPlaceFitHeight : kPlaceFitWidth;
    std::int64_t w = sw, ht = sh, x = 0, y = 0;
    if (kind == kPlaceFitWidth) {
        w = dw;
        ht = (sh + 1) * (dw + 1) / (sw + 1) - 1;
        if (rule & kPlaceCentre) y = (dh - ht) / 2;
        p.num = int(dw + 1);
        p.den = int(sw + 1);
    } else if (kind == kPlaceFitHeight) {
        ht = dh;
        w = (sw + 1) * (dh + 1) / (sh + 1) - 1;
        if (rule & kPlaceCentre) x = (dw - w) / 2;
        p.num = int(dh + 1);
        p.den = int(sh + 1);
    } else {
        p.num = p.den = 1;
    }
    p.placed = CRect(int(dst.left + x), int(dst.top + y), int(dst.left + x + w), int(dst.top + y + ht));
    // Visible part: inclusive intersection, mapped back into the source.
    const CRect& q = p.placed;
    p.dstVisible = CRect(std::max(q.left, dst.left), std::max(q.top, dst.top), std::min(q.right, dst.right),
                         std::min(q.bottom, dst.bottom));
    const std::int64_t pw = std::int64_t(q.right) - q.left + 1, ph = std::int64_t(q.bottom) - q.top + 1;
    auto mapX = [&](std::int64_t v) { return int(src.left + (v - q.left) * (sw + 1) / pw); };
    auto mapY = [&](std::int64_t v) { return int(src.top + (v - q.top) * (sh + 1) / ph); };
    p.srcVisible = CRect(mapX(p.dstVisible.left), mapY(p.dstVisible.top), mapX(p.dstVisible.right + 1) - 1,
                         mapY(p.dstVisible.bottom + 1) - 1);
    return p;
}
