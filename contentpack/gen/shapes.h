// Outlines shared by the marks, clip art, frames and mask shapes, each fitted to a rectangle.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace gen {

QPainterPath HeartPath(const QRectF& box);
QPainterPath StarPath(const QRectF& box, int points = 5, double innerRatio = 0.45);
// Round petals around a centre; overlap 1 makes neighbouring petals touch.
QPainterPath FlowerPath(const QRectF& box, int petals = 5, double overlap = 1.25);
QPainterPath CloudPath(const QRectF& box);
QPainterPath PolygonPath(const QRectF& box, int corners, double rotationDegrees = 0);
QPainterPath SnowflakePath(const QRectF& box, double stroke);
QPainterPath LeafPath(const QRectF& box);
// The outline of a path as a filled path of the given width.
QPainterPath Outline(const QPainterPath& path, double width);

}  // namespace gen
