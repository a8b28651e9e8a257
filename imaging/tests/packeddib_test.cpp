/*
 * Checks CPackedDIB's creation, header fields, conversion to and from bitmaps, rotation and
 * mirroring, composing with bilinear or nearest scaling, masks, clipping, filling and stretching
 * into a device context. The helpers address pixels through RowFromTop at three bytes each, stored
 * blue, green, red. The expectations show that Compose and FillRect take rectangles including
 * their right and bottom edges, and that a fresh Create fills the picture white.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "imaging/bitmaps.h"
#include "imaging/packeddib.h"

namespace {

// Put writes v into all three bytes, giving a grey, so Get can read back only the first byte.
void Put(CPackedDIB& d, int x, int y, int v) { std::memset(d.RowFromTop(y) + x * 3, v, 3); }
int Get(const CPackedDIB& d, int x, int y) { return d.RowFromTop(y)[x * 3]; }
COLORREF Color(const CPackedDIB& d, int x, int y)
{
    const std::uint8_t* p = d.RowFromTop(y) + x * 3;
    // Bytes run blue, green, red, so RGB takes them reversed.
    return RGB(p[2], p[1], p[0]);
}

TEST(PackedDIB, CreateGivesAWhiteBlockWithTheStatedHeader)
{
    CPackedDIB d;
    ASSERT_TRUE(d.Create(5, 3, 24));
    BITMAPINFOHEADER h;
    std::memcpy(&h, d.Block(), sizeof h);
    // 5 pixels of 3 bytes make 15, rounded up to a row of 16; 16 times 3 rows gives 48.
    EXPECT_EQ(h.biSizeImage, 48u);
    EXPECT_EQ(h.biXPelsPerMeter, 12047);
    EXPECT_EQ(d.Stride(), 16);
    EXPECT_EQ(Color(d, 4, 2), RGB(255, 255, 255));
    // At 24 bits there is no colour table, so the pixels follow the 40-byte header directly.
    EXPECT_EQ(CPackedDIB::PixelOffset(h), 40u);
    ASSERT_TRUE(d.Create(9, 2, 1));
    // At 1 bit the pixels start after the header and a two-entry table of 4-byte colours: 40 + 8 =
    // 48.
    EXPECT_EQ(d.Bits() - d.Block(), 48);
    // A zero width fails and leaves the object empty.
    EXPECT_FALSE(d.Create(0, 3, 24));
    EXPECT_EQ(d.Width(), 0);
}

TEST(PackedDIB, BitmapRoundTrip)
{
    BitmapPtr b = CreateDIB(4, 3);
    CDC dc(b.get());
    dc.SetPixel(3, 0, RGB(1, 2, 3));
    CPackedDIB d;
    // A pixel at the right end of the top row must survive each of the three conversions.
    ASSERT_TRUE(d.FromBitmap(*b, 24));
    EXPECT_EQ(Color(d, 3, 0), RGB(1, 2, 3));
    BitmapPtr back = d.ToDIBSection();
    CDC bc(back.get());
    EXPECT_EQ(bc.GetPixel(3, 0), RGB(1, 2, 3));
    BitmapPtr screen = d.ToCompatibleBitmap();
    CDC sc(screen.get());
    EXPECT_EQ(sc.GetPixel(3, 0), RGB(1, 2, 3));
}

TEST(PackedDIB, RotateAndMirror)
{
    CPackedDIB d;
    d.Create(3, 2, 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) Put(d, x, y, 10 * y + x);
    PackedDIBPtr r = d.Rotate(90, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Width(), 2);
    EXPECT_EQ(r->Height(), 3);
    EXPECT_EQ(Get(*r, 1, 0), Get(d, 0, 0));  // top-right of the result is the source's top-left
    EXPECT_EQ(Get(*d.Rotate(270, false), 0, 2), 0);
    EXPECT_EQ(Get(*d.Rotate(180, false), 2, 1), 0);
    PackedDIBPtr back = r->Rotate(270, false);
    // Rotate with 0 and true mirrors left to right only, so two mirrors restore the picture.
    PackedDIBPtr twice = d.Rotate(0, true)->Rotate(0, true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(Get(*back, x, y), Get(d, x, y));
            EXPECT_EQ(Get(*twice, x, y), Get(d, x, y));
            EXPECT_EQ(Get(*d.Rotate(0, true), 2 - x, y), Get(d, x, y));
        }
    // An angle that is not a quarter turn gives an empty pointer.
    EXPECT_FALSE(d.Rotate(45, false));
}

TEST(Compose, BilinearArithmetic)
{
    CPackedDIB src, dst;
    src.Create(2, 2, 24);
    Put(src, 0, 0, 0); Put(src, 1, 0, 100); Put(src, 0, 1, 200); Put(src, 1, 1, 50);
    dst.Create(3, 3, 24);
    dst.Compose(CRect(0, 0, 2, 2), &src, CRect(0, 0, 1, 1), 0, ComposeMode::Source, nullptr);
    struct Case { int x, y, v; };
    // Centre (1,1): the top pair gives (0+100)/2 = 50, the bottom (200+50)/2 = 125, then
    // (125+50)/2 = 87 with integer division.
    for (const Case& c : {Case{1, 1, 87}, Case{2, 2, 50}, Case{2, 0, 100}, Case{0, 1, 100}, Case{0, 0, 0}})
        EXPECT_EQ(Get(dst, c.x, c.y), c.v) << c.x << "," << c.y;
}

TEST(Compose, NearestModesAndMasks)
{
    CPackedDIB src, dst, mask, other;
    src.Create(4, 1, 24);
    for (int x = 0; x < 4; ++x) Put(src, x, 0, 10 + x);
    mask.Create(4, 1, 1);
    std::memset(mask.Bits(), 0, 4);
    SetBit(mask.Bits(), 1, 1);
    other.Create(5, 1, 1);
    std::memset(other.Bits(), 0, 4);

    dst.Create(4, 1, 24);
    dst.Compose(CRect(0, 0, 3, 0), &src, CRect(0, 0, 3, 0), 0, ComposeMode::MaskedSource, &mask);
    // Pixel 0 is clear in the mask, so it keeps Create's white; pixel 1 takes the source's 11.
    EXPECT_EQ(Get(dst, 0, 0), 255);
    EXPECT_EQ(Get(dst, 1, 0), 11);
    // A mask of another size is ignored: the whole source is drawn.
    dst.Create(4, 1, 24);
    dst.Compose(CRect(0, 0, 3, 0), &src, CRect(0, 0, 3, 0), 0, ComposeMode::MaskedSource, &other);
    EXPECT_EQ(Get(dst, 0, 0), 10);
    // Mode 2 paints the colour where the mask is clear.
    dst.Create(4, 1, 24);
    dst.Compose(CRect(0, 0, 3, 0), nullptr, CRect(0, 0, 3, 0), RGB(1, 2, 3), ComposeMode::FillOutsideMask, &mask);
    EXPECT_EQ(Color(dst, 0, 0), RGB(1, 2, 3));
    // Pixel 1 is set in the mask, so the fill colour skips it.
    EXPECT_EQ(Color(dst, 1, 0), RGB(255, 255, 255));
}

TEST(Compose, ClippingAndOnePixelTargets)
{
    CPackedDIB src, dst;
    src.Create(8, 1, 24);
    for (int x = 0; x < 8; ++x) Put(src, x, 0, 100 + x);
    dst.Create(10, 1, 24);
    // Both spans are 7 units wide, so the scale is 1:1 and destination column 9 takes source
    // column 4.
    dst.Compose(CRect(5, 0, 12, 0), &src, CRect(0, 0, 7, 0), 0, ComposeMode::Source, nullptr);
    EXPECT_EQ(Get(dst, 9, 0), 104);  // clipped at the right edge, last column included
    // Destination column 0 lies 3 units into the span, so it takes source column 3.
    dst.Compose(CRect(-3, 0, 4, 0), &src, CRect(0, 0, 7, 0), 0, ComposeMode::Source, nullptr);
    EXPECT_EQ(Get(dst, 0, 0), 103);  // starts left of the bitmap: only the inside is drawn
    CPackedDIB big;
    big.Create(10, 10, 24);
    dst.Create(3, 3, 24);
    // These calls carry no expectations: they must only finish without crashing, including a
    // source rectangle beyond the source bitmap.
    dst.Compose(CRect(1, 1, 1, 1), &big, CRect(0, 0, 9, 9), 0, ComposeMode::Source, nullptr);  // 1 x 1: no division by zero
    dst.Compose(CRect(0, 1, 2, 1), &big, CRect(0, 0, 9, 9), 0, ComposeMode::Source, nullptr);
    dst.Compose(CRect(1, 0, 1, 2), &big, CRect(0, 0, 9, 9), 0, ComposeMode::MaskedSource, &big);
    dst.Compose(CRect(0, 0, 2, 2), &big, CRect(-5, -5, 20, 20), 0, ComposeMode::Source, nullptr);
    // A colour through a mask alone, enlarged (bilinear rule, no source picture).
    CPackedDIB clear;
    clear.Create(2, 2, 1);
    std::memset(clear.Bits(), 0, std::size_t(clear.Stride()) * 2);
    dst.Create(3, 3, 24);
    dst.Compose(CRect(0, 0, 2, 2), nullptr, CRect(0, 0, 1, 1), RGB(1, 2, 3), ComposeMode::FillOutsideMask, &clear);
    EXPECT_EQ(Color(dst, 1, 1), RGB(1, 2, 3));
}

TEST(PackedDIB, FillRectClipsAndSkipsThinRectangles)
{
    CPackedDIB d;
    d.Create(6, 4, 24);
    std::memset(d.Bits(), 0, std::size_t(d.Stride()) * 4);
    // Clipped to the 6-pixel width, this fills columns 4 and 5 of rows 1 and 2.
    d.FillRect(CRect(4, 1, 9, 2), RGB(255, 255, 255));
    EXPECT_EQ(Get(d, 5, 2), 255);
    EXPECT_EQ(Get(d, 3, 1), 0);
    // Left equal to right still means one pixel in this convention, yet the rectangle is skipped,
    // so (0,0) stays black.
    d.FillRect(CRect(0, 0, 0, 3), RGB(255, 255, 255));  // one pixel wide
    EXPECT_EQ(Get(d, 0, 0), 0);
}

TEST(PackedDIB, StretchToContextEnlargesInSteps)
{
    CPackedDIB d;
    d.Create(2, 2, 24);
    Put(d, 0, 0, 10); Put(d, 1, 0, 20); Put(d, 0, 1, 30); Put(d, 1, 1, 40);
    BitmapPtr target = CreateDIB(40, 40);
    CDC dc(target.get());
    ASSERT_TRUE(d.StretchToDC(dc, CRect(0, 0, 39, 39), nullptr, SRCCOPY));  // 20 times: composed first
    // Each corner of the target must keep its source corner's grey exactly.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(10, 10, 10));
    EXPECT_EQ(dc.GetPixel(39, 0), RGB(20, 20, 20));
    EXPECT_EQ(dc.GetPixel(0, 39), RGB(30, 30, 30));
    ASSERT_TRUE(d.StretchToDC(dc, CRect(0, 0, 3, 3), nullptr, SRCCOPY));
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(40, 40, 40));
}

}  // namespace

namespace {

// The bilinear rule written out plainly, against the compositor's optimised loops.
TEST(Compose, BilinearMatchesTheIntegerRuleEverywhere)
{
    CPackedDIB src, dst;
    src.Create(13, 7, 24);
    unsigned seed = 7;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 39; ++x) src.RowFromTop(y)[x] = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
    for (const CSize size : {CSize{29, 17}, CSize{5, 3}, CSize{200, 90}}) {
        // Dx and Dy are the destination spans minus one, the divisors of the integer rule.
        const int dw = size.cx, dh = size.cy, sw = 13, sh = 7, Dx = dw - 1, Dy = dh - 1;
        dst.Create(dw, dh, 24);
        dst.Compose(CRect(0, 0, dw - 1, dh - 1), &src, CRect(0, 0, sw - 1, sh - 1), 0, ComposeMode::Source, nullptr);
        for (int j = 0; j < dh; ++j)
            for (int i = 0; i < dw; ++i) {
                // With dw 29 and i 3: 3 * 12 = 36, divided by 28 gives sx 1 and remainder fx 8.
                const int sx = i * (sw - 1) / Dx, fx = i * (sw - 1) % Dx, sy = j * (sh - 1) / Dy, fy = j * (sh - 1) % Dy;
                // The neighbour is clamped at the last column or row, where the remainder is 0 and
                // it has no weight.
                const int sx1 = std::min(sx + 1, sw - 1), sy1 = std::min(sy + 1, sh - 1);
                for (int k = 0; k < 3; ++k) {
                    auto p = [&](int x, int y) { return int(src.RowFromTop(y)[x * 3 + k]); };
                    const int top = (p(sx, sy) * (Dx - fx) + p(sx1, sy) * fx) / Dx;
                    const int bottom = (p(sx, sy1) * (Dx - fx) + p(sx1, sy1) * fx) / Dx;
                    // The vertical blend comes last, with the top row weighted by Dy - fy.
                    ASSERT_EQ(dst.RowFromTop(j)[i * 3 + k], (bottom * fy + top * (Dy - fy)) / Dy) << i << "," << j;
                }
            }
    }
}

}  // namespace
