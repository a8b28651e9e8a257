// The print dialog and the abort dialog as windows.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "app/document.h"
#include "printing/psprint.h"
#include "printing/tests/fakes.h"
#include "printing/ui/printingui.h"

namespace {

// Looks up a child widget whose object name is the decimal form of id and has type W, returning
// null when there is none, so a test asserts on the pointer before using a control that might be
// missing.
template <class W> W* Control(QWidget& parent, int id) { return parent.findChild<W*>(QString::number(id)); }

// Keeps a picture of a window for looking at, in KOLAJU_PRINTED_PAGES when set.
void KeepWindow(QWidget& window, const char* name)
{
    // Without the variable this does nothing. With it, the widget is rendered to a picture and
    // saved as name.png in that folder, and a failed save is ignored.
    if (const char* folder = std::getenv("KOLAJU_PRINTED_PAGES"))
        window.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// Each test gets its own settings scope and fresh fake printer system, print UI and shell, so
// printers, papers and messages set in one test do not leak into the next.
class PrintingUi : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps the argc and argv it is given, so they are static to outlive it. The
        // application is made once for the program, never deleted, and reused by later suites.
        static int argc = 1;
        static char name[] = "printing_ui_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    testsupport::ScopedSettings settings;
    FakePrinterSystem system;
    FakePrintUi ui;
    FakeShell shell;
};

TEST_F(PrintingUi, WithoutPrinterTheDialogStaysInFloppyMode)
{
    CPsPrint print(system, ui);
    CPsPrintDlg dialog(print, shell);
    auto* floppy = Control<QCheckBox>(dialog, CPsPrintDlg::kFloppy);
    ASSERT_TRUE(floppy);
    EXPECT_TRUE(floppy->isChecked());
    EXPECT_FALSE(Control<QComboBox>(dialog, CPsPrintDlg::kPrinterName)->isEnabled());
    auto* copies = Control<QSpinBox>(dialog, CPsPrintDlg::kCopies);
    EXPECT_TRUE(copies->isEnabled());
    EXPECT_EQ(copies->maximum(), 25);
    KeepWindow(dialog, "printdialog-floppy");
    // With no printer, unchecking floppy mode is refused: the shell gets exactly one message and
    // the box stays checked.
    floppy->click();
    EXPECT_THAT(shell.messages, ::testing::ElementsAre(61468u));
    EXPECT_TRUE(floppy->isChecked());
    copies->setValue(4);
    // The spin box value reaches the print object only when Print accepts the dialog.
    Control<QPushButton>(dialog, CPsPrintDlg::kPrint)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(print.GetCopies(), 4);
}

TEST_F(PrintingUi, LeavingFloppyModeKeepsTheCopiesAndTogglesThePrinterControls)
{
    system.printers = {{"qpx", kQpxDriverName, true}};
    // The printer's copy limit of 3 replaces the floppy limit of 25 on the spin box.
    system.maxCopies = 3;
    CPsPrint print(system, ui);
    CPsPrintDlg dialog(print, shell);
    auto* floppy = Control<QCheckBox>(dialog, CPsPrintDlg::kFloppy);
    auto* copies = Control<QSpinBox>(dialog, CPsPrintDlg::kCopies);
    auto* printer = Control<QComboBox>(dialog, CPsPrintDlg::kPrinterName);
    EXPECT_FALSE(floppy->isChecked());
    EXPECT_EQ(printer->currentText(), "qpx");
    EXPECT_EQ(copies->maximum(), 3);
    floppy->click();
    EXPECT_FALSE(printer->isEnabled());
    // 7 is above the printer's limit of 3, yet it survives the switch back out of floppy mode and
    // is what Print passes on.
    copies->setValue(7);
    floppy->click();
    EXPECT_TRUE(printer->isEnabled());
    EXPECT_EQ(copies->value(), 7);
    // Unlike the printer choice, mirroring shows on the print object at once, before Print is
    // pressed.
    Control<QCheckBox>(dialog, CPsPrintDlg::kMirror)->click();
    EXPECT_TRUE(print.IsMirrorPrint());
    Control<QPushButton>(dialog, CPsPrintDlg::kPrint)->click();
    EXPECT_EQ(print.GetCopies(), 7);
}

// The print dialog a Linux user knows: the print service's printers and the printer's papers in
// drop-down lists, orientation and placement, and the page previewed; the page setup is a dialog
// of its own name with an OK button.
TEST_F(PrintingUi, PrinterAndPaperAreChosenInTheDialogWithAPreview)
{
    system.printers = {{"office", "Acme Laser", true}, {"photo", "Acme Photo", false}};
    system.papers = {{"Letter", "US Letter", 21590, 27940}, {"A4", "A4", 21000, 29700}};
    system.paperMetrics = {{"A4", {3578, 2530, 3482, 2434, 48, 48}}, {"Letter", {3366, 2601, 3270, 2505, 48, 48}}};
    CKolajuDoc doc(shell);
    std::vector<std::unique_ptr<CObj>> objects;
    // objects owns what AddPattern creates and is declared before print and dialog, so it outlives
    // both.
    AddPattern(doc, CRect(0, 0, 2529, 3577), CRect(236, 354, 1417, 1298), objects);
    CPsPrint print(system, ui);
    // The printer is chosen before the sheet is set. The paper list still opens on the sheet's A4
    // although Letter is listed first.
    SelectDocumentPrinter(print);
    print.SetSheet(&doc.GetSheet());
    CPsPrintDlg dialog(print, shell);
    auto* printer = Control<QComboBox>(dialog, CPsPrintDlg::kPrinterName);
    auto* paper = Control<QComboBox>(dialog, CPsPrintDlg::kPaperName);
    auto* orientation = Control<QComboBox>(dialog, CPrintChoicePanel::kOrientation);
    auto* fit = Control<QComboBox>(dialog, CPrintChoicePanel::kFit);
    ASSERT_TRUE(printer && paper && orientation && fit && Control<QWidget>(dialog, CPrintChoicePanel::kPreview));
    EXPECT_EQ(printer->count(), 2);
    EXPECT_EQ(paper->count(), 2);
    EXPECT_EQ(paper->currentText(), "A4 (210 × 297 mm)") << "the sheet's paper";
    EXPECT_EQ(orientation->currentText(), "Automatic (as the sheet)");
    EXPECT_EQ(fit->currentText(), "Automatic (Actual size)");
    // The dialog is sized and shown, and events are run, before the picture is taken, so the
    // preview is laid out in the saved image.
    dialog.resize(720, 460);
    dialog.show();
    QApplication::processEvents();
    KeepWindow(dialog, "printdialog");
    // Emitting activated directly stands in for a user pick without opening the popup. Index 1 is
    // "photo" in the printer list and Fit in the fit list.
    printer->activated(1);
    fit->activated(1);
    EXPECT_EQ(dialog.Model().GetPrinterName(), "photo");
    EXPECT_EQ(dialog.Model().GetFit(), PrintFit::Fit);
    EXPECT_EQ(print.GetPrinterName(), "office") << "nothing changes before Print";
    Control<QPushButton>(dialog, CPsPrintDlg::kPrint)->click();
    EXPECT_EQ(print.GetPrinterName(), "photo");
    EXPECT_EQ(print.GetFit(), PrintFit::Fit);

    // The page setup works on the same print object after Print has committed "photo" and Fit.
    CPageSetupDlg setup(print, &shell);
    EXPECT_EQ(setup.windowTitle(), "Page Setup");
    auto* ok = Control<QPushButton>(setup, CPageSetupDlg::kOk);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "OK");
    // Orientation index 2 gives landscape, and the model holds it without OK being pressed.
    Control<QComboBox>(setup, CPrintChoicePanel::kOrientation)->activated(2);
    setup.resize(720, 400);
    setup.show();
    QApplication::processEvents();
    KeepWindow(setup, "pagesetup");
    EXPECT_EQ(setup.Model().GetChoice().orientation, kOrientationLandscape);
}

TEST_F(PrintingUi, StopClearsTheAbortFlagOnce)
{
    CAbortDlg dialog("/home/ann/card.KJU");
    EXPECT_EQ(Control<QLabel>(dialog, CAbortDlg::kDocName)->text(), "/home/ann/card.KJU");
    EXPECT_TRUE(dialog.Continue());
    auto* stop = Control<QPushButton>(dialog, CAbortDlg::kStop);
    // Stop both clears Continue and disables itself, so it cannot be pressed a second time, while
    // the labels switch to a wait message.
    stop->click();
    EXPECT_FALSE(dialog.Continue());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(Control<QLabel>(dialog, CAbortDlg::kState)->text(), "Printing");
    EXPECT_EQ(Control<QLabel>(dialog, CAbortDlg::kHint)->text(), "Please wait");
    KeepWindow(dialog, "abortdialog");
}

}  // namespace
