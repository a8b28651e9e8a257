/*
 * Drives the printer side of the frame dialog through FrameToolUi. ReadFrameList connects, fills
 * the list slot by slot from cache files or, where a file is missing, from the printer, then
 * disconnects. Refresh empties the cache first so that every slot is read. ReplaceFrame turns a
 * picture into a slot's cache file, writes it to the printer and redraws that entry. Every
 * transfer reuses the one m_progress, whose counts Progress must set first, and m_fromPrinter
 * records the slots this run has read or written.
 */
#include "frametool/framelist.h"

#include <filesystem>

#include "frametool/framecodec.h"
#include "frametool/frameencoder.h"
#include "frametool/frametransfer.h"
#include "imaging/placement.h"
#include "platform/fsutil.h"
#include "printerlink/linkhooks.h"
#include "resources/strings.h"

namespace {

constexpr const char* kModule = "frametool";
constexpr const char* kPort = "LPT1";
const TransferProgressTexts kProgressTexts{kModule, 14201, 14202, 14203, 14204};

}  // namespace

BitmapPtr MakeFrameThumbnail(const CBitmap& frame)
{
    Placement placement = PlaceRect(CRect(0, 0, kFrameWidth - 1, kFrameHeight - 1), CRect(0, 0, 79, 59),
                                    kPlaceCover | kPlaceCentre);
    BitmapPtr thumbnail =
        CreateCompatibleBitmap(placement.placed.Width() + 1, placement.placed.Height() + 1);  // inclusive rectangle
    // A null bitmap from CreateCompatibleBitmap is returned as it is; ReadFrameList stops listing
    // at a null thumbnail.
    if (thumbnail) StretchBitmap(*thumbnail, frame, nullptr, nullptr, SRCCOPY);
    return thumbnail;
}

// Points the shared context at this dialog and the module's texts and sets its block counts; the
// same object is returned each time, so later transfers and ShowFinished see the counts of the
// latest call.
ProgressContext& CFrameList::Progress(int blockCount, int blockNumber)
{
    m_progress.dialog = static_cast<TransferProgressUi*>(&m_ui);
    m_progress.texts = &kProgressTexts;
    m_progress.blockCount = blockCount;
    m_progress.blockNumber = blockNumber;
    return m_progress;
}

void CFrameList::ShowCommunicationError() { m_ui.ShowError(CommunicationErrorCaption(), CommunicationErrorText()); }

std::string CFrameList::Label(int slot) const
{
    // slot is zero-based and the shown number one-based, so slot 0 is labelled with 1; a slot not
    // yet read or written in this run gets that label wrapped in a second template.
    std::string label = FormatText(LoadString(kModule, 10207), {std::to_string(slot + 1)});
    return m_fromPrinter[std::size_t(slot)] ? label : FormatText(LoadString(kModule, 10208), {label});
}

void CFrameList::ShowFinished()
{
    // The progress dialog is shown only when a slot had to be read from the printer; with every
    // frame taken from cache there is nothing to finish.
    if (!m_progressShown) return;
    m_ui.SetProgressBar(kBarBytes, 1, 1);
    // Both bars are set full, the blocks bar from the count of the latest Progress call.
    m_ui.SetProgressBar(kBarBlocks, m_progress.blockCount, m_progress.blockCount);
    m_ui.SetProgressText(kTextStatus, LoadString(kModule, 14206));
    m_ui.SetProgressText(kTextPercent, LoadString(kModule, 14204));
    m_ui.Repaint();
}

void CFrameList::ReadFrameList()
{
    m_ui.ClearFrames();
    // The progress dialog is created hidden and shown only before the first printer read.
    m_ui.CreateProgress();
    m_progressShown = false;
    // Ten blocks, one for each slot.
    Progress(kFrameSlots, 0);
    // The connection is made even when every slot is cached, and a failure lists nothing at all.
    if (!ConnectForFrames(kPort, m_portName)) {
        m_ui.DestroyProgress();
        ShowCommunicationError();
        return;
    }
    int listed = 0;
    for (int slot = 0; slot < kFrameSlots; ++slot) {
        m_progress.blockNumber = slot + 1;
        const std::string file = FrameCacheFile(slot);
        // Only a missing cache file costs a printer read; an existing file is decoded as it is.
        if (!platform::FileExists(file)) {
            m_ui.ShowProgress();
            m_progressShown = true;
            // Anything but 1, a failure or a cancel, ends the list at this slot and leaves the
            // later slots out.
            if (ReadFrameSlot(slot, file, ReportTransferProgress, &m_progress) != 1) break;
            m_fromPrinter[std::size_t(slot)] = true;
        }
        BitmapPtr frame = DecodeFrameFile(file);
        BitmapPtr thumbnail = frame ? MakeFrameThumbnail(*frame) : nullptr;
        // An undecodable cache file or a failed thumbnail also stops the list here.
        if (!thumbnail) break;
        m_ui.AddFrame(Label(slot), *thumbnail);
        ++listed;
    }
    // The dialog says the transfer has finished while the printer is disconnected.
    if (listed == kFrameSlots) ShowFinished();
    DisconnectFrames(m_portName);
    m_ui.DestroyProgress();
}

void CFrameList::Refresh()
{
    std::error_code ignored;
    // The error_code overload keeps missing files from throwing; with the cache empty,
    // ReadFrameList reads every slot from the printer.
    for (int slot = 0; slot < kFrameSlots; ++slot) std::filesystem::remove(FrameCacheFile(slot), ignored);
    ReadFrameList();
}

BitmapPtr CFrameList::LoadSlot(int slot)
{
    const std::string file = FrameCacheFile(slot);
    if (!platform::FileExists(file)) {
        // Uses m_progress as the latest Progress call left it, without showing the dialog.
        if (ReadFrameSlot(slot, file, ReportTransferProgress, &m_progress) != 1) return nullptr;
        m_fromPrinter[std::size_t(slot)] = true;
    }
    return DecodeFrameFile(file);
}

void CFrameList::ReplaceFrame(const std::string& picturePath, int slot)
{
    // Out-of-range slots are ignored, which also keeps the m_fromPrinter index inside its ten
    // entries.
    if (slot < 0 || slot >= kFrameSlots) return;
    const std::string file = FrameCacheFile(slot);
    platform::MakeFolders(FrameCacheFolder());
    FramePictureResult prepared = MakeFrameFile(picturePath, file);
    if (prepared != FramePictureResult::Ok) {
        m_ui.ShowPlainMessage(LoadString(kModule, FramePictureMessage(prepared)));
        // The encoder test shows that a TooComplex result leaves no file at the cache path, so the
        // list is read again to bring that slot back from the printer.
        if (prepared == FramePictureResult::TooComplex) ReadFrameList();
        return;
    }
    m_ui.CreateProgress();
    Progress(1, 1);
    m_ui.ShowProgress();
    m_progressShown = true;
    // Cancel is disabled for the write.
    m_ui.EnableProgressCancel(false);
    std::error_code ignored;
    if (!ConnectForFrames(kPort, m_portName)) {
        ShowCommunicationError();
        // Removing the new cache file keeps it from standing for the slot at the next listing.
        std::filesystem::remove(file, ignored);
        m_ui.DestroyProgress();
        return;
    }
    // A failed write leaves the printer's own frame to be read afresh.
    const bool written = WriteFrameSlot(m_portName, slot, file, ReportTransferProgress, &m_progress);
    if (!written) std::filesystem::remove(file, ignored);
    m_fromPrinter[std::size_t(slot)] = written;
    // After a failed write LoadSlot finds no cache file and reads the slot back, which sets its
    // flag again.
    if (BitmapPtr frame = LoadSlot(slot))
        if (BitmapPtr thumbnail = MakeFrameThumbnail(*frame)) {
            m_ui.ReplaceFrame(slot, Label(slot), *thumbnail);
            // The finished state is shown only after a successful write.
            if (written) ShowFinished();
        }
    DisconnectFrames(m_portName);
    m_ui.DestroyProgress();
}

// portName is empty when no connection succeeded, since ConnectForFrames clears it first.
bool CFrameList::Disconnect() { return DisconnectFrames(m_portName); }
