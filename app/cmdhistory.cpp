/*
 * Holds the installed history factory and the program's current history pointer;
 * CreateCommandHistory asks the factory first and falls back to an always-empty history when no
 * factory is installed or the factory returns null.
 */
#include "app/cmdhistory.h"

namespace {
CommandHistoryFactory& Factory()
{
    static CommandHistoryFactory factory;
    return factory;
}
ICommandHistory* g_current = nullptr;
}  // namespace

void SetCommandHistoryFactory(CommandHistoryFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<ICommandHistory> CreateCommandHistory(CKolajuDoc& doc)
{
    if (Factory())
        if (auto history = Factory()(doc)) return history;
    return std::make_unique<CEmptyCommandHistory>();
}

ICommandHistory* CurrentCommandHistory() { return g_current; }
void SetCurrentCommandHistory(ICommandHistory* history) { g_current = history; }
