#include "app/mapping.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int Clamp(std::int64_t v)
{
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(v);
}

// Mapped coordinates stay within a billion pixels of the origin: far beyond any target, and
// the width of a mapped rectangle, grown by a few pixels, still fits in an int.
constexpr std::int64_t kMappedLimit = std::int64_t(1) << 30;

int ClampMapped(std::int64_t v) { return int(std::clamp(v, -kMappedLimit, kMappedLimit)); }

std::int64_t Extent(int low, int high) { return std::int64_t(high) - low + 1; }

// Integer scaling truncating toward zero; wide enough for any 32-bit input.
std::int64_t Scale(std::int64_t v, std::int64_t num, std::int64_t den)
{
    __int128 q = __int128(v) * num / den;
    const __int128 lim = std::int64_t(1) << 40;
    return std::int64_t(q > lim ? lim : q < -lim ? -lim : q);
}

}  // namespace

CRect MapSheetRect(const CRect& r, const CRect& sheet, const CRect& out)
{
    std::int64_t sw = Extent(sheet.left, sheet.right), sh = Extent(sheet.top, sheet.bottom);
    if (sw <= 0 || sh <= 0) return {};
    std::int64_t dw = Extent(out.left, out.right), dh = Extent(out.top, out.bottom);
    std::int64_t left = out.left + Scale(std::int64_t(r.left) - sheet.left, dw, sw);
    std::int64_t top = out.top + Scale(std::int64_t(r.top) - sheet.top, dh, sh);
    std::int64_t right = left + Scale(Extent(r.left, r.right), dw, sw);
    std::int64_t bottom = top + Scale(Extent(r.top, r.bottom), dh, sh);
    return {ClampMapped(left), ClampMapped(top), ClampMapped(right), ClampMapped(bottom)};
}

CPoint MapSheetPoint(CPoint p, const CRect& sheet, const CRect& out)
{
    std::int64_t sw = Extent(sheet.left, sheet.right), sh = Extent(sheet.top, sheet.bottom);
    if (sw <= 0 || sh <= 0) return {out.left, out.top};
    return {ClampMapped(out.left + Scale(std::int64_t(p.x) - sheet.left, Extent(out.left, out.right), sw)),
            ClampMapped(out.top + Scale(std::int64_t(p.y) - sheet.top, Extent(out.top, out.bottom), sh))};
}

int SheetExtent(int low, int high) { return Clamp(std::int64_t(high) - low); }
