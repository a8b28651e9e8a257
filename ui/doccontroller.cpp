#include "ui/doccontroller.h"

#include "app/document.h"
#include "app/ids.h"
#include "app/shell.h"
#include "ui/ctlview.h"
#include "ui/guidebar.h"

CDocController::CDocController(CKolajuDoc& doc) : m_doc(doc) { m_doc.AddObserver(this); }

CDocController::~CDocController()
{
    m_doc.RemoveObserver(this);
    // The dialogs go now, while the control pane that shows them still exists.
    if (m_windows.controls) m_windows.controls->ReleaseDialogs();
    m_dialogs.Clear();
}

void CDocController::OnUpdate(IDocObserver* sender, const DocChange& change)
{
    switch (change.kind) {
    case DocChangeKind::Steps:
        if (m_windows.guide) m_windows.guide->SetSteps(change.steps, change.changedSteps);
        return;
    case DocChangeKind::StepActivated:
        if (m_windows.controls) m_windows.controls->ShowPanels(change.command, change.object);
        return;
    case DocChangeKind::Emptying:
        if (m_windows.controls) m_windows.controls->HidePanels();
        return;
    case DocChangeKind::OpenFailed:
        // Nothing of the previous document is left: the start dialog comes up again.
        m_doc.Shell().PostCommand(ids::kCmdFileNew);
        return;
    case DocChangeKind::Modified:
        // The title bar's marker.
        if (m_windows.sheet) m_windows.sheet->OnUpdate(sender, change);
        return;
    default: break;
    }
    for (IDocObserver* window : {static_cast<IDocObserver*>(m_windows.controls), m_windows.sheet, m_windows.mask})
        if (window && window != sender) window->OnUpdate(sender, change);
}
