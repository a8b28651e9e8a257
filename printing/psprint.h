// The printer settings every document owns: the chosen printer and its device mode, the
// orientation and copies used while no printer is known, the device metrics, mirror print
// (MagCupPrint) and the floppy print mode (KamiroPrint), and the print command that renders
// the sheet at printer resolution and sends it, or reserves it on the camera floppy.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/printsettings.h"
#include "imaging/packeddib.h"
#include "printing/printersystem.h"
#include "printing/printui.h"

class CKolajuDoc;
class CSheet;
class IAbortDialog;
class IPrintUi;

namespace sources {
class IUserPrompt;
}
class QTimer;

// Hands a JPEG picture and its copy count to the camera floppy; false on failure (the floppy
// layer reports its own failures through the prompt).
using FloppyWriter = std::function<bool(const std::string& jpegPath, int copies, sources::IUserPrompt& prompt)>;

// What the last print command did: the jobs the print service took, and why it stopped short.
struct PrintReport {
    std::string printer;
    int copies = 0;            // copies sent (or reserved on the floppy)
    std::vector<int> jobIds;   // the print service's job numbers
    bool floppy = false;
    bool stopped = false;      // Stop was pressed
    PrintError error;
};

class CPsPrint : public IPrintSettings {
public:
    // Takes the system's default printer without a dialog, reads its device metrics and
    // MagCupPrint. floppy may be empty (floppy reservations then fail).
    CPsPrint(IPrinterSystem& system, IPrintUi& ui, FloppyWriter floppy = {});
    ~CPsPrint() override;
    CPsPrint(const CPsPrint&) = delete;
    CPsPrint& operator=(const CPsPrint&) = delete;

    // Empty name: the default printer. Otherwise the first printer whose driver (make and
    // model) is exactly driverName; false, and nothing changes, when there is none.
    bool SelectPrinter(const std::string& driverName);

    // The page's orientation: the one chosen, else the one the sheet asks for (SetOrientation).
    int GetOrientation() const override;
    void SetOrientation(int orientation) override;
    // 0 while the orientation follows the sheet.
    int GetOrientationChoice() const { return m_orientationChoice; }
    // Where the sheet goes on the page: the one chosen, else actual size when the sheet is made
    // for the paper and fitted into the printable area otherwise.
    PrintFit GetFit() const;
    const std::optional<PrintFit>& GetFitChoice() const { return m_fitChoice; }
    bool IsPaperChosen() const { return m_paperChosen; }
    // Takes the printer, paper, orientation and placement chosen in the page setup or the print
    // dialog; false, and nothing changes, when the printer is not there.
    bool ApplyChoice(const PrintSetupChoice& choice);
    // Until a paper is chosen, a sheet made for one of the printer's papers takes that paper.
    void FollowSheet();
    // The document's sheet, which the orientation, the paper and the placement follow.
    void SetSheet(const CSheet* sheet) { m_sheet = sheet; }
    const CSheet* GetSheet() const { return m_sheet; }
    IPrinterSystem& System() const { return m_system; }
    int GetDefaultCopies() const;
    int GetCopies() const { return m_dialogCopies; }
    void SetCopies(int copies);
    void SetJobCopies(int copies);
    int GetMaxCopies() const;
    std::string GetPrinterName() const;
    std::string GetPaperName() const;
    PageMetrics GetPageMetrics() const override;
    bool IsNoPrinter() const override { return !m_mode; }
    bool IsFloppyPrint() const override { return m_floppy; }
    void SetFloppyPrint(bool on);
    bool IsMirrorPrint() const { return m_mirror; }
    void SetMirrorPrint(bool on);
    const std::optional<DeviceMode>& GetDeviceMode() const { return m_mode; }

    // One job of one page: starts the document and its first page with the abort dialog
    // shown and the main window disabled; null when the page cannot be started.
    IPrintJob* BeginPrint(const std::string& docName);
    // Ends the page and the document (aborts it when the page failed or Stop was pressed),
    // closes the abort dialog and enables the main window. True when the document was sent.
    bool EndPrint(IPrintJob* job);
    // The abort flag of the running job (dispatching the abort dialog's events).
    bool AbortProc();
    // Whether Stop ended the last job.
    bool WasStopped() const { return m_stopped; }
    const PrintReport& LastReport() const { return m_report; }

    // Watches the print service (the default printer, the printers there are and the chosen
    // printer's options) and, when they change while nothing is printing, takes the printer
    // again and calls notice (the document then redraws its page). Needs a Qt event loop.
    void StartWatching(std::function<void()> notice, int intervalMs = 2000);
    // Looks at the print service now; true when a change was delivered.
    bool PollPrinterChanges();

    bool CanPrint() const override { return true; }
    bool Print(CKolajuDoc& doc, bool direct) override;
    bool CanPrintSetup() const override { return !IsNoPrinter(); }
    bool PrintSetup() override;
    void OnPrinterSettingsChanged() override;

private:
    void ReadDeviceMetrics();
    void ApplyOrientation();
    void Report(CKolajuDoc& doc);
    bool PrintToFloppy(CSheet& sheet, int copies);
    bool PrintThroughDriver(CKolajuDoc& doc, int copies);

    IPrinterSystem& m_system;
    IPrintUi& m_ui;
    FloppyWriter m_floppyWriter;
    std::optional<DeviceMode> m_mode;  // empty: no printer installed
    int m_orientation = kOrientationPortrait;
    int m_orientationChoice = 0;
    std::optional<PrintFit> m_fitChoice;
    bool m_paperChosen = false;
    const CSheet* m_sheet = nullptr;
    CRect m_followedSheet;
    std::string m_followedPrinter;
    int m_copies = 1;
    int m_dialogCopies = 1;
    bool m_mirror = false;
    bool m_floppy = false;
    PageMetrics m_metrics;
    std::unique_ptr<IPrintJob> m_job;
    std::unique_ptr<IAbortDialog> m_abortDialog;
    bool m_stopped = false;
    bool m_printing = false;  // inside the print command: change notices wait
    PrintReport m_report;
    std::function<void()> m_notice;
    std::unique_ptr<QTimer> m_watch;
    std::string m_watchedState;
};

// The message of a failure (string identifier) and the status line of a print.
unsigned PrintFailureMessage(PrintFailure failure);
std::string PrintStatusText(const PrintReport& report);

// Fixed page metrics of the floppy print mode.
PageMetrics FloppyPageMetrics(int orientation);

// The document's choice at creation: the default printer, then the QPX-R70 when one is
// installed, landscape.
inline constexpr const char* kQpxDriverName = "Orvo QPX-R70";
void SelectDocumentPrinter(CPsPrint& print);

// Renders the sheet into a new white 24-bit picture of the given size (the print form of the
// sheet walk); null when the size is unusable or memory runs out.
PackedDIBPtr RenderSheet(const CSheet& sheet, int width, int height);
// Renders only the part (inclusive, within the size) of the sheet drawn at width x height.
PackedDIBPtr RenderSheetPart(const CSheet& sheet, int width, int height, const CRect& part);
