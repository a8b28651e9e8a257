// The printing module's entry points for the program.
//
// The program calls RegisterPrinting() once at start-up, before the first document is made
// (that is, before CKolajuApp::InitInstance); every document then owns a CPsPrint on the
// system's printers. A program with windows also calls RegisterPrintingUi() (printing_ui)
// so that the print dialog, the print setup dialog and the abort dialog are shown.
//
// Linux form of the print dialog: the printer is chosen among the print service's queues and
// the paper among the queue's page sizes in the dialog itself, with the orientation (automatic:
// the sheet's) and the placement of the sheet (fit into the printable area, fill it, or actual
// size at 306 sheet units per inch) beside a preview of the page; they take effect on Print.
// The print setup command shows the same choices in a "Page Setup" dialog. A sheet whose
// actual size is one of the queue's papers takes that paper and prints at actual size until the
// user chooses otherwise, so templates made for A4, Letter, photo paper, postcards or label
// sheets print with their own margins.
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
