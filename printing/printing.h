// The printing module's entry points for the program.
//
// The program calls RegisterPrinting() once at start-up, before the first document is made
// (that is, before CKolajuApp::InitInstance); every document then owns a CPsPrint on the
// system's printers. A program with windows also calls RegisterPrintingUi() (printing_ui)
// so that the print dialog, the print setup dialog and the abort dialog are shown.
#pragma once

#include <memory>

#include "printing/psprint.h"

// Every new document gets a CPsPrint on the system's printers (CUPS), with the camera floppy
// as the floppy print target.
void RegisterPrinting();
// The same on a given printer system and floppy target (tests).
void RegisterPrinting(std::shared_ptr<IPrinterSystem> system, FloppyWriter floppy);

// The camera floppy of the first 3.5-inch floppy drive as the floppy print target.
FloppyWriter MakeCameraFloppyWriter();
