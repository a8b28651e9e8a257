// Where the sheet lies on the printer's page: fitted into the printable area (the classic rule),
// filling it (for borderless photo paper) or at its actual size (a sheet unit is a dot of 306 per
// inch). The print command and the preview of the print dialog place the sheet with the same
// function, so that the preview shows what is printed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/printsettings.h"
#include "platform/geometry.h"

enum class PrintFit {
    Fit,         // the whole sheet inside the printable area, centred
    Fill,        // the printable area covered, centred; what overflows is cut
    ActualSize,  // one sheet unit = 1/306 inch
};

// One page placement, in device pixels with (0, 0) at the printable area's top-left corner.
struct PrintPlacement {
    CRect placed;   // the whole sheet (inclusive); may reach beyond the printable area
    CRect visible{0, 0, -1, -1};  // the part of it inside the printable area (inclusive)
    bool Shows() const { return visible.right >= visible.left && visible.bottom >= visible.top; }
};

// An actual-size sheet is centred on the printable area when it fits there, else on the paper:
// a sheet made for the paper (labels, photo paper) then lies on it exactly.
PrintPlacement PlaceSheetOnPage(const CRect& sheet, const PageMetrics& page, int dpi, PrintFit fit);

// A paper size a printer offers: its key, its name and its portrait size.
struct PaperSize {
    std::string key;      // the queue's page size key ("A4", "Letter", "w288h432"...)
    std::string name;     // what the user sees
    int width = 0;        // portrait, hundredths of a millimetre
    int length = 0;
};

// The sheet's printed size at actual size, in hundredths of a millimetre (width, height).
CSize SheetSizeHundredthMm(const CRect& sheet);
// Whether the sheet is made for the paper: its actual size is the paper's, upright or turned,
// within a millimetre.
bool SheetMatchesPaper(const CRect& sheet, const PaperSize& paper);
// The first paper of the list the sheet is made for.
std::optional<std::size_t> FindPaperForSheet(const CRect& sheet, const std::vector<PaperSize>& papers);
// The placement a sheet takes by itself: actual size when it is made for the page's paper,
// else fitted into the printable area.
PrintFit DefaultFit(const CRect& sheet, const PageMetrics& page, int dpi);
// The orientation a sheet prints in by itself: portrait when it is narrower than high.
int SheetOrientation(const CRect& sheet);
