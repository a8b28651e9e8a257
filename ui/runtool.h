// Starting the companion programs: our capture program (qpxcap) and frame replacement program
// (qpxframe), the camera print-order program (kmrdpe) and the card-printer transfer program
// (fotoreel). Each is looked for beside this program first, then on PATH, and started with no
// arguments and waited for while the main window is hidden. A tool that is found nowhere is not
// offered.
#pragma once

#include <string>

#include "app/appuiinterface.h"

class QWidget;
class IShell;

std::string ToolProgramName(Tool tool);
// The tool a command starts (32804, 32805, 32841, 32842); false for other commands.
bool ToolOfCommand(unsigned id, Tool& tool);
// The file to start: the program of that name beside this one, else the first one on PATH;
// empty when there is none.
std::string ResolveToolPath(const std::string& name);
bool IsToolAvailable(Tool tool);
// Starts the program and waits for it; the main window (may be null) is hidden meanwhile.
// A program that cannot be started is reported to the user. False when it did not start.
bool RunTool(const std::string& name, QWidget* mainWindow, IShell& shell);
