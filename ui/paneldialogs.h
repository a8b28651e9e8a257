// The control panels' dialogs. Objects declare their panels by dialog name (app/panel.h); each
// module with panels registers a factory for each of its dialog names:
//   RegisterPanelDialog("CTextDlg", [] { return std::make_unique<CTextDlg>(); });
// The controller keeps a CPanelDialogs, which makes the dialog of a declared panel the first time
// the panel is shown and keeps it while the main window lives.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "platform/geometry.h"
#include "ui/ctldialog.h"

class CObj;
class CPanel;
class QWidget;

using PanelDialogFactory = std::function<std::unique_ptr<CCtlDialog>()>;

// Registers (or with an empty factory removes) the factory for a dialog name.
void RegisterPanelDialog(std::string_view dialogName, PanelDialogFactory factory);
std::unique_ptr<CCtlDialog> CreatePanelDialog(std::string_view dialogName);

class CPanelDialogs {
public:
    CPanelDialogs() = default;
    ~CPanelDialogs();
    CPanelDialogs(const CPanelDialogs&) = delete;
    CPanelDialogs& operator=(const CPanelDialogs&) = delete;

    // Makes the panel's dialog and its window (a child of parent) when needed, gives it the
    // object, activates it, moves it to rect above its siblings and shows it; false when the
    // dialog or its window cannot be made.
    bool Show(const CPanel& panel, QWidget* parent, const CRect& rect, CObj* obj);
    // Hides the dialog's window when it exists, deactivates the dialog and forgets the object.
    void Hide(const CPanel& panel);
    void Move(const CPanel& panel, const CRect& rect);
    // The panel's dialog, null until it has been made.
    CCtlDialog* Find(const CPanel& panel) const;
    // Destroys every dialog.
    void Clear();

private:
    // The dialogs are child windows of the control pane; should the pane go first, it takes
    // them along and the pointer is cleared.
    std::map<std::uint64_t, QPointer<CCtlDialog>> m_dialogs;
};
