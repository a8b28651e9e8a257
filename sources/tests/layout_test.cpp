// Tile geometry, hit testing and scroll sizes of the thumbnail grid.
#include <gmock/gmock.h>

#include "sources/tilelayout.h"

TEST(TileLayout, ColumnsAndMargin)
{
    struct Case {
        int width, columns, margin;
    } cases[] = {{50, 1, 25}, {96, 1, 0}, {300, 3, 6}, {191, 1, 47}, {192, 2, 0}};
    for (const Case& c : cases) {
        CTileLayout layout(c.width, 200);
        EXPECT_EQ(layout.Columns(), c.columns) << c.width;
        EXPECT_EQ(layout.Margin(), c.margin) << c.width;
    }
    CTileLayout layout(300, 200);
    EXPECT_EQ(layout.Tile(4), CRect(6 + 96, 90, 6 + 96 + 95, 90 + 89));
}

TEST(TileLayout, HitTest)
{
    CTileLayout layout(300, 200);  // 3 columns, margin 6
    struct Case {
        CPoint p;
        int count, index;
    } cases[] = {
        {{0, 0}, 5, 0},        // the margin falls into column 0
        {{6 + 95, 89}, 5, 0},  {{6 + 96, 0}, 5, 1}, {{6 + 96, 90}, 5, 4},
        {{6 + 192, 90}, 5, -1},  // past the last item
        {{299, 0}, 5, -1},       // the right margin: (299 - 6) / 96 = 3 is no column
        {{6 + 288, 0}, 5, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(layout.HitTest(c.p, c.count), c.index) << c.p.x << "," << c.p.y;
    EXPECT_EQ(CTileLayout(95, 200).HitTest({10, 10}, 5), -1);
}

TEST(TileLayout, Scrolling)
{
    CTileLayout layout(300, 200);
    auto s = layout.ScrollSizes(true, 10);  // 4 rows
    EXPECT_EQ(s.total, 360);
    EXPECT_EQ(s.page, 200);
    EXPECT_EQ(s.line, 90);
    EXPECT_EQ(s.MaxPosition(), 159);
    EXPECT_EQ(s.Clamp(500), 159);
    EXPECT_EQ(s.Clamp(-5), 0);
    EXPECT_EQ(layout.ScrollSizes(true, 3).MaxPosition(), 0);  // everything fits
    EXPECT_EQ(layout.ScrollSizes(false, 10).total, 0);
    EXPECT_EQ(CTileLayout(80, 200).ScrollSizes(true, 10).page, 0);
    EXPECT_EQ(CTileLayout::WheelStep(120), -90);
    EXPECT_EQ(CTileLayout::WheelStep(-240), 180);
    EXPECT_EQ(CTileLayout::WheelStep(4), -3);  // 4 x 90 / 120 = 3
    EXPECT_EQ(CTileLayout::WheelStep(2), -2);  // 1.5 rounds away from zero
}

TEST(TileLayout, KeyboardMovesReachEveryItemAndStopAtTheEnds)
{
    using M = CTileLayout::Move;
    CTileLayout layout(300, 200);  // 3 columns; a page is 2 whole rows
    struct Case {
        int from;
        M move;
        int count, to;
    } cases[] = {
        {-1, M::Right, 10, 0}, {-1, M::End, 10, 9},  // no mark yet: the first (or last) item
        {0, M::Left, 10, 0},   {4, M::Left, 10, 3},   {3, M::Right, 10, 4}, {9, M::Right, 10, 9},
        {4, M::Up, 10, 1},     {1, M::Up, 10, 1},     {4, M::Down, 10, 7},  {8, M::Down, 10, 9},  // short last row
        {9, M::Down, 10, 9},   {5, M::Home, 10, 0},   {2, M::End, 10, 9},   {1, M::PageDown, 10, 7},
        {7, M::PageDown, 10, 9}, {8, M::PageUp, 10, 2}, {4, M::PageUp, 10, 1},
        {0, M::Down, 0, -1},   {12, M::Left, 10, 0},  // a mark past the items starts again
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout.MoveFocus(c.from, c.move, c.count), c.to) << c.from << " move " << int(c.move);
    EXPECT_EQ(CTileLayout(90, 100).MoveFocus(0, M::PageDown, 5), 1);  // one column, one row a page

    // Scrolling just enough to show the marked tile whole.
    EXPECT_EQ(layout.ScrollToShow(0, 50), 0);
    EXPECT_EQ(layout.ScrollToShow(4, 0), 0);
    EXPECT_EQ(layout.ScrollToShow(7, 0), 70);   // row 2 ends at 270
    EXPECT_EQ(layout.ScrollToShow(7, 100), 100);
}
