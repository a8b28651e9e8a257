// Panel declarations: which control panel edits an object kind in which step. The panel's
// dialog is named, not linked: the windows keep a dialog for each declared panel, made by the
// factory registered for its name (ui/paneldialogs.h), so the model needs no widget. Each object
// class keeps one CPanelList for all its objects, built on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CPanel {
public:
    CPanel(std::string command, std::string caption, std::string dialogName, int alternativePane);
    CPanel(const CPanel&) = delete;
    CPanel& operator=(const CPanel&) = delete;

    const std::string& GetCommand() const { return m_command; }
    const std::string& GetCaption() const { return m_caption; }
    const std::string& GetDialogName() const { return m_dialogName; }
    int GetAlternativePane() const { return m_alternativePane; }
    // Unique for the program's run, never reused: the windows keep a panel's dialog by it.
    std::uint64_t GetId() const { return m_id; }

private:
    std::string m_command;
    std::string m_caption;
    std::string m_dialogName;
    int m_alternativePane;
    std::uint64_t m_id;
};

class CPanelList {
public:
    CPanelList() = default;
    CPanelList(const CPanelList&) = delete;
    CPanelList& operator=(const CPanelList&) = delete;

    CPanel& Add(std::string command, std::string caption, std::string dialogName, int alternativePane = -1);
    std::size_t size() const { return m_panels.size(); }
    bool empty() const { return m_panels.empty(); }
    CPanel& operator[](std::size_t i) const { return *m_panels[i]; }
    auto begin() const { return m_panels.begin(); }
    auto end() const { return m_panels.end(); }
    // The panel whose command equals command without regard to case, or null.
    CPanel* Find(std::string_view command) const;

private:
    std::vector<std::unique_ptr<CPanel>> m_panels;
};
