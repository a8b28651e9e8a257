// Pictures and masks, and the helpers that make, copy, draw and convert them.
//
// A picture is a BitmapPtr (see platform/gdi/bitmap.h: the owning handle); pictures made here
// are 24-bit bottom-up DIB sections. A mask is a monochrome bitmap of the picture's size: bit 1
// (white) = shown, bit 0 (black) = transparent; no mask = wholly shown. Rectangles given to
// these helpers are ordinary rectangles (right and bottom exclusive). Every stretching helper
// uses COLORONCOLOR.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"

// What a loader returns: a picture and its optional mask, both owned.
class CImage {
public:
    CImage() = default;
    CImage(BitmapPtr image, BitmapPtr mask) : image(std::move(image)), mask(std::move(mask)) {}
    virtual ~CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Hands both bitmaps to the caller and leaves this image empty.
    std::pair<BitmapPtr, BitmapPtr> Detach() { return {std::move(image), std::move(mask)}; }

    BitmapPtr image;
    BitmapPtr mask;  // only set when image is set
};
using CImagePtr = std::unique_ptr<CImage>;

BitmapPtr CreateDIB(int width, int height);                        // 24-bit, black
BitmapPtr CreateMonoBitmap(int width, int height, bool black);     // all 0 bits, or all 1 bits
bool FillBitmap(CBitmap& bitmap, std::uint32_t rop);               // PatBlt of the whole bitmap
bool FillBitmapRect(CBitmap& bitmap, const CRect& rect, std::uint32_t rop);
BitmapPtr CopyMonoBitmap(const CBitmap& mono);
// Draws the source (or its rectangle) at (x, y) at its own size.
bool DrawBitmap(CBitmap& dst, int x, int y, const CBitmap& src, const CRect* srcRect, std::uint32_t rop);
// Null rectangles mean the whole bitmap.
bool StretchBitmap(CBitmap& dst, const CBitmap& src, const CRect* dstRect, const CRect* srcRect, std::uint32_t rop);
bool StretchToDC(CDC& dc, const CBitmap& src, const CRect* dstRect, const CRect* srcRect, std::uint32_t rop);
// Draws the picture through its mask: the picture's transparent pixels are made black (and
// stay so), the destination's shown area is cleared, then the picture is ORed in.
bool DrawTransparent(CDC& dc, CBitmap& picture, const CBitmap& mask, const CRect& dstRect, const CRect& srcRect);
// Draws the source into the destination as large as possible, aspect ratio kept, centred;
// `placed` receives the rectangle. A colour picture reduced into a 24- or 32-bit target with
// SRCCOPY is averaged (imaging/resample.h); anything else is stretched as it is, sources 16 or
// more times larger than the target being first reduced by 8. False for an empty source.
bool FitBitmap(CBitmap& dst, const CBitmap& src, CRect* placed, std::uint32_t rop);
// The same, placing by a nominal source size (the picture before a reduced decode) so that
// the placement is that of the full-size picture.
bool FitBitmapAs(CBitmap& dst, const CBitmap& src, int nominalWidth, int nominalHeight, CRect* placed,
                 std::uint32_t rop);

// Mask from the top byte of 32-bit pixels (stride width * 4): memory row k (the file's k-th
// row, from the bottom of the picture) becomes mask row k from the top; the bit is 1 where
// (pixel & bitMask) != 0.
BitmapPtr CreateMaskFromAlpha(int width, int height, const std::uint8_t* pixels, std::uint32_t bitMask);
// Mask of an 8-bit picture: 0 where the pixel's index is the first table entry of that colour.
// Null for pictures of other depths.
BitmapPtr CreateMaskFromColor(const CBitmap& picture, COLORREF color);
// Writes a mask into 32-bit pixels of the mask's size the same way round as
// CreateMaskFromAlpha reads it: a set bit sets the bits of bitMask, a clear one clears them.
void ApplyMaskToAlpha(std::uint8_t* pixels, std::uint32_t bitMask, const CBitmap& mask);
// Region of the 0 bits of a monochrome bitmap.
CRgn MaskToRegion(const CBitmap& mono);
// Header and colour table of a bitmap in its own format.
std::optional<BITMAPINFO> ReadDIBInfo(const CBitmap& bitmap);
