// The print spooler as the printer settings see it: the installed printers (CUPS queues), the
// device mode of one printer, its device metrics and capabilities, and print jobs.
//
// Linux form: a printer is a CUPS queue and its driver name is the queue's make and model.
// Queues, their page sizes and resolutions come from Qt PrintSupport. Qt knows a page size only
// to whole points, which at 306 dpi is a pixel off, so paper and printable rectangles come from
// the queue's media list in CUPS (hundredths of millimetres) when it has the paper, else from
// QPrinter. A job is painted with QPainter on a QPrinter into a PDF file that is handed to the
// queue only when the page ended well, so that a stopped job never reaches the printer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/printsettings.h"
#include "printing/printplacement.h"
#include "platform/geometry.h"

class CPackedDIB;

// Why a print did not reach the printer, for the message the user sees.
enum class PrintFailure {
    None,
    Unreachable,  // the print service does not answer
    QueueGone,    // the printer was removed
    Refused,      // the printer does not take jobs now
    Failed,       // anything else
};
struct PrintError {
    PrintFailure failure = PrintFailure::None;
    std::string detail;  // the print service's own words, when it gave any
};

struct PrinterEntry {
    std::string name;    // queue name
    std::string driver;  // make and model
    bool isDefault = false;
};

// What one printer is set to (the device mode and the device names).
struct DeviceMode {
    std::string deviceName;  // queue name
    std::string driverName;  // make and model
    std::string port;        // device URI when known
    int orientation = kOrientationPortrait;
    int copies = 1;
    bool carriesCopies = false;  // the driver prints copies itself (field mask of the copies)
    std::string paperKey;        // page size key of the queue ("QPX", "A4", ...)
    int resolution = 0;          // dots per inch
};

// One running job of one page. Drawing uses device pixels with (0, 0) at the printable area's
// top-left corner, like a printer device context.
class IPrintJob {
public:
    virtual ~IPrintJob() = default;
    virtual bool StartPage() = 0;
    // Printable size in device pixels.
    virtual CSize GetPrintableSize() const = 0;
    // Draws a 24-bit picture stretched into the inclusive rectangle.
    virtual bool DrawPicture(const CPackedDIB& picture, const CRect& dst) = 0;
    virtual bool EndPage() = 0;
    // Sends the document to the printer.
    virtual bool EndDoc() = 0;
    // Drops the document: nothing is printed.
    virtual void AbortDoc() = 0;
    // The print service's number of the sent job (0 before it was sent).
    virtual int JobId() const = 0;
    // Why EndDoc failed.
    virtual PrintError Error() const = 0;
};

class IPrinterSystem {
public:
    virtual ~IPrinterSystem() = default;
    virtual std::vector<PrinterEntry> EnumPrinters() = 0;
    // The device mode of a printer as the system sets it up (empty name: the default
    // printer); nothing when there is no such printer.
    virtual std::optional<DeviceMode> GetDeviceMode(const std::string& name) = 0;
    // Physical page and printable area in device pixels; all 0 when the printer is gone.
    virtual PageMetrics GetDeviceMetrics(const DeviceMode& mode) = 0;
    // The driver's maximum copy count (at least 1).
    virtual int GetMaxCopies(const DeviceMode& mode) = 0;
    virtual std::string GetPaperName(const DeviceMode& mode) = 0;
    // The paper sizes the printer offers, in its own order; empty when it is gone.
    virtual std::vector<PaperSize> GetPaperSizes(const std::string& name) = 0;
    // Starts a document named docName (also the job name); null when it cannot start.
    virtual std::unique_ptr<IPrintJob> StartDoc(const DeviceMode& mode, const std::string& docName) = 0;
    // Whether the print service answers and still has the printer; the cause when not.
    virtual PrintError CheckPrinter(const std::string& name) = 0;
    // What a change notice is about: the default printer, the printers there are and the
    // options of the printer named. Equal texts mean nothing changed; "" when the print
    // service does not answer.
    virtual std::string WatchedState(const std::string& name) = 0;
};

// The system's printers through Qt PrintSupport and CUPS.
std::unique_ptr<IPrinterSystem> MakeCupsPrinterSystem();

// The resolution a job is rendered at, among the ones a queue supports: the highest up to
// 600 dpi (a whole sheet is composed in memory at this resolution), else the lowest; 300
// when the queue names none.
int ChooseResolution(std::vector<int> supported);

// Page metrics of a page whose portrait size and margins are given in hundredths of a
// millimetre, at a resolution, turned for landscape the way the queue turns pages: a quarter
// counter-clockwise (the landscape page's left edge on the paper's bottom edge), or with
// reverseLandscape a quarter clockwise (its left edge on the paper's top edge).
struct MediaMargins {
    int width = 0, length = 0;  // portrait paper
    int left = 0, bottom = 0, right = 0, top = 0;
};
PageMetrics MetricsFromMedia(const MediaMargins& media, int resolution, int orientation, bool reverseLandscape = false);
