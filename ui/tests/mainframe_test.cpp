/*
 * Drives the whole main window through the Program fixture. It covers command enabling and check
 * marks, undo and redo by menu and keys, the start dialog reached from File > New, saved view
 * settings and window placement, the switching and draggable splitter, the accelerator tables and
 * the tab order. Each test builds its own Program, which starts the application with fresh
 * settings, and reads stored values back under a RegistryRootGuard for the program's root.
 * UpdateCommandUi stands in for the idle update, so tests call it before reading a QAction's state
 * or pressing a key whose action must be enabled. The placement helpers RestorePlacement,
 * FirstWindowRect and PackPlacement are checked on their own with tables of rectangles.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <algorithm>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "app/objmanager.h"
#include "app/step.h"
#include "app/undo.h"
#include "platform/registry.h"
#include "ui/commands.h"
#include "ui/ctlview.h"
#include "ui/guidebar.h"
#include "ui/guidetext.h"
#include "ui/kolajuview.h"
#include "ui/startdlg.h"
#include "ui/switchsplitter.h"
#include "ui/tests/program_fixture.h"
#include "ui/uiids.h"
#include "ui/windowplacement.h"
#include "ui/winutil.h"

namespace {

bool Enabled(CMainFrame& f, unsigned id) { return f.QueryCommand(id).IsEnabled(); }
// A command that reports no check state at all counts as unchecked.
bool Checked(CMainFrame& f, unsigned id) { return f.QueryCommand(id).GetCheck().value_or(false); }

// The property command is built before the new value is stored. The undo test expects undoing to
// return to the earlier value, which depends on this order.
void Change(PanelObj& obj, int value)
{
    auto cmd = std::make_unique<CCmdProperty>(&obj);
    obj.value = value;
    RunCommand(std::move(cmd), nullptr);
}

TEST(MainWindow, CommandsAreEnabledByWhoHandlesThem)
{
    Program p;
    ASSERT_TRUE(p.started);
    CMainFrame& f = p.Frame();
    // A new document holds only the template step, so with one step neither Next nor Back has
    // anywhere to go and Undo has nothing to take back.
    EXPECT_EQ(p.Doc().GetSteps().size(), 1u);  // the template step
    EXPECT_FALSE(Enabled(f, ids::kCmdNextStep));
    EXPECT_FALSE(Enabled(f, ids::kCmdPrevStep));
    EXPECT_FALSE(Enabled(f, ids::kCmdUndo));
    EXPECT_TRUE(Enabled(f, ids::kCmdFileSave));
    EXPECT_TRUE(Enabled(f, ids::kCmdFileNew));
    EXPECT_TRUE(Checked(f, ids::kCmdZoomFit));
    EXPECT_FALSE(Checked(f, ids::kCmdZoom100));
    EXPECT_TRUE(Checked(f, ids::kCmdViewGuideBar));
    EXPECT_TRUE(Checked(f, ids::kCmdToggleStartDialog));
    EXPECT_FALSE(Enabled(f, ids::kCmdEditCopy));        // nobody handles it
    EXPECT_FALSE(Enabled(f, ids::kCmdCacheSettings));   // until its module registers it

    bool ran = false;
    // Registering a handler enables the command at once, and ExecuteCommand runs it. An empty
    // handler is registered afterwards in its place.
    RegisterCommandHandler(ids::kCmdCacheSettings, {[&] { ran = true; }, {}});
    EXPECT_TRUE(Enabled(f, ids::kCmdCacheSettings));
    f.ExecuteCommand(ids::kCmdCacheSettings);
    EXPECT_TRUE(ran);
    RegisterCommandHandler(ids::kCmdCacheSettings, {});

    // Three commands add three steps after the template step, four in all (indices 0 to 3). From
    // step 1 both directions are open, and the QActions and the guide bar button only show this
    // after UpdateCommandUi.
    p.AddObject("Picture", {"select", "edit", "frame"});
    p.Doc().GetSteps().MoveStep(ids::kMoveTo, 1);
    f.UpdateCommandUi();
    EXPECT_TRUE(f.Action(ids::kCmdNextStep)->isEnabled());
    EXPECT_TRUE(f.Action(ids::kCmdPrevStep)->isEnabled());
    EXPECT_TRUE(f.GuideBar()->NextButton()->isEnabled());
    f.ExecuteCommand(ids::kCmdNextStep);
    f.ExecuteCommand(ids::kCmdNextStep);
    f.ExecuteCommand(ids::kCmdNextStep);  // the last step: disabled, nothing happens
    // From index 1 two moves reach 3, the last index, and the third move changes nothing.
    EXPECT_EQ(p.Doc().GetSteps().GetCurrentIndex(), 3);
    EXPECT_FALSE(f.Action(ids::kCmdNextStep)->isEnabled());
    f.ExecuteCommand(ids::kCmdFirstStep);
    EXPECT_EQ(p.Doc().GetSteps().GetCurrentIndex(), 0);

    // The start dialog setting shows its check mark while the dialog is shown.
    f.ExecuteCommand(ids::kCmdToggleStartDialog);
    EXPECT_FALSE(Checked(f, ids::kCmdToggleStartDialog));
    // The guard points registry reads at the program's root for the current user. The default 9
    // tells a missing value apart from a stored 0 or 1.
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 9), 1u);
}

TEST(MainWindow, ToolsThatAreNotThereAreNotOffered)
{
    Program p;
    ASSERT_TRUE(p.started);
    // PATH is saved and put back right after the update. Only this UpdateCommandUi looks for tools
    // in a directory that does not exist.
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);  // neither kmrdpe nor fotoreel
    p.Frame().UpdateCommandUi();
    setenv("PATH", oldPath.c_str(), 1);
    // The capture and frame tools stay visible without PATH, while the print order and card
    // transfer tools are hidden.
    EXPECT_TRUE(p.Frame().Action(ids::kCmdCaptureTool)->isVisible());  // ours, beside the program
    EXPECT_TRUE(p.Frame().Action(ids::kCmdFrameTool)->isVisible());
    EXPECT_FALSE(p.Frame().Action(ids::kCmdPrintOrderTool)->isVisible());
    EXPECT_FALSE(p.Frame().Action(ids::kCmdCardTransferTool)->isVisible());
}

TEST(MainWindow, UndoAndRedoThroughMenuAndShortcuts)
{
    Program p;
    CMainFrame& f = p.Frame();
    // Single "select" command, so steps 0 and 1. The loop then stores values 1 to limit+1, one
    // undoable change each.
    PanelObj* obj = p.AddObject("Picture", {"select"});
    p.Doc().GetSteps().MoveStep(ids::kMoveTo, 1);
    const int limit = int(CCmdHistory::kDefaultLimit);
    for (int i = 1; i <= limit + 1; ++i) Change(*obj, i);
    int undone = 0;
    // Triggers Undo for as long as its action is enabled. The cap of 2*limit ends the loop if Undo
    // never becomes disabled.
    for (;;) {
        f.UpdateCommandUi();  // what the idle update does
        if (!f.Action(ids::kCmdUndo)->isEnabled() || undone == 2 * limit) break;
        f.Action(ids::kCmdUndo)->trigger();
        ++undone;
    }
    // Only limit changes stay in the history, so the oldest one (0 to 1) is lost, and undoing the
    // rest ends at value 1.
    EXPECT_EQ(undone, limit);
    EXPECT_EQ(obj->value, 1);
    // The menu names the keys that work; the toolbar offers both directions.
    EXPECT_EQ(f.Action(ids::kCmdUndo)->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(f.Action(ids::kCmdRedo)->shortcut(), QKeySequence("Ctrl+Y"));
    // The menu text lists both redo keys after a tab, although shortcut() holds only Ctrl+Y.
    EXPECT_TRUE(f.Action(ids::kCmdRedo)->text().endsWith("\tCtrl+Y, Ctrl+Shift+Z")) << f.Action(ids::kCmdRedo)->text().toStdString();
    EXPECT_TRUE(f.ToolBar()->actions().contains(f.Action(ids::kCmdUndo)));
    EXPECT_TRUE(f.ToolBar()->actions().contains(f.Action(ids::kCmdRedo)));
    // The status bar does not offer to undo what cannot be undone.
    EXPECT_EQ(f.Action(ids::kCmdUndo)->statusTip().toStdString(), "Nothing to undo");
    EXPECT_EQ(f.Action(ids::kCmdRedo)->statusTip().toStdString(), "Make the change taken back again");

    // Key clicks reach the window's shortcuts only once it is shown and active. The sheet view
    // gets the focus so the keys come from there.
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.SheetView()->setFocus();
    f.UpdateCommandUi();
    // Traced: Ctrl+Y redoes 1 to 2, Ctrl+Shift+Z redoes 2 to 3, and the two Ctrl+Z below go back
    // to 1. Each key follows an UpdateCommandUi so Undo and Redo are enabled as the stack now
    // allows.
    QTest::keyClick(f.SheetView(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(obj->value, 2);
    f.UpdateCommandUi();
    QTest::keyClick(f.SheetView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(obj->value, 3);
    f.UpdateCommandUi();
    QTest::keyClick(f.SheetView(), Qt::Key_Z, Qt::ControlModifier);
    f.UpdateCommandUi();
    QTest::keyClick(f.SheetView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(obj->value, 1);
    f.UpdateCommandUi();
    QTest::keyClick(f.SheetView(), Qt::Key_Backspace, Qt::AltModifier);  // nothing left to undo
    EXPECT_EQ(obj->value, 1);
}

// File > New's start dialog: Cancel keeps the document; "Open a document..." left without a
// file brings the dialog back; a recent document opens in place of the one shown.
TEST(MainWindow, TheStartDialogFromFileNewCancelsOrOpensADocument)
{
    Program p;
    testsupport::TempDir dir;
    // A document file with a text object and two steps, written to a temporary folder so it can be
    // opened as the recent document.
    const std::string path = dir / "Mine.KJU";
    testsupport::WriteFile(path, "[Sheet]\nSheet=0,0,1375,1023\nPlace=P1\n\n[P1]\nObject=Note\nViewport=50,50,649,349\n\n"
                                 "[Note]\nType=Text\nCaption=Note\nText=Hello\nFontSize=12\n\n"
                                 "[Step]\nStep=S1,S2\nCurrent=S1\n\n[S1]\nCommand=property\nCaption=Note\nObject=Note\n\n"
                                 "[S2]\nCommand=print\nCaption=Print\n");
    PanelObj* obj = p.AddObject("Picture", {"select"});
    std::vector<int> answers;
    int asked = 0;
    // Each call of the start dialog returns the next answer in turn and counts the call. The file
    // dialog returns an empty result, as if cancelled.
    p.ui.startDialogHook = [&] { return answers[std::size_t(asked++)]; };
    p.ui.fileDialogHook = [](const FileDialogRequest&) { return std::optional<FileDialogResult>(); };

    // "Open a document" with no file chosen brings the start dialog back, and the second answer
    // cancels. That makes two asks, and the document with its object stays.
    answers = {ids::kKindOpenDocument, CStartDlg::kCancel};
    p.Frame().ExecuteCommand(ids::kCmdFileNew);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(p.Doc().GetObjects().Find("Picture"), obj);

    answers = {ids::kKindOpenRecent};
    asked = 0;
    // This hook names the file before it answers, as picking a recent document would, so only one
    // ask is needed.
    p.ui.startDialogHook = [&] {
        p.ui.startDialogFile = path;
        return answers[std::size_t(asked++)];
    };
    p.Frame().ExecuteCommand(ids::kCmdFileNew);
    EXPECT_EQ(asked, 1);
    // The opened file replaces the document: it carries the file's path and no longer holds the
    // object added before.
    EXPECT_EQ(p.Doc().GetPathName(), path);
    EXPECT_EQ(p.Doc().GetObjects().Find("Picture"), nullptr);  // the document shown before is gone
}

TEST(MainWindow, HiddenGuideBarStaysHiddenAtTheNextStart)
{
    {
        Program p;
        CMainFrame& f = p.Frame();
        // Toggling hides the guide bar's host and the guide text in the control view, and clears
        // the check mark.
        f.ExecuteCommand(ids::kCmdViewGuideBar);
        EXPECT_TRUE(f.GuideBarHost()->isHidden());
        EXPECT_FALSE(f.ControlView()->IsGuideTextShown());
        EXPECT_FALSE(Checked(f, ids::kCmdViewGuideBar));
        f.ExecuteCommand(ids::kCmdViewToolbar);
        // SaveSettings writes the View values read back below: 0 for the hidden guide bar and
        // toolbar, and 1 for the status bar, still shown.
        f.SaveSettings();
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        EXPECT_EQ(ReadRegistryDword("View", "GuideBar", 9), 0u);
        EXPECT_EQ(ReadRegistryDword("View", "ToolBar", 9), 0u);
        EXPECT_EQ(ReadRegistryDword("View", "StatusBar", 9), 1u);

        // The same settings, read by a new window.
        CMainFrame again(p.Doc(), &p.ui);
        // A second frame over the same document restores the same hidden and shown states from
        // those values.
        again.RestoreSettings(SW_SHOWNORMAL);
        EXPECT_TRUE(again.GuideBarHost()->isHidden());
        EXPECT_TRUE(again.ToolBar()->isHidden());
        EXPECT_FALSE(again.statusBar()->isHidden());
        EXPECT_FALSE(again.ControlView()->IsGuideTextShown());
    }
}

TEST(MainWindow, SwitchingTheRightPaneKeepsEachViewsIdentifier)
{
    Program p;
    CSwitchSplitterWnd& s = *p.Frame().Splitter();
    // At start, pane (0,1) holds the sheet view.
    QWidget* sheet = s.GetPane(0, 1);
    ASSERT_EQ(sheet, p.Frame().SheetView());
    QWidget* mask = FindCtrl(&s, ids::kPaneMaskView);
    ASSERT_NE(mask, nullptr);
    int pane = CSwitchSplitterWnd::PaneId(0, 1);
    // -1 asks for the parked view back, and with nothing parked it returns false.
    EXPECT_FALSE(s.SwitchView(0, 1, -1));  // nothing parked yet
    // Switching to the mask view parks the sheet: it is hidden and its control id becomes the pane
    // id plus kParkingOffset.
    EXPECT_TRUE(s.SwitchView(0, 1, ids::kPaneMaskView));
    EXPECT_EQ(s.GetPane(0, 1), mask);
    EXPECT_EQ(CtrlId(sheet), pane + ids::kParkingOffset);
    EXPECT_TRUE(sheet->isHidden());
    // Switching back puts the sheet in the pane with the pane id again. The mask keeps its own id
    // and is hidden, so a second -1 has nothing left to restore.
    EXPECT_TRUE(s.SwitchView(0, 1, -1));
    EXPECT_EQ(s.GetPane(0, 1), sheet);
    EXPECT_EQ(CtrlId(sheet), pane);
    EXPECT_EQ(CtrlId(mask), ids::kPaneMaskView);
    EXPECT_TRUE(mask->isHidden());
    EXPECT_FALSE(s.SwitchView(0, 1, -1));
}

TEST(MainWindow, WindowCommandsSwapTheRightPaneAndResetTheWindow)
{
    Program p;
    CMainFrame f(p.Doc(), &p.ui);  // not shown yet: no focus moves the active view
    QWidget* sheet = f.SheetView();
    QWidget* mask = FindCtrl(f.Splitter(), ids::kPaneMaskView);
    ASSERT_EQ(f.ActiveView(), sheet);
    // The active view follows whichever view the command puts into pane (0,1), never the hidden
    // one.
    f.ExecuteCommand(ids::kCmdMaskView);
    EXPECT_EQ(f.Splitter()->GetPane(0, 1), mask);
    EXPECT_EQ(f.ActiveView(), mask);  // not the hidden sheet view
    f.ExecuteCommand(ids::kCmdNormalView);
    EXPECT_EQ(f.Splitter()->GetPane(0, 1), sheet);
    EXPECT_EQ(f.ActiveView(), sheet);

    // The window is moved and shown before the command. SmallWindow is then expected to set the
    // frame, border included, to the origin at the default size.
    f.setGeometry(200, 150, 900, 700);
    f.show();
    f.ExecuteCommand(ids::kCmdSmallWindow);
    EXPECT_EQ(f.frameGeometry(), QRect(0, 0, CMainFrame::kDefaultWidth, CMainFrame::kDefaultHeight));
}

TEST(MainWindow, TheSpanishShortcutsUseTheirOwnLetters)
{
    // Collects every key a table gives one command, in table order.
    auto keyOf = [](const std::vector<Accelerator>& table, unsigned id) {
        QList<QKeySequence> keys;
        for (const Accelerator& a : table)
            if (a.id == id) keys.append(a.key);
        return keys;
    };
    auto es = AcceleratorTable("es"), en = AcceleratorTable("en");
    EXPECT_EQ(keyOf(es, ids::kCmdFileOpen), QList<QKeySequence>{QKeySequence("Ctrl+A")});
    EXPECT_EQ(keyOf(es, ids::kCmdPrint), QList<QKeySequence>{QKeySequence("Ctrl+I")});
    EXPECT_EQ(keyOf(es, ids::kCmdFileSave), QList<QKeySequence>{QKeySequence("Ctrl+G")});
    EXPECT_EQ(keyOf(en, ids::kCmdFileOpen), QList<QKeySequence>{QKeySequence("Ctrl+O")});
    // English undo has two keys, Alt+Backspace first. The undo test uses that key once nothing is
    // left to undo.
    EXPECT_EQ(keyOf(en, ids::kCmdUndo), (QList<QKeySequence>{QKeySequence("Alt+Backspace"), QKeySequence("Ctrl+Z")}));
    EXPECT_EQ(keyOf(es, ids::kCmdRedo), (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    // Both languages have the same number of entries.
    EXPECT_EQ(es.size(), en.size());
}

// The step moves have keys of their own, shown in the Edit menu and in the guide bar's
// tooltips; Tab goes from the control pane to the sheet and on to Back and Next.
TEST(MainWindow, StepKeysShowInMenusAndTooltipsAndTabReachesEveryPart)
{
    Program p;
    CMainFrame& f = p.Frame();
    PanelObj* obj = p.AddObject("Picture", {"select", "edit"});
    ASSERT_NE(obj, nullptr);
    CStepRoot& steps = p.Doc().GetSteps();
    ASSERT_TRUE(steps.MoveStep(ids::kMoveTo, 1));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Settle lets queued calls run before the first checks.
    Program::Settle();

    struct Case {
        unsigned command;
        QKeySequence key;
    } cases[] = {{ids::kCmdNextStep, QKeySequence("Alt+Right")},
                 {ids::kCmdPrevStep, QKeySequence("Alt+Left")},
                 {ids::kCmdFirstStep, QKeySequence("Alt+Home")}};
    for (const Case& c : cases) {
        ASSERT_NE(f.Action(c.command), nullptr);
        // shortcut() returns the first key, the one a menu shows. Further keys, such as
        // Ctrl+PgDown for Next, are in shortcuts().
        EXPECT_EQ(f.Action(c.command)->shortcut(), c.key) << c.command;  // the one a menu shows
    }
    EXPECT_TRUE(f.Action(ids::kCmdNextStep)->shortcuts().contains(QKeySequence("Ctrl+PgDown")));
    const QString nextTip = f.GuideBar()->NextButton()->toolTip();
    // The tooltips carry the key in the platform's native text form.
    EXPECT_TRUE(nextTip.contains(QKeySequence("Alt+Right").toString(QKeySequence::NativeText))) << nextTip.toStdString();
    EXPECT_TRUE(f.GuideBar()->BackButton()->toolTip().contains(QKeySequence("Alt+Left").toString(QKeySequence::NativeText)));

    // The keys move the steps from the sheet as from a panel.
    f.SheetView()->setFocus();
    // From step 1, Alt+Right on the sheet goes to step 2, the "edit" step, and shows its panel
    // (index 1). Alt+Left from that panel's field goes back to 1, and Alt+Home from whatever has
    // focus goes to 0.
    QTest::keyClick(f.SheetView(), Qt::Key_Right, Qt::AltModifier);
    Program::Settle();
    EXPECT_EQ(steps.GetCurrentIndex(), 2);
    TestPanel* panel = p.PanelOf((*obj->GetPanels())[1]);
    ASSERT_NE(panel, nullptr);
    QTest::keyClick(panel->edit, Qt::Key_Left, Qt::AltModifier);
    Program::Settle();
    EXPECT_EQ(steps.GetCurrentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::AltModifier);
    Program::Settle();
    EXPECT_EQ(steps.GetCurrentIndex(), 0);
    // Back on step 1, the "select" panel (index 0) is shown for the Tab checks.
    ASSERT_TRUE(steps.MoveStep(ids::kMoveTo, 1));
    Program::Settle();

    // A round of Tab visits the control pane, the sheet and the guide bar, in that order.
    const QList<QWidget*> order = f.TabOrder();
    auto at = [&order](const QWidget* w) { return order.indexOf(const_cast<QWidget*>(w)); };
    panel = p.PanelOf((*obj->GetPanels())[0]);
    ASSERT_GE(at(panel->edit), 0);
    EXPECT_LT(at(f.ControlView()->Tabs()), at(panel->edit));
    EXPECT_LT(at(panel->edit), at(f.SheetView()));
    EXPECT_LT(at(f.SheetView()), at(f.GuideBar()->BackButton()));
    // Next closes the cycle, so the Tab after it returns to the start.
    EXPECT_EQ(at(f.GuideBar()->NextButton()), order.size() - 1);
    std::vector<QWidget*> visited;
    panel->edit->setFocus();
    // order.size() Tab presses go round exactly once and land back on the field where they began.
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited.back(), panel->edit);  // round and back
    EXPECT_NE(std::find(visited.begin(), visited.end(), f.SheetView()), visited.end());
    EXPECT_NE(std::find(visited.begin(), visited.end(), f.GuideBar()->NextButton()), visited.end());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Shift+Tab steps back to the widget visited just before the last one.
    EXPECT_EQ(QApplication::focusWidget(), visited[visited.size() - 2]);
}

TEST(WindowPlacement, RestoreRules)
{
    // Work area 1280x1000. Row 1 is 200 wide, so it is widened leftward to 360 with the right edge
    // 300 kept (left -60). Row 2 is 100 high, so it grows upward to 300 with the bottom 200 kept
    // (top -100). Row 6 is clipped to (1000,800,1280,1000), 280x200, then widened to left 920 and
    // raised to top 700.
    const CRect work(0, 0, 1280, 1000);
    struct Case {
        CRect saved;
        unsigned savedShow;
        int appShow;
        CRect normal;
        int show;
    } cases[] = {
        {CRect(100, 100, 300, 500), SW_SHOWNORMAL, SW_SHOWNORMAL, CRect(-60, 100, 300, 500), SW_SHOWNORMAL},
        {CRect(100, 100, 700, 200), SW_SHOWNORMAL, SW_SHOWNORMAL, CRect(100, -100, 700, 200), SW_SHOWNORMAL},
        {CRect(50, 60, 850, 660), SW_SHOWMAXIMIZED, SW_SHOWNORMAL, CRect(50, 60, 850, 660), SW_SHOWMAXIMIZED},
        {CRect(50, 60, 850, 660), SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, CRect(50, 60, 850, 660), SW_SHOWNORMAL},
        {CRect(50, 60, 850, 660), SW_SHOWMINIMIZED, SW_SHOWNORMAL, CRect(50, 60, 850, 660), SW_SHOWNORMAL},
        {CRect(1000, 800, 1600, 1300), SW_SHOWNORMAL, SW_SHOWNORMAL, CRect(920, 700, 1280, 1000), SW_SHOWNORMAL},
        // Wholly off the screen: brought back to the work area at its own size.
        {CRect(3000, 100, 3600, 500), SW_SHOWNORMAL, SW_SHOWNORMAL, CRect(0, 0, 600, 400), SW_SHOWNORMAL},
    };
    // In every row the returned record's showCmd is SW_HIDE, and the show state comes back through
    // the out parameter. A saved maximised window opens maximised unless the application asks for
    // minimised, and a saved minimised one opens normal.
    for (const Case& c : cases) {
        WINDOWPLACEMENT saved;
        saved.rcNormalPosition = c.saved;
        saved.showCmd = c.savedShow;
        int show = -1;
        WINDOWPLACEMENT wp = RestorePlacement(saved, work, c.appShow, show);
        EXPECT_EQ(wp.rcNormalPosition, c.normal) << c.saved.left << "," << c.saved.top;
        EXPECT_EQ(show, c.show) << c.saved.left << "," << c.saved.top;
        EXPECT_EQ(wp.showCmd, unsigned(SW_HIDE));
    }
    // Narrower than 360 after the intersection: widened leftward from the right edge kept.
    int show = 0;
    WINDOWPLACEMENT narrow;
    narrow.rcNormalPosition = CRect(1100, 100, 1500, 500);
    // Clipped to (1100,100,1280,500), 180 wide, so keeping right 1280 gives left 920.
    EXPECT_EQ(RestorePlacement(narrow, work, SW_SHOWNORMAL, show).rcNormalPosition, CRect(920, 100, 1280, 500));
}

// A first start opens the window over most of its screen, centred, never below a small window.
TEST(WindowPlacement, FirstWindowTakesMostOfTheScreen)
{
    // 1600x1000 gives 1440x900, nine tenths each way, centred with margins 80 and 50. The offset
    // 1280x1024 area gives 1152x921 at (164,101). At 600x400 the whole area is used rather than
    // 540x360.
    const struct {
        CRect work, window;
    } cases[] = {
        {CRect(0, 0, 1600, 1000), CRect(80, 50, 1520, 950)},
        {CRect(100, 50, 1380, 1074), CRect(164, 101, 1316, 1022)},
        {CRect(0, 0, 800, 600), CRect(40, 30, 760, 570)},
        {CRect(0, 0, 600, 400), CRect(0, 0, 600, 400)},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstWindowRect(c.work), c.window) << c.work.Width() << "x" << c.work.Height();
}

// The gap between the panes can be dragged: the control pane widens (its panels with it),
// within bounds, and keeps its width at the next start.
TEST(MainWindow, TheControlPaneCanBeWidenedAndKeepsItsWidth)
{
    Program p;
    CMainFrame& f = p.Frame();
    f.resize(1200, 800);
    f.show();
    CSwitchSplitterWnd& s = *f.Splitter();
    const int before = s.GetColumnWidth(0);
    // A drag is a press, one move and a release at y 100, sent straight to the splitter.
    auto drag = [&s](int from, int to) {
        QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(from, 100));
        QMouseEvent move(QEvent::MouseMove, QPointF(to, 100), s.mapToGlobal(QPointF(to, 100)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s, &move);
        QTest::mouseRelease(&s, Qt::LeftButton, {}, QPoint(to, 100));
    };
    drag(s.GapRect().center().x(), s.GapRect().center().x() + 150);
    // Dragging the gap's centre 150 pixels right widens column 0 by exactly 150. The control view
    // is that width less one border on each side.
    EXPECT_EQ(s.GetColumnWidth(0), before + 150);
    EXPECT_EQ(f.ControlView()->width(), before + 150 - 2 * CSwitchSplitterWnd::kBorder);
    drag(s.GapRect().center().x(), 5);  // no narrower than the least width
    EXPECT_EQ(s.GetColumnWidth(0), CSwitchSplitterWnd::kMinLeft);
    drag(s.GapRect().center().x(), s.width());  // the sheet keeps its share
    EXPECT_EQ(s.GetColumnWidth(0), s.width() - CSwitchSplitterWnd::kMinRight);
    drag(s.GapRect().center().x(), 500);
    const int chosen = s.GetColumnWidth(0);
    // A press away from the gap drags nothing.
    drag(chosen + 100, chosen + 300);
    EXPECT_EQ(s.GetColumnWidth(0), chosen);
    // The chosen width is saved and read back by a second frame.
    f.SaveSettings();
    CMainFrame again(p.Doc(), &p.ui);
    again.RestoreSettings(SW_SHOWNORMAL);
    EXPECT_EQ(again.Splitter()->GetColumnWidth(0), chosen);
}

TEST(WindowPlacement, RecordIsFortyFourBytes)
{
    WINDOWPLACEMENT wp;
    wp.showCmd = SW_SHOWMAXIMIZED;
    wp.rcNormalPosition = CRect(-5, 10, 700, 520);
    std::vector<std::uint8_t> bytes = PackPlacement(wp);
    ASSERT_EQ(bytes.size(), 44u);
    // The first byte holds the record's own length, 44.
    EXPECT_EQ(bytes[0], 44);
    auto back = UnpackPlacement(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->rcNormalPosition, wp.rcNormalPosition);
    EXPECT_EQ(back->showCmd, unsigned(SW_SHOWMAXIMIZED));
    // One byte short, the record is refused.
    bytes.pop_back();
    EXPECT_FALSE(UnpackPlacement(bytes).has_value());
}

TEST(MainWindow, ASavedMaximisedWindowOpensMaximised)
{
    Program p;
    // Nothing saved yet: the window takes most of its screen.
    ASSERT_NE(p.Frame().screen(), nullptr);
    // With nothing saved, the geometry equals FirstWindowRect of the screen's available geometry.
    EXPECT_EQ(FromQRect(p.Frame().geometry()), FirstWindowRect(FromQRect(p.Frame().screen()->availableGeometry())));
    EXPECT_EQ(p.Frame().RestoredShowCmd(), SW_SHOWNORMAL);
    WINDOWPLACEMENT wp;
    wp.showCmd = SW_SHOWMAXIMIZED;
    // A normal rectangle only 160 wide. The restored frame is expected at kMinRestoredWidth
    // instead.
    wp.rcNormalPosition = CRect(40, 40, 200, 400);
    auto bytes = PackPlacement(wp);
    {
        // The guard's block ends before the new frame reads the stored record.
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteRegistryBinary("View", "MainWindow", bytes.data(), bytes.size());
    }
    CMainFrame f(p.Doc(), &p.ui);
    f.RestoreSettings(SW_SHOWNORMAL);
    EXPECT_EQ(f.RestoredShowCmd(), SW_SHOWMAXIMIZED);
    EXPECT_EQ(f.geometry().width(), kMinRestoredWidth);
}

}  // namespace
