/*
 * Turns the argument list into one CommandLine in two passes. The first pass sorts each argument
 * into an option or a plain parameter. The second checks that the chosen action has the number of
 * parameters it needs.
 */
#include "app/commandline.h"

#include "app/paths.h"

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine cl;
    // Returns a copy of cl marked as an error naming arg; each caller returns that copy at once.
    auto fail = [&cl](const std::string& arg) {
        cl.action = CommandLine::Action::Error;
        cl.error = arg;
        return cl;
    };
    std::vector<std::string> params;
    bool options = true;
    bool print = false, printTo = false;
    for (const std::string& a : args) {
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            // Help and version end parsing at once, whatever came before them; "kolaju a b --help"
            // still gives Help.
            cl.action = CommandLine::Action::Help;
            return cl;
        } else if (options && a == "--version") {
            cl.action = CommandLine::Action::Version;
            return cl;
        } else if (options && (EqualsNoCase(a, "/p") || EqualsNoCase(a, "-p"))) {
            print = true;
        } else if (options && (EqualsNoCase(a, "/pt") || EqualsNoCase(a, "-pt"))) {
            printTo = true;
        } else if (options && a.size() > 1 && a[0] == '-') {
            return fail(a);
        } else {
            params.push_back(a);
        }
    }
    // When both options appear, /pt wins: "/p /pt a b c d" gives PrintTo with file "a".
    if (printTo) {
        if (params.size() != 4) return fail("/pt");
        cl.action = CommandLine::Action::PrintTo;
        cl.file = params[0], cl.printer = params[1], cl.driver = params[2], cl.port = params[3];
    } else if (print) {
        if (params.size() != 1) return fail("/p");
        cl.action = CommandLine::Action::Print;
        cl.file = params[0];
    } else if (params.size() == 1) {
        cl.action = CommandLine::Action::Open;
        cl.file = params[0];
    } else if (params.size() > 1) {
        return fail(params[1]);
    }
    // The splash stays off for both print actions and on for every other action, including Error.
    cl.showSplash = !(print || printTo);
    return cl;
}
