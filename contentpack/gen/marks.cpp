// Marks of the calendar's days (folder Calendar/Marks). One-bit marks are stretched over the
// whole cell in the mark's colour, behind the day; colour marks have pure blue as their
// transparent colour and carry their picture in the upper right of a square, where the small
// layouts show it over the cell and the large ones beside the day.
#include <QLinearGradient>
#include <QRadialGradient>
#include <functional>

#include "contentpack/gen/content.h"
#include "contentpack/gen/paint.h"
#include "contentpack/gen/shapes.h"

namespace gen {
namespace {

constexpr int kMono = 64;    // one-bit marks: 64 x 52, about the shape of a day cell
constexpr int kMonoH = 52;
constexpr int kColour = 48;  // colour marks: 48 x 48

// Shapes are drawn in the coordinates of a four times larger canvas.
void Mono(const std::string& folder, const char* name, const std::function<void(QPainter&, QRectF)>& draw)
{
    // r is 256 x 208, four times the 64 x 52 mark, and the 0.25 scale brings it back to the mark's
    // size.
    SaveMono(Render(kMono, kMonoH, 4, Qt::white, [&](QPainter& p, const QRectF&) {
                 p.scale(0.25, 0.25);
                 draw(p, QRectF(0, 0, kMono * 4, kMonoH * 4));
             }),
             folder + "/" + name);
}

// The picture goes into the upper-right part of the square.
void Colour(const std::string& folder, const char* name, const std::function<void(QPainter&, QRectF)>& draw)
{
    // s is 192, the side of the 48-pixel square in the four times larger coordinates.
    const int s = kColour * 4;
    // The picture is painted on transparency, and OnBlue gives it the pure blue background that
    // stands for transparent before Save24 stores it.
    Save24(OnBlue(Render(kColour, kColour, 4, Qt::transparent, [&](QPainter& p, const QRectF&) {
               p.scale(0.25, 0.25);
               // The picture box is 119 units square at (69, 4). Its right edge lies at 188 of
               // 192, which keeps it in the upper-right corner with a small margin.
               draw(p, QRectF(s * 0.36, s * 0.02, s * 0.62, s * 0.62));
           })),
           folder + "/" + name);
}

QBrush Shaded(const QRectF& r, QColor light, QColor dark)
{
    // The gradient's centre sits 35% across and 30% down, with a radius of 0.8 of the width, so
    // the light colour lies towards the upper left and the dark one at the rim.
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, r.width() * 0.8);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    return g;
}

}  // namespace

void WriteMarks(const std::string& folder)
{
    Mono(folder, "Circle.bmp", [](QPainter& p, QRectF r) {
        QPainterPath ring;
        // An inset of 10 by 6 leaves an ellipse of 236 x 196, which is 2.5 and 1.5 mark pixels
        // from the edges.
        ring.addEllipse(r.adjusted(10, 6, -10, -6));
        p.drawPath(Outline(ring, 16));
    });
    Mono(folder, "Square.bmp", [](QPainter& p, QRectF r) {
        QPainterPath frame;
        frame.addRoundedRect(r.adjusted(14, 10, -14, -10), 18, 18);
        p.drawPath(Outline(frame, 14));
    });
    // Insetting 30 at the sides gives the heart a nearly square box of 196 x 192.
    Mono(folder, "Heart.bmp", [](QPainter& p, QRectF r) { p.drawPath(Outline(HeartPath(r.adjusted(30, 8, -30, -8)), 14)); });
    Mono(folder, "Star.bmp", [](QPainter& p, QRectF r) { p.drawPath(Outline(StarPath(r.adjusted(34, 2, -34, -4), 5, 0.5), 12)); });
    Mono(folder, "Dots.bmp", [](QPainter& p, QRectF r) {
        // A light disc: a screen of dots keeps the day readable in any colour.
        QPainterPath disc;
        disc.addEllipse(r.adjusted(8, 4, -8, -4));
        // The clip keeps the dot screen inside the disc, so the mark is a round patch of dots.
        p.setClipPath(disc);
        for (double y = 0; y < r.height(); y += 12)
            for (double x = (int(y / 12) % 2) * 6; x < r.width(); x += 12) p.drawEllipse(QPointF(x, y), 3.6, 3.6);
    });
    Mono(folder, "Underline.bmp", [](QPainter& p, QRectF r) {
        QPainterPath wave;
        // With r.bottom() at 208 the baseline is 186. Each of the four periods is (256 - 32) / 4 =
        // 56 wide, with control points 14 above and 14 below the baseline.
        wave.moveTo(16, r.bottom() - 22);
        for (int i = 0; i < 4; ++i) {
            const double x = 16 + i * (r.width() - 32) / 4, w = (r.width() - 32) / 4;
            wave.quadTo(x + w / 4, r.bottom() - 36, x + w / 2, r.bottom() - 22);
            wave.quadTo(x + 3 * w / 4, r.bottom() - 8, x + w, r.bottom() - 22);
        }
        p.drawPath(Outline(wave, 10));
    });
    Mono(folder, "Check.bmp", [](QPainter& p, QRectF r) {
        QPainterPath tick;
        // On the 256 x 208 canvas the tick runs from (51, 114) down to (108, 177) and up to (215,
        // 25).
        tick.moveTo(r.width() * 0.2, r.height() * 0.55);
        tick.lineTo(r.width() * 0.42, r.height() * 0.85);
        tick.lineTo(r.width() * 0.84, r.height() * 0.12);
        p.drawPath(Outline(tick, 18));
    });
    Mono(folder, "Flower.bmp", [](QPainter& p, QRectF r) { p.drawPath(Outline(FlowerPath(r.adjusted(34, 0, -34, 0), 6), 10)); });

    Colour(folder, "Cake.bmp", [](QPainter& p, QRectF r) {
        // The body spans 45% to 95% of the height. The icing covers its top 30% with the same
        // rounded corners.
        const QRectF body(r.left() + r.width() * 0.1, r.top() + r.height() * 0.45, r.width() * 0.8, r.height() * 0.5);
        p.setBrush(QColor(250, 220, 170));
        p.drawRoundedRect(body, 8, 8);
        p.setBrush(QColor(240, 110, 150));
        p.drawRoundedRect(QRectF(body.left(), body.top(), body.width(), body.height() * 0.3), 8, 8);
        p.setBrush(QColor(120, 160, 240));
        // The candle is 12 wide and runs from 18% to 46%, so it reaches 1% into the body. The
        // flame is an 18 x 26 ellipse centred at 12%.
        p.drawRect(QRectF(r.center().x() - 6, r.top() + r.height() * 0.18, 12, r.height() * 0.28));
        p.setBrush(QColor(255, 190, 30));
        p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.12), 9, 13);
    });
    Colour(folder, "Balloon.bmp", [](QPainter& p, QRectF r) {
        const QRectF ball(r.left() + r.width() * 0.18, r.top(), r.width() * 0.64, r.height() * 0.72);
        p.setBrush(Shaded(ball, QColor(255, 150, 150), QColor(210, 30, 40)));
        p.drawEllipse(ball);
        // The pen is set after the ball is drawn, so the grey pen of width 4 is used only for the
        // string.
        p.setPen(QPen(QColor(90, 90, 90), 4));
        p.drawLine(QPointF(ball.center().x(), ball.bottom()), QPointF(ball.center().x() - 8, r.bottom()));
    });
    Colour(folder, "RedHeart.bmp", [](QPainter& p, QRectF r) {
        p.setBrush(Shaded(r, QColor(255, 140, 170), QColor(220, 20, 70)));
        p.drawPath(HeartPath(r.adjusted(2, 6, -2, -2)));
    });
    Colour(folder, "GoldStar.bmp", [](QPainter& p, QRectF r) {
        p.setBrush(Shaded(r, QColor(255, 240, 150), QColor(240, 170, 0)));
        p.setPen(QPen(QColor(200, 130, 0), 3));
        p.drawPath(StarPath(r, 5, 0.48));
    });
    Colour(folder, "Present.bmp", [](QPainter& p, QRectF r) {
        // The box runs from 30% to 98% of the height, 6 in from each side. The ribbons are 14 wide
        // upright and 12 high across, at 30% of the box.
        const QRectF box(r.left() + 6, r.top() + r.height() * 0.3, r.width() - 12, r.height() * 0.68);
        p.setBrush(QColor(60, 170, 110));
        p.drawRect(box);
        p.setBrush(QColor(250, 210, 60));
        p.drawRect(QRectF(box.center().x() - 7, box.top(), 14, box.height()));
        p.drawRect(QRectF(box.left(), box.top() + box.height() * 0.3, box.width(), 12));
        p.setPen(QPen(QColor(250, 210, 60), 8));
        // With no brush, the two 28 x 22 ellipses above the box are only outlined in the 8-wide
        // pen, one on each side of the centre.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(box.center().x() - 30, box.top() - 24, 28, 22));
        p.drawEllipse(QRectF(box.center().x() + 2, box.top() - 24, 28, 22));
    });
    Colour(folder, "Note.bmp", [](QPainter& p, QRectF r) {
        p.setBrush(QColor(70, 70, 180));
        p.drawEllipse(QPointF(r.left() + r.width() * 0.3, r.bottom() - 16), 18, 13);
        p.drawEllipse(QPointF(r.left() + r.width() * 0.78, r.bottom() - 26), 18, 13);
        // Each stem stands 12 right of its head's centre and is 7 wide. The left stem starts 10
        // lower than the right, and the beam joins the stem tops as a band 16 high.
        p.drawRect(QRectF(r.left() + r.width() * 0.3 + 12, r.top() + 14, 7, r.height() - 30));
        p.drawRect(QRectF(r.left() + r.width() * 0.78 + 12, r.top() + 4, 7, r.height() - 30));
        QPolygonF beam{{r.left() + r.width() * 0.3 + 12, r.top() + 14}, {r.left() + r.width() * 0.78 + 19, r.top() + 4},
                       {r.left() + r.width() * 0.78 + 19, r.top() + 20}, {r.left() + r.width() * 0.3 + 12, r.top() + 30}};
        p.drawPolygon(beam);
    });
    Colour(folder, "Sun.bmp", [](QPainter& p, QRectF r) {
        p.setBrush(QColor(255, 150, 0));
        // The twelve-pointed star is drawn first as the rays, then the shaded disc of radius 30%
        // covers its middle.
        p.drawPath(StarPath(r, 12, 0.72));
        p.setBrush(Shaded(r, QColor(255, 240, 120), QColor(255, 190, 0)));
        p.drawEllipse(r.center(), r.width() * 0.3, r.height() * 0.3);
    });
    Colour(folder, "Clover.bmp", [](QPainter& p, QRectF r) {
        p.setBrush(QColor(40, 150, 60));
        // Four hearts of side h, 42% of the width, are centred h/2 either side of the middle. The
        // columns just touch, and the rows, 0.8h apart, overlap by 0.2h.
        const double h = r.width() * 0.42;
        for (QPointF c : {QPointF(r.center().x() - h / 2, r.top() + h / 2), QPointF(r.center().x() + h / 2, r.top() + h / 2),
                          QPointF(r.center().x() - h / 2, r.top() + h * 1.3), QPointF(r.center().x() + h / 2, r.top() + h * 1.3)})
            p.drawPath(HeartPath(QRectF(c.x() - h / 2, c.y() - h / 2, h, h)));
    });
}

}  // namespace gen
