/*
 * Tests CImageSelectBox set up as the calendar's mark strip. Bitmaps written into a temporary
 * folder load into one strip of 25 x 25 cells with 5-pixel gaps. Scrolling, selecting by number,
 * hit testing and tinting are then checked against positions worked out from that layout.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/dc.h"
#include "platform/testsupport/testsupport.h"
#include "ui/contentpanels/imageselectbox.h"

namespace {

void SaveMark(const std::string& path, QImage::Format format, QColor left, QColor right)
{
    // Columns 0 to 11 take the left colour and 12 to 24 the right. The image is converted to the
    // given format (1-bit or 24-bit) before it is saved as a BMP.
    QImage image(25, 25, QImage::Format_RGB32);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) image.setPixelColor(x, y, x < 12 ? left : right);
    ASSERT_TRUE(image.convertToFormat(format).save(QString::fromStdString(path), "BMP"));
}

// Cells and gaps as the calendar panel sets them.
struct CalendarStrip : CImageSelectBox {
    CalendarStrip()
    {
        SetCellSize(25, 25);
        SetGap(5, 5);
    }
};

COLORREF StripPixel(const CImageSelectBox& box, int x, int y)
{
    // Reads one pixel of the built strip bitmap through a device context.
    CDC dc(const_cast<CBitmap*>(box.GetStrip()));
    return dc.GetPixel(x, y);
}

TEST(MarkStrip, ThirtyMarksScrollToTheEndAndNoFurther)
{
    testsupport::TempDir dir;
    for (int i = 0; i < 30; ++i)
        SaveMark(dir / ("Mark" + std::to_string(100 + i) + ".bmp"), QImage::Format_Mono, Qt::black, Qt::white);
    CalendarStrip box;
    ASSERT_TRUE(box.Load(dir.Path()));
    ASSERT_EQ(box.GetCount(), 30);
    // For 30 marks the strip is 31 cells of 25 and 32 gaps of 5, 935 wide, and one cell plus two
    // gaps, 35, high.
    EXPECT_EQ(box.GetStrip()->Width(), 32 * 5 + 31 * 25);
    EXPECT_EQ(box.GetStrip()->Height(), 35);
    EXPECT_EQ(box.GetName(1), "Mark100.bmp");
    EXPECT_EQ(box.GetName(30), "Mark129.bmp");

    // The area is 200 x 35 at (10, 10). A scroll to the left of the start stops at 0.
    box.SetArea(CRect(10, 10, 210, 45));
    box.Scroll(-15, 0);
    EXPECT_EQ(box.GetScrollX(), 0);
    for (int i = 0; i < 100; ++i) box.Scroll(15, 0);
    const int end = box.GetScrollX();
    // A hundred steps of 15 would go far past the end, so the scroll must stop where the view's
    // right edge (200 + end + 1) still lies within 935 but one more step would pass it. That holds
    // for any end from 719 to 734.
    EXPECT_LE(200 + end + 1, 935);
    EXPECT_GT(200 + end + 15 + 1, 935 - 1);
    // Scrolled, the hit test counts from the strip's start.
    EXPECT_EQ(box.HitTest(CPoint{10, 20}), end / 30 + 1);
    EXPECT_EQ(box.GetSelectedName(), box.GetName(end / 30 + 1));
}

// The keys choose by number: kept within the marks, the strip scrolled to show the chosen
// one whole.
TEST(MarkStrip, SelectingByNumberScrollsTheMarkIntoView)
{
    testsupport::TempDir dir;
    for (int i = 0; i < 30; ++i)
        SaveMark(dir / ("Mark" + std::to_string(100 + i) + ".bmp"), QImage::Format_Mono, Qt::black, Qt::white);
    CalendarStrip box;
    EXPECT_EQ(box.Select(3), 0);  // nothing loaded
    ASSERT_TRUE(box.Load(dir.Path()));
    box.SetArea(CRect(10, 10, 210, 45));  // 200 wide: six marks and a bit
    struct Case {
        int number, selection, scroll;
    } cases[] = {{1, 1, 0}, {6, 6, 0}, {7, 7, 15}, {30, 30, 705}, {31, 30, 705}, {29, 29, 705}, {2, 2, 30}, {0, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(box.Select(c.number), c.selection) << c.number;
        EXPECT_EQ(box.GetScrollX(), c.scroll) << c.number;
    }
}

TEST(MarkStrip, HitTestSelectsTheLastMarkRightOfIt)
{
    testsupport::TempDir dir;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) SaveMark(dir / name, QImage::Format_RGB888, Qt::red, Qt::red);
    CalendarStrip box;
    ASSERT_TRUE(box.Load(dir.Path()));
    box.SetArea(CRect(100, 0, 400, 35));
    struct Case {
        int x, y, selection;
    };
    // The area starts at x 100 with a 30-pixel pitch. From 100 to 129 is mark 1, 130 is mark 2,
    // and 190 would be mark 4, so it falls to the last mark, 3, as does 399. Left of the area (99)
    // or below it (y 40) gives 0.
    const Case cases[] = {{100, 10, 1}, {129, 10, 1}, {130, 10, 2}, {190, 10, 3}, {399, 10, 3}, {99, 10, 0}, {150, 40, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(box.HitTest(CPoint{c.x, c.y}), c.selection) << c.x << "," << c.y;
        // A hit test also sets the selection, and a miss clears it, which is why the name at the
        // end is null.
        EXPECT_EQ(box.GetSelection(), c.selection);
    }
    EXPECT_EQ(box.GetSelectedName(), nullptr);
}

TEST(MarkStrip, LineMarksTakeTheColourAndBlueIsTransparent)
{
    testsupport::TempDir dir;
    SaveMark(dir / "1line.bmp", QImage::Format_Mono, Qt::black, Qt::white);
    SaveMark(dir / "2colour.bmp", QImage::Format_RGB888, QColor(0, 0, 255), QColor(0, 128, 0));
    // Skipped: no bitmap, and a name a calendar day could not keep.
    testsupport::WriteFile(dir / "3broken.bmp", "BM not a bitmap");
    SaveMark(dir / "4a-name-longer-than-thirty-one-bytes.bmp", QImage::Format_Mono, Qt::black, Qt::black);
    CalendarStrip box;
    // The 1-bit colour is a COLORREF with red in its low byte, so black line pixels become red.
    box.SetOneBitColor(0x000000FF);
    ASSERT_TRUE(box.Load(dir.Path()));
    ASSERT_EQ(box.GetCount(), 2);
    // The cells start at x 5 and 35, and y 15 lies inside them below the 5-pixel top gap. Offset 3
    // reads a cell's left half and offset 20 its right half, while (2, 2) lies in the white gap.
    EXPECT_EQ(StripPixel(box, 5 + 3, 15), 0x000000FFu);   // black line, tinted red
    EXPECT_EQ(StripPixel(box, 5 + 20, 15), 0x00FFFFFFu);  // white stays white
    EXPECT_EQ(StripPixel(box, 35 + 3, 15), 0x00FFFFFFu);  // blue shows the strip
    EXPECT_EQ(StripPixel(box, 35 + 20, 15), 0x00008000u);
    EXPECT_EQ(StripPixel(box, 2, 2), 0x00FFFFFFu);

    CalendarStrip none;
    // A folder that does not exist fails to load and leaves no marks.
    EXPECT_FALSE(none.Load(dir / "missing"));
    EXPECT_EQ(none.GetCount(), 0);
}

}  // namespace
