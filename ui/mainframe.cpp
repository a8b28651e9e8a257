#include "ui/mainframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "app/document.h"
#include "app/paths.h"
#include "imaging/sheetdraw.h"
#include "platform/registry.h"
#include "resources/strings.h"
#include "ui/commands.h"
#include "ui/ctlview.h"
#include "ui/doccontroller.h"
#include "ui/guidebar.h"
#include "ui/kolajuview.h"
#include "ui/osbview.h"
#include "ui/pictures.h"
#include "ui/runtool.h"
#include "ui/switchsplitter.h"
#include "ui/uiids.h"
#include "ui/windowplacement.h"
#include "ui/winutil.h"

namespace {

PaneViewFactory& MaskViewFactory()
{
    static PaneViewFactory factory;
    return factory;
}

bool Contains(const QWidget* outer, const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (w == outer) return true;
    return false;
}

// The document as a command target.
bool DocumentCommand(CKolajuDoc& doc, unsigned id, CCmdUI* ui)
{
    std::optional<bool> enabled = doc.IsCommandEnabled(id);
    if (!enabled) return false;
    if (ui) ui->Enable(*enabled);
    else if (id == ids::kCmdExportImage)
        doc.OnFileExport([&doc](const std::string& path, int type, int dpi) { return ExportImage(doc, path, type, dpi); });
    else doc.OnCommand(id);
    return true;
}

}  // namespace

void SetMaskViewFactory(PaneViewFactory factory) { MaskViewFactory() = std::move(factory); }

CMainFrame::CMainFrame(CKolajuDoc& doc, ICommandTarget* appTarget)
    : QMainWindow(), m_doc(doc), m_pApp(appTarget), m_controller(std::make_unique<CDocController>(doc))
{
    setWindowIcon(pictures::AppIcon());
    resize(kDefaultWidth, kDefaultHeight);
    setWindowTitle(Text(sid::kAppTitle));
    CreatePanes();
    CreateBars();
    m_controller->Attach({m_ctlView, m_sheetView, dynamic_cast<IDocObserver*>(m_maskView), m_guide});
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !Contains(this, now)) return;
        if (Contains(m_ctlView, now)) m_activeView = m_ctlView;
        else if (QWidget* right = m_splitter->GetPane(0, 1); Contains(right, now)) m_activeView = right;
    });
    // Enabling after the user's input, once the event has been handled (the idle update).
    qApp->installEventFilter(this);
    UpdateCommandUi();
}

CMainFrame::~CMainFrame()
{
    // The controller's panel dialogs live in the control pane: they go while it still exists,
    // and the document tells the windows nothing more.
    m_controller.reset();
}

void CMainFrame::CreatePanes()
{
    m_splitter = new CSwitchSplitterWnd(this);
    setCentralWidget(m_splitter);
    m_ctlView = new CCtlView(&m_doc, &m_controller->Dialogs(), this);
    int dpi = logicalDpiX();
    m_splitter->SetColumnWidth(0, dpi > 0 ? 320 * dpi / 96 : 320);
    m_splitter->SetPaneView(0, 0, m_ctlView);
    m_sheetView = new CKolajuView(&m_doc);
    m_splitter->SetPaneView(0, 1, m_sheetView);
    // The title follows every change of the document; so do Undo, Redo and Save, also for a
    // change no input event ends (typing filed after its pause).
    m_sheetView->setTitle = [this](const QString& t) {
        setWindowTitle(t);
        ScheduleCommandUi();
    };
    // A change a panel still waits to file goes first, as it does before undo or save.
    if (CSheetEdit* edit = m_sheetView->SheetEdit())
        edit->beforeEdit = [this] { m_ctlView->OnCmdMsg(ids::kCmdFileSave, nullptr); };
    m_maskView = MaskViewFactory() ? MaskViewFactory()(m_doc) : nullptr;
    if (!m_maskView) m_maskView = new COSBView;
    m_splitter->CreatePaneView(ids::kPaneMaskView, m_maskView, QSize(320, 50));
    m_activeView = m_sheetView;
}

QAction* CMainFrame::MakeAction(unsigned id, const QString& text, bool checkable)
{
    auto it = m_actions.find(id);
    if (it != m_actions.end()) return it->second;
    auto* a = new QAction(text, this);
    a->setCheckable(checkable);
    QString command = Text(id);
    a->setStatusTip(PromptOf(command));
    a->setToolTip(TooltipOf(command).isEmpty() ? text : TooltipOf(command));
    a->setData(id);
    connect(a, &QAction::triggered, this, [this, id, checkable, a] {
        if (checkable) a->setChecked(!a->isChecked());  // the update handler decides
        ExecuteCommand(id);
    });
    m_actions[id] = a;
    return a;
}

void CMainFrame::BuildMenu(QMenu* menu, const std::vector<MenuEntry>& entries)
{
    for (const MenuEntry& e : entries) {
        QString text = e.label ? Text(e.label) : QString::fromUtf8(e.text ? e.text : "");
        switch (e.kind) {
        case MenuEntry::Separator: menu->addSeparator(); break;
        case MenuEntry::Submenu: BuildMenu(menu->addMenu(text), e.children); break;
        case MenuEntry::RecentFiles: {
            // Rebuilt each time the menu opens; the entries sit where this marker is.
            QAction* marker = menu->addSeparator();
            marker->setVisible(false);
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillRecentMenu(menu); });
            break;
        }
        case MenuEntry::Item: menu->addAction(MakeAction(e.id, text, e.checkable)); break;
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateActions(menu->actions()); });
}

void CMainFrame::FillRecentMenu(QMenu* menu)
{
    for (QAction* a : menu->actions())
        if (a->property("recent").toBool()) menu->removeAction(a), a->deleteLater();
    QAction* before = nullptr;
    QList<QAction*> all = menu->actions();
    for (int i = 0; i < all.size(); ++i)
        if (all[i]->isSeparator() && !all[i]->isVisible() && i + 1 < all.size()) before = all[i + 1];
    std::vector<std::string> paths = recentFiles ? recentFiles() : std::vector<std::string>();
    if (paths.size() > std::size_t(ids::kCmdFileMruLast - ids::kCmdFileMru1 + 1))
        paths.resize(ids::kCmdFileMruLast - ids::kCmdFileMru1 + 1);
    if (paths.empty()) {
        auto* none = new QAction(Text(sid::kMenuRecentNone), menu);
        none->setEnabled(false);
        none->setProperty("recent", true);
        menu->insertAction(before, none);
        return;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        unsigned id = ids::kCmdFileMru1 + unsigned(i);
        auto* a = new QAction(QString("&%1 %2").arg(i + 1).arg(Qs(paths[i])), menu);
        a->setProperty("recent", true);
        a->setStatusTip(PromptOf(Text(ids::kCmdFileMru1)));
        connect(a, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        menu->insertAction(before, a);
    }
}

void CMainFrame::CreateBars()
{
    // Status bar: one pane for prompts, showing the idle message otherwise.
    m_idle = new QLabel(Text(sid::kIdleMessage));
    statusBar()->addWidget(m_idle, 1);
    SetCtrlId(statusBar(), ids::kIdStatusBar);

    for (const MenuEntry& top : MainMenu()) BuildMenu(menuBar()->addMenu(Text(top.label)), top.children);

    m_toolbar = new QToolBar(this);
    SetCtrlId(m_toolbar, ids::kIdToolBar);
    m_toolbar->setObjectName("ToolBar");
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(20, 17));
    m_toolbar->toggleViewAction()->setVisible(false);
    for (unsigned id : ToolbarCommands()) {
        if (!id) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* a = MakeAction(id, TooltipOf(Text(id)), false);
        a->setIcon(pictures::ToolbarIcon(id));
        m_toolbar->addAction(a);
    }
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    m_guideHost = new QToolBar(this);
    m_guideHost->setObjectName("GuideBar");
    m_guideHost->setMovable(false);
    m_guideHost->setFloatable(false);
    m_guideHost->toggleViewAction()->setVisible(false);
    m_guide = new CGuideBar;
    m_guide->moveStep = [this](int code, int n) { return m_doc.GetSteps().MoveStep(code, n); };
    m_guideHost->addWidget(m_guide);
    addToolBar(Qt::BottomToolBarArea, m_guideHost);

    // Shortcuts: each command's keys on its action; keys of commands without a menu item on
    // actions of their own.
    for (const Accelerator& acc : AcceleratorTable(resources::CurrentLanguage())) {
        m_accelerators[acc.key] = acc.id;
        QAction* a = MakeAction(acc.id, QString(), false);
        if (!a->parent() || a->associatedObjects().isEmpty()) addAction(a);
        QList<QKeySequence> keys = a->shortcuts();
        keys.append(acc.key);
        a->setShortcuts(keys);
    }
    for (auto& [id, a] : m_actions) ShowMenuShortcuts(a);
}

// A menu shows one key per item, the first: the Ctrl+letter keys people know go first, and an item
// with two of them (redo: Ctrl+Y and Ctrl+Shift+Z) names both after its text.
void CMainFrame::ShowMenuShortcuts(QAction* a)
{
    QList<QKeySequence> keys = a->shortcuts(), control;
    if (keys.size() < 2) return;
    for (const QKeySequence& k : keys)
        if (k.count() == 1 && (k[0].keyboardModifiers() & Qt::ControlModifier) && k[0].key() >= Qt::Key_A &&
            k[0].key() <= Qt::Key_Z)
            control.append(k);
    if (control.isEmpty()) return;
    QList<QKeySequence> ordered = control;
    for (const QKeySequence& k : keys)
        if (!control.contains(k)) ordered.append(k);
    a->setShortcuts(ordered);
    if (control.size() < 2 || a->text().isEmpty()) return;
    QStringList names;
    for (const QKeySequence& k : control) names.append(k.toString(QKeySequence::NativeText));
    a->setText(a->text().section('\t', 0, 0) + '\t' + names.join(QStringLiteral(", ")));
}

QAction* CMainFrame::Action(unsigned id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QWidget* CMainFrame::ActiveView() const { return m_activeView ? m_activeView : m_sheetView; }

bool CMainFrame::RouteCommand(unsigned id, CCmdUI* ui)
{
    QWidget* active = ActiveView();
    if (auto* target = dynamic_cast<ICommandTarget*>(active); target && target->OnCmdMsg(id, ui)) return true;
    // A command that reaches the sheet view first still finds the current panel.
    if (active != m_ctlView && m_ctlView && m_ctlView->OnCmdMsg(id, ui)) return true;
    if (DocumentCommand(m_doc, id, ui)) return true;
    if (OnCmdMsg(id, ui)) return true;
    return m_pApp && m_pApp->OnCmdMsg(id, ui);
}

CCmdUI CMainFrame::QueryCommand(unsigned id)
{
    CCmdUI ui(id);
    if (!RouteCommand(id, &ui)) ui.Enable(false);
    return ui;
}

void CMainFrame::ExecuteCommand(unsigned id)
{
    // Disabled commands do nothing, as a greyed menu item does.
    if (!QueryCommand(id).IsEnabled()) return;
    RouteCommand(id, nullptr);
    UpdateCommandUi();
}

void CMainFrame::UpdateActions(const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        bool ok = false;
        unsigned id = a->data().toUInt(&ok);
        if (!ok || !id) continue;
        CCmdUI ui = QueryCommand(id);
        a->setEnabled(ui.IsEnabled());
        // The prompt of Undo and Redo says when there is nothing to take back.
        if (id == ids::kCmdUndo || id == ids::kCmdRedo)
            a->setStatusTip(ui.IsEnabled() ? PromptOf(Text(id))
                                           : Text(id == ids::kCmdUndo ? sid::kNothingToUndo : sid::kNothingToRedo));
        if (a->isCheckable()) a->setChecked(ui.GetCheck().value_or(false));
        // A companion program that is neither built nor installed is not offered.
        if (Tool tool{}; ToolOfCommand(id, tool)) a->setVisible(IsToolAvailable(tool));
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::FocusIn:
        ScheduleCommandUi();
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::ScheduleCommandUi()
{
    if (m_updateQueued) return;
    m_updateQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_updateQueued = false;
            UpdateCommandUi();
        },
        Qt::QueuedConnection);
}

void CMainFrame::UpdateCommandUi()
{
    QList<QAction*> actions;
    for (auto& [id, a] : m_actions) actions.append(a);
    UpdateActions(actions);
    if (m_guide) m_guide->UpdateButtons();
}

void CMainFrame::SetStatusText(const QString& text)
{
    if (text == Text(sid::kIdleMessage)) statusBar()->clearMessage();
    else statusBar()->showMessage(text);
}

unsigned CMainFrame::AcceleratorCommand(const QKeyEvent& key)
{
    QKeySequence seq(key.keyCombination());
    auto it = m_accelerators.find(seq);
    if (it == m_accelerators.end()) return 0;
    // Keys of commands nobody handles stay with the control (copy and paste in a text field).
    CCmdUI ui(it->second);
    return RouteCommand(it->second, &ui) ? it->second : 0;
}

bool CMainFrame::SwitchRightPane(int id)
{
    QWidget* before = m_splitter->GetPane(0, 1);
    if (!m_splitter->SwitchView(0, 1, id)) return false;
    // Commands must not go on to a view that has just been hidden.
    if (m_activeView == before) m_activeView = m_splitter->GetPane(0, 1);
    return true;
}

bool CMainFrame::RouteToOtherViews(const QWidget* from, unsigned id, CCmdUI* ui)
{
    for (QWidget* view : {static_cast<QWidget*>(m_sheetView), m_maskView}) {
        if (!view || view == from || !view->isVisible()) continue;
        if (auto* target = dynamic_cast<ICommandTarget*>(view); target && target->OnCmdMsg(id, ui)) return true;
    }
    return false;
}

void CMainFrame::ToggleBar(QWidget* bar, bool guide)
{
    bar->setVisible(bar->isHidden());
    if (guide) m_ctlView->ShowGuideText(!bar->isHidden());
}

void CMainFrame::MoveToSmallWindow()
{
    // The whole window, its frame and title bar included, goes to the screen's corner.
    showNormal();
    QSize frame = frameGeometry().size() - geometry().size();
    resize(QSize(kDefaultWidth, kDefaultHeight) - frame);
    move(0, 0);
}

void CMainFrame::FocusNextPane(bool)
{
    // Two panes: the next and the previous pane are the other one.
    QWidget* right = m_splitter->GetPane(0, 1);
    QWidget* target = Contains(m_ctlView, QApplication::focusWidget()) ? right : static_cast<QWidget*>(m_ctlView);
    if (!target) return;
    target->setFocus();
    if (!target->hasFocus()) target->nextInFocusChain()->setFocus();
    m_activeView = target;
}

QList<QWidget*> CMainFrame::TabOrder() const
{
    // Qt's chain gives the order inside each part; panels made later come at its end, so the
    // parts are put in order here.
    QList<QWidget*> parts[3];
    const QWidget* roots[3] = {m_ctlView, m_splitter->GetPane(0, 1), m_guideHost};
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isEnabled() || !w->isVisible() || w->window() != this)
            continue;
        for (int i = 0; i < 3; ++i)
            if (roots[i] && Contains(roots[i], w)) {
                parts[i].append(w);
                break;
            }
    }
    return parts[0] + parts[1] + parts[2];
}

bool CMainFrame::focusNextPrevChild(bool next)
{
    const QList<QWidget*> order = TabOrder();
    if (order.isEmpty()) return QMainWindow::focusNextPrevChild(next);
    // A control inside a focusable one (a scroll area's viewport) counts as that one.
    int i = -1;
    for (QWidget* w = QApplication::focusWidget(); w && i < 0; w = w->parentWidget()) i = int(order.indexOf(w));
    const int n = int(order.size());
    const int j = i < 0 ? (next ? 0 : n - 1) : (i + (next ? 1 : n - 1)) % n;
    order[j]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool CMainFrame::OnCmdMsg(unsigned id, CCmdUI* ui)
{
    switch (id) {
    case ids::kCmdViewGuideBar:
    case ids::kCmdViewToolbar:
    case ids::kCmdViewStatusBar: {
        QWidget* bar = id == ids::kCmdViewGuideBar ? static_cast<QWidget*>(m_guideHost)
                       : id == ids::kCmdViewToolbar ? static_cast<QWidget*>(m_toolbar)
                                                    : statusBar();
        if (ui) ui->SetCheck(!bar->isHidden());
        else ToggleBar(bar, id == ids::kCmdViewGuideBar);
        return true;
    }
    case ids::kCmdMaskView:
    case ids::kCmdNormalView:
        if (!ui) SwitchRightPane(id == ids::kCmdMaskView ? ids::kPaneMaskView : ids::kPaneNormal);
        return true;
    case ids::kCmdSmallWindow:
        if (!ui) MoveToSmallWindow();
        return true;
    case ids::kCmdNextPane:
    case ids::kCmdPrevPane:
        if (!ui) FocusNextPane(id == ids::kCmdNextPane);
        return true;
    case ids::kCmdAppExit:
        if (!ui) close();
        return true;
    default: return false;
    }
}

void CMainFrame::RestoreSettings(int appShowCmd)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WINDOWPLACEMENT current;
    QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    current.rcNormalPosition = FromQRect(g);
    WINDOWPLACEMENT saved = current;
    bool found = false;
    if (auto bytes = ReadRegistryBinary("View", "MainWindow", nullptr, 44))
        if (auto wp = UnpackPlacement(*bytes)) saved = *wp, found = true;
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    CRect work = s ? FromQRect(s->availableGeometry()) : CRect(0, 0, 1024, 768);
    WINDOWPLACEMENT wp = RestorePlacement(saved, work, appShowCmd, m_showCmd);
    // Without a saved placement the window takes most of its screen, so that the sheet shows
    // large beside the control pane.
    setGeometry(ToQRect(found ? wp.rcNormalPosition : FirstWindowRect(work)));
    const int defaultLeft = m_splitter->GetColumnWidth(0);
    const int left = int(ReadRegistryDword("View", "ControlPaneWidth", std::uint32_t(defaultLeft)));
    m_splitter->SetColumnWidth(0, left > 0 && left < 10000 ? left : defaultLeft);
    bool toolbar = ReadRegistryDword("View", "ToolBar", 1) != 0;
    bool status = ReadRegistryDword("View", "StatusBar", 1) != 0;
    bool guide = ReadRegistryDword("View", "GuideBar", 1) != 0;
    m_toolbar->setVisible(toolbar);
    statusBar()->setVisible(status);
    m_guideHost->setVisible(guide);
    m_ctlView->ShowGuideText(guide);
}

void CMainFrame::ShowAsRestored()
{
    if (m_showCmd == SW_SHOWMAXIMIZED) showMaximized();
    else show();
    // Shown after the start dialog closed: without this the keyboard reaches the window only
    // after a first click where no window manager hands it the focus.
    raise();
    activateWindow();
}

void CMainFrame::SaveSettings()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WINDOWPLACEMENT wp;
    wp.showCmd = isMaximized() ? SW_SHOWMAXIMIZED : isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    wp.rcNormalPosition = FromQRect(isMaximized() || isMinimized() ? normalGeometry() : geometry());
    std::vector<std::uint8_t> bytes = PackPlacement(wp);
    WriteRegistryBinary("View", "MainWindow", bytes.data(), bytes.size());
    WriteRegistryDword("View", "ControlPaneWidth", std::uint32_t(m_splitter->GetColumnWidth(0)));
    WriteRegistryDword("View", "ToolBar", m_toolbar->isHidden() ? 0 : 1);
    WriteRegistryDword("View", "StatusBar", statusBar()->isHidden() ? 0 : 1);
    if (m_guideHost) WriteRegistryDword("View", "GuideBar", m_guideHost->isHidden() ? 0 : 1);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_closing) return event->accept();
    if (!m_doc.SaveModified()) return event->ignore();
    m_closing = true;
    SaveSettings();
    // The panels let their objects go before the document deletes them: a panel's control
    // losing the focus as the window closes must not reach a deleted object.
    m_ctlView->HidePanels();
    m_doc.OnCloseDocument();
    event->accept();
}
