#include <gmock/gmock.h>

#include <cmath>
#include <functional>

#include "imaging/bitmaps.h"
#include "imaging/resample.h"

namespace {

// A 24-bit picture whose pixel (x, y) is colour(x, y).
BitmapPtr Picture(int w, int h, const std::function<COLORREF(int, int)>& colour)
{
    BitmapPtr b = CreateDIB(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = b->RowFromTop(y) + 3 * x;
            const COLORREF c = colour(x, y);
            p[0] = std::uint8_t(GetBValue(c)), p[1] = std::uint8_t(GetGValue(c)), p[2] = std::uint8_t(GetRValue(c));
        }
    return b;
}

int Green(const CBitmap& b, int x, int y) { return b.RowFromTop(y)[3 * x + 1]; }

double StdDevOfGreen(const CBitmap& b)
{
    double sum = 0, sq = 0;
    const int n = b.Width() * b.Height();
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) sum += Green(b, x, y), sq += double(Green(b, x, y)) * Green(b, x, y);
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, sq / n - mean * mean));
}

// A plain colour stays exactly that colour, up to the picture's edges, whatever the depth
// and the ratio; an enlarged direction keeps its source size.
TEST(Reduce, PlainColourStaysExactAtEveryRatioAndDepth)
{
    struct Case { int sw, sh, tw, th, bits; };
    const Case cases[] = {{100, 80, 7, 9, 24}, {37, 5, 36, 5, 24}, {1000, 3, 3, 1, 24}, {5, 5, 1, 1, 24},
                          {64, 48, 13, 11, 32}, {64, 48, 13, 11, 8}, {63, 47, 10, 30, 4}, {10, 100, 20, 10, 24}};
    const COLORREF colour = RGB(200, 117, 3);
    for (const Case& c : cases) {
        BITMAPINFO info;
        info.bmiHeader.biWidth = c.sw;
        info.bmiHeader.biHeight = c.sh;
        info.bmiHeader.biBitCount = std::uint16_t(c.bits);
        info.bmiColors.assign(c.bits <= 8 ? std::size_t(1) << c.bits : 0, QuadOf(RGB(1, 2, 3)));
        if (c.bits <= 8) info.bmiColors[2] = QuadOf(colour);
        BitmapPtr src = CreateDIBSection(info);
        ASSERT_TRUE(src);
        CDC dc(src.get());
        if (c.bits <= 8) {
            for (int y = 0; y < c.sh; ++y)
                for (int x = 0; x < c.sw; ++x) c.bits == 8 ? void(src->RowFromTop(y)[x] = 2) : SetNibble(src->RowFromTop(y), x, 2);
        } else {
            dc.FillSolidRect(CRect(0, 0, c.sw, c.sh), colour);
        }
        BitmapPtr out = ReducedPart(*src, CRect(0, 0, c.sw, c.sh), c.tw, c.th);
        ASSERT_TRUE(out) << c.sw << "x" << c.sh << " at " << c.bits;
        EXPECT_EQ(out->Width(), std::min(c.sw, c.tw));
        EXPECT_EQ(out->Height(), std::min(c.sh, c.th));
        CDC odc(out.get());
        for (int y = 0; y < out->Height(); ++y)
            for (int x = 0; x < out->Width(); ++x) ASSERT_EQ(odc.GetPixel(x, y), colour) << x << "," << y << " of case " << c.sw;
    }
}

// Lines one pixel wide, shrunk by whole and broken ratios in either direction, become an
// even grey rather than stripes.
TEST(Reduce, OnePixelGratingBecomesEvenGrey)
{
    struct Case { int sw, sh, tw, th; bool vertical; };
    const Case cases[] = {{4000, 30, 560, 4, true}, {900, 300, 300, 100, true}, {50, 1000, 10, 400, false},
                          {1000, 20, 399, 8, true}, {1001, 20, 2, 8, true}};
    for (const Case& c : cases) {
        BitmapPtr src = Picture(c.sw, c.sh, [&](int x, int y) { return ((c.vertical ? x : y) & 1) ? RGB(255, 255, 255) : 0; });
        BitmapPtr out = ReducedPart(*src, CRect(0, 0, c.sw, c.sh), c.tw, c.th);
        ASSERT_TRUE(out);
        EXPECT_LT(StdDevOfGreen(*out), 4.0) << c.sw << " to " << c.tw;
        EXPECT_NEAR(Green(*out, out->Width() / 2, out->Height() / 2), 128, 8);
    }
}

// Dark strokes 6 pixels wide 20 apart, shrunk 7 times (less than a pixel each): every stroke
// is still a darker column than its neighbours, in its order; sampling loses some of them.
TEST(Reduce, ThinStrokesKeepTheirNumberAndOrder)
{
    const int strokes = 40, pitch = 20, width = strokes * pitch;
    BitmapPtr src = Picture(width, 70, [&](int x, int) { return x % pitch >= 7 && x % pitch < 13 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    const int tw = width / 7;
    BitmapPtr out = ReducedPart(*src, CRect(0, 0, width, 70), tw, 10);
    ASSERT_TRUE(out);
    std::vector<int> minima;
    for (int x = 1; x + 1 < tw; ++x) {
        const int g = Green(*out, x, 5);
        if (g < Green(*out, x - 1, 5) && g <= Green(*out, x + 1, 5)) minima.push_back(x);
    }
    ASSERT_EQ(int(minima.size()), strokes);
    for (int i = 0; i < strokes; ++i) EXPECT_NEAR(minima[std::size_t(i)] * 7.0, i * pitch + 10, 10.5) << i;
}

// A part of the picture takes its neighbours outside the part into account at its edges but
// nothing beyond the picture; one-bit pictures are never averaged.
TEST(Reduce, PartsAndOneBitPictures)
{
    BitmapPtr src = Picture(40, 40, [](int x, int) { return x < 20 ? RGB(0, 0, 0) : RGB(255, 255, 255); });
    BitmapPtr right = ReducedPart(*src, CRect(20, 0, 40, 40), 5, 5);
    ASSERT_TRUE(right);
    EXPECT_LT(Green(*right, 0, 2), 255);   // the black just left of the part darkens its edge
    EXPECT_EQ(Green(*right, 4, 2), 255);   // the picture's own edge stays white
    EXPECT_EQ(ReducedPart(*CreateMonoBitmap(40, 40, false), CRect(0, 0, 40, 40), 5, 5), nullptr);
    std::uint8_t out[3];
    EXPECT_FALSE(ReduceRows(RowsOf(*src), 30, 0, 20, 40, 1, 1, out, 3));  // part beyond the picture
}

}  // namespace
