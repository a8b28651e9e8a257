/*
 * Implements the application's windows and desktop services on Qt. The modal windows (start
 * dialog, message boxes, file dialogs) first consult their hook, so scripted runs can answer them.
 * The main frame is owned here and read by most services, which do nothing, or use no parent, when
 * it is absent. OnCmdMsg serves both command-state queries (a CCmdUI given) and execution (null),
 * trying recent files, the commands owned here, the handler table and then the commands forwarded
 * to the application, in that order.
 */
#include "ui/appui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/document.h"
#include "app/kolajuapp.h"
#include "app/usersettings.h"
#include "resources/strings.h"
#include "ui/aboutdlg.h"
#include "ui/commands.h"
#include "ui/filedialogs.h"
#include "ui/imagesavedlg.h"
#include "ui/mainframe.h"
#include "ui/runtool.h"
#include "ui/splash.h"
#include "ui/startdlg.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

CKolajuAppUi::CKolajuAppUi()
{
    // Starts from the current state, since the signal only reports changes made after
    // construction.
    m_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { m_active = state == Qt::ApplicationActive; });
    // Settings problems may be met on any thread and in the middle of any command: the message
    // waits for the event loop.
    platform::HiveStore::SetNoticeHandler([this](const platform::HiveNotice& notice) {
        QMetaObject::invokeMethod(this, [this, notice] { ShowMessage(SettingsNoticeMessage(notice)); }, Qt::QueuedConnection);
    });
}

CKolajuAppUi::~CKolajuAppUi()
{
    // Cleared first: the handler captures this, and a notice raised after destruction must not
    // queue a call to it.
    platform::HiveStore::SetNoticeHandler(nullptr);
    DestroyMainWindow();
}

void CKolajuAppUi::ShowSplashOnce()
{
    // Both a disabled splash and a second request return at once; the flag is set before Run, so
    // the splash shows at most once per object.
    if (!m_splashEnabled || m_splashShown) return;
    m_splashShown = true;
    CSplashWnd splash;
    splash.Run();
}

int CKolajuAppUi::RunStartDialog()
{
    ShowSplashOnce();
    // Cleared first, so a Cancel or a hook that sets nothing leaves no file from an earlier run.
    startDialogFile.clear();
    if (startDialogHook) return startDialogHook();
    // Reached from File › New (the window shows a document): Cancel keeps that document.
    std::vector<std::string> recent = m_pApp ? m_pApp->RecentFiles().Paths() : std::vector<std::string>();
    // Passes whether the frame is visible; without a frame it is false.
    CStartDlg dialog(m_frame.get(), recent, m_frame && m_frame->isVisible());
    const int result = dialog.exec();
    startDialogFile = dialog.ChosenFile();
    return result;
}

void CKolajuAppUi::RunTool(Tool tool) { ::RunTool(ToolProgramName(tool), m_frame.get(), *this); }

bool CKolajuAppUi::CreateMainWindow(CKolajuDoc& doc, bool visible)
{
    ShowSplashOnce();
    m_frame = std::make_unique<CMainFrame>(doc, this);
    m_frame->recentFiles = [this] {
        return m_pApp ? m_pApp->RecentFiles().Paths() : std::vector<std::string>();
    };
    m_frame->RestoreSettings(1);
    // Modules attach before the window is first shown.
    if (onMainWindowCreated) onMainWindowCreated(m_frame.get());
    if (visible) m_frame->ShowAsRestored();
    return true;
}

void CKolajuAppUi::DestroyMainWindow()
{
    // The document outlives the window: it must not reach the guide or the panes any more.
    std::unique_ptr<CMainFrame> frame = std::move(m_frame);
    frame.reset();
}

void CKolajuAppUi::UpdateMainWindow()
{
    if (!m_frame) return;
    if (m_frame->isHidden()) m_frame->ShowAsRestored();
    m_frame->UpdateCommandUi();
}

void CKolajuAppUi::PostCommand(unsigned id)
{
    // Queued, so the command runs after the current event is done; if the window is gone by then,
    // the command is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            if (m_frame) m_frame->ExecuteCommand(id);
        },
        Qt::QueuedConnection);
}

MsgResult CKolajuAppUi::ShowMessage(const Message& message)
{
    if (messageHook) return messageHook(message);
    // Parented to the main window when there is one, otherwise a top-level box.
    QMessageBox box(m_frame ? static_cast<QWidget*>(m_frame.get()) : nullptr);
    // A titleId of 0 falls back to the program's title.
    box.setWindowTitle(Text(message.titleId ? message.titleId : sid::kAppTitle));
    box.setText(Qs(message.text));
    switch (message.icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::None: break;
    }
    struct Choice {
        MsgResult result;
        QMessageBox::ButtonRole role;
        unsigned text;
    };
    std::vector<Choice> choices;
    switch (message.buttons) {
    case MsgButtons::Ok: choices = {{MsgResult::Ok, QMessageBox::AcceptRole, sid::kButtonOk}}; break;
    case MsgButtons::OkCancel:
        choices = {{MsgResult::Ok, QMessageBox::AcceptRole, sid::kButtonOk},
                   {MsgResult::Cancel, QMessageBox::RejectRole, sid::kButtonCancel}};
        break;
    case MsgButtons::YesNo:
        choices = {{MsgResult::Yes, QMessageBox::YesRole, sid::kButtonYes},
                   {MsgResult::No, QMessageBox::NoRole, sid::kButtonNo}};
        break;
    case MsgButtons::YesNoCancel:
        choices = {{MsgResult::Yes, QMessageBox::YesRole, sid::kButtonYes},
                   {MsgResult::No, QMessageBox::NoRole, sid::kButtonNo},
                   {MsgResult::Cancel, QMessageBox::RejectRole, sid::kButtonCancel}};
        break;
    }
    std::vector<QPushButton*> buttons;
    for (const Choice& c : choices) {
        buttons.push_back(box.addButton(Text(c.text), c.role));
        // The button matching defaultButton becomes the default; with no match none is set here.
        if (c.result == message.defaultButton) box.setDefaultButton(buttons.back());
    }
    // Escape answers Cancel, or No where there is no Cancel.
    for (std::size_t i = choices.size(); i-- > 0;)
        if (choices[i].result == MsgResult::Cancel || choices[i].result == MsgResult::No || choices.size() == 1) {
            box.setEscapeButton(buttons[i]);
            break;
        }
    box.exec();
    // Matches the clicked button back to its choice by position.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return choices[i].result;
    // No match (the box closed some other way): a lone button's result, else Cancel.
    return choices.size() == 1 ? choices[0].result : MsgResult::Cancel;
}

void CKolajuAppUi::Beep() { QApplication::beep(); }

void CKolajuAppUi::BeginWaitCursor()
{
    ++m_waitDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CKolajuAppUi::EndWaitCursor()
{
    // An unmatched End is ignored, so the override-cursor stack is never popped below what Begin
    // pushed.
    if (m_waitDepth <= 0) return;
    --m_waitDepth;
    QApplication::restoreOverrideCursor();
}

void CKolajuAppUi::SetMainWindowTitle(const std::string& title)
{
    if (m_frame) m_frame->setWindowTitle(Qs(title));
}

std::optional<FileDialogResult> CKolajuAppUi::RunFileDialog(const FileDialogRequest& request)
{
    if (fileDialogHook) return fileDialogHook(request);
    return ::RunFileDialog(m_frame.get(), request);
}

std::optional<std::string> CKolajuAppUi::RunFrameSaveDialog(const std::string& currentPath)
{
    CImageSaveDlg dialog(m_frame.get(), currentPath, *this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.GetPath();
}

bool CKolajuAppUi::OnCmdMsg(unsigned id, CCmdUI* ui)
{
    // Recent-file commands map to list positions: kCmdFileMru1 + 2 is index 2, enabled and
    // openable only while the list has at least three paths.
    if (id >= ids::kCmdFileMru1 && id <= ids::kCmdFileMruLast) {
        std::size_t index = id - ids::kCmdFileMru1;
        bool exists = m_pApp && index < m_pApp->RecentFiles().Paths().size();
        // A CCmdUI means a state query; a null one means the command runs.
        if (ui) {
            ui->Enable(exists);
        } else if (exists) {
            std::string path = m_pApp->RecentFiles().Paths()[index];
            if (!m_pApp->OpenDocumentFile(path)) {
                // A file that cannot be opened leaves the list, as the framework does.
                m_pApp->RecentFiles().Remove(index);
                m_pApp->RecentFiles().Save();
            }
        }
        return true;
    }
    // Commands owned here are answered before the handler table, so a handler registered for them
    // is never consulted.
    switch (id) {
    case ids::kCmdAbout:
        if (!ui) CAboutDlg(m_frame.get()).exec();
        return true;
    case ids::kCmdHelpTopics:
    case 57667:  // the framework's help finder
        if (!ui) {
            Message m;
            m.text = LoadString(sid::kHelpText);
            m.titleId = sid::kHelpTitle;
            m.icon = MsgIcon::Information;
            ShowMessage(m);
        }
        return true;
    case ids::kCmdToggleStartDialog:
        if (ui) ui->SetCheck(m_pApp && m_pApp->IsStartDialogShown());
        else if (m_pApp) m_pApp->OnCommand(id);
        return true;
    default: break;
    }
    if (const CommandHandler* handler = FindCommandHandler(id)) {
        // A handler without an enabled test is always enabled.
        if (ui) ui->Enable(!handler->enabled || handler->enabled());
        else handler->run();
        return true;
    }
    switch (id) {
    case ids::kCmdFileNew:
    case ids::kCmdFileOpen:
    case ids::kCmdCaptureTool:
    case ids::kCmdFrameTool:
    case ids::kCmdPrintOrderTool:
    case ids::kCmdCardTransferTool:
        if (!ui && m_pApp) m_pApp->OnCommand(id);
        // These belong to the application: claimed only when one is attached, so with none they
        // fall through as unhandled.
        return m_pApp != nullptr;
    default: return false;
    }
}
