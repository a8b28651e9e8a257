/*
 * Implements the document base: path and title, the modified flag, the observer list and the
 * ask-to-save prompt. Every notice goes out through UpdateAllViews, so the modified-flag notices
 * and the derived document's notices reach the same observers. SaveModified leads through
 * DoFileSave to the derived class's DoSave.
 */
#include "app/docbase.h"

#include <algorithm>
#include <filesystem>

#include "app/ids.h"
#include "app/paths.h"
#include "app/shell.h"
#include "resources/strings.h"

std::string FullPath(const std::string& path)
{
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    // lexically_normal drops "." and ".." parts without touching the disk, so "a/./b/../c" becomes
    // the working folder plus "/a/c".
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
    // The title always comes from the normalized path, so "x/../doc.kju" gives the title
    // "doc.kju".
    m_title = GetFileNamePart(m_pathName);
    if (addToRecent) AddToRecent(m_pathName);
}

void CDocumentBase::SetDefaultTitle() { m_title = LoadString(sid::kUntitled); }

void CDocumentBase::AddToRecent(const std::string& path) const
{
    if (m_recent) m_recent(path);
}

void CDocumentBase::SetModifiedFlag(bool modified)
{
    // Repeating the current value sends no notice.
    if (m_modified == modified) return;
    m_modified = modified;
    UpdateAllViews(nullptr, DocChangeKind::Modified);
}

void CDocumentBase::AddObserver(IDocObserver* observer)
{
    // Null and duplicate observers are ignored, so each observer is told at most once per change.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CDocumentBase::RemoveObserver(IDocObserver* observer)
{
    // Removes every copy; an observer that is not in the list is simply not found.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CDocumentBase::UpdateAllViews(IDocObserver* sender, const DocChange& change)
{
    // An observer may come or go while it is told; work on a copy.
    std::vector<IDocObserver*> observers = m_observers;
    for (IDocObserver* o : observers)
        if (o != sender) o->OnUpdate(sender, change);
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
    // The title stands in when there is no path; "Untitled" stands in for an empty title.
    std::string name = m_pathName.empty() ? m_title : GetFileNamePart(m_pathName);
    if (name.empty()) name = LoadString(sid::kUntitled);
    Message m = MakeMessage(sid::kAskToSave, {name});
    m.buttons = MsgButtons::YesNoCancel;
    m.icon = MsgIcon::Question;
    m.defaultButton = MsgResult::Yes;
    switch (Shell().ShowMessage(m)) {
    // Yes returns the save's own result, so a failed or cancelled save counts as a cancel; Cancel
    // or any other answer returns false.
    case MsgResult::Yes: return DoFileSave();
    case MsgResult::No: return true;
    default: return false;
    }
}
