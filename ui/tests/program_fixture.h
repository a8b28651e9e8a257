// The whole program with its windows, as a test runs it: fresh settings, the application and
// its user interface, a start dialog that answers with a kind, message boxes recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/document.h"
#include "app/kolajuapp.h"
#include "platform/testsupport/testsupport.h"
#include "ui/appui.h"
#include "ui/mainframe.h"
#include "ui/tests/panel_fixture.h"
#include "ui/tests/ui_fixture.h"

struct Program {
    explicit Program(int kind = 2001, bool start = true);
    ~Program();

    bool Start(const CommandLine& cl);
    CMainFrame& Frame() { return *ui.MainFrame(); }
    CKolajuDoc& Doc() { return *app->GetDocument(); }
    // An object with panels for commands, shown in one place and with one step per command.
    PanelObj* AddObject(const std::string& name, std::vector<std::string> commands, CRect viewport = CRect(100, 100, 600, 500));
    // The test panel of one of an object's panels, once it has been shown.
    TestPanel* PanelOf(const CPanel& panel);
    // Lets queued calls run (posted guide sentences, the strip settling).
    static void Settle();

    AppFirst first;
    testsupport::ScopedSettings settings;
    CKolajuAppUi ui;
    std::unique_ptr<CKolajuApp> app;
    std::vector<Message> messages;
    bool started = false;
};
