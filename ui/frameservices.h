// What the control pane and its panels need of the main window.
#pragma once

#include <QString>

class CCmdUI;
class QKeyEvent;
class QWidget;

class IFrameServices {
public:
    virtual ~IFrameServices() = default;
    virtual void SetStatusText(const QString& text) = 0;
    // The command of the main window's shortcut table that a key press stands for (0: none
    // that anybody handles).
    virtual unsigned AcceleratorCommand(const QKeyEvent& key) = 0;
    // Performs a command as the main window does (menu, toolbar, shortcut).
    virtual void ExecuteCommand(unsigned id) = 0;
    // Shows view id (-1: the document view) in the right pane.
    virtual bool SwitchRightPane(int id) = 0;
    // Offers a command to the visible views of the document other than from.
    virtual bool RouteToOtherViews(const QWidget* from, unsigned id, CCmdUI* ui) = 0;
};
