/*
 * Allocates and describes CBitmap pixel stores, and converts rows between them and
 * device-independent buffers supplied by the caller. NewBitmap is the one place a bitmap is built:
 * it checks size and depth, zero-fills the store, and gives monochrome bitmaps the black/white
 * table. The Create functions only choose kind and depth, and CreateDIBSection first checks the
 * header. The static colour tables serve as defaults wherever a format of 8 bits or fewer has no
 * table of its own. GetDIBits and SetDIBits wrap the caller's buffer in a gdi::PixelView through
 * ViewOfDib and either copy rows directly or let gdi::Blit convert between formats.
 */
#include "platform/gdi/bitmap.h"

#include <cstdlib>
#include <cstring>

#include "platform/gdi/pixelview.h"

CBitmap::~CBitmap() { std::free(m_bits); }

BITMAP CBitmap::Describe() const
{
    BITMAP b;
    b.bmWidth = m_width;
    b.bmHeight = m_height;
    b.bmWidthBytes = m_stride;
    b.bmBitsPixel = m_bitCount;
    // bmBits is filled only for DIB sections; the other kinds report null although they hold
    // pixels too.
    b.bmBits = IsDIBSection() ? m_bits : nullptr;
    return b;
}

BitmapPtr NewBitmap(CBitmap::Kind kind, int width, int height, int bitCount)
{
    if (width <= 0 || height <= 0) return nullptr;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return nullptr;
    const std::int64_t stride = DibStride(width, bitCount);
    // Dividing the limit by the height, instead of multiplying, keeps the check free of overflow;
    // for example, width 1000 at 24 bits gives stride 3000, and heights above 357913 are refused.
    if (stride > kMaxBitmapBytes / height) return nullptr;
    BitmapPtr b(new CBitmap);
    b->m_kind = kind;
    b->m_width = width;
    b->m_height = height;
    b->m_bitCount = bitCount;
    b->m_stride = int(stride);
    // calloc gives the zeroed pixels that the Create functions document as black.
    b->m_bits = static_cast<std::uint8_t*>(std::calloc(std::size_t(stride) * std::size_t(height), 1));
    // BitmapPtr frees the half-built CBitmap on this return.
    if (!b->m_bits) return nullptr;
    if (kind == CBitmap::Kind::Monochrome) b->m_colors = MonochromeTable();
    return b;
}

BitmapPtr CreateDIBSection(const BITMAPINFO& info)
{
    const BITMAPINFOHEADER& h = info.bmiHeader;
    // Only single-plane, bottom-up (positive-height) headers are accepted.
    if (h.biPlanes != 1 || h.biHeight <= 0) return nullptr;
    if (h.biCompression == BI_BITFIELDS) {
        // BI_BITFIELDS passes only with masks describing the blue-green-red layout the store
        // already uses, so no mask conversion is needed.
        if (h.biBitCount != 32 || info.masks != std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF}) return nullptr;
    } else if (h.biCompression != BI_RGB) {
        return nullptr;
    }
    BitmapPtr b = NewBitmap(CBitmap::Kind::DIBSection, h.biWidth, h.biHeight, h.biBitCount);
    if (!b) return nullptr;
    if (h.biBitCount <= 8) {
        // The table always gets 2^bits entries; entries the header lacks stay zero (black) and
        // extra ones are ignored, so 3 given colours in an 8-bit header leave 253 black.
        b->Colors().assign(std::size_t(1) << h.biBitCount, RGBQUAD{});
        const std::size_t n = std::min(b->Colors().size(), info.bmiColors.size());
        std::copy_n(info.bmiColors.begin(), n, b->Colors().begin());
    }
    return b;
}

BitmapPtr CreateDIB24(int width, int height) { return NewBitmap(CBitmap::Kind::DIBSection, width, height, 24); }
BitmapPtr CreateBitmap(int width, int height) { return NewBitmap(CBitmap::Kind::Monochrome, width, height, 1); }
BitmapPtr CreateCompatibleBitmap(int width, int height) { return NewBitmap(CBitmap::Kind::Compatible, width, height, 32); }

BITMAP GetObject(const CBitmap& bitmap) { return bitmap.Describe(); }

const std::vector<RGBQUAD>& MonochromeTable()
{
    static const std::vector<RGBQUAD> t{{0, 0, 0, 0}, {255, 255, 255, 0}};
    return t;
}

const std::vector<RGBQUAD>& HalftoneTable()
{
    static const std::vector<RGBQUAD> t = [] {
        std::vector<RGBQUAD> v;
        // Builds 216 cube entries, each channel stepping by 51 over six levels and stored blue
        // first; with red outermost, the index is 36r + 6g + b.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) v.push_back({std::uint8_t(b * 51), std::uint8_t(g * 51), std::uint8_t(r * 51), 0});
        // The remaining 40 slots up to 256 hold greys: i = 0 gives 8, and i = 1 gives 14 (8 +
        // 248/39 truncated).
        for (int i = 0; v.size() < 256; ++i) {
            const std::uint8_t g = std::uint8_t(8 + i * 248 / 39);
            v.push_back({g, g, g, 0});
        }
        return v;
    }();
    return t;
}

const std::vector<RGBQUAD>& Vga16Table()
{
    static const std::vector<RGBQUAD> t = [] {
        std::vector<RGBQUAD> v;
        const COLORREF c[16] = {RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),
                                RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128),
                                RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255),
                                RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
        for (COLORREF x : c) v.push_back(QuadOf(x));
        return v;
    }();
    return t;
}

namespace gdi {

PixelView ViewOf(const CBitmap& b)
{
    PixelView v;
    v.width = b.Width();
    v.height = b.Height();
    v.bitCount = b.BitCount();
    v.stride = b.Stride();
    v.bits = const_cast<std::uint8_t*>(b.Bits());
    // A bitmap without a colour table gives a null table pointer and a count of 0.
    v.colors = b.Colors().empty() ? nullptr : b.Colors().data();
    v.colorCount = int(b.Colors().size());
    v.monoDevice = b.IsMonochromeDevice();
    return v;
}

PixelView ViewOfDib(const BITMAPINFO& info, const void* bits)
{
    PixelView v;
    const BITMAPINFOHEADER& h = info.bmiHeader;
    const int bc = h.biBitCount;
    // Any rejected input returns a default view, which callers test with Valid().
    if (!bits || h.biWidth <= 0 || h.biHeight <= 0) return v;
    if (bc != 1 && bc != 4 && bc != 8 && bc != 24 && bc != 32) return v;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && bc == 32)) return v;
    v.width = h.biWidth;
    v.height = h.biHeight;
    v.bitCount = bc;
    // The stride comes from the header alone, so the caller's buffer must have exactly that
    // layout.
    v.stride = int(DibStride(h.biWidth, bc));
    v.bits = static_cast<std::uint8_t*>(const_cast<void*>(bits));
    if (bc <= 8) {
        v.colors = info.bmiColors.empty() ? nullptr : info.bmiColors.data();
        v.colorCount = int(info.bmiColors.size());
        // Without a table in the header, a default for the depth is used: black and white, the 16
        // VGA colours, or the halftone table.
        if (!v.colors) v.colors = (bc == 1 ? MonochromeTable() : bc == 4 ? Vga16Table() : HalftoneTable()).data(),
                       v.colorCount = 1 << bc;
    }
    return v;
}

}  // namespace gdi

int GetDIBits(const CBitmap& bitmap, int startScan, int lines, void* bits, BITMAPINFO& info)
{
    BITMAPINFOHEADER& h = info.bmiHeader;
    // A zero biBitCount asks for the bitmap's own depth.
    int bc = h.biBitCount ? h.biBitCount : bitmap.BitCount();
    if (bc != 1 && bc != 4 && bc != 8 && bc != 24 && bc != 32) return 0;
    h.biSize = 40;
    h.biWidth = bitmap.Width();
    h.biHeight = bitmap.Height();
    h.biPlanes = 1;
    h.biBitCount = std::uint16_t(bc);
    h.biCompression = BI_RGB;
    // For example, a 10x5 bitmap at 24 bits gets stride 32 and biSizeImage 160.
    h.biSizeImage = std::uint32_t(DibStride(h.biWidth, bc) * h.biHeight);
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    if (bc <= 8) {
        // The bitmap's own table is reused only at the same depth; resize then pads or cuts the
        // table to 2^bits entries.
        if (bc == bitmap.BitCount() && !bitmap.Colors().empty()) info.bmiColors = bitmap.Colors();
        else info.bmiColors = bc == 1 ? MonochromeTable() : bc == 4 ? Vga16Table() : HalftoneTable();
        info.bmiColors.resize(std::size_t(1) << bc);
    } else {
        info.bmiColors.clear();
    }
    // With no buffer, only the header and table are filled, and the full height is reported.
    if (!bits) return bitmap.Height();
    startScan = std::max(0, startScan);
    lines = std::min(lines, bitmap.Height() - startScan);
    if (lines <= 0) return 0;
    // The caller's buffer holds `lines` rows; view it as a bitmap of that height.
    BITMAPINFO part = info;
    part.bmiHeader.biHeight = lines;
    gdi::PixelView dst = gdi::ViewOfDib(part, bits);
    gdi::PixelView src = gdi::ViewOf(bitmap);
    gdi::BlitState st;
    st.textColor = 0;
    st.bkColor = 0xFFFFFF;
    st.stretchMode = COLORONCOLOR;
    const int top = bitmap.Height() - startScan - lines;  // topmost row asked for, from the top
    // At the same depth of 8 bits or more, and for 8 bits also the same table, the bytes already
    // match, so rows are copied directly; both stores are bottom-up, so buffer row i is bitmap row
    // startScan + i.
    if (bc == bitmap.BitCount() && bc >= 8 && (bc > 8 || info.bmiColors == bitmap.Colors())) {
        for (int i = 0; i < lines; ++i)
            std::memcpy(dst.bits + std::size_t(i) * dst.stride, bitmap.Bits() + std::size_t(startScan + i) * bitmap.Stride(),
                        std::size_t(std::min(dst.stride, bitmap.Stride())));
        return lines;
    }
    // Otherwise Blit converts using top-down rectangles; black text and white background colours
    // turn a monochrome source's 0 and 1 bits into black and white.
    gdi::Blit(dst, CRect(0, 0, dst.width, lines), &src, CRect(0, top, dst.width, top + lines), SRCCOPY, st);
    return lines;
}

int SetDIBits(CBitmap& bitmap, int startScan, int lines, const void* bits, const BITMAPINFO& info)
{
    BITMAPINFO part = info;
    startScan = std::max(0, startScan);
    lines = std::min(lines, bitmap.Height() - startScan);
    // The header's width must equal the bitmap's; only the row count may differ, and it is clipped
    // as in GetDIBits.
    if (lines <= 0 || info.bmiHeader.biWidth != bitmap.Width()) return 0;
    part.bmiHeader.biHeight = lines;
    gdi::PixelView src = gdi::ViewOfDib(part, bits);
    if (!src.Valid()) return 0;
    gdi::PixelView dst = gdi::ViewOf(bitmap);
    gdi::BlitState st;
    st.stretchMode = COLORONCOLOR;
    const int top = bitmap.Height() - startScan - lines;
    if (!gdi::Blit(dst, CRect(0, top, src.width, top + lines), &src, CRect(0, 0, src.width, lines), SRCCOPY, st)) return 0;
    return lines;
}
