// Rendering documents and templates to picture files without windows.
#include <gtest/gtest.h>

#include <QImage>

#include "content/contentkinds.h"
#include "content/exportcommand.h"
#include "content/tests/fixtures.h"
#include "imaging/imagefile.h"
#include "platform/fsutil.h"

namespace {

class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterContentKinds();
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

}  // namespace
