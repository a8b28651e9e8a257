/*
 * Gives the program its print system on CUPS, mostly through Qt's printing classes: it lists
 * queues, builds a DeviceMode for a queue, and turns the queue's paper and margins into pixel page
 * metrics. Margins come from CUPS media data when it has the paper, else from Qt, and landscape
 * margins are turned the way the queue's PPD says. A job draws into a temporary PDF through
 * QPrinter and QPainter and hands the file to cupsPrintFile at EndDoc; StartDoc, StartPage,
 * DrawPicture, EndPage and then EndDoc or AbortDoc is the order it expects. CheckPrinter and
 * WatchedState use a connection of their own with a timeout, the other calls the default CUPS
 * connection.
 */
#include <cups/cups.h>
#include <cups/ppd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unistd.h>

#include "imaging/packeddib.h"
#include "imaging/qimageconv.h"
#include "platform/fsutil.h"
#include "printing/printersystem.h"

namespace {

// A point is 1/72 inch and an inch is 2540 hundredths of a millimetre, so one point is about
// 35.28.
constexpr double kHundredthMmPerPoint = 2540.0 / 72.0;

// At 300 dpi, 2100 hundredths of a millimetre gives 630000 / 2540 = 248.03, rounded to 248 pixels;
// 595.28 points gives 21000 hundredths.
int ToPixels(int hundredthMm, int resolution) { return int(std::lround(hundredthMm * double(resolution) / 2540.0)); }
int ToHundredthMm(double points) { return int(std::lround(points * kHundredthMmPerPoint)); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The cause of the last failed request of this thread.
PrintError LastCupsError()
{
    // cupsLastError and its text hold the status of this thread's last CUPS request, so the call
    // has to come straight after the failing one.
    const ipp_status_t status = cupsLastError();
    const char* text = cupsLastErrorString();
    std::string detail = text ? text : "";
    switch (status) {
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL: return {PrintFailure::Unreachable, std::move(detail)};
    case IPP_STATUS_ERROR_NOT_FOUND: return {PrintFailure::QueueGone, std::move(detail)};
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED: return {PrintFailure::Refused, std::move(detail)};
    default: return {PrintFailure::Failed, std::move(detail)};
    }
}

// A connection of its own to the print service, or null when it does not answer.
struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
using HttpPtr = std::unique_ptr<http_t, HttpClose>;
HttpPtr ConnectCups()
{
    constexpr int kConnectMs = 3000;
    // Blocking connection with a three-second limit to the server and port CUPS is set for; a
    // failed connect gives a null pointer.
    return HttpPtr(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs, nullptr));
}

// Options that change while the printer works rather than when its settings change.
bool IsVolatileOption(std::string_view name)
{
    // WatchedState leaves these out so that its string changes only with the queue's settings, not
    // with its work.
    return name.starts_with("printer-state") || name.starts_with("marker-") || name == "printer-is-accepting-jobs";
}

// The queue's page size with the given key, else its default page size.
QPageSize FindPageSize(const QPrinterInfo& info, const std::string& key)
{
    // An empty or unlisted key falls through to the default size.
    for (const QPageSize& size : info.supportedPageSizes())
        if (size.key() == Q(key)) return size;
    return info.defaultPageSize();
}

// A CUPS destination with its media information, freed together.
class CupsDest {
public:
    explicit CupsDest(const std::string& name)
    {
        m_dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
        // The media information is asked for only when the destination was found; IsValid needs
        // both.
        if (m_dest) m_info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, m_dest);
    }
    ~CupsDest()
    {
        if (m_info) cupsFreeDestInfo(m_info);
        if (m_dest) cupsFreeDests(1, m_dest);
    }
    CupsDest(const CupsDest&) = delete;
    CupsDest& operator=(const CupsDest&) = delete;

    bool IsValid() const { return m_dest && m_info; }
    std::string Option(const char* name) const
    {
        // A missing destination and a missing option both give an empty string.
        const char* value = m_dest ? cupsGetOption(name, m_dest->num_options, m_dest->options) : nullptr;
        return value ? value : "";
    }
    // The media of this size (portrait, hundredths of a millimetre) with its margins.
    std::optional<MediaMargins> Media(int width, int length) const
    {
        // CUPS answers in hundredths of a millimetre, portrait, and the fields go into
        // MediaMargins in the same order QtMedia fills.
        cups_size_t size{};
        if (!IsValid() ||
            !cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, m_dest, m_info, width, length, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            return std::nullopt;
        return MediaMargins{size.width, size.length, size.left, size.bottom, size.right, size.top};
    }
    // Whether the queue turns landscape pages clockwise: its printer description says
    // "*LandscapeOrientation: Minus90" (the filters read it from there; IPP does not tell).
    bool TurnsLandscapeClockwise() const
    {
        if (!m_dest) return false;
        char path[1024] = "";
        time_t modified = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, m_dest->name, &modified, path, sizeof path);
#pragma GCC diagnostic pop
        if (status != HTTP_STATUS_OK || !*path) return false;
        bool clockwise = false;
        // Files over 16 MiB are not read, and the first LandscapeOrientation line found decides.
        if (auto bytes = platform::ReadWholeFile(path, 16u << 20)) {
            const QByteArray ppd = QByteArray::fromRawData(bytes->data(), qsizetype(bytes->size()));
            for (const QByteArray& line : ppd.split('\n')) {
                const QByteArray text = line.trimmed();
                if (!text.startsWith("*LandscapeOrientation:")) continue;
                // Skips the 22 characters of "*LandscapeOrientation:" before comparing the value.
                clockwise = text.mid(22).trimmed() == "Minus90";
                break;
            }
        }
        // The temporary copy is removed whether or not it could be read.
        unlink(path);
        return clockwise;
    }
    int MaxCopies() const
    {
        if (!IsValid()) return 0;
        // Takes the upper end of the copies range the queue supports; 0 when the range cannot be
        // read, which GetMaxCopies raises to 1.
        ipp_attribute_t* attr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, m_dest, m_info, "copies");
        if (!attr || ippGetValueTag(attr) != IPP_TAG_RANGE) return 0;
        int upper = 0;
        ippGetRange(attr, 0, &upper);
        return upper;
    }

private:
    cups_dest_t* m_dest = nullptr;
    cups_dinfo_t* m_info = nullptr;
};

// The portrait paper of a page size with the margins the queue reports, from Qt (whole points).
MediaMargins QtMedia(const QPrinterInfo& info, const QPageSize& pageSize)
{
    // Fallback for paper CUPS has no media entry for: Qt's minimum margins in points, converted to
    // hundredths.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(pageSize);
    printer.setPageOrientation(QPageLayout::Portrait);
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QRectF full = layout.fullRect();
    const QMarginsF m = layout.minimumMargins();
    return {ToHundredthMm(full.width()), ToHundredthMm(full.height()), ToHundredthMm(m.left()),
            ToHundredthMm(m.bottom()),   ToHundredthMm(m.right()),     ToHundredthMm(m.top())};
}

class QtPrintJob : public IPrintJob {
public:
    QtPrintJob(const DeviceMode& mode, const std::string& docName, const QPageSize& pageSize, const PageMetrics& metrics)
        : m_mode(mode), m_docName(docName), m_metrics(metrics), m_printer(QPrinter::HighResolution)
    {
        // The file is opened and closed only to create a unique name QPrinter can write to;
        // m_ready stays false when that fails, and StartDoc then gives no job.
        m_file.setFileTemplate(QDir::tempPath() + "/kolaju-print-XXXXXX.pdf");
        if (!m_file.open()) return;
        m_file.close();
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_file.fileName());
        m_printer.setResolution(mode.resolution);
        // Full-page mode puts the painter origin at the paper corner, so StartPage moves it by the
        // offsets to the printable area, where CSize and dst coordinates begin.
        m_printer.setFullPage(true);
        m_printer.setPageSize(pageSize);
        m_printer.setPageOrientation(mode.orientation == kOrientationPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        m_printer.setDocName(Q(docName));
        m_printer.setCreator("Kolaju");
        m_ready = true;
    }
    ~QtPrintJob() override { AbortDoc(); }

    bool IsReady() const { return m_ready; }

    bool StartPage() override
    {
        if (!m_ready || !m_painter.begin(&m_printer)) return false;
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
        m_painter.translate(m_metrics.offsetX, m_metrics.offsetY);
        return true;
    }
    CSize GetPrintableSize() const override { return {m_metrics.printableWidth, m_metrics.printableHeight}; }
    bool DrawPicture(const CPackedDIB& picture, const CRect& dst) override
    {
        // Only 24-bit pictures are drawn.
        if (!m_painter.isActive() || picture.IsEmpty() || picture.BitCount() != 24) return false;
        const QImage image = ToQImage(picture);
        if (image.isNull()) return false;
        m_painter.drawImage(QRect(dst.left, dst.top, dst.Width() + 1, dst.Height() + 1), image);
        return true;
    }
    // Ending the painter writes the PDF, so the page counts only if the file then has content.
    bool EndPage() override { return m_painter.isActive() && m_painter.end() && m_file.size() > 0; }
    bool EndDoc() override
    {
        if (!m_ready) return false;
        cups_option_t* options = nullptr;
        int count = 0;
        // At least one copy is sent, and media only when the mode names a paper.
        count = cupsAddOption("copies", std::to_string(std::max(1, m_mode.copies)).c_str(), count, &options);
        if (!m_mode.paperKey.empty()) count = cupsAddOption("media", m_mode.paperKey.c_str(), count, &options);
        const QByteArray file = QFile::encodeName(m_file.fileName());
        const int job = cupsPrintFile(m_mode.deviceName.c_str(), file.constData(), m_docName.c_str(), count, options);
        // The error is read at once, before cupsFreeOptions could make another request look like
        // the last one.
        if (job <= 0) m_error = LastCupsError();
        cupsFreeOptions(count, options);
        m_ready = false;
        // The job is over either way: the file is removed and a failed submission leaves job id 0.
        m_file.remove();
        m_jobId = std::max(job, 0);
        return job > 0;
    }
    int JobId() const override { return m_jobId; }
    PrintError Error() const override { return m_error; }
    void AbortDoc() override
    {
        // Also runs from the destructor, so a job dropped before EndDoc leaves no temporary file
        // behind.
        if (m_painter.isActive()) m_painter.end();
        m_ready = false;
        m_file.remove();
    }

private:
    DeviceMode m_mode;
    std::string m_docName;
    PageMetrics m_metrics;
    QTemporaryFile m_file;
    QPrinter m_printer;
    QPainter m_painter;
    bool m_ready = false;
    int m_jobId = 0;
    PrintError m_error;
};

class CupsPrinterSystem : public IPrinterSystem {
public:
    std::vector<PrinterEntry> EnumPrinters() override
    {
        std::vector<PrinterEntry> list;
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
            list.push_back({info.printerName().toStdString(), info.makeAndModel().toStdString(), info.isDefault()});
        return list;
    }

    std::optional<DeviceMode> GetDeviceMode(const std::string& name) override
    {
        // An empty name means the default queue.
        QPrinterInfo info = name.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(Q(name));
        // CUPS may have queues but no default: the first queue stands in for it.
        if (info.isNull() && name.empty()) {
            const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
            if (!all.isEmpty()) info = all.front();
        }
        if (info.isNull()) return std::nullopt;
        DeviceMode mode;
        mode.deviceName = info.printerName().toStdString();
        mode.driverName = info.makeAndModel().toStdString();
        // The device URI comes from the CUPS destination options, which Qt does not give.
        mode.port = CupsDest(mode.deviceName).Option("device-uri");
        mode.paperKey = info.defaultPageSize().key().toStdString();
        const QList<int> resolutions = info.supportedResolutions();
        mode.resolution = ChooseResolution({resolutions.begin(), resolutions.end()});
        QPrinter printer(info);
        // Read from a QPrinter on the queue; GetMaxCopies then reports 1 when copies are not
        // carried.
        mode.carriesCopies = printer.supportsMultipleCopies();
        return mode;
    }

    PageMetrics GetDeviceMetrics(const DeviceMode& mode) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(Q(mode.deviceName));
        // Errors give a default PageMetrics, which StartDoc turns away through its printable size
        // check.
        if (info.isNull() || mode.resolution <= 0) return {};
        const QPageSize pageSize = FindPageSize(info, mode.paperKey);
        if (!pageSize.isValid()) return {};
        const QSizeF points = pageSize.size(QPageSize::Point);
        const int width = ToHundredthMm(points.width()), length = ToHundredthMm(points.height());
        const CupsDest dest(mode.deviceName);
        std::optional<MediaMargins> media = dest.Media(width, length);
        // The PPD is fetched only for landscape pages, the only case its answer changes.
        const bool clockwise = mode.orientation != kOrientationPortrait && dest.TurnsLandscapeClockwise();
        return MetricsFromMedia(media ? *media : QtMedia(info, pageSize), mode.resolution, mode.orientation, clockwise);
    }

    int GetMaxCopies(const DeviceMode& mode) override
    {
        if (!mode.carriesCopies) return 1;
        return std::max(1, CupsDest(mode.deviceName).MaxCopies());
    }

    std::string GetPaperName(const DeviceMode& mode) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(Q(mode.deviceName));
        for (const QPageSize& size : info.supportedPageSizes())
            if (size.key() == Q(mode.paperKey)) return size.name().toStdString();
        // The queue does not list the paper: show its key rather than nothing.
        return mode.paperKey;
    }

    std::vector<PaperSize> GetPaperSizes(const std::string& name) override
    {
        std::vector<PaperSize> papers;
        const QPrinterInfo info = QPrinterInfo::printerInfo(Q(name));
        for (const QPageSize& size : info.supportedPageSizes()) {
            // Millimetres times 100 are hundredths: A4 at 210 by 297 mm gives 21000 by 29700.
            const QSizeF mm = size.size(QPageSize::Millimeter);
            papers.push_back({size.key().toStdString(), size.name().toStdString(), int(std::lround(mm.width() * 100)),
                              int(std::lround(mm.height() * 100))});
        }
        return papers;
    }

    std::unique_ptr<IPrintJob> StartDoc(const DeviceMode& mode, const std::string& docName) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(Q(mode.deviceName));
        if (info.isNull() || mode.resolution <= 0) return nullptr;
        const PageMetrics metrics = GetDeviceMetrics(mode);
        // Page sizes whose margins leave no printable area get no job.
        if (metrics.printableWidth <= 0 || metrics.printableHeight <= 0) return nullptr;
        auto job = std::make_unique<QtPrintJob>(mode, docName, FindPageSize(info, mode.paperKey), metrics);
        if (!job->IsReady()) return nullptr;
        return job;
    }

    PrintError CheckPrinter(const std::string& name) override
    {
        HttpPtr http = ConnectCups();
        // A connection of its own with a timeout tells an unreachable server apart from a missing
        // queue; the detail is the server name.
        if (!http) return {PrintFailure::Unreachable, cupsServer()};
        cups_dest_t* dest = cupsGetNamedDest(http.get(), name.c_str(), nullptr);
        if (!dest) {
            PrintError error = LastCupsError();
            // Asked for one queue by name, "not found" and an empty answer both mean it is gone.
            if (error.failure != PrintFailure::Unreachable) error.failure = PrintFailure::QueueGone;
            return error;
        }
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        // Only an explicit "false" counts as refusing; a queue without the option is taken as
        // accepting.
        const bool refuses = accepting && std::string_view(accepting) == "false";
        cupsFreeDests(1, dest);
        if (refuses) return {PrintFailure::Refused, {}};
        return {};
    }

    std::string WatchedState(const std::string& name) override
    {
        HttpPtr http = ConnectCups();
        // An empty string means the state could not be read.
        if (!http) return {};
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(http.get(), &dests);
        // No queues together with an error status, other than not found, is a failed request; not
        // found with none gives the plain "queues:" state.
        if (count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
            return {};
        std::string state = "queues:";
        std::string chosen;
        for (int i = 0; i < count; ++i) {
            const cups_dest_t& d = dests[i];
            // Instances are skipped, so each queue is listed once, the default one marked with
            // '*'.
            if (d.instance) continue;
            state += std::string(d.name) + (d.is_default ? "*" : "") + ",";
            if (name != d.name) continue;
            std::vector<std::string> options;
            for (int k = 0; k < d.num_options; ++k)
                if (!IsVolatileOption(d.options[k].name))
                    options.push_back(std::string(d.options[k].name) + "=" + d.options[k].value);
            // Sorted so that the order in which the server sends options does not change the
            // string; default queue A with B asked for gives "queues:A*,B,\noptions:" and B's
            // options as name=value; each.
            std::sort(options.begin(), options.end());
            for (const std::string& o : options) chosen += o + ";";
        }
        cupsFreeDests(count, dests);
        return state + "\noptions:" + chosen;
    }
};

}  // namespace

std::unique_ptr<IPrinterSystem> MakeCupsPrinterSystem() { return std::make_unique<CupsPrinterSystem>(); }

// Chooses the highest resolution up to 600 dpi, else the lowest above it: {300, 600, 1200} gives
// 600, {720, 1440} gives 720, and no positive value gives 300.
int ChooseResolution(std::vector<int> supported)
{
    std::erase_if(supported, [](int r) { return r <= 0; });
    if (supported.empty()) return 300;
    std::sort(supported.begin(), supported.end());
    auto upTo600 = std::upper_bound(supported.begin(), supported.end(), 600);
    return upTo600 == supported.begin() ? supported.front() : *(upTo600 - 1);
}

// Turns portrait paper and margins in hundredths into pixels for the page as printed: A4 at 300
// dpi is 2480 by 3508, and 423 margins (50 px) on each side leave 2380 by 3408 printable.
PageMetrics MetricsFromMedia(const MediaMargins& m, int resolution, int orientation, bool reverseLandscape)
{
    auto px = [resolution](int v) { return ToPixels(v, resolution); };
    PageMetrics r;
    if (orientation == kOrientationPortrait) {
        r.physicalWidth = px(m.width), r.physicalHeight = px(m.length);
        r.offsetX = px(m.left), r.offsetY = px(m.top);
        r.printableWidth = r.physicalWidth - r.offsetX - px(m.right);
        r.printableHeight = r.physicalHeight - r.offsetY - px(m.bottom);
    } else {
        // Margins of the landscape page, left, top, right, bottom.
        const int l = reverseLandscape ? m.top : m.bottom, t = reverseLandscape ? m.right : m.left;
        const int rt = reverseLandscape ? m.bottom : m.top, b = reverseLandscape ? m.left : m.right;
        r.physicalWidth = px(m.length), r.physicalHeight = px(m.width);
        r.offsetX = px(l), r.offsetY = px(t);
        r.printableWidth = r.physicalWidth - r.offsetX - px(rt);
        r.printableHeight = r.physicalHeight - r.offsetY - px(b);
    }
    // Margins that use up the page give an empty PageMetrics rather than negative sizes.
    if (r.printableWidth <= 0 || r.printableHeight <= 0) return {};
    return r;
}
