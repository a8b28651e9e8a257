// The printing module's windows: the print dialog (dialog 144) with the printer, paper,
// orientation and placement of the sheet beside a preview of the page, the floppy and mirror
// print modes and the copies; the page setup dialog (the print setup command) with the same
// choices; and the abort dialog (dialog 135).
#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "printing/printdlgmodel.h"
#include "printing/printui.h"

class CSheet;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Installs the windowed print user interface; mainWindow is disabled while a job runs.
void RegisterPrintingUi(QWidget* mainWindow);

// The page drawn small: the paper, its printable area (dashed) and the sheet where it prints,
// cut at the printable area; the sheet's outline shows where it overflows.
class CPagePreviewView : public QWidget {
public:
    explicit CPagePreviewView(QWidget* parent = nullptr);
    void SetPage(const std::optional<PagePreview>& preview, const CSheet* sheet);
    QSize sizeHint() const override { return {260, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<PagePreview> m_preview;
    const CSheet* m_sheet = nullptr;
    QImage m_picture;  // the sheet at the size last drawn
    CRect m_pictureFor;
};

// Printer, paper, orientation and placement with the preview, on a dialog model.
class CPrintChoicePanel : public QWidget {
public:
    CPrintChoicePanel(CPsPrintDlgModel& model, CPsPrint& print, QWidget* parent = nullptr);
    // Shows the model's state (after it changed outside the panel).
    void Update();
    // Called after a choice changed the model.
    std::function<void()> changed;

    static constexpr int kPrinter = 1007, kPrinterGroup = 1110, kPaper = 1008, kPaperGroup = 1111;
    static constexpr int kOrientation = 1113, kFit = 1114, kPreview = 1115;

private:
    CPsPrintDlgModel& m_model;
    CPsPrint& m_print;
    QGroupBox* m_printerGroup;
    QGroupBox* m_paperGroup;
    QComboBox* m_printer;
    QComboBox* m_paper;
    QComboBox* m_orientation;
    QComboBox* m_fit;
    CPagePreviewView* m_preview;
};

class CPsPrintDlg : public QDialog {
public:
    CPsPrintDlg(CPsPrint& print, IShell& shell, QWidget* parent = nullptr);

    // Control identifiers of the dialog (also the widgets' object names).
    static constexpr int kPrinterName = CPrintChoicePanel::kPrinter, kPrinterGroup = CPrintChoicePanel::kPrinterGroup;
    static constexpr int kPaperName = CPrintChoicePanel::kPaper, kPaperGroup = CPrintChoicePanel::kPaperGroup;
    static constexpr int kCopies = 1013, kCopiesLabel = 1012, kFloppy = 1109, kMirror = 1112;
    static constexpr int kPrint = 1057, kCancel = 1058;

    CPsPrintDlgModel& Model() { return m_model; }

private:
    void Update();

    CPsPrintDlgModel m_model;
    CPrintChoicePanel* m_choices;
    QLabel* m_copiesLabel;
    QSpinBox* m_copies;
    QCheckBox* m_floppy;
    QCheckBox* m_mirror;
};

// The print setup command: printer, paper, orientation and placement, taken on OK.
class CPageSetupDlg : public QDialog {
public:
    CPageSetupDlg(CPsPrint& print, IShell* shell, QWidget* parent = nullptr);
    static constexpr int kOk = 1, kCancel = 2;
    CPsPrintDlgModel& Model() { return m_model; }

private:
    CPsPrintDlgModel m_model;
};

class CAbortDlg : public QDialog, public IAbortDialog {
public:
    static constexpr int kDocName = 1004, kStop = 1002, kState = 1108, kHint = 1107;

    explicit CAbortDlg(const std::string& docName, QWidget* parent = nullptr);
    bool Continue() override;

private:
    void OnStop();

    bool m_continue = true;
    QLabel* m_state;
    QLabel* m_hint;
    QPushButton* m_stop;
};
