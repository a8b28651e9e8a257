// What the print dialog (dialog 144) shows and does, without its window: the printer and
// paper names, the floppy print and mirror print boxes, and the copies with their range.
// The windowed dialog and the headless print both run it.
#pragma once

#include <string>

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

class CPsPrintDlgModel {
public:
    static constexpr int kFloppyMaxCopies = 25;

    CPsPrintDlgModel(CPsPrint& print, IShell& shell);

    // Opening and after printer setup: without a printer the floppy print mode is forced.
    void Refresh();

    bool IsFloppyChecked() const;
    bool IsMirrorChecked() const;
    // Groups, printer setup button, printer and paper names.
    bool ArePrinterControlsEnabled() const { return !IsFloppyChecked(); }
    const std::string& GetPrinterName() const { return m_printerName; }
    const std::string& GetPaperName() const { return m_paperName; }
    // Copies field, its label and spin.
    bool AreCopiesEnabled() const { return m_maxCopies > 1; }
    int GetMaxCopies() const { return m_maxCopies; }
    int GetCopies() const { return m_copies; }
    // Kept within 1 to the maximum, as the spin keeps it.
    void SetCopies(int copies);

    // The floppy print box; leaving the mode without a printer is refused with 61468.
    void ClickFloppy();
    void ClickMirror();
    // The printer setup button: the system's setup, then Refresh.
    void ClickPrinterSetup();
    // Print: stores the copies in the settings.
    void Accept();

private:
    void SetRange(int maxCopies, int copies);

    CPsPrint& m_print;
    IShell& m_shell;
    std::string m_printerName, m_paperName;
    int m_maxCopies = 1;
    int m_copies = 1;
};
