/*
 * Implements the test object and the test panel. PanelObj makes one panel per command and stores
 * its value and name as properties. TestPanel builds its three controls at fixed places, and
 * RegisterTestPanels makes both dialog names create a TestPanel.
 */
#include "ui/tests/panel_fixture.h"

#include "app/properties.h"
#include "ui/paneldialogs.h"
#include "ui/winutil.h"

PanelObj::PanelObj(CKolajuDoc* doc, std::vector<std::string> commands, const std::string& dialog) : CObj(doc)
{
    // Each panel's caption is "Tab " followed by its command.
    for (const std::string& c : commands) m_list.Add(c, "Tab " + c, dialog);
}

bool PanelObj::LoadProperties(CProperties& p)
{
    CObj::LoadProperties(p);
    std::int32_t v = 0;
    p.GetInt("Value", v);
    value = v;
    // A missing name is read as empty.
    name = p.GetString("Name").value_or("");
    return true;
}

bool PanelObj::SaveProperties(CProperties& p)
{
    CObj::SaveProperties(p);
    p.AddInt("Value", value);
    p.AddString("Name", name);
    return true;
}

bool TestPanel::OnInitDialog()
{
    edit = new QLineEdit(this);
    SetCtrlId(edit, 2500);
    edit->setGeometry(10, 10, 150, 24);
    box = new QCheckBox("Box", this);
    SetCtrlId(box, 2501);
    box->setGeometry(10, 40, 150, 24);
    button = new QPushButton("Press", this);
    SetCtrlId(button, 2503);
    button->setGeometry(200, 10, 80, 24);
    return true;
}

void RegisterTestPanels()
{
    // Both dialog names create the same TestPanel class.
    RegisterPanelDialog("CTestDlg", [] { return std::make_unique<TestPanel>(); });
    RegisterPanelDialog("CTemplateDlg", [] { return std::make_unique<TestPanel>(); });
}

