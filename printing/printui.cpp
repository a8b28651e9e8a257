/*
 * Holds the process's print interface, which is headless until SetPrintUi installs another. The
 * headless form refreshes the print dialog model and accepts it as it opens, and it writes status
 * lines to standard output.
 */
#include "printing/printui.h"

#include <iostream>

#include "printing/printdlgmodel.h"
#include "sources/userprompt.h"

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

void HeadlessPrintUi::ShowStatus(const std::string& text) { std::cout << text << std::endl; }

sources::IUserPrompt& HeadlessPrintUi::FloppyPrompt() { return sources::DefaultPrompt(); }

IPrintUi& PrintUi() { return *Installed(); }

// A null interface brings back the headless one, so PrintUi() always has an interface to return.
void SetPrintUi(std::unique_ptr<IPrintUi> ui) { Installed() = ui ? std::move(ui) : std::make_unique<HeadlessPrintUi>(); }
