// The print command: the print dialog, then the sheet rendered at printer resolution and sent
// in as many jobs as the copies and the driver's maximum need, or in the floppy print mode
// rendered at sheet size and reserved on the camera floppy as a JPEG picture.
#include "app/document.h"
#include "app/ids.h"
#include "app/shell.h"
#include "imaging/imagefile.h"
#include "imaging/packeddib.h"
#include "imaging/placement.h"
#include "imaging/sheetdraw.h"
#include "printing/printui.h"
#include "printing/psprint.h"
#include "platform/tempfilename.h"

namespace {

constexpr int kFloppyJpegQuality = 86;
constexpr int kMaxRenderSide = 65535;

}  // namespace

PackedDIBPtr RenderSheet(CSheet& sheet, int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxRenderSide || height > kMaxRenderSide) return nullptr;
    auto picture = std::make_unique<CPackedDIB>();
    if (!picture->Create(width, height, 24)) return nullptr;
    DrawSheet(sheet, DrawTarget{nullptr, picture.get()}, nullptr, CRect(0, 0, width - 1, height - 1), nullptr, true,
              true);
    return picture;
}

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
    if (m_abortDialog && !m_stopped && !m_abortDialog->Continue()) m_stopped = true;
    return !m_stopped;
}

bool CPsPrint::EndPrint(IPrintJob* job)
{
    if (!job || job != m_job.get()) return false;
    const bool sent = AbortProc() && m_job->EndPage() && m_job->EndDoc();
    if (!sent) m_job->AbortDoc();
    m_job.reset();
    m_abortDialog.reset();
    m_ui.EnableMainWindow(true);
    return sent;
}

bool CPsPrint::PrintToFloppy(CSheet& sheet, int copies)
{
    const CRect r = sheet.GetRect();
    PackedDIBPtr picture = RenderSheet(sheet, r.right - r.left + 1, r.bottom - r.top + 1);
    if (!picture) return false;
    if (r.right - r.left < r.bottom - r.top) {
        // Stored in landscape: a tall sheet is turned.
        PackedDIBPtr turned = picture->Rotate(270, false);
        if (!turned) return false;
        picture = std::move(turned);
    }
    CTempFileName jpeg;  // deleted when the reservation is done
    if (!jpeg.IsValid() || !JpegSaveDIB24(jpeg, picture->Block(), picture->BlockSize(), kFloppyJpegQuality)) return false;
    return m_floppyWriter && m_floppyWriter(jpeg, copies);
}

bool CPsPrint::PrintThroughDriver(CKolajuDoc& doc, int copies)
{
    const int maxCopies = std::max(1, GetMaxCopies());
    bool printed = false;
    for (int remaining = copies; remaining >= 1;) {
        const int n = std::min(remaining, maxCopies);
        SetJobCopies(n);
        if (IPrintJob* job = BeginPrint(doc.GetPathName())) {
            const CSize device = job->GetPrintableSize();
            const CRect dst = PlaceRect(doc.GetSheet().GetRect(), CRect(0, 0, device.cx - 1, device.cy - 1),
                                        kPlaceContain | kPlaceCentre).placed;
            bool drawn = false;
            if (AbortProc()) {
                PackedDIBPtr picture = RenderSheet(doc.GetSheet(), dst.right - dst.left + 1, dst.bottom - dst.top + 1);
                if (picture && m_mirror) picture = picture->Rotate(0, true);
                drawn = picture && job->DrawPicture(*picture, dst);
            }
            // A page that could not be drawn is dropped rather than sent blank.
            if (!drawn) job->AbortDoc();
            printed = EndPrint(job) || printed;
            // Stop ends the whole print, not only the running job.
            if (m_stopped) break;
        }
        remaining -= n;
    }
    return printed;
}

bool CPsPrint::Print(CKolajuDoc& doc, bool /*direct*/)
{
    if (!m_ui.RunPrintDialog(*this, doc.Shell())) {
        doc.UpdateAllViews(nullptr, DocChangeKind::Page);
        return false;
    }
    doc.UpdateAllViews(nullptr, DocChangeKind::Page);
    const int copies = std::max(1, GetCopies());
    if (m_floppy) {
        WaitCursor wait(doc.Shell());
        return PrintToFloppy(doc.GetSheet(), copies);
    }
    return PrintThroughDriver(doc, copies);
}
