/*
 * Drives the program without windows. Start-up builds the single CKolajuDoc, then the command line
 * or the start dialog loop decides between a new document, an opened file or printing. Every path
 * goes through EnsureDocument, which creates the main window once, and any failure removes only a
 * window made by that same call. The chosen kind is shared with the document through a lambda, and
 * the app is reachable globally through TheApp.
 */
#include "app/kolajuapp.h"

#include "app/appuiinterface.h"
#include "app/doctemplate.h"
#include "app/document.h"
#include "app/filetype.h"
#include "app/ids.h"
#include "app/paths.h"
#include "app/shell.h"
#include "app/templatefolder.h"
#include "app/usersettings.h"
#include "platform/registry.h"
#include "resources/strings.h"

namespace {

// The app reached by AddToRecentList and TheApp. The constructor sets it, and only that same
// object's destructor clears it.
CKolajuApp* g_app = nullptr;

// The document's recent-file listener. It does nothing when no app exists, and it saves the list
// after every addition.
void AddToRecentList(const std::string& path)
{
    if (!g_app) return;
    g_app->RecentFiles().Add(path);
    g_app->RecentFiles().Save();
}

bool IsDocumentKind(int kind)
{
    // Only seal through frame making, plus label, make a document. Tools, exit, cancel and the
    // open choices do not.
    return (kind >= ids::kKindSeal && kind <= ids::kKindFrameMaking) || kind == ids::kKindLabel;
}

}  // namespace

CKolajuApp* TheApp() { return g_app; }

CKolajuApp::CKolajuApp(IAppUi& ui) : m_ui(ui), m_chosenKind(ids::kKindSeal) { g_app = this; }

CKolajuApp::~CKolajuApp()
{
    if (g_app == this) g_app = nullptr;
}

void CKolajuApp::ReadStartDialogSetting()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // A missing value reads as 0, so the start dialog is shown unless StartDlg is nonzero.
    m_skipStartDialog = ReadRegistryDword("Settings", "StartDlg", 0) != 0;
}

bool CKolajuApp::InitInstance(const CommandLine& commandLine, const std::string& programPath)
{
    // The language file, when present, is searched by the string tables before our own.
    m_appTitle = LoadString(sid::kAppTitle);
    if (m_appTitle.empty()) m_appTitle = "kolaju";
    m_ui.EnableSplash(commandLine.showSplash);
    ReadStartDialogSetting();
    m_recent.Load();
    // The document calls this lambda each time it needs the kind, so it sees m_chosenKind as it is
    // at that moment.
    m_doc = std::make_unique<CKolajuDoc>(m_ui.Shell(), [this] { return m_chosenKind; });
    m_doc->SetRecentListener(&AddToRecentList);
    if (!programPath.empty()) RegisterFileType(programPath);
    if (!ProcessShellCommand(commandLine)) return false;
    m_ui.UpdateMainWindow();
    return true;
}

bool CKolajuApp::ProcessShellCommand(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::New: return OnFileNew();
    case CommandLine::Action::Open: return OpenDocumentFile(commandLine.file) != nullptr;
    case CommandLine::Action::Print:
    case CommandLine::Action::PrintTo: {
        // Opened hidden, printed with the document's direct print, then the program ends.
        m_printExitCode = 1;
        CKolajuDoc* doc = OpenDocument(FullPath(commandLine.file), true, false);
        if (doc && doc->OnFilePrint(true)) m_printExitCode = 0;
        return false;
    }
    default: return false;
    }
}

bool CKolajuApp::EnsureDocument(bool visible, bool& created)
{
    created = false;
    // created reports whether this call made the window, so a caller tears down only a window it
    // made itself.
    if (m_hasMainWindow) return true;
    if (!m_ui.CreateMainWindow(*m_doc, visible)) return false;
    m_hasMainWindow = created = true;
    return true;
}

bool CKolajuApp::NewDocument()
{
    // SaveModified returning false means the user kept the current document, and nothing changes.
    if (m_hasMainWindow && !m_doc->SaveModified()) return false;
    bool created;
    if (!EnsureDocument(true, created)) return false;
    m_doc->SetDefaultTitle();
    if (!m_doc->OnNewDocument()) {
        if (created) m_ui.DestroyMainWindow(), m_hasMainWindow = false;
        return false;
    }
    m_ui.Shell().SetMainWindowTitle(m_appTitle);
    return true;
}

bool CKolajuApp::OnFileNew()
{
    ReadStartDialogSetting();
    // This reset is needed because a skipped start dialog leaves the value untouched, so New then
    // makes a seal document.
    m_chosenKind = ids::kKindSeal;
    bool made = RunStartDialogLoop();
    // The dialog's own check box may have changed the setting: the menu's check mark follows it.
    ReadStartDialogSetting();
    return made;
}

bool CKolajuApp::RunStartDialogLoop()
{
    for (;;) {
        if (!m_skipStartDialog) m_chosenKind = m_ui.RunStartDialog();
        if (IsDocumentKind(m_chosenKind)) return NewDocument();
        switch (m_chosenKind) {
        case ids::kKindCaptureTool: m_ui.RunTool(Tool::Capture); continue;
        case ids::kKindFrameTool: m_ui.RunTool(Tool::FrameReplace); continue;
        // Tools and show-again go back to the top and show the start dialog again.
        case ids::kKindShowAgain: continue;
        // A document that does not open (or an open dialog left) brings the start dialog back.
        case ids::kKindOpenDocument:
            if (OnFileOpen()) return true;
            continue;
        case ids::kKindOpenRecent:
            if (OpenDocumentFile(m_ui.StartDialogFile())) return true;
            continue;
        case ids::kKindExit:
            // Exit posts the exit command only when a main window exists. Either way, no document
            // is made.
            if (m_ui.Shell().HasMainWindow()) m_ui.Shell().PostCommand(ids::kCmdAppExit);
            return false;
        // Cancel and any unknown kind end the loop without a document.
        default: return false;
        }
    }
}

CKolajuDoc* CKolajuApp::OpenDocument(const std::string& path, bool addToRecent, bool visible)
{
    if (m_hasMainWindow && !m_doc->SaveModified()) return nullptr;
    bool created;
    if (!EnsureDocument(visible, created)) return nullptr;
    // A file that does not open leaves the document as it was (the document has told the user).
    if (!m_doc->OnOpenDocument(path)) {
        if (created) {
            m_ui.DestroyMainWindow();
            m_hasMainWindow = false;
        }
        return nullptr;
    }
    m_doc->SetPathName(path, addToRecent);
    return m_doc.get();
}

CKolajuDoc* CKolajuApp::OpenDocumentFile(const std::string& path, bool addToRecent)
{
    std::string full = FullPath(path);
    CKolajuDoc* doc = OpenDocument(full, addToRecent, true);
    if (!doc) return nullptr;
    // Anything but a document file was built from a picture: saving must ask for a name.
    std::string ext = GetDocString(DocString::FilterExt);
    // The match ignores case. With no filter extension, "photo.jpg" does not end in ".KJU" and
    // loses its path, while "card.kju" keeps it.
    if (!EndsWithNoCase(full, ext.empty() ? ".KJU" : ext)) doc->SetPathName({}, false);
    // The open and save dialogs start in the user's folders, never in a template folder.
    if (!IsInTemplateFolder(full)) RememberFolderOf(full);
    return doc;
}

bool CKolajuApp::OnFileOpen()
{
    FileDialogRequest request;
    request.title = LoadString(sid::kOpenTitle);
    request.folder = LastUserFolder();
    request.filters = DocumentFilters(true);
    request.mustExist = true;
    auto chosen = m_ui.Shell().RunFileDialog(request);
    // A cancelled dialog or an empty chosen path opens nothing.
    if (!chosen || chosen->path.empty()) return false;
    return OpenDocumentFile(chosen->path) != nullptr;
}

bool CKolajuApp::OnCommand(unsigned id)
{
    switch (id) {
    // The results of New and Open are dropped, and the command counts as handled either way.
    case ids::kCmdFileNew: OnFileNew(); return true;
    case ids::kCmdFileOpen: OnFileOpen(); return true;
    case ids::kCmdToggleStartDialog: {
        // The new state is written at once as 1 or 0, so it holds across runs.
        m_skipStartDialog = !m_skipStartDialog;
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteRegistryDword("Settings", "StartDlg", m_skipStartDialog ? 1 : 0);
        return true;
    }
    case ids::kCmdCaptureTool: m_ui.RunTool(Tool::Capture); return true;
    case ids::kCmdFrameTool: m_ui.RunTool(Tool::FrameReplace); return true;
    case ids::kCmdPrintOrderTool: m_ui.RunTool(Tool::PrintOrder); return true;
    case ids::kCmdCardTransferTool: m_ui.RunTool(Tool::CardTransfer); return true;
    default: return false;
    }
}
