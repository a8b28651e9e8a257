/*
 * Tests for the region type: combining two overlapping squares under each mode, polygon regions
 * under the alternate fill rule and their offsetting, framing and inverting through a device
 * context, uniting many rectangles, and equality of regions built in different ways. Areas are
 * measured by adding up the rectangles that GetRects returns.
 */
#include <gmock/gmock.h>

#include "platform/gdi/dc.h"

namespace {

TEST(Region, CombineModes)
{
    const CRgn a(CRect(0, 0, 4, 4)), b(CRect(2, 2, 6, 6));
    struct Case { int mode; int area; };
    // Each square is 4x4 = 16 and they overlap in 2x2 = 4, so OR gives 16+16-4 = 28, XOR gives
    // 28-4 = 24, DIFF gives 16-4 = 12, and COPY keeps a's 16.
    const Case cases[] = {{RGN_AND, 4}, {RGN_OR, 28}, {RGN_XOR, 24}, {RGN_DIFF, 12}, {RGN_COPY, 16}};
    for (const Case& c : cases) {
        CRgn r;
        r.CombineRgn(a, b, c.mode);
        int area = 0;
        for (const CRect& x : r.GetRects()) area += x.Width() * x.Height();
        EXPECT_EQ(area, c.area) << c.mode;
    }
    CRgn empty;
    // The squares are disjoint, so their intersection is empty and the call reports NULLREGION.
    EXPECT_EQ(empty.CombineRgn(a, CRgn(CRect(10, 10, 12, 12)), RGN_AND), NULLREGION);
}

TEST(Region, PolygonUsesAlternateFillAndMovesWithOffset)
{
    // A self-overlapping star: its centre is outside with the alternate rule.
    const CPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    CRgn r = CRgn::FromPolygon(star, 5);
    EXPECT_FALSE(r.PtInRegion({50, 50}));
    EXPECT_TRUE(r.PtInRegion({50, 10}));
    r.OffsetRgn(100, 0);
    EXPECT_TRUE(r.PtInRegion({150, 10}));
    // Two points enclose no area, so the region is empty.
    EXPECT_TRUE(CRgn::FromPolygon(star, 2).IsEmpty());
}

TEST(Region, FillFrameAndInvert)
{
    BitmapPtr b = CreateDIB24(10, 10);
    CDC dc(b.get());
    const CRgn r(CRect(2, 2, 8, 8));
    // A 1x1 frame paints only the outer ring at x or y equal to 2 and 7; the fresh bitmap's inside
    // stays black.
    dc.FrameRgn(r, CBrush::Solid(RGB(255, 0, 0)), 1, 1);
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(7, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(3, 3), 0u);
    dc.InvertRgn(r);
    EXPECT_EQ(dc.GetPixel(3, 3), 0xFFFFFFu);
    // Inverting flips every bit: black becomes 0xFFFFFF, and red 0x0000FF becomes 0xFFFF00, which
    // is RGB(0, 255, 255).
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(0, 255, 255));
    EXPECT_EQ(dc.GetPixel(1, 1), 0u);
}

TEST(Region, ManyRectanglesUnite)
{
    std::vector<CRect> rows;
    // Row y starts at y % 7 (0..6) and is 20 wide, so the union spans x 0..26, and row 0 covers
    // only x 0..19.
    for (int y = 0; y < 500; ++y) rows.push_back(CRect(y % 7, y, 20 + y % 7, y + 1));
    const CRgn r = CRgn::FromRects(rows);
    EXPECT_EQ(r.GetRgnBox(), CRect(0, 0, 26, 500));
    EXPECT_TRUE(r.PtInRegion({19, 0}));
    EXPECT_FALSE(r.PtInRegion({20, 0}));
}

}  // namespace

namespace {

TEST(Region, EqualSetsHaveEqualRectangles)
{
    const CRgn a(CRect(0, 0, 4, 4)), b(CRect(2, 2, 6, 6));
    CRgn x, y;
    x.CombineRgn(a, b, RGN_XOR);
    y.CombineRgn(x, b, RGN_XOR);
    // (a XOR b) XOR b restores a, and it must compare equal to a plain a.
    EXPECT_EQ(y, a);
    // Three overlapping rectangles whose union is the 4x4 square must compare equal to it.
    EXPECT_EQ(CRgn::FromRects({CRect(0, 0, 4, 2), CRect(0, 2, 4, 4), CRect(1, 1, 3, 3)}), a);
    EXPECT_EQ(y.Kind(), SIMPLEREGION);
}

}  // namespace
