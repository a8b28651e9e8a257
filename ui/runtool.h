// Starting the companion programs: the capture program, our frame replacement program, the
// camera print-order program and the card-printer transfer program. Each is started by name
// (found on PATH; qpxframe beside this program first), with no arguments, and waited for while
// the main window is hidden.
#pragma once

#include <string>

#include "app/appui.h"

class QWidget;
class IShell;

std::string ToolProgramName(Tool tool);
// The file to start: for our own frame program the one beside this program when it is there.
std::string ResolveToolPath(const std::string& name);
// Starts the program and waits for it; the main window (may be null) is hidden meanwhile.
// A program that cannot be started is reported to the user. False when it did not start.
bool RunTool(const std::string& name, QWidget* mainWindow, IShell& shell);
