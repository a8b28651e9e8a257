/*
 * Registers a factory for each picture panel under its dialog name. Each lambda makes a new panel
 * on every call, owned by the unique_ptr it returns.
 */
#include "ui/picturepanels/picturepanels.h"

#include <memory>

#include "ui/paneldialogs.h"
#include "ui/picturepanels/imagecorrectdlg.h"
#include "ui/picturepanels/imageselectdlg.h"
#include "ui/picturepanels/sealdlg.h"

void RegisterPicturePanels()
{
    RegisterPanelDialog("CImageSelectDlg", [] { return std::make_unique<CImageSelectDlg>(); });
    RegisterPanelDialog("CPaintSelectDlg", [] { return std::make_unique<CPaintSelectDlg>(); });
    RegisterPanelDialog("CImageCorrectDlg", [] { return std::make_unique<CImageCorrectDlg>(); });
    RegisterPanelDialog("CSealDlg", [] { return std::make_unique<CSealDlg>(); });
}
