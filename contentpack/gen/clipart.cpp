// The clip-art collection: line drawings (one bit, tinted by the user) and colour drawings in
// four groups. Drawings are made at four times their size and reduced.
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <functional>

#include "contentpack/gen/content.h"
#include "contentpack/gen/names.h"
#include "contentpack/gen/paint.h"
#include "contentpack/gen/shapes.h"

namespace gen {
namespace {

using Draw = std::function<void(QPainter&, const QRectF&)>;

// Both helpers render on a white ground with the factor 4 and differ only in the saver: SaveMono
// for line drawings, Save24 for colour ones.
void Mono(const std::string& path, int w, int h, const Draw& draw) { SaveMono(Render(w, h, 4, Qt::white, draw), path); }
void Colour(const std::string& path, int w, int h, const Draw& draw) { Save24(Render(w, h, 4, Qt::white, draw), path); }

// Round caps and joins keep thick strokes, 12 px in the animals, from showing square ends or
// mitred spikes at corners. The colour defaults to black.
QPen Ink(double width, QColor c = Qt::black)
{
    QPen pen(c, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The gradient centre sits 35% across and 30% down the rectangle, with a radius of 75% of its
// width, giving a lit-sphere look: light at the highlight and dark at the rim. For the bird's
// 250-wide body at x 120, the centre is at x 207.5 and the radius is 187.5.
QBrush Ball(const QRectF& r, QColor light, QColor dark)
{
    QRadialGradient g(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3, r.width() * 0.75);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    return g;
}

void Animals(const std::string& f)
{
    // Order matters. The tail is stroked first, then the white-filled body, ears and head cover
    // its start, since later shapes hide earlier ones.
    Mono(f + "/Cat.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        p.setPen(Ink(12));
        p.setBrush(Qt::white);
        QPainterPath tail;
        tail.moveTo(330, 400);
        tail.cubicTo(450, 400, 450, 280, 400, 250);
        // Without clearing the brush, the open tail path would be filled as if it were closed.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tail);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(130, 220, 230, 210));
        p.drawPolygon(QPolygonF{{150, 120}, {165, 40}, {215, 95}});
        p.drawPolygon(QPolygonF{{340, 120}, {325, 40}, {275, 95}});
        p.drawEllipse(QRectF(135, 70, 220, 180));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(205, 150), 12, 16);
        p.drawEllipse(QPointF(285, 150), 12, 16);
        p.drawPolygon(QPolygonF{{232, 185}, {258, 185}, {245, 198}});
        p.setPen(Ink(5));
        // s = -1 and 1 mirror each whisker pair about the nose at x 245; the upper whiskers run
        // from 215 and 275 out to 135 and 355.
        for (int s : {-1, 1}) {
            p.drawLine(QPointF(245 + s * 30, 195), QPointF(245 + s * 110, 180));
            p.drawLine(QPointF(245 + s * 30, 202), QPointF(245 + s * 110, 210));
        }
    });
    // The black ears are drawn after the white head so they overlap its sides. The white muzzle
    // covers the lower face before the eyes and nose go on.
    Mono(f + "/Dog.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        p.setPen(Ink(12));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(110, 90, 260, 280));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(60, 100, 90, 200));
        p.drawEllipse(QRectF(330, 100, 90, 200));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(170, 230, 140, 120));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(190, 190), 14, 18);
        p.drawEllipse(QPointF(290, 190), 14, 18);
        p.drawEllipse(QRectF(215, 240, 50, 36));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree. A start of 200° and a span of 140°
        // counterclockwise draws the lower part of each circle, giving the two curves of the
        // mouth.
        p.drawArc(QRectF(200, 270, 40, 40), 200 * 16, 140 * 16);
        p.drawArc(QRectF(240, 270, 40, 40), 200 * 16, 140 * 16);
    });
    // The body, then the ears, then the head over the ears' lower ends. The thin lines inside the
    // ears are stroked last with a 6 px pen.
    Mono(f + "/Rabbit.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        p.setPen(Ink(12));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(120, 270, 260, 190));
        p.drawEllipse(QRectF(165, 40, 60, 190));
        p.drawEllipse(QRectF(255, 40, 60, 190));
        p.drawEllipse(QRectF(140, 170, 200, 170));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(205, 245), 11, 14);
        p.drawEllipse(QPointF(275, 245), 11, 14);
        p.drawEllipse(QPointF(240, 280), 12, 9);
        p.setPen(Ink(6));
        p.drawLine(QPointF(190, 95), QPointF(195, 190));
        p.drawLine(QPointF(285, 95), QPointF(280, 190));
    });
    Mono(f + "/Paws.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        // Each print is drawn in a translated and rotated frame, saved and restored around it, so
        // the pad and toe offsets stay the same for all four prints.
        for (auto [x, y, a] : {std::tuple{120.0, 380.0, -20.0}, {250.0, 270.0, 10.0}, {150.0, 150.0, -15.0}, {320.0, 60.0, 20.0}}) {
            p.save();
            p.translate(x, y);
            p.rotate(a);
            p.drawEllipse(QRectF(-38, -10, 76, 64));
            // Toes sit at x -42, -14, 14 and 42; the middle two, i 1 and 2, are raised 12 more, to
            // y -46 instead of -34.
            for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(-42 + i * 28, -34 - (i == 1 || i == 2 ? 12 : 0)), 13, 17);
            p.restore();
        }
    });
    Colour(f + "/Bird.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        // Perch, leaf, shaded body, pale belly, dark wing, beak, then eye and highlight, each
        // drawn over the last. The pen is cleared after the perch, so the shapes have no outlines.
        p.setPen(Ink(14, QColor(120, 80, 40)));
        p.drawLine(QPointF(30, 390), QPointF(450, 360));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 160, 60));
        p.drawPath(LeafPath(QRectF(380, 300, 60, 70)));
        const QRectF body(120, 150, 250, 220);
        p.setBrush(Ball(body, QColor(140, 200, 255), QColor(40, 110, 210)));
        p.drawEllipse(body);
        p.setBrush(QColor(255, 245, 225));
        p.drawEllipse(QRectF(170, 250, 150, 110));
        p.setBrush(QColor(30, 90, 180));
        p.drawEllipse(QRectF(230, 210, 130, 80));
        p.setBrush(QColor(255, 160, 40));
        p.drawPolygon(QPolygonF{{125, 225}, {70, 240}, {128, 255}});
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(175, 215), 12, 12);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(179, 211), 4, 4);
    });
    Colour(f + "/Goldfish.bmp", 480, 360, [](QPainter& p, const QRectF&) {
        p.setBrush(QColor(255, 120, 40));
        QPainterPath tail;
        tail.moveTo(320, 180);
        // The tail is three cubic curves closing back at (320, 180), inside the body's ellipse, so
        // the body drawn next hides the join.
        tail.cubicTo(400, 80, 470, 90, 450, 140);
        tail.cubicTo(420, 180, 420, 180, 450, 230);
        tail.cubicTo(470, 280, 400, 280, 320, 180);
        p.drawPath(tail);
        const QRectF body(60, 100, 290, 170);
        p.setBrush(Ball(body, QColor(255, 200, 80), QColor(240, 80, 20)));
        p.drawEllipse(body);
        p.setBrush(QColor(255, 150, 60));
        p.drawPolygon(QPolygonF{{180, 105}, {240, 40}, {270, 110}});
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(125, 160), 20, 20);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(122, 160), 10, 10);
        // The bubbles are outlines only, drawn with a pale pen and no brush.
        p.setPen(Ink(4, QColor(150, 200, 255)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(40, 80), 12, 12);
        p.drawEllipse(QPointF(25, 40), 8, 8);
    });
    Colour(f + "/Butterfly.bmp", 480, 400, [](QPainter& p, const QRectF&) {
        // Each side is drawn in a frame moved to the centre (240, 200) and scaled by s, so s = -1
        // mirrors the same wing coordinates onto the left.
        for (int s : {-1, 1}) {
            p.save();
            p.translate(240, 200);
            p.scale(s, 1);
            p.setBrush(Ball(QRectF(10, -170, 200, 190), QColor(255, 220, 120), QColor(240, 120, 30)));
            p.drawEllipse(QRectF(10, -170, 200, 190));
            p.setBrush(Ball(QRectF(10, 0, 150, 150), QColor(255, 180, 200), QColor(220, 60, 120)));
            p.drawEllipse(QRectF(10, 0, 150, 150));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(130, -90), 28, 28);
            p.drawEllipse(QPointF(95, 75), 20, 20);
            p.restore();
        }
        p.setBrush(QColor(70, 50, 40));
        // The body and antennae come after both sides, covering the wings' inner edges at x 240.
        p.drawRoundedRect(QRectF(228, 60, 24, 280), 12, 12);
        p.setPen(Ink(5, QColor(70, 50, 40)));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(235, 65), QPointF(200, 15));
        p.drawLine(QPointF(245, 65), QPointF(280, 15));
    });
}

// A plum blossom: five round petals round a ring of stamens.
void PlumFlower(QPainter& p, QPointF c, double r, QColor petal, QColor centre)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Petals are 72° apart from -90°, straight up on screen, centred 0.62 r out with radius
        // 0.46 r, so neighbours overlap. For r 82, each petal centre is about 50.8 from c and each
        // petal radius about 37.7.
        const double a = (i * 72 - 90) * 3.14159265 / 180;
        p.setBrush(petal);
        p.drawEllipse(QPointF(c.x() + r * 0.62 * std::cos(a), c.y() + r * 0.62 * std::sin(a)), r * 0.46, r * 0.46);
    }
    p.setBrush(centre);
    p.drawEllipse(c, r * 0.3, r * 0.3);
    p.setBrush(QColor(250, 220, 90));
    // Ten stamen dots are placed every 36° on a circle of 0.42 r, just outside the 0.3 r centre
    // disc.
    for (int i = 0; i < 10; ++i) {
        const double a = i * 36 * 3.14159265 / 180;
        p.drawEllipse(QPointF(c.x() + r * 0.42 * std::cos(a), c.y() + r * 0.42 * std::sin(a)), r * 0.05, r * 0.05);
    }
}

void Seasons(const std::string& f)
{
    Colour(f + "/Plum.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        QPen branch(QColor(90, 60, 45), 16);
        branch.setCapStyle(Qt::RoundCap);
        p.setPen(branch);
        QPainterPath b;
        b.moveTo(20, 440);
        b.cubicTo(150, 380, 220, 300, 300, 170);
        // The second moveTo starts a separate branch in the same path. With no brush, both
        // branches are only stroked.
        b.moveTo(190, 350);
        b.cubicTo(280, 330, 360, 340, 450, 290);
        p.setBrush(Qt::NoBrush);
        p.drawPath(b);
        PlumFlower(p, QPointF(300, 150), 82, QColor(215, 40, 70), QColor(170, 20, 50));
        PlumFlower(p, QPointF(400, 300), 62, QColor(240, 120, 150), QColor(200, 60, 90));
        PlumFlower(p, QPointF(150, 360), 56, QColor(215, 40, 70), QColor(170, 20, 50));
        // Buds are drawn last and sit over the branches.
        p.setBrush(QColor(200, 30, 60));
        p.drawEllipse(QPointF(240, 270), 18, 22);
        p.drawEllipse(QPointF(70, 420), 14, 17);
    });
    Colour(f + "/Blossom.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        // The painter is moved to the middle once, and each petal is drawn in a copy rotated by 72
        // i, so all five use one upright path. The tip's notch comes from the two lines through
        // (0, -175).
        p.translate(240, 240);
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.rotate(72 * i);
            QPainterPath petal;
            petal.moveTo(0, 0);
            petal.cubicTo(-120, -60, -90, -200, -22, -205);
            petal.lineTo(0, -175);
            petal.lineTo(22, -205);
            petal.cubicTo(90, -200, 120, -60, 0, 0);
            // The gradient is centred on the flower with radius 210, so each petal runs from deep
            // pink at its base to pale at its tip.
            QRadialGradient g(0, 0, 210);
            g.setColorAt(0, QColor(235, 90, 140));
            g.setColorAt(0.5, QColor(255, 180, 205));
            g.setColorAt(1, QColor(255, 225, 235));
            p.setBrush(g);
            p.drawPath(petal);
            p.restore();
        }
        p.setBrush(QColor(230, 60, 110));
        p.drawEllipse(QPointF(0, 0), 28, 28);
        p.setBrush(QColor(255, 210, 60));
        // 0.785 rad is about 45°, giving eight dots around a circle of radius 50.
        for (int i = 0; i < 8; ++i) p.drawEllipse(QPointF(50 * std::cos(i * 0.785), 50 * std::sin(i * 0.785)), 8, 8);
    });
    Colour(f + "/Sun.bmp", 480, 480, [](QPainter& p, const QRectF& r) {
        p.setBrush(QColor(255, 160, 0));
        // The star is drawn first and the face disc of radius 140 covers its middle; the rectangle
        // is inset 10 on each side.
        p.drawPath(StarPath(r.adjusted(10, 10, -10, -10), 16, 0.7));
        p.setBrush(Ball(r, QColor(255, 245, 140), QColor(255, 180, 0)));
        p.drawEllipse(r.center(), 140, 140);
        p.setBrush(QColor(120, 70, 20));
        p.drawEllipse(QPointF(190, 215), 14, 18);
        p.drawEllipse(QPointF(290, 215), 14, 18);
        p.setPen(Ink(10, QColor(120, 70, 20)));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(180, 200, 120, 100), 200 * 16, 140 * 16);
    });
    // Base and head share a white-to-blue gradient and a thin blue outline. The pen is then
    // cleared, so hat, scarf, nose and buttons have no outlines.
    Colour(f + "/Snowman.bmp", 400, 480, [](QPainter& p, const QRectF&) {
        p.setBrush(Ball(QRectF(80, 220, 240, 240), Qt::white, QColor(190, 210, 235)));
        p.setPen(Ink(4, QColor(150, 170, 200)));
        p.drawEllipse(QRectF(80, 220, 240, 240));
        p.setBrush(Ball(QRectF(120, 70, 160, 160), Qt::white, QColor(190, 210, 235)));
        p.drawEllipse(QRectF(120, 70, 160, 160));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(QRectF(135, 55, 130, 20));
        p.drawRect(QRectF(155, 0, 90, 60));
        p.setBrush(QColor(210, 40, 40));
        p.drawRect(QRectF(125, 210, 150, 26));
        p.drawRect(QRectF(230, 220, 28, 80));
        p.setBrush(QColor(255, 130, 30));
        p.drawPolygon(QPolygonF{{200, 150}, {260, 165}, {200, 170}});
        p.setBrush(QColor(40, 40, 40));
        for (QPointF c : {QPointF(175, 130), QPointF(225, 130), QPointF(200, 290), QPointF(200, 340), QPointF(200, 390)})
            p.drawEllipse(c, 9, 9);
    });
    Colour(f + "/Leaves.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        const std::tuple<double, double, double, QColor> leaves[] = {
            {170, 190, -40, QColor(220, 70, 30)}, {310, 170, 35, QColor(245, 160, 30)}, {240, 300, 175, QColor(200, 40, 40)},
            {140, 330, -115, QColor(240, 200, 60)}, {340, 320, 115, QColor(170, 110, 40)}};
        // Each leaf is drawn in its own translated and rotated frame. Its vein is a darker shade
        // of its colour, darker(140).
        for (const auto& [x, y, a, c] : leaves) {
            p.save();
            p.translate(x, y);
            p.rotate(a);
            p.setBrush(c);
            p.drawPath(LeafPath(QRectF(-90, -170, 180, 220)));
            p.setPen(Ink(5, c.darker(140)));
            p.drawLine(QPointF(0, -145), QPointF(0, 40));
            p.setPen(Qt::NoPen);
            p.restore();
        }
    });
    Mono(f + "/Snowflake.bmp", 480, 480, [](QPainter& p, const QRectF& r) {
        // The flake fills the given rectangle inset 20 on each side.
        p.drawPath(SnowflakePath(r.adjusted(20, 20, -20, -20), 0.05));
    });
    Mono(f + "/Umbrella.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        QPainterPath canopy;
        canopy.moveTo(40, 220);
        canopy.cubicTo(60, 40, 420, 40, 440, 220);
        // The loop walks back from x 440 to 40 in four 100-wide steps. Each step is a quadratic
        // curve bulging up to y 180 between points on y 220, giving the scalloped hem. For i = 4,
        // the curve runs from 440 through the control point (390, 180) to 340.
        for (int i = 4; i > 0; --i) canopy.quadTo(40 + i * 100 - 50, 180, 40 + (i - 1) * 100, 220);
        p.setPen(Ink(12));
        p.setBrush(Qt::white);
        p.drawPath(canopy);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(240, 75), QPointF(240, 400));
        // A start of 180° and a span of 180° draw the lower half of the ellipse, the hook at the
        // handle's foot.
        p.drawArc(QRectF(180, 360, 60, 70), 180 * 16, 180 * 16);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        for (QPointF c : {QPointF(70, 290), QPointF(110, 380), QPointF(380, 300), QPointF(420, 400), QPointF(330, 440)})
            p.drawEllipse(c, 10, 16);
    });
    Colour(f + "/Tulips.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        const std::tuple<double, QColor> flowers[] = {{130, QColor(235, 60, 80)}, {240, QColor(250, 200, 40)}, {350, QColor(240, 120, 180)}};
        for (const auto& [x, c] : flowers) {
            p.setPen(Ink(12, QColor(60, 150, 60)));
            // Stems lean outward from the middle: the foot moves by a fifth of the flower's offset
            // from x 240. The stem at 130 ends at 108; the middle one stays at 240.
            p.drawLine(QPointF(x, 200), QPointF(x + (x - 240) * 0.2, 470));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(80, 170, 70));
            p.drawPath(LeafPath(QRectF(x - 10, 300, 60, 150)));
            p.setBrush(Ball(QRectF(x - 55, 90, 110, 130), c.lighter(140), c));
            QPainterPath cup;
            // The three top points make the petal tips, with dips at y 140; the closing cubic
            // gives the round bottom back to the start.
            cup.moveTo(x - 55, 110);
            cup.lineTo(x - 28, 140);
            cup.lineTo(x, 95);
            cup.lineTo(x + 28, 140);
            cup.lineTo(x + 55, 110);
            cup.cubicTo(x + 60, 200, x - 60, 200, x - 55, 110);
            p.drawPath(cup);
        }
    });
}

void Celebration(const std::string& f)
{
    Colour(f + "/Balloons.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        const std::tuple<double, double, QColor> balloons[] = {
            {150, 150, QColor(230, 50, 60)}, {330, 130, QColor(60, 120, 230)}, {240, 220, QColor(250, 190, 30)}};
        // Strings are drawn first, so the balloons cover their tops, and all three end at (240,
        // 470) in one bunch. The knot spans y + 90 to y + 102, bridging the balloon's lower edge
        // at y + 95 and the string's start at y + 100.
        for (const auto& [x, y, c] : balloons) {
            p.setPen(Ink(3, QColor(110, 110, 110)));
            QPainterPath string;
            string.moveTo(x, y + 100);
            string.cubicTo(x + 20, y + 180, x - 20, y + 220, 240, 470);
            p.setBrush(Qt::NoBrush);
            p.drawPath(string);
            p.setPen(Qt::NoPen);
            const QRectF ball(x - 80, y - 100, 160, 195);
            p.setBrush(Ball(ball, c.lighter(160), c));
            p.drawEllipse(ball);
            p.setBrush(c.darker(115));
            p.drawPolygon(QPolygonF{{x - 10, y + 102}, {x + 10, y + 102}, {x, y + 90}});
        }
    });
    Colour(f + "/Cake.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        // Drawing order builds the cake upward: sponge, icing band, drips on the band's lower edge
        // at y 305, cherries on its top edge at y 250, then the plate over the sponge's foot and
        // three candles at x 170, 240 and 310.
        p.setBrush(QColor(250, 225, 180));
        p.drawRoundedRect(QRectF(60, 250, 360, 180), 20, 20);
        p.setBrush(QColor(245, 130, 160));
        p.drawRoundedRect(QRectF(60, 250, 360, 55), 20, 20);
        for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(90 + i * 60, 305), 22, 26);
        p.setBrush(QColor(220, 40, 60));
        for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(100 + i * 70, 250), 15, 15);
        p.setBrush(QColor(170, 120, 80));
        p.drawRect(QRectF(50, 425, 380, 20));
        for (int i = 0; i < 3; ++i) {
            const double x = 170 + i * 70;
            p.setBrush(QColor(110, 170, 240));
            p.drawRect(QRectF(x - 10, 150, 20, 95));
            p.setBrush(QColor(255, 190, 20));
            p.drawEllipse(QPointF(x, 125), 12, 22);
        }
    });
    Colour(f + "/Gift.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        p.setBrush(QColor(90, 120, 220));
        p.drawRect(QRectF(80, 200, 320, 240));
        p.setBrush(QColor(110, 145, 240));
        p.drawRect(QRectF(60, 150, 360, 70));
        p.setBrush(QColor(250, 80, 100));
        p.drawRect(QRectF(215, 150, 50, 290));
        // The bow loops are outlines only, drawn with a 26 px pen and no brush.
        p.setPen(Ink(26, QColor(250, 80, 100)));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(130, 70, 110, 80));
        p.drawEllipse(QRectF(240, 70, 110, 80));
    });
    Mono(f + "/Heart.bmp", 480, 440, [](QPainter& p, const QRectF& r) {
        // The outer heart is inset 20 and outlined with 16. The inner heart is inset 70, or 60 at
        // the bottom, and outlined with 8.
        p.drawPath(Outline(HeartPath(r.adjusted(20, 20, -20, -20)), 16));
        p.drawPath(Outline(HeartPath(r.adjusted(70, 70, -70, -60)), 8));
    });
    Mono(f + "/Sparkles.bmp", 480, 480, [](QPainter&p, const QRectF&) {
        // Four stars of sizes 260, 120, 150 and 80, each centred on its (x, y).
        for (auto [x, y, s] : {std::tuple{180.0, 200.0, 260.0}, {370.0, 110.0, 120.0}, {360.0, 370.0, 150.0}, {90.0, 400.0, 80.0}})
            p.drawPath(StarPath(QRectF(x - s / 2, y - s / 2, s, s), 4, 0.25));
    });
    Colour(f + "/Ribbon.bmp", 480, 360, [](QPainter& p, const QRectF&) {
        const QColor red(220, 40, 70);
        // The tails come first in a darker red, and the loops and knot cover their top ends. One
        // gradient spanning (40, 40) to (440, 240) fills both loops, so the shading runs across
        // the whole bow.
        p.setBrush(red.darker(120));
        p.drawPolygon(QPolygonF{{220, 190}, {150, 340}, {190, 330}, {215, 355}, {240, 200}});
        p.drawPolygon(QPolygonF{{260, 190}, {330, 340}, {290, 330}, {265, 355}, {240, 200}});
        p.setBrush(Ball(QRectF(40, 40, 400, 200), red.lighter(150), red));
        p.drawEllipse(QRectF(40, 70, 200, 140));
        p.drawEllipse(QRectF(240, 70, 200, 140));
        p.setBrush(red.darker(110));
        p.drawEllipse(QPointF(240, 140), 42, 42);
    });
}

void Ornaments(const std::string& f)
{
    Mono(f + "/Corner.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        p.setPen(Ink(10));
        p.setBrush(Qt::NoBrush);
        QPainterPath s;
        s.moveTo(30, 450);
        s.lineTo(30, 120);
        s.cubicTo(30, 60, 60, 30, 120, 30);
        s.lineTo(450, 30);
        p.drawPath(s);
        for (int i = 0; i < 2; ++i) {
            p.save();
            // On the second pass, the transform (0, 1, 1, 0) swaps x and y, mirroring the curl and
            // leaves from the top edge onto the left edge across the diagonal.
            if (i) p.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
            QPainterPath curl;
            curl.moveTo(120, 30);
            curl.cubicTo(200, 120, 300, 60, 260, 100);
            curl.cubicTo(230, 130, 200, 90, 230, 80);
            p.drawPath(curl);
            // The pen is cleared inside the saved state; restore brings back the 10 px pen for the
            // next curl.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPath(LeafPath(QRectF(320, 44, 40, 60)));
            p.drawPath(LeafPath(QRectF(380, 44, 30, 46)));
            p.restore();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(FlowerPath(QRectF(55, 55, 90, 90), 6));
    });
    Mono(f + "/Divider.bmp", 960, 160, [](QPainter& p, const QRectF&) {
        p.setPen(Ink(8));
        // The two rules leave a gap from 400 to 560 for the PolygonPath shape at 440 to 520 and
        // the dots at 420 and 540. Larger dots close both ends.
        p.drawLine(QPointF(40, 80), QPointF(400, 80));
        p.drawLine(QPointF(560, 80), QPointF(920, 80));
        p.setPen(Qt::NoPen);
        p.drawPath(PolygonPath(QRectF(440, 40, 80, 80), 4));
        p.drawEllipse(QPointF(420, 80), 10, 10);
        p.drawEllipse(QPointF(540, 80), 10, 10);
        p.drawEllipse(QPointF(30, 80), 14, 14);
        p.drawEllipse(QPointF(930, 80), 14, 14);
    });
    Mono(f + "/Laurel.bmp", 480, 480, [](QPainter& p, const QRectF&) {
        // Two branches rising from the bottom, leaves along them, tips pointing up.
        constexpr double kDeg = 3.14159265358979 / 180;
        for (int side : {-1, 1}) {
            QPainterPath stem;
            // The stem samples a circle of radius 180 centred at (240, 250) from 100° to 245° in
            // 5° steps, an arc from the bottom up the left side. For side 1, each x becomes 480 -
            // x, giving the right branch.
            for (int a = 100; a <= 245; a += 5) {
                const QPointF q(240 + 180 * std::cos(a * kDeg), 250 + 180 * std::sin(a * kDeg));
                const QPointF m(side < 0 ? q.x() : 480 - q.x(), q.y());
                // The first sample starts the path and every later one joins it.
                a == 100 ? stem.moveTo(m) : stem.lineTo(m);
            }
            p.setPen(Ink(8));
            p.setBrush(Qt::NoBrush);
            p.drawPath(stem);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            for (int i = 0; i < 8; ++i) {
                // Eight leaf pairs sit at 110°, 128° and so on up to 236° on the same circle. Each
                // leaf is turned 35° either side of a + 180.
                const double a = 110 + i * 18;
                const QPointF q(240 + 180 * std::cos(a * kDeg), 250 + 180 * std::sin(a * kDeg));
                for (int out : {-1, 1}) {
                    p.save();
                    p.translate(side < 0 ? q.x() : 480 - q.x(), q.y());
                    const double along = a + 180 + out * 35;
                    // On the right, the angle is negated so that the leaves mirror along with the
                    // stem.
                    p.rotate(side < 0 ? along : -along);
                    p.drawPath(LeafPath(QRectF(-14, -52, 28, 52)));
                    p.restore();
                }
            }
        }
    });
    Mono(f + "/Scallop.bmp", 960, 120, [](QPainter& p, const QRectF&) {
        // Twelve 80-wide chords tile the full 960 width. A start of 0 with a span of -180° sweeps
        // clockwise through the lower half, so each scallop hangs below y 60, where the rule runs
        // across.
        for (int i = 0; i < 12; ++i) p.drawChord(QRectF(i * 80, 20, 80, 80), 0, -180 * 16);
        p.setPen(Ink(6));
        p.drawLine(QPointF(0, 60), QPointF(960, 60));
    });
}

}  // namespace

void WriteClipArt(const std::string& folder)
{
    // The group folders are made before any drawing is saved into them.
    for (const char* group : {"animals", "seasons", "celebration", "ornaments"}) MakeFolder(folder + "/" + group);
    Animals(folder + "/animals");
    Seasons(folder + "/seasons");
    Celebration(folder + "/celebration");
    Ornaments(folder + "/ornaments");
    // Each list names the folder itself under "." and each drawing by its file stem, with the five
    // names in the same language order in every entry.
    WriteNames(folder + "/animals", {
        {".", {"Animals", "動物", "Tiere", "Animales", "Animaux"}},
        {"Cat", {"Cat", "ねこ", "Katze", "Gato", "Chat"}},
        {"Dog", {"Dog", "いぬ", "Hund", "Perro", "Chien"}},
        {"Rabbit", {"Rabbit", "うさぎ", "Hase", "Conejo", "Lapin"}},
        {"Paws", {"Paw prints", "足あと", "Pfoten", "Huellas", "Empreintes"}},
        {"Bird", {"Bird", "小鳥", "Vogel", "Pájaro", "Oiseau"}},
        {"Goldfish", {"Goldfish", "金魚", "Goldfisch", "Pez", "Poisson"}},
        {"Butterfly", {"Butterfly", "ちょう", "Falter", "Mariposa", "Papillon"}},
    });
    WriteNames(folder + "/seasons", {
        {".", {"Seasons", "季節", "Jahreszeiten", "Estaciones", "Saisons"}},
        {"Blossom", {"Blossom", "桜", "Kirschblüte", "Flor", "Fleur"}},
        {"Plum", {"Plum", "梅", "Pflaume", "Ciruelo", "Prunier"}},
        {"Sun", {"Sun", "太陽", "Sonne", "Sol", "Soleil"}},
        {"Snowman", {"Snowman", "雪だるま", "Schneemann", "Muñeco", "Bonhomme"}},
        {"Leaves", {"Leaves", "紅葉", "Laub", "Hojas", "Feuilles"}},
        {"Snowflake", {"Snowflake", "雪の結晶", "Schneeflocke", "Copo", "Flocon"}},
        {"Umbrella", {"Umbrella", "かさ", "Schirm", "Paraguas", "Parapluie"}},
        {"Tulips", {"Tulips", "チューリップ", "Tulpen", "Tulipanes", "Tulipes"}},
    });
    WriteNames(folder + "/celebration", {
        {".", {"Celebrations", "お祝い", "Feste", "Fiestas", "Fêtes"}},
        {"Balloons", {"Balloons", "風船", "Ballons", "Globos", "Ballons"}},
        {"Cake", {"Cake", "ケーキ", "Torte", "Pastel", "Gâteau"}},
        {"Gift", {"Gift", "プレゼント", "Geschenk", "Regalo", "Cadeau"}},
        {"Heart", {"Heart", "ハート", "Herz", "Corazón", "Cœur"}},
        {"Sparkles", {"Sparkles", "きらきら", "Funkeln", "Destellos", "Étincelles"}},
        {"Ribbon", {"Ribbon", "リボン", "Schleife", "Lazo", "Ruban"}},
    });
    WriteNames(folder + "/ornaments", {
        {".", {"Ornaments", "飾り", "Ornamente", "Adornos", "Ornements"}},
        {"Corner", {"Corner", "コーナー", "Ecke", "Esquina", "Coin"}},
        {"Divider", {"Divider", "区切り線", "Trennlinie", "Separador", "Filet"}},
        {"Laurel", {"Laurel", "月桂樹", "Lorbeer", "Laurel", "Lauriers"}},
        {"Scallop", {"Scallops", "波形", "Bogenkante", "Festón", "Feston"}},
    });
    // The folders are ordered seasons, celebration, animals, ornaments, which differs from the
    // order in which they are written.
    OrderFolders({folder + "/seasons", folder + "/celebration", folder + "/animals", folder + "/ornaments"});
}

}  // namespace gen
