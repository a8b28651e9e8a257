// The application object without windows: start-up order, the command line, the start dialog
// loop, opening documents and the application's commands. The user interface is reached
// through IAppUi and IShell, so the whole flow runs headless.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/recentfiles.h"

class CKolajuDoc;
class IAppUi;

class CKolajuApp {
public:
    explicit CKolajuApp(IAppUi& ui);
    ~CKolajuApp();
    CKolajuApp(const CKolajuApp&) = delete;
    CKolajuApp& operator=(const CKolajuApp&) = delete;

    // Start-up: language and title, splash, settings and recent files, the document, the file
    // type registration (for programPath; empty to skip), then the command line. False when no
    // main window results (cancelled start dialog, printing, a failed open).
    bool InitInstance(const CommandLine& commandLine, const std::string& programPath);
    bool ProcessShellCommand(const CommandLine& commandLine);
    // Exit status after a printing command line: 0 when the document was printed.
    int PrintExitCode() const { return m_printExitCode; }

    // New (57600): the start dialog loop; true when a new document was made.
    bool OnFileNew();
    // Open (57601): the open dialog, then OpenDocumentFile.
    bool OnFileOpen();
    // Opens a document or picture file; a picture leaves the document untitled. Records the
    // file's folder as LastUserFolder. Null on failure.
    CKolajuDoc* OpenDocumentFile(const std::string& path, bool addToRecent = true);
    // Application commands (57600, 57601, 32802, 32804, 32805, 32841, 32842); true when handled.
    bool OnCommand(unsigned id);
    // The check mark of command 32802: shown while the start dialog is not skipped.
    bool IsStartDialogShown() const { return !m_skipStartDialog; }

    int ChosenKind() const { return m_chosenKind; }
    CKolajuDoc* GetDocument() const { return m_doc.get(); }
    const std::string& AppTitle() const { return m_appTitle; }
    CRecentFileList& RecentFiles() { return m_recent; }

private:
    bool EnsureDocument(bool visible, bool& created);
    // The framework's open of a document: asks to save, reads the file, takes its path.
    CKolajuDoc* OpenDocument(const std::string& path, bool addToRecent, bool visible);
    // The framework's new document of the chosen kind.
    bool NewDocument();
    void ReadStartDialogSetting();
    // Runs the start dialog until a document kind, exit or cancel; true when a document was made.
    bool RunStartDialogLoop();

    IAppUi& m_ui;
    std::unique_ptr<CKolajuDoc> m_doc;
    bool m_hasMainWindow = false;
    int m_chosenKind;
    bool m_skipStartDialog = false;
    int m_printExitCode = 0;
    std::string m_appTitle;
    CRecentFileList m_recent;
};

// The application object of the running program (set while one exists).
CKolajuApp* TheApp();
