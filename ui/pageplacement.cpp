/*
 * Derives the paper, printable and reference rectangles from the page metrics, then places them
 * for display. PlacePage has two modes. In fit mode the paper is scaled into the window, and the
 * printable area and shown percentage follow from that scale. Otherwise the rectangles are given
 * in sheet coordinates, scaled or unchanged. The zoom tables map percentages and commands to fixed
 * fractions.
 */
#include "ui/pageplacement.h"

#include <algorithm>

#include "imaging/placement.h"
#include "ui/uiids.h"

PageRects ComputePageRects(const PageMetrics& m, bool hasPage, const CRect& sheet)
{
    // A zero paper width counts as having no page, and all three rectangles become the sheet.
    if (!hasPage || m.physicalWidth == 0) return {sheet, sheet, sheet};
    PageRects r;
    // Inclusive: a 100-unit width ends at 99.
    r.paper = CRect(0, 0, m.physicalWidth - 1, m.physicalHeight - 1);
    r.printable = CRect(m.offsetX, m.offsetY, m.offsetX + m.printableWidth - 1, m.offsetY + m.printableHeight - 1);
    // With an empty sheet, the reference is the printable size placed at the origin.
    r.reference = sheet.IsRectEmpty() ? CRect(0, 0, m.printableWidth - 1, m.printableHeight - 1) : sheet;
    return r;
}

namespace {

// A very tall or very wide picture sheet scales the page by a large factor: coordinates are
// held within +-2^30, like mapped ones.
int Clamp(long long v) { return int(std::clamp(v, -(1LL << 30), 1LL << 30)); }

// Scales the corner and the extent separately, so the right edge is the scaled left plus the
// scaled width: (10, ..., 19, ...) at 1/2 gives left 5 and right 5 + 9 / 2 = 9.
CRect Scale(const CRect& r, int num, int den)
{
    const long long l = (long long)r.left * num / den, t = (long long)r.top * num / den;
    return CRect(Clamp(l), Clamp(t), Clamp(l + ((long long)r.right - r.left) * num / den),
                 Clamp(t + ((long long)r.bottom - r.top) * num / den));
}

}  // namespace

std::optional<PagePlacement> PlacePage(const PageRects& rects, const CRect& window, bool sheetFollowsPage,
                                       const CRect& sheet)
{
    PagePlacement out;
    const CRect& Q = rects.paper;
    const CRect& R = rects.printable;
    if (!window.IsRectEmpty()) {
        CRect target(0, 0, window.right - window.left, window.bottom - window.top);
        // The paper is fitted whole and centred in a window-sized target at 0,0, then moved to the
        // window's position; a zero denominator means it could not be placed.
        Placement placed = PlaceRect(Q, target, kPlaceContain | kPlaceCentre);
        if (placed.den == 0) return std::nullopt;
        out.num = placed.num;
        out.den = placed.den;
        out.page = placed.placed;
        out.page.OffsetRect(window.left, window.top);
        long long w = (long long)InclusiveWidth(R) * out.num / out.den;
        long long h = (long long)InclusiveHeight(R) * out.num / out.den;
        // The printable rectangle is scaled by the same fraction and offset from the placed
        // paper's corner.
        int x = int((long long)R.left * out.num / out.den) + out.page.left;
        int y = int((long long)R.top * out.num / out.den) + out.page.top;
        out.area = CRect(x, y, x + int(w) - 1, y + int(h) - 1);
        int fw = InclusiveWidth(rects.reference);
        // The scale percentage is truncated before it is weighted by printable against reference
        // width: at 1/3, 100 / 3 = 33, times 800 / 800 stays 33.
        out.percent = fw > 0 ? Clamp((long long)out.num * 100 / out.den * InclusiveWidth(R) / fw) : 0;
        return out;
    }
    if (sheetFollowsPage) {
        // The printable area is scaled to cover the sheet; only the fraction of this placement is
        // used, and both rectangles keep their scaled origins.
        Placement placed = PlaceRect(R, sheet, kPlaceCover | kPlaceCentre);
        if (placed.den == 0) return std::nullopt;
        out.num = placed.num;
        out.den = placed.den;
        out.area = Scale(R, out.num, out.den);
        out.page = Scale(Q, out.num, out.den);
    } else {
        out.area = R;
        out.page = Q;
    }
    return out;
}

std::optional<Zoom> ZoomInFrom(int p)
{
    // Each band steps to the next larger fixed zoom, e.g. 120 gives 3/2; from 66 to 99 the step is
    // 1/1, so 75 is skipped. 400 or more has nothing larger.
    if (p >= 400) return std::nullopt;
    if (p >= 200) return Zoom{4, 1};
    if (p >= 150) return Zoom{2, 1};
    if (p >= 100) return Zoom{3, 2};
    if (p >= 66) return Zoom{1, 1};
    if (p >= 50) return Zoom{2, 3};
    if (p >= 25) return Zoom{1, 2};
    return Zoom{1, 4};
}

std::optional<Zoom> ZoomOutFrom(int p)
{
    // Strict comparisons make a percentage exactly on a step go below it: 100 gives 2/3, and 25 or
    // less has nothing smaller.
    if (p > 400) return Zoom{4, 1};
    if (p > 200) return Zoom{2, 1};
    if (p > 150) return Zoom{3, 2};
    if (p > 100) return Zoom{1, 1};
    if (p > 66) return Zoom{2, 3};
    if (p > 50) return Zoom{1, 2};
    if (p > 25) return Zoom{1, 4};
    return std::nullopt;
}

std::optional<Zoom> ZoomOfCommand(unsigned id)
{
    switch (id) {
    case ids::kCmdZoom400: return Zoom{4, 1};
    case ids::kCmdZoom200: return Zoom{2, 1};
    case ids::kCmdZoom150: return Zoom{3, 2};
    case ids::kCmdZoom100: return Zoom{1, 1};
    case ids::kCmdZoom75: return Zoom{3, 4};
    case ids::kCmdZoom66: return Zoom{2, 3};
    case ids::kCmdZoom50: return Zoom{1, 2};
    case ids::kCmdZoom25: return Zoom{1, 4};
    default: return std::nullopt;
    }
}
