#include "app/panel.h"

#include <algorithm>
#include <map>

#include "app/paths.h"

namespace {

std::map<std::string, PanelDialogFactory>& DialogFactories()
{
    static std::map<std::string, PanelDialogFactory> factories;
    return factories;
}

std::vector<CPanelList*>& AllLists()
{
    static std::vector<CPanelList*> lists;
    return lists;
}

}  // namespace

void RegisterPanelDialog(std::string_view dialogName, PanelDialogFactory factory)
{
    if (factory) DialogFactories()[std::string(dialogName)] = std::move(factory);
    else DialogFactories().erase(std::string(dialogName));
}

std::unique_ptr<IPanelDialog> CreatePanelDialog(std::string_view dialogName)
{
    auto it = DialogFactories().find(std::string(dialogName));
    return it == DialogFactories().end() ? nullptr : it->second();
}

CPanel::CPanel(std::string command, std::string caption, std::string dialogName, int alternativePane)
    : m_command(std::move(command)), m_caption(std::move(caption)), m_dialogName(std::move(dialogName)),
      m_alternativePane(alternativePane)
{
}

bool CPanel::Show(IControlView& view, const CRect& rect, CObj* obj)
{
    if (!m_dialog) m_dialog = CreatePanelDialog(m_dialogName);
    if (!m_dialog) return false;
    if (!m_dialog->HasWindow() && !m_dialog->CreateWindow(view)) return false;
    m_dialog->SetObject(obj);
    m_dialog->Activate(true);
    m_dialog->MoveWindow(rect, true);
    m_dialog->ShowWindow(true);
    return true;
}

void CPanel::Hide()
{
    if (!m_dialog) return;
    if (m_dialog->HasWindow()) m_dialog->ShowWindow(false);
    m_dialog->Activate(false);
    m_dialog->SetObject(nullptr);
}

void CPanel::Move(const CRect& rect)
{
    if (m_dialog && m_dialog->HasWindow()) m_dialog->MoveWindow(rect, false);
}

CPanelList::CPanelList() { AllLists().push_back(this); }

CPanelList::~CPanelList()
{
    auto& lists = AllLists();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

CPanel& CPanelList::Add(std::string command, std::string caption, std::string dialogName, int alternativePane)
{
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

void CPanelList::ReleaseAllDialogs()
{
    for (CPanelList* list : AllLists())
        for (const auto& p : list->m_panels) p->ReleaseDialog();
}
