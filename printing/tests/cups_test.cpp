// Printing on a private CUPS scheduler: queue choice, device metrics and printed pages, read
// back by rendering the printed PDF with pdftoppm.
#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QImage>
#include <QTransform>
#include <filesystem>

#include "app/appuiinterface.h"
#include "app/commandline.h"
#include "app/document.h"
#include "app/kolajuapp.h"
#include "imaging/imagefile.h"
#include "imaging/imageobj.h"
#include "platform/gdi/dc.h"
#include "printing/printing.h"
#include "printing/tests/fakes.h"
#include "printing/tests/privatecups.h"

namespace {

constexpr int kDpi = 306;

std::vector<int> Values(const PageMetrics& m)
{
    return {m.physicalWidth, m.physicalHeight, m.printableWidth, m.printableHeight, m.offsetX, m.offsetY};
}

// The printed page as the printer's paper lies in landscape: pdftoppm at the printer's
// resolution, turned back a quarter counter-clockwise (the QPX turns landscape pages clockwise).
QImage PrintedLandscapePage(const std::string& pdf)
{
    const std::string png = pdf + "-page";
    if (RunProgram({"pdftoppm", "-r", std::to_string(kDpi), "-singlefile", "-png", pdf, png}) != 0) return {};
    QImage page(QString::fromStdString(png + ".png"));
    return page.transformed(QTransform().rotate(-90)).convertToFormat(QImage::Format_RGB888);
}

// Keeps a printed page as a picture for looking at, in KOLAJU_PRINTED_PAGES when set.
void KeepPage(const QImage& page, const char* name)
{
    if (const char* folder = std::getenv("KOLAJU_PRINTED_PAGES"))
        page.save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// Share of the picture's pixels that differ from the page at offset by more than a little.
double Mismatch(const QImage& page, CPoint offset, const CPackedDIB& picture)
{
    long bad = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const COLORREF want = PixelAt(picture, x, y);
            const QRgb got = page.pixel(offset.x + x, offset.y + y);
            if (std::abs(qRed(got) - GetRValue(want)) > 24 || std::abs(qGreen(got) - GetGValue(want)) > 24 ||
                std::abs(qBlue(got) - GetBValue(want)) > 24)
                ++bad;
        }
    return double(bad) / (double(picture.Width()) * picture.Height());
}

class Cups : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "printing_cups_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    }
    void SetUp() override
    {
        cups = TheCups();
        if (!cups) GTEST_SKIP() << "cupsd cannot run here";
        out = cups->Folder() + "/out";
        for (const char* file : {"/qpx.pdf", "/office.pdf"}) std::filesystem::remove(out + file);
    }
    void TearDown() override
    {
        SetPrintSettingsFactory({});
        if (cups)
            for (const char* q : {"QPX", "Office"}) cups->RemoveQueue(q);
    }
    void AddQueues(bool office, bool qpx)
    {
        const std::string ppds = testsupport::SourceDir() + "/printing/";
        if (office) {
            ASSERT_TRUE(cups->AddQueue("Office", ppds + "tests/data/office-a4.ppd", out + "/office.pdf"));
            ASSERT_TRUE(cups->SetDefault("Office"));
        }
        if (qpx) {
            ASSERT_TRUE(cups->AddQueue("QPX", ppds + "ppd/qpx-r70.ppd", out + "/qpx.pdf"));
        }
    }
    std::unique_ptr<CPsPrint> MakeSettings()
    {
        auto print = std::make_unique<CPsPrint>(*system, ui);
        SelectDocumentPrinter(*print);
        return print;
    }

    PrivateCups* cups = nullptr;
    std::string out;
    std::shared_ptr<IPrinterSystem> system = MakeCupsPrinterSystem();
    FakePrintUi ui;
    FakeShell shell;
    testsupport::ScopedSettings settings;
};

TEST_F(Cups, NoQueueAtAllMeansNoPrinterInstalled)
{
    auto print = MakeSettings();
    EXPECT_TRUE(print->IsNoPrinter());
    EXPECT_EQ(Values(print->GetPageMetrics()), std::vector<int>(6, 0));
    EXPECT_FALSE(HasPageMetrics(*print));
    EXPECT_FALSE(print->CanPrintSetup());
}

TEST_F(Cups, QpxQueueIsChosenWithItsPaper)
{
    AddQueues(true, false);
    auto office = MakeSettings();
    EXPECT_EQ(office->GetPrinterName(), "Office");
    EXPECT_EQ(office->GetOrientation(), kOrientationLandscape);
    EXPECT_EQ(office->GetPaperName(), "A4");
    EXPECT_EQ(Values(office->GetPageMetrics()), std::vector<int>({3508, 2480, 3366, 2338, 71, 71})) << "A4 at 300 dpi";

    AddQueues(false, true);
    auto print = MakeSettings();
    EXPECT_EQ(print->GetPrinterName(), "QPX");
    EXPECT_EQ(print->GetDeviceMode()->driverName, "Orvo QPX-R70");
    EXPECT_EQ(print->GetDeviceMode()->resolution, kDpi);
    EXPECT_EQ(print->GetPaperName(), "QPX-R70 Paper");
    EXPECT_EQ(Values(print->GetPageMetrics()), std::vector<int>({1687, 1204, 1376, 1024, 166, 90}));
    print->SetOrientation(kOrientationPortrait);
    EXPECT_EQ(Values(print->GetPageMetrics()), std::vector<int>({1204, 1687, 1024, 1376, 90, 166}));
    EXPECT_GT(print->GetMaxCopies(), 1);
}

TEST_F(Cups, PrintedPageShowsTheSheetMirroredOnRequest)
{
    AddQueues(false, true);
    for (bool mirror : {false, true}) {
        std::filesystem::remove(out + "/qpx.pdf");
        CKolajuDoc doc(shell);
        std::vector<std::unique_ptr<CObj>> objects;
        AddPattern(doc, kTemplateSheet, CRect(100, 50, 1275, 973), objects);
        auto print = MakeSettings();
        print->SetMirrorPrint(mirror);
        ASSERT_TRUE(print->Print(doc, false));
        ASSERT_TRUE(cups->WaitForJobs());
        const QImage page = PrintedLandscapePage(out + "/qpx.pdf");
        ASSERT_FALSE(page.isNull());
        KeepPage(page, mirror ? "mirror" : "plain");
        PackedDIBPtr sheet = RenderSheet(doc.GetSheet(), 1376, 1024);
        if (mirror) sheet = sheet->Rotate(0, true);
        EXPECT_LT(Mismatch(page, {166, 90}, *sheet), 0.01) << (mirror ? "mirrored" : "plain");
        EXPECT_EQ(page.pixel(120, 60), qRgb(255, 255, 255)) << "outside the printable area";
    }
}

TEST_F(Cups, EmptySheetPrintsNothing)
{
    AddQueues(false, true);
    const int before = cups->CompletedJobs();
    SetPrintSettingsFactory([this](CKolajuDoc&) { return MakeSettings(); });
    CKolajuDoc doc(shell);
    std::vector<std::unique_ptr<CObj>> objects;
    AddPattern(doc, kTemplateSheet, kTemplateSheet, objects).empty = true;
    EXPECT_FALSE(doc.OnFilePrint(false));
    EXPECT_THAT(shell.messages, ::testing::ElementsAre(61524u));
    ASSERT_TRUE(cups->WaitForJobs());
    EXPECT_EQ(cups->CompletedJobs(), before);
    EXPECT_FALSE(std::filesystem::exists(out + "/qpx.pdf"));
}

TEST_F(Cups, CommandLinePrintSendsThePicture)
{
    AddQueues(true, true);
    RegisterImageObjects();
    RegisterPrinting(system, {});
    // A picture document: 400 x 300, a colour ramp left to right.
    BitmapPtr picture = CreateDIB(400, 300);
    {
        CDC dc(picture.get());
        for (int x = 0; x < 400; ++x) dc.FillSolidRect(CRect(x, 0, x + 1, 300), RGB(x * 255 / 399, 90, 255 - x * 255 / 399));
    }
    const std::string path = out + "/photo.bmp";
    ASSERT_TRUE(WriteBmpFile(path, *picture));

    FakeUi appUi;
    CKolajuApp app(appUi);
    CommandLine cl;
    cl.action = CommandLine::Action::Print;
    cl.file = path;
    cl.showSplash = false;
    EXPECT_FALSE(app.InitInstance(cl, {})) << "the program ends after printing";
    EXPECT_EQ(app.PrintExitCode(), 0);
    ASSERT_TRUE(cups->WaitForJobs());
    const QImage page = PrintedLandscapePage(out + "/qpx.pdf");
    ASSERT_FALSE(page.isNull());
    KeepPage(page, "commandline");
    // The ramp fills the printable height; red grows and blue fades from left to right.
    const QRgb left = page.pixel(166 + 1376 / 2 - 600, 90 + 512), right = page.pixel(166 + 1376 / 2 + 600, 90 + 512);
    EXPECT_LT(qRed(left), qRed(right));
    EXPECT_GT(qBlue(left), qBlue(right));
    EXPECT_FALSE(std::filesystem::exists(out + "/office.pdf")) << "printed on the QPX, not the default";
}

}  // namespace
