// Stand-ins for the printing tests: a sheet object that paints a known pattern, a scripted
// printer system and print user interface, and a document with one patterned place.
#pragma once

#include <deque>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/obj.h"
#include "app/tests/fakes.h"
#include "imaging/packeddib.h"
#include "printing/printersystem.h"
#include "printing/printui.h"
#include "sources/userprompt.h"

class CPsPrintDlgModel;

// Paints its place into the print bitmap: the left half red, the right half blue, the
// top-left quarter green (so turning and mirroring show). Empty when told so.
class PatternObj : public CObj {
public:
    using CObj::CObj;
    void Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view, const CRect* clip,
              bool allObjects, bool whiteUnderlay, bool print) override;
    bool IsEmpty() override { return empty; }
    bool empty = false;
};

inline constexpr COLORREF kPatternRed = RGB(220, 30, 40);
inline constexpr COLORREF kPatternBlue = RGB(30, 60, 200);
inline constexpr COLORREF kPatternGreen = RGB(20, 180, 70);

// The colour a picture shows at (x, y), counted from its top-left corner.
COLORREF PixelAt(const CPackedDIB& picture, int x, int y);

struct FakeJobRecord {
    DeviceMode mode;
    std::string docName;
    CRect dst;
    CSize picture;
    COLORREF topLeft = 0;  // first pixel of the drawn picture
    bool sent = false;
    bool aborted = false;
};

class FakePrinterSystem : public IPrinterSystem {
public:
    std::vector<PrinterEntry> EnumPrinters() override { return printers; }
    std::optional<DeviceMode> GetDeviceMode(const std::string& name) override;
    PageMetrics GetDeviceMetrics(const DeviceMode& mode) override;
    int GetMaxCopies(const DeviceMode&) override { return maxCopies; }
    std::string GetPaperName(const DeviceMode& mode) override;
    std::vector<PaperSize> GetPaperSizes(const std::string&) override { return papers; }
    std::unique_ptr<IPrintJob> StartDoc(const DeviceMode& mode, const std::string& docName) override;
    PrintError CheckPrinter(const std::string&) override { return printerState; }
    std::string WatchedState(const std::string& name) override { return watched + "|" + name; }

    std::vector<PrinterEntry> printers;
    std::vector<PaperSize> papers;     // every printer's
    PrintError printerState;           // what CheckPrinter answers
    std::optional<PrintError> refuse;  // EndDoc fails with this
    std::string watched = "initial";   // the print service's state as the watch sees it
    bool carriesCopies = true;
    int maxCopies = 99;
    PageMetrics metrics{1687, 1204, 1376, 1024, 166, 90};  // landscape; portrait is turned
    std::map<std::string, PageMetrics> paperMetrics;       // by paper key, in the same form
    bool failStartPage = false;
    bool failStartDoc = false;
    std::vector<FakeJobRecord> jobs;
    std::function<void(const CPackedDIB&)> inspect;  // sees every drawn picture
};

class FakePrintUi : public IPrintUi {
public:
    bool RunPrintDialog(CPsPrint& settings, IShell& shell) override;
    std::optional<PrintSetupChoice> RunPrintSetup(CPsPrint&) override { return setup; }
    std::unique_ptr<IAbortDialog> CreateAbortDialog(const std::string& docName) override;
    void EnableMainWindow(bool enable) override { mainWindow.push_back(enable); }
    void ShowStatus(const std::string& text) override { status.push_back(text); }
    sources::IUserPrompt& FloppyPrompt() override { return floppyPrompt; }

    bool accept = true;
    std::optional<int> copies;  // typed into the dialog
    // Run instead of typing the copies and pressing Print, when set.
    std::function<void(CPsPrintDlgModel&, CPsPrint&)> script;
    int dialogs = 0;
    std::optional<PrintSetupChoice> setup;
    // Answers of the abort procedure, in order; then "continue".
    std::deque<bool> abortAnswers;
    std::vector<std::string> abortDialogs;
    std::vector<bool> mainWindow;
    std::vector<std::string> status;
    // Keeps the floppy's messages.
    struct Prompt : sources::IUserPrompt {
        int Message(unsigned id, const std::string&, sources::Buttons) override
        {
            messages.push_back(id);
            return sources::kIdCancel;
        }
        int QueryEarlierJobs() override { return sources::kJobsNewOrder; }
        std::vector<unsigned> messages;
    } floppyPrompt;
};

// Adds a place showing a new pattern object (owned by the test) to the document's sheet.
PatternObj& AddPattern(CKolajuDoc& doc, const CRect& sheet, const CRect& place, std::vector<std::unique_ptr<CObj>>& owner);
