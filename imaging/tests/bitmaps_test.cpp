/*
 * Checks the bitmap helpers on small pictures built in memory: fitting a picture into another,
 * turning monochrome masks into alpha, a region or a transparent draw and back, and filling and
 * copying 1-bit bitmaps. Each test creates its own bitmaps, so no state passes from one test to
 * the next.
 */
#include <gmock/gmock.h>

#include "imaging/bitmaps.h"

namespace {

TEST(FitBitmap, PlacementTable)
{
    // Each case fits an sw x sh source into a dw x dh target; want is the centred rectangle it
    // fills. For 640 x 480 into 100 x 100 the width sets the scale, the height becomes 75 and (100
    // - 75) / 2 = 12 gives 12..87. For 10 x 10 into 100 x 50 the height sets it: 50 wide, starting
    // at 25.
    struct Case { int sw, sh, dw, dh; CRect want; };
    const Case cases[] = {
        {640, 480, 100, 100, CRect(0, 12, 100, 87)},
        {480, 640, 100, 100, CRect(12, 0, 87, 100)},
        {3200, 200, 100, 100, CRect(0, 47, 100, 53)},  // reduced by 8 first (32 times wider)
        {10, 10, 100, 50, CRect(25, 0, 75, 50)},
    };
    for (const Case& c : cases) {
        BitmapPtr src = CreateDIB(c.sw, c.sh), dst = CreateDIB(c.dw, c.dh);
        CRect placed;
        ASSERT_TRUE(FitBitmap(*dst, *src, &placed, SRCCOPY));
        EXPECT_EQ(placed, c.want) << c.sw << "x" << c.sh;
    }
}

TEST(Masks, AlphaRoundTripKeepsAnAsymmetricMask)
{
    // The mask is shown at two opposite corners, so a read or write with the rows upside down or
    // the columns mirrored would not give back the same bits.
    const int w = 5, h = 3;
    BitmapPtr mask = CreateMonoBitmap(w, h, true);
    SetBit(mask->RowFromTop(0), 4, 1);  // only the top-right pixel shown
    SetBit(mask->RowFromTop(2), 0, 1);  // and the bottom-left one
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4, 0x11);
    // Every byte starts at 0x11, so an alpha of 0xFF can only come from a shown mask bit and 0x00
    // only from a hidden one. Byte 4 * 4 + 3 is the alpha of pixel 4 in memory row 0, and byte 3
    // is the alpha of pixel 0.
    ApplyMaskToAlpha(px.data(), 0xFF000000u, *mask);
    EXPECT_EQ(px[4 * 4 + 3], 0xFF);  // memory row 0 (file's first row) carries mask row 0 from the top
    EXPECT_EQ(px[3], 0x00);
    BitmapPtr back = CreateMaskFromAlpha(w, h, px.data(), 0xFF000000u);
    EXPECT_EQ(std::vector<std::uint8_t>(back->Bits(), back->Bits() + back->ImageSize()),
              std::vector<std::uint8_t>(mask->Bits(), mask->Bits() + mask->ImageSize()));
}

TEST(Masks, ColorMaskUsesTheFirstMatchingTableEntry)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biBitCount = 8;
    // Entries 1 and 2 share one colour. Only pixel 0, which uses entry 1, turns transparent (bit
    // 0). Pixel 1 uses entry 2 and stays shown, as does pixel 2, whose entry 0 has another colour.
    info.bmiColors = {QuadOf(RGB(1, 2, 3)), QuadOf(RGB(9, 9, 9)), QuadOf(RGB(9, 9, 9))};
    BitmapPtr pic = CreateDIBSection(info);
    pic->Bits()[0] = 1;
    pic->Bits()[1] = 2;  // same colour, later entry: stays shown
    pic->Bits()[2] = 0;
    BitmapPtr mask = CreateMaskFromColor(*pic, RGB(9, 9, 9));
    ASSERT_TRUE(mask);
    EXPECT_EQ(GetBit(mask->Bits(), 0), 0);
    EXPECT_EQ(GetBit(mask->Bits(), 1), 1);
    EXPECT_EQ(GetBit(mask->Bits(), 2), 1);
    EXPECT_FALSE(CreateMaskFromColor(*CreateDIB(2, 2), 0));
}

TEST(Masks, RegionCoversExactlyTheClearBits)
{
    // A width of 37 is not a multiple of 8, so the last byte of each row is only partly used.
    // BLACKNESS clears bits, and the region must hold exactly those pixels. A mask with no clear
    // bit gives an empty region.
    BitmapPtr mask = CreateMonoBitmap(37, 20, false);
    CDC dc(mask.get());
    dc.PatBlt(3, 2, 20, 5, BLACKNESS);   // a block spanning byte boundaries
    dc.PatBlt(30, 0, 7, 20, BLACKNESS);  // a column at the right edge
    dc.SetPixel(10, 15, 0);
    const CRgn rgn = MaskToRegion(*mask);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(rgn.PtInRegion({x, y}), !GetBit(mask->RowFromTop(y), x)) << x << "," << y;
    EXPECT_TRUE(MaskToRegion(*CreateMonoBitmap(8, 8, false)).IsEmpty());
}

TEST(Helpers, DrawTransparentShowsOnlyMaskedPixels)
{
    BitmapPtr pic = CreateDIB(2, 1), mask = CreateMonoBitmap(2, 1, true), target = CreateDIB(2, 1);
    CDC p(pic.get()), t(target.get());
    p.FillSolidRect(CRect(0, 0, 2, 1), RGB(10, 20, 30));
    t.FillSolidRect(CRect(0, 0, 2, 1), RGB(200, 200, 200));
    // Only pixel 1 is shown: the target keeps its grey at pixel 0 and takes the picture's colour
    // at pixel 1.
    SetBit(mask->Bits(), 1, 1);
    ASSERT_TRUE(DrawTransparent(t, *pic, *mask, CRect(0, 0, 2, 1), CRect(0, 0, 2, 1)));
    EXPECT_EQ(t.GetPixel(0, 0), RGB(200, 200, 200));
    EXPECT_EQ(t.GetPixel(1, 0), RGB(10, 20, 30));
    EXPECT_EQ(p.GetPixel(0, 0), 0u);  // the picture's transparent pixels were made black
}

TEST(Helpers, MonochromeFillsAndCopies)
{
    // false makes an all-set (white) mask and true an all-clear one. Bit 9 lies in the second byte
    // of the row. The black fill covers x 2..3 of the top row only, so the copy must keep row 1
    // set.
    BitmapPtr white = CreateMonoBitmap(10, 2, false), black = CreateMonoBitmap(10, 2, true);
    EXPECT_EQ(GetBit(white->Bits(), 9), 1);
    EXPECT_EQ(GetBit(black->Bits(), 9), 0);
    FillBitmapRect(*white, CRect(2, 0, 4, 1), BLACKNESS);
    BitmapPtr copy = CopyMonoBitmap(*white);
    EXPECT_EQ(GetBit(copy->RowFromTop(0), 2), 0);
    EXPECT_EQ(GetBit(copy->RowFromTop(1), 2), 1);
    auto info = ReadDIBInfo(*copy);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bmiHeader.biBitCount, 1);
    EXPECT_EQ(info->bmiColors.size(), 2u);
}

}  // namespace
