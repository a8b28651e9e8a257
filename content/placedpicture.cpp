#include "content/placedpicture.h"

#include <algorithm>
#include <cstdint>

#include "app/mapping.h"
#include "imaging/packeddib.h"
#include "platform/gdi/dc.h"

namespace {

// Inclusive intersection; false when the rectangles do not meet.
bool Meet(const CRect& a, const CRect& b, CRect& out)
{
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return out.left <= out.right && out.top <= out.bottom;
}

int Scale(int v, int num, int den) { return int(std::int64_t(v) * num / den); }

// Screen stretching keeps each call below a factor of 16 by reducing in steps of 8.
void StretchScreen(CDC& dc, const CBitmap& picture, CRect dst, CRect src)
{
    BitmapPtr step;
    const CBitmap* from = &picture;
    while (src.Width() >= 16 * std::max(1, dst.Width()) || src.Height() >= 16 * std::max(1, dst.Height())) {
        const int w = std::max(1, src.Width() / 8), h = std::max(1, src.Height() / 8);
        BitmapPtr smaller = CreateCompatibleBitmap(w, h);
        if (!smaller) break;
        CDC in(const_cast<CBitmap*>(from)), out(smaller.get());
        out.SetStretchBltMode(COLORONCOLOR);
        out.StretchBlt(0, 0, w, h, in, src.left, src.top, src.Width(), src.Height(), SRCCOPY);
        step = std::move(smaller);
        from = step.get();
        src = CRect(0, 0, w, h);
    }
    CDC in(const_cast<CBitmap*>(from));
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(dst.left, dst.top, dst.Width(), dst.Height(), in, src.left, src.top, src.Width(), src.Height(), SRCCOPY);
    dc.SetStretchBltMode(oldMode);
}

}  // namespace

CRect ObjectRect(const CRect& place, const CRect& sheet) { return place.IsRectEmpty() ? sheet : place; }

CRect MapInclusive(const CRect& r, const CRect& sheet, const CRect& view)
{
    CRect m = MapSheetRect(r, sheet, view);
    return {m.left, m.top, m.right - 1, m.bottom - 1};
}

void DrawPlacedPicture(const DrawTarget& target, const CBitmap& picture, const CRect& object, const CRect& position,
                       const CRect& sheet, const CRect& view, bool whiteUnderlay)
{
    CRect placed = position;
    placed.OffsetRect(object.left, object.top);
    const int posW = placed.right - placed.left + 1, posH = placed.bottom - placed.top + 1;
    CRect visible;
    if (posW <= 0 || posH <= 0 || !Meet(placed, object, visible)) return;
    // The visible part in picture pixels (inclusive).
    const int picW = picture.Width(), picH = picture.Height();
    const int sx = Scale(visible.left - placed.left, picW, posW), sy = Scale(visible.top - placed.top, picH, posH);
    const int sw = Scale(visible.right - visible.left + 1, picW, posW), sh = Scale(visible.bottom - visible.top + 1, picH, posH);
    if (sw <= 0 || sh <= 0) return;
    if (target.dib) {
        CPackedDIB source;
        if (!source.FromBitmap(picture, 24)) return;
        target.dib->Compose(MapInclusive(visible, sheet, view), &source, CRect(sx, sy, sx + sw - 1, sy + sh - 1), 0, 0, nullptr);
        return;
    }
    if (!target.dc) return;
    if (whiteUnderlay) {
        CRect under = MapSheetRect(object, sheet, view);
        under.InflateRect(1, 1);
        target.dc->FillSolidRect(under, RGB(255, 255, 255));
    }
    StretchScreen(*target.dc, picture, MapSheetRect(visible, sheet, view), CRect(sx, sy, sx + sw, sy + sh));
}
