/*
 * Keeps the single installed factory and makes each document's settings with it, or else a
 * CNoPrinterSettings.
 */
#include "app/printsettings.h"

namespace {
PrintSettingsFactory& Factory()
{
    static PrintSettingsFactory factory;
    return factory;
}
}  // namespace

bool HasPageMetrics(const IPrintSettings& settings)
{
    // Floppy-print mode still reads metrics without a printer.
    if (settings.IsNoPrinter() && !settings.IsFloppyPrint()) return false;
    return settings.GetPageMetrics().physicalWidth != 0;
}

void SetPrintSettingsFactory(PrintSettingsFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IPrintSettings> CreatePrintSettings(CKolajuDoc& doc)
{
    // A factory that returns null also falls back.
    if (Factory())
        if (auto settings = Factory()(doc)) return settings;
    return std::make_unique<CNoPrinterSettings>();
}
