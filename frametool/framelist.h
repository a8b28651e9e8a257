// The printer side of the frame program's dialog: reading the printer's ten frames into the
// list (from the cache files where they exist), Refresh, and replacing a frame with a picture.
// A frame shown from its cache file is labelled as a saved copy until this run of the program
// has read that slot from the printer (Refresh reads them all) or written it. The dialog's
// windows are reached through FrameToolUi, so every flow runs without widgets.
#pragma once

#include <array>
#include <string>

#include "imaging/bitmaps.h"
#include "printerlink/transferprogress.h"

class FrameToolUi : public TransferProgressUi {
public:
    // The communication error, owned by the dialog, with an error icon.
    virtual void ShowError(const std::string& caption, const std::string& text) = 0;
    // A plain message box with an OK button and the program's name as caption.
    virtual void ShowPlainMessage(const std::string& text) = 0;
    // The progress dialog, owned by the dialog (which it disables while it exists).
    virtual void CreateProgress() = 0;
    virtual void ShowProgress() = 0;
    virtual void EnableProgressCancel(bool enable) = 0;
    virtual void DestroyProgress() = 0;
    // The frame list.
    virtual void ClearFrames() = 0;
    virtual void AddFrame(const std::string& label, const CBitmap& thumbnail) = 0;
    virtual void ReplaceFrame(int slot, const std::string& label, const CBitmap& thumbnail) = 0;
};

// An 80 x 60 screen-compatible thumbnail of a frame (cover and centre).
BitmapPtr MakeFrameThumbnail(const CBitmap& frame);

class CFrameList {
public:
    explicit CFrameList(FrameToolUi& ui) : m_ui(ui) {}

    void ReadFrameList();
    void Refresh();  // deletes the cache files, then reads the list
    void ReplaceFrame(const std::string& picturePath, int slot);
    bool Disconnect();  // when the dialog goes

    const std::string& PortName() const { return m_portName; }
    // The label of a slot in the list.
    std::string Label(int slot) const;

private:
    ProgressContext& Progress(int blockCount, int blockNumber);
    BitmapPtr LoadSlot(int slot);  // from the cache file, else from the printer
    void ShowCommunicationError();
    void ShowFinished();  // the progress dialog's last word, when it was shown

    FrameToolUi& m_ui;
    std::string m_portName;
    ProgressContext m_progress;
    bool m_progressShown = false;
    std::array<bool, 10> m_fromPrinter{};  // slot read from or written to the printer in this run
};
