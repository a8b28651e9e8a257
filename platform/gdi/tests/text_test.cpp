/*
 * Tests for text output: mapping Japanese face names to IPA families, the cell height and centring
 * of horizontal DrawText, vertical "@" faces that lay text down a column, half-width digits
 * standing upright in pairs, and hard-edged text on monochrome targets. The fixture's SetUp makes
 * a GUI application before each test, because measuring and drawing return nothing without one.
 * InkBox locates the drawn result as the bounding box of every pixel that differs from the
 * background.
 */
#include <gmock/gmock.h>

#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/qimage.h"
#include "platform/gdi/tests/gui_app.h"

namespace {

// Starts with an inverted box (left = width, right = 0) that grows around each differing pixel, so
// a bitmap with no ink gives a box whose IsRectEmpty is true.
CRect InkBox(const CBitmap& b, COLORREF background)
{
    // The context is used only to read pixels back.
    CDC dc(const_cast<CBitmap*>(&b));
    CRect box(b.Width(), b.Height(), 0, 0);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (dc.GetPixel(x, y) != background) {
                box.left = std::min(box.left, x); box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1); box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

class Text : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApp(); }
};

TEST_F(Text, JapaneseDefaultFacesMapToIpaFonts)
{
    // Both full-width names, with or without the vertical "@", map to IPA families, while a name
    // that is not in the alias table comes back unchanged.
    EXPECT_EQ(gdi::ResolveFamily("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(gdi::ResolveFamily("@ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    EXPECT_EQ(gdi::ResolveFamily("DejaVu Sans"), QStringLiteral("DejaVu Sans"));
}

TEST_F(Text, CellHeightAndCentredLines)
{
    BitmapPtr b = CreateDIB24(200, 60);
    CDC dc(b.get());
    dc.FillSolidRect(CRect(0, 0, 200, 60), 0xFFFFFF);
    LOGFONT f;
    f.lfHeight = 30;
    f.lfFaceName = "DejaVu Sans";
    dc.SelectFont(f);
    // A positive lfHeight asks for the cell height (ascent + descent), so both the metrics and the
    // extent come out near 30.
    EXPECT_NEAR(dc.GetTextMetrics().tmHeight, 30, 1);
    EXPECT_NEAR(dc.GetTextExtent("Hi").cy, 30, 1);
    dc.SetBkMode(TRANSPARENT);
    CRect r(0, 0, 200, 60);
    dc.DrawText("HH", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    const CRect ink = InkBox(*b, 0xFFFFFF);
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_NEAR((ink.left + ink.right) / 2, 100, 3);
    // A single centred line in a 200x60 box should have its ink centred near (100, 30).
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 30, 6);
}

TEST_F(Text, VerticalFaceRunsDownInAColumn)
{
    LOGFONT f;
    f.lfHeight = 24;
    // An escapement of 2700 together with the "@" face selects vertical layout with upright
    // full-width glyphs.
    f.lfEscapement = 2700;
    f.lfFaceName = "@ＭＳ Ｐゴシック";
    BitmapPtr b = CreateDIB24(60, 160);
    CDC dc(b.get());
    dc.FillSolidRect(CRect(0, 0, 60, 160), 0xFFFFFF);
    dc.SelectFont(f);
    const CSize ext = dc.GetTextExtent("画像。");
    // In vertical text cx is the length along the column and cy is its width; each of the three
    // full-width characters takes exactly one cell.
    EXPECT_EQ(ext.cx, 3 * ext.cy);  // three full-width cells along the column
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(50, 10, "画像。");
    const CRect ink = InkBox(*b, 0xFFFFFF);
    // TextOut puts the column's right edge at x, so the ink must fall between x - cy and x, and it
    // is long and narrow.
    EXPECT_GE(ink.left, 50 - ext.cy - 1);
    EXPECT_LE(ink.right, 51);
    EXPECT_GT(ink.Height(), 2 * ext.cy);
    EXPECT_LT(ink.Width(), ext.cy + 2);
}

// In a vertical "@" face half-width digits stand upright, two to a cell; other half-width text
// turns, and a face without "@" (or a horizontal one) leaves the digits as they are.
TEST_F(Text, DigitsInColumnsStandUprightInPairs)
{
    LOGFONT f;
    f.lfHeight = 24;
    f.lfEscapement = 2700;
    f.lfFaceName = "@ＭＳ Ｐゴシック";
    const QFont font = gdi::MakeQFont(f, true);
    struct Case {
        const char* text;
        std::vector<QString> across;  // the upright pieces, in order
        int cells;                    // column length in cells when all is full-width or upright
    } cases[] = {
        {"令和8年12月", {"8", "12"}, 6},
        {"2026年", {"20", "26"}, 3},
        {"123", {"12", "3"}, 2},
        {"1月", {"1"}, 2},
    };
    for (const Case& c : cases) {
        const gdi::VerticalLine line = gdi::LayoutVertical(QString::fromUtf8(c.text), font, true);
        std::vector<QString> across;
        for (const gdi::VerticalPiece& p : line.pieces)
            if (p.across) {
                across.push_back(p.text);
                EXPECT_FALSE(p.turned);
            }
        EXPECT_EQ(across, c.across) << c.text;
        EXPECT_NEAR(line.length, c.cells * line.thickness, 0.5) << c.text;
    }
    // With upright layout off, even digits go into turned runs, so no piece lies across.
    for (const gdi::VerticalPiece& p : gdi::LayoutVertical(QStringLiteral("Tel 12"), font, false).pieces)
        EXPECT_FALSE(p.across);
    // Drawn, a pair keeps within its column's width.
    BitmapPtr b = CreateDIB24(60, 100);
    CDC dc(b.get());
    dc.FillSolidRect(CRect(0, 0, 60, 100), 0xFFFFFF);
    dc.SelectFont(f);
    dc.SetBkMode(TRANSPARENT);
    const int thickness = dc.GetTextExtent("88").cy;
    // "88" is a single across piece, so its extent along the column is one cell.
    EXPECT_EQ(dc.GetTextExtent("88").cx, thickness);  // one cell along the column
    dc.TextOut(50, 10, "88");
    const CRect ink = InkBox(*b, 0xFFFFFF);
    EXPECT_GE(ink.left, 50 - thickness);
    EXPECT_LE(ink.right, 51);
    // The pair must stay within one column width and one cell of height.
    EXPECT_LT(ink.Height(), thickness + 2);
}

TEST_F(Text, MonochromeTargetsGetHardEdgedText)
{
    // The target here is meant to be monochrome, and Antialias is false for bit counts below 24,
    // so glyphs come out hard-edged.
    BitmapPtr mask = CreateBitmap(80, 30);
    CDC dc(mask.get());
    dc.PatBlt(0, 0, 80, 30, WHITENESS);
    LOGFONT f;
    f.lfHeight = 24;
    dc.SelectFont(f);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(2, 2, "Kolaju");
    EXPECT_FALSE(InkBox(*mask, 0xFFFFFF).IsRectEmpty());
    const QImage img = ToQImage(*mask);
    // Every pixel read back must be pure black or pure white, with no grey from smoothing.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            ASSERT_TRUE(c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255));
        }
}

}  // namespace
