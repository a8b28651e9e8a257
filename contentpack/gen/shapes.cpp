/*
 * Builds filled shape outlines as QPainterPaths drawn in the unit square and mapped onto a
 * caller's box by Fit. Shapes made of overlapping ellipses use winding fill and are simplified
 * into one outline. SnowflakePath and Outline turn centre lines into filled strokes with
 * QPainterPathStroker.
 */
#include "contentpack/gen/shapes.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <cmath>

namespace gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

QPointF Polar(const QPointF& c, double r, double degrees)
{
    const double a = degrees * kPi / 180.0;
    // Angles are in degrees with y pointing down, so −90° points straight up.
    return {c.x() + r * std::cos(a), c.y() + r * std::sin(a)};
}

// Scales a path drawn in the unit square onto the box.
QPainterPath Fit(const QPainterPath& unit, const QRectF& box)
{
    QTransform t;
    t.translate(box.left(), box.top());
    // Translation is applied after the scale: unit (0.5,0.5) on box (4,4,248,248) maps to
    // (128,128). A box that is not square stretches the shape.
    t.scale(box.width(), box.height());
    return t.map(unit);
}

}  // namespace

QPainterPath HeartPath(const QRectF& box)
{
    QPainterPath p;
    // The tip is at 0.98 and the top notch at 0.16; the two halves mirror each other about x 0.5.
    p.moveTo(0.5, 0.98);
    p.cubicTo(0.18, 0.74, 0.0, 0.52, 0.0, 0.3);
    p.cubicTo(0.0, 0.1, 0.16, 0.0, 0.29, 0.0);
    p.cubicTo(0.4, 0.0, 0.47, 0.07, 0.5, 0.16);
    p.cubicTo(0.53, 0.07, 0.6, 0.0, 0.71, 0.0);
    p.cubicTo(0.84, 0.0, 1.0, 0.1, 1.0, 0.3);
    p.cubicTo(1.0, 0.52, 0.82, 0.74, 0.5, 0.98);
    p.closeSubpath();
    return Fit(p, box);
}

QPainterPath StarPath(const QRectF& box, int points, double innerRatio)
{
    QPainterPath p;
    const QPointF c(0.5, 0.53);
    for (int i = 0; i < 2 * points; ++i) {
        // Even steps lie on radius 0.5, odd ones on 0.5·innerRatio, 180/points degrees apart. The
        // centre at y 0.53 puts the top point at 0.03.
        const QPointF q = Polar(c, i % 2 ? 0.5 * innerRatio : 0.5, -90 + 180.0 * i / points);
        i ? p.lineTo(q) : p.moveTo(q);
    }
    p.closeSubpath();
    return Fit(p, box);
}

QPainterPath FlowerPath(const QRectF& box, int petals, double overlap)
{
    // Petals on a ring just touching (overlap 1) or overlapping each other, around a heart.
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    // Petal radius plus ring radius is 0.5, so the petals reach the box edge. With overlap 1,
    // neighbouring petals just touch: 4 petals at overlap 1.05 give s ≈ 0.7425, ring ≈ 0.287 and r
    // ≈ 0.213.
    const double s = std::sin(kPi / petals) * overlap, ring = 0.5 / (1 + s), r = ring * s;
    const QPointF c(0.5, 0.5);
    for (int i = 0; i < petals; ++i) p.addEllipse(Polar(c, ring, -90 + 360.0 * i / petals), r, r);
    p.addEllipse(c, ring * 0.95, ring * 0.95);
    return Fit(p, box).simplified();
}

QPainterPath CloudPath(const QRectF& box)
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addEllipse(QPointF(0.3, 0.62), 0.22, 0.2);
    p.addEllipse(QPointF(0.5, 0.4), 0.26, 0.28);
    p.addEllipse(QPointF(0.73, 0.55), 0.24, 0.24);
    p.addEllipse(QPointF(0.16, 0.7), 0.15, 0.14);
    p.addEllipse(QPointF(0.86, 0.7), 0.13, 0.13);
    // The rounded rectangle gives the cloud its flat base under the round tops.
    p.addRoundedRect(QRectF(0.12, 0.6, 0.76, 0.24), 0.1, 0.1);
    return Fit(p, box).simplified();
}

QPainterPath PolygonPath(const QRectF& box, int corners, double rotationDegrees)
{
    QPainterPath p;
    for (int i = 0; i < corners; ++i) {
        const QPointF q = Polar({0.5, 0.5}, 0.5, rotationDegrees - 90 + 360.0 * i / corners);
        i ? p.lineTo(q) : p.moveTo(q);
    }
    p.closeSubpath();
    return Fit(p, box);
}

QPainterPath SnowflakePath(const QRectF& box, double stroke)
{
    QPainterPath lines;
    const QPointF c(0.5, 0.5);
    for (int i = 0; i < 6; ++i) {
        const double a = 60.0 * i - 90;
        lines.moveTo(c);
        lines.lineTo(Polar(c, 0.48, a));
        for (double at : {0.22, 0.36}) {
            const QPointF base = Polar(c, at, a);
            lines.moveTo(base);
            lines.lineTo(Polar(base, 0.12, a - 45));
            lines.moveTo(base);
            lines.lineTo(Polar(base, 0.12, a + 45));
        }
    }
    QPainterPathStroker s;
    // The width is in unit-square units, because stroking happens before Fit: 0.05 on a 200 px box
    // is 10 px.
    s.setWidth(stroke);
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    return Fit(s.createStroke(lines), box).simplified();
}

QPainterPath LeafPath(const QRectF& box)
{
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.cubicTo(0.95, 0.25, 0.9, 0.7, 0.5, 0.88);
    p.cubicTo(0.1, 0.7, 0.05, 0.25, 0.5, 0.0);
    p.closeSubpath();
    // The stem runs from 0.8 to 1.0, overlapping the blade's bottom at 0.88, and simplifying
    // merges the two.
    p.addRect(QRectF(0.48, 0.8, 0.04, 0.2));
    return Fit(p, box).simplified();
}

// The width is in the path's own units; round joins and caps give stroke ends without sharp
// corners.
QPainterPath Outline(const QPainterPath& path, double width)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setJoinStyle(Qt::RoundJoin);
    s.setCapStyle(Qt::RoundCap);
    return s.createStroke(path).simplified();
}

}  // namespace gen
