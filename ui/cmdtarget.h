// Command routing by numeric identifier. A target either performs a command (ui null) or tells
// its state (enabled, checked) through a CCmdUI; it returns whether it handles the command.
// The main window offers each command to the active view, the document, itself and the
// application in turn; a command nobody handles is disabled.
#pragma once

#include <optional>

class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_id(id) {}
    unsigned GetID() const { return m_id; }
    void Enable(bool on = true) { m_enabled = on; }
    void SetCheck(bool on = true) { m_checked = on; }
    bool IsEnabled() const { return m_enabled; }
    std::optional<bool> GetCheck() const { return m_checked; }

private:
    unsigned m_id;
    bool m_enabled = true;
    std::optional<bool> m_checked;
};

class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    virtual bool OnCmdMsg(unsigned id, CCmdUI* ui) = 0;
};
