// The main window: toolbar, the two panes (control pane and sheet view, with the mask editing
// view that a panel may swap in), the guide bar and the status bar. Menu items, toolbar buttons
// and shortcuts carry the commands' numbers; each command goes to the active view, the
// document, the main window and the application in turn, and is enabled the same way before a
// menu shows and when the program is idle. Placement and bar visibility are kept in the user
// settings (View).
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/cmdtarget.h"
#include "ui/frameservices.h"

class CKolajuDoc;
class CDocController;
class CCtlView;
class CGuideBar;
class CKolajuView;
class CSwitchSplitterWnd;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

// Makes the mask editing view (59903) of a document; the mask editor installs it. The
// controller passes the view the document's changes when it is an IDocObserver.
using PaneViewFactory = std::function<QWidget*(CKolajuDoc& doc)>;
void SetMaskViewFactory(PaneViewFactory factory);

class CMainFrame : public QMainWindow, public IFrameServices, public ICommandTarget {
public:
    static constexpr int kDefaultWidth = 640;
    static constexpr int kDefaultHeight = 480;

    // appTarget: the application's commands (new, open, tools, about ...).
    CMainFrame(CKolajuDoc& doc, ICommandTarget* appTarget);
    ~CMainFrame() override;

    // Offers a command to the targets in turn; false when nobody handles it.
    bool RouteCommand(unsigned id, CCmdUI* ui);
    // The state of a command (disabled when nobody handles it).
    CCmdUI QueryCommand(unsigned id);
    // Brings menu items, toolbar buttons and the guide bar's buttons up to date.
    void UpdateCommandUi();
    // The same once the current event has been handled.
    void ScheduleCommandUi();

    // IFrameServices.
    void SetStatusText(const QString& text) override;
    unsigned AcceleratorCommand(const QKeyEvent& key) override;
    void ExecuteCommand(unsigned id) override;
    bool SwitchRightPane(int id) override;
    bool RouteToOtherViews(const QWidget* from, unsigned id, CCmdUI* ui) override;

    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;

    // Reads the placement and bar settings; appShowCmd is how the program was asked to show.
    void RestoreSettings(int appShowCmd);
    void SaveSettings();
    // Shows the window with the show command found by RestoreSettings.
    void ShowAsRestored();
    int RestoredShowCmd() const { return m_showCmd; }

    CKolajuDoc& GetDocument() const { return m_doc; }
    CDocController& Controller() const { return *m_controller; }
    CCtlView* ControlView() const { return m_ctlView; }
    CKolajuView* SheetView() const { return m_sheetView; }
    CGuideBar* GuideBar() const { return m_guide; }
    CSwitchSplitterWnd* Splitter() const { return m_splitter; }
    QToolBar* ToolBar() const { return m_toolbar; }
    QToolBar* GuideBarHost() const { return m_guideHost; }
    QAction* Action(unsigned id) const;
    QWidget* ActiveView() const;

    // The recent files to list in the File menu, newest first.
    std::function<std::vector<std::string>()> recentFiles;

    // What Tab visits, in order: the control pane (tabs, then the panel), the right pane, the
    // guide bar's buttons.
    QList<QWidget*> TabOrder() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateBars();
    void CreatePanes();
    void BuildMenu(QMenu* menu, const std::vector<struct MenuEntry>& entries);
    QAction* MakeAction(unsigned id, const QString& text, bool checkable);
    void ShowMenuShortcuts(QAction* a);
    void FillRecentMenu(QMenu* menu);
    void UpdateActions(const QList<QAction*>& actions);
    void ToggleBar(QWidget* bar, bool guide);
    void FocusNextPane(bool forward);
    void MoveToSmallWindow();

    CKolajuDoc& m_doc;
    ICommandTarget* m_pApp;
    std::unique_ptr<CDocController> m_controller;
    CSwitchSplitterWnd* m_splitter = nullptr;
    CCtlView* m_ctlView = nullptr;
    CKolajuView* m_sheetView = nullptr;
    QWidget* m_maskView = nullptr;
    QWidget* m_activeView = nullptr;
    CGuideBar* m_guide = nullptr;
    QToolBar* m_toolbar = nullptr;
    QToolBar* m_guideHost = nullptr;
    QLabel* m_idle = nullptr;
    std::map<unsigned, QAction*> m_actions;
    std::map<QKeySequence, unsigned> m_accelerators;
    int m_showCmd = 1;
    bool m_closing = false;
    bool m_updateQueued = false;
};
