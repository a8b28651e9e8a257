// Regions: sets of pixels made of rectangles (ordinary rectangles, right and bottom exclusive).
#pragma once

#include <QRegion>
#include <vector>

#include "platform/gdi/gditypes.h"

class CRgn {
public:
    CRgn() = default;
    explicit CRgn(const CRect& r);
    // The union of the rectangles (what a rectangle-list region record describes).
    static CRgn FromRects(const std::vector<CRect>& rects);
    // The polygon through the points, filled with the alternate (even-odd) rule; fewer than three
    // points give an empty region.
    static CRgn FromPolygon(const CPoint* points, int count);

    // this = a <mode> b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY: this = a). Returns the
    // kind of the result (NULLREGION, SIMPLEREGION, COMPLEXREGION) or 0 for a bad mode.
    int CombineRgn(const CRgn& a, const CRgn& b, int mode);
    void OffsetRgn(int dx, int dy) { m_region.translate(dx, dy); }
    bool PtInRegion(CPoint p) const { return m_region.contains(QPoint(p.x, p.y)); }
    bool IsEmpty() const { return m_region.isEmpty(); }
    int Kind() const;
    CRect GetRgnBox() const;
    std::vector<CRect> GetRects() const;
    friend bool operator==(const CRgn& a, const CRgn& b) { return a.m_region == b.m_region; }

    const QRegion& ToQRegion() const { return m_region; }
    static CRgn FromQRegion(const QRegion& r) { CRgn g; g.m_region = r; return g; }

private:
    QRegion m_region;
};
