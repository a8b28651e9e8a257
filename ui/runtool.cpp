#include "ui/runtool.h"

#include <QCoreApplication>
#include <QWidget>
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/shell.h"
#include "platform/fsutil.h"
#include "ui/uiids.h"

extern char** environ;

std::string ToolProgramName(Tool tool)
{
    switch (tool) {
    case Tool::Capture: return "QPXCap";
    case Tool::FrameReplace: return "qpxframe";
    case Tool::PrintOrder: return "kmrdpe";
    case Tool::CardTransfer: return "fotoreel";
    }
    return {};
}

std::string ResolveToolPath(const std::string& name)
{
    if (name == "qpxframe") {
        std::string beside = platform::ProgramFolder() + "/" + name;
        if (access(beside.c_str(), X_OK) == 0) return beside;
    }
    return name;
}

bool RunTool(const std::string& name, QWidget* mainWindow, IShell& shell)
{
    std::string path = ResolveToolPath(name);
    char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
    // The tool gets no open file of ours (documents, cache locks, the port), only the standard
    // streams.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        shell.ShowMessage(MakeMessage(sid::kToolMissing, {name}));
        return false;
    }
    if (mainWindow) {
        mainWindow->hide();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    int status = 0;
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
