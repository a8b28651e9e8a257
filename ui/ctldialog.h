// The base of every control panel: a child of the control pane, created on first use and kept.
// While it is active it holds a property snapshot of its object; every change the user
// finishes is committed as one undoable command (CommitProperty). The main window's shortcuts
// keep working while a panel's control has the focus, and each child control shows the string
// of its control identifier as its tooltip.
//
// A panel derives from CCtlDialog, builds its controls in OnInitDialog (giving each its control
// identifier with SetCtrlId) and registers a factory for its dialog name (ui/paneldialogs.h):
//   RegisterPanelDialog("CTextDlg", [] { return std::make_unique<CTextDlg>(); });
// The controller's panel dialogs show and hide it; the control pane passes it the document's
// changes (OnUpdate, then the panel's own OnObjectUpdate).
#pragma once

#include <QWidget>
#include <memory>

#include "app/docobserver.h"
#include "platform/geometry.h"
#include "ui/cmdtarget.h"

class CObj;
class CCmdProperty;
class CCtlView;

class CCtlDialog : public QWidget, public ICommandTarget {
public:
    explicit CCtlDialog(unsigned templateId);
    ~CCtlDialog() override;

    // Creates the panel as a child of the control pane and builds its controls.
    virtual bool Create(QWidget* parent);
    bool HasWindow() const { return m_created; }
    void SetObject(CObj* obj) { m_pObj = obj; }  // null: forget the object
    bool ActivatePanel(bool on);
    // The panel dialogs activate the panel as they show it and deactivate it as they hide it;
    // panels with an edit in progress commit it here before deactivating.
    virtual void Activate(bool active) { ActivatePanel(active); }
    void MoveWindow(const CRect& rect, bool toTop);
    void ShowWindow(bool show) { setVisible(show); }
    // Files the pending snapshot as one undo step when the object changed; notify: tell the
    // views (the next snapshot is then taken by OnUpdate), else take the next one now.
    void CommitProperty(bool notify);
    // Shows a guide sentence in the control pane's guide line.
    void ShowGuide(unsigned id);
    void OnUpdate(IDocObserver* sender, const DocChange& change);
    // The control identifier whose tooltip shows at a point, or -1.
    int ToolHitTest(QPoint point) const;

    bool OnCmdMsg(unsigned, CCmdUI*) override { return false; }

    unsigned GetTemplateId() const { return m_templateId; }
    CObj* GetObject() const { return m_pObj; }
    CCmdProperty* GetPendingSnapshot() const { return m_pending.get(); }
    CCtlView* GetControlView() const;

protected:
    virtual bool OnInitDialog() { return true; }
    virtual bool OnPanelActivated() { return true; }
    virtual void OnPanelDeactivated();
    virtual void OnObjectUpdate(IDocObserver*, const DocChange&) {}

    bool event(QEvent* event) override;

private:
    bool TakeSnapshot();

    unsigned m_templateId;
    std::unique_ptr<CCmdProperty> m_pending;
    CObj* m_pObj = nullptr;
    bool m_created = false;
};
