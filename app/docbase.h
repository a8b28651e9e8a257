// The document side of the document/view framework: title, path name, modified flag and the
// observers that are told of every change (app/docobserver.h), with the framework's behaviour
// for opening, saving and asking to save.
#pragma once

#include <string>
#include <vector>

#include "app/docobserver.h"

class IShell;

class CDocumentBase {
public:
    explicit CDocumentBase(IShell& shell) : m_shell(&shell) {}
    virtual ~CDocumentBase() = default;
    CDocumentBase(const CDocumentBase&) = delete;
    CDocumentBase& operator=(const CDocumentBase&) = delete;

    IShell& Shell() const { return *m_shell; }
    void SetShell(IShell& shell) { m_shell = &shell; }

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetPathName() const { return m_pathName; }
    // With a path: the full path becomes the path name and its file name the title. An empty
    // path makes the document untitled.
    virtual void SetPathName(const std::string& path, bool addToRecent = true);
    bool IsModified() const { return m_modified; }
    // Tells the observers (DocChangeKind::Modified) when the flag changes.
    void SetModifiedFlag(bool modified = true);

    void AddObserver(IDocObserver* observer);
    void RemoveObserver(IDocObserver* observer);
    const std::vector<IDocObserver*>& Observers() const { return m_observers; }
    // Tells every observer but the sender of the change.
    void UpdateAllViews(IDocObserver* sender, const DocChange& change);

    // Framework overrides.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path) = 0;
    virtual bool OnSaveDocument(const std::string& path) = 0;
    virtual void DeleteContents() {}
    virtual void OnCloseDocument();
    // Chooses a name when path is empty and saves; replace: the document takes the new name.
    virtual bool DoSave(const std::string& path, bool replace) = 0;

    // The save command (57603): saves under the path name, asking for one when there is none.
    bool DoFileSave();
    // Asks whether to save a modified document; false when the user cancelled or saving failed.
    bool SaveModified();
    // The title of an untitled document.
    void SetDefaultTitle();

    // Called with every path the document takes (the recent-file list listens).
    void SetRecentListener(void (*listener)(const std::string&)) { m_recent = listener; }

protected:
    void AddToRecent(const std::string& path) const;

private:
    IShell* m_shell;
    std::string m_title;
    std::string m_pathName;
    bool m_modified = false;
    std::vector<IDocObserver*> m_observers;
    void (*m_recent)(const std::string&) = nullptr;
};

// The absolute form of path (without resolving links); path itself when that fails.
std::string FullPath(const std::string& path);
