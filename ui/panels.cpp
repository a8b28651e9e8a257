#include "ui/panels.h"

#include <memory>

#include "ui/paneldialogs.h"
#include "ui/standindlg.h"
#include "ui/templatedlg.h"

void RegisterUiPanels()
{
    for (const char* name : CStandInDlg::PanelNames())
        RegisterPanelDialog(name, [] { return std::make_unique<CStandInDlg>(); });
    RegisterPanelDialog("CTemplateDlg", [] { return std::make_unique<CTemplateDlg>(); });
}
