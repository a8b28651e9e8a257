// Panel declarations: which control panel edits an object kind in which step. The panel's
// dialog is named, not linked: the user interface registers a factory for each dialog name
// (RegisterPanelDialog("CImageSelectDlg", ...)), so the model needs no widget. Each object
// class keeps one CPanelList for all its objects, built on first use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

class CObj;
class IControlView;

// A control-panel dialog (the user interface's CCtlDialog).
class IPanelDialog {
public:
    virtual ~IPanelDialog() = default;
    // Creates the window as a child of the control view; false when it cannot.
    virtual bool CreateWindow(IControlView& view) = 0;
    virtual bool HasWindow() const = 0;
    virtual void SetObject(CObj* obj) = 0;  // null: forget the object
    virtual void Activate(bool active) = 0;
    virtual void MoveWindow(const CRect& rect, bool toTop) = 0;
    virtual void ShowWindow(bool show) = 0;
};

using PanelDialogFactory = std::function<std::unique_ptr<IPanelDialog>()>;

// Registers (or with an empty factory removes) the factory for a dialog name.
void RegisterPanelDialog(std::string_view dialogName, PanelDialogFactory factory);
std::unique_ptr<IPanelDialog> CreatePanelDialog(std::string_view dialogName);

class CPanel {
public:
    CPanel(std::string command, std::string caption, std::string dialogName, int alternativePane);

    const std::string& GetCommand() const { return m_command; }
    const std::string& GetCaption() const { return m_caption; }
    const std::string& GetDialogName() const { return m_dialogName; }
    int GetAlternativePane() const { return m_alternativePane; }
    IPanelDialog* GetDialog() const { return m_dialog.get(); }

    // Creates the dialog window when needed (false when that fails), gives it the object,
    // activates it, moves it to rect above its siblings and shows it.
    bool Show(IControlView& view, const CRect& rect, CObj* obj);
    // Hides the window when it exists, deactivates the dialog and forgets the object.
    void Hide();
    void Move(const CRect& rect);
    // Destroys the dialog (before the user interface goes away).
    void ReleaseDialog() { m_dialog.reset(); }

private:
    std::string m_command;
    std::string m_caption;
    std::string m_dialogName;
    int m_alternativePane;
    std::unique_ptr<IPanelDialog> m_dialog;
};

class CPanelList {
public:
    CPanelList();
    ~CPanelList();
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

    // Destroys the dialogs of every panel list; the user interface calls it before its
    // windows go away, since the lists themselves live until program end.
    static void ReleaseAllDialogs();

private:
    std::vector<std::unique_ptr<CPanel>> m_panels;
};
