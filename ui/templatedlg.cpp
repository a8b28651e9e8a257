/*
 * Builds the template panel, which is a category box above a thumbnail window. The box is filled
 * from the "Template" folder list: each item's text is the folder's display name and its item data
 * is the folder path. Choosing a category writes its name into the document's template object and
 * points the thumbnails at that folder. Picking a thumbnail loads that picture's template
 * definition into the object. m_shown records which category's pictures are showing, and m_opening
 * stops a second load from starting while one is running.
 */
#include "ui/templatedlg.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "app/obj.h"
#include "content/templateobj.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

CTemplateDlg::CTemplateDlg() : CCtlDialog(kTemplateId) {}

CTemplateDlg::~CTemplateDlg() = default;

bool CTemplateDlg::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    m_categories = new QComboBox(this);
    SetCtrlId(m_categories, ids::kIdCategoryBox);
    m_thumbnails = new CThumbnailWnd(this, CThumbnailWnd::kNamesWithoutExtension);
    SetCtrlId(m_thumbnails, ids::kIdThumbnails);
    layout->addWidget(m_categories);
    layout->addWidget(m_thumbnails, 1);
    connect(m_categories, &QComboBox::activated, this, [this](int i) { SelectCategory(i); });
    connect(m_thumbnails, &CThumbnailWnd::Notify, this, [this](const NMTHUMBNAIL& n) { OnNotify(n); });
    FillCategories();
    return true;
}

void CTemplateDlg::FillCategories()
{
    m_folders = std::make_unique<CFilePathList>("Template");
    // Keeps the box from emitting signals while it is cleared and refilled.
    QSignalBlocker block(m_categories);
    m_categories->clear();
    for (const CFilePath& f : *m_folders) m_categories->addItem(Qs(f.GetDisplayName()), Qs(f.GetPath()));
}

bool CTemplateDlg::OnPanelActivated()
{
    m_thumbnails->Refresh();
    ITemplateObject* t = GetObject() ? GetObject()->AsTemplate() : nullptr;
    // The index stays -1 when there is no template object or no folder list, and only an index of
    // 0 or more leads to any change.
    int index = t && m_folders ? FindTemplateCategory(*m_folders, t->GetCategory()) : -1;
    // A category that is already showing is not loaded again; its name is only written back into
    // the template object.
    if (index >= 0 && index != m_shown) SelectCategory(index);
    else if (index >= 0 && t) t->SetCategory(Ss(m_categories->itemText(index)));
    ShowGuide(sid::kGuideTemplate);
    return true;
}

void CTemplateDlg::SelectCategory(int index)
{
    // Ignores out-of-range indexes, such as -1 or any index into an empty box.
    if (index < 0 || index >= m_categories->count()) return;
    m_categories->setCurrentIndex(index);
    if (ITemplateObject* t = GetObject() ? GetObject()->AsTemplate() : nullptr)
        t->SetCategory(Ss(m_categories->itemText(index)));
    // The item data holds the folder path that FillCategories stored, so the thumbnails show that
    // folder.
    m_thumbnails->SetFolder(Ss(m_categories->itemData(index).toString()));
    m_shown = index;
    ShowGuide(sid::kGuideTemplate);
}

bool CTemplateDlg::OpenTemplate(const std::string& picturePath)
{
    CObj* obj = GetObject();
    if (!obj || m_opening) return false;
    // Opening replaces the document, which hides this panel meanwhile.
    m_opening = true;
    bool ok = obj->LoadFile(TemplateDefinitionPath(picturePath));
    m_opening = false;
    return ok;
}

void CTemplateDlg::OnNotify(const NMTHUMBNAIL& n)
{
    if (n.hdr.code == CThumbnailWnd::NM_SELCHANGED && n.path) OpenTemplate(n.path);
}
