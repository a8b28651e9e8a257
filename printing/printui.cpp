#include "printing/printui.h"

#include "printing/printdlgmodel.h"

namespace {

std::unique_ptr<IPrintUi>& Installed()
{
    static std::unique_ptr<IPrintUi> ui = std::make_unique<HeadlessPrintUi>();
    return ui;
}

}  // namespace

bool HeadlessPrintUi::RunPrintDialog(CPsPrint& settings, IShell& shell)
{
    CPsPrintDlgModel dialog(settings, shell);
    dialog.Refresh();
    dialog.Accept();
    return true;
}

IPrintUi& PrintUi() { return *Installed(); }

void SetPrintUi(std::unique_ptr<IPrintUi> ui) { Installed() = ui ? std::move(ui) : std::make_unique<HeadlessPrintUi>(); }
