// The clip-art object: where drawings are found, what is kept when one cannot be loaded, its
// keys, one-bit tinting on paper and on screen, and the template object's helpers.
#include <gtest/gtest.h>

#include "app/document.h"
#include "app/filepathlist.h"
#include "app/properties.h"
#include "app/shell.h"
#include "content/clipartobj.h"
#include "content/contentkinds.h"
#include "content/templateobj.h"
#include "content/tests/fixtures.h"
#include "imaging/packeddib.h"
#include "platform/fsutil.h"
#include "platform/gdi/dc.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kWhite = RGB(255, 255, 255), kGreen = RGB(0, 160, 0);

class ClipArt : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::MakeFolders(dir / "ClipArt/Animals");
        fixture::SetContentFolder("ClipArt", dir / "ClipArt");
        // Left half black, right half white.
        fixture::WriteMonoBmp(dir / "ClipArt/Animals/cat.bmp", 20, 10, [](int x, int) { return x < 10; });
        fixture::WriteColorBmp(dir / "ClipArt/Animals/sun.bmp", 4, 2, [](int x, int) { return x < 2 ? kGreen : kRed; });
    }
    std::unique_ptr<CClipArtObj> Load(std::initializer_list<std::pair<const char*, std::string>> pairs)
    {
        CProperties p;
        for (const auto& [k, v] : pairs) p.AddString(k, v);
        auto obj = std::make_unique<CClipArtObj>(nullptr);
        EXPECT_TRUE(obj->LoadProperties(p));
        return obj;
    }
    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
};

TEST_F(ClipArt, FindsDrawingsBelowTheFirstFolderAndKeepsThePath)
{
    struct Case { std::string path; bool loads; };
    const Case cases[] = {
        {"Animals\\cat.bmp", true}, {"Animals/cat.bmp", true}, {dir / "ClipArt/Animals/sun.bmp", true},
        {"C:\\ClipArt\\cat.bmp", false}, {"\\\\server\\share\\cat.bmp", false}, {"Animals\\none.bmp", false},
    };
    for (const Case& c : cases) {
        auto obj = Load({{"Path", c.path}, {"Group", "Animals"}});
        EXPECT_EQ(!obj->IsEmpty(), c.loads) << c.path;
        CProperties out;
        obj->SaveProperties(out);
        EXPECT_EQ(out.GetString("Path"), c.path);
        EXPECT_EQ(out.GetString("Group"), "Animals");
        EXPECT_FALSE(out.GetString("Color"));  // colour 0 is not written and reads back black
        EXPECT_EQ(obj->GetColor(), 0u);
    }
    // A failed load keeps the previous drawing's path but drops the drawing.
    auto obj = Load({{"Path", "Animals\\cat.bmp"}, {"Color", "0xFF"}});
    EXPECT_EQ(obj->GetColor(), kRed);
    EXPECT_FALSE(obj->LoadFile("Animals\\missing.bmp"));
    EXPECT_TRUE(obj->IsEmpty());
    EXPECT_EQ(obj->GetPath(), "Animals\\cat.bmp");
    EXPECT_TRUE(obj->LoadFile(dir / "ClipArt/Animals/sun.bmp"));
    EXPECT_EQ(obj->GetPath(), dir / "ClipArt/Animals/sun.bmp");
    EXPECT_EQ(obj->GetStepImage("anything"), 4);
}

TEST_F(ClipArt, BrokenOrHugeDrawingsAreNotLoaded)
{
    testsupport::WriteFile(dir / "ClipArt/Animals/broken.bmp", "BM\x10\0\0\0garbage");
    std::string huge(64, '\0');
    huge[0] = 'B', huge[1] = 'M', huge[10] = 54, huge[14] = 40, huge[26] = 1, huge[28] = 1;
    huge[18] = 0, huge[19] = 0, huge[20] = 1;  // 65536 pixels wide
    huge[22] = 0, huge[23] = 0, huge[24] = 1;  // and high
    testsupport::WriteFile(dir / "ClipArt/Animals/huge.bmp", huge);
    for (const char* name : {"Animals/broken.bmp", "Animals/huge.bmp"}) {
        auto obj = Load({{"Path", name}});
        EXPECT_TRUE(obj->IsEmpty()) << name;
        CPackedDIB paper;
        paper.Create(50, 50, 24);
        obj->Draw({nullptr, &paper}, CRect(0, 0, 49, 49), CRect(0, 0, 49, 49), CRect(0, 0, 49, 49), nullptr, true, true, true);
        EXPECT_EQ(fixture::PixelAt(*paper.ToDIBSection(), 25, 25), kWhite);
    }
}

TEST_F(ClipArt, OneBitDrawingsAreTintedOnPaperAndScreen)
{
    auto obj = Load({{"Path", "Animals\\cat.bmp"}, {"Color", "0x000000FF"}});
    const CRect sheet(0, 0, 99, 49), place(20, 10, 59, 29);  // 40 x 20: the drawing doubled
    CPackedDIB paper;
    ASSERT_TRUE(paper.Create(100, 50, 24));
    paper.FillRect(CRect(0, 0, 99, 49), kGreen);
    obj->Draw({nullptr, &paper}, place, sheet, sheet, nullptr, true, true, true);
    BitmapPtr printed = paper.ToDIBSection();
    EXPECT_EQ(fixture::PixelAt(*printed, 25, 15), kRed);    // black pixels in the colour
    EXPECT_EQ(fixture::PixelAt(*printed, 50, 15), kGreen);  // white pixels leave the paper
    EXPECT_EQ(fixture::PixelAt(*printed, 10, 15), kGreen);
    BitmapPtr screen = CreateCompatibleBitmap(100, 50);
    CDC dc(screen.get());
    dc.FillSolidRect(CRect(0, 0, 100, 50), kGreen);
    obj->Draw({&dc, nullptr}, place, sheet, sheet, nullptr, false, false, false);
    EXPECT_EQ(dc.GetPixel(25, 15), kRed);
    EXPECT_EQ(dc.GetPixel(50, 15), kWhite);  // on screen white covers
    EXPECT_EQ(dc.GetPixel(10, 15), kGreen);
}

// On paper the edge of a one-bit drawing is blended by how much of each printed pixel the
// drawing covers, shrunk, at its own size and enlarged: a disc shows shades between the colour
// and the paper all round its edge, each a mix of the two, while the file stays as it was.
TEST_F(ClipArt, OneBitEdgesAreSmoothOnPaper)
{
    fixture::WriteMonoBmp(dir / "ClipArt/Animals/disc.bmp", 40, 40,
                          [](int x, int y) { return (x - 19.5) * (x - 19.5) + (y - 19.5) * (y - 19.5) < 15.0 * 15.0; });
    const std::string stored = testsupport::ReadFile(dir / "ClipArt/Animals/disc.bmp");
    auto obj = Load({{"Path", "Animals\\disc.bmp"}, {"Color", "0x000000FF"}});
    for (int side : {23, 40, 100}) {
        const CRect sheet(0, 0, side - 1, side - 1);
        CPackedDIB paper;
        ASSERT_TRUE(paper.Create(side, side, 24));
        paper.FillRect(sheet, kGreen);
        obj->Draw({nullptr, &paper}, sheet, sheet, sheet, nullptr, true, true, true);
        int red = 0, green = 0, between = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const std::uint8_t* p = paper.RowFromTop(y) + 3 * x;
                // A mix k of red over green has red 255 k and green 160 (1 - k).
                EXPECT_NEAR(p[2] / 255.0 + p[1] / 160.0, 1.0, 0.02) << x << "," << y << " at " << side;
                EXPECT_EQ(p[0], 0);
                (p[2] == 255 ? red : p[2] == 0 ? green : between)++;
            }
        const double r = 15.0 * side / 40;
        EXPECT_GT(between, int(2 * 3.14 * r * 0.7)) << side;  // most pixels along the edge
        EXPECT_NEAR(red + between / 2, 3.14 * r * r, 3.14 * r * r * 0.08) << side;
        EXPECT_GT(green, side * side / 3) << side;
    }
    EXPECT_EQ(testsupport::ReadFile(dir / "ClipArt/Animals/disc.bmp"), stored);
}

TEST_F(ClipArt, ColourDrawingsFillThePlaceExactly)
{
    auto obj = Load({{"Path", "Animals\\sun.bmp"}});
    const CRect sheet(0, 0, 99, 49), place(10, 10, 89, 19);  // 80 x 10 for a 4 x 2 drawing
    CPackedDIB paper;
    paper.Create(100, 50, 24);
    obj->Draw({nullptr, &paper}, place, sheet, sheet, nullptr, true, true, true);
    BitmapPtr printed = paper.ToDIBSection();
    EXPECT_EQ(fixture::PixelAt(*printed, 12, 11), kGreen);
    EXPECT_EQ(fixture::PixelAt(*printed, 30, 18), kGreen);
    EXPECT_EQ(fixture::PixelAt(*printed, 70, 11), kRed);
    EXPECT_EQ(fixture::PixelAt(*printed, 88, 18), kRed);
    EXPECT_EQ(fixture::PixelAt(*printed, 90, 15), kWhite);
    EXPECT_EQ(fixture::PixelAt(*printed, 50, 20), kWhite);
    EXPECT_EQ(fixture::PixelAt(*printed, 9, 15), kWhite);
    BitmapPtr screen = CreateCompatibleBitmap(200, 100);
    CDC dc(screen.get());
    obj->Draw({&dc, nullptr}, place, sheet, CRect(0, 0, 199, 99), nullptr, true, true, false);
    EXPECT_EQ(dc.GetPixel(20, 20), kGreen);
    EXPECT_EQ(dc.GetPixel(179, 39), kRed);
    EXPECT_EQ(dc.GetPixel(180, 39), kWhite);  // the white underlay, one pixel wide
}

TEST(TemplateObject, DefinitionPathOfAPreviewPicture)
{
    struct Case { const char* picture; const char* definition; };
    for (const Case& c : {Case{"/t/seal/Spring.bmp", "/t/seal/Spring.KJU"}, {"/t/seal/Spring", "/t/seal/Spring.KJU"},
                          {"/t/my.seal/Spring", "/t/my.seal/Spring.KJU"}, {"C:\\t.d\\Spring", "C:\\t.d\\Spring.KJU"},
                          {"/t/a.b.jpg", "/t/a.b.KJU"}})
        EXPECT_EQ(TemplateDefinitionPath(c.picture), c.definition) << c.picture;
}

TEST(TemplateObject, OpensTheTemplateUntitledAndKeepsItsCategory)
{
    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    RegisterContentKinds();
    platform::MakeFolders(dir / "Template/label");
    platform::MakeFolders(dir / "Template/card");
    platform::MakeFolders(dir / "Template/seal");
    testsupport::WriteFile(dir / "Template/seal/names.ini", "[.]\nen=Stickers\n");
    fixture::SetContentFolder("Template", dir / "Template");
    CFilePathList folders("Template");
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[std::size_t(FindTemplateCategory(folders, "Label"))].GetDisplayName(), "label");
    // The kind's category finds its folder by the folder name when the display name differs.
    EXPECT_EQ(folders[std::size_t(FindTemplateCategory(folders, "seal"))].GetDisplayName(), "Stickers");
    EXPECT_EQ(folders[std::size_t(FindTemplateCategory(folders, "stickers"))].GetDisplayName(), "Stickers");
    EXPECT_EQ(FindTemplateCategory(folders, "nothing"), 0);
    EXPECT_EQ(FindTemplateCategory(CFilePathList(), "Label"), -1);

    const std::string path = dir / "Template/card/Hello.KJU";
    testsupport::WriteFile(path, "[Sheet]\r\nSheet=0,0,1375,1023\r\nPlace=P1\r\n[P1]\r\nObject=T\r\nViewport=10,10,500,200\r\n"
                                 "[T]\r\nType=Text\r\nText=Hello\r\n[Step]\r\nStep=S1\r\n[S1]\r\nCommand=property\r\nObject=T\r\n");
    NullShell shell;
    CKolajuDoc doc(shell, [] { return 2003; });
    ASSERT_TRUE(doc.OnNewDocument());
    CObj* templ = doc.GetTemplateObj();
    ASSERT_TRUE(templ && templ->AsTemplate());
    EXPECT_EQ(templ->AsTemplate()->GetCategory(), "card");
    EXPECT_EQ(templ->GetStepImage("template"), 14);
    ASSERT_TRUE(templ->LoadFile(path));
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_EQ(doc.GetSheet().size(), 1u);
    EXPECT_EQ(doc.GetSteps().size(), 2u);
    EXPECT_EQ(doc.GetTemplateObj(), templ);
    EXPECT_EQ(templ->AsTemplate()->GetCategory(), "card");
    // A template that cannot be read leaves the document as it was.
    EXPECT_FALSE(templ->LoadFile(dir / "Template/card/Missing.KJU"));
    EXPECT_EQ(doc.GetSteps().size(), 2u);
    EXPECT_EQ(doc.GetSheet().size(), 1u);
    EXPECT_EQ(templ->AsTemplate()->GetCategory(), "card");
}

}  // namespace
