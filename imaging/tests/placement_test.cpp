#include <gmock/gmock.h>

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

TEST(Placement, ScaleAndVisiblePart)
{
    const Placement p = PlaceRect(CRect(0, 0, 99, 49), CRect(0, 0, 49, 49), kPlaceCover | kPlaceCentre);
    EXPECT_EQ(p.placed, CRect(-25, 0, 74, 49));
    EXPECT_EQ(p.num, 50);
    EXPECT_EQ(p.den, 50);
    EXPECT_EQ(p.dstVisible, CRect(0, 0, 49, 49));
    EXPECT_EQ(p.srcVisible, CRect(25, 0, 74, 49));
}

}  // namespace
