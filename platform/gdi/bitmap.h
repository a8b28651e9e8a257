// Memory bitmaps of the drawing layer.
//
// A CBitmap owns its pixels. Every bitmap is stored the way a device-independent bitmap is:
// rows bottom-up (the first row in memory is the bottom row of the picture), each padded to a
// multiple of 4 bytes; 24-bit pixels are blue, green, red; 32-bit pixels blue, green, red and
// one unused byte; 1, 4 and 8-bit pixels index a colour table (the most significant bits hold
// the leftmost pixel).
//
// Kinds:
//  - DIB sections (CreateDIBSection, CreateDIB24): 1, 4, 8, 24 or 32 bits with a colour table
//    for the first three. Their pixels are reachable through Bits() (the "bmBits" of GetObject).
//  - Monochrome bitmaps (CreateBitmap): 1 bit, no colour table of their own. Drawn onto a colour
//    target, bit 0 takes the target's text colour and bit 1 its background colour; a colour
//    source drawn onto one gives 1 where it equals the source context's background colour.
//    Masks are of this kind (1 = shown, 0 = transparent).
//  - Screen-compatible bitmaps (CreateCompatibleBitmap): 32 bits, no table; windows convert
//    them to a QImage when they paint (ToQImage).
//
// Ownership: BitmapPtr is THE handle type for pictures and masks. It owns the bitmap and frees
// it when it goes out of scope; hand it on with std::move. Functions that only look at or draw
// into a bitmap take CBitmap& / const CBitmap& (or CBitmap* where "none" is allowed); a
// function that returns a BitmapPtr gives the bitmap to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gditypes.h"

class CBitmap;
using BitmapPtr = std::unique_ptr<CBitmap>;

// Largest pixel store a bitmap may have (bytes); bigger requests fail (null), so that a file
// header claiming an absurd size cannot exhaust memory.
constexpr std::int64_t kMaxBitmapBytes = std::int64_t(1) << 30;

class CBitmap {
public:
    enum class Kind { DIBSection, Monochrome, Compatible };

    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;
    ~CBitmap();

    Kind GetKind() const { return m_kind; }
    bool IsDIBSection() const { return m_kind == Kind::DIBSection; }
    bool IsMonochromeDevice() const { return m_kind == Kind::Monochrome; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitCount() const { return m_bitCount; }
    int Stride() const { return m_stride; }
    std::size_t ImageSize() const { return std::size_t(m_stride) * std::size_t(m_height); }

    std::uint8_t* Bits() { return m_bits; }
    const std::uint8_t* Bits() const { return m_bits; }
    // Row y counted from the top of the picture.
    std::uint8_t* RowFromTop(int y) { return m_bits + std::size_t(m_height - 1 - y) * m_stride; }
    const std::uint8_t* RowFromTop(int y) const { return m_bits + std::size_t(m_height - 1 - y) * m_stride; }

    // Colour table (1, 4 and 8-bit DIB sections; black and white for monochrome bitmaps).
    std::vector<RGBQUAD>& Colors() { return m_colors; }
    const std::vector<RGBQUAD>& Colors() const { return m_colors; }

    BITMAP Describe() const;

private:
    friend BitmapPtr NewBitmap(Kind, int, int, int);
    CBitmap() = default;

    Kind m_kind = Kind::DIBSection;
    int m_width = 0;
    int m_height = 0;
    int m_bitCount = 0;
    int m_stride = 0;
    std::uint8_t* m_bits = nullptr;  // calloc'd: pages of a large empty bitmap stay untouched
    std::vector<RGBQUAD> m_colors;
};

// Allocates a zeroed bitmap of the given kind; null when the size is not positive, the depth is
// not 1, 4, 8, 24 or 32, the store would exceed kMaxBitmapBytes, or memory runs out.
BitmapPtr NewBitmap(CBitmap::Kind kind, int width, int height, int bitCount);

// A DIB section from a header (positive height, BI_RGB, or BI_BITFIELDS with the standard
// 0xFF0000/0xFF00/0xFF masks at 32 bits) and its colour table (missing entries are black).
// Pixels start zero. Null when the header describes something else.
BitmapPtr CreateDIBSection(const BITMAPINFO& info);
// A 24-bit DIB section, pixels zero (black).
BitmapPtr CreateDIB24(int width, int height);
// A monochrome bitmap, all bits 0 (black).
BitmapPtr CreateBitmap(int width, int height);
// A screen-compatible (32-bit) bitmap, pixels zero (black).
BitmapPtr CreateCompatibleBitmap(int width, int height);

BITMAP GetObject(const CBitmap& bitmap);

// Reads rows of a bitmap in the format the header asks for (1, 4, 8, 24 or 32 bits; BI_RGB).
// With bits == null only completes the header (size image, colour count) and the colour table.
// Otherwise converts `lines` rows starting at `startScan` (counted from the bottom) into
// `bits`, which must hold DibStride(width, bitCount) * lines bytes, and fills the colour table:
// the bitmap's own table when the depths agree, black and white for 1 bit, else a halftone
// table. Returns the number of rows copied (0 on failure).
int GetDIBits(const CBitmap& bitmap, int startScan, int lines, void* bits, BITMAPINFO& info);
// Writes rows given in a device-independent format into a bitmap (colours converted to the
// bitmap's format); `bits` holds `lines` rows starting at row `startScan` from the bottom.
// Returns the number of rows written.
int SetDIBits(CBitmap& bitmap, int startScan, int lines, const void* bits, const BITMAPINFO& info);

// Colour tables used for conversions.
const std::vector<RGBQUAD>& MonochromeTable();  // black, white
const std::vector<RGBQUAD>& HalftoneTable();    // 256 entries: a 6x6x6 cube and greys
const std::vector<RGBQUAD>& Vga16Table();       // the 16 standard colours

// Row helpers for sub-byte formats (most significant bits first).
inline int GetBit(const std::uint8_t* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }
inline void SetBit(std::uint8_t* row, int x, int v)
{
    const std::uint8_t m = std::uint8_t(0x80 >> (x & 7));
    row[x >> 3] = v ? std::uint8_t(row[x >> 3] | m) : std::uint8_t(row[x >> 3] & ~m);
}
inline int GetNibble(const std::uint8_t* row, int x) { return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4); }
inline void SetNibble(std::uint8_t* row, int x, int v)
{
    std::uint8_t& b = row[x >> 1];
    b = (x & 1) ? std::uint8_t((b & 0xF0) | (v & 0x0F)) : std::uint8_t((b & 0x0F) | ((v & 0x0F) << 4));
}
