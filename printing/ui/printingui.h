// The printing module's windows: the print dialog (dialog 144) with the floppy and mirror print
// modes, the system's print dialog for print setup, and the abort dialog (dialog 135).
#pragma once

#include <QDialog>
#include <memory>

#include "printing/printdlgmodel.h"
#include "printing/printui.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Installs the windowed print user interface; mainWindow is disabled while a job runs.
void RegisterPrintingUi(QWidget* mainWindow);

class CPsPrintDlg : public QDialog {
public:
    CPsPrintDlg(CPsPrint& print, IShell& shell, QWidget* parent = nullptr);

    // Control identifiers of the dialog (also the widgets' object names).
    static constexpr int kPrinterName = 1007, kPrinterGroup = 1110, kPaperName = 1008, kPaperGroup = 1111;
    static constexpr int kCopies = 1013, kCopiesLabel = 1012, kSetup = 57606, kFloppy = 1109, kMirror = 1112;
    static constexpr int kPrint = 1057, kCancel = 1058;

private:
    void Update();

    CPsPrintDlgModel m_model;
    QGroupBox* m_printerGroup;
    QGroupBox* m_paperGroup;
    QLabel* m_printerName;
    QLabel* m_paperName;
    QLabel* m_copiesLabel;
    QSpinBox* m_copies;
    QPushButton* m_setup;
    QCheckBox* m_floppy;
    QCheckBox* m_mirror;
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
