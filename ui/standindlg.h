// Stands in for a control panel that this version does not have yet (the picture and content
// panels): it says so and lets the user change the object's caption, the text an empty place
// shows, as one undoable change. Registered under the panels' dialog names; a module that
// brings the real panel registers it after RegisterUiPanels and so replaces this one.
#pragma once

#include "ui/ctldialog.h"

class QLabel;
class QLineEdit;

class CStandInDlg : public CCtlDialog {
public:
    CStandInDlg() : CCtlDialog(0) {}
    QLineEdit* CaptionEdit() const { return m_caption; }

    // The dialog names of the panels this one stands in for.
    static const std::vector<const char*>& PanelNames();

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override;
    void OnObjectUpdate(IDocObserver* sender, const DocChange& change) override;

private:
    void Commit();

    QLabel* m_note = nullptr;
    QLineEdit* m_caption = nullptr;
};
