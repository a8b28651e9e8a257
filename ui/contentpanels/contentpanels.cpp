/*
 * Registers a factory for each of the three content panels under its class name, so that the panel
 * machinery can create them by name.
 */
#include "ui/contentpanels/contentpanels.h"

#include <memory>

#include "ui/contentpanels/calendardlg.h"
#include "ui/contentpanels/clipartdlg.h"
#include "ui/contentpanels/textdlg.h"
#include "ui/paneldialogs.h"

void RegisterContentPanels()
{
    RegisterPanelDialog("CTextDlg", [] { return std::make_unique<CTextDlg>(); });
    RegisterPanelDialog("CClipArtDlg", [] { return std::make_unique<CClipArtDlg>(); });
    RegisterPanelDialog("CCalendarDlg", [] { return std::make_unique<CCalendarDlg>(); });
}
