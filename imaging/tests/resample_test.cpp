#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "imaging/bitmaps.h"
#include "imaging/packeddib.h"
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

// The coverage of a one-bit shape: an edge along a row or column stays sharp, a slanted step
// edge gets the values between (the outline through the steps' middles), corners are rounded
// a little, and strokes, dots and gaps one pixel wide stay whole. The bit value of the shape
// is chosen.
TEST(ShapeCoverage, SmoothOutlineThroughTheSteps)
{
    struct Case {
        const char* name;
        std::function<bool(int, int)> set;
        CPoint at;
        int low, high;  // the coverage there lies within [low, high]
    };
    const Case cases[] = {
        {"inside a column edge", [](int x, int) { return x < 8; }, {7, 8}, 255, 255},
        {"outside a column edge", [](int x, int) { return x < 8; }, {8, 8}, 0, 0},
        {"row edge", [](int, int y) { return y >= 5; }, {3, 4}, 0, 0},
        {"inside a diagonal", [](int x, int y) { return x <= y; }, {6, 6}, 200, 240},
        {"outside a diagonal", [](int x, int y) { return x <= y; }, {7, 6}, 15, 55},
        {"square's corner", [](int x, int y) { return x >= 4 && y >= 4 && x < 12 && y < 12; }, {4, 4}, 185, 254},
        {"inner corner", [](int x, int y) { return x < 4 || y < 4; }, {4, 4}, 1, 70},
        {"one-pixel stroke", [](int x, int) { return x == 8; }, {8, 5}, 255, 255},
        {"beside the stroke", [](int x, int) { return x == 8; }, {9, 5}, 0, 70},
        {"one-pixel dot", [](int x, int y) { return x == 8 && y == 8; }, {8, 8}, 255, 255},
        {"one-pixel diagonal", [](int x, int y) { return x == y; }, {5, 5}, 255, 255},
        {"one-pixel gap", [](int x, int) { return x != 8; }, {8, 5}, 0, 0},
        {"picture's edge", [](int x, int) { return x < 8; }, {0, 0}, 255, 255},
    };
    for (const Case& c : cases)
        for (int shapeBit : {0, 1}) {
            BitmapPtr bits = CreateMonoBitmap(16, 16, false);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) SetBit(bits->RowFromTop(y), x, c.set(x, y) ? shapeBit : !shapeBit);
            BitmapPtr whole = ShapeCoverage(*bits, CRect(0, 0, 16, 16), shapeBit, ShapeEdge::Continues);
            ASSERT_TRUE(whole && whole->BitCount() == 8);
            const int v = whole->RowFromTop(c.at.y)[c.at.x];
            EXPECT_GE(v, c.low) << c.name << " shape bit " << shapeBit;
            EXPECT_LE(v, c.high) << c.name << " shape bit " << shapeBit;
            // A part sees the bits around it as the whole does.
            BitmapPtr part = ShapeCoverage(*bits, CRect(c.at.x, c.at.y, 16, 16), shapeBit, ShapeEdge::Continues);
            ASSERT_TRUE(part);
            EXPECT_EQ(part->RowFromTop(0)[0], v) << c.name;
        }
    EXPECT_EQ(ShapeCoverage(*CreateDIB(8, 8), CRect(0, 0, 8, 8), 1, ShapeEdge::Continues), nullptr);
    EXPECT_EQ(ShapeCoverage(*CreateMonoBitmap(8, 8, false), CRect(0, 0, 9, 8), 1, ShapeEdge::Continues), nullptr);
    // A shape that ends at its part: a column edge there stays sharp, a corner dot stays whole,
    // and the picture's bits next to the part do not count.
    BitmapPtr strip = CreateMonoBitmap(16, 16, false);
    SetBit(strip->RowFromTop(0), 8, 0);
    for (int y = 0; y < 16; ++y) SetBit(strip->RowFromTop(y), 7, 0);
    BitmapPtr cell = ShapeCoverage(*strip, CRect(8, 0, 16, 16), 0, ShapeEdge::EndsAtPart);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->RowFromTop(0)[0], 255);
    EXPECT_EQ(cell->RowFromTop(1)[0], 0);
    EXPECT_NE(ShapeCoverage(*strip, CRect(8, 0, 16, 16), 0, ShapeEdge::Continues)->RowFromTop(1)[0], 0);
}

// Enlarged, the coverage of a shape keeps edges about two pixels wide instead of blurring them
// over the enlargement, straight and slanted alike; shrunk, it is the share of each pixel.
TEST(ShapeCoverage, EnlargedEdgesStayNarrow)
{
    struct Case {
        const char* name;
        std::function<bool(int, int)> set;
        int size;
        int minShaded, maxShaded;
    };
    const Case cases[] = {
        {"column edge at 8 times", [](int x, int) { return x < 8; }, 128, 1, 3},
        {"diagonal at 8 times", [](int x, int y) { return x <= y; }, 128, 1, 5},
        {"diagonal at 3 times", [](int x, int y) { return x <= y; }, 48, 1, 4},
        {"column edge at a third", [](int x, int) { return x < 7; }, 5, 1, 2},
    };
    for (const Case& c : cases) {
        BitmapPtr bits = CreateMonoBitmap(16, 16, true);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) SetBit(bits->RowFromTop(y), x, c.set(x, y));
        CPackedDIB out;
        ASSERT_TRUE(ShapeCoverageAt(*bits, CRect(0, 0, 16, 16), 1, ShapeEdge::Continues, c.size, c.size, out))
            << c.name;
        for (int y = c.size / 4; y < c.size * 3 / 4; ++y) {
            int shaded = 0;
            for (int x = 0; x < c.size; ++x) shaded += out.RowFromTop(y)[3 * x] % 255 != 0;
            EXPECT_GE(shaded, c.minShaded) << c.name << " row " << y;
            EXPECT_LE(shaded, c.maxShaded) << c.name << " row " << y;
        }
    }
}

// The coverage worked out pixel by pixel as its definition says, as an 8-bit grey picture.
BitmapPtr CoverageByPixel(const CBitmap& bits, const CRect& part, int shapeBit, ShapeEdge edge)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = part.Width();
    info.bmiHeader.biHeight = part.Height();
    info.bmiHeader.biBitCount = 8;
    for (int i = 0; i < 256; ++i) info.bmiColors.push_back(QuadOf(RGB(i, i, i)));
    BitmapPtr out = CreateDIBSection(info);
    auto in = [&](int x, int y) {
        if (edge == ShapeEdge::EndsAtPart && (x < part.left || x >= part.right || y < part.top || y >= part.bottom))
            return 0;
        return int(GetBit(bits.RowFromTop(std::clamp(y, 0, bits.Height() - 1)), std::clamp(x, 0, bits.Width() - 1)) ==
                   shapeBit);
    };
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x) {
            const int sx = part.left + x, sy = part.top + y;
            int b = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) b += (2 - std::abs(dx)) * (2 - std::abs(dy)) * in(sx + dx, sy + dy);
            const int v = std::clamp((b - 4) * 255 / 8, 0, 255);
            out->RowFromTop(y)[x] =
                std::uint8_t(in(sx, sy) ? (b <= 8 ? 255 : std::max(v, 191)) : (b >= 8 ? 0 : std::min(v, 64)));
        }
    return out;
}

// The coverage of large shapes is worked out without a full-size grey picture: it must equal,
// pixel for pixel, the grey picture made bit by bit and then resized, for every kind of shape,
// part (at odd columns, at the picture's edges, one pixel wide), size, shape bit and edge.
TEST(ShapeCoverage, EqualsThePixelByPixelCoverageResized)
{
    struct Shape {
        const char* name;
        std::function<bool(int, int)> set;
    };
    const int W = 203, H = 157;
    const Shape shapes[] = {
        {"oval touching the edges",
         [&](int x, int y) { return std::hypot((x - 101.5) / 101.5, (y - 78.5) / 78.5) < 1.02; }},
        {"slants", [](int x, int y) { return 3 * x < 5 * y + 20 && x + 2 * y > 90; }},
        {"one-pixel lines", [](int x, int y) { return x % 7 == 0 || y == x / 2 || x == 202 - y; }},
        {"noise", [](int x, int y) { return ((x * 7919 + y * 104729) ^ (x * y * 31)) % 5 < 2; }},
        {"everything", [](int, int) { return true; }},
    };
    const CRect parts[] = {{0, 0, W, H}, {3, 2, W - 5, H - 1}, {9, 0, W, H - 3}, {0, 5, 61, 80}, {100, 1, 101, H}};
    for (const Shape& shape : shapes)
        for (int shapeBit : {0, 1}) {
            BitmapPtr bits = CreateMonoBitmap(W, H, false);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) SetBit(bits->RowFromTop(y), x, shape.set(x, y) ? shapeBit : !shapeBit);
            for (const CRect& part : parts)
                for (ShapeEdge edge : {ShapeEdge::Continues, ShapeEdge::EndsAtPart}) {
                    const int pw = part.Width(), ph = part.Height();
                    BitmapPtr reference = CoverageByPixel(*bits, part, shapeBit, edge);
                    BitmapPtr whole = ShapeCoverage(*bits, part, shapeBit, edge);
                    ASSERT_TRUE(whole);
                    for (int y = 0; y < ph; ++y)
                        ASSERT_EQ(std::memcmp(whole->RowFromTop(y), reference->RowFromTop(y), std::size_t(pw)), 0)
                            << shape.name << " row " << y << " of part at " << part.left << " shape bit " << shapeBit;
                    const CSize sizes[] = {{pw, ph},
                                           {std::max(1, pw / 7), std::max(1, ph / 5)},
                                           {pw * 3 / 2, std::max(1, ph / 3)},
                                           {pw + 5, ph + 3},
                                           {1, 1}};
                    for (const CSize& size : sizes) {
                        CPackedDIB got, want;
                        ASSERT_TRUE(ShapeCoverageAt(*bits, part, shapeBit, edge, size.cx, size.cy, got));
                        ASSERT_TRUE(ResizePart(*reference, CRect(0, 0, pw, ph), size.cx, size.cy, want));
                        ASSERT_EQ(got.Width(), size.cx);
                        ASSERT_EQ(got.Height(), size.cy);
                        for (int y = 0; y < size.cy; ++y)
                            ASSERT_EQ(std::memcmp(got.RowFromTop(y), want.RowFromTop(y), std::size_t(size.cx) * 3), 0)
                                << shape.name << " at " << size.cx << "x" << size.cy << " row " << y << " of part at "
                                << part.left << "," << part.top << " shape bit " << shapeBit;
                    }
                }
        }
    // A large oval shrunk by a large ratio, where whole runs of bytes are uniform.
    BitmapPtr big = CreateMonoBitmap(1203, 901, false);
    for (int y = 0; y < 901; ++y)
        for (int x = 0; x < 1203; ++x)
            SetBit(big->RowFromTop(y), x, std::hypot((x - 601.5) / 560, (y - 450.5) / 400) < 1);
    for (const CRect& part : {CRect(0, 0, 1203, 901), CRect(13, 7, 1190, 900)}) {
        CPackedDIB got, want;
        ASSERT_TRUE(ShapeCoverageAt(*big, part, 1, ShapeEdge::Continues, 97, 71, got));
        ASSERT_TRUE(ResizePart(*CoverageByPixel(*big, part, 1, ShapeEdge::Continues),
                               CRect(0, 0, part.Width(), part.Height()), 97, 71, want));
        for (int y = 0; y < 71; ++y)
            ASSERT_EQ(std::memcmp(got.RowFromTop(y), want.RowFromTop(y), 97 * 3), 0) << "row " << y;
    }
    CPackedDIB none;
    EXPECT_FALSE(ShapeCoverageAt(*CreateDIB(8, 8), CRect(0, 0, 8, 8), 1, ShapeEdge::Continues, 4, 4, none));
    EXPECT_FALSE(
        ShapeCoverageAt(*CreateMonoBitmap(8, 8, false), CRect(1, 0, 9, 8), 1, ShapeEdge::Continues, 4, 4, none));
}

}  // namespace
