#include "ui/panels.h"

#include <memory>

#include "app/panel.h"
#include "ui/standindlg.h"

void RegisterUiPanels()
{
    for (const char* name : CStandInDlg::PanelNames())
        RegisterPanelDialog(name, [] { return std::make_unique<CStandInDlg>(); });
}
