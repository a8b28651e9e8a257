// The clip-art panel (template 140): the clip-art groups (folders of the ClipArt catalogue by
// display name), the drawings of the chosen group as thumbnails, and the colour that tints
// one-bit drawings. The object remembers the group the drawing came from; a group that no
// longer exists gives way to the first one.
#pragma once

#include <memory>
#include <string>

#include "app/filepathlist.h"
#include "ui/ctldialog.h"

class CClipArtObj;
class CColorSwatch;
class CThumbnailWnd;
struct NMTHUMBNAIL;
class QComboBox;
class QPushButton;

class CClipArtDlg : public CCtlDialog {
public:
    static constexpr unsigned kTemplateId = 140;

    CClipArtDlg();
    ~CClipArtDlg() override;

    QComboBox* GroupBox() const { return m_groups; }
    CThumbnailWnd* Thumbnails() const { return m_thumbnails; }
    QPushButton* ColorButton() const { return m_colorButton; }
    CColorSwatch* Swatch() const { return m_swatch; }

    // Group i is chosen: its drawings are shown and it becomes the object's group.
    void SelectGroup(int index);
    // A drawing is chosen: the object loads it, as one undo step. False (with a beep) when the
    // file cannot be loaded; the object keeps its drawing then.
    bool ChooseDrawing(const std::string& path);
    void ChangeColor();

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override;
    void OnObjectUpdate(IDocObserver* sender, const DocChange& change) override;

private:
    CClipArtObj* ClipArtObj() const;
    void FillGroups();
    // Selects the object's group (the first one when it is not listed).
    void SelectObjectGroup();
    void OnNotify(const NMTHUMBNAIL& n);

    CFilePathList m_folders;
    QComboBox* m_groups = nullptr;
    CColorSwatch* m_swatch = nullptr;
    QPushButton* m_colorButton = nullptr;
    CThumbnailWnd* m_thumbnails = nullptr;
    int m_shown = -1;  // the group whose drawings are shown
};
