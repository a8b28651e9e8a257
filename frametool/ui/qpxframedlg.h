// The frame program's main dialog: the frame groups and their pictures on the computer side,
// the printer's ten frames on the printer side, Refresh and Replace.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "app/filepathlist.h"
#include "frametool/framelist.h"

class QComboBox;
class QListWidget;
class QPushButton;
class CThumbnailWnd;
class TransferProgressDialog;

class CQPXFrameDlg : public QDialog, public FrameToolUi {
    Q_OBJECT
public:
    explicit CQPXFrameDlg(QWidget* parent = nullptr);
    ~CQPXFrameDlg() override;  // disconnects with the stored port name

    // Fills the groups, selects the last one and reads the printer's frames.
    void Initialize();

    // FrameToolUi
    void PumpMessages() override;
    void SetProgressText(int control, const std::string& text) override;
    void SetProgressBar(int control, int range, int position) override;
    void Repaint() override;
    bool ContinueFlag() override;
    void ShowError(const std::string& caption, const std::string& text) override;
    void ShowPlainMessage(const std::string& text) override;
    void CreateProgress() override;
    void ShowProgress() override;
    void EnableProgressCancel(bool enable) override;
    void DestroyProgress() override;
    void ClearFrames() override;
    void AddFrame(const std::string& label, const CBitmap& thumbnail) override;
    void ReplaceFrame(int slot, const std::string& label, const CBitmap& thumbnail) override;

    TransferProgressDialog* ProgressDialog() const { return m_progress.get(); }

private:
    void SelectFrameGroup();
    void OnPictureChosen(const std::string& path);
    void OnFrameChosen();
    void UpdateReplace();
    void OnReplace();
    void ShowAbout();

    CFrameList m_frames{*this};
    CFilePathList m_groups;
    std::string m_picture;  // chosen picture, empty when none
    int m_slot = -1;        // chosen slot
    QComboBox* m_groupCombo;
    CThumbnailWnd* m_chooser;
    QListWidget* m_frameList;
    QPushButton* m_replace;
    std::unique_ptr<TransferProgressDialog> m_progress;
};
