/*
 * Runs a whole program for the panel tests. The constructor writes the build tree's machine
 * settings into the program's machine hive, registers the object, content, UI and panel kinds,
 * starts without the splash screen and sizes the frame. Every method that changes state ends with
 * Settle, so a test reads results only after queued work has run. Settle drains events, waits for
 * each thumbnail window's worker, then drains again for whatever the workers queued.
 */
#include "ui/contentpanels/tests/contentprogram.h"

#include <QCoreApplication>
#include <QThread>

#include "app/step.h"
#include "content/contentkinds.h"
#include "imaging/imageobj.h"
#include "app/undo.h"
#include "resources/strings.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/cmdtarget.h"
#include "ui/contentpanels/contentpanels.h"
#include "ui/panels.h"
#include "ui/uiids.h"

ContentProgram::ContentProgram(int kind) : p(kind, false)
{
    // The settings file and all four registrations come before Start.
    testsupport::WriteFile(p.settings.MachineHive(), testsupport::ReadFile(KOLAJU_BUILD_MACHINE_REG));
    RegisterImageObjects();
    RegisterContentKinds();
    RegisterUiPanels();
    RegisterContentPanels();
    CommandLine cl;
    cl.showSplash = false;
    p.Start(cl);
    p.Frame().resize(900, 640);
    Settle();
}

std::string ContentProgram::Content() { return KOLAJU_BUILD_CONTENT; }

// The path is the content folder, then Template, then the current language, then the name. For
// example "card/Birthday" in "en" gives <content>/Template/en/card/Birthday.KJU.
bool ContentProgram::OpenTemplate(const std::string& name) { return OpenFile(Content() + "/Template/" + resources::CurrentLanguage() + "/" + name + ".KJU"); }

bool ContentProgram::OpenFile(const std::string& path)
{
    CObj* templ = p.Doc().GetTemplateObj();
    // The result is false when the document has no template object or the load fails. Settle runs
    // either way.
    bool ok = templ && templ->LoadFile(path);
    Settle();
    return ok;
}

bool ContentProgram::GoToStep(const std::string& caption)
{
    CStepRoot& steps = p.Doc().GetSteps();
    // The first step whose caption matches is the one moved to, so later steps with the same
    // caption are never reached this way.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].m_caption == caption) {
            bool ok = steps.MoveStep(ids::kMoveTo, int(i));
            Settle();
            return ok;
        }
    return false;
}

void ContentProgram::Undo()
{
    p.Frame().ExecuteCommand(ids::kCmdUndo);
    Settle();
}

void ContentProgram::Redo()
{
    p.Frame().ExecuteCommand(ids::kCmdRedo);
    Settle();
}

std::size_t ContentProgram::UndoSteps()
{
    return p.Doc().GetHistory().Current();
}

// The answer comes from the frame's command state rather than from the history, so it also checks
// that the user interface enables Undo.
bool ContentProgram::CanUndo() { return p.Frame().QueryCommand(ids::kCmdUndo).IsEnabled(); }

void ContentProgram::Settle()
{
    Program::Settle();
    for (auto* thumbs : p.Frame().findChildren<CThumbnailWnd*>())
        for (int i = 0; i < 500 && thumbs->IsWorking(); ++i) {
            QThread::msleep(10);
            QCoreApplication::processEvents();
        }
    Program::Settle();
}
