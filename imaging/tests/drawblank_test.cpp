/*
 * Checks the empty panel drawn for an object without a picture: its fill, its frame and where the
 * caption's light pixels fall. The fixture provides a GUI application, settings and a document
 * built over a fake shell, and it resets the language after each test. Each test draws onto black,
 * so the caption is the only near-white ink that Ink finds. It optionally saves the result as PNG
 * when an environment variable names a file.
 */
#include <gmock/gmock.h>

#include "app/document.h"
#include "app/tests/fakes.h"
#include "imaging/sheetdraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/qimage.h"
#include "platform/gdi/tests/gui_app.h"
#include "resources/strings.h"

namespace {

// Bounding box of the (near-)white caption pixels.
CRect Ink(const CBitmap& b, const CRect& in)
{
    CDC dc(const_cast<CBitmap*>(&b));
    // The box starts inverted, from the bottom right to the top left, so it stays empty when no
    // pixel is light enough.
    CRect box(in.right, in.bottom, in.left, in.top);
    for (int y = in.top; y < in.bottom; ++y)
        for (int x = in.left; x < in.right; ++x)
            if (const COLORREF c = dc.GetPixel(x, y); GetRValue(c) > 160 && GetGValue(c) > 160 && GetBValue(c) > 160) {
                box.left = std::min(box.left, x); box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1); box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

class DrawBlank : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApp(); }
    void TearDown() override { resources::ResetStrings(); }
    testsupport::ScopedSettings settings;
    FakeShell shell;
    // The document is built from the shell, so shell must be declared, and therefore constructed,
    // before doc.
    CKolajuDoc doc{shell};
};

TEST_F(DrawBlank, FillsFramesAndCentresTheCaption)
{
    resources::SetLanguage("en");
    CObj obj(&doc);
    obj.SetCaption("Image");
    obj.SetBlankColor(RGB(200, 100, 50));
    BitmapPtr b = CreateDIB24(300, 200);
    CDC dc(b.get());
    dc.FillSolidRect(CRect(0, 0, 300, 200), 0);
    const CRect sheet(0, 0, 299, 199);
    ::DrawBlank(obj, &dc, CRect(50, 40, 249, 159), sheet, sheet);
    // The frame at (49, 39) is half the blank colour in each channel, and (48, 38), two units out,
    // is still black.
    EXPECT_EQ(dc.GetPixel(49, 39), RGB(100, 50, 25));   // the frame, one unit outside the place
    EXPECT_EQ(dc.GetPixel(60, 50), RGB(200, 100, 50));
    EXPECT_EQ(dc.GetPixel(48, 38), 0u);
    const CRect ink = Ink(*b, CRect(0, 0, 300, 200));
    ASSERT_FALSE(ink.IsRectEmpty());
    // The place spans x 50..249 and y 40..159, so its centre is near (150, 100). A caption wider
    // than it is tall lies on one line.
    EXPECT_NEAR((ink.left + ink.right) / 2, 150, 4);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 100, 6);
    EXPECT_GT(ink.Width(), ink.Height());
    if (const char* out = std::getenv("KOLAJU_SAVE_PNG_H")) ToQImage(*b).save(QString::fromUtf8(out));
}

TEST_F(DrawBlank, JapaneseCaptionInATallPlaceIsWrittenVertically)
{
    resources::SetLanguage("ja");
    CObj obj(&doc);
    obj.SetCaption("画像を選ぶ");
    BitmapPtr b = CreateDIB24(300, 400);
    CDC dc(b.get());
    dc.FillSolidRect(CRect(0, 0, 300, 400), 0);
    const CRect sheet(0, 0, 299, 399);
    ::DrawBlank(obj, &dc, CRect(100, 20, 179, 379), sheet, sheet);
    const CRect ink = Ink(*b, CRect(0, 0, 300, 400));
    ASSERT_FALSE(ink.IsRectEmpty());
    // The tall place, 80 wide by 360 high, centred near (140, 200), gets a column of ink more than
    // three times as high as it is wide.
    EXPECT_GT(ink.Height(), 3 * ink.Width());
    EXPECT_NEAR((ink.left + ink.right) / 2, 140, 6);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 200, 12);
    if (const char* out = std::getenv("KOLAJU_SAVE_PNG")) ToQImage(*b).save(QString::fromUtf8(out));

    // The same caption in a wide place stays on one line.
    BitmapPtr w = CreateDIB24(400, 200);
    CDC wdc(w.get());
    wdc.FillSolidRect(CRect(0, 0, 400, 200), 0);
    ::DrawBlank(obj, &wdc, CRect(20, 50, 379, 149), CRect(0, 0, 399, 199), CRect(0, 0, 399, 199));
    const CRect line = Ink(*w, CRect(0, 0, 400, 200));
    EXPECT_GT(line.Width(), 2 * line.Height());
}

}  // namespace
