// What the printer settings and the print command need of windows: the print dialog, the
// page setup dialog, the abort dialog of a running job and disabling the main
// window. printing_ui installs the windowed form; without it (tests, printing from the
// command line without windows) the headless form accepts the print dialog as it opens.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "printing/printplacement.h"

class CPsPrint;
class IShell;
namespace sources {
class IUserPrompt;
}

// The abort dialog of one job (dialog 135).
class IAbortDialog {
public:
    virtual ~IAbortDialog() = default;
    // The abort procedure: dispatches the waiting events (the dialog's first) and returns the
    // abort flag: false once Stop was pressed.
    virtual bool Continue() = 0;
};

// What the page setup (or the print dialog) chose.
struct PrintSetupChoice {
    std::string printerName;
    std::string paperKey;
    int orientation = 0;  // 0: automatic (the sheet's), 1 portrait, 2 landscape
    int copies = 1;
    std::optional<PrintFit> fit;  // none: automatic (actual size on the sheet's own paper, else fit)
    bool paperChosen = true;      // false: the paper keeps following the sheet
};

class IPrintUi {
public:
    virtual ~IPrintUi() = default;
    // The print dialog (dialog 144) on the settings; true when it ended with Print.
    virtual bool RunPrintDialog(CPsPrint& settings, IShell& shell) = 0;
    // The page setup dialog on the current settings; nothing when cancelled.
    virtual std::optional<PrintSetupChoice> RunPrintSetup(CPsPrint& settings) = 0;
    virtual std::unique_ptr<IAbortDialog> CreateAbortDialog(const std::string& docName) = 0;
    virtual void EnableMainWindow(bool enable) = 0;
    // What went well, in the main window's status bar.
    virtual void ShowStatus(const std::string& text) = 0;
    // Answers the camera floppy's questions and shows its failures.
    virtual sources::IUserPrompt& FloppyPrompt() = 0;
};

// Accepts the print dialog with what it shows on opening; no setup, no abort dialog. The
// status goes to standard output, the floppy's messages to standard error.
class HeadlessPrintUi : public IPrintUi {
public:
    bool RunPrintDialog(CPsPrint& settings, IShell& shell) override;
    std::optional<PrintSetupChoice> RunPrintSetup(CPsPrint&) override { return std::nullopt; }
    std::unique_ptr<IAbortDialog> CreateAbortDialog(const std::string&) override { return nullptr; }
    void EnableMainWindow(bool) override {}
    void ShowStatus(const std::string& text) override;
    sources::IUserPrompt& FloppyPrompt() override;
};

// The user interface the registered printer settings use (headless until one is set).
IPrintUi& PrintUi();
void SetPrintUi(std::unique_ptr<IPrintUi> ui);
