/*
 * Places a sheet on a printer page in device pixels and matches a sheet's printed size against
 * paper sizes. PlaceSheetOnPage either scales the sheet to dots at the printer's resolution and
 * centres it, or hands the printable area to PlaceRect with a contain or cover rule, and then
 * clips the result to the printable area. DefaultFit turns the page's physical pixels into
 * hundredths of a millimetre and chooses actual size only when SheetMatchesPaper finds the sheet's
 * size there, upright or turned, within one millimetre.
 */
#include "printing/printplacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "imaging/placement.h"
#include "imaging/sheetdraw.h"

namespace {

constexpr int kHundredthMmPerInch = 2540;
constexpr int kMatchTolerance = 100;  // one millimetre

int Scaled(int units, int dpi) { return int(std::lround(double(units) * dpi / kSheetUnitsPerInch)); }

}  // namespace

PrintPlacement PlaceSheetOnPage(const CRect& sheet, const PageMetrics& page, int dpi, PrintFit fit)
{
    PrintPlacement p;
    if (sheet.IsRectEmpty() || page.printableWidth <= 0 || page.printableHeight <= 0) return p;
    const CRect printable(0, 0, page.printableWidth - 1, page.printableHeight - 1);
    if (fit == PrintFit::ActualSize && dpi > 0) {
        // Rects are inclusive, so Width()+1 is the sheet's count of units; a tiny sheet still
        // keeps at least one dot.
        const int w = std::max(1, Scaled(sheet.Width() + 1, dpi)), h = std::max(1, Scaled(sheet.Height() + 1, dpi));
        int x = (page.printableWidth - w) / 2, y = (page.printableHeight - h) / 2;
        // When the sheet is too big for the printable area it is centred on the paper and then
        // shifted into printable coordinates: a width of 1687 on paper 1687 wide with offset 166
        // gives x = -166.
        if (w > page.printableWidth || h > page.printableHeight) {
            x = (page.physicalWidth - w) / 2 - page.offsetX;
            y = (page.physicalHeight - h) / 2 - page.offsetY;
        }
        p.placed = CRect(x, y, x + w - 1, y + h - 1);
    } else {
        const int rule = (fit == PrintFit::Fill ? kPlaceCover : kPlaceContain) | kPlaceCentre;
        p.placed = PlaceRect(sheet, printable, rule).placed;
    }
    p.visible = CRect(std::max(p.placed.left, 0), std::max(p.placed.top, 0), std::min(p.placed.right, printable.right),
                      std::min(p.placed.bottom, printable.bottom));
    // With no overlap, visible goes back to the canonical empty rect.
    if (!p.Shows()) p.visible = CRect(0, 0, -1, -1);
    return p;
}

CSize SheetSizeHundredthMm(const CRect& sheet)
{
    if (sheet.IsRectEmpty()) return {0, 0};
    auto mm = [](int units) { return int(std::lround(double(units) * kHundredthMmPerInch / kSheetUnitsPerInch)); };
    return {mm(sheet.Width() + 1), mm(sheet.Height() + 1)};
}

bool SheetMatchesPaper(const CRect& sheet, const PaperSize& paper)
{
    const CSize s = SheetSizeHundredthMm(sheet);
    if (s.cx <= 0 || paper.width <= 0) return false;
    auto near = [](int a, int b) { return std::abs(a - b) <= kMatchTolerance; };
    return (near(s.cx, paper.width) && near(s.cy, paper.length)) || (near(s.cx, paper.length) && near(s.cy, paper.width));
}

std::optional<std::size_t> FindPaperForSheet(const CRect& sheet, const std::vector<PaperSize>& papers)
{
    for (std::size_t i = 0; i < papers.size(); ++i)
        if (SheetMatchesPaper(sheet, papers[i])) return i;
    return std::nullopt;
}

int SheetOrientation(const CRect& sheet)
{
    return sheet.right - sheet.left < sheet.bottom - sheet.top ? kOrientationPortrait : kOrientationLandscape;
}

PrintFit DefaultFit(const CRect& sheet, const PageMetrics& page, int dpi)
{
    if (dpi <= 0 || page.physicalWidth <= 0) return PrintFit::Fit;
    // For example, 3508 px at 300 dpi gives 3508*2540/300 = 29701 hundredths of a mm.
    auto mm = [dpi](int px) { return int(std::lround(double(px) * kHundredthMmPerInch / dpi)); };
    const PaperSize paper{{}, {}, mm(page.physicalWidth), mm(page.physicalHeight)};
    return SheetMatchesPaper(sheet, paper) ? PrintFit::ActualSize : PrintFit::Fit;
}
