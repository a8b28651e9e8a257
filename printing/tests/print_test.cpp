// Printer settings, print dialog logic and the print command on a scripted printer system.
#include <gmock/gmock.h>

#include <filesystem>

#include "app/document.h"
#include "app/ids.h"
#include "imaging/imagefile.h"
#include "platform/registry.h"
#include "printing/printdlgmodel.h"
#include "printing/psprint.h"
#include "printing/printplacement.h"
#include "printing/tests/fakes.h"
#include "sources/kamiro.h"

namespace {

using ::testing::ElementsAre;

std::uint32_t UserDword(const char* name)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // The unusual default 12345 makes a missing value fail the comparisons instead of reading as
    // 0.
    return ReadRegistryDword("Settings", name, 12345);
}

class Printing : public ::testing::Test {
protected:
    void InstallPrinters(bool qpx)
    {
        // Replaces any earlier list. office is the default printer, and qpx carries the driver
        // name that documents prefer.
        system.printers = {{"office", "Acme Laser", true}};
        if (qpx) system.printers.push_back({"qpx", kQpxDriverName, false});
    }
    std::unique_ptr<CPsPrint> MakeSettings()
    {
        // Floppy reservations go to this callback, which decodes the JPEG and records the copies
        // instead of touching a disk, and always reports success.
        auto print = std::make_unique<CPsPrint>(system, ui, [this](const std::string& jpeg, int copies, sources::IUserPrompt&) {
            floppyPictures.push_back(JpegLoad(jpeg));
            floppyCopies.push_back(copies);
            return true;
        });
        // Chooses the printer the way documents do, so each new settings object sees the printers
        // installed at that moment.
        SelectDocumentPrinter(*print);
        return print;
    }

    testsupport::ScopedSettings settings;
    FakePrinterSystem system;
    FakePrintUi ui;
    FakeShell shell;
    FakeObserver view;
    std::vector<BitmapPtr> floppyPictures;
    std::vector<int> floppyCopies;
};

TEST_F(Printing, DocumentPrefersTheQpxInLandscapeAndFallsBackToTheDefault)
{
    InstallPrinters(true);
    auto print = MakeSettings();
    // qpx wins over the default office printer, and in landscape the fake's metrics come back
    // unturned.
    EXPECT_EQ(print->GetPrinterName(), "qpx");
    EXPECT_EQ(print->GetOrientation(), kOrientationLandscape);
    const PageMetrics m = print->GetPageMetrics();
    EXPECT_EQ(std::vector<int>({m.physicalWidth, m.physicalHeight, m.printableWidth, m.printableHeight, m.offsetX, m.offsetY}),
              std::vector<int>({1687, 1204, 1376, 1024, 166, 90}));
    EXPECT_FALSE(print->SelectPrinter("orvo qpx-r70")) << "driver names compare exactly";
    EXPECT_EQ(print->GetPrinterName(), "qpx");

    InstallPrinters(false);
    // Without qpx the default printer is taken.
    EXPECT_EQ(MakeSettings()->GetPrinterName(), "office");
}

TEST_F(Printing, NoPrinterKeepsOrientationAndCopiesItself)
{
    auto print = MakeSettings();
    // With no printer the settings keep orientation and copies themselves, the metrics are zero,
    // and only one copy is allowed.
    EXPECT_TRUE(print->IsNoPrinter());
    EXPECT_FALSE(print->CanPrintSetup());
    EXPECT_EQ(print->GetPageMetrics().physicalWidth, 0);
    EXPECT_EQ(print->GetPrinterName(), "");
    EXPECT_EQ(print->GetPaperName(), "");
    EXPECT_EQ(print->GetMaxCopies(), 1);
    print->SetOrientation(kOrientationPortrait);
    EXPECT_EQ(print->GetOrientation(), kOrientationPortrait);
    print->SetCopies(4);
    EXPECT_EQ(print->GetDefaultCopies(), 4);
}

TEST_F(Printing, FloppyPageIsFixedWhateverThePrinter)
{
    struct Case {
        bool printer;
        int orientation;
        std::vector<int> metrics;
    };
    for (const Case& c : {Case{true, kOrientationLandscape, {1687, 1204, 1376, 1024, 166, 90}},
                          Case{true, kOrientationPortrait, {1204, 1687, 1024, 1376, 90, 166}},
                          Case{false, kOrientationPortrait, {1204, 1687, 1024, 1376, 90, 166}}}) {
        system.printers = {{"office", "Acme Laser", true}};
        // The printer's metrics are made large so that the expected floppy page, which equals the
        // fake's default size, cannot have come from the printer.
        system.metrics = {4961, 3508, 4800, 3300, 80, 104};
        // The last case has no printer at all, yet portrait still turns the fixed page.
        if (!c.printer) system.printers.clear();
        auto print = MakeSettings();
        print->SetOrientation(c.orientation);
        print->SetFloppyPrint(true);
        // Switching floppy mode on is stored in the user settings at once.
        EXPECT_EQ(UserDword("KamiroPrint"), 1u);
        const PageMetrics m = print->GetPageMetrics();
        EXPECT_EQ(std::vector<int>({m.physicalWidth, m.physicalHeight, m.printableWidth, m.printableHeight, m.offsetX, m.offsetY}),
                  c.metrics);
        // The floppy page allows 25 copies regardless of the printer.
        EXPECT_EQ(print->GetMaxCopies(), 25);
    }
}

TEST_F(Printing, MirrorPrintIsReadWhenMadeAndWrittenOnChange)
{
    InstallPrinters(true);
    // Mirror printing is read when settings are created, so the value written below shows only in
    // the next object.
    EXPECT_FALSE(MakeSettings()->IsMirrorPrint());
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteRegistryDword("Settings", "MagCupPrint", 1);
    }
    auto print = MakeSettings();
    EXPECT_TRUE(print->IsMirrorPrint());
    EXPECT_FALSE(print->IsFloppyPrint()) << "floppy print mode starts off";
    print->SetMirrorPrint(false);
    EXPECT_EQ(UserDword("MagCupPrint"), 0u);
}

TEST_F(Printing, DialogWithoutPrinterForcesFloppyAndRefusesToLeaveIt)
{
    auto print = MakeSettings();
    // Without a printer the dialog starts in floppy mode with the printer controls off.
    CPsPrintDlgModel dialog(*print, shell);
    dialog.Refresh();
    EXPECT_TRUE(dialog.IsFloppyChecked());
    EXPECT_FALSE(dialog.ArePrinterControlsEnabled());
    EXPECT_EQ(dialog.GetCopies(), 1);
    EXPECT_EQ(dialog.GetMaxCopies(), 25);
    // Trying to leave floppy mode shows a message and leaves both the dialog and the settings in
    // floppy mode.
    dialog.ClickFloppy();
    EXPECT_THAT(shell.messages, ElementsAre(sid::kNoPrinterInstalled));
    EXPECT_EQ(shell.texts[0], "Cannot print.\n\nNo printer is set up.");
    EXPECT_TRUE(dialog.IsFloppyChecked());
    EXPECT_TRUE(print->IsFloppyPrint());
}

TEST_F(Printing, DialogCopiesFollowTheModeAndKeepTheirValue)
{
    InstallPrinters(true);
    system.maxCopies = 3;
    auto print = MakeSettings();
    CPsPrintDlgModel dialog(*print, shell);
    dialog.Refresh();
    EXPECT_FALSE(dialog.IsFloppyChecked());
    EXPECT_EQ(dialog.GetPrinterName(), "qpx");
    EXPECT_EQ(dialog.GetPaperName(), "Paper P");
    // The limit follows the driver's 3, then floppy mode's 25.
    EXPECT_EQ(dialog.GetMaxCopies(), 3);
    dialog.ClickFloppy();
    EXPECT_EQ(dialog.GetMaxCopies(), 25);
    EXPECT_FALSE(dialog.ArePrinterControlsEnabled());
    dialog.SetCopies(30);
    // Copies above the limit are cut to it, so 30 becomes 25.
    EXPECT_EQ(dialog.GetCopies(), 25);
    dialog.SetCopies(2);
    dialog.ClickFloppy();
    // Back on the printer, the value 2 fits under the limit of 3 and is kept.
    EXPECT_EQ(dialog.GetCopies(), 2);
    EXPECT_EQ(dialog.GetMaxCopies(), 3);

    system.carriesCopies = false;  // the driver cannot print copies: one at a time
    auto single = MakeSettings();
    CPsPrintDlgModel second(*single, shell);
    second.Refresh();
    // A driver that cannot carry copies disables the field and shows 1.
    EXPECT_FALSE(second.AreCopiesEnabled());
    EXPECT_EQ(second.GetCopies(), 1);
    second.ClickMirror();
    // A mirror click in the dialog goes straight to the settings and the registry.
    EXPECT_TRUE(single->IsMirrorPrint());
    EXPECT_EQ(UserDword("MagCupPrint"), 1u);
}

TEST_F(Printing, PrintSetupTakesTheChosenPrinterAndPaper)
{
    InstallPrinters(true);
    auto print = MakeSettings();
    // With no setup choice queued the user interface returns none, which counts as cancelled.
    EXPECT_FALSE(print->PrintSetup()) << "cancelled";
    ui.setup = PrintSetupChoice{"office", "A5", kOrientationPortrait, 2, std::nullopt, true};
    ASSERT_TRUE(print->PrintSetup());
    EXPECT_EQ(print->GetPrinterName(), "office");
    EXPECT_EQ(print->GetPaperName(), "Paper A5");
    EXPECT_EQ(print->GetOrientation(), kOrientationPortrait);
    // A5 has no metrics of its own, so the default page is used, turned for portrait: width 1204.
    EXPECT_EQ(print->GetPageMetrics().physicalWidth, 1204);
    EXPECT_EQ(print->GetCopies(), 2);

    system.printers = {{"qpx", kQpxDriverName, true}};  // "office" was removed
    // When the chosen printer disappears, the settings move to the remaining one and keep the
    // orientation.
    print->OnPrinterSettingsChanged();
    EXPECT_EQ(print->GetPrinterName(), "qpx");
    EXPECT_EQ(print->GetOrientation(), kOrientationPortrait);
}

class PrintCommand : public Printing {
protected:
    void SetUp() override
    {
        InstallPrinters(true);
        // The observer records the document's change hints.
        doc.AddObserver(&view);
    }
    CKolajuDoc& Doc(const CRect& sheet)
    {
        // The pattern fills the whole sheet.
        AddPattern(doc, sheet, sheet, objects);
        return doc;
    }
    std::vector<int> JobCopies() const
    {
        std::vector<int> copies;
        // Each job's mode carries the number of copies that job prints.
        for (const auto& job : system.jobs) copies.push_back(job.mode.copies);
        return copies;
    }

    std::vector<std::unique_ptr<CObj>> objects;
    CKolajuDoc doc{shell};
};

TEST_F(PrintCommand, CopiesAreSplitByTheDriversMaximum)
{
    struct Case {
        bool carriesCopies;
        int max;
        std::vector<int> jobs;
    };
    Doc(kTemplateSheet);
    std::size_t allJobs = 0;
    // With a maximum of 3, seven copies become jobs of 3, 3 and 1. A driver that cannot carry
    // copies, or a maximum of 0, gives seven single jobs.
    for (const Case& c : {Case{true, 3, {3, 3, 1}}, Case{false, 3, {1, 1, 1, 1, 1, 1, 1}}, Case{true, 0, {1, 1, 1, 1, 1, 1, 1}}}) {
        system.jobs.clear();
        system.carriesCopies = c.carriesCopies;
        system.maxCopies = c.max;
        auto print = MakeSettings();
        // The dialog's record carries 7 copies whatever the driver allows.
        ui.script = [](CPsPrintDlgModel&, CPsPrint& settings) { settings.SetCopies(7); };
        ASSERT_TRUE(print->Print(doc, false));
        EXPECT_EQ(JobCopies(), c.jobs);
        for (const auto& job : system.jobs) {
            EXPECT_TRUE(job.sent);
            EXPECT_EQ(job.picture, (CSize{1376, 1024})) << "each job renders the sheet";
        }
        allJobs += system.jobs.size();
    }
    EXPECT_EQ(ui.mainWindow.size(), 2u * allJobs) << "disabled and enabled again around each job";
    EXPECT_EQ(ui.mainWindow.back(), true);
}

TEST_F(PrintCommand, SheetIsPlacedIntoThePrintableAreaCentred)
{
    // The rectangle is inclusive, so the sheet is 1376 by 1024 units.
    Doc(CRect(0, 0, 1375, 1023));
    struct Case {
        PageMetrics metrics;
        CRect dst;
    };
    // In the first case the printable area is exactly twice the sheet. In the second, a 2000-dot
    // square scales the sheet to 2000 by 1024*2000/1376 ≈ 1488, leaving (2000 - 1488) / 2 = 256
    // dots above and below.
    for (const Case& c : {Case{{2900, 2100, 2752, 2048, 70, 26}, CRect(0, 0, 2751, 2047)},
                          Case{{2100, 2100, 2000, 2000, 50, 50}, CRect(0, 256, 1999, 1743)}}) {
        system.jobs.clear();
        system.metrics = c.metrics;
        auto print = MakeSettings();
        ASSERT_TRUE(print->Print(doc, true));
        ASSERT_EQ(system.jobs.size(), 1u);
        EXPECT_EQ(system.jobs[0].dst, c.dst);
        // Destinations are inclusive, so the drawn picture is one larger than the rectangle's
        // width and height.
        EXPECT_EQ(system.jobs[0].picture, (CSize{c.dst.Width() + 1, c.dst.Height() + 1}));
    }
}

TEST_F(PrintCommand, MirrorPrintTurnsThePictureOver)
{
    Doc(kTemplateSheet);
    for (bool mirror : {false, true}) {
        system.jobs.clear();
        auto print = MakeSettings();
        print->SetMirrorPrint(mirror);
        ASSERT_TRUE(print->Print(doc, false));
        ASSERT_EQ(system.jobs.size(), 1u);
        // Unmirrored, the top-left corner is the green quarter; mirrored left to right, it is the
        // blue right half.
        EXPECT_EQ(system.jobs[0].topLeft, mirror ? kPatternBlue : kPatternGreen);
    }
}

TEST_F(PrintCommand, EmptySheetAsksForAPictureAndOpensNoDialog)
{
    Doc(kTemplateSheet).GetSheet();
    static_cast<PatternObj&>(*objects[0]).empty = true;
    // The factory is installed only while emptyDoc is constructed and is cleared right after.
    SetPrintSettingsFactory([this](CKolajuDoc&) { return MakeSettings(); });
    CKolajuDoc emptyDoc(shell);
    SetPrintSettingsFactory({});
    AddPattern(emptyDoc, kTemplateSheet, kTemplateSheet, objects).empty = true;
    // Both patterns are empty, so printing stops with a request to choose a picture before any
    // dialog opens.
    EXPECT_FALSE(emptyDoc.OnFilePrint(false));
    EXPECT_THAT(shell.messages, ElementsAre(sid::kChooseImage));
    EXPECT_EQ(ui.dialogs, 0);
    EXPECT_TRUE(system.jobs.empty());
}

TEST_F(PrintCommand, CancelledDialogRedrawsThePageAndPrintsNothing)
{
    Doc(kTemplateSheet);
    auto print = MakeSettings();
    ui.accept = false;
    EXPECT_FALSE(print->Print(doc, false));
    EXPECT_TRUE(system.jobs.empty());
    // Cancelling still sends one Page hint with a null argument so that the view redraws.
    EXPECT_THAT(view.hints, ElementsAre(std::pair<int, void*>(int(DocChangeKind::Page), nullptr)));
}

TEST_F(PrintCommand, StopDropsTheJobAndTheCopiesStillToCome)
{
    Doc(kTemplateSheet);
    system.maxCopies = 2;
    auto print = MakeSettings();
    ui.copies = 5;  // typed in floppy mode, kept when leaving it
    ui.script = [](CPsPrintDlgModel& dialog, CPsPrint&) {
        dialog.ClickFloppy();
        dialog.SetCopies(5);
        dialog.ClickFloppy();
        dialog.Accept();
    };
    ui.abortAnswers = {true, false};  // Stop while the first job ends
    // The stop aborts the first job before it is sent, and no job is started for the remaining
    // copies.
    EXPECT_FALSE(print->Print(doc, false));
    ASSERT_EQ(system.jobs.size(), 1u);
    EXPECT_FALSE(system.jobs[0].sent);
    EXPECT_TRUE(system.jobs[0].aborted);
    EXPECT_THAT(ui.mainWindow, ElementsAre(false, true));
}

TEST_F(PrintCommand, PageThatCannotStartEndsTheJobAndTheNextIsTried)
{
    Doc(kTemplateSheet);
    system.maxCopies = 1;
    system.failStartPage = true;
    auto print = MakeSettings();
    ui.script = [](CPsPrintDlgModel&, CPsPrint& settings) { settings.SetCopies(2); };
    // One copy per job and 2 copies give two jobs. Each page fails to start, so each job is
    // aborted, and the second job is still tried.
    EXPECT_FALSE(print->Print(doc, false));
    ASSERT_EQ(system.jobs.size(), 2u);
    EXPECT_TRUE(system.jobs[0].aborted && system.jobs[1].aborted);
    EXPECT_THAT(ui.mainWindow, ElementsAre(false, true, false, true));
}

TEST_F(PrintCommand, FloppyModeStoresTheSheetInLandscape)
{
    struct Case {
        CRect sheet;
        CSize stored;
        COLORREF topLeft;  // a quarter turn counter-clockwise brings the top-right corner there
    };
    for (const Case& c : {Case{CRect(0, 0, 199, 99), {200, 100}, kPatternGreen},
                          Case{CRect(0, 0, 99, 199), {200, 100}, kPatternBlue}}) {
        floppyPictures.clear();
        floppyCopies.clear();
        // Each case starts from an empty sheet holding only its own pattern.
        objects.clear();
        doc.GetSheet().Clear();
        Doc(c.sheet);
        auto print = MakeSettings();
        print->SetFloppyPrint(true);
        ui.copies = 3;
        // Floppy mode sends nothing to the printer; the picture and copies go to the callback.
        EXPECT_TRUE(print->Print(doc, false));
        EXPECT_TRUE(system.jobs.empty());
        ASSERT_EQ(floppyPictures.size(), 1u);
        ASSERT_TRUE(floppyPictures[0]);
        EXPECT_EQ(floppyCopies[0], 3);
        // A landscape sheet is stored as it is, and an upright one is turned to 200 by 100.
        EXPECT_EQ((CSize{floppyPictures[0]->Width(), floppyPictures[0]->Height()}), c.stored);
        CPackedDIB stored;
        ASSERT_TRUE(stored.FromBitmap(*floppyPictures[0], 24));
        const COLORREF p = PixelAt(stored, 5, 5);
        // JPEG is lossy, so each channel only needs to be within 12 of the expected colour,
        // sampled at (5,5) away from the edges.
        EXPECT_NEAR(GetRValue(p), GetRValue(c.topLeft), 12);
        EXPECT_NEAR(GetGValue(p), GetGValue(c.topLeft), 12);
        EXPECT_NEAR(GetBValue(p), GetBValue(c.topLeft), 12);
        // The shell's wait depth is back to 0 once printing returns.
        EXPECT_EQ(shell.waitDepth, 0);
    }
}

TEST_F(PrintCommand, FloppyModeReservesThePrintOnTheCameraFloppy)
{
    testsupport::TempDir floppy;
    const std::string root = floppy.Path() + "/";
    Doc(kTemplateSheet);
    // Here the callback writes through the camera floppy file system into a temporary folder.
    CPsPrint print(system, ui, [&root](const std::string& jpeg, int copies, sources::IUserPrompt& prompt) {
        CKamiroFileSystem camera(root.c_str(), prompt);
        return camera.WriteImage(jpeg, copies);
    });
    print.SetFloppyPrint(true);
    ui.copies = 2;
    ASSERT_TRUE(print.Print(doc, false));
    BitmapPtr stored = JpegLoad(root + "ZWD-001S.JPG");
    ASSERT_TRUE(stored);
    // The stored picture has the size of the printable page, 1376 by 1024.
    EXPECT_EQ((CSize{stored->Width(), stored->Height()}), (CSize{1376, 1024}));
    // The reservation records the two copies as a three-digit quantity.
    EXPECT_THAT(testsupport::ReadFile(root + "MISC/AUTPRINT.MRK"), ::testing::HasSubstr("PRT QTY=002"));
    for (const char* name : {"KMR-001S.JPG", "KMR-001S.411"}) EXPECT_TRUE(std::filesystem::exists(root + name)) << name;
}

TEST_F(PrintCommand, EveryFailureIsShownAndSuccessNamesTheJobs)
{
    struct Case {
        const char* what;
        std::function<void(FakePrinterSystem&)> setUp;
        std::vector<unsigned> messages;
        std::string status;
    };
    const Case cases[] = {
        {"print service down", [](FakePrinterSystem& s) { s.failStartDoc = true; s.printerState = {PrintFailure::Unreachable, "/run/cups.sock"}; },
         {sid::kPrintServiceUnreachable}, ""},
        {"queue removed", [](FakePrinterSystem& s) { s.failStartDoc = true; s.printerState = {PrintFailure::QueueGone, ""}; },
         {sid::kPrinterGone}, ""},
        {"queue rejects jobs", [](FakePrinterSystem& s) { s.refuse = PrintError{PrintFailure::Refused, "not accepting jobs"}; },
         {sid::kPrinterRefusesJobs}, ""},
        {"page cannot start", [](FakePrinterSystem& s) { s.failStartPage = true; }, {sid::kPrintNotSent}, ""},
        {"three jobs sent", [](FakePrinterSystem&) {}, {}, "Sent to qpx: 3 jobs (100, 101, 102), copies: 7."},
        {"one job sent", [](FakePrinterSystem& s) { s.maxCopies = 10; }, {}, "Sent to qpx: job 100, copies: 7."},
    };
    Doc(kTemplateSheet);
    for (const Case& c : cases) {
        // Each case gets its own printer system, user interface and shell, so jobs and messages
        // don't carry over between cases.
        FakePrinterSystem fresh;
        fresh.printers = system.printers;
        fresh.maxCopies = 3;
        c.setUp(fresh);
        FakePrintUi freshUi;
        freshUi.script = [](CPsPrintDlgModel&, CPsPrint& settings) { settings.SetCopies(7); };
        FakeShell freshShell;
        CKolajuDoc printed(freshShell);
        AddPattern(printed, kTemplateSheet, kTemplateSheet, objects);
        CPsPrint print(fresh, freshUi);
        SelectDocumentPrinter(print);
        // Print succeeds exactly when no message is expected. Seven copies at a maximum of 3 give
        // jobs 100, 101 and 102, while a maximum of 10 fits all seven into job 100.
        EXPECT_EQ(print.Print(printed, false), c.messages.empty()) << c.what;
        EXPECT_EQ(freshShell.messages, c.messages) << c.what << " shows one message for the whole print";
        EXPECT_EQ(freshUi.status, c.status.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.status}) << c.what;
        if (!c.messages.empty()) {
            // Error texts name the printer.
            EXPECT_THAT(freshShell.texts[0], ::testing::HasSubstr("qpx")) << c.what;
        }
    }
}

TEST_F(PrintCommand, RefusalShowsThePrintServicesWords)
{
    Doc(kTemplateSheet);
    system.refuse = PrintError{PrintFailure::Refused, "Destination \"qpx\" is not accepting jobs."};
    auto print = MakeSettings();
    EXPECT_FALSE(print->Print(doc, false));
    ASSERT_EQ(shell.texts.size(), 1u);
    // The print service's own wording is carried into the message.
    EXPECT_THAT(shell.texts[0], ::testing::HasSubstr("is not accepting jobs."));
    EXPECT_TRUE(ui.status.empty());
}

TEST_F(PrintCommand, FloppyReservationReportsThroughThePrompt)
{
    Doc(kTemplateSheet);
    testsupport::TempDir folder;
    // No disk in the drive: the floppy's own message reaches the program's prompt.
    CPsPrint missing(system, ui, [&folder](const std::string& jpeg, int copies, sources::IUserPrompt& prompt) {
        CKamiroFileSystem camera((folder.Path() + "/not-mounted").c_str(), prompt);
        return camera.WriteImage(jpeg, copies);
    });
    missing.SetFloppyPrint(true);
    EXPECT_FALSE(missing.Print(doc, false));
    // The folder does not exist, so the floppy's message reaches the interface's prompt, which
    // answers cancel. Printing fails and no status is shown.
    EXPECT_FALSE(ui.floppyPrompt.messages.empty());
    EXPECT_TRUE(ui.status.empty());

    // A picture that cannot be written is said so; a reservation that worked is in the status.
    auto print = MakeSettings();
    print->SetFloppyPrint(true);
    ui.copies = 3;
    const char* tmp = std::getenv("TMPDIR");
    const std::string saved = tmp ? tmp : "";
    // TMPDIR points at a folder that does not exist, so the temporary picture cannot be written.
    // The old value is restored before the next print.
    setenv("TMPDIR", (folder.Path() + "/gone").c_str(), 1);
    EXPECT_FALSE(print->Print(doc, false));
    if (tmp) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_THAT(shell.messages, ElementsAre(sid::kFloppyPictureNotWritten));
    // With TMPDIR restored the callback accepts, and the status reports the 3 copies.
    EXPECT_TRUE(print->Print(doc, false));
    EXPECT_THAT(ui.status, ElementsAre("Reserved on the camera floppy, copies: 3."));
}

TEST_F(PrintCommand, PrinterChangesAreDeliveredOnceAndNotWhilePrinting)
{
    Doc(kTemplateSheet);
    auto print = MakeSettings();
    int notices = 0;
    // Each notice reloads the printer settings and is counted.
    print->StartWatching([&] {
        ++notices;
        print->OnPrinterSettingsChanged();
    });
    // The watched state has not changed yet, so there is nothing to report.
    EXPECT_FALSE(print->PollPrinterChanges());
    // WatchedState joins this text with the printer name, so changing it looks like a change in
    // the print service.
    system.watched = "default changed";
    ui.script = [&](CPsPrintDlgModel& dialog, CPsPrint& settings) {
        EXPECT_FALSE(settings.PollPrinterChanges()) << "the dialog keeps its printer";
        dialog.Accept();
    };
    ASSERT_TRUE(print->Print(doc, false));
    // The change held back during printing is reported after it, and only once.
    EXPECT_TRUE(print->PollPrinterChanges());
    EXPECT_FALSE(print->PollPrinterChanges());
    EXPECT_EQ(notices, 1);

    // The print service stops answering: the printer stays, so that printing can say why.
    system.printers.clear();
    system.printerState = {PrintFailure::Unreachable, ""};
    system.watched = "";
    // Losing the print service counts as a change, yet the printer is kept.
    EXPECT_TRUE(print->PollPrinterChanges());
    EXPECT_EQ(print->GetPrinterName(), "qpx");
    EXPECT_FALSE(print->IsNoPrinter());
}

// A4 at 306 dpi with 4 mm margins, and US Letter, in the fake's landscape form.
constexpr PageMetrics kA4At306{3578, 2530, 3482, 2434, 48, 48};
// Letter's 8.5 and 11 inches at 306 give 2601 and 3366 dots, and 48 dots are about 4 mm.
constexpr PageMetrics kLetterAt306{3366, 2601, 3270, 2505, 48, 48};
constexpr CRect kA4Sheet{0, 0, 2529, 3577};  // A4 upright at 306 units per inch

TEST(PrintPlacement, SheetLiesOnThePageByTheChosenRule)
{
    struct Case {
        const char* what;
        CRect sheet;
        PageMetrics page;
        int dpi;
        PrintFit fit;
        CRect placed, visible;
    };
    // These are 300 dpi pages with 71-dot margins, one upright and one turned.
    const PageMetrics a4Portrait300{2480, 3508, 2338, 3366, 71, 71}, a4Landscape300{3508, 2480, 3366, 2338, 71, 71};
    const PageMetrics square{2100, 2100, 2000, 2000, 50, 50};
    // Fill scales the sheet to cover the 2000-dot height, making it 1376*2000/1024 ≈ 2687 wide, so
    // 343 dots are cut on each side. Actual size turns 306 units into 300 dots, so 1376 becomes
    // 1349, centred in 3366 from 1008. The A4 sheet becomes 2480 dots wide and starts at the
    // paper's corner, 71 dots before the printable area, so only the printable part is visible.
    const Case cases[] = {
        {"fit, exact", kTemplateSheet, {1687, 1204, 1376, 1024, 166, 90}, 306, PrintFit::Fit, {0, 0, 1375, 1023}, {0, 0, 1375, 1023}},
        {"fit, centred", kTemplateSheet, square, 306, PrintFit::Fit, {0, 256, 1999, 1743}, {0, 256, 1999, 1743}},
        {"fill cuts the sides", kTemplateSheet, square, 306, PrintFit::Fill, {-343, 0, 2343, 1999}, {0, 0, 1999, 1999}},
        {"actual size, centred on the printable area", kTemplateSheet, a4Landscape300, 300, PrintFit::ActualSize,
         {1008, 667, 2356, 1670}, {1008, 667, 2356, 1670}},
        {"actual size of the paper lies on the paper", kA4Sheet, a4Portrait300, 300, PrintFit::ActualSize,
         {-71, -71, 2408, 3436}, {0, 0, 2337, 3365}},
    };
    for (const Case& c : cases) {
        const PrintPlacement p = PlaceSheetOnPage(c.sheet, c.page, c.dpi, c.fit);
        EXPECT_EQ(p.placed, c.placed) << c.what;
        EXPECT_EQ(p.visible, c.visible) << c.what;
        EXPECT_TRUE(p.Shows()) << c.what;
    }
    EXPECT_FALSE(PlaceSheetOnPage(CRect(), square, 300, PrintFit::Fit).Shows()) << "a sheet without size";
    EXPECT_FALSE(PlaceSheetOnPage(kTemplateSheet, PageMetrics{}, 300, PrintFit::ActualSize).Shows()) << "no page";
}

TEST(PrintPlacement, SheetIsMadeForAPaperWithinAMillimetre)
{
    const PaperSize a4{"A4", "A4", 21000, 29700}, letter{"Letter", "Letter", 21590, 27940}, photo{"4x6", "4x6", 10160, 15240};
    struct Case {
        CRect sheet;
        std::optional<std::size_t> paper;
    };
    // Sheets match in either orientation. The range 0 to 1829 is 1830 units, about 151.9 mm
    // against 152.4 mm for 6 inches, which is within the millimetre.
    const Case cases[] = {
        {kA4Sheet, 0},
        {CRect(0, 0, 3577, 2529), 0},                 // turned
        {CRect(0, 0, 2600, 3365), 1},                 // Letter
        {CRect(0, 0, 1806, 1204), std::nullopt},      // 15 x 10 cm is not 6 x 4 in (2.4 mm off)
        {CRect(0, 0, 1829, 1219), 2},                 // 6 x 4 in
        {kTemplateSheet, std::nullopt},
        {CRect(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FindPaperForSheet(c.sheet, {a4, letter, photo}), c.paper) << c.sheet.right;
}

TEST(PrintPlacement, PartOfTheSheetIsRenderedAsTheWholeShowsIt)
{
    FakeShell shell;
    CKolajuDoc doc(shell);
    std::vector<std::unique_ptr<CObj>> objects;
    // The place covers only part of the sheet, so the pieces cross the pattern's edges.
    AddPattern(doc, kTemplateSheet, CRect(100, 50, 1275, 973), objects);
    PackedDIBPtr whole = RenderSheet(doc.GetSheet(), 700, 520);
    ASSERT_TRUE(whole);
    for (const CRect& part : {CRect(0, 0, 699, 519), CRect(300, 200, 420, 519), CRect(0, 260, 351, 300)}) {
        PackedDIBPtr piece = RenderSheetPart(doc.GetSheet(), 700, 520, part);
        ASSERT_TRUE(piece);
        // Part rectangles are inclusive, so a piece is one larger than their width and height.
        ASSERT_EQ((CSize{piece->Width(), piece->Height()}), (CSize{part.Width() + 1, part.Height() + 1}));
        int differ = 0;
        for (int y = 0; y < piece->Height(); ++y)
            for (int x = 0; x < piece->Width(); ++x) differ += PixelAt(*piece, x, y) != PixelAt(*whole, part.left + x, part.top + y);
        EXPECT_EQ(differ, 0) << part.left << "," << part.top;
    }
    // Column 700 is one past the last column of a 700-wide rendering.
    EXPECT_FALSE(RenderSheetPart(doc.GetSheet(), 700, 520, CRect(600, 0, 700, 10))) << "beyond the sheet";
}

class PaperChoice : public PrintCommand {
protected:
    void SetUp() override
    {
        PrintCommand::SetUp();
        // Letter is listed first, so paper index 0 in the dialog is Letter.
        system.papers = {{"Letter", "US Letter", 21590, 27940}, {"A4", "A4", 21000, 29700}};
        system.paperMetrics = {{"A4", kA4At306}, {"Letter", kLetterAt306}};
    }
};

TEST_F(PaperChoice, SheetMadeForAPaperPrintsOnItAtActualSize)
{
    AddPattern(doc, kA4Sheet, CRect(236, 354, 1417, 1298), objects);  // 2 x 3 cm in, 10 x 8 cm
    auto print = MakeSettings();
    // Giving the settings the sheet lets them match it to a paper.
    print->SetSheet(&doc.GetSheet());
    std::optional<PagePreview> preview;
    ui.script = [&](CPsPrintDlgModel& dialog, CPsPrint&) {
        EXPECT_EQ(dialog.GetPaperName(), "Paper A4") << "the paper follows the sheet";
        EXPECT_EQ(dialog.GetFit(), PrintFit::ActualSize);
        EXPECT_TRUE(dialog.IsFitAutomatic());
        preview = dialog.GetPreview();
        dialog.Accept();
    };
    ASSERT_TRUE(print->Print(doc, false));
    ASSERT_EQ(system.jobs.size(), 1u);
    const FakeJobRecord& job = system.jobs[0];
    EXPECT_EQ(job.mode.paperKey, "A4");
    EXPECT_EQ(job.mode.orientation, kOrientationPortrait) << "the orientation follows the sheet";
    // The paper's corner is the sheet's: the printable area starts 48 dots in.
    EXPECT_EQ(job.dst, CRect(0, 0, 2433, 3481));
    // 2434 by 3482 is the A4 printable area turned upright.
    EXPECT_EQ(job.picture, (CSize{2434, 3482}));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->placement.visible, job.dst) << "the preview shows what is printed";
    const PagePreview::Mm placed = preview->OnPaper(preview->placement.placed);
    // In millimetres, the placed sheet covers the whole 210 by 297 paper.
    EXPECT_NEAR(placed.left, 0, 0.1);
    EXPECT_NEAR(placed.top, 0, 0.1);
    EXPECT_NEAR(placed.right, 210, 0.1);
    EXPECT_NEAR(placed.bottom, 297, 0.1);
}

TEST_F(PaperChoice, ChoicesTakeEffectOnPrintAndCancelKeepsTheSettings)
{
    AddPattern(doc, kA4Sheet, kA4Sheet, objects);
    system.printers.push_back({"photo", "Acme Photo", false});
    auto print = MakeSettings();
    print->SetSheet(&doc.GetSheet());
    {
        CPsPrintDlgModel dialog(*print, shell);
        dialog.Refresh();
        // Index 2 is photo, which was added after the fixture's two printers.
        ASSERT_EQ(dialog.GetPrinters().size(), 3u);
        dialog.ChoosePrinter(2);
        dialog.ChoosePaper(0);
        dialog.ChooseOrientation(kOrientationLandscape);
        dialog.ChooseFit(PrintFit::Fill);
        EXPECT_EQ(dialog.GetPrinterName(), "photo");
        EXPECT_EQ(dialog.GetPaperName(), "Paper Letter");
        EXPECT_EQ(dialog.GetPreview()->page.physicalWidth, kLetterAt306.physicalWidth) << "landscape Letter";
        // Closed without Print.
    }
    // The dialog was closed without Accept, so none of the choices reached the settings.
    EXPECT_EQ(print->GetPrinterName(), "qpx");
    EXPECT_EQ(print->GetFit(), PrintFit::ActualSize);

    ui.script = [](CPsPrintDlgModel& dialog, CPsPrint&) {
        dialog.ChoosePrinter(2);
        dialog.ChoosePaper(0);
        dialog.ChooseOrientation(kOrientationLandscape);
        dialog.ChooseFit(PrintFit::Fit);
        dialog.Accept();
    };
    ASSERT_TRUE(print->Print(doc, false));
    ASSERT_EQ(system.jobs.size(), 1u);
    EXPECT_EQ(system.jobs[0].mode.deviceName, "photo");
    EXPECT_EQ(system.jobs[0].mode.paperKey, "Letter");
    EXPECT_EQ(system.jobs[0].mode.orientation, kOrientationLandscape);
    // An upright A4 sheet fitted into landscape Letter's printable height, centred.
    const int w = 2505 * 2530 / 3578;
    // w = 2505*2530/3578 = 1771, so the picture starts at (3270 - 1771) / 2 = 749.
    EXPECT_EQ(system.jobs[0].dst, CRect((3270 - w) / 2, 0, (3270 - w) / 2 + w - 1, 2504));

    // The view asks for the sheet's orientation: the chosen one stands, and the paper stays.
    print->SetOrientation(kOrientationPortrait);
    EXPECT_EQ(print->GetOrientation(), kOrientationLandscape);
    EXPECT_EQ(print->GetPaperName(), "Paper Letter");
    EXPECT_EQ(print->GetFit(), PrintFit::Fit);
}

TEST_F(PaperChoice, MirroredActualSizeShowsTheOtherSideOfTheSheet)
{
    // Margins of 348 dots on the left and 48 on the right of the upright page. The sheet's left
    // half is red, its right half blue; mirrored, blue runs from the paper's edge to its middle
    // (dot 1264), which is column 916 of the printable area.
    system.paperMetrics["A4"] = {3578, 2530, 3482, 2134, 48, 348};
    AddPattern(doc, kA4Sheet, kA4Sheet, objects);
    auto print = MakeSettings();
    print->SetMirrorPrint(true);
    std::vector<COLORREF> seen;
    system.inspect = [&seen](const CPackedDIB& picture) {
        // Each picture is sampled near its bottom at columns on both sides of 916.
        for (int x : {0, 900, 930, 2000}) seen.push_back(PixelAt(picture, x, picture.Height() - 10));
    };
    ASSERT_TRUE(print->Print(doc, false));
    ASSERT_EQ(system.jobs.size(), 1u);
    EXPECT_EQ(system.jobs[0].dst, CRect(0, 0, 2133, 3481));
    // Columns 0 and 900 fall before 916 and show blue, while 930 and 2000 show red.
    EXPECT_THAT(seen, ElementsAre(kPatternBlue, kPatternBlue, kPatternRed, kPatternRed));
}

}  // namespace
