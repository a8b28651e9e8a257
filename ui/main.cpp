// The kolaju program: the composition program with its windows. --help, --version and
// --export DOCUMENT OUTPUT answer on the console without opening a window; /p and /pt print a
// document and end.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/document.h"
#include "app/ids.h"
#include "app/kolajuapp.h"
#include "app/rawobj.h"
#include "content/contentids.h"
#include "content/contentkinds.h"
#include "content/exportcommand.h"
#include "imaging/imageobj.h"
#include "app/undo.h"
#include "maskedit/ui/maskediting.h"
#include "platform/fsutil.h"
#include "printing/printing.h"
#include "printing/ui/printingui.h"
#include "resources/strings.h"
#include "resources/version.h"
#include "sources/ui/cacheconfigdlg.h"
#include "ui/appui.h"
#include "ui/commands.h"
#include "ui/contentpanels/contentpanels.h"
#include "ui/mainframe.h"
#include "ui/panels.h"
#include "ui/picturepanels/picturepanels.h"
#include "ui/pictures.h"
#include "ui/uiids.h"

namespace {

std::vector<std::string> Arguments(const QStringList& list)
{
    std::vector<std::string> args;
    for (qsizetype i = 1; i < list.size(); ++i) args.push_back(list[i].toStdString());
    return args;
}

// Every object kind of the linked modules; kinds nobody provides keep their keys as read.
void RegisterKinds()
{
    RegisterImageObjects();
    RegisterContentKinds();
    RegisterRawKinds();
}

int Export(const std::vector<std::string>& args)
{
    // --export DOCUMENT OUTPUT [--dpi RESOLUTION]
    const bool withDpi = args.size() == 5 && args[3] == "--dpi";
    if (args.size() != 3 && !withDpi) {
        std::cerr << FormatString(sid::kCliBadArguments, {args.size() > 3 ? args[3] : "--export"}) << "\n"
                  << LoadString(sid::kCliExportUsage) << "\n";
        return 2;
    }
    std::optional<int> dpi = withDpi ? ParseExportResolution(args[4]) : std::optional<int>(0);
    if (!dpi) {
        std::cerr << "kolaju: " << FormatString(sid::kExportBadResolution, {args[4]}) << "\n";
        return 2;
    }
    RegisterKinds();
    std::string error;
    if (ExportDocumentToFile(args[1], args[2], error, *dpi)) return 0;
    std::cerr << "kolaju: " << error << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> raw(argv + 1, argv + argc);
    if (!raw.empty() && raw[0] == "--export") return Export(raw);
    CommandLine cl = ParseCommandLine(raw);
    switch (cl.action) {
    case CommandLine::Action::Help:
        std::cout << LoadString(sid::kCliUsage) << "\n\n" << LoadString(sid::kCliExportUsage) << "\n";
        return 0;
    case CommandLine::Action::Version:
        std::cout << FormatString(sid::kCliVersion, {kKolajuVersion}) << "\n";
        return 0;
    case CommandLine::Action::Error:
        std::cerr << FormatString(sid::kCliBadArguments, {cl.error}) << "\n" << LoadString(sid::kCliUsage) << "\n";
        return 2;
    default: break;
    }

    QApplication qapp(argc, argv);
    qapp.setApplicationName("kolaju");
    qapp.setDesktopFileName("org.kolaju.Kolaju");  // the desktop shows our entry's name and icon
    qapp.setWindowIcon(pictures::AppIcon());
    // Qt has taken its own options out of the arguments now.
    cl = ParseCommandLine(Arguments(QCoreApplication::arguments()));
    bool printing = cl.action == CommandLine::Action::Print || cl.action == CommandLine::Action::PrintTo;

    RegisterKinds();
    RegisterPrinting();
    RegisterUiPanels();
    RegisterPicturePanels();
    RegisterContentPanels();
    RegisterMaskEditing();

    CKolajuAppUi ui;
    ui.onMainWindowCreated = [&ui](CMainFrame* frame) {
        RegisterPrintingUi(frame);
        RegisterCommandHandler(ids::kCmdCacheSettings, {[&ui] { CCacheConfigDlg(ui.MainFrame()).exec(); }, {}});
    };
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
