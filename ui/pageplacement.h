// Where the sheet lies on the printer's paper and how the view shows it: the paper, printable
// and reference rectangles from the page metrics, the page placement for fit-to-window and
// fixed zooms, and the zoom steps. Rectangles here are inclusive, as sheet rectangles are.
#pragma once

#include <optional>

#include "app/printsettings.h"
#include "platform/geometry.h"

struct PageRects {
    CRect paper;      // Q
    CRect printable;  // R
    CRect reference;  // F: its width turns a scale into the shown percentage
};

// hasPage: page metrics are available (a printer is installed or floppy print mode is on, and
// the paper width is not 0).
PageRects ComputePageRects(const PageMetrics& metrics, bool hasPage, const CRect& sheet);

struct PagePlacement {
    CRect area;  // A: the sheet's printable area
    CRect page;  // P: the paper
    int num = 1, den = 1;
    int percent = 0;  // fit mode: the percentage at which the sheet is shown
};

// window: the target in fit mode (inclusive; empty for a fixed zoom). sheetFollowsPage and
// sheet are the document's. Nothing when the page cannot be placed.
std::optional<PagePlacement> PlacePage(const PageRects& rects, const CRect& window, bool sheetFollowsPage,
                                       const CRect& sheet);

struct Zoom {
    int num;
    int den;
    friend bool operator==(const Zoom&, const Zoom&) = default;
};

// The next zoom step from a percentage, or nothing (the view beeps) at either end.
std::optional<Zoom> ZoomInFrom(int percent);
std::optional<Zoom> ZoomOutFrom(int percent);
// The fixed zoom of a zoom command (32780..32787), or nothing.
std::optional<Zoom> ZoomOfCommand(unsigned id);

// Inclusive extents, held within the int range (a sheet read from a file may span all of it).
inline int InclusiveExtent(int low, int high)
{
    const long long e = (long long)high - low + 1;
    return e > 0x7FFFFFFF ? 0x7FFFFFFF : e < -0x7FFFFFFF ? -0x7FFFFFFF : int(e);
}
inline int InclusiveWidth(const CRect& r) { return InclusiveExtent(r.left, r.right); }
inline int InclusiveHeight(const CRect& r) { return InclusiveExtent(r.top, r.bottom); }
