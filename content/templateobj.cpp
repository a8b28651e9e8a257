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
    if (category.empty()) return 0;
    const std::string wanted = LowerCaseText(std::string(category));
    // The display name first; the folder name stands in when the display name is in another
    // language than the kind's category ("seal" is shown as "Stickers" or "シール").
    for (bool byFolder : {false, true})
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const std::string name = byFolder ? GetFileNamePart(folders[i].GetPath()) : folders[i].GetDisplayName();
            if (LowerCaseText(name) == wanted) return int(i);
        }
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
