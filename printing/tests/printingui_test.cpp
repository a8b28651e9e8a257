// The print dialog and the abort dialog as windows.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "printing/psprint.h"
#include "printing/tests/fakes.h"
#include "printing/ui/printingui.h"

namespace {

template <class W> W* Control(QWidget& parent, int id) { return parent.findChild<W*>(QString::number(id)); }

// Keeps a picture of a window for looking at, in KOLAJU_PRINTED_PAGES when set.
void KeepWindow(QWidget& window, const char* name)
{
    if (const char* folder = std::getenv("KOLAJU_PRINTED_PAGES"))
        window.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

class PrintingUi : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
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
    EXPECT_FALSE(Control<QPushButton>(dialog, CPsPrintDlg::kSetup)->isEnabled());
    EXPECT_FALSE(Control<QLabel>(dialog, CPsPrintDlg::kPrinterName)->isEnabled());
    auto* copies = Control<QSpinBox>(dialog, CPsPrintDlg::kCopies);
    EXPECT_TRUE(copies->isEnabled());
    EXPECT_EQ(copies->maximum(), 25);
    KeepWindow(dialog, "printdialog-floppy");
    floppy->click();
    EXPECT_THAT(shell.messages, ::testing::ElementsAre(61468u));
    EXPECT_TRUE(floppy->isChecked());
    copies->setValue(4);
    Control<QPushButton>(dialog, CPsPrintDlg::kPrint)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(print.GetCopies(), 4);
}

TEST_F(PrintingUi, LeavingFloppyModeKeepsTheCopiesAndTogglesThePrinterControls)
{
    system.printers = {{"qpx", kQpxDriverName, true}};
    system.maxCopies = 3;
    CPsPrint print(system, ui);
    CPsPrintDlg dialog(print, shell);
    auto* floppy = Control<QCheckBox>(dialog, CPsPrintDlg::kFloppy);
    auto* copies = Control<QSpinBox>(dialog, CPsPrintDlg::kCopies);
    EXPECT_FALSE(floppy->isChecked());
    EXPECT_EQ(Control<QLabel>(dialog, CPsPrintDlg::kPrinterName)->text(), "qpx");
    EXPECT_EQ(copies->maximum(), 3);
    floppy->click();
    EXPECT_FALSE(Control<QPushButton>(dialog, CPsPrintDlg::kSetup)->isEnabled());
    copies->setValue(7);
    floppy->click();
    EXPECT_TRUE(Control<QPushButton>(dialog, CPsPrintDlg::kSetup)->isEnabled());
    EXPECT_EQ(copies->value(), 7);
    KeepWindow(dialog, "printdialog");
    Control<QCheckBox>(dialog, CPsPrintDlg::kMirror)->click();
    EXPECT_TRUE(print.IsMirrorPrint());
    Control<QPushButton>(dialog, CPsPrintDlg::kPrint)->click();
    EXPECT_EQ(print.GetCopies(), 7);
}

TEST_F(PrintingUi, StopClearsTheAbortFlagOnce)
{
    CAbortDlg dialog("/home/ann/card.KJU");
    EXPECT_EQ(Control<QLabel>(dialog, CAbortDlg::kDocName)->text(), "/home/ann/card.KJU");
    EXPECT_TRUE(dialog.Continue());
    auto* stop = Control<QPushButton>(dialog, CAbortDlg::kStop);
    stop->click();
    EXPECT_FALSE(dialog.Continue());
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_EQ(Control<QLabel>(dialog, CAbortDlg::kState)->text(), "Printing");
    EXPECT_EQ(Control<QLabel>(dialog, CAbortDlg::kHint)->text(), "Please wait");
    KeepWindow(dialog, "abortdialog");
}

}  // namespace
