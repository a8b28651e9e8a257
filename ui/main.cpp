// The kolaju program: the composition program with its windows. --help and --version answer
// on the console without opening a window.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/document.h"
#include "app/ids.h"
#include "app/kolajuapp.h"
#include "app/rawobj.h"
#include "imaging/imageobj.h"
#include "maskedit/cmd.h"
#include "platform/fsutil.h"
#include "resources/strings.h"
#include "ui/appui.h"
#include "ui/panels.h"
#include "ui/pictures.h"

namespace {

std::vector<std::string> Arguments(const QStringList& list)
{
    std::vector<std::string> args;
    for (qsizetype i = 1; i < list.size(); ++i) args.push_back(list[i].toStdString());
    return args;
}

// Every object kind this program knows; kinds of modules not linked keep their keys as read.
void RegisterKinds()
{
    RegisterImageObjects();
    RegisterRawKinds();
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine cl = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cl.action) {
    case CommandLine::Action::Help: std::cout << LoadString(sid::kCliUsage) << "\n"; return 0;
    case CommandLine::Action::Version:
        std::cout << FormatString(sid::kCliVersion, {LoadString(sid::kAppVersion), KOLAJU_VERSION}) << "\n";
        return 0;
    case CommandLine::Action::Error:
        std::cerr << FormatString(sid::kCliBadArguments, {cl.error}) << "\n" << LoadString(sid::kCliUsage) << "\n";
        return 2;
    default: break;
    }

    QApplication qapp(argc, argv);
    qapp.setApplicationName("kolaju");
    qapp.setWindowIcon(pictures::AppIcon());
    // Qt has taken its own options out of the arguments now.
    cl = ParseCommandLine(Arguments(QCoreApplication::arguments()));
    bool printing = cl.action == CommandLine::Action::Print || cl.action == CommandLine::Action::PrintTo;

    RegisterKinds();
    InstallCommandHistory();
    RegisterUiPanels();

    CKolajuAppUi ui;
    int status = 0;
    {
        CKolajuApp app(ui);
        ui.SetApp(&app);
        bool started = app.InitInstance(cl, platform::ProgramFolder() + "/kolaju");
        if (printing) status = app.PrintExitCode() == 0 ? 0 : 3;
        else if (!started) status = cl.action == CommandLine::Action::Open ? 1 : 0;
        else status = qapp.exec();
        // The windows go before the document they show.
        ui.DestroyMainWindow();
        ui.SetApp(nullptr);
    }
    return status;
}
