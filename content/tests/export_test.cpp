// Rendering documents and templates to picture files without windows.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "app/document.h"
#include "app/shell.h"
#include "content/contentids.h"
#include "content/contentkinds.h"
#include "content/exportcommand.h"
#include "content/tests/fixtures.h"
#include "imaging/imagefile.h"
#include "imaging/imageobj.h"
#include "imaging/sheetdraw.h"
#include "platform/fsutil.h"
#include "platform/gdi/dc.h"
#include "resources/strings.h"

namespace {

class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterContentKinds();
        RegisterImageObjects();
        platform::MakeFolders(dir / "ClipArt/Shapes");
        platform::MakeFolders(dir / "Calendar");
        fixture::SetContentFolder("ClipArt", dir / "ClipArt");
        fixture::SetContentFolder("Calendar", dir / "Calendar");
        fixture::WriteGlyphStrips(dir / "Calendar");
        fixture::WriteMonoBmp(dir / "ClipArt/Shapes/dot.bmp", 4, 4, [](int x, int y) { return x == y; });
        testsupport::WriteFile(document, R"([Sheet]
Sheet=0,0,1375,1023
Place=P1,P2,P3

[P1]
Object=Cal
Viewport=0,0,1375,1023

[P2]
Object=Greeting
Viewport=700,100,1300,400

[P3]
Object=Dot
Viewport=100,600,299,799

[Cal]
Type=Calendar
StartYear=2000
StartMonth=1
MonthlyCalendarType=4
CP1=100,100,372,308

[Greeting]
Type=Text
Text=Happy New Year
Color=0x000000FF
FontSize=30

[Dot]
Type=Clipart
Path=Shapes\dot.bmp
Color=0x00FF0000

[Step]
Step=S1

[S1]
Command=property
Object=Greeting
)");
    }
    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    const std::string document = dir / "card.KJU";
};

TEST_F(ExportCommand, WritesTheFormatTheExtensionNames)
{
    std::string error;
    for (const char* name : {"out.png", "out.BMP", "out.jpg", "out.jpeg"}) {
        ASSERT_TRUE(ExportDocumentToFile(document, dir / name, error)) << name << ": " << error;
        EXPECT_TRUE(error.empty());
        QImage image(QString::fromStdString(dir / name));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.width(), 1376);
        EXPECT_EQ(image.height(), 1024);
    }
    QImage png(QString::fromStdString(dir / "out.png"));
    // Clip art in blue on its diagonal, red text, the calendar's first weekday glyph.
    EXPECT_EQ(png.pixel(100 + 10, 600 + 10), qRgb(0, 0, 255));
    EXPECT_EQ(png.pixel(100 + 150, 600 + 10), qRgb(255, 255, 255));
    bool red = false;
    for (int y = 100; y < 400 && !red; ++y)
        for (int x = 700; x < 1300 && !red; ++x) red = png.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
    EXPECT_EQ(png.pixel(100, 100 + 46), qRgb(255, 0, 0));  // Sunday in red
}

// Text at print and in exports is anti-aliased: along the glyphs' edges lie shades between
// the red of the text and the white paper, at the sheet's size and at twice it.
TEST_F(ExportCommand, TextIsAntiAliased)
{
    for (int dpi : {0, 612}) {
        std::string error;
        ASSERT_TRUE(ExportDocumentToFile(document, dir / "text.png", error, dpi)) << error;
        const QImage png(QString::fromStdString(dir / "text.png"));
        const int k = dpi ? 2 : 1;
        std::set<QRgb> shades;
        int red = 0;
        for (int y = 100 * k; y < 400 * k; ++y)
            for (int x = 700 * k; x < 1300 * k; ++x) {
                const QRgb p = png.pixel(x, y);
                red += p == qRgb(255, 0, 0);
                if (qRed(p) == 255 && qGreen(p) == qBlue(p) && qGreen(p) > 0 && qGreen(p) < 255) shades.insert(p);
            }
        EXPECT_GT(red, 50 * k * k) << dpi;
        EXPECT_GT(shades.size(), 20u) << dpi;
    }
}

// A document of one sheet (0,0,1375,1023) whose sections follow.
std::string Document(const std::string& places, const std::string& rest)
{
    return "[Sheet]\nSheet=0,0,1375,1023\nPlace=" + places + "\n\n" + rest;
}

// The window shows a message for a picture that cannot be read, naming the file and its
// folder; the export fails with it and writes nothing, whether the picture is missing, no
// picture, or refused by the limits.
TEST_F(ExportCommand, PicturesThatCannotBeReadFailTheExport)
{
    testsupport::WriteFile(dir / "junk.bmp", "BM this is no picture");
    std::string bomb = "BM";  // 58 bytes stating 16384 x 16383 x 32
    for (std::uint32_t v : {58u, 0u, 54u, 40u, 16384u, 16383u}) bomb += std::string(reinterpret_cast<const char*>(&v), 4);
    bomb += std::string("\x01\x00\x20\x00", 4) + std::string(28, '\0');
    ASSERT_EQ(bomb.size(), 58u);
    testsupport::WriteFile(dir / "bomb.bmp", bomb);
    for (const char* name : {"missing.bmp", "junk.bmp", "bomb.bmp"}) {
        const std::string picture = dir / name;
        testsupport::WriteFile(dir / "photo.KJU", Document("P1", "[P1]\nObject=Photo\nViewport=0,0,99,99\n\n"
                                                                "[Photo]\nType=Image\nPath=" + picture + "\n"));
        std::string error;
        EXPECT_FALSE(ExportDocumentToFile(dir / "photo.KJU", dir / "photo.png", error)) << name;
        EXPECT_NE(error.find("\"" + std::string(name) + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(dir.Path()), std::string::npos) << error;
        EXPECT_FALSE(platform::FileExists(dir / "photo.png")) << name;
    }
}

// A sheet that cannot be read, or one too large to draw, is named as the cause.
TEST_F(ExportCommand, SheetsThatCannotBeDrawnSayWhy)
{
    const std::string path = dir / "sheet.KJU";
    std::string error;
    testsupport::WriteFile(path, "[Sheet]\nSheet=0,0,1e30,1e30\nPlace=P1\n\n[P1]\nViewport=0,0,9,9\n");
    EXPECT_FALSE(ExportDocumentToFile(path, dir / "out.png", error));  // not a sheet of 2 x 2
    EXPECT_EQ(error, FormatString(sid::kExportNoSheet, {path}));
    testsupport::WriteFile(path, "[Sheet]\nSheet=0,0,19999,9999\nPlace=P1\n\n[P1]\nViewport=0,0,9,9\n");
    EXPECT_FALSE(ExportDocumentToFile(path, dir / "out.png", error));
    EXPECT_EQ(error, FormatString(sid::kExportSheetTooLarge, {path, "20000", "10000"}));
    EXPECT_FALSE(platform::FileExists(dir / "out.png"));
}

// A picture two pixels wide and 50,000 high, and places spanning the whole int range, draw on
// paper and on screen without fault: the narrow picture as a column one unit wide.
TEST_F(ExportCommand, ExtremePicturesAndPlacesDraw)
{
    fixture::WriteColorBmp(dir / "narrow.bmp", 2, 50000, [](int, int) { return RGB(255, 0, 0); });
    fixture::WriteColorBmp(dir / "blue.bmp", 4, 4, [](int, int) { return RGB(0, 0, 255); });
    const std::string all = "-2147483648,-2147483648,2147483647,2147483647";
    testsupport::WriteFile(dir / "extreme.KJU",
        Document("P1,P2,P3,P4,P5", "[P1]\nObject=Huge\nViewport=" + all + "\n\n[P2]\nObject=Dot\nViewport=" + all +
                 "\n\n[P3]\nObject=Greeting\nViewport=" + all + "\n\n[P4]\nObject=Cover\nViewport=0,0,1375,1023\n\n"
                 "[P5]\nObject=Narrow\nViewport=100,100,299,299\n\n"
                 "[Huge]\nType=Image\nPath=" + dir / "blue.bmp" + "\n\n"
                 "[Cover]\nType=Image\nPath=" + dir / "blue.bmp" + "\nPosition=" + all + "\n\n"
                 "[Narrow]\nType=Image\nPath=" + dir / "narrow.bmp" + "\n\n"
                 "[Dot]\nType=Clipart\nPath=Shapes\\dot.bmp\n\n[Greeting]\nType=Text\nText=Hello\n"));
    std::string error;
    ASSERT_TRUE(ExportDocumentToFile(dir / "extreme.KJU", dir / "extreme.png", error)) << error;
    QImage png(QString::fromStdString(dir / "extreme.png"));
    EXPECT_EQ(png.pixel(199, 200), qRgb(255, 0, 0));
    EXPECT_EQ(png.pixel(198, 200), qRgb(0, 0, 255));
    EXPECT_EQ(png.pixel(1375, 1023), qRgb(0, 0, 255));

    NullShell shell;
    CKolajuDoc doc(shell);
    ASSERT_TRUE(doc.OnOpenDocument(dir / "extreme.KJU"));
    BitmapPtr screen = CreateDIB24(400, 300);
    CDC dc(screen.get());
    DrawSheet(doc.GetSheet(), DrawTarget{&dc, nullptr}, nullptr, CRect(10, 10, 353, 265), nullptr, true, false);
    EXPECT_EQ(dc.GetPixel(100, 100), RGB(0, 0, 255));
}

TEST_F(ExportCommand, ClearErrorsForBadInput)
{
    std::string error;
    EXPECT_FALSE(ExportDocumentToFile(document, dir / "out.gif", error));
    EXPECT_NE(error.find("out.gif"), std::string::npos);
    EXPECT_FALSE(platform::FileExists(dir / "out.gif"));
    EXPECT_FALSE(ExportDocumentToFile(dir / "missing.KJU", dir / "out.png", error));
    EXPECT_NE(error.find("missing.KJU"), std::string::npos);
    testsupport::WriteFile(dir / "broken.KJU", "\x01\x02 not a document [");
    EXPECT_FALSE(ExportDocumentToFile(dir / "broken.KJU", dir / "out.png", error));
    EXPECT_NE(error.find("broken.KJU"), std::string::npos);
    EXPECT_FALSE(platform::FileExists(dir / "out.png"));
    EXPECT_FALSE(ExportDocumentToFile(document, dir / "no/such/folder/out.png", error));
    EXPECT_NE(error.find("out.png"), std::string::npos);
    // A picture that cannot be drawn (a missing clip art, a broken calendar folder) leaves the rest.
    testsupport::WriteFile(dir / "Calendar/Holiday.inf", std::string(3 << 20, '['));
    std::remove((dir / "ClipArt/Shapes/dot.bmp").c_str());
    ASSERT_TRUE(ExportDocumentToFile(document, dir / "rest.png", error)) << error;
    QImage png(QString::fromStdString(dir / "rest.png"));
    EXPECT_EQ(png.pixel(100 + 10, 600 + 10), qRgb(255, 255, 255));
    EXPECT_EQ(png.pixel(100, 100 + 46), qRgb(255, 0, 0));
}

// The bundled Monthly template, fixed on May 2025, exported in a German, an American and a
// Japanese locale: each day of the month is red on Sundays and the country's holidays, blue on
// the other Saturdays and black otherwise, and the German week starts on Monday.
TEST(ExportTemplate, MonthlyShowsTheHolidaysOfTheLocale)
{
    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    RegisterContentKinds();
    fixture::SetContentFolder("Calendar", KOLAJU_BUNDLED_CONTENT "/Calendar");
    auto text = platform::ReadWholeFile(KOLAJU_BUNDLED_CONTENT "/Template/en/calendar/Monthly.KJU", 1 << 20);
    ASSERT_TRUE(text);
    const std::size_t at = text->find("Type=Calendar");
    ASSERT_NE(at, std::string::npos);
    text->insert(at, "StartYear=2025\r\nStartMonth=5\r\n");
    testsupport::WriteFile(dir / "Monthly.KJU", *text);

    struct Case { const char* lang; bool monday; std::set<int> holidays; };
    const Case cases[] = {
        {"de_DE.UTF-8", true, {1, 29}},          // Labour Day, Ascension Day
        {"en_US.UTF-8", false, {26}},            // Memorial Day
        {"ja_JP.UTF-8", false, {3, 4, 5, 6}},    // Constitution Day (a Saturday) to the substitute day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        fixture::ScopedLocale locale(c.lang);
        resources::ResetStrings();
        std::string error;
        ASSERT_TRUE(ExportDocumentToFile(dir / "Monthly.KJU", dir / "out.png", error)) << error;
        const QImage png(QString::fromStdString(dir / "out.png"));
        ASSERT_FALSE(png.isNull());
        // The month (989 x 632, days from (0, 256) in steps of 153 x 79, glyphs 70 x 56) fills
        // the template's rectangle 265,470 - 1109,1009.
        const double sx = 845.0 / 989, sy = 540.0 / 632;
        const int first = c.monday ? 3 : 4;  // 1 May 2025: a Thursday
        for (int day = 1; day <= 31; ++day) {
            const int cell = first + day - 1, weekday = (4 + day - 1) % 7;
            const int x0 = 265 + int((cell % 7) * 153 * sx), y0 = 470 + int((256 + cell / 7 * 79) * sy);
            int red = 0, blue = 0, black = 0;
            for (int y = y0; y < y0 + int(56 * sy); ++y)
                for (int x = x0; x < x0 + int(70 * sx); ++x) {
                    const QRgb p = png.pixel(x, y);
                    red += qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90;
                    blue += qBlue(p) > 180 && qRed(p) < 90 && qGreen(p) < 90;
                    black += qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
                }
            const char* seen = red > 20 ? "red" : blue > 20 ? "blue" : black > 20 ? "black" : "nothing";
            const char* expected = weekday == 0 || c.holidays.count(day) ? "red" : weekday == 6 ? "blue" : "black";
            EXPECT_STREQ(seen, expected) << "May " << day;
        }
    }
    resources::ResetStrings();
}

}  // namespace
