// The main window's command tables: menu 128, toolbar 128 and accelerator table 128 (whose
// Spanish form uses other letters for new, open, print and save), and the registry of command
// handlers that modules outside the windows add (for instance the thumbnail cache settings).
#pragma once

#include <QKeySequence>
#include <QList>
#include <functional>
#include <string>
#include <vector>

struct MenuEntry {
    enum Kind { Item, Separator, Submenu, RecentFiles };
    Kind kind = Item;
    unsigned id = 0;      // command
    unsigned label = 0;   // string identifier of the text (0: text below)
    const char* text = nullptr;
    bool checkable = false;
    std::vector<MenuEntry> children;
};

std::vector<MenuEntry> MainMenu();
// Toolbar buttons in order; 0 stands for a separator.
std::vector<unsigned> ToolbarCommands();

struct Accelerator {
    QKeySequence key;
    unsigned id;
};
// The shortcut table for a language ("es" has its own letters).
std::vector<Accelerator> AcceleratorTable(const std::string& language);
// The keys of a command in the current language's table, in table order.
QList<QKeySequence> ShortcutsOf(unsigned id);

// Handlers of commands that other modules provide.
struct CommandHandler {
    std::function<void()> run;
    std::function<bool()> enabled;  // empty: always enabled
};
void RegisterCommandHandler(unsigned id, CommandHandler handler);
const CommandHandler* FindCommandHandler(unsigned id);
