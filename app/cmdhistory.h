// The document's undo history as the document sees it. The undo module provides the real
// history (its commands and the limit of eight) and installs its factory; until then the
// history is always empty.
#pragma once

#include <functional>
#include <memory>

class CKolajuDoc;

class ICommandHistory {
public:
    virtual ~ICommandHistory() = default;
    virtual void Clear() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
};

class CEmptyCommandHistory : public ICommandHistory {
public:
    void Clear() override {}
    bool CanUndo() const override { return false; }
    bool CanRedo() const override { return false; }
    bool Undo() override { return false; }
    bool Redo() override { return false; }
};

using CommandHistoryFactory = std::function<std::unique_ptr<ICommandHistory>(CKolajuDoc&)>;

void SetCommandHistoryFactory(CommandHistoryFactory factory);
std::unique_ptr<ICommandHistory> CreateCommandHistory(CKolajuDoc& doc);

// The program's current history: the one of the document made last (null when none).
ICommandHistory* CurrentCommandHistory();
void SetCurrentCommandHistory(ICommandHistory* history);
