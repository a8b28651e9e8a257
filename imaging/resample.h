// Reducing pictures by averaging. Sampling one source pixel per target pixel turns fine
// patterns into coarse stripes and breaks up small text; here every target pixel is a weighted
// mean of the source pixels around it (cubic convolution reaching two target pixels to each
// side, applied across and then down). Only reductions are done here: an axis that is enlarged keeps
// its source size, for the caller's ordinary stretch. One-bit pictures and masks are never
// averaged: their bits must stay exact.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/bitmap.h"

class CDC;
class CPackedDIB;

// Rows of a picture as the filter reads them: 4, 8 (through `table`), 24 or 32 bits, bottom-up.
struct PictureRows {
    const std::uint8_t* bits = nullptr;
    int width = 0, height = 0;
    std::ptrdiff_t stride = 0;
    int bitCount = 0;
    const RGBQUAD* table = nullptr;

    bool Averageable() const { return bits && width > 0 && height > 0 && (bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32); }
    const std::uint8_t* RowFromTop(int y) const { return bits + std::ptrdiff_t(height - 1 - y) * stride; }
};
PictureRows RowsOf(const CBitmap& bitmap);
PictureRows RowsOf(const CPackedDIB& dib);

// The size a reduction of a part of sw x sh pixels to dw x dh gives: each axis the smaller.
inline int ReducedExtent(int source, int target) { return source < target ? source : target; }
// Whether drawing sw x sh pixels into dw x dh reduces along either axis.
inline bool Reduces(int sw, int sh, int dw, int dh) { return dw < sw || dh < sh; }

// The filter of a reduction: the sharp cubic for pictures and prints; Lanczos (three lobes) for
// a view of a whole page, where fine repeating patterns would otherwise beat.
enum class ReduceKernel { Cubic, Lanczos3 };

// Averages the part [left, left + sw) x [top, top + sh) (rows counted from the top) of the
// source into outW x outH 24-bit pixels (outW <= sw, outH <= sh), written top row first at
// `out` with `outStride` bytes from one row to the next (negative for bottom-up storage).
// Pixels just outside the part but inside the picture take part at its edges. False when the
// source cannot be averaged or the sizes are wrong; true otherwise (memory is taken only for a
// band of rows at a time).
bool ReduceRows(const PictureRows& src, int left, int top, int sw, int sh, int outW, int outH, std::uint8_t* out,
                std::ptrdiff_t outStride, ReduceKernel kernel = ReduceKernel::Cubic);

// A new 24-bit picture of the part reduced to ReducedExtent in each direction; null when the
// source is a one-bit picture or memory runs out.
BitmapPtr ReducedPart(const CBitmap& src, const CRect& part, int targetW, int targetH,
                      ReduceKernel kernel = ReduceKernel::Cubic);

// The part of a picture (4 bits and more) at w x h: averaged where that reduces it, stretched
// (bilinear) where it enlarges it. False when it cannot be had.
bool ResizePart(const CBitmap& src, const CRect& part, int w, int h, CPackedDIB& out);
// The part of a one-bit shape (a mask, a one-bit drawing) as an 8-bit grey picture of the part's
// size: how much of each pixel the shape covers, 255 whole, 0 none. The steps of the bits are
// taken as the pixels of a smooth outline (each bit weighed with its eight neighbours), so that
// slanted and curved edges get the values between while straight rows and columns stay sharp;
// strokes, dots and gaps one pixel wide stay whole. `shapeBit` is the bit value of the shape.
// Null when the bitmap is not one-bit, the part is not inside it or memory runs out.
enum class ShapeEdge {
    Continues,   // bits around the part are the picture's, and beyond its edge the edge's (masks)
    EndsAtPart,  // nothing of the shape lies outside the part (drawings, glyphs of a strip)
};
BitmapPtr ShapeCoverage(const CBitmap& bits, const CRect& part, int shapeBit, ShapeEdge edge);
// The same coverage at w x h (24-bit, equal channels): averaged where that shrinks it;
// enlarged, its edges stay about two target pixels wide. False when it cannot be had.
bool ShapeCoverageAt(const CBitmap& bits, const CRect& part, int shapeBit, ShapeEdge edge, int w, int h,
                     CPackedDIB& out);
// The part of a picture at w x h like ResizePart, taking colours from the pixels its mask shows
// (and, next to them, from their shown neighbours) only: the colour under transparent pixels
// does not bleed into the edge. False when it cannot be had.
bool ResizeShownPart(const CBitmap& src, const CBitmap& mask, const CRect& part, int w, int h, CPackedDIB& out);
// Paints `color` into the inclusive rectangle of a 24-bit bitmap as far as a coverage picture
// (its first byte per pixel: 255 covered, 0 not; any size, resized to the rectangle) covers
// each pixel: smooth edges for shapes drawn anti-aliased at another size.
bool BlendColorByCoverage(CPackedDIB& dib, const CRect& dst, const CBitmap& coverage, COLORREF color);

// The colour page a view draws on, when smooth edges can be blended into it: 24 or 32 bits and
// no clip (null otherwise).
CBitmap* BlendablePage(const CDC& dc);
// Blends the picture `pic` (or, without one, `color`) into the page at the rectangle d (its
// size is that of pic and of coverage) as far as the coverage (first byte per pixel) covers
// each pixel; what lies outside the page is left.
void BlendIntoPage(CBitmap& page, const CRect& d, const CPackedDIB* pic, COLORREF color, const CPackedDIB& coverage);
