// Printing on a private CUPS scheduler: queue choice, device metrics and printed pages, read
// back by rendering the printed PDF with pdftoppm.
#include <gmock/gmock.h>

#include <QGuiApplication>
#include <optional>
#include <QImage>
#include <QTransform>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <thread>
#include <cups/cups.h>

#include "app/appuiinterface.h"
#include "app/commandline.h"
#include "app/document.h"
#include "app/ids.h"
#include "app/kolajuapp.h"
#include "imaging/imagefile.h"
#include "imaging/imageobj.h"
#include "platform/gdi/dc.h"
#include "printing/printdlgmodel.h"
#include "printing/printing.h"
#include "printing/tests/fakes.h"
#include "printing/tests/privatecups.h"

namespace {

// This is the resolution the QPX queue reports. Printed PDFs are rasterised at it, so one page
// pixel is one device pixel and the metrics' offsets can be used as pixel positions.
constexpr int kDpi = 306;

// Flattens the metrics in the order physical width, physical height, printable width, printable
// height, offset x, offset y, so one vector comparison checks all six and a failure prints them
// together.
std::vector<int> Values(const PageMetrics& m)
{
    return {m.physicalWidth, m.physicalHeight, m.printableWidth, m.printableHeight, m.offsetX, m.offsetY};
}

// The printed page as the printer's paper lies in landscape: pdftoppm at the printer's
// resolution, turned back a quarter counter-clockwise (the QPX turns landscape pages clockwise).
QImage PrintedLandscapePage(const std::string& pdf)
{
    // pdftoppm with -singlefile appends ".png" to this prefix itself, hence the suffix added when
    // the file is loaded.
    const std::string png = pdf + "-page";
    // A failed run gives a null image, which every caller asserts against.
    if (RunProgram({"pdftoppm", "-r", std::to_string(kDpi), "-singlefile", "-png", pdf, png}) != 0) return {};
    QImage page(QString::fromStdString(png + ".png"));
    // The conversion to RGB888 makes the pixel reads in Mismatch compare plain channels whatever
    // format pdftoppm wrote.
    return page.transformed(QTransform().rotate(-90)).convertToFormat(QImage::Format_RGB888);
}

// Keeps a printed page as a picture for looking at, in KOLAJU_PRINTED_PAGES when set.
void KeepPage(const QImage& page, const char* name)
{
    // Nothing is saved when the variable is unset, and a failed save is ignored, so keeping pages
    // never fails a test.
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
            // The offset is where the picture's top-left pixel lies on the page, e.g. {166, 90}
            // for the QPX printable area.
            const QRgb got = page.pixel(offset.x + x, offset.y + y);
            // A pixel counts as different when any one channel is off by more than 24 of 255.
            if (std::abs(qRed(got) - GetRValue(want)) > 24 || std::abs(qGreen(got) - GetGValue(want)) > 24 ||
                std::abs(qBlue(got) - GetBValue(want)) > 24)
                ++bad;
        }
    // The result is a fraction of the picture. For a 1376 x 1024 picture, 14,090 differing pixels
    // give about 0.01, the limit the mirror test allows.
    return double(bad) / (double(picture.Width()) * picture.Height());
}

class Cups : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The statics keep argc and argv alive, because QGuiApplication requires them to stay
        // valid as long as it exists. The application is made once and kept for the whole suite.
        static int argc = 1;
        static char name[] = "printing_cups_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    }
    void SetUp() override
    {
        // TheCups is the shared private scheduler. When it is null the test is skipped, not
        // failed.
        cups = TheCups();
        if (!cups) GTEST_SKIP() << "cupsd cannot run here";
        out = cups->Folder() + "/out";
        // Old output is removed so each test reads only PDFs its own jobs wrote.
        for (const char* file : {"/qpx.pdf", "/office.pdf", "/letter.pdf"}) std::filesystem::remove(out + file);
    }
    void TearDown() override
    {
        // The factory is cleared so later tests do not build settings bound to this fixture's
        // system. The queues are removed so every test starts from a scheduler with no queues, as
        // NoQueueAtAllMeansNoPrinterInstalled needs.
        SetPrintSettingsFactory({});
        if (cups)
            for (const char* q : {"QPX", "Office", "Letter"}) cups->RemoveQueue(q);
    }
    void AddQueues(bool office, bool qpx)
    {
        const std::string ppds = testsupport::SourceDir() + "/printing/";
        // The Office queue writes office.pdf and becomes the default. The QPX queue is never made
        // the default: SelectDocumentPrinter finds it by its driver name.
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
        // These settings are chosen the same way as a document's: the default printer, then the
        // QPX when it is installed, then landscape. Dialogs go to the fixture's FakePrintUi.
        auto print = std::make_unique<CPsPrint>(*system, ui);
        SelectDocumentPrinter(*print);
        return print;
    }

    PrivateCups* cups = nullptr;
    std::string out;
    // Shared so that RegisterPrinting in later tests works on the same print system as
    // MakeSettings.
    std::shared_ptr<IPrinterSystem> system = MakeCupsPrinterSystem();
    FakePrintUi ui;
    FakeShell shell;
    testsupport::ScopedSettings settings;
};

TEST_F(Cups, NoQueueAtAllMeansNoPrinterInstalled)
{
    auto print = MakeSettings();
    EXPECT_TRUE(print->IsNoPrinter());
    // With no device mode, the metrics are all six zero and page setup is refused.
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
    // Landscape comes from SelectDocumentPrinter. A 71-pixel margin on each side gives 3508 - 2 *
    // 71 = 3366 by 2480 - 2 * 71 = 2338.
    EXPECT_EQ(Values(office->GetPageMetrics()), std::vector<int>({3508, 2480, 3366, 2338, 71, 71})) << "A4 at 300 dpi";

    // The QPX queue is added beside Office, which stays the default, so these new settings must
    // pick the QPX by its driver.
    AddQueues(false, true);
    auto print = MakeSettings();
    EXPECT_EQ(print->GetPrinterName(), "QPX");
    EXPECT_EQ(print->GetDeviceMode()->driverName, "Orvo QPX-R70");
    EXPECT_EQ(print->GetDeviceMode()->resolution, kDpi);
    EXPECT_EQ(print->GetPaperName(), "QPX-R70 Paper");
    // These are the same values FloppyPageMetrics gives for landscape.
    EXPECT_EQ(Values(print->GetPageMetrics()), std::vector<int>({1687, 1204, 1376, 1024, 166, 90}));
    // Turning to portrait swaps the widths, the heights and the two offsets.
    print->SetOrientation(kOrientationPortrait);
    EXPECT_EQ(Values(print->GetPageMetrics()), std::vector<int>({1204, 1687, 1024, 1376, 90, 166}));
    EXPECT_GT(print->GetMaxCopies(), 1);
}

TEST_F(Cups, PrintedPageShowsTheSheetMirroredOnRequest)
{
    AddQueues(false, true);
    // Each pass builds its own document and settings. The mirror flag is set explicitly because
    // SetMirrorPrint also stores it as a setting that the constructor reads.
    for (bool mirror : {false, true}) {
        // The old PDF is removed so the image read back comes from this pass's job.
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
        // The expected picture is the sheet drawn at the QPX printable size, since it fills the
        // printable area.
        PackedDIBPtr sheet = RenderSheet(doc.GetSheet(), 1376, 1024);
        if (mirror) sheet = sheet->Rotate(0, true);
        // At most 1% of the pixels may differ from the rendering placed at the printable area's
        // top-left.
        EXPECT_LT(Mismatch(page, {166, 90}, *sheet), 0.01) << (mirror ? "mirrored" : "plain");
        // The point (120, 60) lies inside the 166 x 90 margin, so it must stay exactly white.
        EXPECT_EQ(page.pixel(120, 60), qRgb(255, 255, 255)) << "outside the printable area";
    }
}

TEST_F(Cups, EmptySheetPrintsNothing)
{
    AddQueues(false, true);
    const int before = cups->CompletedJobs();
    // The factory is registered before the document is made, so the document's own print command
    // uses settings from MakeSettings.
    SetPrintSettingsFactory([this](CKolajuDoc&) { return MakeSettings(); });
    CKolajuDoc doc(shell);
    std::vector<std::unique_ptr<CObj>> objects;
    AddPattern(doc, kTemplateSheet, kTemplateSheet, objects).empty = true;
    EXPECT_FALSE(doc.OnFilePrint(false));
    // Exactly one message, with identifier 61524, is shown to the user.
    EXPECT_THAT(shell.messages, ::testing::ElementsAre(61524u));
    // The test waits for the scheduler so that a job sent by mistake would already be counted as
    // completed.
    ASSERT_TRUE(cups->WaitForJobs());
    EXPECT_EQ(cups->CompletedJobs(), before);
    EXPECT_FALSE(std::filesystem::exists(out + "/qpx.pdf"));
}

// The list of pictures in a PDF as poppler reads it: width, height and resolution of each.
struct PdfPicture {
    int width = 0, height = 0, xppi = 0, yppi = 0;
};
std::vector<PdfPicture> PdfPictures(const std::string& pdf)
{
    const std::string list = pdf + ".list";
    // The shell redirects the listing into a file. The PDF path is quoted so that a folder with
    // spaces still works.
    const std::string command = "pdfimages -list '" + pdf + "' > '" + list + "'";
    if (RunProgram({"sh", "-c", command}) != 0) return {};
    std::ifstream in(list);
    std::string line;
    std::vector<PdfPicture> pictures;
    for (int row = 0; std::getline(in, line); ++row) {
        // pdfimages -list prints a heading row and a rule row before one row per picture.
        if (row < 2) continue;  // heading and rule
        std::istringstream fields(line);
        std::string f[14];
        for (std::string& field : f) fields >> field;
        // Fields are split on whitespace. Indices 3 and 4 are width and height, and 12 and 13 are
        // x-ppi and y-ppi. A missing field reads as 0 through atoi.
        pictures.push_back({std::atoi(f[3].c_str()), std::atoi(f[4].c_str()), std::atoi(f[12].c_str()), std::atoi(f[13].c_str())});
    }
    return pictures;
}

// A photo of 4000 x 3000 pixels printed on an A4 queue at 300 dpi keeps its detail: the page
// carries it at the device's pixels, and its fine lines are all there.
TEST_F(Cups, PhotoOnA4KeepsItsDetail)
{
    // Only the A4 Office queue exists, so the picture document prints there.
    AddQueues(true, false);
    RegisterImageObjects();
    // The document's print settings come from this fixture's system, with no floppy writer.
    RegisterPrinting(system, {});
    // White with a black line two pixels wide every 16 pixels.
    BitmapPtr photo = CreateDIB(4000, 3000);
    {
        CDC dc(photo.get());
        dc.FillSolidRect(CRect(0, 0, 4000, 3000), RGB(255, 255, 255));
        // Lines start at x = 0, 16, ... 3984, which makes 4000 / 16 = 250 lines, each two pixels
        // wide.
        for (int x = 0; x < 4000; x += 16) dc.FillSolidRect(CRect(x, 0, x + 2, 3000), RGB(0, 0, 0));
    }
    const std::string path = out + "/photo.bmp";
    ASSERT_TRUE(WriteBmpFile(path, *photo));
    // The bitmap is released once it is written, before the document loads the file.
    photo.reset();
    CKolajuDoc doc(shell);
    ASSERT_TRUE(doc.NewImageDocument(path));
    ASSERT_TRUE(doc.OnFilePrint(false));
    ASSERT_TRUE(cups->WaitForJobs());
    const std::vector<PdfPicture> pictures = PdfPictures(out + "/office.pdf");
    ASSERT_EQ(pictures.size(), 1u);
    // The picture sent is at least 2400 pixels wide, so the photo reaches the page with a large
    // share of its detail.
    EXPECT_GE(pictures[0].width, 2400);
    // About 300 ppi means one picture pixel per device dot of the 300 dpi queue.
    EXPECT_NEAR(pictures[0].xppi, 300, 2);
    EXPECT_NEAR(pictures[0].yppi, 300, 2);

    // Every one of the 250 lines shows on the printed page as a dark run of its own.
    ASSERT_EQ(RunProgram({"pdftoppm", "-r", "300", "-singlefile", "-gray", out + "/office.pdf", out + "/office-page"}), 0);
    QImage page(QString::fromStdString(out + "/office-page.pgm"));
    ASSERT_FALSE(page.isNull());
    // A portrait page is turned so the scan along the middle row crosses the lines rather than
    // running along them.
    if (page.height() > page.width()) page = page.transformed(QTransform().rotate(-90));
    int runs = 0;
    bool dark = false;
    for (int x = 0; x < page.width(); ++x) {
        const bool now = qGray(page.pixel(x, page.height() / 2)) < 128;
        // Only a change from light to dark is counted, so each line counts once however many
        // pixels wide it prints.
        runs += now && !dark;
        dark = now;
    }
    // Exactly 250 runs means no line merged with its neighbour and none faded below the threshold.
    EXPECT_EQ(runs, 250);
}

// What pdftoppm shows of a printed page: the box of its dark pixels, in millimetres from the
// paper's top-left corner (right and bottom exclusive), and the page's size in pixels.
struct InkBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    QSize page;
};
std::optional<InkBox> InkOnPage(const std::string& pdf, int dpi)
{
    const std::string out = pdf + "-ink";
    if (RunProgram({"pdftoppm", "-r", std::to_string(dpi), "-singlefile", "-gray", pdf, out}) != 0) return std::nullopt;
    const QImage page(QString::fromStdString(out + ".pgm"));
    if (page.isNull()) return std::nullopt;
    // The box starts inverted (left past right), so the first dark pixel sets all four edges.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // When no pixel was dark, right stays -1 and the page counts as blank.
    if (right < 0) return std::nullopt;
    // Millimetres per pixel: at 150 dpi one pixel is 25.4 / 150 = 0.169 mm.
    const double mm = 25.4 / dpi;
    // One is added to right and bottom so they are exclusive edges. Dark pixels 0 to 149 at 150
    // dpi span 0 to 25.4 mm.
    return InkBox{left * mm, top * mm, (right + 1) * mm, (bottom + 1) * mm, page.size()};
}

// An A4 print lands where the print dialog's preview shows it, within a millimetre, and carries
// its picture at the printer's 300 dpi, whatever the placement.
TEST_F(Cups, A4PrintLiesWhereThePreviewShowsIt)
{
    AddQueues(true, false);
    const CRect a4Sheet(0, 0, 2529, 3577), upright(0, 0, 1023, 1375);
    struct Case {
        const char* what;
        CRect sheet;
        CRect place;
        std::optional<PrintFit> fit;
        PrintFit shown;
    };
    // Each case gives the sheet, the place to paint, the fit chosen in the dialog (none keeps it
    // automatic) and the fit the dialog must show. The A4 sheet is made for the queue's paper, so
    // automatic shows actual size; the upright sheet is not, so automatic shows Fit.
    const Case cases[] = {
        {"A4 sheet, automatic", a4Sheet, CRect(241, 361, 1445, 1325), std::nullopt, PrintFit::ActualSize},
        {"A4 sheet, fitted", a4Sheet, CRect(241, 361, 1445, 1325), PrintFit::Fit, PrintFit::Fit},
        {"upright sheet, automatic", upright, CRect(100, 100, 923, 1275), std::nullopt, PrintFit::Fit},
        {"upright sheet, actual size", upright, CRect(100, 100, 923, 1275), PrintFit::ActualSize, PrintFit::ActualSize},
        {"upright sheet, filling the page", upright, CRect(0, 300, 1023, 1275), PrintFit::Fill, PrintFit::Fill},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(out + "/office.pdf");
        CKolajuDoc doc(shell);
        std::vector<std::unique_ptr<CObj>> objects;
        AddPattern(doc, c.sheet, c.place, objects);
        auto print = MakeSettings();
        print->SetSheet(&doc.GetSheet());
        std::optional<PagePreview> preview;
        // The script stands in for the print dialog. It makes the case's choice, checks the paper
        // and the fit, keeps the preview and accepts.
        ui.script = [&](CPsPrintDlgModel& dialog, CPsPrint&) {
            if (c.fit) dialog.ChooseFit(c.fit);
            EXPECT_EQ(dialog.GetPaperName(), "A4") << c.what;
            EXPECT_EQ(dialog.GetFit(), c.shown) << c.what;
            preview = dialog.GetPreview();
            dialog.Accept();
        };
        ASSERT_TRUE(print->Print(doc, false)) << c.what;
        ASSERT_TRUE(cups->WaitForJobs());
        ASSERT_TRUE(preview) << c.what;

        // Where the preview puts the place: the sheet's box on the paper, cut at the printable area.
        const PagePreview::Mm sheet = preview->OnPaper(preview->placement.placed);
        const PagePreview::Mm area = preview->OnPaper(CRect(0, 0, preview->page.printableWidth - 1, preview->page.printableHeight - 1));
        // Sheet rects are inclusive, so one is added to get the size in units.
        const double sw = c.sheet.Width() + 1, sh = c.sheet.Height() + 1;
        // These are the millimetres one sheet unit takes on paper, across and down, as the preview
        // placed it.
        const double kx = (sheet.right - sheet.left) / sw, ky = (sheet.bottom - sheet.top) / sh;
        // The expected ink is the place mapped through that scale and then cut at the printable
        // area. The cut matters in the Fill case, where the sheet overflows the page.
        const double left = std::max(area.left, sheet.left + c.place.left * kx), right = std::min(area.right, sheet.left + c.place.right * kx);
        const double top = std::max(area.top, sheet.top + c.place.top * ky), bottom = std::min(area.bottom, sheet.top + c.place.bottom * ky);

        const std::optional<InkBox> ink = InkOnPage(out + "/office.pdf", 150);
        ASSERT_TRUE(ink) << c.what;
        // 1240 x 1754 pixels at 150 dpi is 210 x 297 mm, an upright A4 page, whatever the
        // placement.
        EXPECT_NEAR(ink->page.width(), 1240, 2) << c.what << ": an upright A4 page";
        EXPECT_NEAR(ink->page.height(), 1754, 2) << c.what;
        // Each edge of the ink must lie within one millimetre of where the preview puts it.
        EXPECT_NEAR(ink->left, left, 1.0) << c.what;
        EXPECT_NEAR(ink->top, top, 1.0) << c.what;
        EXPECT_NEAR(ink->right, right, 1.0) << c.what;
        EXPECT_NEAR(ink->bottom, bottom, 1.0) << c.what;

        const std::vector<PdfPicture> pictures = PdfPictures(out + "/office.pdf");
        ASSERT_EQ(pictures.size(), 1u) << c.what;
        EXPECT_NEAR(pictures[0].xppi, 300, 2) << c.what;
        EXPECT_NEAR(pictures[0].yppi, 300, 2) << c.what;
        const CRect& shown = preview->placement.visible;
        // The picture's size equals the visible rect, so only the part inside the printable area
        // is rendered and sent, at device pixels.
        EXPECT_EQ(pictures[0].width, shown.Width() + 1) << c.what << ": only what shows is sent";
        EXPECT_EQ(pictures[0].height, shown.Height() + 1) << c.what;
    }
}

// The sheet rectangle and the place viewports of a definition file.
std::pair<CRect, std::vector<CRect>> SheetAndPlaces(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    CRect sheet;
    std::vector<CRect> places;
    auto rect = [](const std::string& text) {
        CRect r;
        // Reads four comma-separated integers: left, top, right, bottom.
        std::sscanf(text.c_str(), "%d,%d,%d,%d", &r.left, &r.top, &r.right, &r.bottom);
        return r;
    };
    while (std::getline(in, line)) {
        // A trailing carriage return is stripped so files with CRLF line ends still match the
        // prefixes.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // rfind with position 0 is a prefix test. A later Sheet= line replaces an earlier one, and
        // every Viewport= line adds a place.
        if (line.rfind("Sheet=", 0) == 0) sheet = rect(line.substr(6));
        if (line.rfind("Viewport=", 0) == 0) places.push_back(rect(line.substr(9)));
    }
    return {sheet, places};
}

// The bundled label sheets print on their labels: each place painted, the ink on the printed page
// spans the labels as the product states them (margins, label size and pitch, less the 3 mm (on
// the smallest labels 1 mm) the content keeps from the label's edge), within a millimetre, on a
// queue whose default paper is Letter: the A4 sheets take the queue's A4 by themselves.
TEST_F(Cups, LabelSheetsPrintOnTheirLabels)
{
    // Letter is the only queue and the default, so the A4 sheets must move to the queue's A4 paper
    // by themselves when their printed size matches it.
    ASSERT_TRUE(cups->AddQueue("Letter", testsupport::SourceDir() + "/printing/tests/data/office-letter.ppd", out + "/letter.pdf"));
    ASSERT_TRUE(cups->SetDefault("Letter"));
    struct Case {
        const char* file;
        QSize page;  // pixels at 150 dpi
        // All values are millimetres from the paper's top-left corner. The pitch is the distance
        // from one label's edge to the next one's.
        double left, top, labelWidth, labelHeight, pitchX, pitchY;
        int cols, rows;
        double pad;
    };
    const double in = 25.4;
    // For L7163, the right edge is 4.65 + 101.6 + 99.1 - 3 = 202.35 mm and the bottom edge is
    // 15.15 + 6 * 38.1 + 38.1 - 3 = 278.85 mm.
    const Case cases[] = {
        {"L7163", {1240, 1754}, 4.65, 15.15, 99.1, 38.1, 101.6, 38.1, 2, 7, 3},
        {"L7160", {1240, 1754}, 7.2, 15.15, 63.5, 38.1, 66.04, 38.1, 3, 7, 3},
        {"Letter5160", {1275, 1650}, 0.1875 * in, 0.5 * in, 2.625 * in, 1 * in, 2.75 * in, 1 * in, 3, 10, 3},
        {"Letter5167", {1275, 1650}, 0.28125 * in, 0.5 * in, 1.75 * in, 0.5 * in, 2.0625 * in, 0.5 * in, 4, 20, 1},
    };
    for (const Case& c : cases) {
        // The bundled definition files are read from the build tree's share folder.
        const std::string path = testsupport::BinaryDir() + "/share/kolaju/Template/en/LabelSheet/" + c.file + ".KJU";
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const auto [sheet, places] = SheetAndPlaces(path);
        ASSERT_FALSE(places.empty()) << c.file;
        std::filesystem::remove(out + "/letter.pdf");
        CKolajuDoc doc(shell);
        std::vector<std::unique_ptr<CObj>> objects;
        // One pattern goes in every place, so the ink box spans all the labels.
        for (const CRect& place : places) AddPattern(doc, sheet, place, objects);
        auto print = MakeSettings();
        ASSERT_TRUE(print->Print(doc, false)) << c.file;
        ASSERT_TRUE(cups->WaitForJobs());
        const std::optional<InkBox> ink = InkOnPage(out + "/letter.pdf", 150);
        ASSERT_TRUE(ink) << c.file;
        // The page size shows which paper was taken: 1240 x 1754 is A4 and 1275 x 1650 is Letter
        // (8.5 x 11 in at 150 dpi).
        EXPECT_NEAR(ink->page.width(), c.page.width(), 2) << c.file;
        EXPECT_NEAR(ink->page.height(), c.page.height(), 2) << c.file;
        EXPECT_NEAR(ink->left, c.left + c.pad, 1.0) << c.file;
        EXPECT_NEAR(ink->top, c.top + c.pad, 1.0) << c.file;
        // The right edge of the last column is the left margin plus (cols - 1) pitches plus one
        // label width, less the padding.
        EXPECT_NEAR(ink->right, c.left + (c.cols - 1) * c.pitchX + c.labelWidth - c.pad, 1.0) << c.file;
        EXPECT_NEAR(ink->bottom, c.top + (c.rows - 1) * c.pitchY + c.labelHeight - c.pad, 1.0) << c.file;
    }
}

TEST_F(Cups, CommandLinePrintSendsThePicture)
{
    // Both queues exist and Office is the default, so the print must still go to the QPX.
    AddQueues(true, true);
    RegisterImageObjects();
    RegisterPrinting(system, {});
    // A picture document: 400 x 300, a colour ramp left to right.
    BitmapPtr picture = CreateDIB(400, 300);
    {
        CDC dc(picture.get());
        // Red rises from 0 to 255 and blue falls from 255 to 0 across the 400 columns, with green
        // fixed at 90. At x = 399, red is 255 and blue is 0.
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
    // InitInstance returns false because the program ends once it has printed. The exit code of 0
    // reports that the print went through.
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

// The program's own print command (the document's, with the settings the program registers)
// against a print service that fails in the ways users meet.
class CupsFailures : public Cups {
protected:
    void SetUp() override
    {
        Cups::SetUp();
        // GTEST_SKIP in Cups::SetUp only leaves that function, so without this return the setup
        // would go on with a null scheduler.
        if (!cups) return;
        AddQueues(true, true);
        RegisterPrinting(system, {});
        auto fake = std::make_unique<FakePrintUi>();
        // The pointer is taken before SetPrintUi takes ownership. The document's settings reach
        // this fake through the forwarding interface that RegisterPrinting installs.
        printUi = fake.get();
        SetPrintUi(std::move(fake));
        doc = std::make_unique<CKolajuDoc>(shell);
        // The observer records the update hints, which the change-notice test waits for.
        doc->AddObserver(&view);
        AddPattern(*doc, kTemplateSheet, CRect(100, 50, 1275, 973), objects);
    }
    void TearDown() override
    {
        // The document, with its settings and their printer watch, goes first. The headless
        // interface comes back only after that.
        doc.reset();
        SetPrintUi(nullptr);
        if (cups) {
            // This undoes what the failure cases did: the queue accepts jobs again, the scheduler
            // runs again, and the default printer set through lpoptions is removed.
            RunProgram({"cupsaccept", "QPX"});
            cups->Start();
            std::filesystem::remove(cups->Folder() + "/lpoptions");
        }
        Cups::TearDown();
    }
    std::vector<std::unique_ptr<CObj>> objects;
    std::unique_ptr<CKolajuDoc> doc;
    FakePrintUi* printUi = nullptr;
    FakeObserver view;
};

TEST_F(CupsFailures, SuccessfulJobNamesThePrinterAndItsJobId)
{
    ASSERT_TRUE(doc->OnFilePrint(false));
    ASSERT_TRUE(cups->WaitForJobs());
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "QPX", 0, CUPS_WHICHJOBS_ALL);
    ASSERT_GE(count, 1);
    int newest = 0;
    // The newest job on the QPX is the one with the highest id.
    for (int i = 0; i < count; ++i) newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    EXPECT_TRUE(shell.messages.empty());
    // No message is shown; the status line names the queue, the newest job id and one copy.
    EXPECT_THAT(printUi->status, ::testing::ElementsAre("Sent to QPX: job " + std::to_string(newest) + ", copies: 1."));
}

TEST_F(CupsFailures, EveryFailureIsShownInAMessage)
{
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        unsigned message;
        const char* words;  // in the message
    };
    // The cases run in order and each one adds to the damage of the ones before: the queue rejects
    // jobs, then it is removed, then the service stops. TearDown restores all three.
    const Case cases[] = {
        {"queue rejects jobs", [] { ASSERT_EQ(RunProgram({"cupsreject", "-r", "paper jam", "QPX"}), 0); },
         sid::kPrinterRefusesJobs, "QPX"},
        {"queue removed", [this] { ASSERT_TRUE(cups->RemoveQueue("QPX")); }, sid::kPrinterGone, "\"QPX\" no longer exists"},
        {"print service stopped", [this] { cups->Stop(); }, sid::kPrintServiceUnreachable, "does not answer"},
    };
    for (const Case& c : cases) {
        shell.messages.clear();
        shell.texts.clear();
        printUi->status.clear();
        c.breakIt();
        EXPECT_FALSE(doc->OnFilePrint(false)) << c.what;
        EXPECT_THAT(shell.messages, ::testing::ElementsAre(c.message)) << c.what;
        // The text is checked only when the shell recorded one.
        if (!shell.texts.empty()) {
            EXPECT_THAT(shell.texts[0], ::testing::HasSubstr(c.words)) << c.what;
        }
        EXPECT_TRUE(printUi->status.empty()) << c.what;
        // After every failure the settings still hold a device mode. When the service does not
        // answer, OnPrinterSettingsChanged keeps the printer instead of dropping it.
        EXPECT_EQ(doc->GetPrintSettings().IsNoPrinter(), false) << c.what << ": the dialog still names the printer";
    }
    // No case let a job reach the QPX output.
    EXPECT_FALSE(std::filesystem::exists(out + "/qpx.pdf"));
}

TEST_F(CupsFailures, ChangingTheDefaultPrinterDeliversTheNotice)
{
    ASSERT_EQ(doc->GetPrintSettings().IsNoPrinter(), false);
    view.hints.clear();
    // This changes the default printer from Office to QPX, which the watched state of the print
    // service includes.
    ASSERT_EQ(RunProgram({"lpoptions", "-d", "QPX"}), 0);
    // The watch looks every two seconds from the event loop.
    for (int waited = 0; waited < 8000 && view.hints.empty(); waited += 50) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The notice registered for documents updates all views with the Page kind and a null hint.
    EXPECT_THAT(view.hints, ::testing::Contains(std::pair<int, void*>(int(DocChangeKind::Page), nullptr)));
    const std::size_t seen = view.hints.size();
    // About 2.5 s more covers at least one further look. The watched state was read again after
    // the notice, so an unchanged service gives no new notice.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_EQ(view.hints.size(), seen) << "nothing changed since: no further notice";
}

}  // namespace
