/*
 * Keeps a registry from dialog name to factory, and a per-panel store of dialogs made on demand.
 * The registry is a function-local static, built on its first use. CPanelDialogs creates a panel's
 * dialog through the registry on first Show, keys it by panel id, and holds it through QPointer so
 * the entry reads null once Qt has destroyed the window.
 */
#include "ui/paneldialogs.h"

#include <string>

#include "app/panel.h"

namespace {

std::map<std::string, PanelDialogFactory, std::less<>>& DialogFactories()
{
    // std::less<> lets find take a string_view without building a std::string.
    static std::map<std::string, PanelDialogFactory, std::less<>> factories;
    return factories;
}

}  // namespace

void RegisterPanelDialog(std::string_view dialogName, PanelDialogFactory factory)
{
    // Registering a name again replaces its factory; an empty factory removes the name.
    if (factory) DialogFactories()[std::string(dialogName)] = std::move(factory);
    else if (auto it = DialogFactories().find(dialogName); it != DialogFactories().end()) DialogFactories().erase(it);
}

std::unique_ptr<CCtlDialog> CreatePanelDialog(std::string_view dialogName)
{
    auto it = DialogFactories().find(dialogName);
    return it == DialogFactories().end() ? nullptr : it->second();
}

CPanelDialogs::~CPanelDialogs() { Clear(); }

void CPanelDialogs::Clear()
{
    // The map is emptied before deleting, so nothing can find a dialog that is going away; entries
    // Qt already cleared are null, and deleting null does nothing.
    auto dialogs = std::move(m_dialogs);
    m_dialogs.clear();
    for (auto& entry : dialogs) delete entry.second.data();
}

CCtlDialog* CPanelDialogs::Find(const CPanel& panel) const
{
    auto it = m_dialogs.find(panel.GetId());
    return it == m_dialogs.end() ? nullptr : it->second.data();
}

bool CPanelDialogs::Show(const CPanel& panel, QWidget* parent, const CRect& rect, CObj* obj)
{
    CCtlDialog* dialog = Find(panel);
    if (!dialog) {
        std::unique_ptr<CCtlDialog> made = CreatePanelDialog(panel.GetDialogName());
        if (!made) return false;
        // Ownership passes from the unique_ptr to the map; only Clear deletes it.
        dialog = made.release();
        m_dialogs[panel.GetId()] = dialog;
    }
    // The window is made on first show; when Create fails, the dialog stays stored and a later
    // Show tries again.
    if (!dialog->HasWindow() && !dialog->Create(parent)) return false;
    dialog->SetObject(obj);
    dialog->Activate(true);
    dialog->MoveWindow(rect, true);
    dialog->ShowWindow(true);
    return true;
}

void CPanelDialogs::Hide(const CPanel& panel)
{
    CCtlDialog* dialog = Find(panel);
    if (!dialog) return;
    // Hidden and deactivated before the object is dropped.
    if (dialog->HasWindow()) dialog->ShowWindow(false);
    dialog->Activate(false);
    dialog->SetObject(nullptr);
}

void CPanelDialogs::Move(const CPanel& panel, const CRect& rect)
{
    if (CCtlDialog* dialog = Find(panel); dialog && dialog->HasWindow()) dialog->MoveWindow(rect, false);
}
