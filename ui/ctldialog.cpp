#include "ui/ctldialog.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include "app/obj.h"
#include "app/undo.h"
#include "ui/ctlview.h"
#include "ui/frameservices.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

// The panel a control belongs to; none for the windows a panel opens (a colour dialog keeps its
// keys to itself while it is up).
CCtlDialog* PanelOf(QObject* o)
{
    for (auto* w = qobject_cast<QWidget*>(o); w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* d = dynamic_cast<CCtlDialog*>(w)) return d;
    return nullptr;
}

// Offers every key pressed in a panel to the main window's shortcut table first, so that, for
// instance, Ctrl+Z undoes even while a text field has the focus.
class CAcceleratorFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        CCtlDialog* panel = PanelOf(watched);
        CCtlView* view = panel ? panel->GetControlView() : nullptr;
        IFrameServices* frame = view ? view->Frame() : nullptr;
        auto* key = static_cast<QKeyEvent*>(event);
        unsigned id = frame ? frame->AcceleratorCommand(*key) : 0;
        if (!id) return panel && event->type() == QEvent::KeyPress && PressFocusedButton(watched, *key);
        event->accept();
        // The override keeps the shortcut from firing a second time; the press runs it.
        if (event->type() == QEvent::KeyPress) frame->ExecuteCommand(id);
        return true;
    }

private:
    // Enter presses the focused button of a panel, as Space does; elsewhere it does nothing.
    static bool PressFocusedButton(QObject* watched, const QKeyEvent& key)
    {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!qobject_cast<QPushButton*>(watched) && !qobject_cast<QToolButton*>(watched)) return false;
        if (!button || !button->isEnabled()) return false;
        button->click();
        return true;
    }
};

void InstallAcceleratorFilter()
{
    static CAcceleratorFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new CAcceleratorFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace

CCtlDialog::CCtlDialog(unsigned templateId) : m_templateId(templateId) {}

CCtlDialog::~CCtlDialog() = default;

bool CCtlDialog::Create(QWidget* parent)
{
    setParent(parent);
    hide();
    setAutoFillBackground(true);
    InstallAcceleratorFilter();
    m_created = OnInitDialog();
    return m_created;
}

CCtlView* CCtlDialog::GetControlView() const { return dynamic_cast<CCtlView*>(parentWidget()); }

void CCtlDialog::MoveWindow(const CRect& rect, bool toTop)
{
    setGeometry(ToQRect(rect));
    if (toTop) raise();
}

bool CCtlDialog::TakeSnapshot()
{
    m_pending.reset();
    if (!m_pObj) return false;
    m_pending = std::make_unique<CCmdProperty>(m_pObj);
    return true;
}

bool CCtlDialog::ActivatePanel(bool on)
{
    if (!on) {
        m_pending.reset();
        OnPanelDeactivated();
        return true;
    }
    if (!TakeSnapshot()) return false;
    setFocus();
    return OnPanelActivated();
}

void CCtlDialog::OnPanelDeactivated()
{
    if (CCtlView* view = GetControlView(); view && view->Frame()) view->Frame()->SetStatusText(Text(sid::kIdleMessage));
}

void CCtlDialog::CommitProperty(bool notify)
{
    // A snapshot of an object that did not change would make an undo step that does nothing.
    if (m_pending && m_pObj && m_pObj->IsModified() && !m_pending->IsUnchanged())
        RunCommand(std::move(m_pending), nullptr);
    m_pending.reset();
    if (!m_pObj) return;
    if (notify) m_pObj->NotifyChanged();
    else TakeSnapshot();
}

void CCtlDialog::ShowGuide(unsigned id)
{
    if (CCtlView* view = GetControlView()) view->PostGuide(id);
}

void CCtlDialog::OnUpdate(IDocObserver* sender, const DocChange& change)
{
    if (change.kind == DocChangeKind::Object && change.object && change.object == m_pObj) TakeSnapshot();
    OnObjectUpdate(sender, change);
}

namespace {

// The first visible control with an identifier under point (in parent's coordinates). Widgets
// without one only arrange controls (a group box, a scrolling body): the search goes into them.
int ControlAt(const QWidget* parent, QPoint point)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible() || !w->geometry().contains(point)) continue;
        int id = CtrlId(w);
        if (id == ids::kIdStatic) continue;
        if (id == 0) id = ControlAt(w, w->mapFromParent(point));
        if (id > 0) return id;
    }
    return -1;
}

}  // namespace

int CCtlDialog::ToolHitTest(QPoint point) const { return ControlAt(this, point); }

bool CCtlDialog::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int id = ToolHitTest(help->pos());
        QString tip = id > 0 ? Text(unsigned(id)) : QString();
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}
