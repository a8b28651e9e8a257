// The print command: the print dialog, then the sheet rendered at printer resolution and sent
// in as many jobs as the copies and the driver's maximum need, or in the floppy print mode
// rendered at sheet size and reserved on the camera floppy as a JPEG picture.
#include "app/document.h"
#include "app/ids.h"
#include "app/shell.h"
#include "imaging/imagefile.h"
#include "imaging/packeddib.h"
#include "imaging/sheetdraw.h"
#include "platform/tempfilename.h"
#include "printing/printdlgmodel.h"
#include "printing/printui.h"
#include "printing/psprint.h"
#include "resources/strings.h"

namespace {

// JPEG quality passed to JpegSaveDIB24 for the picture reserved on the floppy.
constexpr int kFloppyJpegQuality = 86;
// Largest full width or height RenderSheetPart accepts; a larger request returns null before any
// picture is created.
constexpr int kMaxRenderSide = 65535;

}  // namespace

// The part covers every pixel: width 3000 and height 2000 give part (0,0)-(2999,1999) and a
// 3000x2000 picture.
PackedDIBPtr RenderSheet(const CSheet& sheet, int width, int height)
{
    return RenderSheetPart(sheet, width, height, CRect(0, 0, width - 1, height - 1));
}

PackedDIBPtr RenderSheetPart(const CSheet& sheet, int width, int height, const CRect& part)
{
    // Rejects zero, negative or oversized sizes, and a part that is inverted or reaches outside
    // width x height; edges are inclusive, so right must stay below width.
    if (width <= 0 || height <= 0 || width > kMaxRenderSide || height > kMaxRenderSide) return nullptr;
    if (part.left < 0 || part.top < 0 || part.right >= width || part.bottom >= height || part.right < part.left ||
        part.bottom < part.top)
        return nullptr;
    auto picture = std::make_unique<CPackedDIB>();
    // Inclusive edges add one: part (100,50)-(399,249) yields a 300x200 24-bit picture.
    if (!picture->Create(part.right - part.left + 1, part.bottom - part.top + 1, 24)) return nullptr;
    // The whole sheet is mapped as if drawn at width x height; the picture shows the part.
    const CRect view(-part.left, -part.top, width - 1 - part.left, height - 1 - part.top);
    // With part.left 100 the view starts at -100, so sheet column 100 lands on picture column 0
    // and everything left of it falls outside.
    DrawSheet(sheet, DrawTarget{nullptr, picture.get()}, nullptr, view, nullptr, true, true);
    return picture;
}

// Only one job exists at a time, so an open one is ended first. The main window stays disabled
// from here until EndPrint, which also runs when StartPage fails.
IPrintJob* CPsPrint::BeginPrint(const std::string& docName)
{
    if (m_job) EndPrint(m_job.get());
    if (!m_mode) return nullptr;
    // The job prints a copy of the device mode, so later changes do not reach it.
    const DeviceMode jobMode = *m_mode;
    m_job = m_system.StartDoc(jobMode, docName);
    if (!m_job) return nullptr;
    m_stopped = false;
    m_abortDialog = m_ui.CreateAbortDialog(docName);
    m_ui.EnableMainWindow(false);
    if (!m_job->StartPage()) {
        EndPrint(m_job.get());
        return nullptr;
    }
    return m_job.get();
}

bool CPsPrint::AbortProc()
{
    // Once the abort dialog's Continue returns false, m_stopped latches until BeginPrint or Print
    // clears it; with no dialog the job goes on.
    if (m_abortDialog && !m_stopped && !m_abortDialog->Continue()) m_stopped = true;
    return !m_stopped;
}

bool CPsPrint::EndPrint(IPrintJob* job)
{
    // A null or stale job returns false and leaves the report, dialog and window as they are.
    if (!job || job != m_job.get()) return false;
    // Short-circuit order: a stop skips EndPage and EndDoc, so a stopped job is aborted and never
    // sent.
    const bool sent = AbortProc() && m_job->EndPage() && m_job->EndDoc();
    if (sent) {
        m_report.jobIds.push_back(m_job->JobId());
        m_report.copies += m_mode ? m_mode->copies : 1;
    } else {
        m_job->AbortDoc();
        // Only the first error is kept, and a user stop records none. A job the service gives no
        // cause for still becomes Failed so Report shows a message.
        if (!m_stopped && m_report.error.failure == PrintFailure::None) {
            m_report.error = m_job->Error();
            if (m_report.error.failure == PrintFailure::None) m_report.error.failure = PrintFailure::Failed;
        }
    }
    // These run on every path, so the window disabled in BeginPrint is always enabled again.
    m_job.reset();
    m_abortDialog.reset();
    m_ui.EnableMainWindow(true);
    return sent;
}

bool CPsPrint::PrintToFloppy(CSheet& sheet, int copies)
{
    const CRect r = sheet.GetRect();
    // Set before any failure, so Report picks the floppy message and status text even when
    // rendering fails.
    m_report.floppy = true;
    PackedDIBPtr picture = RenderSheet(sheet, r.right - r.left + 1, r.bottom - r.top + 1);
    if (!picture) {
        m_report.error.failure = PrintFailure::Failed;
        return false;
    }
    // A 1000x1500 sheet (999 < 1499) is rotated 270 into a 1500x1000 picture; a square sheet is
    // not turned.
    if (r.right - r.left < r.bottom - r.top) {
        // Stored in landscape: a tall sheet is turned.
        PackedDIBPtr turned = picture->Rotate(270, false);
        if (!turned) return false;
        picture = std::move(turned);
    }
    CTempFileName jpeg;  // deleted when the reservation is done
    if (!jpeg.IsValid() || !JpegSaveDIB24(jpeg, picture->Block(), picture->BlockSize(), kFloppyJpegQuality)) {
        // The detail names the temporary file when it exists; the floppy message shows it.
        m_report.error = {PrintFailure::Failed, jpeg.IsValid() ? std::string(jpeg) : std::string()};
        return false;
    }
    // No error is recorded when the writer fails, so Report shows no second message.
    if (!m_floppyWriter || !m_floppyWriter(jpeg, copies, m_ui.FloppyPrompt())) return false;
    m_report.copies = copies;
    return true;
}

// Copies are split into jobs of at most the driver maximum: 7 copies with a maximum of 3 give jobs
// of 3, 3 and 1.
bool CPsPrint::PrintThroughDriver(CKolajuDoc& doc, int copies)
{
    const int maxCopies = std::max(1, GetMaxCopies());
    bool printed = false;
    for (int remaining = copies; remaining >= 1;) {
        const int n = std::min(remaining, maxCopies);
        SetJobCopies(n);
        IPrintJob* job = BeginPrint(doc.GetPathName());
        // CheckPrinter's cause replaces the report's error only while it has no detail. The loop
        // still tries the remaining jobs.
        if (!job) {
            // The print service says best why a job could not even start.
            PrintError cause = m_system.CheckPrinter(GetPrinterName());
            if (cause.failure != PrintFailure::None && m_report.error.detail.empty())
                m_report.error = std::move(cause);
            else if (m_report.error.failure == PrintFailure::None)
                m_report.error.failure = PrintFailure::Failed;
        }
        if (job) {
            const CSize device = job->GetPrintableSize();
            PageMetrics page = m_metrics;
            // The job's own printable size replaces the stored one, so placement fits the page
            // actually printing.
            page.printableWidth = device.cx, page.printableHeight = device.cy;
            // m_mode is set here, since BeginPrint returns a job only when it has a device mode.
            const PrintPlacement at = PlaceSheetOnPage(doc.GetSheet().GetRect(), page, m_mode->resolution, GetFit());
            bool drawn = false;
            if (AbortProc() && at.Shows()) {
                // Only what shows on the printable area is rendered; mirrored, that is the part
                // on the other side of the sheet.
                const int w = at.placed.Width() + 1, h = at.placed.Height() + 1;
                CRect part = at.visible;
                // Part moves into placed coordinates: placed.left -50 and visible.left 0 give
                // part.left 50, the sheet's cut-off left strip skipped.
                part.OffsetRect(-at.placed.left, -at.placed.top);
                // With w 1000, part columns 50..599 become 400..949, the same strip counted from
                // the right edge.
                if (m_mirror) part = CRect(w - 1 - part.right, part.top, w - 1 - part.left, part.bottom);
                PackedDIBPtr picture = RenderSheetPart(doc.GetSheet(), w, h, part);
                if (picture && m_mirror) picture = picture->Rotate(0, true);
                drawn = picture && job->DrawPicture(*picture, at.visible);
            }
            // A page that could not be drawn is dropped rather than sent blank.
            if (!drawn) job->AbortDoc();
            // EndPrint is evaluated first so it runs for every job even after an earlier success;
            // printed is true if any job was sent.
            printed = EndPrint(job) || printed;
            // Stop ends the whole print, not only the running job.
            if (m_stopped) break;
        }
        // A failed job is not retried; its copies are counted off.
        remaining -= n;
    }
    return printed;
}

bool CPsPrint::Print(CKolajuDoc& doc, bool /*direct*/)
{
    // m_printing is true for the whole call and cleared on every return, the cancelled dialog
    // included.
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(m_printing);
    // Each run starts with an empty report and no stop, so an earlier print's error or job numbers
    // never appear.
    m_report = {};
    m_stopped = false;
    doc.ForgetLostPictureFiles();
    m_sheet = &doc.GetSheet();
    // An empty sheet leaves the orientation setting as it was.
    if (!m_sheet->GetRect().IsRectEmpty()) SetOrientation(SheetOrientation(m_sheet->GetRect()));
    if (!m_ui.RunPrintDialog(*this, doc.Shell())) {
        doc.UpdateAllViews(nullptr, DocChangeKind::Page);
        return false;
    }
    doc.UpdateAllViews(nullptr, DocChangeKind::Page);
    // A copy count below 1 still prints once.
    const int copies = std::max(1, GetCopies());
    m_report.printer = GetPrinterName();
    bool printed = false;
    if (m_floppy) {
        WaitCursor wait(doc.Shell());
        printed = PrintToFloppy(doc.GetSheet(), copies);
    } else {
        printed = PrintThroughDriver(doc, copies);
    }
    // The floppy path never sets m_stopped, but only driver prints report a stop.
    m_report.stopped = m_stopped && !m_floppy;
    Report(doc);
    return printed;
}

void CPsPrint::Report(CKolajuDoc& doc)
{
    const PrintReport& r = m_report;
    // A message appears only on error: the floppy string with the detail, else one chosen by
    // failure with the printer and detail.
    if (r.error.failure != PrintFailure::None) {
        Message message = r.floppy ? MakeMessage(sid::kFloppyPictureNotWritten, {r.error.detail})
                                   : MakeMessage(PrintFailureMessage(r.error.failure), {r.printer, r.error.detail});
        message.icon = MsgIcon::Error;
        doc.Shell().ShowMessage(message);
    }
    const std::string status = PrintStatusText(r);
    if (!status.empty()) m_ui.ShowStatus(status);
    // Lost picture files are reported after every print, whether it worked or not.
    doc.ReportLostPictureFiles();
}

unsigned PrintFailureMessage(PrintFailure failure)
{
    switch (failure) {
    case PrintFailure::Unreachable: return sid::kPrintServiceUnreachable;
    case PrintFailure::QueueGone: return sid::kPrinterGone;
    case PrintFailure::Refused: return sid::kPrinterRefusesJobs;
    // None and Failed both fall here.
    default: return sid::kPrintNotSent;
    }
}

std::string PrintStatusText(const PrintReport& report)
{
    // Floppy copies stay 0 unless the reservation succeeded, so a failure shows no status.
    if (report.floppy) return report.copies > 0 ? FormatString(sid::kStatusFloppyReserved, {std::to_string(report.copies)}) : "";
    std::string ids;
    // Job numbers 12 and 13 are joined as "12, 13".
    for (int id : report.jobIds) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    std::string text;
    if (report.jobIds.size() == 1)
        text = FormatString(sid::kStatusSentOneJob, {report.printer, std::to_string(report.copies), ids});
    else if (!report.jobIds.empty())
        text = FormatString(sid::kStatusSentJobs, {report.printer, std::to_string(report.copies),
                                                    std::to_string(report.jobIds.size()), ids});
    // With no job sent, the text holds only the stop notice, or stays empty.
    if (report.stopped) text += (text.empty() ? "" : " ") + LoadString(sid::kStatusPrintStopped);
    return text;
}
