/*
 * Keeps the undo history and the commands that change objects. A command takes its history at
 * construction, falling back to the program-wide current one. RunCommand calls Do, whose success
 * ends in Record handing the command to CCmdHistory::Add; the history's vector of unique_ptrs then
 * owns it and RunCommand releases its pointer. Undo and Redo move one position in that vector, and
 * Redo reruns Do with m_redoing set so the command is not filed twice. Property commands reload
 * saved snapshots along an object's link chain, while rotations call back into the picture.
 */
#include "app/undo.h"

#include <algorithm>

#include "app/obj.h"
#include "app/paths.h"
#include "app/shell.h"
#include "platform/registry.h"

namespace {
// Set by SetCurrentCommandHistory; a command made without a history reads it once, in its
// constructor.
CCmdHistory* g_current = nullptr;
}

CCmdHistory* CurrentCommandHistory() { return g_current; }
void SetCurrentCommandHistory(CCmdHistory* history) { g_current = history; }

CCmd::CCmd(CCmdHistory* history) : m_pHistory(history ? history : CurrentCommandHistory()) {}

bool CCmd::Redo()
{
    // While the flag is set, Record skips Add, so a rerun Do does not file the command again.
    m_redoing = true;
    bool ok = Do();
    m_redoing = false;
    return ok;
}

bool CCmd::Record()
{
    // Always reports success; ownership passes only when there is a history and the command is not
    // being redone.
    if (!m_redoing && m_pHistory) m_pHistory->Add(this);
    return true;
}

CCmdHistory::CCmdHistory(std::size_t limit) : m_limit(std::clamp(limit, kMinLimit, kMaxLimit)) {}

std::size_t UndoLimitSetting()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    return std::clamp<std::size_t>(ReadRegistryDword("Settings", "UndoSteps", CCmdHistory::kDefaultLimit),
                                   CCmdHistory::kMinLimit, CCmdHistory::kMaxLimit);
}

void CCmdHistory::Add(CCmd* cmd)
{
    // Holds keeps a command from being owned twice; a null command is ignored.
    if (!cmd || Holds(cmd)) return;
    // Destroys the undone commands past the position, since a new command means they can no longer
    // be redone.
    m_commands.erase(m_commands.begin() + std::ptrdiff_t(m_current), m_commands.end());
    m_commands.emplace_back(cmd);
    // Trims the oldest: with limit 8 and 9 commands the first is erased, and the position lands at
    // 8.
    if (m_commands.size() > m_limit)
        m_commands.erase(m_commands.begin(), m_commands.end() - std::ptrdiff_t(m_limit));
    m_current = m_commands.size();
}

bool CCmdHistory::Undo()
{
    if (m_current == 0) return false;
    // The position moves only when the command's Undo succeeds, so a failed undo leaves everything
    // where it was.
    if (!m_commands[m_current - 1]->Undo()) return false;
    --m_current;
    return true;
}

bool CCmdHistory::Redo()
{
    if (m_current >= m_commands.size()) return false;
    if (!m_commands[m_current]->Redo()) return false;
    ++m_current;
    return true;
}

void CCmdHistory::Clear()
{
    // Moved out first: a command's destructor may not see a half-cleared history.
    auto commands = std::move(m_commands);
    // A moved-from vector is valid but not surely empty, so clear makes it empty; the position is
    // reset before the local commands are destroyed at return.
    m_commands.clear();
    m_current = 0;
}

bool CCmdHistory::Holds(const CCmd* cmd) const
{
    return std::any_of(m_commands.begin(), m_commands.end(), [cmd](const auto& c) { return c.get() == cmd; });
}

bool RunCommand(std::unique_ptr<CCmd> cmd, IShell* shell)
{
    if (!cmd) return false;
    CCmdHistory* history = cmd->GetHistory();
    if (!cmd->Do()) {
        if (shell) shell->Beep();
        return false;
    }
    // Filed: the history owns it now. A command that did not file itself is done with.
    if (history && history->Holds(cmd.get())) cmd.release();
    return true;
}

CCmdProperty::CCmdProperty(CObj* obj, CCmdHistory* history) : CCmd(history), m_pObj(obj)
{
    if (!m_pObj) return;
    m_pObj->SaveProperties(m_before);
    // The nested command gets the history already resolved above and snapshots the rest of the
    // chain in turn; it is never run through RunCommand, so it is never filed.
    if (CObj* link = m_pObj->GetLink()) m_nested = std::make_unique<CCmdProperty>(link, m_pHistory);
}

namespace {

// Loads a snapshot the object saved itself, as it stands.
bool LoadSnapshot(CObj& obj, CProperties props)
{
    obj.SetRestoring(true);
    const bool ok = obj.LoadProperties(props);
    obj.SetRestoring(false);
    return ok;
}

}  // namespace

bool CCmdProperty::Perform(bool redoing)
{
    if (!m_pObj) return false;
    // Linked objects are handled first; if one fails, this object is not touched.
    if (m_nested && !m_nested->Perform(redoing)) return false;
    if (!redoing) {
        // First run: the after snapshot is the state the creator left, with no load and no change
        // notice.
        m_after.emplace();
        m_pObj->SaveProperties(*m_after);
        return true;
    }
    if (!m_after) return false;
    if (!LoadSnapshot(*m_pObj, *m_after)) return false;  // a copy: objects may consume what they read
    m_pObj->NotifyChanged();
    return true;
}

bool CCmdProperty::Do()
{
    if (!Perform(m_redoing)) return false;
    return Record();
}

bool CCmdProperty::Restore()
{
    if (!m_pObj) return false;
    if (!LoadSnapshot(*m_pObj, m_before)) return false;
    // The object is restored before its links, the reverse of Perform's order; a failing link
    // leaves this object restored but not notified.
    if (m_nested && !m_nested->Restore()) return false;
    m_pObj->NotifyChanged();
    return true;
}

bool CCmdProperty::Undo() { return Restore(); }

bool CCmdProperty::IsUnchanged() const
{
    if (!m_pObj) return true;
    CProperties now;
    m_pObj->SaveProperties(now);
    // The saved pairs are compared; the links are checked only when this object matches.
    if (now.Pairs() != m_before.Pairs()) return false;
    return !m_nested || m_nested->IsUnchanged();
}

CCmdRotate::CCmdRotate(CObj* obj, int angle, bool mirror, RotateFn rotate, CCmdHistory* history)
    : CCmd(history), m_pObj(obj), m_angle(angle), m_mirror(mirror), m_rotate(std::move(rotate))
{
}

bool CCmdRotate::Do()
{
    if (!m_pObj || !m_rotate || !m_rotate(m_angle, m_mirror)) return false;
    m_pObj->NotifyChanged();
    return Record();
}

bool CCmdRotate::Undo()
{
    // The opposite turn: 90 gives 270, 270 gives 90, and 0 stays 0, so a mirror undoes itself;
    // Undo never records.
    if (!m_pObj || !m_rotate || !m_rotate((360 - m_angle) % 360, m_mirror)) return false;
    m_pObj->NotifyChanged();
    return true;
}

bool CCmdInvalidate::Do()
{
    // Returns without Record, so the command is never filed and RunCommand deletes it.
    if (m_pHistory) m_pHistory->Clear();
    return true;
}
