// Regions: sets of pixels kept as y-x banded rectangles (ordinary rectangles, right and bottom
// exclusive): rows of equal rectangles form bands, bands are sorted top to bottom, rectangles
// within a band left to right, and touching bands with the same rectangles are merged, so that
// equal sets have equal rectangle lists.
#pragma once

#include <vector>

#include "platform/gdi/gditypes.h"

class CRgn {
public:
    CRgn() = default;
    explicit CRgn(const CRect& r);
    // The union of the rectangles (what a rectangle-list region record describes).
    static CRgn FromRects(const std::vector<CRect>& rects);
    // The polygon through the points, filled with the alternate (even-odd) rule: a pixel belongs
    // to it when its centre does. Fewer than three points give an empty region.
    static CRgn FromPolygon(const CPoint* points, int count);

    // this = a <mode> b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY: this = a). Returns the
    // kind of the result (NULLREGION, SIMPLEREGION, COMPLEXREGION) or 0 for a bad mode.
    int CombineRgn(const CRgn& a, const CRgn& b, int mode);
    void OffsetRgn(int dx, int dy);
    bool PtInRegion(CPoint p) const;
    bool IsEmpty() const { return m_rects.empty(); }
    int Kind() const;
    CRect GetRgnBox() const;
    const std::vector<CRect>& GetRects() const { return m_rects; }
    friend bool operator==(const CRgn& a, const CRgn& b) { return a.m_rects == b.m_rects; }

private:
    std::vector<CRect> m_rects;
};
