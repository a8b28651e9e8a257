// The user interface of the application object: it gives CKolajuApp its windows (the splash
// screen, the start dialog, the main window, the companion programs) and the desktop services
// of IShell (message boxes, beeps, the wait cursor, file dialogs), and handles the commands that
// belong to the windows (about box, help, exit, recent files).
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "app/appuiinterface.h"
#include "app/shell.h"
#include "ui/cmdtarget.h"

class CKolajuApp;
class CMainFrame;

class CKolajuAppUi : public QObject, public IAppUi, public IShell, public ICommandTarget {
public:
    CKolajuAppUi();
    ~CKolajuAppUi() override;

    void SetApp(CKolajuApp* app) { m_pApp = app; }
    CKolajuApp* App() const { return m_pApp; }
    CMainFrame* MainFrame() const { return m_frame.get(); }
    // Whether the program is the active one (read by the mask editor's outline animation).
    bool IsActive() const { return m_active; }

    // IAppUi.
    IShell& Shell() override { return *this; }
    int RunStartDialog() override;
    std::string StartDialogFile() const override { return startDialogFile; }
    void RunTool(Tool tool) override;
    void EnableSplash(bool enable) override { m_splashEnabled = enable; }
    bool CreateMainWindow(CKolajuDoc& doc, bool visible) override;
    void DestroyMainWindow() override;
    void UpdateMainWindow() override;

    // IShell.
    bool HasMainWindow() const override { return m_frame != nullptr; }
    void PostCommand(unsigned id) override;
    MsgResult ShowMessage(const Message& message) override;
    void Beep() override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void SetMainWindowTitle(const std::string& title) override;
    std::optional<FileDialogResult> RunFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> RunFrameSaveDialog(const std::string& currentPath) override;

    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;

    // Called when the main window has been made (modules with windows of their own attach).
    std::function<void(CMainFrame*)> onMainWindowCreated;
    // Tests and scripted runs answer the modal windows through these.
    std::function<int()> startDialogHook;
    // The start dialog's chosen recent document (a hook may set it).
    std::string startDialogFile;
    std::function<MsgResult(const Message&)> messageHook;
    std::function<std::optional<FileDialogResult>(const FileDialogRequest&)> fileDialogHook;

private:
    void ShowSplashOnce();

    CKolajuApp* m_pApp = nullptr;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_splashEnabled = false;
    bool m_splashShown = false;
    bool m_active = false;
    int m_waitDepth = 0;
};
