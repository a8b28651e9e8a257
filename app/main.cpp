// The kolaju program. Until the main window exists it does what it can without windows:
// --help, --version, and opening a document (or picture) to print a summary of it.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/appui.h"
#include "app/commandline.h"
#include "app/docsummary.h"
#include "app/document.h"
#include "app/ids.h"
#include "app/kolajuapp.h"
#include "app/rawobj.h"
#include "app/shell.h"
#include "platform/fsutil.h"
#include "resources/strings.h"

namespace {

// Messages go to standard error; questions take their default answer.
class ConsoleShell : public NullShell {
public:
    // Each message goes to standard error, and the default button is returned as the answer, so a
    // question whose default is No is refused.
    MsgResult ShowMessage(const Message& m) override
    {
        std::cerr << "kolaju: " << m.text << "\n";
        return m.defaultButton;
    }
};

// Every user interface call returns at once. The start dialog always chooses a seal document,
// tools do nothing and creating the main window always succeeds, so the app runs its flows without
// windows.
class HeadlessUi : public IAppUi {
public:
    IShell& Shell() override { return m_shell; }
    int RunStartDialog() override { return ids::kKindSeal; }
    void RunTool(Tool) override {}
    void EnableSplash(bool) override {}
    bool CreateMainWindow(CKolajuDoc&, bool) override { return true; }
    void DestroyMainWindow() override {}
    void UpdateMainWindow() override {}

private:
    ConsoleShell m_shell;
};

}  // namespace

int main(int argc, char** argv)
{
    // argv[0] is skipped, and only the arguments are parsed.
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = ParseCommandLine(args);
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

    RegisterRawKinds();
    HeadlessUi ui;
    CKolajuApp app(ui);
    std::string program = platform::ProgramFolder() + "/kolaju";
    bool started = app.InitInstance(cl, program);
    // This is checked before started because printing always makes InitInstance return false. The
    // exit code is 0 when the document was printed and 3 otherwise.
    if (cl.action == CommandLine::Action::Print || cl.action == CommandLine::Action::PrintTo)
        return app.PrintExitCode() == 0 ? 0 : 3;
    // Exit codes are 0 for help, version and summaries, 2 for bad arguments and 1 when start-up
    // fails.
    if (!started) {
        std::cerr << FormatString(sid::kCliOpenFailed, {cl.file}) << "\n";
        return 1;
    }
    // A new document gets its own heading, and an opened file gets the no-window text, before the
    // document's summary.
    std::cout << LoadString(cl.action == CommandLine::Action::New ? sid::kCliNewDocument : sid::kCliNoWindow) << "\n\n";
    std::cout << DescribeDocument(*app.GetDocument());
    return 0;
}
