#include <gmock/gmock.h>

#include <limits>

#include "imaging/placement.h"

namespace {

TEST(Placement, RulesTable)
{
    struct Case { CRect s, d; int rule; CRect want; };
    const CRect sheet(0, 0, 1375, 1023);
    const Case cases[] = {
        {sheet, CRect(0, 0, 2751, 2047), 0x1004, CRect(0, 0, 2751, 2047)},
        {sheet, CRect(0, 0, 1999, 1999), 0x1004, CRect(0, 256, 1999, 1743)},  // 2000 x 1488, centred
        {sheet, CRect(0, 0, 1999, 1999), 0x1003, CRect(-343, 0, 2343, 1999)},   // cover: fit the height
        {CRect(0, 0, 639, 479), CRect(10, 20, 109, 119), 0x0004, CRect(10, 20, 109, 94)},
        {CRect(0, 0, 639, 479), CRect(10, 20, 109, 119), 0x1002, CRect(-6, 20, 126, 119)},
        {CRect(0, 0, 0, 5), CRect(0, 0, 99, 99), 0x1004, CRect(0, 0, 0, 5)},  // empty source
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceRect(c.s, c.d, c.rule).placed, c.want) << c.rule;
}

// A photo of nearly the place's proportions covers it (no white slivers); one that would
// lose more than the allowance keeps its bars.
TEST(Placement, FillingCoversOnlyNearlyMatchingProportions)
{
    struct Case { CRect s, d; CRect want; };
    const Case cases[] = {
        {CRect(0, 0, 3999, 2999), CRect(0, 0, 1375, 1023), CRect(0, -4, 1375, 1027)},   // 4:3 on the printable page
        {CRect(0, 0, 2999, 3999), CRect(0, 0, 1023, 1375), CRect(-4, 0, 1027, 1375)},   // turned
        {CRect(0, 0, 3999, 1999), CRect(0, 0, 1375, 1023), CRect(0, 168, 1375, 855)},   // 2:1 keeps its bars
        {CRect(0, 0, 1375, 1023), CRect(0, 0, 1375, 1023), CRect(0, 0, 1375, 1023)},    // already fills
        {CRect(0, 0, 0, 5), CRect(0, 0, 99, 99), CRect(0, 0, 0, 5)},                    // empty source
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceFilling(c.s, c.d, 2), c.want) << c.s.right << "x" << c.s.bottom;
}

TEST(Placement, ScaleAndVisiblePart)
{
    const Placement p = PlaceRect(CRect(0, 0, 99, 49), CRect(0, 0, 49, 49), kPlaceCover | kPlaceCentre);
    EXPECT_EQ(p.placed, CRect(-25, 0, 74, 49));
    EXPECT_EQ(p.num, 50);
    EXPECT_EQ(p.den, 50);
    EXPECT_EQ(p.dstVisible, CRect(0, 0, 49, 49));
    EXPECT_EQ(p.srcVisible, CRect(25, 0, 74, 49));
}

// Very narrow or flat pictures, empty destinations and rectangles spanning the whole int
// range still place at least one unit, keep a scale of positive ints and map back inside the
// source (no division by zero, no overflow).
TEST(Placement, DegenerateAndHugeRectangles)
{
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const CRect sheet(0, 0, 1375, 1023), all(lo, lo, hi, hi);
    struct Case { CRect s, d; int rule; CRect want; };
    const Case cases[] = {
        {CRect(0, 0, 1, 49999), sheet, 0x1004, CRect(687, 0, 687, 1023)},  // 2 x 50,000
        {CRect(0, 0, 49999, 1), sheet, 0x1004, CRect(0, 511, 1375, 511)},
        {CRect(0, 0, 1, 49999), sheet, 0x1001, CRect(0, -17199488, 1375, 17200511)},
        {CRect(0, 0, 639, 479), CRect(0, 0, -10, -10), 0x1004, CRect(-5, 0, -5, 0)},
        {CRect(0, 0, 639, 479), CRect(0, 0, hi, hi), 0x1004, CRect(0, 268435456, hi, 1879048191)},
        {CRect(0, 0, 639, 479), all, 0x1004, CRect(lo, -1610612736, hi, 1610612735)},
        {CRect(0, 0, 639, 479), all, 0x1003, CRect(lo, lo, hi, hi)},
        {all, sheet, 0x1003, CRect(0, -176, 1375, 1199)},
        {all, CRect(0, 0, 0, 0), 0x0002, CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const Placement p = PlaceRect(c.s, c.d, c.rule);
        EXPECT_EQ(p.placed, c.want) << c.s.right << "x" << c.s.bottom << " in " << c.d.right << " rule " << c.rule;
        EXPECT_GT(p.num, 0);
        EXPECT_GT(p.den, 0);
        if (p.dstVisible.left <= p.dstVisible.right && p.dstVisible.top <= p.dstVisible.bottom) {
            EXPECT_GE(p.srcVisible.left, c.s.left);
            EXPECT_LE(p.srcVisible.right, c.s.right);
            EXPECT_GE(p.srcVisible.top, c.s.top);
            EXPECT_LE(p.srcVisible.bottom, c.s.bottom);
        }
    }
}

}  // namespace
