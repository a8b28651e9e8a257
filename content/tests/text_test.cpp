// The text object: keys, the stored name and address, layout of horizontal and vertical text,
// ruled lines, and drawing on screen and into the print bitmap.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/properties.h"
#include "content/tests/fixtures.h"
#include "content/textobj.h"
#include "imaging/bitmaps.h"
#include "imaging/packeddib.h"
#include "platform/gdi/dc.h"
#include "platform/registry.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Each test first calls fixture::EnsureGui in SetUp; Props builds a CProperties by calling
// AddString for each key and value in the order given.
class TextObject : public ::testing::Test {
protected:
    void SetUp() override { fixture::EnsureGui(); }
    CProperties Props(std::initializer_list<std::pair<const char*, const char*>> pairs)
    {
        CProperties p;
        for (auto [k, v] : pairs) p.AddString(k, v);
        return p;
    }
    testsupport::ScopedSettings settings;
};

// Ink rows and columns of a monochrome layout.
struct Ink {
    // The sentinels let the first ink pixel replace every field through min and max; right stays
    // -1 until a pixel is found, which is what Any tests.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Any() const { return right >= 0; }
};
// Scans the area as half-open (top to bottom - 1, left to right - 1), so callers pass exclusive
// edges such as CRect(0, 0, 400, pitch), while the returned box is inclusive; any pixel that is
// not pure white counts as ink.
Ink InkIn(const CBitmap& b, CRect area)
{
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (fixture::PixelAt(b, x, y) != kWhite)
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x), ink.top = std::min(ink.top, y),
                ink.bottom = std::max(ink.bottom, y);
    return ink;
}

TEST_F(TextObject, PixelHeightAtSheetResolution)
{
    // The expected pairs match points × 4.25 rounded down: 12 → 51, 10 → 42.5 → 42, 7 → 29.75 →
    // 29, and 0 stays 0.
    for (auto [points, pixels] : {std::pair{12, 51}, {10, 42}, {72, 306}, {0, 0}, {7, 29}})
        EXPECT_EQ(CTextObj::PixelHeight(points), pixels) << points;
}

TEST_F(TextObject, OrientationAndAttributeKeys)
{
    struct Case { const char* orientation; bool vertical; };
    // Only a value that starts with "@" makes the object vertical: "x@" has it elsewhere and stays
    // horizontal, as do an empty value and an absent key; LoadProperties must succeed even with no
    // keys at all.
    for (const Case& c : {Case{"@", true}, {"@anything", true}, {"", false}, {"x@", false}, {nullptr, false}}) {
        CTextObj t(nullptr);
        CProperties p = c.orientation ? Props({{"Orientation", c.orientation}}) : Props({});
        ASSERT_TRUE(t.LoadProperties(p));
        EXPECT_EQ(t.IsVertical(), c.vertical) << (c.orientation ? c.orientation : "(absent)");
    }
    struct Attr { const char* value; TextAttribute attribute; };
    // The Attribute value is matched without regard to case ("NAME" gives Name), and any unknown
    // value falls back to Text.
    for (const Attr& a : {Attr{"name", TextAttribute::Name}, {"NAME", TextAttribute::Name}, {"Address", TextAttribute::Address},
                          {"text", TextAttribute::Text}, {"other", TextAttribute::Text}}) {
        CTextObj t(nullptr);
        CProperties p = Props({{"Attribute", a.value}, {"Text", "x"}});
        t.LoadProperties(p);
        EXPECT_EQ(t.GetAttribute(), a.attribute) << a.value;
    }
}

TEST_F(TextObject, StoredNameAndAddressFollowTheLastSavedDocument)
{
    CTextObj first(nullptr);
    CProperties p = Props({{"Attribute", "name"}, {"Text", "Ann Example"}});
    first.LoadProperties(p);
    CProperties saved;
    ASSERT_TRUE(first.SaveProperties(saved));
    // A later card with an empty name starts with the stored one; an address stays apart.
    CTextObj card(nullptr), address(nullptr);
    // Neither object is given Text: the name card picks up the name saved by the first object,
    // while the address card stays empty.
    CProperties empty = Props({{"Attribute", "Name"}});
    card.LoadProperties(empty);
    EXPECT_EQ(card.GetText(), "Ann Example");
    CProperties emptyAddress = Props({{"Attribute", "address"}});
    address.LoadProperties(emptyAddress);
    EXPECT_EQ(address.GetText(), "");
    EXPECT_EQ(card.GetStepImage("property"), 8);
    EXPECT_EQ(address.GetStepImage("select"), 7);
    // With the guard in place, the saved name is read back from the "Attrib" section of the
    // program's root; value_or("?") makes a missing value fail the comparison instead of throwing.
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    EXPECT_EQ(ReadRegistryString("Attrib", "name", nullptr).value_or("?"), "Ann Example");
}

TEST_F(TextObject, SavesItsKeysInOrder)
{
    CTextObj t(nullptr);
    CProperties p = Props({{"Caption", "Greeting"}, {"Text", "Hello\r\nthere"}, {"Color", "0x000000FF"}, {"Format", "1"},
                           {"Orientation", "@"}, {"Style", "3"}, {"FontSize", "24"}, {"FontName", "@IPAGothic"},
                           {"RuledLine", "2"}});
    t.LoadProperties(p);
    CProperties out;
    t.SaveProperties(out);
    std::vector<std::string> keys;
    for (const auto& [k, v] : out.Pairs()) keys.push_back(k);
    // The output order is fixed: Type comes first and Attribute last, and Attribute is written as
    // "text" even though the input never had that key.
    EXPECT_EQ(keys, (std::vector<std::string>{"Type", "Caption", "Text", "Color", "Format", "Orientation", "Style",
                                              "FontSize", "FontName", "RuledLine", "Attribute"}));
    EXPECT_EQ(out.GetString("Color"), "0x000000FF");
    EXPECT_EQ(out.GetString("Orientation"), "@");
    EXPECT_EQ(out.GetString("Attribute"), "text");
    // Without text no Text key is written, and the object counts as empty.
    CTextObj blank(nullptr);
    CProperties none;
    blank.SaveProperties(none);
    EXPECT_FALSE(none.GetString("Text"));
    EXPECT_TRUE(blank.IsEmpty());
    EXPECT_EQ(blank.GetCaption(), "Text");
}

TEST_F(TextObject, HorizontalLinesAreAlignedOneByOne)
{
    CTextObj t(nullptr);
    BitmapPtr mask = CreateMonoBitmap(400, 200, false);
    CDC dc(mask.get());
    // Format 1 centres horizontal text, and it does so line by line: the long first line and the
    // single W on the third line must each centre near x = 200.
    t.DrawTextLayout(dc, "WWWWWWWW\n\nW", CRect(0, 0, 399, 199), 40, 1, false, 0);
    // DrawTextLayout leaves its font selected on dc, so this extent gives the pitch of the lines
    // just drawn.
    const int pitch = dc.GetTextExtent("W").cy;
    const Ink first = InkIn(*mask, CRect(0, 0, 400, pitch)), third = InkIn(*mask, CRect(0, 2 * pitch, 400, 3 * pitch));
    ASSERT_TRUE(first.Any() && third.Any());
    // The band is shrunk by 2 pixels at each edge, so only the middle of the empty second line is
    // checked.
    EXPECT_FALSE(InkIn(*mask, CRect(0, pitch + 2, 400, 2 * pitch - 2)).Any());  // the empty line
    EXPECT_NEAR((first.left + first.right) / 2.0, 200, 3);
    EXPECT_NEAR((third.left + third.right) / 2.0, 200, 3);
    // Right alignment, and "&" is drawn as it is.
    BitmapPtr right = CreateMonoBitmap(400, 100, false);
    CDC rdc(right.get());
    // Format 2 aligns right, and DT_NOPREFIX keeps "&&" as two ampersands: the ink must start more
    // than one ampersand width (plus 4) from the right edge.
    t.DrawTextLayout(rdc, "&&", CRect(0, 0, 399, 99), 40, 2, false, 0);
    const Ink r = InkIn(*right, CRect(0, 0, 400, 100));
    EXPECT_GT(r.right, 390);
    EXPECT_LT(r.left, 400 - rdc.GetTextExtent("&").cx - 4);
}

TEST_F(TextObject, VerticalColumnsRunFromTheRight)
{
    CTextObj t(nullptr);
    CProperties p = Props({{"FontName", "@IPAGothic"}});
    t.LoadProperties(p);
    BitmapPtr mask = CreateMonoBitmap(300, 300, false);
    CDC dc(mask.get());
    // MakeFont with vertical set gives an escapement of 2700, so text runs downward; the height of
    // "AAA" is the column thickness, the same string DrawVerticalText measures for an empty line.
    dc.SelectFont(t.MakeFont(40, true));
    const int thickness = dc.GetTextExtent("AAA").cy;
    ASSERT_GT(thickness, 20);
    // Two lines with an empty one between: three columns, the middle one without ink.
    EXPECT_EQ(DrawVerticalText(dc, "日本\r\n\r\n語", -1, CRect(0, 0, 300, 300), DT_TOP), 3 * thickness);
    EXPECT_TRUE(InkIn(*mask, CRect(300 - thickness, 0, 300, 300)).Any());
    EXPECT_FALSE(InkIn(*mask, CRect(300 - 2 * thickness + 2, 0, 300 - thickness - 2, 300)).Any());
    EXPECT_TRUE(InkIn(*mask, CRect(300 - 3 * thickness, 0, 300 - 2 * thickness, 300)).Any());
    // Format 2 puts each column at the bottom of the place.
    BitmapPtr bottom = CreateMonoBitmap(300, 300, false);
    CDC bdc(bottom.get());
    // Vertical format 2 becomes DT_BOTTOM, so the column's top is the bottom edge minus the text
    // length, and the single line sits in the rightmost column.
    t.DrawTextLayout(bdc, "日本", CRect(0, 0, 299, 299), 40, 2, true, 0);
    const Ink ink = InkIn(*bottom, CRect(0, 0, 300, 300));
    ASSERT_TRUE(ink.Any());
    EXPECT_GT(ink.bottom, 290);
    EXPECT_GT(ink.top, 200);
    EXPECT_GT(ink.left, 300 - thickness - 2);
}

TEST_F(TextObject, RuledLinesAtTheLinePitch)
{
    BitmapPtr mask = CreateMonoBitmap(200, 100, false);
    CDC dc(mask.get());
    LOGFONT f;
    f.lfHeight = 30;
    dc.SelectFont(f);
    const int pitch = dc.GetTextExtent("x").cy;
    ASSERT_GE(pitch, 25);
    ASSERT_LE(pitch, 34);
    // The loop in DrawRuledLines places lines at k × pitch; with pitch 30 that gives y = 30, 60
    // and 90, and 120 is outside the 100-pixel height. A 2-pixel pen may land on y or y - 1, hence
    // both checks and at most two rows per line.
    DrawRuledLines(dc, "x", CRect(0, 0, 200, 100), 0, PS_SOLID, 2, 0);
    std::vector<int> rows;
    for (int y = 0; y < 100; ++y)
        if (fixture::PixelAt(*mask, 100, y) != kWhite) rows.push_back(y);
    std::vector<int> expected;
    for (int k = 1; k * pitch < 100; ++k) expected.push_back(k * pitch);
    ASSERT_EQ(expected.size(), 3u);
    for (int y : expected) EXPECT_TRUE(std::count(rows.begin(), rows.end(), y) || std::count(rows.begin(), rows.end(), y - 1)) << y;
    EXPECT_LE(rows.size(), 2 * expected.size());
    // On the baselines the lines move up by the descent; vertical lines run from the right.
    BitmapPtr vertical = CreateMonoBitmap(100, 50, false);
    CDC vdc(vertical.get());
    vdc.SelectFont(f);
    DrawRuledLines(vdc, "x", CRect(0, 0, 100, 50), kRuleVertical | kRuleOnBaseline, PS_SOLID, 2, 0);
    // Vertical lines count leftward from the right edge, and kRuleOnBaseline moves each one by the
    // descent, so the first line is at 100 - pitch + descent.
    const int x = 100 - pitch + vdc.GetTextMetrics().tmDescent;
    EXPECT_TRUE(fixture::PixelAt(*vertical, x, 25) != kWhite || fixture::PixelAt(*vertical, x - 1, 25) != kWhite);
}

TEST_F(TextObject, DrawsTheSameTextOnPaperAndOnScreen)
{
    CTextObj t(nullptr);
    CProperties p = Props({{"Text", "Kolaju"}, {"Color", "0x000000FF"}, {"FontSize", "20"}, {"RuledLine", "1"}});
    t.LoadProperties(p);
    const CRect sheet(0, 0, 999, 499), place(100, 100, 599, 299);
    CPackedDIB paper;
    ASSERT_TRUE(paper.Create(1000, 500, 24));
    // The paper is the size of the sheet, so the place maps one to one and all ink must stay
    // inside (100, 100)–(599, 299).
    t.Draw({nullptr, &paper}, place, sheet, sheet, nullptr, true, true, true);
    BitmapPtr printed = paper.ToDIBSection();
    const Ink inkPaper = InkIn(*printed, CRect(0, 0, 1000, 500));
    ASSERT_TRUE(inkPaper.Any());
    EXPECT_GE(inkPaper.left, 100);
    EXPECT_GE(inkPaper.top, 100);
    EXPECT_LE(inkPaper.bottom, 299);
    // The ruled lines lie over the text in dark grey, one line pitch apart.
    BitmapPtr probe = CreateMonoBitmap(8, 8, false);
    CDC probeDC(probe.get());
    probeDC.SelectFont(t.MakeFont(CTextObj::PixelHeight(20), false));
    const int pitch = probeDC.GetTextExtent("Kolaju").cy;
    // The probe font uses the print pixel height of 20 points; the second rule, 2 × pitch below
    // the place's top, is sampled at x = 450.
    const int ruleY = 100 + 2 * pitch;
    EXPECT_TRUE(fixture::PixelAt(*printed, 450, ruleY) == RGB(32, 32, 32) ||
                fixture::PixelAt(*printed, 450, ruleY - 1) == RGB(32, 32, 32));
    // On screen at half size: red ink inside the mapped place, nothing else touched.
    BitmapPtr screen = CreateCompatibleBitmap(500, 250);
    CDC dc(screen.get());
    dc.PatBlt(0, 0, 500, 250, WHITENESS);
    // The view is half the sheet in each direction, so the screen ink should begin near half the
    // paper ink's left and top, within 2 pixels.
    t.Draw({&dc, nullptr}, place, sheet, CRect(0, 0, 499, 249), nullptr, true, true, false);
    const Ink inkScreen = InkIn(*screen, CRect(0, 0, 500, 250));
    ASSERT_TRUE(inkScreen.Any());
    EXPECT_NEAR(inkScreen.left, inkPaper.left / 2, 2);
    EXPECT_NEAR(inkScreen.top, inkPaper.top / 2, 2);
    bool red = false;
    for (int x = inkScreen.left; x <= inkScreen.right && !red; ++x)
        for (int y = inkScreen.top; y <= inkScreen.bottom && !red; ++y) red = fixture::PixelAt(*screen, x, y) == RGB(255, 0, 0);
    EXPECT_TRUE(red);
    // Its edges are blended as on paper: pinks between the red ink and the white page.
    int between = 0;
    for (int x = inkScreen.left; x <= inkScreen.right; ++x)
        for (int y = inkScreen.top; y <= inkScreen.bottom; ++y) {
            const COLORREF c = fixture::PixelAt(*screen, x, y);
            between += GetRValue(c) == 255 && c != RGB(255, 0, 0) && c != kWhite;
        }
    EXPECT_GT(between, 20);
    // A place far larger than any sheet is not laid out (and does not exhaust memory).
    CPackedDIB small;
    small.Create(100, 100, 24);
    // The 40000-pixel place is mapped into a 100-pixel view; the check is only that no ink reaches
    // the small bitmap.
    t.Draw({nullptr, &small}, CRect(0, 0, 40000, 40000), CRect(0, 0, 40000, 40000), CRect(0, 0, 99, 99), nullptr, true,
           true, true);
    EXPECT_FALSE(InkIn(*small.ToDIBSection(), CRect(0, 0, 100, 100)).Any());
    // Without text nothing is printed.
    CTextObj empty(nullptr);
    CPackedDIB blank;
    blank.Create(100, 100, 24);
    empty.Draw({nullptr, &blank}, CRect(0, 0, 99, 99), CRect(0, 0, 99, 99), CRect(0, 0, 99, 99), nullptr, true, true, true);
    EXPECT_FALSE(InkIn(*blank.ToDIBSection(), CRect(0, 0, 100, 100)).Any());
}

}  // namespace
