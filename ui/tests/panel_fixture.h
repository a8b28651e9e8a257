// A test object with panels and a test panel: the panel has a text field (2500), a check
// box (2501) and a push button (2503) and counts its activations.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "app/obj.h"
#include "app/panel.h"
#include "ui/ctldialog.h"

class PanelObj : public CObj {
public:
    // One panel per command, all of one dialog.
    PanelObj(CKolajuDoc* doc, std::vector<std::string> commands, const std::string& dialog = "CTestDlg");
    CPanelList* GetPanels() override { return m_list.empty() ? nullptr : &m_list; }
    bool IsEmpty() override { return false; }
    bool LoadProperties(CProperties& p) override;
    bool SaveProperties(CProperties& p) override;

    int value = 0;
    std::string name;

private:
    CPanelList m_list;
};

class TestPanel : public CCtlDialog {
public:
    TestPanel() : CCtlDialog(9000) {}
    QLineEdit* edit = nullptr;
    QCheckBox* box = nullptr;
    QPushButton* button = nullptr;
    int activations = 0;

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override
    {
        ++activations;
        return true;
    }
};

// Registers "CTestDlg" and, standing in for the template panel, "CTemplateDlg".
void RegisterTestPanels();
