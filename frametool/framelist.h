// The printer side of the frame program's dialog: reading the printer's ten frames into the
// list (from the cache files where they exist), Refresh, and replacing a frame with a picture.
// The dialog's windows are reached through FrameToolUi, so every flow runs without widgets.
#pragma once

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
    virtual void ReplaceFrame(int slot, const CBitmap& thumbnail) = 0;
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

private:
    ProgressContext& Progress(int blockCount, int blockNumber);
    BitmapPtr LoadSlot(int slot);  // from the cache file, else from the printer
    void ShowCommunicationError();

    FrameToolUi& m_ui;
    std::string m_portName;
    ProgressContext m_progress;
};
