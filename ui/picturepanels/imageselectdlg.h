// The select panel (step "select"): a folder of pictures, chosen from the recent image folders,
// typed, or browsed for, shown as thumbnails; choosing one loads it into the picture object as
// one undoable change. The capture button imports the video frame the printer has memorised
// and saves it as a picture file. CPaintSelectDlg, for the cut-out picture and the single
// picture of a document, asks before a changed picture is replaced and then empties the undo
// history.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/ctldialog.h"
#include "ui/picturepanels/panelsettings.h"

class CHistoryBox;
class IShell;
class CThumbnailWnd;
struct NMTHUMBNAIL;
class QPushButton;

class CImageSelectDlg : public CCtlDialog {
public:
    CImageSelectDlg();
    ~CImageSelectDlg() override;

    CHistoryBox* FolderBox() const { return m_folders; }
    CThumbnailWnd* Thumbnails() const { return m_thumbs; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPushButton* CaptureButton() const { return m_capture; }
    const CRecentFolderList& RecentFolders() const { return m_recent; }

    // Shows a folder; one that holds pictures becomes the first recent folder. A path that is
    // not a folder is reported (61509) and fails.
    bool OpenFolder(const std::string& path);
    // The folder box: an entry was chosen, or Enter was pressed on a typed path.
    void OnFolderSelected(int index);
    void OnFolderReturn();
    void OnBrowse();
    // Imports the printer's video frame, saves it and chooses the saved picture.
    bool Capture();
    // A thumbnail was chosen: the picture is loaded into the object.
    virtual bool ChoosePicture(const std::string& path);

    // The folder browser (by default the desktop's): the chosen folder, or nothing.
    std::function<std::optional<std::string>(QWidget* parent, const std::string& start)> folderBrowser;
    // Where the captured picture comes from (by default the capture library on "LPT1"): a block
    // of the capture library's picture format allocated with malloc, or null.
    std::function<void*(QWidget* window)> captureSource;

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override;

    void Beep();
    IShell* Shell() const;
    void OnNotify(const NMTHUMBNAIL& n);
    // A double-clicked picture: on to what follows choosing it.
    void GoOn();
    // Selects the thumbnail of path (none when it is not shown) without choosing it again.
    void SelectQuietly(const std::string& path);

private:
    void FillFolderBox();

    CRecentFolderList m_recent;
    CHistoryBox* m_folders = nullptr;
    CThumbnailWnd* m_thumbs = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_capture = nullptr;
    bool m_returning = false;  // Enter is being handled; the box's own activation is not a choice
    bool m_quiet = false;      // a selection made by the panel itself
};

class CPaintSelectDlg : public CImageSelectDlg {
public:
    bool ChoosePicture(const std::string& path) override;
};
