#include "app/document.h"
#include "app/ids.h"
#include "app/printsettings.h"
#include "printing/printing.h"
#include "printing/printui.h"

namespace {

// Forwards to the user interface installed when the call is made, so documents made before
// RegisterPrintingUi() still show the windows.
class CurrentPrintUi : public IPrintUi {
public:
    bool RunPrintDialog(CPsPrint& settings, IShell& shell) override { return PrintUi().RunPrintDialog(settings, shell); }
    std::optional<PrintSetupChoice> RunPrintSetup(CPsPrint& settings) override
    {
        return PrintUi().RunPrintSetup(settings);
    }
    std::unique_ptr<IAbortDialog> CreateAbortDialog(const std::string& docName) override
    {
        return PrintUi().CreateAbortDialog(docName);
    }
    void EnableMainWindow(bool enable) override { PrintUi().EnableMainWindow(enable); }
    void ShowStatus(const std::string& text) override { PrintUi().ShowStatus(text); }
    sources::IUserPrompt& FloppyPrompt() override { return PrintUi().FloppyPrompt(); }
};

}  // namespace

void RegisterPrinting(std::shared_ptr<IPrinterSystem> system, FloppyWriter floppy)
{
    static CurrentPrintUi ui;
    SetPrintSettingsFactory([system = std::move(system), floppy = std::move(floppy)](CKolajuDoc& doc) {
        auto print = std::make_unique<CPsPrint>(*system, ui, floppy);
        print->SetSheet(&doc.GetSheet());
        SelectDocumentPrinter(*print);
        // The settings live inside the document, so the notice never outlives it.
        print->StartWatching([&doc] {
            doc.OnPrinterSettingsChanged();
            doc.UpdateAllViews(nullptr, DocChangeKind::Page);
        });
        return print;
    });
}

void RegisterPrinting() { RegisterPrinting(MakeCupsPrinterSystem(), MakeCameraFloppyWriter()); }
