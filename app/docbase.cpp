#include "app/docbase.h"

#include <algorithm>
#include <filesystem>

#include "app/ids.h"
#include "app/paths.h"
#include "app/shell.h"
#include "app/view.h"
#include "resources/strings.h"

std::string FullPath(const std::string& path)
{
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

void CDocumentBase::SetPathName(const std::string& path, bool addToRecent)
{
    if (path.empty()) {
        m_pathName.clear();
        SetDefaultTitle();
        return;
    }
    m_pathName = FullPath(path);
    m_title = GetFileNamePart(m_pathName);
    if (addToRecent) AddToRecent(m_pathName);
}

void CDocumentBase::SetDefaultTitle() { m_title = LoadString(sid::kUntitled); }

void CDocumentBase::AddToRecent(const std::string& path) const
{
    if (m_recent) m_recent(path);
}

void CDocumentBase::AddView(IView* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void CDocumentBase::RemoveView(IView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CDocumentBase::UpdateAllViews(IView* sender, int hint, void* hintObject)
{
    // A view may add or remove views while it updates; work on a copy.
    std::vector<IView*> views = m_views;
    for (IView* v : views)
        if (v != sender) v->OnUpdate(sender, hint, hintObject);
}

bool CDocumentBase::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

void CDocumentBase::OnCloseDocument() { DeleteContents(); }

bool CDocumentBase::DoFileSave()
{
    return DoSave(m_pathName, true);
}

bool CDocumentBase::SaveModified()
{
    if (!IsModified()) return true;
    std::string name = m_pathName.empty() ? m_title : GetFileNamePart(m_pathName);
    if (name.empty()) name = LoadString(sid::kUntitled);
    Message m = MakeMessage(sid::kAskToSave, {name});
    m.buttons = MsgButtons::YesNoCancel;
    m.icon = MsgIcon::Question;
    m.defaultButton = MsgResult::Yes;
    switch (Shell().ShowMessage(m)) {
    case MsgResult::Yes: return DoFileSave();
    case MsgResult::No: return true;
    default: return false;
    }
}
