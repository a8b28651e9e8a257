#include "platform/gdi/region.h"

#include <QPolygon>

namespace {
QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
}

CRgn::CRgn(const CRect& r)
{
    if (!r.IsRectEmpty()) m_region = QRegion(ToQRect(r));
}

CRgn CRgn::FromRects(const std::vector<CRect>& rects)
{
    // Pairwise unions keep many rectangles (a mask's runs) from becoming quadratic.
    std::vector<QRegion> parts;
    parts.reserve(rects.size());
    for (const CRect& r : rects)
        if (!r.IsRectEmpty()) parts.emplace_back(ToQRect(r));
    while (parts.size() > 1) {
        std::vector<QRegion> next;
        next.reserve(parts.size() / 2 + 1);
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) next.push_back(parts[i].united(parts[i + 1]));
        if (parts.size() % 2) next.push_back(parts.back());
        parts.swap(next);
    }
    CRgn g;
    if (!parts.empty()) g.m_region = parts.front();
    return g;
}

CRgn CRgn::FromPolygon(const CPoint* points, int count)
{
    CRgn g;
    if (!points || count < 3) return g;
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
    g.m_region = QRegion(poly, Qt::OddEvenFill);
    return g;
}

int CRgn::CombineRgn(const CRgn& a, const CRgn& b, int mode)
{
    switch (mode) {
    case RGN_AND: m_region = a.m_region.intersected(b.m_region); break;
    case RGN_OR: m_region = a.m_region.united(b.m_region); break;
    case RGN_XOR: m_region = a.m_region.xored(b.m_region); break;
    case RGN_DIFF: m_region = a.m_region.subtracted(b.m_region); break;
    case RGN_COPY: m_region = a.m_region; break;
    default: return 0;
    }
    return Kind();
}

int CRgn::Kind() const
{
    if (m_region.isEmpty()) return NULLREGION;
    return m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

CRect CRgn::GetRgnBox() const
{
    if (m_region.isEmpty()) return {};
    const QRect b = m_region.boundingRect();
    return {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

std::vector<CRect> CRgn::GetRects() const
{
    std::vector<CRect> out;
    for (const QRect& r : m_region) out.push_back({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    return out;
}
