/*
 * Regions are kept as lists of y-x banded rectangles. Every builder hands its output to AddBand
 * one band at a time, and AddBand stretches the previous band instead when it touches the new one
 * and has identical spans, which keeps the canonical form that operator== relies on. FromRects and
 * CombineRgn cut the plane into strips at each distinct top and bottom edge and work out sorted,
 * disjoint spans for each strip. FromPolygon does the same one pixel row at a time. lastBand
 * carries the index of the previous band's first rectangle between AddBand calls.
 */
#include "platform/gdi/region.h"

#include <algorithm>
#include <cmath>

namespace {

using Spans = std::vector<std::pair<int, int>>;  // [x0, x1) sorted, disjoint, not touching

// Appends a band [top, bottom) with its spans, merging it into the previous band when that one
// touches it and has the same spans.
void AddBand(std::vector<CRect>& out, std::size_t& lastBand, int top, int bottom, const Spans& spans)
{
    // A strip with no spans adds nothing, which leaves a gap: the next band's top then differs
    // from the last bottom, so it cannot merge across the gap.
    if (spans.empty() || bottom <= top) return;
    // The previous band is the tail of out from lastBand. It merges only when it ends exactly at
    // top and has as many rectangles as there are spans; e.g. band y 0..2 with span [1,4) followed
    // by strip 2..5 with [1,4) becomes one rectangle (1,0,4,5).
    if (lastBand < out.size() && out[lastBand].bottom == top && out.size() - lastBand == spans.size()) {
        bool same = true;
        for (std::size_t i = 0; same && i < spans.size(); ++i)
            same = out[lastBand + i].left == spans[i].first && out[lastBand + i].right == spans[i].second;
        if (same) {
            for (std::size_t i = lastBand; i < out.size(); ++i) out[i].bottom = bottom;
            return;
        }
    }
    // lastBand changes only when a new band starts, so after a merge it still points at the band
    // that was stretched.
    lastBand = out.size();
    for (const auto& s : spans) out.push_back(CRect(s.first, top, s.second, bottom));
}

// Sorts and merges overlapping or touching spans.
void Normalise(Spans& s)
{
    // Sorting by start puts overlapping and touching spans next to each other so that one pass
    // merges them; e.g. [5,8),[1,3),[3,4) becomes [1,4),[5,8). Empty or reversed spans are
    // dropped.
    std::sort(s.begin(), s.end());
    Spans out;
    for (const auto& x : s) {
        if (x.second <= x.first) continue;
        if (!out.empty() && x.first <= out.back().second) out.back().second = std::max(out.back().second, x.second);
        else out.push_back(x);
    }
    s.swap(out);
}

// Spans of a banded rectangle list in [y, y + 1) starting the search at index i (advanced).
Spans SpansAt(const std::vector<CRect>& r, std::size_t& i, int y)
{
    while (i < r.size() && r[i].bottom <= y) ++i;
    // The cursor i only moves forward, so calls must come with rising y. The scan stops at the
    // first rectangle whose top lies below y, which works because the list is sorted by band.
    Spans s;
    for (std::size_t k = i; k < r.size() && r[k].top <= y; ++k)
        if (r[k].bottom > y) s.emplace_back(r[k].left, r[k].right);
    return s;
}

Spans Combine(const Spans& a, const Spans& b, int mode)
{
    // Every span edge of either input is a candidate boundary. Between two neighbouring edges,
    // membership in a and in b cannot change, so testing the left end of each interval decides the
    // whole interval.
    std::vector<int> xs;
    for (const auto& s : a) xs.push_back(s.first), xs.push_back(s.second);
    for (const auto& s : b) xs.push_back(s.first), xs.push_back(s.second);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    auto inside = [](const Spans& s, int x) {
        for (const auto& v : s)
            if (x >= v.first && x < v.second) return true;
        return false;
    };
    Spans out;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const bool ia = inside(a, xs[i]), ib = inside(b, xs[i]);
        bool in = false;
        // RGN_DIFF, and any other value, falls to the default a-and-not-b; CombineRgn rejects bad
        // modes before calling this.
        switch (mode) {
        case RGN_AND: in = ia && ib; break;
        case RGN_OR: in = ia || ib; break;
        case RGN_XOR: in = ia != ib; break;
        default: in = ia && !ib; break;
        }
        if (!in) continue;
        // Kept intervals that meet are joined, so the output stays disjoint and non-touching; e.g.
        // a=[0,4), b=[2,6) under RGN_XOR gives edges 0,2,4,6 and spans [0,2),[4,6).
        if (!out.empty() && out.back().second == xs[i]) out.back().second = xs[i + 1];
        else out.emplace_back(xs[i], xs[i + 1]);
    }
    return out;
}

// These are the sorted, distinct y edges of both lists; each pair of neighbours bounds a strip in
// which neither list changes.
std::vector<int> Breaks(const std::vector<CRect>& a, const std::vector<CRect>& b)
{
    std::vector<int> ys;
    for (const auto* list : {&a, &b})
        for (const CRect& r : *list) ys.push_back(r.top), ys.push_back(r.bottom);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    return ys;
}

}  // namespace

CRgn::CRgn(const CRect& r)
{
    // Empty rectangles are not stored, so an empty input gives NULLREGION.
    if (!r.IsRectEmpty()) m_rects.push_back(r);
}

CRgn CRgn::FromRects(const std::vector<CRect>& rects)
{
    std::vector<CRect> sorted;
    for (const CRect& r : rects)
        if (!r.IsRectEmpty()) sorted.push_back(r);
    // Sorting by top lets the sweep below admit rectangles in order. Order within a strip does not
    // matter because Normalise sorts the spans.
    std::sort(sorted.begin(), sorted.end(), [](const CRect& a, const CRect& b) { return a.top < b.top; });
    const std::vector<int> ys = Breaks(sorted, {});
    CRgn g;
    std::size_t last = 0, next = 0;
    std::vector<CRect> active;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int y0 = ys[i], y1 = ys[i + 1];
        while (next < sorted.size() && sorted[next].top <= y0) active.push_back(sorted[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [&](const CRect& r) { return r.bottom <= y0; }),
                     active.end());
        Spans s;
        for (const CRect& r : active) s.emplace_back(r.left, r.right);
        Normalise(s);
        AddBand(g.m_rects, last, y0, y1, s);
    }
    return g;
}

CRgn CRgn::FromPolygon(const CPoint* points, int count)
{
    CRgn g;
    if (!points || count < 3) return g;
    int minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
    std::size_t last = 0;
    std::vector<double> xs;
    // One band is made per pixel row from the lowest to the highest vertex, and each edge is
    // intersected with the row's centre line yc = y + 0.5.
    for (int y = minY; y < maxY; ++y) {
        const double yc = y + 0.5;
        xs.clear();
        for (int i = 0; i < count; ++i) {
            const CPoint a = points[i], b = points[(i + 1) % count];
            // An edge counts only when one end is at or above yc and the other below it. This
            // skips horizontal edges and counts a shared vertex once.
            if ((a.y <= yc) == (b.y <= yc)) continue;
            xs.push_back(a.x + (yc - a.y) * double(b.x - a.x) / double(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        Spans s;
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            s.emplace_back(int(std::ceil(xs[k] - 0.5)), int(std::ceil(xs[k + 1] - 0.5)));
        Normalise(s);
        AddBand(g.m_rects, last, y, y + 1, s);
    }
    return g;
}

int CRgn::CombineRgn(const CRgn& a, const CRgn& b, int mode)
{
    // A mode outside 1..5 returns 0 and leaves this region unchanged.
    if (mode < RGN_AND || mode > RGN_COPY) return 0;
    if (mode == RGN_COPY) {
        m_rects = a.m_rects;
        return Kind();
    }
    const std::vector<int> ys = Breaks(a.m_rects, b.m_rects);
    std::vector<CRect> out;
    std::size_t last = 0, ia = 0, ib = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        // Because every top and bottom edge is a break, the spans found at ys[i] hold for the
        // whole strip, and both cursors only move forward as strips go down.
        const Spans sa = SpansAt(a.m_rects, ia, ys[i]), sb = SpansAt(b.m_rects, ib, ys[i]);
        AddBand(out, last, ys[i], ys[i + 1], Combine(sa, sb, mode));
    }
    // The result is built apart and swapped in at the end, so this may be a or b itself.
    m_rects.swap(out);
    return Kind();
}

void CRgn::OffsetRgn(int dx, int dy)
{
    // Moving every rectangle by the same amount keeps the banding and merging intact.
    for (CRect& r : m_rects) r.OffsetRect(dx, dy);
}

bool CRgn::PtInRegion(CPoint p) const
{
    for (const CRect& r : m_rects)
        if (r.PtInRect(p)) return true;
    return false;
}

int CRgn::Kind() const
{
    if (m_rects.empty()) return NULLREGION;
    return m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

CRect CRgn::GetRgnBox() const
{
    if (m_rects.empty()) return {};
    CRect box = m_rects.front();
    // Starting from the first rectangle keeps a default empty box out of the union.
    for (const CRect& r : m_rects) box.UnionRect(box, r);
    return box;
}
