// The sheet walk: clip growing with its white underlay, which places are drawn with and
// without a clip, printing, the outline of the current object, and the export of the sheet.
#include <gtest/gtest.h>

#include "app/document.h"
#include "app/shell.h"
#include "content/tests/fixtures.h"
#include "imaging/imagefile.h"
#include "imaging/packeddib.h"
#include "imaging/sheetdraw.h"
#include "platform/gdi/dc.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// An object that paints its place in its colour and records how it was asked to draw.
class PaintObj : public CObj {
public:
    explicit PaintObj(COLORREF c) : CObj(nullptr), color(c) {}
    void Draw(const DrawTarget& t, const CRect& place, const CRect&, const CRect&, const CRect* clip, bool all,
              bool white, bool print) override
    {
        ++draws;
        lastClip = clip ? *clip : CRect(-1, -1, -1, -1);
        allObjects = all, whiteUnderlay = white, printed = print;
        if (t.dc) t.dc->FillSolidRect(CRect(place.left, place.top, place.right + 1, place.bottom + 1), color);
        if (t.dib) t.dib->FillRect(place, color);
    }
    bool IsEmpty() override { return false; }
    COLORREF color;
    int draws = 0;
    CRect lastClip;
    bool allObjects = false, whiteUnderlay = false, printed = false;
};

class SheetWalk : public ::testing::Test {
protected:
    SheetWalk() : a(RGB(255, 0, 0)), b(RGB(0, 255, 0)), c(RGB(0, 0, 255))
    {
        sheet.SetRect(CRect(0, 0, 99, 99));
        sheet.AddPlace(CRect(10, 10, 39, 39), &a);
        sheet.AddPlace(CRect(30, 30, 59, 59), &b);  // overlaps a
        sheet.AddPlace(CRect(80, 80, 89, 89), &c);  // apart
        screen = CreateCompatibleBitmap(100, 100);
        dc.SelectBitmap(screen.get());
        dc.PatBlt(0, 0, 100, 100, BLACKNESS);
    }
    const CRect view{0, 0, 99, 99};
    PaintObj a, b, c;
    CSheet sheet;
    BitmapPtr screen;
    CDC dc;
};

TEST_F(SheetWalk, AChangedObjectRepaintsWithTheObjectsItOverlaps)
{
    const CRect empty;
    DrawSheet(sheet, {&dc, nullptr}, &a, view, &empty, false, false);
    // The clip grew from a's place to b's, which it meets; c stays apart.
    EXPECT_EQ(a.draws, 1);
    EXPECT_EQ(b.draws, 1);
    EXPECT_EQ(c.draws, 0);
    EXPECT_EQ(b.lastClip, CRect(10, 10, 59, 59));
    EXPECT_TRUE(a.whiteUnderlay && !a.allObjects && !a.printed);
    // The grown clip was filled white one pixel wider than mapped, before the objects drew.
    EXPECT_EQ(dc.GetPixel(60, 20), kWhite);
    EXPECT_EQ(dc.GetPixel(9, 9), kWhite);
    EXPECT_EQ(dc.GetPixel(61, 20), 0u);
    EXPECT_EQ(dc.GetPixel(35, 35), RGB(0, 255, 0));  // b on top
    EXPECT_EQ(dc.GetPixel(85, 85), 0u);
}

TEST_F(SheetWalk, AChangedWholeSheetObjectRepaintsEverythingAboveIt)
{
    CSheet s;
    s.SetRect(CRect(0, 0, 99, 99));
    PaintObj whole(RGB(9, 9, 9));
    s.AddPlace(CRect(), &whole);  // an empty viewport is the whole sheet
    s.AddPlace(CRect(80, 80, 89, 89), &c);
    const CRect empty;
    DrawSheet(s, {&dc, nullptr}, &whole, view, &empty, false, false);
    EXPECT_EQ(whole.draws, 1);
    EXPECT_EQ(c.draws, 1);  // still on top
    EXPECT_EQ(c.lastClip, CRect(0, 0, 99, 99));
    EXPECT_EQ(dc.GetPixel(50, 50), kWhite);
    // An object without place on the sheet changes nothing there.
    DrawSheet(s, {&dc, nullptr}, &a, view, &empty, false, false);
    EXPECT_EQ(whole.draws, 1);
    EXPECT_EQ(c.draws, 1);
}

TEST_F(SheetWalk, WithoutAChangedObjectTheClipTakesEveryMeetingPlace)
{
    const CRect start(85, 85, 86, 86);
    DrawSheet(sheet, {&dc, nullptr}, nullptr, view, &start, false, false);
    EXPECT_EQ(c.lastClip, CRect(10, 10, 89, 89));
    EXPECT_EQ(a.draws + b.draws + c.draws, 3);
}

TEST_F(SheetWalk, WithoutClipOnlyTheChangedObjectOrAll)
{
    DrawSheet(sheet, {&dc, nullptr}, &b, view, nullptr, false, false);
    EXPECT_EQ(a.draws + b.draws + c.draws, 1);
    EXPECT_EQ(b.lastClip, CRect(-1, -1, -1, -1));
    EXPECT_EQ(dc.GetPixel(20, 20), 0u);  // no underlay without a clip
    DrawSheet(sheet, {&dc, nullptr}, &b, view, nullptr, true, false);
    EXPECT_EQ(a.draws + b.draws + c.draws, 4);
}

TEST_F(SheetWalk, PrintingDrawsEveryPlaceIntoThePrintBitmap)
{
    CPackedDIB paper;
    ASSERT_TRUE(paper.Create(100, 100, 24));
    const CRect clip(5, 5, 20, 20);
    DrawSheet(sheet, {nullptr, &paper}, nullptr, view, nullptr, true, true);
    EXPECT_EQ(a.draws + b.draws + c.draws, 3);
    EXPECT_TRUE(c.printed && c.allObjects && c.whiteUnderlay);
    BitmapPtr out = paper.ToDIBSection();
    EXPECT_EQ(fixture::PixelAt(*out, 35, 35), RGB(0, 255, 0));
    EXPECT_EQ(fixture::PixelAt(*out, 70, 70), kWhite);
    // A clip given with the print flag is not grown.
    DrawSheet(sheet, {nullptr, &paper}, nullptr, view, &clip, true, true);
    EXPECT_EQ(a.lastClip, clip);
}

TEST_F(SheetWalk, HighlightFramesThePlacesOfTheObject)
{
    CSheet s;
    s.SetRect(CRect(0, 0, 99, 99));
    s.AddPlace(CRect(20, 20, 49, 49), &a);
    s.AddPlace(CRect(), &a);  // an empty viewport is not outlined
    DrawHighlight(s, &a, &dc, view);
    // Mapped (20, 20, 50, 50), grown by 3: frames at 17, 18 and 19.
    EXPECT_EQ(dc.GetPixel(17, 30), RGB(255, 255, 160));
    EXPECT_EQ(dc.GetPixel(52, 30), RGB(255, 223, 0));
    EXPECT_EQ(dc.GetPixel(18, 30), RGB(255, 223, 0));
    EXPECT_EQ(dc.GetPixel(19, 30), RGB(255, 223, 0));
    EXPECT_EQ(dc.GetPixel(50, 30), RGB(255, 255, 160));
    EXPECT_EQ(dc.GetPixel(30, 30), 0u);
    EXPECT_EQ(dc.GetPixel(16, 30), 0u);
}

TEST(ExportImage, PicturesOfTheSheetsSize)
{
    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    NullShell shell;
    CKolajuDoc doc(shell, [] { return 2001; });
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(doc.GetSheet().GetRect(), CRect(0, 0, 1375, 1023));
    PaintObj red(RGB(255, 0, 0));
    doc.GetSheet().AddPlace(CRect(100, 100, 199, 149), &red);
    ASSERT_TRUE(ExportImage(doc, dir / "sheet.bmp", 1));
    const std::string bytes = testsupport::ReadFile(dir / "sheet.bmp");
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(std::uint8_t(bytes[10]), 54);
    EXPECT_EQ(bytes.size(), 54u + 1376u * 3u * 1024u);
    BitmapPtr picture = ReadBmpFile(dir / "sheet.bmp");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 1376);
    EXPECT_EQ(picture->Height(), 1024);
    EXPECT_EQ(fixture::PixelAt(*picture, 150, 120), RGB(255, 0, 0));
    EXPECT_EQ(fixture::PixelAt(*picture, 250, 120), kWhite);
    EXPECT_TRUE(red.printed && red.allObjects);
    ASSERT_TRUE(ExportImage(doc, dir / "sheet.jpg", 2));
    BitmapPtr jpeg = JpegLoad(dir / "sheet.jpg");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->Width(), 1376);
    EXPECT_EQ(jpeg->Height(), 1024);
    // A failed export leaves an existing file as it was.
    testsupport::WriteFile(dir / "keep.bmp", "previous");
    doc.GetSheet().SetRect(CRect(10, 10, 0, 0));
    EXPECT_FALSE(ExportImage(doc, dir / "keep.bmp", 1));
    EXPECT_EQ(testsupport::ReadFile(dir / "keep.bmp"), "previous");
    doc.GetSheet().Clear();
}

}  // namespace
