// Internal to the drawing layer: a uniform view of pixel rows (a bitmap, a caller's DIB
// buffer or a packed block) and the one blit engine behind BitBlt, StretchBlt, PatBlt,
// StretchDIBits, GetDIBits and SetDIBits.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace gdi {

struct PixelView {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int stride = 0;
    std::uint8_t* bits = nullptr;  // bottom row first
    const RGBQUAD* colors = nullptr;
    int colorCount = 0;
    bool monoDevice = false;  // 1-bit without colour table semantics (text/background colours apply)

    bool Valid() const { return bits && width > 0 && height > 0; }
    std::uint8_t* RowFromTop(int y) const { return bits + std::size_t(height - 1 - y) * std::size_t(stride); }
};

PixelView ViewOf(const CBitmap& bitmap);
// A view of a caller's DIB rows; invalid (bits null) for unsupported headers.
PixelView ViewOfDib(const BITMAPINFO& info, const void* bits);

// What the drawing context contributes to a blit.
struct BlitState {
    COLORREF textColor = 0;           // destination: colour for 0 bits of monochrome sources and patterns
    COLORREF bkColor = 0xFFFFFF;      // destination: colour for 1 bits
    COLORREF srcBkColor = 0xFFFFFF;   // source context's background colour (colour -> monochrome)
    int stretchMode = BLACKONWHITE;
    // Pattern: 8 x 8 colours (top row first), or a monochrome pattern (bit 1 = background).
    bool hasPattern = false;
    bool patternMono = false;
    std::uint8_t monoPattern[8] = {};
    COLORREF colorPattern[64] = {};
    int patternOrgX = 0, patternOrgY = 0;
    const std::vector<CRect>* clip = nullptr;  // destination clip rectangles; null = whole target
};

// Draws src (may be null for pattern-only operations) from srcRect onto dst at dstRect, both
// ordinary rectangles (right and bottom exclusive), stretching when their sizes differ.
bool Blit(const PixelView& dst, const CRect& dstRect, const PixelView* src, const CRect& srcRect,
          std::uint32_t rop3, const BlitState& state);

// Colour of a pixel (y from the top); monochrome views use black and white.
COLORREF PixelColor(const PixelView& v, int x, int y);

}  // namespace gdi
