/*
 * Tests the palette built for a frame picture from pixels of each depth. A few colours are each
 * kept as the mean of their group, and many colours are reduced to a bounded count. 16-bit pixels
 * are read with or without masks, and indexed pictures keep their own table.
 */
#include <gmock/gmock.h>

#include "frametool/framepalette.h"

namespace {

// A 24-bit picture (bottom-up rows) of the given colours, one pixel each.
BitmapPtr PictureOf(const std::vector<COLORREF>& colours)
{
    BitmapPtr picture = CreateDIB24(int(colours.size()), 1);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // With a single row, every pixel lies in consecutive bytes from Bits(), so no row padding
        // gets in the way.
        std::uint8_t* p = picture->Bits() + 3 * i;
        p[0] = std::uint8_t(GetBValue(colours[i])), p[1] = std::uint8_t(GetGValue(colours[i])),
        p[2] = std::uint8_t(GetRValue(colours[i]));
    }
    return picture;
}

COLORREF Colour(const RGBQUAD& q) { return ColorOf(q); }

}  // namespace

TEST(FramePalette, FewColoursAreKeptAsTheMeanOfTheirMembers)
{
    // Three colours distinct in their top four bits, each with members differing below them.
    BitmapPtr picture = PictureOf({RGB(0x10, 0x20, 0x30), RGB(0x13, 0x22, 0x31), RGB(0x80, 0x80, 0x80),
                                   RGB(0xF0, 0x00, 0x0F), RGB(0xFF, 0x0E, 0x00), RGB(0x82, 0x84, 0x86)});
    auto palette = BuildFramePalette(*picture);
    ASSERT_TRUE(palette);
    std::vector<COLORREF> colours;
    // Worked values: 0x10 and 0x13 average to 0x11, since 0x23 / 2 is truncated. 0xF0 and 0xFF
    // give 0xF7. The 0x80 group has all top bits set, which makes it child 7. 0xF0,0x00,0x0F has
    // only the red top bit, which makes it child 4 and places it second.
    for (const RGBQUAD& q : *palette) colours.push_back(Colour(q));
    // Depth-first order: children 0..7 (red bit, green bit, blue bit) at every level.
    EXPECT_THAT(colours, ::testing::ElementsAre(RGB(0x11, 0x21, 0x30), RGB(0xF7, 0x07, 0x07), RGB(0x81, 0x82, 0x83)));
}

TEST(FramePalette, ManyColoursAreReducedToTheLimit)
{
    std::vector<COLORREF> colours;
    // 16 x 16 x 8 = 2048 distinct colours, far more than the limit.
    for (int r = 0; r < 256; r += 16)
        for (int g = 0; g < 256; g += 16)
            for (int b = 0; b < 256; b += 32) colours.push_back(RGB(r, g, b));
    BitmapPtr picture = PictureOf(colours);
    auto palette = BuildFramePalette(*picture);
    ASSERT_TRUE(palette);
    EXPECT_LE(palette->size(), 236u);
    EXPECT_GE(palette->size(), 200u);
}

TEST(FramePalette, SixteenAndThirtyTwoBitPixels)
{
    // In little-endian 5-5-5, 0x7C00 is full red and 0x03E0 is full green; five bits shifted up
    // give 248. Green (child 2) comes before red (child 4).
    const std::uint8_t sixteen[] = {0x00, 0x7C, 0xE0, 0x03};  // pure red and pure green, 5-5-5
    QuantizeSource source{2, 1, 16, 4, sixteen, {}};
    auto palette = QuantizeColors(source);
    ASSERT_EQ(palette.size(), 2u);
    EXPECT_EQ(Colour(palette[0]), RGB(0, 248, 0));
    EXPECT_EQ(Colour(palette[1]), RGB(248, 0, 0));

    const std::uint8_t five65[] = {0x1F, 0x00};  // blue in a 5-6-5 layout
    // With masks, 0x001F selects the five blue bits, so 0x1F gives 248 blue.
    QuantizeSource masked{1, 1, 16, 4, five65, {0xF800, 0x07E0, 0x001F}};
    EXPECT_EQ(Colour(QuantizeColors(masked).at(0)), RGB(0, 0, 248));

    const std::uint8_t thirtyTwo[] = {0x30, 0x20, 0x10, 0x00};  // blue, green, red, unused
    QuantizeSource wide{1, 1, 32, 4, thirtyTwo, {}};
    // 32-bit pixels are read as blue, green, red and one unused byte.
    EXPECT_EQ(Colour(QuantizeColors(wide).at(0)), RGB(0x10, 0x20, 0x30));
}

TEST(FramePalette, IndexedPicturesUseTheirOwnTable)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biBitCount = 4;
    info.bmiColors = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    BitmapPtr picture = CreateDIBSection(info);
    ASSERT_TRUE(picture);
    auto palette = BuildFramePalette(*picture);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->at(1), (RGBQUAD{4, 5, 6, 0}));
    // Entry 1 is the table's second colour. The palette may be the three given entries or padded
    // to the 16 of a 4-bit picture.
    EXPECT_TRUE(palette->size() == 3u || palette->size() == 16u);
}
