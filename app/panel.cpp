/*
 * Declares panels, each with an id drawn from one atomic counter, and keeps them in an owning list
 * searched by command.
 */
#include "app/panel.h"

#include <atomic>

#include "app/paths.h"

namespace {
std::atomic<std::uint64_t> g_lastPanelId{0};
}

CPanel::CPanel(std::string command, std::string caption, std::string dialogName, int alternativePane)
    : m_command(std::move(command)), m_caption(std::move(caption)), m_dialogName(std::move(dialogName)),
      m_alternativePane(alternativePane), m_id(++g_lastPanelId)
{
}

CPanel& CPanelList::Add(std::string command, std::string caption, std::string dialogName, int alternativePane)
{
    // Each panel lives in its own allocation, so returned references survive the vector growing.
    m_panels.push_back(
        std::make_unique<CPanel>(std::move(command), std::move(caption), std::move(dialogName), alternativePane));
    return *m_panels.back();
}

CPanel* CPanelList::Find(std::string_view command) const
{
    for (const auto& p : m_panels)
        if (EqualsNoCase(p->GetCommand(), command)) return p.get();
    return nullptr;
}
