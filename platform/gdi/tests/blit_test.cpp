/*
 * Checks the raster-operation table against a bit-by-bit reference and checks how pen modes map
 * onto it. It then drives CDC drawing on small bitmaps, comparing pixels after colour raster
 * operations with a brush, monochrome-colour conversion through the context colours, a clipped
 * monochrome pattern brush, stretch modes, nearest-colour mapping into an indexed target, DIB row
 * round trips, an inverting pen mode and rectangle drawing.
 */
#include <gmock/gmock.h>

#include "platform/gdi/dc.h"
#include "platform/gdi/rop.h"

namespace {

// Independent reference: evaluate the truth table bit by bit.
std::uint8_t Reference(std::uint8_t f, std::uint8_t p, std::uint8_t s, std::uint8_t d)
{
    std::uint8_t r = 0;
    for (int b = 0; b < 8; ++b) {
        // Bit b of the result is the table entry at P*4+S*2+D built from bit b of each operand.
        const int idx = (((p >> b) & 1) << 2) | (((s >> b) & 1) << 1) | ((d >> b) & 1);
        r = std::uint8_t(r | (((f >> idx) & 1) << b));
    }
    return r;
}

BitmapPtr Filled24(int w, int h, COLORREF c)
{
    BitmapPtr b = CreateDIB24(w, h);
    CDC dc(b.get());
    dc.FillSolidRect(CRect(0, 0, w, h), c);
    return b;
}

TEST(Rop, EveryTernaryCodeMatchesItsTruthTable)
{
    // The eight bit positions of these three bytes hold all eight (p, s, d) combinations once
    // each, so a single byte checks every entry of each table.
    const std::uint8_t p = 0xC3, s = 0x5A, d0 = 0x96;
    for (int f = 0; f < 256; ++f) {
        std::uint8_t d = d0;
        gdi::RopFunction(std::uint8_t(f))(&d, &s, &p, 1);
        ASSERT_EQ(d, Reference(std::uint8_t(f), p, s, d0)) << "code " << f;
    }
}

TEST(Rop, PenModesMapOntoTernaryTables)
{
    struct Case { int r2; std::uint8_t pen, dst, want; };
    const Case cases[] = {
        {R2_BLACK, 0xF0, 0xCC, 0x00}, {R2_WHITE, 0xF0, 0xCC, 0xFF}, {R2_NOT, 0xF0, 0xCC, 0x33},
        {R2_COPYPEN, 0xF0, 0xCC, 0xF0}, {R2_XORPEN, 0xF0, 0xCC, 0x3C}, {R2_MASKPEN, 0xF0, 0xCC, 0xC0},
        {R2_MERGEPEN, 0xF0, 0xCC, 0xFC}, {R2_NOP, 0xF0, 0xCC, 0xCC}, {R2_NOTCOPYPEN, 0xF0, 0xCC, 0x0F},
    };
    for (const Case& c : cases) {
        std::uint8_t d = c.dst;
        // The destination is also passed as the source because Rop2Index ignores the source; the
        // pen goes in as the pattern. For example R2_XORPEN with pen 0xF0 on 0xCC gives 0x3C.
        gdi::RopFunction(gdi::Rop2Index(c.r2))(&d, &d, &c.pen, 1);
        EXPECT_EQ(d, c.want) << "mode " << c.r2;
    }
}

TEST(Blit, RasterOperationsOnColourPixels)
{
    struct Case { std::uint32_t rop; COLORREF src, dst, brush, want; };
    // Unnamed codes are checked channel by channel from their truth tables. 0xA803A9 (index 0xA8)
    // is D AND (P OR S), so red = 0xFF AND (0x0F OR 0xF0) = 0xFF. 0xEA02E9 is D OR (P AND S), so
    // red = 0x01 OR (0x30 AND 0xF0) = 0x31.
    const Case cases[] = {
        {SRCCOPY, RGB(1, 2, 3), RGB(9, 9, 9), 0, RGB(1, 2, 3)},
        {SRCAND, RGB(0xF0, 0x0F, 0xFF), RGB(0x3C, 0x3C, 0x3C), 0, RGB(0x30, 0x0C, 0x3C)},
        {SRCPAINT, RGB(0xF0, 0x0F, 0), RGB(0x0C, 0x30, 0), 0, RGB(0xFC, 0x3F, 0)},
        {SRCINVERT, RGB(0xFF, 0, 0x0F), RGB(0x0F, 0x0F, 0x0F), 0, RGB(0xF0, 0x0F, 0)},
        {MERGEPAINT, RGB(0xF0, 0, 0xFF), RGB(0x01, 0x02, 0x03), 0, RGB(0x0F, 0xFF, 0x03)},
        {NOTSRCCOPY, RGB(0, 0x10, 0xFF), 0, 0, RGB(0xFF, 0xEF, 0)},
        {PATCOPY, 0, 0, RGB(7, 8, 9), RGB(7, 8, 9)},
        {PATINVERT, 0, RGB(0xFF, 0, 0), RGB(0x0F, 0x0F, 0), RGB(0xF0, 0x0F, 0)},
        {DSTINVERT, 0, RGB(0, 0x55, 0xFF), 0, RGB(0xFF, 0xAA, 0)},
        {BLACKNESS, 0, RGB(9, 9, 9), 0, 0},
        {WHITENESS, 0, RGB(9, 9, 9), 0, RGB(255, 255, 255)},
        {0xA803A9, RGB(0xF0, 0xF0, 0xF0), RGB(0xFF, 0xFF, 0xFF), RGB(0x0F, 0x0F, 0), RGB(0xFF, 0xFF, 0xF0)},
        {0xEA02E9, RGB(0xF0, 0xF0, 0xF0), RGB(0x01, 0x01, 0x01), RGB(0x30, 0x30, 0), RGB(0x31, 0x31, 0x01)},
    };
    for (const Case& c : cases) {
        BitmapPtr src = Filled24(3, 2, c.src), dst = Filled24(3, 2, c.dst);
        CDC s(src.get()), d(dst.get());
        d.SelectBrush(CBrush::Solid(c.brush));
        ASSERT_TRUE(d.BitBlt(0, 0, 3, 2, s, 0, 0, c.rop));
        // Every pixel is filled alike, so checking the bottom-right one covers the whole area.
        EXPECT_EQ(d.GetPixel(2, 1), c.want) << std::hex << c.rop;
    }
}

TEST(Blit, MonochromeAndColourConvertThroughContextColours)
{
    // A 1-bit mask: bits 1 and 3 are set, bits 0 and 2 stay clear.
    BitmapPtr mask = CreateBitmap(4, 1);  // bits: 0 1 0 1
    SetBit(mask->Bits(), 1, 1);
    SetBit(mask->Bits(), 3, 1);
    BitmapPtr pic = Filled24(4, 1, RGB(50, 60, 70));
    CDC m(mask.get()), p(pic.get());
    p.SetTextColor(RGB(255, 0, 0));
    p.SetBkColor(RGB(0, 0, 255));
    p.BitBlt(0, 0, 4, 1, m, 0, 0, SRCCOPY);
    EXPECT_EQ(p.GetPixel(0, 0), RGB(255, 0, 0));  // 0 bit -> text colour
    EXPECT_EQ(p.GetPixel(1, 0), RGB(0, 0, 255));  // 1 bit -> background colour

    // Colour to monochrome: the source's background colour becomes 1, anything else 0.
    p.SetBkColor(RGB(0, 0, 255));
    BitmapPtr out = CreateBitmap(4, 1);
    CDC o(out.get());
    o.BitBlt(0, 0, 4, 1, p, 0, 0, SRCCOPY);
    EXPECT_EQ(GetBit(out->Bits(), 0), 0);
    EXPECT_EQ(GetBit(out->Bits(), 1), 1);

    // Masking picture pixels the classic way: SRCAND with black text, white background.
    BitmapPtr pic2 = Filled24(4, 1, RGB(50, 60, 70));
    CDC q(pic2.get());
    q.SetTextColor(0);
    q.SetBkColor(0xFFFFFF);
    // With black for 0 bits and white for 1 bits, SRCAND clears the pixels under 0 bits and keeps
    // those under 1 bits.
    q.BitBlt(0, 0, 4, 1, m, 0, 0, SRCAND);
    EXPECT_EQ(q.GetPixel(0, 0), 0u);
    EXPECT_EQ(q.GetPixel(1, 0), RGB(50, 60, 70));
}

TEST(Blit, MonochromePatternBrushAndClip)
{
    BitmapPtr b = Filled24(8, 8, RGB(255, 255, 255));
    CDC dc(b.get());
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    // Alternating 0x55 and 0xAA rows make a checkerboard. The expected pixels show the leftmost
    // pixel taking the high bit of each row byte.
    dc.SelectBrush(CBrush::MonoPattern({0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}));
    CRgn clip(CRect(0, 0, 4, 8));
    dc.SelectClipRgn(&clip);
    dc.PatBlt(0, 0, 8, 8, PATCOPY);
    EXPECT_EQ(dc.GetPixel(0, 0), 0u);          // bit 0 -> text colour
    EXPECT_EQ(dc.GetPixel(1, 0), 0xFFFFFFu);   // bit 1 -> background
    EXPECT_EQ(dc.GetPixel(0, 1), 0xFFFFFFu);
    // Without the clip, pixels 4 and 6 of row 0 would be black (bit 0), but the clip covers only x
    // 0..3.
    EXPECT_EQ(dc.GetPixel(4, 0), 0xFFFFFFu);   // outside the clip: untouched
    EXPECT_EQ(dc.GetPixel(6, 0), 0xFFFFFFu);
}

TEST(Blit, StretchModes)
{
    // A 1-pixel black line in a white 8x8 mask survives an AND shrink by 4 but not a plain one.
    BitmapPtr mask = CreateBitmap(8, 8);
    CDC m(mask.get());
    m.PatBlt(0, 0, 8, 8, WHITENESS);
    m.PatBlt(0, 5, 8, 1, BLACKNESS);
    BitmapPtr small = CreateBitmap(2, 2);
    CDC s(small.get());
    s.SetStretchBltMode(BLACKONWHITE);
    // Each destination pixel covers a 4x4 block, so source row 5 falls in destination row 1 (rows
    // 4 to 7), and ANDing keeps that pixel black.
    s.StretchBlt(0, 0, 2, 2, m, 0, 0, 8, 8, SRCCOPY);
    EXPECT_EQ(s.GetPixel(0, 1), 0u);
    EXPECT_EQ(s.GetPixel(0, 0), 0xFFFFFFu);
    s.SetStretchBltMode(COLORONCOLOR);
    // Nearest-pixel sampling reads one source row per block, and for destination row 1 that row is
    // not row 5, so the line disappears.
    s.StretchBlt(0, 0, 2, 2, m, 0, 0, 8, 8, SRCCOPY);
    EXPECT_EQ(s.GetPixel(0, 1), 0xFFFFFFu);

    // Nearest-pixel enlargement doubles each pixel; halftone averages when shrinking.
    BitmapPtr two = CreateDIB24(2, 1);
    CDC t(two.get());
    t.SetPixel(0, 0, RGB(200, 0, 0));
    t.SetPixel(1, 0, RGB(0, 100, 0));
    BitmapPtr big = CreateDIB24(4, 1);
    CDC g(big.get());
    g.SetStretchBltMode(COLORONCOLOR);
    // Each source pixel covers two destination pixels: 0 and 1 red, 2 and 3 green.
    g.StretchBlt(0, 0, 4, 1, t, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(g.GetPixel(1, 0), RGB(200, 0, 0));
    EXPECT_EQ(g.GetPixel(2, 0), RGB(0, 100, 0));
    BitmapPtr one = CreateDIB24(1, 1);
    CDC o(one.get());
    o.SetStretchBltMode(HALFTONE);
    o.StretchBlt(0, 0, 1, 1, t, 0, 0, 2, 1, SRCCOPY);
    // Averaging (200,0,0) with (0,100,0) gives (100,50,0).
    EXPECT_EQ(o.GetPixel(0, 0), RGB(100, 50, 0));
}

TEST(Blit, IndexedTargetsTakeTheNearestTableColour)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biBitCount = 8;
    // Nearest entries: (200,30,10) maps to index 1, (10,10,220) to index 2, and (20,20,20) to
    // index 0 (black).
    info.bmiColors = {QuadOf(RGB(0, 0, 0)), QuadOf(RGB(250, 0, 0)), QuadOf(RGB(0, 0, 250))};
    BitmapPtr pal = CreateDIBSection(info);
    ASSERT_TRUE(pal);
    BitmapPtr pic = CreateDIB24(3, 1);
    CDC p(pic.get()), d(pal.get());
    p.SetPixel(0, 0, RGB(200, 30, 10));
    p.SetPixel(1, 0, RGB(10, 10, 220));
    p.SetPixel(2, 0, RGB(20, 20, 20));
    d.BitBlt(0, 0, 3, 1, p, 0, 0, SRCCOPY);
    EXPECT_EQ(pal->Bits()[0], 1);
    EXPECT_EQ(pal->Bits()[1], 2);
    EXPECT_EQ(pal->Bits()[2], 0);
}

TEST(Blit, ConversionsThroughDeviceIndependentRows)
{
    BitmapPtr mask = CreateBitmap(9, 3);
    SetBit(mask->RowFromTop(0), 8, 1);  // top row, last pixel shown
    BITMAPINFO info;
    info.bmiHeader.biBitCount = 24;
    std::vector<std::uint8_t> rows(std::size_t(DibStride(9, 24)) * 3);
    ASSERT_EQ(GetDIBits(*mask, 0, 3, rows.data(), info), 3);
    // DIB rows run bottom row first, so the top row starts at 2 × 28 bytes, where the stride is
    // DibStride(9, 24) = ((216 + 31) / 32) × 4 = 28.
    const std::uint8_t* top = rows.data() + 2 * DibStride(9, 24);
    // This is the blue byte: a set bit comes out white (255) and a clear bit black (0).
    EXPECT_EQ(top[8 * 3], 255);
    EXPECT_EQ(top[7 * 3], 0);
    BitmapPtr back = CreateBitmap(9, 3);
    ASSERT_EQ(SetDIBits(*back, 0, 3, rows.data(), info), 3);
    // Writing the 24-bit rows back must reproduce the mask byte for byte.
    EXPECT_EQ(std::vector<std::uint8_t>(back->Bits(), back->Bits() + back->ImageSize()),
              std::vector<std::uint8_t>(mask->Bits(), mask->Bits() + mask->ImageSize()));
}

TEST(Lines, NotModeDrawnTwiceRestoresTheTarget)
{
    BitmapPtr b = Filled24(20, 20, RGB(10, 20, 30));
    CDC dc(b.get());
    // R2_NOT inverts the destination and ignores the pen, so the first pass turns (10,20,30) into
    // (245,235,225) and the second pass restores it.
    dc.SetROP2(R2_NOT);
    for (int pass = 0; pass < 2; ++pass) {
        dc.MoveTo({1, 2});
        dc.LineTo({17, 11});
        if (pass == 0) { EXPECT_EQ(dc.GetPixel(1, 2), RGB(245, 235, 225)); }
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(dc.GetPixel(x, y), RGB(10, 20, 30));
}

TEST(Shapes, RectangleDrawsPenOutlineAndBrushInside)
{
    BitmapPtr b = Filled24(6, 6, 0);
    CDC dc(b.get());
    dc.SelectPen({PS_SOLID, 1, RGB(255, 0, 0)});
    dc.SelectBrush(CBrush::Solid(RGB(0, 255, 0)));
    // Right and bottom are exclusive, so the outline lies on pixels 1 and 4, the brush fills 2 to
    // 3, and pixel 5 stays untouched.
    dc.Rectangle(CRect(1, 1, 5, 5));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), 0u);
}

}  // namespace
