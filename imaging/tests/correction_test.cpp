/*
 * Checks the colour corrections of packed 24-bit pictures: colour balance with brightness, 3 x 3
 * sharpening at full and reduced scale, automatic fine print, and histograms. Flat, Red and Same
 * build and read pictures with bytes in blue, green, red order. The largest test recomputes each
 * pixel from its formula with random bytes and compares the result. Another checks that writing
 * into a kept buffer, or into the source itself, gives the same pixels as a new picture.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "imaging/packeddib.h"

namespace {

CPackedDIB Flat(int w, int h, int r, int g, int b)
{
    CPackedDIB d;
    d.Create(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = d.RowFromTop(y) + x * 3;
            // Bytes run blue, green, red, so red is byte 2 of each pixel, the byte Red reads.
            p[0] = std::uint8_t(b); p[1] = std::uint8_t(g); p[2] = std::uint8_t(r);
        }
    return d;
}
int Red(const CPackedDIB& d, int x = 0, int y = 0) { return d.RowFromTop(y)[x * 3 + 2]; }
// Same pixels (row padding aside).
bool Same(const CPackedDIB& a, const CPackedDIB& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.RowFromTop(y), b.RowFromTop(y), std::size_t(a.Width()) * 3) != 0) return false;
    return true;
}

TEST(ColorBalance, ValuesTable)
{
    // value is the grey of every channel, red is the red gain in percent and bright the brightness
    // step; want is the red that results. A gain of 20 on 100 gives 100 * 120 / 100 = 120. A gain
    // of 40 gives the same 120. Results above 255, such as 250 * 120 / 100, end at 255.
    struct Case { int value, red, bright, want; };
    const Case cases[] = {
        {100, 20, 0, 120}, {100, -20, 0, 80}, {100, 40, 0, 120}, {230, 0, -7, 255}, {100, 0, -7, 132},
        {255, 0, 7, 255}, {100, 0, 7, 68}, {0, 0, 7, 0}, {200, 20, 0, 240}, {250, 20, 0, 255},
    };
    for (const Case& c : cases) {
        CPackedDIB d = Flat(2, 2, c.value, c.value, c.value);
        EXPECT_EQ(Red(*d.ColorBalance(c.red, 0, 0, c.bright)), c.want) << c.value << " " << c.red << " " << c.bright;
    }
    EXPECT_EQ(BrightnessCurve(7, 255), 256);  // the gain step limits it
    CPackedDIB noisy = Flat(3, 3, 1, 2, 3);
    noisy.RowFromTop(1)[4] = 77;
    // With every gain and the brightness at zero, even a picture with an odd byte comes back
    // unchanged.
    EXPECT_TRUE(Same(*noisy.ColorBalance(0, 0, 0, 0), noisy));
}

TEST(Sharpen, EdgeCases)
{
    CPackedDIB flat = Flat(6, 5, 90, 90, 90);
    // In a flat picture 8 * v minus the sum of the eight equal neighbours is 0, so sharpening
    // changes nothing.
    EXPECT_TRUE(Same(*flat.Sharpen(3), flat));
    CPackedDIB dot = Flat(3, 3, 100, 100, 100);
    dot.RowFromTop(1)[5] = 108;  // red of the centre
    // Centre 108 with neighbours of 100: (864 - 800) >> 3 = 8, times the strength 2 is 16, giving
    // 124. A strength of 0 leaves 108.
    EXPECT_EQ(Red(*dot.Sharpen(2), 1, 1), 108 + ((8 * 108 - 800) >> 3) * 2);
    EXPECT_EQ(Red(*dot.Sharpen(0), 1, 1), 108);
    CPackedDIB dark = Flat(3, 3, 100, 100, 100);
    dark.RowFromTop(1)[5] = 0;
    EXPECT_EQ(Red(*dark.Sharpen(3), 1, 1), 0);  // (0 - 800) >> 3 times 3, limited to 0
    EXPECT_EQ(Red(*dark.Sharpen(3), 0, 1), 100);  // borders copied
    // In a picture 2 pixels wide every pixel touches a border, so sharpening copies it unchanged.
    CPackedDIB thin = Flat(2, 9, 1, 200, 3);
    thin.RowFromTop(4)[2] = 9;
    EXPECT_TRUE(Same(*thin.Sharpen(3), thin));
}

// Every pixel as the formulas give it, for widths whose rows end anywhere within the groups of
// pixels worked on together, and for factors near and beyond what 16 bits hold.
TEST(Corrections, EveryPixelFollowsTheFormulas)
{
    // The widths end rows at different points within the groups of pixels worked on together. 1283
    // x 1021 is large enough to be split between the cores.
    for (CSize size : {CSize{3, 3}, CSize{4, 5}, CSize{7, 3}, CSize{8, 4}, CSize{11, 3}, CSize{13, 6}, CSize{21, 4},
                       CSize{1283, 1021}}) {
        CPackedDIB src;
        ASSERT_TRUE(src.Create(size.cx, size.cy, 24));
        unsigned seed = 99;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx * 3; ++x) src.RowFromTop(y)[x] = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
        auto at = [&](int x, int y, int c) { return int(src.RowFromTop(y)[x * 3 + c]); };
        // The strengths include a negative one and values at and well beyond what 16 bits hold
        // once multiplied, so any overflow in the fast path would show.
        for (int k : {1, 3, -2, 127, 128, 5000}) {
            PackedDIBPtr out = src.Sharpen(k);
            ASSERT_TRUE(out);
            int wrong = 0;
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    for (int c = 0; c < 3; ++c) {
                        long long want = at(x, y, c);
                        if (x > 0 && y > 0 && x < size.cx - 1 && y < size.cy - 1) {
                            int sum = 0;
                            for (int dy = -1; dy <= 1; ++dy)
                                for (int dx = -1; dx <= 1; ++dx) sum += (dx || dy) ? at(x + dx, y + dy, c) : 0;
                            // The shift of a negative difference rounds towards minus infinity, as
                            // the code under test must. Only interior pixels are sharpened; border
                            // pixels keep their value.
                            want = std::clamp<long long>(want + ((8 * want - sum) >> 3) * k, 0, 255);
                        }
                        wrong += out->RowFromTop(y)[x * 3 + c] != want;
                    }
            EXPECT_EQ(wrong, 0) << "sharpen " << k << " at width " << size.cx;
        }
        PackedDIBPtr balanced = src.ColorBalance(12, -7, 3, 2);
        ASSERT_TRUE(balanced);
        int wrong = 0;
        // The order blue, green, red matches the byte order. ColorBalance(12, -7, 3, 2) gives red
        // +12 %, green -7 % and blue +3 %, after the brightness curve of step 2.
        const int gain[3] = {3, -7, 12};  // blue, green, red
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                for (int c = 0; c < 3; ++c)
                    wrong += balanced->RowFromTop(y)[x * 3 + c] != std::min(255, BrightnessCurve(2, at(x, y, c)) * (100 + gain[c]) / 100);
        EXPECT_EQ(wrong, 0) << "balance at width " << size.cx;
        // Auto fine print maps every byte through the one curve it keeps.
        PackedDIBPtr fine = src.AutoFinePrint();
        ASSERT_TRUE(fine);
        wrong = 0;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx * 3; ++x) wrong += fine->RowFromTop(y)[x] != src.RedTable()[at(x / 3, y, x % 3)];
        EXPECT_EQ(wrong, 0) << "auto fine print at width " << size.cx;
    }
}

// On a copy reduced from the picture, sharpening weakens with the square of the reduction; at
// the picture's own scale it is the sharpening itself.
TEST(Sharpen, ReducedCopiesAreSharpenedLess)
{
    CPackedDIB dot = Flat(3, 3, 100, 100, 100);
    // The 64 in the cases is 512 >> 3. At 4/8 of full scale the sharpening is divided by (8/4)^2 =
    // 4, giving 64 * 2 / 4 = 32. At 1/8 it is divided by 64, so strength 1 adds 1. At full scale
    // 164 + 128 = 292 is limited to 255 by the min below.
    dot.RowFromTop(1)[5] = 164;  // red of the centre: 8 * 164 - 800 = 512
    struct Case { int k, eighths, full, want; };
    const Case cases[] = {{2, 8, 8, 164 + 64 * 2}, {2, 4, 8, 164 + 64 * 2 / 4}, {3, 2, 8, 164 + 64 * 3 / 16},
                          {1, 1, 8, 165}, {3, 3, 6, 164 + 64 * 3 / 4}, {0, 4, 8, 164}};
    for (const Case& c : cases) {
        CPackedDIB out;
        ASSERT_TRUE(dot.SharpenReducedInto(out, c.k, c.eighths, c.full));
        EXPECT_EQ(Red(out, 1, 1), std::min(255, c.want)) << c.k << " at " << c.eighths << "/" << c.full;
        EXPECT_EQ(Red(out, 0, 1), 100);
    }
}

TEST(AutoFinePrint, SamplingSteps)
{
    // The sampling step the statistics use for a picture of each size.
    EXPECT_EQ(AutoSamplingStep(300, 300), 8);
    EXPECT_EQ(AutoSamplingStep(1200, 1200), 16);
    EXPECT_EQ(AutoSamplingStep(296, 296), 1);
}

TEST(AutoFinePrint, StretchesADullPictureAndSetsTheFlag)
{
    CPackedDIB d;
    d.Create(64, 64, 24);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) std::memset(d.RowFromTop(y) + x * 3, 60 + (x + y), 3);  // 60..186
    PackedDIBPtr out = d.AutoFinePrint();
    ASSERT_TRUE(out);
    EXPECT_TRUE(d.TablesApplied());
    EXPECT_LT(Red(*out, 0, 0), 60);
    EXPECT_GT(Red(*out, 63, 63), 186);
    for (int v = 1; v < 256; ++v) ASSERT_LE(d.RedTable()[v - 1], d.RedTable()[v]);
}

TEST(AutoFinePrint, DegeneratePicturesDoNotBreakTheStatistics)
{
    // Flat black, white and mid-grey pictures, down to one pixel, leave the statistics nothing to
    // spread, and the correction must still succeed. A 1-bit picture is refused by both
    // corrections.
    for (int v : {0, 255, 128}) {
        for (int size : {1, 2, 7, 400}) {
            CPackedDIB d = Flat(size, size, v, v, v);
            ASSERT_TRUE(d.AutoFinePrint()) << v << " " << size;
        }
    }
    CPackedDIB mono;
    mono.Create(4, 4, 1);
    EXPECT_FALSE(mono.AutoFinePrint());
    EXPECT_FALSE(mono.Sharpen(1));
}

TEST(Statistics, HistogramAndWarmHighlights)
{
    CPackedDIB d = Flat(10, 10, 250, 100, 90);
    std::uint32_t l[256], r[256], g[256], b[256];
    // A step of 3 samples rows and columns 0, 3, 6 and 9 of the 10 x 10 picture: 16 pixels.
    // Without a luma array the call returns 0. An 8-bit picture returns -1, as does the warm
    // highlight count. With a limit of 100 all 100 pixels count as warm highlights, with 200 none.
    EXPECT_EQ(d.Histogram(l, r, g, b, 3), 16);  // rows and columns 0, 3, 6, 9
    EXPECT_EQ(r[250], 16u);
    EXPECT_EQ(l[Luma(250, 100, 90)], 16u);
    EXPECT_EQ(d.Histogram(nullptr, r, g, b, 1), 0);
    EXPECT_EQ(d.CountWarmHighlights(100, 1), 100);
    EXPECT_EQ(d.CountWarmHighlights(200, 1), 0);
    CPackedDIB mono;
    mono.Create(4, 4, 8);
    EXPECT_EQ(mono.Histogram(l, r, g, b, 1), -1);
    EXPECT_EQ(mono.CountWarmHighlights(0, 1), -1);
}

// Corrected in place, into a kept picture or into a new one: the same pixels, for small
// pictures and for those large enough to be split between the cores (odd sizes, so that the
// bands and rows do not divide evenly).
TEST(Corrections, InPlaceAndReusedBuffersGiveTheNewPicturesPixels)
{
    for (CSize size : {CSize{5, 4}, CSize{3, 3}, CSize{1283, 1021}}) {
        CPackedDIB src;
        ASSERT_TRUE(src.Create(size.cx, size.cy, 24));
        unsigned seed = 7;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx * 3; ++x) src.RowFromTop(y)[x] = std::uint8_t((seed = seed * 1103515245u + 12345u) >> 24);
        struct Op {
            const char* name;
            std::function<PackedDIBPtr(CPackedDIB&)> fresh;
            std::function<bool(CPackedDIB&, CPackedDIB&)> into;
        };
        const Op ops[] = {
            {"sharpen", [](CPackedDIB& in) { return in.Sharpen(2); }, [](CPackedDIB& in, CPackedDIB& out) { return in.SharpenInto(out, 2); }},
            {"balance", [](CPackedDIB& in) { return in.ColorBalance(12, -7, 3, 2); },
             [](CPackedDIB& in, CPackedDIB& out) { return in.ColorBalanceInto(out, 12, -7, 3, 2); }},
            {"auto", [](CPackedDIB& in) { return in.AutoFinePrint(); }, [](CPackedDIB& in, CPackedDIB& out) { return in.AutoFinePrintInto(out); }},
        };
        for (const Op& op : ops) {
            SCOPED_TRACE(std::string(op.name) + " " + std::to_string(size.cx));
            // The picture each op makes anew is the reference. The Into form must keep the given
            // buffer, as its unchanged Bits pointer shows, and must give the same pixels even when
            // source and target are the same picture.
            PackedDIBPtr want = op.fresh(src);
            ASSERT_TRUE(want);
            CPackedDIB kept;
            ASSERT_TRUE(kept.Create(size.cx, size.cy, 24));
            const std::uint8_t* keptBits = kept.Bits();
            ASSERT_TRUE(op.into(src, kept));
            EXPECT_EQ(kept.Bits(), keptBits);  // reused, not made anew
            EXPECT_TRUE(Same(kept, *want));
            CPackedDIB copy;
            ASSERT_TRUE(copy.Create(size.cx, size.cy, 24));
            // Stride times height copies the padding as well, so the copy's rows match the source
            // byte for byte.
            std::memcpy(copy.Bits(), src.Bits(), std::size_t(src.Stride()) * std::size_t(size.cy));
            ASSERT_TRUE(op.into(copy, copy));
            EXPECT_TRUE(Same(copy, *want));
        }
    }
}

}  // namespace
