// The program's command line:
//   kolaju                                  new document (start dialog)
//   kolaju FILE                             open FILE
//   kolaju /p FILE                          print FILE and end
//   kolaju /pt FILE PRINTER DRIVER PORT     the same (printer, driver and port are not used)
//   kolaju --help | --version
// "/p" and "/pt" (also "-p", "-pt", any letter case) are the only slash options, since every
// absolute path begins with "/"; "--" ends the options.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { New, Open, Print, PrintTo, Help, Version, Error };
    Action action = Action::New;
    std::string file;
    std::string printer, driver, port;
    bool showSplash = true;  // not when printing
    std::string error;       // for Action::Error: the argument at fault
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);  // args without the program name
