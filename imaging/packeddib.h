// A packed device-independent bitmap: one allocation holding a 40-byte BITMAPINFOHEADER, the
// colour table (2, 16 or 256 entries for 1, 4 or 8 bits; none for 24) and the pixel rows
// (bottom row first, rows padded to 4 bytes), plus three optional 256-entry lookup tables.
// This is the form in which sheets are composed and printed and pictures are corrected.
//
// Compositor rectangles are inclusive: (left, top, right, bottom) covers right - left + 1
// columns; pixels are addressed with y counted from the top of the picture.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

// What CPackedDIB::Compose draws.
enum class ComposeMode {
    Source,           // the source pixels
    MaskedSource,     // the source pixels where the mask is set
    FillOutsideMask,  // `color` where the mask is clear
};

class CPackedDIB;
using PackedDIBPtr = std::unique_ptr<CPackedDIB>;

class CPackedDIB {
public:
    CPackedDIB() = default;
    virtual ~CPackedDIB() = default;
    CPackedDIB(const CPackedDIB&) = delete;
    CPackedDIB& operator=(const CPackedDIB&) = delete;
    CPackedDIB(CPackedDIB&&) noexcept = default;
    CPackedDIB& operator=(CPackedDIB&&) noexcept = default;

    // Discards any block and allocates a new white one (1, 4, 8 or 24 bits); false when the
    // size is not positive or memory runs out.
    bool Create(int width, int height, int bitCount);
    // The same, leaving the pixels as allocated when `white` is false (for results that are
    // written whole).
    bool Create(int width, int height, int bitCount, bool white);
    // Create with the bitmap's size, then the bitmap's pixels converted to bitCount.
    bool FromBitmap(const CBitmap& bitmap, int bitCount);
    BitmapPtr ToCompatibleBitmap() const;
    BitmapPtr ToDIBSection() const;
    void Free();

    int Width() const;
    int Height() const;
    int Stride() const;
    int BitCount() const;
    bool IsEmpty() const { return !m_block; }

    // The block as handed to JpegSaveDIB24 and the print path.
    const std::uint8_t* Block() const { return m_block.get(); }
    std::size_t BlockSize() const { return m_blockSize; }
    std::uint8_t* Bits() { return m_bits; }
    const std::uint8_t* Bits() const { return m_bits; }
    std::uint8_t* RowFromTop(int y) { return m_bits + std::size_t(Height() - 1 - y) * std::size_t(Stride()); }
    const std::uint8_t* RowFromTop(int y) const { return m_bits + std::size_t(Height() - 1 - y) * std::size_t(Stride()); }
    BITMAPINFO Info() const;

    // Offset of the pixel rows behind a header: after the colours-used entries when given (and
    // the header is at least 36 bytes), else after the full table of 1, 4 and 8-bit bitmaps or
    // the three masks of 16/32-bit bit-field bitmaps.
    static std::size_t PixelOffset(const BITMAPINFOHEADER& h);

    // Draws into this 24-bit block (see the implementation notes); always true. The mask is used
    // only when it has the source's size (or, without a source, as the source); a masked source
    // without a usable mask draws the whole source. Filter: nearest when the widths or the
    // heights agree, else bilinear.
    bool Compose(const CRect& dst, const CPackedDIB* src, const CRect& srcRect, COLORREF color, ComposeMode mode,
                 const CPackedDIB* mask);
    // Blends a picture of the destination rectangle's size (or, without one, `color`) into it
    // by a coverage picture of the same size (its first byte per pixel: 255 shows the picture,
    // 0 keeps the destination, values between mix them); the part outside this bitmap is left.
    void BlendByCoverage(const CRect& dst, const CPackedDIB* src, COLORREF color, const CPackedDIB& coverage);
    // Nearest-neighbour only (used for large enlargements).
    bool ComposeNearest(const CRect& dst, const CPackedDIB* src, const CRect& srcRect);
    // Paints the part of the inclusive rectangle inside the bitmap; nothing when that part is
    // one pixel wide or high, or empty.
    void FillRect(const CRect& rect, COLORREF color);
    // New 24-bit picture turned clockwise by 90, 180 or 270 degrees, or (angle 0, mirror)
    // mirrored left to right. Null for other depths or angles, or when memory runs out (the
    // out-of-memory notice is reported, see SetMemoryNotice).
    PackedDIBPtr Rotate(int angle, bool mirror) const;
    // Draws onto a context (inclusive rectangles; null source = whole picture) with
    // COLORONCOLOR; enlargements beyond 8 times are made here first.
    bool StretchToDC(CDC& dc, const CRect& dst, const CRect* src, std::uint32_t rop) const;

    // Picture-quality correction (correction.cpp). Each returns a new picture.
    PackedDIBPtr AutoFinePrint(int step = 0);
    PackedDIBPtr ColorBalance(int red, int green, int blue, int brightness) const;
    PackedDIBPtr Sharpen(int k) const;
    // The same into `out`, which may be this picture itself (corrected in place) or a picture
    // kept from an earlier call (reused when it has this size, else made anew). Large pictures
    // are worked on by both cores. False when this is no 24-bit picture or memory runs out.
    bool AutoFinePrintInto(CPackedDIB& out, int step = 0);
    bool ColorBalanceInto(CPackedDIB& out, int red, int green, int blue, int brightness) const;
    bool SharpenInto(CPackedDIB& out, int k) const;
    // Sharpening of a copy made at `eighths` of the scale `fullEighths` of the picture whose
    // sharpness it shows. Factor k at full size lifts detail that a reduction averages away
    // again: on the copy its effect falls with the square of the reduction, so that the copy
    // looks like the sharpened picture reduced. SharpenInto(out, k) when the scales agree.
    bool SharpenReducedInto(CPackedDIB& out, int k, int eighths, int fullEighths) const;
    int Histogram(std::uint32_t* luma, std::uint32_t* red, std::uint32_t* green, std::uint32_t* blue, int step) const;
    int CountWarmHighlights(int lumaThreshold, int step) const;
    void SetTables(const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue);
    bool TablesApplied() const { return m_tablesApplied != 0; }
    const std::uint8_t* RedTable() const { return m_red ? m_red->data() : nullptr; }

    // Called with the caption "No Enougth Memory" when Rotate cannot allocate; the windows
    // install a message box, the default writes to standard error.
    static void SetMemoryNotice(void (*notice)(const char* caption));

private:
    bool Draw(const CRect& dst, const CPackedDIB* src, const CRect& srcRect, COLORREF color, ComposeMode mode,
              const CPackedDIB* mask, bool forceNearest);
    std::uint32_t m_tablesApplied = 0;
    std::unique_ptr<std::array<std::uint8_t, 256>> m_red, m_green, m_blue;
    std::unique_ptr<std::uint8_t[]> m_block;
    std::size_t m_blockSize = 0;
    std::uint8_t* m_bits = nullptr;
};

// Brightness curve of one channel value (brightness -7..7).
int BrightnessCurve(int brightness, int value);
// Luma of the statistics: (2990 R + 5870 G + 1140 B) / 10000, at most 255.
inline int Luma(int r, int g, int b) { return std::min(255, (2990 * r + 5870 * g + 1140 * b) / 10000); }
// Sampling step auto fine print chooses for a picture size.
int AutoSamplingStep(int width, int height);
