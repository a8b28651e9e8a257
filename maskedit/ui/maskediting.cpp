/*
 * Registers the transparency panel under its dialog name and a mask view factory, which makes a
 * CPaintView for a document and hands it the activity check.
 */
#include "maskedit/ui/maskediting.h"

#include <memory>

#include "maskedit/ui/paintview.h"
#include "maskedit/ui/transparentdlg.h"
#include "ui/mainframe.h"
#include "ui/paneldialogs.h"

void RegisterMaskEditing(std::function<bool()> applicationActive)
{
    RegisterPanelDialog("CImageTransparentDlg", [] { return std::make_unique<CImageTransparentDlg>(); });
    SetMaskViewFactory([applicationActive](CKolajuDoc& doc) {
        auto* view = new CPaintView(&doc);
        view->isApplicationActive = applicationActive;
        return static_cast<QWidget*>(view);
    });
}
