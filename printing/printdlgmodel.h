// What the print dialog (dialog 144) shows and does, without its window: the printer among the
// print service's queues, the paper among the printer's, the orientation and the placement of
// the sheet with a preview of the page, the floppy print and mirror print boxes, and the copies
// with their range. The windowed dialog, the page setup dialog and the headless print run it.
// Printer, paper, orientation and placement take effect on Print (Accept); the two boxes at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/printplacement.h"
#include "printing/printersystem.h"
#include "printing/printui.h"

class CPsPrint;
class IShell;

namespace sid {
inline constexpr unsigned kNoPrinterInstalled = 61468;  // "Cannot print. \n\nPrinter is not installed."
// Why a print failed (%1 the printer, %2 the print service's words) and what it did.
inline constexpr unsigned kPrintServiceUnreachable = 14414;
inline constexpr unsigned kPrinterGone = 14415;
inline constexpr unsigned kPrinterRefusesJobs = 14416;
inline constexpr unsigned kPrintNotSent = 14417;
inline constexpr unsigned kFloppyPictureNotWritten = 14418;
inline constexpr unsigned kStatusSentOneJob = 14419;  // %1 printer, %2 copies, %3 job number
inline constexpr unsigned kStatusSentJobs = 14420;    // %1 printer, %2 copies, %3 jobs, %4 job numbers
inline constexpr unsigned kStatusFloppyReserved = 14421;
inline constexpr unsigned kStatusPrintStopped = 14422;
}  // namespace sid

// The page as the preview draws it, in device pixels of the chosen printer and paper.
struct PagePreview {
    PageMetrics page;        // paper and printable area
    PrintPlacement placement; // the sheet, relative to the printable area
    int dpi = 0;
    // A rectangle of device pixels relative to the printable area, in millimetres from the
    // paper's top-left corner (left, top, right and bottom edges; right and bottom exclusive).
    struct Mm {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    Mm OnPaper(const CRect& r) const;
};

class CPsPrintDlgModel {
public:
    static constexpr int kFloppyMaxCopies = 25;

    CPsPrintDlgModel(CPsPrint& print, IShell& shell);
    // Without the floppy print box (the page setup).
    explicit CPsPrintDlgModel(CPsPrint& print);

    // Opening: reads the settings; without a printer the floppy print mode is forced.
    void Refresh();

    bool IsFloppyChecked() const;
    bool IsMirrorChecked() const;
    // Printer, paper, orientation and placement controls.
    bool ArePrinterControlsEnabled() const { return !IsFloppyChecked(); }
    const std::string& GetPrinterName() const { return m_printerName; }
    const std::string& GetPaperName() const { return m_paperName; }
    // Copies field, its label and spin.
    bool AreCopiesEnabled() const { return m_maxCopies > 1; }
    int GetMaxCopies() const { return m_maxCopies; }
    int GetCopies() const { return m_copies; }
    // Kept within 1 to the maximum, as the spin keeps it.
    void SetCopies(int copies);

    // The print service's printers; the chosen one (-1: none).
    const std::vector<PrinterEntry>& GetPrinters() const { return m_printers; }
    int GetPrinterIndex() const;
    void ChoosePrinter(int index);
    // The chosen printer's papers; the chosen one (-1: a paper the printer does not list).
    const std::vector<PaperSize>& GetPapers() const { return m_papers; }
    int GetPaperIndex() const;
    void ChoosePaper(int index);
    // 0 automatic (the sheet's), 1 portrait, 2 landscape.
    int GetOrientationChoice() const { return m_choice.orientation; }
    void ChooseOrientation(int orientation);
    // The placement shown, and whether it is the automatic one.
    PrintFit GetFit() const;
    bool IsFitAutomatic() const { return !m_choice.fit; }
    void ChooseFit(std::optional<PrintFit> fit);
    // The page of the chosen printer and paper with the sheet on it; nothing to show in floppy
    // print mode or without a printer.
    std::optional<PagePreview> GetPreview() const;

    // The floppy print box; leaving the mode without a printer is refused with 61468.
    void ClickFloppy();
    void ClickMirror();
    // Print: the settings take the choices and the copies.
    void Accept();
    // What the page setup takes (printer, paper, orientation, placement).
    const PrintSetupChoice& GetChoice() const { return m_choice; }

private:
    void SetRange(int maxCopies, int copies);
    void ReadPrinter();
    int PageOrientation() const;

    CPsPrint& m_print;
    IShell* m_shell;
    std::string m_printerName, m_paperName;
    int m_maxCopies = 1;
    int m_copies = 1;
    std::vector<PrinterEntry> m_printers;
    std::vector<PaperSize> m_papers;
    std::optional<DeviceMode> m_mode;  // the chosen printer as it would print
    PageMetrics m_metrics;
    PrintSetupChoice m_choice;
};
