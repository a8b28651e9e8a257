// Record layouts and constants of the drawing layer: bitmap descriptions, the header of
// device-independent bitmaps (the on-disk and packed-block layout), raster operation codes,
// stretch modes, text and region flags. These are our own definitions of the classic values,
// kept so that stored files and the behaviour described by the design carry over unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

struct RGBQUAD {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
    friend constexpr bool operator==(const RGBQUAD&, const RGBQUAD&) = default;
};
static_assert(sizeof(RGBQUAD) == 4);

constexpr COLORREF ColorOf(RGBQUAD q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }
constexpr RGBQUAD QuadOf(COLORREF c)
{
    return {std::uint8_t(GetBValue(c)), std::uint8_t(GetGValue(c)), std::uint8_t(GetRValue(c)), 0};
}

// The 40-byte header of a device-independent bitmap, laid out as in files and packed blocks.
struct BITMAPINFOHEADER {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Header plus colour table (and bit-field masks for 16/32-bit bit-field bitmaps).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    std::vector<RGBQUAD> bmiColors;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue when biCompression is BI_BITFIELDS
};

// Description of a bitmap (what GetObject reports).
struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;  // bytes per row of the bitmap's own storage
    int bmPlanes = 1;
    int bmBitsPixel = 0;
    void* bmBits = nullptr;  // first pixel row of a DIB section (bottom row); null otherwise
};

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

// Bytes per row of a device-independent bitmap: rows padded to 4 bytes.
constexpr std::int64_t DibStride(std::int64_t width, int bitCount) { return ((width * bitCount + 31) / 32) * 4; }

// Ternary raster operations: bits 16..23 hold the truth table over pattern, source and
// destination (bit index = P*4 + S*2 + D).
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t SRCPAINT = 0x00EE0086;
constexpr std::uint32_t SRCAND = 0x008800C6;
constexpr std::uint32_t SRCINVERT = 0x00660046;
constexpr std::uint32_t SRCERASE = 0x00440328;
constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
constexpr std::uint32_t NOTSRCERASE = 0x001100A6;
constexpr std::uint32_t MERGECOPY = 0x00C000CA;
constexpr std::uint32_t MERGEPAINT = 0x00BB0226;
constexpr std::uint32_t PATCOPY = 0x00F00021;
constexpr std::uint32_t PATPAINT = 0x00FB0A09;
constexpr std::uint32_t PATINVERT = 0x005A0049;
constexpr std::uint32_t DSTINVERT = 0x00550009;
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t WHITENESS = 0x00FF0062;

// Binary raster operations of pens (SetROP2).
enum : int {
    R2_BLACK = 1, R2_NOTMERGEPEN, R2_MASKNOTPEN, R2_NOTCOPYPEN, R2_MASKPENNOT, R2_NOT, R2_XORPEN,
    R2_NOTMASKPEN, R2_MASKPEN, R2_NOTXORPEN, R2_NOP, R2_MERGENOTPEN, R2_COPYPEN, R2_MERGEPENNOT,
    R2_MERGEPEN, R2_WHITE
};

// Stretch modes.
constexpr int BLACKONWHITE = 1;  // shrinking keeps black: dropped pixels are ANDed in
constexpr int COLORONCOLOR = 3;  // nearest pixel, no smoothing
constexpr int HALFTONE = 4;      // area average

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Region combination modes and region kinds.
constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
constexpr int NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;

// DrawText format flags.
constexpr unsigned DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
                   DT_BOTTOM = 0x8, DT_SINGLELINE = 0x20, DT_NOCLIP = 0x100, DT_CALCRECT = 0x400,
                   DT_NOPREFIX = 0x800;

// Font description. A face beginning with "@" is the same face laid out vertically.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
struct LOGFONT {
    int lfHeight = 0;        // > 0: cell height in pixels; < 0: character (em) height; 0: default
    int lfWidth = 0;         // average width; 0 keeps the face's own proportions
    int lfEscapement = 0;    // tenths of a degree; 2700 with an "@" face = vertical text
    int lfOrientation = 0;
    int lfWeight = 0;        // 0 = normal
    bool lfItalic = false;
    bool lfUnderline = false;
    bool lfStrikeOut = false;
    std::uint8_t lfCharSet = 1, lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
    std::string lfFaceName;  // UTF-8
};

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};
