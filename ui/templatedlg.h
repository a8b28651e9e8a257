// The template panel of the first step of template-based documents: the template categories
// (folders of the template catalogue) and the preview pictures of the chosen one. Picking a
// preview opens its template as the document.
#pragma once

#include <memory>

#include "app/filepathlist.h"
#include "ui/ctldialog.h"

class CThumbnailWnd;
struct NMTHUMBNAIL;
class QComboBox;

class CTemplateDlg : public CCtlDialog {
public:
    static constexpr unsigned kTemplateId = 142;

    CTemplateDlg();
    ~CTemplateDlg() override;

    QComboBox* CategoryBox() const { return m_categories; }
    CThumbnailWnd* Thumbnails() const { return m_thumbnails; }
    // Chooses category i: stores its display name in the template object and shows it.
    void SelectCategory(int index);
    // A preview picture was picked: its template becomes the document.
    bool OpenTemplate(const std::string& picturePath);

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override;

private:
    void OnNotify(const NMTHUMBNAIL& n);
    void FillCategories();

    std::unique_ptr<CFilePathList> m_folders;
    QComboBox* m_categories = nullptr;
    CThumbnailWnd* m_thumbnails = nullptr;
    int m_shown = -1;  // the category whose pictures are shown
    bool m_opening = false;
};
