#include "content/templateobj.h"

#include "app/document.h"
#include "app/filepathlist.h"
#include "app/ids.h"
#include "content/panellist.h"
#include "app/paths.h"
#include "platform/textcodec.h"
#include "resources/strings.h"

std::string TemplateDefinitionPath(const std::string& picturePath)
{
    std::string path = picturePath;
    const std::size_t dot = path.rfind('.');
    const std::size_t sep = LastSeparator(path);
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) path.erase(dot);
    return path + ".KJU";
}

int FindTemplateCategory(const CFilePathList& folders, std::string_view category)
{
    if (folders.empty()) return -1;
    for (std::size_t i = 0; i < folders.size(); ++i)
        if (!category.empty() && LowerCaseText(folders[i].GetDisplayName()) == LowerCaseText(std::string(category)))
            return int(i);
    return 0;
}

CPanelList* CTemplateObj::GetPanels() { return SinglePanelList<CTemplateObj>("template", sid::kPanelTemplate, "CTemplateDlg"); }

void CTemplateObj::SetCategory(std::string_view category)
{
    m_category = std::string(platform::Utf8Prefix(category, kMaxCategoryBytes));
}

bool CTemplateObj::LoadFile(const std::string& path)
{
    CKolajuDoc* doc = GetDocument();
    if (!doc || !doc->SaveModified()) return false;
    // A template that does not open leaves the document as it was.
    if (!doc->OnOpenDocument(FullPath(path))) return false;
    doc->SetPathName({}, false);
    return true;
}
