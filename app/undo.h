// Undo: the commands and the document's command history. Every change made through a control
// panel or the mask editor is a command: the creator makes it with its "before" state and
// calls Do; on success the command files itself into its history (Record), which keeps the
// most recent ones (32 unless the user's setting Settings\UndoSteps says otherwise). Each document owns one history (CKolajuDoc::GetHistory); the mask
// editor's commands derive from CCmd and are filed the same way.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/properties.h"

class CObj;
class CCmdHistory;
class IShell;

class CCmd {
public:
    // history null: the history of the most recently created document.
    explicit CCmd(CCmdHistory* history = nullptr);
    virtual ~CCmd() = default;
    CCmd(const CCmd&) = delete;
    CCmd& operator=(const CCmd&) = delete;

    // Performs the change; on success ends by calling Record.
    virtual bool Do() = 0;
    virtual bool Undo() = 0;
    // Do again, without filing the command a second time.
    virtual bool Redo();
    // Hands the command to its history (not while redoing); the history then owns it.
    virtual bool Record();

    CCmdHistory* GetHistory() const { return m_pHistory; }

protected:
    bool m_redoing = false;
    CCmdHistory* m_pHistory;
};

class CCmdHistory {
public:
    static constexpr std::size_t kDefaultLimit = 32;
    // Bounds of the user's setting: undo must reach back at least one step, and a mask
    // command holds a copy of its mask, so the history cannot grow without end.
    static constexpr std::size_t kMinLimit = 1;
    static constexpr std::size_t kMaxLimit = 1000;

    explicit CCmdHistory(std::size_t limit = kDefaultLimit);
    CCmdHistory(const CCmdHistory&) = delete;
    CCmdHistory& operator=(const CCmdHistory&) = delete;

    // Takes the command over: drops what could be redone, appends it, trims to the limit.
    void Add(CCmd* cmd);
    bool Undo();
    bool Redo();
    void Clear();
    bool CanUndo() const { return m_current > 0; }
    bool CanRedo() const { return m_current < m_commands.size(); }

    std::size_t size() const { return m_commands.size(); }
    std::size_t Limit() const { return m_limit; }
    std::size_t Current() const { return m_current; }
    bool Holds(const CCmd* cmd) const;

private:
    std::vector<std::unique_ptr<CCmd>> m_commands;  // oldest first
    std::size_t m_current = 0;
    std::size_t m_limit;
};

// The number of steps the user's history keeps: Settings\UndoSteps (dword, written back with
// 32 when missing), held within the bounds above.
std::size_t UndoLimitSetting();

// Runs a new command: Do, and on success the history keeps it. On failure the command is
// deleted and the shell beeps (when given). True when Do succeeded.
bool RunCommand(std::unique_ptr<CCmd> cmd, IShell* shell);

// Class identifiers returned by the commands that have one.
inline constexpr int kCmdClassProperty = 1;
inline constexpr int kCmdClassInvalidate = 2;

// A snapshot of an object's properties (and of the objects linked to it, such as a picture's
// frame): "before" is taken at construction, "after" by Do. Undo reloads "before".
class CCmdProperty : public CCmd {
public:
    explicit CCmdProperty(CObj* obj, CCmdHistory* history = nullptr);

    bool Do() override;
    bool Undo() override;
    virtual int GetClassId() const { return kCmdClassProperty; }

    // True when the object (and its linked objects) still have the "before" properties.
    bool IsUnchanged() const;

    CObj* GetObject() const { return m_pObj; }
    const CProperties& Before() const { return m_before; }
    const std::optional<CProperties>& After() const { return m_after; }

private:
    bool Perform(bool redoing);
    bool Restore();

    CObj* m_pObj;
    CProperties m_before;
    std::optional<CProperties> m_after;
    std::unique_ptr<CCmdProperty> m_nested;  // the next object of the link chain
};

// A quarter turn (angle 90 or 270) or a mirror of a picture. The picture object performs the
// turn; rotate(angle, mirror) calls its RotateMirror.
class CCmdRotate : public CCmd {
public:
    using RotateFn = std::function<bool(int angle, bool mirror)>;

    CCmdRotate(CObj* obj, int angle, bool mirror, RotateFn rotate, CCmdHistory* history = nullptr);

    bool Do() override;
    bool Undo() override;

private:
    CObj* m_pObj;
    int m_angle;
    bool m_mirror;
    RotateFn m_rotate;
};

// Empties its history (choosing another picture for a cut-out picture); cannot be undone.
class CCmdInvalidate : public CCmd {
public:
    explicit CCmdInvalidate(CCmdHistory* history = nullptr) : CCmd(history) {}

    bool Do() override;
    bool Undo() override { return false; }
    virtual int GetClassId() const { return kCmdClassInvalidate; }
};

// The program's current history: the one of the document made last (null when none).
CCmdHistory* CurrentCommandHistory();
void SetCurrentCommandHistory(CCmdHistory* history);
