/*
 * Builds and tears down the application for one test. The constructor registers the test panels,
 * installs hooks that answer the start dialog with a fixed kind and record messages, creates the
 * app, links it to the UI and can start it. AddObject puts an object in the document with one
 * place and one step per command.
 */
#include "ui/tests/program_fixture.h"

#include <QCoreApplication>

#include "app/objmanager.h"
#include "app/undo.h"
#include "ui/ctlview.h"

Program::Program(int kind, bool start)
{
    RegisterTestPanels();
    ui.startDialogHook = [kind] { return kind; };
    // Each message is kept, and its default button is returned as the answer.
    ui.messageHook = [this](const Message& m) {
        messages.push_back(m);
        return m.defaultButton;
    };
    app = std::make_unique<CKolajuApp>(ui);
    ui.SetApp(app.get());
    if (start) {
        CommandLine cl;
        cl.showSplash = false;
        Start(cl);
    }
}

Program::~Program()
{
    // The main window is destroyed and the UI unlinked before the application itself is freed.
    ui.DestroyMainWindow();
    ui.SetApp(nullptr);
    app.reset();
}

bool Program::Start(const CommandLine& cl)
{
    started = app->InitInstance(cl, "");
    Settle();
    return started;
}

PanelObj* Program::AddObject(const std::string& name, std::vector<std::string> commands, CRect viewport)
{
    auto obj = std::make_unique<PanelObj>(&Doc(), commands);
    PanelObj* raw = obj.get();
    // When Add returns true, nullptr comes back and no place or steps are added.
    if (Doc().GetObjects().Add(name, std::move(obj))) return nullptr;
    Doc().GetSheet().AddPlace(viewport, raw);
    for (const std::string& c : commands) Doc().GetSteps().AddStep(raw, c, "Step " + c);
    return raw;
}

TestPanel* Program::PanelOf(const CPanel& panel)
{
    return dynamic_cast<TestPanel*>(Frame().ControlView()->DialogOf(panel));
}

void Program::Settle()
{
    // Three rounds let calls queued by the calls of an earlier round run too.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
