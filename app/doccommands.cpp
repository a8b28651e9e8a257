// The document's commands and the activation of the current step.
#include "app/document.h"
#include "app/ids.h"
#include "app/obj.h"
#include "app/printsettings.h"
#include "app/shell.h"
#include "app/undo.h"

bool CKolajuDoc::HasMainWindow() const { return Shell().HasMainWindow(); }

// A null changed list tells the observers that every step's state may have changed.
void CKolajuDoc::OnStepsChanged(const CStepRoot* steps, const std::vector<int>* changed)
{
    DocChange change(DocChangeKind::Steps);
    change.steps = steps;
    change.changedSteps = changed;
    UpdateAllViews(nullptr, change);
}

void CKolajuDoc::ActivateCurrentStep()
{
    CStep* step = m_steps.GetCurrent();
    if (!step) return;
    // The wait cursor lasts until the method returns, across printing, saving and the step move.
    WaitCursor wait(Shell());
    bool print = IsStepCommand(step->m_command, "print");
    if (print || IsStepCommand(step->m_command, "save")) {
        // Returning from a print or save step may land on another one; it does not run again
        // while the first is running, so two such steps cannot send the user back and forth.
        if (m_inStepCommand) return;
        // The flag stays set across MoveStep, so an activation that MoveStep starts returns at
        // once.
        m_inStepCommand = true;
        if (print) OnFilePrint(false);
        else DoFileSave();
        // The move back happens whatever printing or saving returned, cancelled dialogs included.
        m_steps.MoveStep(ids::kMoveReturn);
        m_inStepCommand = false;
        return;
    }
    // A step without an object that is neither a print nor a save step changes nothing; the active
    // object stays as it was.
    if (!step->m_pObj) return;
    // The active object is what SaveFramePicture writes for a frame-making document.
    m_pActiveObj = step->m_pObj;
    DocChange activated(DocChangeKind::StepActivated, step->m_pObj);
    activated.command = step->m_command;
    // The StepActivated notice goes first, so the panel is due before the All notice has every
    // view redrawn.
    UpdateAllViews(nullptr, activated);
    UpdateAllViews(nullptr, DocChangeKind::All);
}

bool CKolajuDoc::OnFilePrint(bool direct)
{
    // An empty sheet is reported before the printer is checked, so that message wins when both
    // apply.
    if (m_sheet.IsEmpty()) {
        Shell().ShowMessage(MakeMessage(sid::kChooseImage));
        return false;
    }
    if (!m_print->CanPrint()) {
        Shell().ShowMessage(MakeMessage(sid::kPrintUnavailable));
        return false;
    }
    return m_print->Print(*this, direct);
}

void CKolajuDoc::OnPrinterSettingsChanged() { m_print->OnPrinterSettingsChanged(); }

bool CKolajuDoc::OnCommand(unsigned id)
{
    switch (id) {
    case ids::kCmdNextStep:
    case ids::kCmdPrevStep:
    // The command id itself is passed to MoveStep as the move.
    case ids::kCmdFirstStep: m_steps.MoveStep(int(id)); return true;
    case ids::kCmdActivateStep: ActivateCurrentStep(); return true;
    case ids::kCmdUndo:
        // Nothing to undo or redo only beeps; the command still counts as handled.
        if (!m_history->Undo()) Shell().Beep();
        return true;
    case ids::kCmdRedo:
        if (!m_history->Redo()) Shell().Beep();
        return true;
    case ids::kCmdPrint: OnFilePrint(false); return true;
    case ids::kCmdPrintDirect: OnFilePrint(true); return true;
    case ids::kCmdPrintSetup:
        m_print->PrintSetup();
        // The Page notice goes out after setup, whether or not the settings changed.
        UpdateAllViews(nullptr, DocChangeKind::Page);
        return true;
    case ids::kCmdRefresh: UpdateAllViews(nullptr, DocChangeKind::All); return true;
    case ids::kCmdFileSave: DoFileSave(); return true;
    case ids::kCmdFileSaveAs: DoSave({}, true); return true;
    default: return false;
    }
}

// nullopt marks an id the document does not handle, unlike false, which disables a handled one.
std::optional<bool> CKolajuDoc::IsCommandEnabled(unsigned id) const
{
    switch (id) {
    case ids::kCmdNextStep: return m_steps.CanMoveNext();
    case ids::kCmdPrevStep:
    // Going back one step and going to the first step have the same condition.
    case ids::kCmdFirstStep: return m_steps.CanMoveBack();
    // Export is disabled while the document is making a frame.
    case ids::kCmdExportImage: return !m_frameMaking;
    case ids::kCmdUndo: return m_history->CanUndo();
    case ids::kCmdRedo: return m_history->CanRedo();
    case ids::kCmdPrintSetup: return m_print->CanPrintSetup();
    case ids::kCmdActivateStep:
    case ids::kCmdPrint:
    case ids::kCmdPrintDirect:
    case ids::kCmdRefresh:
    case ids::kCmdFileSave:
    case ids::kCmdFileSaveAs: return true;
    default: return std::nullopt;
    }
}
