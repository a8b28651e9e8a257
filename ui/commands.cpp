/*
 * Builds the main window's command tables as plain data: a nested menu tree, a flat toolbar list
 * and a key-to-command table picked by language. Menu leaves carry a command identifier and either
 * a string identifier or literal text. ShortcutsOf rebuilds the table for the current language on
 * each call and gathers every key bound to one command. A process-wide map keyed by command
 * identifier holds the handlers other modules register. Registering a handler whose run function
 * is empty removes that command's entry instead of storing it.
 */
#include "ui/commands.h"

#include <map>

#include "resources/strings.h"
#include "ui/uiids.h"

std::vector<MenuEntry> MainMenu()
{
    using E = MenuEntry;
    // Entries built here take their text from a string identifier and leave the literal text null;
    // they are not checkable unless asked.
    auto item = [](unsigned id, unsigned label, bool check = false) { return E{E::Item, id, label, nullptr, check, {}}; };
    // Zoom entries are the reverse: label 0 with literal percentage text, and they are always
    // checkable.
    auto zoom = [](unsigned id, const char* text) { return E{E::Item, id, 0, text, true, {}}; };
    // One separator value, copied into each place it appears.
    const E sep{E::Separator, 0, 0, nullptr, false, {}};
    // Top-level and nested submenus carry id 0; only leaves carry commands. The recent-files entry
    // carries only kCmdFileMru1 and no text of its own.
    return {
        {E::Submenu, 0, sid::kMenuFile, nullptr, false,
         {item(ids::kCmdFileNew, 12810), item(ids::kCmdFileOpen, 12811), item(ids::kCmdFileSave, 12812),
          item(ids::kCmdFileSaveAs, 12813), item(ids::kCmdExportImage, 12814), sep, item(ids::kCmdPrint, 12815),
          item(ids::kCmdPrintSetup, 12816), sep, E{E::RecentFiles, ids::kCmdFileMru1, 0, nullptr, false, {}}, sep,
          item(ids::kCmdAppExit, 12817)}},
        {E::Submenu, 0, sid::kMenuEdit, nullptr, false,
         {item(ids::kCmdUndo, 12820), item(ids::kCmdRedo, 12821), sep, item(ids::kCmdNextStep, 12822),
          item(ids::kCmdPrevStep, 12823), item(ids::kCmdFirstStep, 12824)}},
        {E::Submenu, 0, sid::kMenuView, nullptr, false,
         {item(ids::kCmdViewToolbar, 12830, true), item(ids::kCmdViewGuideBar, 12831, true),
          item(ids::kCmdViewStatusBar, 12832, true), sep, item(ids::kCmdToggleStartDialog, 12833, true), sep,
          {E::Submenu, 0, sid::kMenuZoom, nullptr, false,
           {zoom(ids::kCmdZoom400, "400%"), zoom(ids::kCmdZoom200, "200%"), zoom(ids::kCmdZoom150, "150%"),
            zoom(ids::kCmdZoom100, "100%"), zoom(ids::kCmdZoom66, "66%"), zoom(ids::kCmdZoom50, "50%"),
            zoom(ids::kCmdZoom25, "25%"), sep, item(ids::kCmdZoomFit, 12834, true)}}}},
        {E::Submenu, 0, sid::kMenuTools, nullptr, false,
         {item(ids::kCmdCaptureTool, 12840), item(ids::kCmdFrameTool, 12841), sep, item(ids::kCmdPrintOrderTool, 12842),
          item(ids::kCmdCardTransferTool, 12843), sep, item(ids::kCmdCacheSettings, 12844)}},
        {E::Submenu, 0, sid::kMenuHelp, nullptr, false, {item(ids::kCmdHelpTopics, 12850), item(ids::kCmdAbout, 12851)}},
    };
}

std::vector<unsigned> ToolbarCommands()
{
    // The zeros split the buttons into four groups: file and print, undo and redo, zoom, and the
    // two tools.
    return {ids::kCmdFileNew, ids::kCmdFileOpen, ids::kCmdFileSave, ids::kCmdPrint, 0, ids::kCmdUndo, ids::kCmdRedo, 0,
            ids::kCmdZoomIn, ids::kCmdZoomOut, 0, ids::kCmdCaptureTool, ids::kCmdFrameTool};
}

std::vector<Accelerator> AcceleratorTable(const std::string& language)
{
    // Only the exact code "es" switches the letters for open, print and save; every other language
    // gets O, P and S.
    bool es = language == "es";
    // Undo, redo and the two step moves each have two keys here. ShortcutsOf keeps this order, so
    // undo lists Alt+Backspace before Ctrl+Z.
    return {
        {QKeySequence(Qt::CTRL | Qt::Key_N), ids::kCmdFileNew},
        {QKeySequence(Qt::CTRL | (es ? Qt::Key_A : Qt::Key_O)), ids::kCmdFileOpen},
        {QKeySequence(Qt::CTRL | (es ? Qt::Key_I : Qt::Key_P)), ids::kCmdPrint},
        {QKeySequence(Qt::CTRL | (es ? Qt::Key_G : Qt::Key_S)), ids::kCmdFileSave},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), ids::kCmdUndo},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ids::kCmdEditCut},
        {QKeySequence(Qt::Key_F1), ids::kCmdHelpTopics},
        {QKeySequence(Qt::SHIFT | Qt::Key_F1), ids::kCmdContextHelp},
        {QKeySequence(Qt::Key_F6), ids::kCmdNextPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), ids::kCmdPrevPane},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), ids::kCmdEditCopy},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ids::kCmdEditPaste},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), ids::kCmdRedo},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), ids::kCmdUndo},
        // The key other desktop programs use for redo.
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), ids::kCmdRedo},
        // Step moves: keys that no thumbnail grid, list or text field uses for itself.
        {QKeySequence(Qt::ALT | Qt::Key_Right), ids::kCmdNextStep},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), ids::kCmdNextStep},
        {QKeySequence(Qt::ALT | Qt::Key_Left), ids::kCmdPrevStep},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), ids::kCmdPrevStep},
        {QKeySequence(Qt::ALT | Qt::Key_Home), ids::kCmdFirstStep},
    };
}

QList<QKeySequence> ShortcutsOf(unsigned id)
{
    QList<QKeySequence> keys;
    // The table is built again on each call, so a change of current language shows in the next
    // result.
    for (const Accelerator& a : AcceleratorTable(resources::CurrentLanguage()))
        if (a.id == id) keys.append(a.key);
    return keys;
}

namespace {
std::map<unsigned, CommandHandler>& Handlers()
{
    // A function-local static is constructed on first use, so a registration made during another
    // file's static initialisation still finds the map.
    static std::map<unsigned, CommandHandler> handlers;
    return handlers;
}
}  // namespace

void RegisterCommandHandler(unsigned id, CommandHandler handler)
{
    // Registering an id again replaces its handler.
    if (handler.run) Handlers()[id] = std::move(handler);
    else Handlers().erase(id);
}

const CommandHandler* FindCommandHandler(unsigned id)
{
    auto it = Handlers().find(id);
    // The pointer stays valid until that id is erased; inserting other ids does not move existing
    // map entries.
    return it == Handlers().end() ? nullptr : &it->second;
}
