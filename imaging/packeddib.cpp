/*
 * Implements CPackedDIB as one block holding the header, the colour table and bottom-up pixel
 * rows, with m_bits pointing just past the table. Create lays that block out; Width, Height,
 * BitCount and Stride re-read the header on every call, and RowFromTop turns a top-down y into a
 * row address. Compose and ComposeNearest both go through Draw, which clips the rectangles in
 * 64-bit arithmetic and then samples by the nearest or the bilinear rule, reading sources and
 * masks of any depth through PixelReader. Draw, BlendByCoverage, FillRect and Rotate act only on
 * 24-bit blocks, and StretchToDC enlarges beyond 8 times itself before handing rows to the device.
 */
#include "imaging/packeddib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Writes the caption as one line to standard error; g_notice is shared by every CPackedDIB and is
// replaced only through SetMemoryNotice.
void DefaultNotice(const char* caption) { std::fprintf(stderr, "%s\n", caption); }
void (*g_notice)(const char*) = DefaultNotice;

// Colour table size: 2, 16 or 256 entries for 1, 4 or 8 bits, and 0 for deeper pixels, which carry
// their colours themselves.
int TableEntries(int bitCount) { return bitCount <= 8 ? 1 << bitCount : 0; }

// Copies the header out with memcpy, so the byte block needs no alignment for BITMAPINFOHEADER and
// no aliasing rule is broken.
BITMAPINFOHEADER HeaderOf(const std::uint8_t* block)
{
    BITMAPINFOHEADER h;
    std::memcpy(&h, block, sizeof h);
    return h;
}

// Exact unsigned division by a fixed divisor for numerators below 2^24 (Granlund-Montgomery).
class Divider {
public:
    // With l the smallest power of two not below d, the shift is 24 + l and the multiplier is
    // 2^shift / d rounded up. Example d = 3: l = 2, shift 26, m = 22369622; n = 9 gives 9 *
    // 22369622 >> 26 = 3. For d = 1 the shift is 24 and m = 2^24, returning n unchanged.
    explicit Divider(std::uint32_t d) : m_d(d)
    {
        if (d == 0 || d >= (1u << 24)) return;
        int l = 0;
        while ((1ull << l) < d) ++l;
        m_shift = 24 + l;
        m_m = ((1ull << m_shift) + d - 1) / d;
    }
    // A zero shift marks a divisor the constructor did not prepare, which falls back to ordinary
    // division.
    std::uint32_t operator()(std::uint32_t n) const
    {
        return m_shift ? std::uint32_t((std::uint64_t(n) * m_m) >> m_shift) : n / m_d;
    }

private:
    std::uint32_t m_d;
    std::uint64_t m_m = 0;
    int m_shift = 0;
};

// Reads source and mask pixels of any supported depth (y from the top).
struct PixelReader {
    // Draw builds readers on null for an absent source or an unusable mask, and its mode checks
    // never read through those.
    const CPackedDIB* dib = nullptr;
    int bitCount = 0;
    const RGBQUAD* table = nullptr;

    explicit PixelReader(const CPackedDIB* d) : dib(d)
    {
        if (!d) return;
        bitCount = d->BitCount();
        // The table is taken to follow a BITMAPINFOHEADER-sized header directly, as Create writes
        // it.
        if (bitCount <= 8) table = reinterpret_cast<const RGBQUAD*>(d->Block() + sizeof(BITMAPINFOHEADER));
    }
    // Blue, green, red.
    void Get(int x, int y, std::uint8_t* out) const
    {
        const std::uint8_t* row = dib->RowFromTop(y);
        switch (bitCount) {
        // 32-bit pixels copy their first three bytes and skip the fourth; 1-bit pixels become
        // black or white from the bit alone, without the table.
        case 24: std::memcpy(out, row + std::size_t(x) * 3, 3); return;
        case 32: std::memcpy(out, row + std::size_t(x) * 4, 3); return;
        case 1: out[0] = out[1] = out[2] = GetBit(row, x) ? 255 : 0; return;
        default: {
            // 4 and 8-bit pixels are indices into the colour table read in the constructor.
            const int i = bitCount == 4 ? GetNibble(row, x) : row[x];
            out[0] = table[i].rgbBlue; out[1] = table[i].rgbGreen; out[2] = table[i].rgbRed;
        }
        }
    }
    // A pixel counts as set when any of its blue, green or red bytes is nonzero. 1-bit masks use
    // the raw bit, while 4 and 8-bit masks go through the table, so an index whose table colour is
    // black reads as clear.
    bool Set(int x, int y) const
    {
        const std::uint8_t* row = dib->RowFromTop(y);
        switch (bitCount) {
        case 1: return GetBit(row, x);
        case 24: { const std::uint8_t* p = row + std::size_t(x) * 3; return p[0] | p[1] | p[2]; }
        case 32: { const std::uint8_t* p = row + std::size_t(x) * 4; return p[0] | p[1] | p[2]; }
        default: { std::uint8_t c[3]; Get(x, y, c); return c[0] | c[1] | c[2]; }
        }
    }
};

// Rectangles may span the whole int range: products of two extents need more than 64 bits.
using Wide = __int128;

// The quotient truncates toward zero; Draw passes only positive divisors (clipped extents and
// NearestOffset's d - 1 with d > 1).
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) { return std::int64_t(Wide(a) * b / c); }

// Source coordinate of destination offset i under the nearest rule; a one-pixel destination
// samples the middle of the source instead of dividing by zero.
std::int64_t NearestOffset(std::int64_t i, std::int64_t s, std::int64_t d) { return d > 1 ? MulDiv(i, s - 1, d - 1) : (s - 1) / 2; }

}  // namespace

// A null notice restores the default rather than leaving no handler.
void CPackedDIB::SetMemoryNotice(void (*notice)(const char*)) { g_notice = notice ? notice : DefaultNotice; }

// Example: an 8-bit header of 40 bytes with biClrUsed 0 gives 40 + 1024 = 1064; with biClrUsed 16
// it gives 40 + 64 = 104. The 36-byte minimum makes sure the header reaches biClrUsed, which
// occupies bytes 32 to 35.
std::size_t CPackedDIB::PixelOffset(const BITMAPINFOHEADER& h)
{
    if (h.biClrUsed != 0 && h.biSize >= 36) return h.biSize + 4 * std::size_t(h.biClrUsed);
    switch (h.biBitCount) {
    case 1: return h.biSize + 8;
    case 4: return h.biSize + 64;
    case 8: return h.biSize + 1024;
    case 16: case 32: return h.biSize + (h.biCompression == BI_BITFIELDS ? 12 : 0);
    default: return h.biSize;
    }
}

bool CPackedDIB::Create(int width, int height, int bitCount) { return Create(width, height, bitCount, true); }

bool CPackedDIB::Create(int width, int height, int bitCount, bool white)
{
    Free();
    // Only positive sizes are accepted, so bottom-up rows are the only layout this class makes.
    if (width <= 0 || height <= 0 || (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)) return false;
    const std::int64_t stride = DibStride(width, bitCount);
    // Comparing against the limit divided by height rejects oversized blocks without first forming
    // a product that could overflow.
    if (stride > kMaxBitmapBytes / height) return false;
    const std::size_t imageSize = std::size_t(stride) * std::size_t(height);
    // The pixels start after the header and table: 40 bytes for 24 bits, 40 + 1024 for 8 bits.
    const std::size_t offset = sizeof(BITMAPINFOHEADER) + 4 * std::size_t(TableEntries(bitCount));
    // The nothrow form turns an allocation failure into a false return instead of an exception;
    // the earlier Free already left the object empty.
    m_block.reset(new (std::nothrow) std::uint8_t[offset + imageSize]);
    if (!m_block) return false;
    m_blockSize = offset + imageSize;
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = std::uint16_t(bitCount);
    h.biSizeImage = std::uint32_t(imageSize);
    h.biXPelsPerMeter = h.biYPelsPerMeter = 12047;
    std::memcpy(m_block.get(), &h, sizeof h);
    if (bitCount <= 8) {
        // The 1-bit table is monochrome, the 4-bit table VGA16 and the 8-bit table halftone;
        // FromBitmap may overwrite it afterwards.
        const std::vector<RGBQUAD>& t = bitCount == 1 ? MonochromeTable() : bitCount == 4 ? Vga16Table() : HalftoneTable();
        std::memcpy(m_block.get() + sizeof h, t.data(), 4 * std::size_t(TableEntries(bitCount)));
    }
    m_bits = m_block.get() + offset;
    if (white) {
        std::memset(m_bits, 0xFF, imageSize);
    } else {
        // Rows are written whole by the caller; only the padding is cleared here.
        const std::size_t used = (std::size_t(width) * bitCount + 7) / 8;
        if (used < std::size_t(stride))
            for (int y = 0; y < height; ++y) std::memset(m_bits + std::size_t(y) * stride + used, 0, std::size_t(stride) - used);
    }
    return true;
}

bool CPackedDIB::FromBitmap(const CBitmap& bitmap, int bitCount)
{
    // Create whitens the block first, so rows GetDIBits does not fill stay white; on a short row
    // count false is returned with the block still allocated.
    if (!Create(bitmap.Width(), bitmap.Height(), bitCount)) return false;
    BITMAPINFO info;
    info.bmiHeader.biBitCount = std::uint16_t(bitCount);
    if (GetDIBits(bitmap, 0, bitmap.Height(), m_bits, info) != bitmap.Height()) return false;
    // The table GetDIBits reports replaces the built-in one, so the indices it wrote match their
    // colours.
    if (bitCount <= 8)
        std::memcpy(m_block.get() + sizeof(BITMAPINFOHEADER), info.bmiColors.data(), 4 * std::size_t(TableEntries(bitCount)));
    return true;
}

// An empty object yields a default-constructed BITMAPINFO; colours are copied only for depths that
// have a table.
BITMAPINFO CPackedDIB::Info() const
{
    BITMAPINFO info;
    if (!m_block) return info;
    info.bmiHeader = HeaderOf(m_block.get());
    const int n = TableEntries(info.bmiHeader.biBitCount);
    const auto* t = reinterpret_cast<const RGBQUAD*>(m_block.get() + sizeof(BITMAPINFOHEADER));
    if (n) info.bmiColors.assign(t, t + n);
    return info;
}

BitmapPtr CPackedDIB::ToCompatibleBitmap() const
{
    if (!m_block) return nullptr;
    BitmapPtr b = CreateCompatibleBitmap(Width(), Height());
    // Anything other than every row converted counts as failure and the bitmap is dropped.
    if (!b || SetDIBits(*b, 0, Height(), m_bits, Info()) != Height()) return nullptr;
    return b;
}

BitmapPtr CPackedDIB::ToDIBSection() const
{
    if (!m_block) return nullptr;
    BITMAPINFO info = Info();
    BitmapPtr b = CreateDIBSection(info);
    if (!b) return nullptr;
    // Copies the smaller of the section's image size and this block's pixel size, so neither
    // buffer is read or written past its end.
    std::memcpy(b->Bits(), m_bits, std::min(b->ImageSize(), std::size_t(Stride()) * std::size_t(Height())));
    return b;
}

// Only the pixel block is released; the lookup tables from SetTables stay.
void CPackedDIB::Free()
{
    m_block.reset();
    m_blockSize = 0;
    m_bits = nullptr;
}

int CPackedDIB::Width() const { return m_block ? HeaderOf(m_block.get()).biWidth : 0; }
int CPackedDIB::Height() const { return m_block ? HeaderOf(m_block.get()).biHeight : 0; }
int CPackedDIB::BitCount() const { return m_block ? HeaderOf(m_block.get()).biBitCount : 0; }
// The stride is derived from width and depth each time rather than stored.
int CPackedDIB::Stride() const { return m_block ? int(DibStride(Width(), BitCount())) : 0; }

void CPackedDIB::BlendByCoverage(const CRect& dst, const CPackedDIB* src, COLORREF color, const CPackedDIB& coverage)
{
    // Inclusive extents taken in 64 bits; the destination rectangle must match the coverage (and
    // any source) size exactly or nothing is drawn.
    const std::int64_t w = std::int64_t(dst.right) - dst.left + 1, h = std::int64_t(dst.bottom) - dst.top + 1;
    if (BitCount() != 24 || coverage.BitCount() != 24 || w != coverage.Width() || h != coverage.Height() ||
        (src && (src->BitCount() != 24 || w != src->Width() || h != src->Height())))
        return;
    const std::uint8_t solid[3] = {std::uint8_t(GetBValue(color)), std::uint8_t(GetGValue(color)), std::uint8_t(GetRValue(color))};
    // x0, y0 skip the part of the rectangle left of or above the bitmap; x1, y1 stop at its right
    // and bottom edges, leaving an empty loop when the rectangle lies wholly outside.
    const std::int64_t x0 = std::max<std::int64_t>(0, -std::int64_t(dst.left)), y0 = std::max<std::int64_t>(0, -std::int64_t(dst.top));
    const std::int64_t x1 = std::min<std::int64_t>(w, Width() - std::int64_t(dst.left));
    const std::int64_t y1 = std::min<std::int64_t>(h, Height() - std::int64_t(dst.top));
    for (std::int64_t j = y0; j < y1; ++j) {
        std::uint8_t* out = RowFromTop(int(dst.top + j)) + (dst.left + x0) * 3;
        const std::uint8_t* in = src ? src->RowFromTop(int(j)) + x0 * 3 : solid;
        // A step of 0 reuses the solid colour for every pixel when there is no source picture.
        const std::ptrdiff_t step = src ? 3 : 0;
        const std::uint8_t* a = coverage.RowFromTop(int(j)) + x0 * 3;
        for (std::int64_t i = x0; i < x1; ++i, out += 3, in += step, a += 3) {
            // Only the first (blue) byte of each coverage pixel is read.
            const int k = a[0];
            if (k == 0) continue;
            if (k == 255) { std::memcpy(out, in, 3); continue; }
            // Rounded mix: k = 128, source 255 over 0 gives (32640 + 127) / 255 = 128.
            for (int c = 0; c < 3; ++c) out[c] = std::uint8_t((in[c] * k + out[c] * (255 - k) + 127) / 255);
        }
    }
}

bool CPackedDIB::ComposeNearest(const CRect& dst, const CPackedDIB* src, const CRect& srcRect)
{
    return Draw(dst, src, srcRect, kNoColor, ComposeMode::Source, nullptr, true);
}

bool CPackedDIB::Compose(const CRect& dst, const CPackedDIB* src, const CRect& srcRect, COLORREF color,
                         ComposeMode mode, const CPackedDIB* mask)
{
    return Draw(dst, src, srcRect, color, mode, mask, false);
}

bool CPackedDIB::Draw(const CRect& dst, const CPackedDIB* src, const CRect& srcRect, COLORREF color, ComposeMode mode,
                      const CPackedDIB* mask, bool forceNearest)
{
    if (!m_block || BitCount() != 24) return true;
    if (src && src->IsEmpty()) src = nullptr;
    if (mask && mask->IsEmpty()) mask = nullptr;
    if (!src && !mask) return true;
    // Without a source the mask supplies the size that rectangles are clipped against.
    const int srcW = src ? src->Width() : mask->Width(), srcH = src ? src->Height() : mask->Height();
    const bool useMask = mode != ComposeMode::Source && mask && mask->Width() == srcW && mask->Height() == srcH;
    if (mode == ComposeMode::MaskedSource && !useMask) mode = ComposeMode::Source;  // an unusable mask is ignored
    // Source and MaskedSource need a source; FillOutsideMask needs a usable mask but no source.
    if ((mode != ComposeMode::FillOutsideMask && !src) || (mode == ComposeMode::FillOutsideMask && !useMask)) return true;

    // Extents are formed in 64 bits so right - left + 1 cannot overflow at the ends of the int
    // range.
    std::int64_t dw = std::int64_t(dst.right) - dst.left + 1, dh = std::int64_t(dst.bottom) - dst.top + 1;
    std::int64_t sw = std::int64_t(srcRect.right) - srcRect.left + 1, sh = std::int64_t(srcRect.bottom) - srcRect.top + 1;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return true;
    const std::int64_t W = Width(), H = Height();
    // Clip at the right and bottom of the destination, then of the source, scaling the other.
    if (dst.left + dw > W) { const std::int64_t n = W - dst.left; if (n <= 0) return true; sw = MulDiv(sw, n, dw); dw = n; }
    if (dst.top + dh > H) { const std::int64_t n = H - dst.top; if (n <= 0) return true; sh = MulDiv(sh, n, dh); dh = n; }
    if (sw <= 0 || sh <= 0) return true;
    if (srcRect.left + sw > srcW) { const std::int64_t n = srcW - srcRect.left; if (n <= 0) return true; dw = MulDiv(dw, n, sw); sw = n; }
    if (srcRect.top + sh > srcH) { const std::int64_t n = srcH - srcRect.top; if (n <= 0) return true; dh = MulDiv(dh, n, sh); sh = n; }
    if (dw <= 0 || dh <= 0) return true;

    // One matching axis makes the whole draw nearest, e.g. 100 to 100 across with 50 to 75 down.
    const bool nearest = forceNearest || dw == sw || dh == sh;
    const PixelReader pic(src), msk(useMask ? mask : nullptr);
    const std::uint8_t fill[3] = {std::uint8_t(GetBValue(color)), std::uint8_t(GetGValue(color)), std::uint8_t(GetRValue(color))};
    // Destination offsets inside the bitmap (the rectangle may start left of or above it); the
    // clipping above keeps the rest inside, so the tables below hold no more than W columns.
    const std::int64_t i0 = std::max<std::int64_t>(0, -std::int64_t(dst.left)), j0 = std::max<std::int64_t>(0, -std::int64_t(dst.top));
    if (i0 >= dw || j0 >= dh) return true;
    const std::size_t n = std::size_t(dw - i0);  // columns drawn; column i is entry i - i0

    if (nearest) {
        std::vector<std::int64_t> cols(n);
        // NearestOffset maps the end pixels onto each other: s = 5, d = 9 sends i = 4 to 2 and i =
        // 8 to 4.
        for (std::int64_t i = i0; i < dw; ++i) cols[std::size_t(i - i0)] = srcRect.left + NearestOffset(i, sw, dw);
        // A 24-bit source in Source mode is copied byte for byte without going through
        // PixelReader.
        const bool fast24 = mode == ComposeMode::Source && src && src->BitCount() == 24;
        for (std::int64_t j = j0; j < dh; ++j) {
            const std::int64_t sy = srcRect.top + NearestOffset(j, sh, dh);
            // Source rows or columns outside the picture, from a negative srcRect origin, leave
            // those destination pixels unchanged.
            if (sy < 0 || sy >= srcH) continue;
            std::uint8_t* out = RowFromTop(int(dst.top + j)) + (dst.left + i0) * 3;
            const std::uint8_t* srow = fast24 ? src->RowFromTop(int(sy)) : nullptr;
            for (std::size_t k = 0; k < n; ++k, out += 3) {
                const std::int64_t sx = cols[k];
                if (sx < 0 || sx >= srcW) continue;
                if (fast24) { std::memcpy(out, srow + sx * 3, 3); continue; }
                if (mode == ComposeMode::Source) pic.Get(int(sx), int(sy), out);
                else if (mode == ComposeMode::MaskedSource) { if (msk.Set(int(sx), int(sy))) pic.Get(int(sx), int(sy), out); }
                else if (!msk.Set(int(sx), int(sy))) std::memcpy(out, fill, 3);
            }
        }
        return true;
    }

    // Bilinear: weights fx/Dx across, fy/Dy down, all integer.
    const std::uint32_t Dx = std::uint32_t(dw - 1), Dy = std::uint32_t(dh - 1);
    // A zero denominator is replaced by 1 only for constructing the Divider; the Dx == 0 and Dy ==
    // 0 paths never divide.
    const Divider divX(Dx ? Dx : 1), divY(Dy ? Dy : 1);
    struct Col { std::int64_t x; std::uint32_t f; };
    std::vector<Col> cols(n);
    for (std::int64_t i = i0; i < dw; ++i)
        cols[std::size_t(i - i0)] = Dx ? Col{srcRect.left + MulDiv(i, sw - 1, Dx), std::uint32_t(Wide(i) * (sw - 1) % Dx)}
                                       : Col{srcRect.left + (sw - 1) / 2, 0};
    // Only when every column lies in the source may the whole-row loop below skip per-column
    // checks.
    const bool columnsInside = std::all_of(cols.begin(), cols.end(), [&](const Col& c) { return c.x >= 0 && c.x < srcW; });
    // Each source row is interpolated across once (rows repeat when enlarging), then blended down.
    struct Across {
        // y = -1 marks a buffer that holds no row yet.
        std::int64_t y = -1;
        std::vector<std::uint8_t> v;
    };
    Across upper, lower;
    const bool direct = src && src->BitCount() == 24;
    auto across = [&](Across& a, std::int64_t y) {
        a.y = y;
        a.v.resize(n * 3);
        const std::uint8_t* row = direct ? src->RowFromTop(int(y)) : nullptr;
        for (std::size_t k = 0; k < n; ++k) {
            const Col c = cols[k];
            if (c.x < 0 || c.x >= srcW) continue;
            // The last source column pairs with itself, so the right edge repeats rather than
            // reading past the row.
            const std::int64_t x1 = c.x + 1 < srcW ? c.x + 1 : c.x;
            std::uint8_t p0[3], p1[3];
            if (direct) {
                std::memcpy(p0, row + c.x * 3, 3);
                std::memcpy(p1, row + x1 * 3, 3);
            } else {
                pic.Get(int(c.x), int(y), p0);
                pic.Get(int(x1), int(y), p1);
            }
            std::uint8_t* o = &a.v[k * 3];
            // Example: p0 = 0, p1 = 255, Dx = 4, f = 1 gives (0 * 3 + 255 * 1) / 4 = 63. The
            // numerator is at most 255 * Dx.
            for (int k = 0; k < 3; ++k) o[k] = std::uint8_t(Dx ? divX(p0[k] * (Dx - c.f) + p1[k] * c.f) : p0[k]);
        }
    };
    for (std::int64_t j = j0; j < dh; ++j) {
        const std::int64_t sy = Dy ? srcRect.top + MulDiv(j, sh - 1, Dy) : srcRect.top + (sh - 1) / 2;
        const std::uint32_t fy = Dy ? std::uint32_t(Wide(j) * (sh - 1) % Dy) : 0;
        if (sy < 0 || sy >= srcH) continue;
        const std::int64_t sy1 = sy + 1 < srcH ? sy + 1 : sy;
        if (src) {  // FillOutsideMask paints a colour and needs no source pixels
            // Moving down one source row turns the old lower row into the upper one, and while
            // enlarging successive j share a row, so each source row is interpolated at most once
            // per pass.
            if (upper.y != sy) {
                if (lower.y == sy) std::swap(upper, lower);
                else across(upper, sy);
            }
            if (lower.y != sy1) across(lower, sy1);
        } else {
            // The buffers are only sized: FillOutsideMask writes the fill colour or skips the
            // pixel before anything reads them.
            upper.v.resize(n * 3);
            lower.v.resize(n * 3);
        }
        std::uint8_t* out = RowFromTop(int(dst.top + j)) + (dst.left + i0) * 3;
        const std::uint8_t* top = upper.v.data();
        const std::uint8_t* bottom = lower.v.data();
        // Dy below 2^16 keeps 255 * Dy below 2^24, which the rounding argument requires.
        if (mode == ComposeMode::Source && columnsInside && Dy && Dy < (1u << 16)) {
            // (bottom * fy + top * (Dy - fy)) / Dy over the whole row. The numerator stays below
            // 2^24, so the product with the reciprocal is within 1e-13 of the quotient and at
            // least 1 / Dy away from the next integer: adding 1e-7 then truncating is exact.
            const double inv = 1.0 / Dy;
            const std::uint32_t wy = Dy - fy;
            for (std::size_t b = 0; b < n * 3; ++b)
                out[b] = std::uint8_t(double(bottom[b] * fy + top[b] * wy) * inv + 1e-7);
            continue;
        }
        for (std::size_t k = 0; k < n; ++k, out += 3, top += 3, bottom += 3) {
            const Col c = cols[k];
            if (c.x < 0 || c.x >= srcW) continue;
            if (mode != ComposeMode::Source) {
                const std::int64_t sx1 = c.x + 1 < srcW ? c.x + 1 : c.x;
                // A pixel counts as masked only when all four source pixels blended into it are
                // set, so pixels on the mask edge count as clear: FillOutsideMask paints them and
                // MaskedSource leaves them.
                const bool set = msk.Set(int(c.x), int(sy)) && msk.Set(int(sx1), int(sy)) && msk.Set(int(c.x), int(sy1)) &&
                                 msk.Set(int(sx1), int(sy1));
                if (mode == ComposeMode::FillOutsideMask) { if (!set) std::memcpy(out, fill, 3); continue; }
                if (!set) continue;
            }
            // A one-row destination copies the upper row without a vertical blend.
            if (!Dy) { std::memcpy(out, top, 3); continue; }
            for (int k = 0; k < 3; ++k) out[k] = std::uint8_t(divY(bottom[k] * fy + top[k] * (Dy - fy)));
        }
    }
    return true;
}

void CPackedDIB::FillRect(const CRect& rect, COLORREF color)
{
    if (!m_block || BitCount() != 24) return;
    // Clamps the rectangle to the bitmap before checking that anything is left to paint.
    const int l = std::max(rect.left, 0), t = std::max(rect.top, 0);
    const int r = std::min(rect.right, Width() - 1), b = std::min(rect.bottom, Height() - 1);
    if (r <= l || b <= t) return;
    const std::uint8_t px[3] = {std::uint8_t(GetBValue(color)), std::uint8_t(GetGValue(color)), std::uint8_t(GetRValue(color))};
    for (int y = t; y <= b; ++y) {
        std::uint8_t* p = RowFromTop(y) + std::size_t(l) * 3;
        for (int x = l; x <= r; ++x, p += 3) std::memcpy(p, px, 3);
    }
}

PackedDIBPtr CPackedDIB::Rotate(int angle, bool mirror) const
{
    // Only 24-bit pictures and quarter angles are turned; others return null without calling the
    // notice.
    if (!m_block || BitCount() != 24) return nullptr;
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return nullptr;
    const int W = Width(), H = Height();
    const bool swap = angle == 90 || angle == 270;
    auto out = std::make_unique<CPackedDIB>();
    // Pixels are left unwhitened because every one is written below, and Create has already
    // cleared the row padding.
    if (!out->Create(swap ? H : W, swap ? W : H, 24, false)) {
        g_notice("No Enougth Memory");
        return nullptr;
    }
    const int OW = out->Width(), OH = out->Height();
    // 180 degrees writes rows in reverse order and reverses the pixels within each row.
    if (angle == 0 || angle == 180) {
        for (int y = 0; y < H; ++y) {
            const std::uint8_t* in = RowFromTop(y);
            std::uint8_t* o = out->RowFromTop(angle == 180 ? H - 1 - y : y);
            if (angle == 0) std::memcpy(o, in, std::size_t(W) * 3);
            else for (int x = 0; x < W; ++x) std::memcpy(o + std::size_t(W - 1 - x) * 3, in + std::size_t(x) * 3, 3);
        }
    } else {
        // Quarter turns in tiles, so that both pictures are walked in cache-sized pieces.
        constexpr int T = 64;
        // Caches up to T source row pointers so that each tile's column walk does no row
        // arithmetic.
        const std::uint8_t* rows[T];
        for (int ty = 0; ty < H; ty += T) {
            const int th = std::min(T, H - ty);
            for (int k = 0; k < th; ++k) rows[k] = RowFromTop(ty + k);
            for (int tx = 0; tx < W; tx += T) {
                const int tw = std::min(T, W - tx);
                for (int x = tx; x < tx + tw; ++x) {
                    // 90: (x, y) -> (H - 1 - y, x); 270: (x, y) -> (y, W - 1 - x).
                    std::uint8_t* d = out->RowFromTop(angle == 90 ? x : W - 1 - x);
                    const std::ptrdiff_t step = angle == 90 ? -3 : 3;
                    // For 90 degrees the destination column starts at H - 1 - ty and steps left: H
                    // = 100, ty = 64 writes columns 35 down to 0. For 270 it starts at ty and
                    // steps right.
                    std::uint8_t* dp = d + std::size_t(angle == 90 ? H - 1 - ty : ty) * 3;
                    const std::size_t sx = std::size_t(x) * 3;
                    for (int k = 0; k < th; ++k, dp += step) {
                        const std::uint8_t* sp = rows[k] + sx;
                        dp[0] = sp[0];
                        dp[1] = sp[1];
                        dp[2] = sp[2];
                    }
                }
            }
        }
    }
    // The mirror reverses each row of the turned result in place, so it follows the rotation.
    if (mirror) {
        for (int y = 0; y < OH; ++y) {
            std::uint8_t* row = out->RowFromTop(y);
            for (int a = 0, b = OW - 1; a < b; ++a, --b)
                for (int k = 0; k < 3; ++k) std::swap(row[std::size_t(a) * 3 + k], row[std::size_t(b) * 3 + k]);
        }
    }
    return out;
}

bool CPackedDIB::StretchToDC(CDC& dc, const CRect& dst, const CRect* src, std::uint32_t rop) const
{
    if (!m_block) return false;
    dc.SetStretchBltMode(COLORONCOLOR);
    // Without a source rectangle the whole picture, in inclusive form, is drawn.
    const CRect s = src ? *src : CRect(0, 0, Width() - 1, Height() - 1);
    const std::int64_t dw64 = std::int64_t(dst.right) - dst.left + 1, dh64 = std::int64_t(dst.bottom) - dst.top + 1;
    const std::int64_t sw64 = std::int64_t(s.right) - s.left + 1, sh64 = std::int64_t(s.bottom) - s.top + 1;
    // The device takes the right and bottom edges exclusive, as ints.
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // All extents must fit an int and the right and bottom edges must stay below INT_MAX, so that
    // right + 1 still fits.
    if (dw64 <= 0 || dh64 <= 0 || sw64 <= 0 || sh64 <= 0 || std::int64_t(dst.right) >= kMax || std::int64_t(dst.bottom) >= kMax ||
        sw64 > kMax || sh64 > kMax || std::int64_t(s.right) >= kMax || std::int64_t(s.bottom) >= kMax || dw64 > kMax || dh64 > kMax)
        return false;
    const int dw = int(dw64), dh = int(dh64), sw = int(sw64), sh = int(sh64);
    // Up to 8 times per axis the device scales; e.g. 100 source columns onto 900 exceeds 800 and
    // is built here.
    if (std::int64_t(dw) <= 8 * std::int64_t(sw) && std::int64_t(dh) <= 8 * std::int64_t(sh))
        return dc.StretchDIBits(dst.left, dst.top, dw, dh, s.left, s.top, sw, sh, m_bits, Info(), rop) != 0;
    // The enlargement is built at the full destination size as a white 24-bit block, so its memory
    // grows with dw * dh, and a failed Create returns false.
    CPackedDIB big;
    if (!big.Create(dw, dh, 24)) return false;
    big.ComposeNearest(CRect(0, 0, dw - 1, dh - 1), this, s);
    return dc.StretchDIBits(dst.left, dst.top, dw, dh, 0, 0, dw, dh, big.m_bits, big.Info(), rop) != 0;
}

void CPackedDIB::SetTables(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue)
{
    // A null array leaves that channel's table as it was; a table is allocated on first use and
    // takes 256 bytes from the array. m_tablesApplied is not changed here.
    auto copy = [](std::unique_ptr<std::array<std::uint8_t, 256>>& t, const std::uint8_t* v) {
        if (!v) return;
        if (!t) t = std::make_unique<std::array<std::uint8_t, 256>>();
        std::memcpy(t->data(), v, 256);
    };
    copy(m_red, red);
    copy(m_green, green);
    copy(m_blue, blue);
}
