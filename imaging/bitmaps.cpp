/*
 * Bitmap helpers built on CDC blits: creating, filling, copying and drawing bitmaps, fitting a
 * picture into a box with its aspect ratio kept, and converting between one-bit masks, alpha bits
 * and regions. Most helpers wrap the bitmaps in temporary CDCs, so callers pass bitmaps;
 * StretchToDC and DrawTransparent take the caller's DC instead. Masks are one bit per pixel, read
 * and written row by row from the top with GetBit and SetBit.
 */
#include "imaging/bitmaps.h"

#include <cstring>

#include "imaging/resample.h"

namespace {

CRect Whole(const CBitmap& b) { return CRect(0, 0, b.Width(), b.Height()); }

}  // namespace

// Plain DIBs are created as 24-bit.
BitmapPtr CreateDIB(int width, int height) { return CreateDIB24(width, height); }

BitmapPtr CreateMonoBitmap(int width, int height, bool black)
{
    BitmapPtr b = CreateBitmap(width, height);
    // When black is false every byte is set to 0xFF, turning all bits on; with black true the
    // bitmap stays as CreateBitmap made it.
    if (b && !black) std::memset(b->Bits(), 0xFF, b->ImageSize());
    return b;
}

bool FillBitmap(CBitmap& bitmap, std::uint32_t rop) { return FillBitmapRect(bitmap, Whole(bitmap), rop); }

bool FillBitmapRect(CBitmap& bitmap, const CRect& rect, std::uint32_t rop)
{
    CDC dc(&bitmap);
    return dc.PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), rop);
}

BitmapPtr CopyMonoBitmap(const CBitmap& mono)
{
    BitmapPtr b = CreateBitmap(mono.Width(), mono.Height());
    if (!b) return nullptr;
    // A one-bit source has the same layout, so its bytes are copied directly; any other depth is
    // converted with a SRCCOPY blit.
    if (mono.BitCount() == 1) {
        std::memcpy(b->Bits(), mono.Bits(), b->ImageSize());
    } else {
        CDC src(const_cast<CBitmap*>(&mono)), dst(b.get());
        dst.BitBlt(0, 0, b->Width(), b->Height(), src, 0, 0, SRCCOPY);
    }
    return b;
}

bool DrawBitmap(CBitmap& dst, int x, int y, const CBitmap& src, const CRect* srcRect, std::uint32_t rop)
{
    const CRect s = srcRect ? *srcRect : Whole(src);
    CDC d(&dst), sdc(const_cast<CBitmap*>(&src));
    return d.BitBlt(x, y, s.Width(), s.Height(), sdc, s.left, s.top, rop);
}

bool StretchToDC(CDC& dc, const CBitmap& src, const CRect* dstRect, const CRect* srcRect, std::uint32_t rop)
{
    const CRect s = srcRect ? *srcRect : Whole(src);
    // With no dstRect the whole of the DC's bitmap is the target; a DC without a bitmap gives an
    // empty rectangle.
    const CRect d = dstRect ? *dstRect : (dc.GetBitmap() ? Whole(*dc.GetBitmap()) : CRect());
    CDC sdc(const_cast<CBitmap*>(&src));
    // COLORONCOLOR picks pixels instead of blending, and the old mode is restored so the caller's
    // DC is left unchanged.
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    const bool ok = dc.StretchBlt(d.left, d.top, d.Width(), d.Height(), sdc, s.left, s.top, s.Width(), s.Height(), rop);
    dc.SetStretchBltMode(oldMode);
    return ok;
}

bool StretchBitmap(CBitmap& dst, const CBitmap& src, const CRect* dstRect, const CRect* srcRect, std::uint32_t rop)
{
    CDC d(&dst);
    return StretchToDC(d, src, dstRect, srcRect, rop);
}

// Under the one-bit-to-colour blit rule (clear bits take the text colour, set bits the background
// colour), the picture is first ANDed with the mask, which blacks out its pixels under clear bits.
// The target is then ANDed with the inverted mask and the picture ORed on top, so only pixels
// under set bits replace the target. The picture is changed in place.
bool DrawTransparent(CDC& dc, CBitmap& picture, const CBitmap& mask, const CRect& dstRect, const CRect& srcRect)
{
    CDC pic(&picture), msk(const_cast<CBitmap*>(&mask));
    pic.SetTextColor(0);
    pic.SetBkColor(0xFFFFFF);
    pic.BitBlt(srcRect.left, srcRect.top, srcRect.Width(), srcRect.Height(), msk, srcRect.left, srcRect.top, SRCAND);
    const COLORREF oldText = dc.SetTextColor(0xFFFFFF);
    const COLORREF oldBk = dc.SetBkColor(0);
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    const int w = dstRect.Width(), h = dstRect.Height();
    bool ok = dc.StretchBlt(dstRect.left, dstRect.top, w, h, msk, srcRect.left, srcRect.top, srcRect.Width(),
                            srcRect.Height(), SRCAND);
    ok = dc.StretchBlt(dstRect.left, dstRect.top, w, h, pic, srcRect.left, srcRect.top, srcRect.Width(),
                       srcRect.Height(), SRCPAINT) && ok;
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBk);
    dc.SetStretchBltMode(oldMode);
    return ok;
}

bool FitBitmap(CBitmap& dst, const CBitmap& src, CRect* placed, std::uint32_t rop)
{
    return FitBitmapAs(dst, src, src.Width(), src.Height(), placed, rop);
}

bool FitBitmapAs(CBitmap& dst, const CBitmap& src, int nominalWidth, int nominalHeight, CRect* placed,
                 std::uint32_t rop)
{
    // The values are 64-bit so the cross products below cannot overflow.
    const std::int64_t W = nominalWidth, H = nominalHeight, Wd = dst.Width(), Hd = dst.Height();
    if (W <= 0 || H <= 0 || src.Width() <= 0 || src.Height() <= 0) return false;
    CRect r;
    // Aspect ratios are compared without division; when the picture is relatively taller it fills
    // the height and is centred across. Example: 100×100 into 40×30 gives 3000 ≤ 4000, w = 30,
    // placed at (5,0)-(35,30).
    if (Hd * W <= Wd * H) {
        const int w = int(Hd * W / H);
        r = CRect(int((Wd - w) / 2), 0, int((Wd - w) / 2) + w, int(Hd));
    } else {
        // Example: 100×50 into 40×30 gives 3000 > 2000, h = 40*50/100 = 20, placed at
        // (0,5)-(40,25).
        const int h = int(Wd * H / W);
        r = CRect(0, int((Hd - h) / 2), int(Wd), int((Hd - h) / 2) + h);
    }
    if (placed) *placed = r;
    const CBitmap* use = &src;
    BitmapPtr reduced;
    // A photo shrunk into a picture is averaged; masks, one-bit pictures and pictures whose
    // colours must map exactly (a palette target) keep the plain stretch.
    const bool pictureTarget = !dst.IsMonochromeDevice() && dst.BitCount() >= 24;
    // When ReducedPart returns null, the oversize branch below is tried instead.
    if (pictureTarget && rop == SRCCOPY && Reduces(src.Width(), src.Height(), r.Width(), r.Height()))
        reduced = ReducedPart(src, Whole(src), r.Width(), r.Height());
    if (reduced) {
        use = reduced.get();
    } else if (src.Width() >= 16 * Wd || src.Height() >= 16 * Hd) {
        reduced = CreateDIB(src.Width() / 8, src.Height() / 8);
        if (reduced && StretchBitmap(*reduced, src, nullptr, nullptr, SRCCOPY)) use = reduced.get();
    }
    return StretchBitmap(dst, *use, &r, nullptr, rop);
}

// pixels holds width×height 32-bit values, top row first, read in native byte order. A pixel is
// set in the mask when it has any bit of bitMask. A null pixels returns null.
BitmapPtr CreateMaskFromAlpha(int width, int height, const std::uint8_t* pixels, std::uint32_t bitMask)
{
    BitmapPtr mask = CreateBitmap(width, height);
    if (!mask || !pixels) return nullptr;
    for (int k = 0; k < height; ++k) {
        const std::uint8_t* row = pixels + std::size_t(k) * std::size_t(width) * 4;
        std::uint8_t* out = mask->RowFromTop(k);
        for (int x = 0; x < width; ++x) {
            std::uint32_t px;
            std::memcpy(&px, row + std::size_t(x) * 4, 4);
            if (px & bitMask) SetBit(out, x, 1);
        }
    }
    return mask;
}

BitmapPtr CreateMaskFromColor(const CBitmap& picture, COLORREF color)
{
    // Only 8-bit palette pictures are handled. The transparent index is the first entry with
    // rgbReserved 0 whose colour matches color with its top byte ignored.
    if (picture.BitCount() != 8) return nullptr;
    int transparent = -1;
    const std::vector<RGBQUAD>& table = picture.Colors();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].rgbReserved == 0 && ColorOf(table[i]) == (color & 0xFFFFFF)) { transparent = int(i); break; }
    BitmapPtr mask = CreateMonoBitmap(picture.Width(), picture.Height(), false);
    // When no entry matches, the all-set mask is returned, so nothing is transparent.
    if (!mask || transparent < 0) return mask;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* in = picture.RowFromTop(y);
        std::uint8_t* out = mask->RowFromTop(y);
        for (int x = 0; x < picture.Width(); ++x)
            if (in[x] == transparent) SetBit(out, x, 0);
    }
    return mask;
}

// Each pixel's bitMask bits are set or cleared from the mask bit, the reverse of
// CreateMaskFromAlpha; pixels must hold mask width×height values.
void ApplyMaskToAlpha(std::uint8_t* pixels, std::uint32_t bitMask, const CBitmap& mask)
{
    const int width = mask.Width();
    for (int k = 0; k < mask.Height(); ++k) {
        std::uint8_t* row = pixels + std::size_t(k) * std::size_t(width) * 4;
        const std::uint8_t* m = mask.RowFromTop(k);
        for (int x = 0; x < width; ++x) {
            std::uint32_t px;
            std::memcpy(&px, row + std::size_t(x) * 4, 4);
            px = GetBit(m, x) ? (px | bitMask) : (px & ~bitMask);
            std::memcpy(row + std::size_t(x) * 4, &px, 4);
        }
    }
}

CRgn MaskToRegion(const CBitmap& mono)
{
    // Rectangles are built from runs of clear bits in each row, skipping whole aligned bytes of
    // 0xFF or 0x00. A row whose runs match the previous row's extends those rectangles downward,
    // so three rows each with run 2..5 become a single rectangle, (2,0)-(5,3).
    std::vector<CRect> rects;
    std::size_t groupStart = 0, groupEnd = 0;  // the previous row's rectangles
    std::vector<CRect> row;
    for (int y = 0; y < mono.Height(); ++y) {
        const std::uint8_t* bits = mono.RowFromTop(y);
        row.clear();
        int x = 0;
        while (x < mono.Width()) {
            if ((x & 7) == 0 && x + 8 <= mono.Width() && bits[x >> 3] == 0xFF) { x += 8; continue; }
            if (GetBit(bits, x)) { ++x; continue; }
            const int x0 = x;
            while (x < mono.Width()) {
                if ((x & 7) == 0 && x + 8 <= mono.Width() && bits[x >> 3] == 0x00) { x += 8; continue; }
                if (GetBit(bits, x)) break;
                ++x;
            }
            row.push_back(CRect(x0, y, x, y + 1));
        }
        // Extending needs the same number of runs, the same left and right edges, and a previous
        // group ending at this row, so an empty row breaks the chain.
        bool same = row.size() == groupEnd - groupStart && !row.empty();
        for (std::size_t i = 0; same && i < row.size(); ++i)
            same = rects[groupStart + i].left == row[i].left && rects[groupStart + i].right == row[i].right &&
                   rects[groupStart + i].bottom == y;
        if (same) {
            for (std::size_t i = groupStart; i < groupEnd; ++i) rects[i].bottom = y + 1;
        } else {
            groupStart = rects.size();
            rects.insert(rects.end(), row.begin(), row.end());
            groupEnd = rects.size();
        }
    }
    return CRgn::FromRects(rects);
}

std::optional<BITMAPINFO> ReadDIBInfo(const CBitmap& bitmap)
{
    BITMAPINFO info;
    info.bmiHeader.biBitCount = 0;
    // Passing no bits buffer with biBitCount 0 asks only for the format; a result of 0 gives
    // nullopt.
    if (GetDIBits(bitmap, 0, bitmap.Height(), nullptr, info) == 0) return std::nullopt;
    return info;
}
