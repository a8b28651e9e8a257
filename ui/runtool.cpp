/*
 * Maps commands to companion tools and tools to program names, finds a tool's executable, and runs
 * it to completion. ResolveToolPath searches this program's folder and then each PATH entry.
 * IsToolAvailable reports whether that search finds anything. RunTool spawns the file found, hides
 * the main window, blocks in waitpid until the tool exits, and then brings the window back.
 */
#include "ui/runtool.h"

#include <QCoreApplication>
#include <QWidget>
#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/ids.h"
#include "app/shell.h"
#include "platform/fsutil.h"
#include "ui/uiids.h"

extern char** environ;

namespace {

// A path counts only when it is non-empty, executable by access(), exists and is not a folder.
bool IsProgram(const std::string& path)
{
    return !path.empty() && access(path.c_str(), X_OK) == 0 && platform::FileExists(path) && !platform::IsFolder(path);
}

}  // namespace

std::string ToolProgramName(Tool tool)
{
    switch (tool) {
    case Tool::Capture: return "qpxcap";
    case Tool::FrameReplace: return "qpxframe";
    case Tool::PrintOrder: return "kmrdpe";
    case Tool::CardTransfer: return "fotoreel";
    }
    // Reached only for a value outside the listed tools; ResolveToolPath rejects the empty name it
    // gets.
    return {};
}

bool ToolOfCommand(unsigned id, Tool& tool)
{
    switch (id) {
    case ids::kCmdCaptureTool: tool = Tool::Capture; return true;
    case ids::kCmdFrameTool: tool = Tool::FrameReplace; return true;
    case ids::kCmdPrintOrderTool: tool = Tool::PrintOrder; return true;
    case ids::kCmdCardTransferTool: tool = Tool::CardTransfer; return true;
    default: return false;
    }
}

std::string ResolveToolPath(const std::string& name)
{
    // A name containing a slash is refused, so only bare names are searched for.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    std::string beside = platform::ProgramFolder() + "/" + name;
    if (IsProgram(beside)) return beside;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // Every colon-separated entry is visited, empty ones included, and an empty entry means the
    // current folder. PATH "/usr/bin::/bin" checks /usr/bin/name, ./name and /bin/name. The <=
    // lets a trailing colon yield a final empty entry.
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (IsProgram(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

bool IsToolAvailable(Tool tool) { return !ResolveToolPath(ToolProgramName(tool)).empty(); }

bool RunTool(const std::string& name, QWidget* mainWindow, IShell& shell)
{
    std::string path = ResolveToolPath(name);
    if (path.empty()) {
        shell.ShowMessage(MakeMessage(sid::kToolMissing, {name}));
        return false;
    }
    // argv[0] is the bare name, not the resolved path.
    char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
    // The tool gets no open file of ours (documents, cache locks, the port), only the standard
    // streams.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child closes every descriptor above standard error before the program starts.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = 0;
    // posix_spawn reports failure by its return value, not through errno.
    int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        shell.ShowMessage(MakeMessage(sid::kToolMissing, {name}));
        return false;
    }
    if (mainWindow) {
        mainWindow->hide();
        // Lets the hide take effect before waitpid blocks this thread's event loop; user input is
        // left queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    int status = 0;
    // An interrupted wait is retried. The tool's exit status is never examined: once it has
    // started, the result is true.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (mainWindow) {
        // Back in front with the keyboard, as it was before the tool took over.
        mainWindow->show();
        mainWindow->raise();
        mainWindow->activateWindow();
    }
    return true;
}
