// Frame pictures: eight-bit pictures whose pure blue pixels are transparent, laid over the
// photo of a place. Two groups: simple borders and decorated ones.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "contentpack/gen/content.h"
#include "contentpack/gen/names.h"
#include "contentpack/gen/paint.h"
#include "contentpack/gen/shapes.h"

namespace gen {
namespace {

using Draw = std::function<void(QPainter&, const QRectF&)>;

// `border` paints the frame; the window is cut out of it (made transparent) first.
void Frame(const std::string& path, int w, int h, const QPainterPath& window, const Draw& border, const Draw& over = {})
{
    QImage image = Canvas(w, h);
    QPainter p(&image);
    Smooth(p);
    p.setPen(Qt::NoPen);
    QPainterPath outside;
    outside.addRect(QRectF(0, 0, w, h));
    // Everything outside the window is paintable and the window itself is cut out, so no border
    // drawing can land inside the window whatever shapes `border` draws.
    p.setClipPath(outside.subtracted(window));
    border(p, QRectF(0, 0, w, h));
    // Clipping is off before `over` runs, so decorations drawn there may overlap the window edge
    // and reach into the photo area.
    p.setClipping(false);
    if (over) over(p, QRectF(0, 0, w, h));
    p.end();
    // The picture goes through OnBlue before it is written as an eight-bit file; the file's
    // comment says pure blue pixels are the transparent ones.
    Save8(OnBlue(image), path);
}

QPainterPath RoundedWindow(const QRectF& r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

QPainterPath Ellipse(const QRectF& r)
{
    QPainterPath p;
    p.addEllipse(r);
    return p;
}

void Fill(QPainter& p, const QRectF& r, QColor top, QColor bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// Draws a stroke as a filled outline of `path`, `width` wide, using the brush. It works with the
// no-pen setting Frame makes, and it leaves the brush set to `c` for whatever is drawn next.
void Line(QPainter& p, const QPainterPath& path, QColor c, double width)
{
    p.setBrush(c);
    p.drawPath(Outline(path, width));
}

void Blossom(QPainter& p, QPointF c, double r, double angle)
{
    // Translation and rotation are undone by restore, so each blossom is placed independently of
    // the ones before it.
    p.save();
    p.translate(c);
    p.rotate(angle);
    QRadialGradient g(0, 0, r);
    g.setColorAt(0, QColor(240, 110, 150));
    g.setColorAt(0.6, QColor(255, 190, 210));
    g.setColorAt(1, QColor(255, 230, 238));
    p.setBrush(g);
    // A five-petal flower fills a square of side 2r around the origin. The radial gradient runs
    // from deep pink at the centre to pale at radius r, and a yellow dot of radius 0.18 r sits on
    // top.
    p.drawPath(FlowerPath(QRectF(-r, -r, 2 * r, 2 * r), 5));
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(QPointF(0, 0), r * 0.18, r * 0.18);
    p.restore();
}

void Simple(const std::string& f)
{
    // The grey rule lies 8 px outside the window on each side (26 against 34), so it stays in the
    // white border.
    Frame(f + "/White.bmp", 640, 480, RoundedWindow(QRectF(34, 34, 572, 412), 26), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(252, 252, 250));
        Line(p, RoundedWindow(QRectF(26, 26, 588, 428), 32), QColor(200, 200, 200), 2);
    });
    // The outer gold rule is 14 px from the canvas edge. The inner one is 8 px outside the window
    // (40 against 48), and at width 6 it spans about 37 to 43.
    Frame(f + "/Gold.bmp", 640, 480, RoundedWindow(QRectF(48, 48, 544, 384), 4), [](QPainter& p, const QRectF& r) {
        Fill(p, r, QColor(250, 244, 228), QColor(236, 226, 200));
        Line(p, RoundedWindow(QRectF(14, 14, 612, 452), 6), QColor(190, 150, 60), 4);
        Line(p, RoundedWindow(QRectF(40, 40, 560, 400), 6), QColor(190, 150, 60), 6);
    });
    Frame(f + "/Film.bmp", 640, 480, RoundedWindow(QRectF(20, 64, 600, 352), 8), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(24, 24, 28));
        p.setBrush(QColor(240, 240, 235));
        // The sprocket holes sit above and below the window, which spans y 64 to 416. With x = 18,
        // 62, … 634 that makes 15 holes per row; the last one runs past x 640 and is cut off by
        // the canvas.
        for (int x = 18; x < 640; x += 44) {
            p.drawRoundedRect(QRectF(x, 18, 24, 28), 5, 5);
            p.drawRoundedRect(QRectF(x, 434, 24, 28), 5, 5);
        }
    });
    QPainterPath stampWindow = RoundedWindow(QRectF(46, 46, 548, 388), 2);
    Frame(f + "/Stamp.bmp", 640, 480, stampWindow, [](QPainter& p, const QRectF& r) {
        QPainterPath paper;
        paper.addRect(r.adjusted(8, 8, -8, -8));
        // Each circle has radius 8 and its centre on the paper's edge, 8 px in, so it bites a
        // half-disc from the edge. At a 24 px pitch that is 27 bites along the top and bottom (x 8
        // to 632) and 20 down each side (y 8 to 464).
        for (double x = 8; x <= 632; x += 24) paper = paper.subtracted(Ellipse(QRectF(x - 8, 0, 16, 16))).subtracted(Ellipse(QRectF(x - 8, 464, 16, 16)));
        for (double y = 8; y <= 472; y += 24) paper = paper.subtracted(Ellipse(QRectF(0, y - 8, 16, 16))).subtracted(Ellipse(QRectF(624, y - 8, 16, 16)));
        p.setBrush(QColor(255, 255, 252));
        p.drawPath(paper);
        Line(p, RoundedWindow(QRectF(36, 36, 568, 408), 2), QColor(200, 60, 60), 3);
    });
    // Both outlines are concentric with the oval window, 10 and 20 px outside it.
    Frame(f + "/Oval.bmp", 640, 480, Ellipse(QRectF(50, 36, 540, 408)), [](QPainter& p, const QRectF& r) {
        Fill(p, r, QColor(248, 240, 230), QColor(232, 218, 200));
        Line(p, Ellipse(QRectF(40, 26, 560, 428)), QColor(160, 120, 90), 3);
        Line(p, Ellipse(QRectF(30, 16, 580, 448)), QColor(160, 120, 90), 1.5);
    });
    Frame(f + "/Round.bmp", 640, 480, Ellipse(QRectF(120, 40, 400, 400)), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(255, 255, 255));
        p.setBrush(QColor(140, 195, 240));
        // The blue disc is 20 px wider than the round window on every side, which leaves a blue
        // ring. The white line drawn next (radius 208) runs through that ring, between the window
        // (radius 200) and the disc's edge (radius 220).
        p.drawEllipse(QRectF(100, 20, 440, 440));
        Line(p, Ellipse(QRectF(112, 32, 416, 416)), Qt::white, 6);
    });
    // The window is a 420 px rounded square centred on the canvas at (320, 240); the green rule
    // lies 12 px outside it.
    Frame(f + "/Square.bmp", 640, 480, RoundedWindow(QRectF(110, 30, 420, 420), 60), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, Qt::white);
        Line(p, RoundedWindow(QRectF(98, 18, 444, 444), 70), QColor(120, 190, 120), 5);
    });
}

void Decorated(const std::string& f)
{
    Frame(f + "/Blossoms.bmp", 640, 480, RoundedWindow(QRectF(28, 28, 584, 424), 18),
          [](QPainter& p, const QRectF& r) { Fill(p, r, QColor(255, 236, 242), QColor(255, 222, 232)); },
          [](QPainter& p, const QRectF&) {
              // Each tuple is centre x, centre y, radius and rotation in degrees. The blossoms
              // cluster at the top-left and bottom-right corners and overlap the window because
              // they are drawn unclipped.
              for (auto [x, y, s, a] : {std::tuple{46.0, 44.0, 64.0, 10.0}, {128.0, 22.0, 36.0, 40.0}, {22.0, 126.0, 32.0, 70.0},
                                        {190.0, 16.0, 20.0, 20.0}, {16.0, 184.0, 18.0, 5.0}, {594.0, 436.0, 64.0, 30.0},
                                        {512.0, 458.0, 36.0, 5.0}, {618.0, 354.0, 32.0, 55.0}, {450.0, 464.0, 20.0, 50.0},
                                        {624.0, 296.0, 18.0, 15.0}})
                  Blossom(p, QPointF(x, y), s, a);
          });
    Frame(f + "/Hearts.bmp", 640, 480, RoundedWindow(QRectF(44, 44, 552, 392), 10), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(255, 228, 236));
        p.setBrush(QColor(235, 80, 120));
        // Top and bottom rows place hearts at x = 10 … 610, 16 per row. Side columns place them at
        // y = 48 … 408, 10 per side, which keeps them clear of the corner hearts.
        for (double x = 10; x < 630; x += 40) {
            p.drawPath(HeartPath(QRectF(x, 8, 26, 24)));
            p.drawPath(HeartPath(QRectF(x, 448, 26, 24)));
        }
        for (double y = 48; y < 440; y += 40) {
            p.drawPath(HeartPath(QRectF(8, y, 26, 24)));
            p.drawPath(HeartPath(QRectF(606, y, 26, 24)));
        }
    });
    Frame(f + "/Stars.bmp", 640, 480, RoundedWindow(QRectF(40, 40, 560, 400), 12), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(28, 38, 96));
        p.setBrush(QColor(255, 215, 80));
        unsigned seed = 7;
        for (int i = 0; i < 70; ++i) {
            // This is a fixed linear congruential step. Unsigned arithmetic wraps modulo 2^32, so
            // the same 70 stars come out on every run.
            seed = seed * 1103515245u + 12345u;
            // Different bit ranges of one seed give x in 0..639, y in 0..479 and size 8..21. Stars
            // that land in the window are removed by the clip.
            const double x = (seed >> 8) % 640, y = (seed >> 18) % 480, s = 8 + (seed >> 3) % 14;
            p.drawPath(StarPath(QRectF(x - s / 2, y - s / 2, s, s)));
        }
    });
    Frame(f + "/Autumn.bmp", 640, 480, RoundedWindow(QRectF(24, 24, 592, 432), 6),
          [](QPainter& p, const QRectF& r) { p.fillRect(r, QColor(120, 80, 50)); },
          [](QPainter& p, const QRectF&) {
              const std::tuple<double, double, double, QColor> leaves[] = {
                  {44, 44, -30, QColor(220, 70, 30)}, {116, 28, 70, QColor(240, 170, 30)}, {30, 118, 160, QColor(190, 40, 40)},
                  {180, 18, 100, QColor(200, 120, 40)}, {596, 436, 150, QColor(230, 120, 30)}, {524, 452, 80, QColor(210, 60, 30)},
                  {612, 362, -20, QColor(240, 190, 50)}, {460, 462, 20, QColor(190, 40, 40)}};
              for (const auto& [x, y, a, c] : leaves) {
                  p.save();
                  p.translate(x, y);
                  p.rotate(a);
                  p.setBrush(c);
                  // The leaf's box spans y −62 to 22 around the origin, so each leaf turns about a
                  // point 22 units above its bottom, centred across its width.
                  p.drawPath(LeafPath(QRectF(-34, -62, 68, 84)));
                  p.restore();
              }
          });
    Frame(f + "/Winter.bmp", 640, 480, RoundedWindow(QRectF(40, 40, 560, 400), 20), [](QPainter& p, const QRectF& r) {
        Fill(p, r, QColor(200, 228, 250), QColor(150, 195, 240));
        p.setBrush(Qt::white);
        // The snowflakes are drawn in `border`, so any part reaching into the window is clipped
        // away.
        for (auto [x, y, s] : {std::tuple{20.0, 20.0, 30.0}, {110.0, 6.0, 26.0}, {250.0, 10.0, 22.0}, {420.0, 6.0, 28.0}, {560.0, 12.0, 24.0},
                               {6.0, 150.0, 26.0}, {8.0, 300.0, 22.0}, {606.0, 120.0, 26.0}, {608.0, 280.0, 28.0}, {60.0, 444.0, 28.0},
                               {200.0, 448.0, 24.0}, {350.0, 444.0, 28.0}, {500.0, 448.0, 22.0}, {600.0, 440.0, 30.0}})
            p.drawPath(SnowflakePath(QRectF(x, y, s, s), 0.08));
    });
    Frame(f + "/Party.bmp", 640, 480, RoundedWindow(QRectF(36, 36, 568, 408), 14),
          [](QPainter& p, const QRectF& r) {
              p.fillRect(r, QColor(255, 250, 235));
              // This is the same wrapping generator as the stars, with a different seed. Each of
              // the 160 pieces takes a colour from bits 4 and up, a position, and a turn of 0..179
              // degrees.
              unsigned seed = 3;
              const QColor colours[] = {QColor(240, 70, 80), QColor(60, 130, 230), QColor(250, 190, 40), QColor(80, 190, 110)};
              for (int i = 0; i < 160; ++i) {
                  seed = seed * 1103515245u + 12345u;
                  p.setBrush(colours[(seed >> 4) % 4]);
                  p.save();
                  p.translate((seed >> 8) % 640, (seed >> 18) % 480);
                  p.rotate((seed >> 2) % 180);
                  p.drawRect(QRectF(-5, -2.5, 10, 5));
                  p.restore();
              }
          },
          [](QPainter& p, const QRectF&) {
              for (auto [x, y, c] : {std::tuple{44.0, 70.0, QColor(240, 70, 80)}, {100.0, 46.0, QColor(60, 130, 230)},
                                     {150.0, 30.0, QColor(250, 190, 40)}, {596.0, 404.0, QColor(250, 190, 40)},
                                     {540.0, 430.0, QColor(240, 70, 80)}, {490.0, 446.0, QColor(80, 190, 110)}}) {
                  p.setPen(QPen(QColor(120, 120, 120), 2));
                  // The string starts at y+44, just inside the balloon's lower edge (vertical
                  // radius 45), and hangs 46 px down, leaning 6 px right. The pen is cleared
                  // afterwards so the balloon has no outline.
                  p.drawLine(QPointF(x, y + 44), QPointF(x + 6, y + 90));
                  p.setPen(Qt::NoPen);
                  // The gradient centre is shifted up and left of the balloon's centre, so the
                  // lighter colour reads as a highlight.
                  QRadialGradient g(x - 12, y - 18, 46);
                  g.setColorAt(0, c.lighter(160));
                  g.setColorAt(1, c);
                  p.setBrush(g);
                  p.drawEllipse(QPointF(x, y), 36, 45);
              }
          });
    // The same path serves as the window and as the white outline in `over`. The 8 px line
    // straddles the window edge and covers about 4 px of the photo.
    QPainterPath heart = HeartPath(QRectF(135, 40, 370, 410));
    Frame(f + "/HeartWindow.bmp", 640, 480, heart, [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(255, 205, 220));
        p.setBrush(QColor(255, 240, 245));
        // Rows fall every 40 px, and odd rows start at x 20, so the dots are staggered.
        for (double y = 0; y < 480; y += 40)
            for (double x = (int(y / 40) % 2) * 20; x < 640; x += 40) p.drawEllipse(QPointF(x, y), 5, 5);
    }, [heart](QPainter& p, const QRectF&) { Line(p, heart, Qt::white, 8); });
    // This frame is portrait, 480 by 640. Leaves and flowers sit on the green rounded rectangle
    // drawn at 18 px in.
    Frame(f + "/Vine.bmp", 480, 640, RoundedWindow(QRectF(40, 40, 400, 560), 20), [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(246, 250, 240));
        p.setPen(QPen(QColor(90, 150, 80), 4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(18, 18, 444, 604), 30, 30);
        p.setPen(Qt::NoPen);
        for (double t = 0; t < 1.0; t += 0.05) {
            const double y = 30 + t * 580;
            for (double x : {18.0, 462.0}) {
                p.setBrush(QColor(100, 170, 90));
                p.save();
                p.translate(x, y);
                // The sign of the turn follows the parity of int(t * 20), which changes from one
                // step of t to the next.
                p.rotate(int(t * 20) % 2 ? 50 : -50);
                p.drawPath(LeafPath(QRectF(-8, -20, 16, 22)));
                p.restore();
            }
        }
        // The flowers mark the four corners and the top and bottom midpoints of the green
        // rectangle.
        for (QPointF c : {QPointF(18, 18), QPointF(462, 18), QPointF(18, 622), QPointF(462, 622), QPointF(240, 18), QPointF(240, 622)}) {
            p.setBrush(QColor(250, 200, 60));
            p.drawPath(FlowerPath(QRectF(c.x() - 18, c.y() - 18, 36, 36), 6));
        }
    });
}

}  // namespace

void WriteFrames(const std::string& folder)
{
    // Both folders are made before any picture is saved into them.
    MakeFolder(folder + "/simple");
    MakeFolder(folder + "/decorated");
    Simple(folder + "/simple");
    Decorated(folder + "/decorated");
    // Each key is a picture's base name, or "." for the folder itself. Each carries five names,
    // English, Japanese, German, Spanish and French in that order. "Winter" and "Party" are shown
    // as Snow and Balloons.
    WriteNames(folder + "/simple", {
        {".", {"Simple", "シンプル", "Schlicht", "Sencillos", "Simples"}},
        {"White", {"White", "白", "Weiß", "Blanco", "Blanc"}},
        {"Gold", {"Gold", "金", "Gold", "Dorado", "Doré"}},
        {"Film", {"Film", "フィルム", "Film", "Película", "Pellicule"}},
        {"Stamp", {"Stamp", "切手", "Briefmarke", "Sello", "Timbre"}},
        {"Oval", {"Oval", "だ円", "Oval", "Óvalo", "Ovale"}},
        {"Round", {"Round", "まる", "Rund", "Redondo", "Rond"}},
        {"Square", {"Square", "四角", "Quadrat", "Cuadrado", "Carré"}},
    });
    WriteNames(folder + "/decorated", {
        {".", {"Decorated", "飾り枠", "Verziert", "Decorados", "Décorés"}},
        {"Blossoms", {"Blossoms", "桜", "Blüten", "Flores", "Fleurs"}},
        {"Hearts", {"Hearts", "ハート", "Herzen", "Corazones", "Cœurs"}},
        {"Stars", {"Stars", "星", "Sterne", "Estrellas", "Étoiles"}},
        {"Autumn", {"Autumn", "紅葉", "Herbstlaub", "Otoño", "Automne"}},
        {"Winter", {"Snow", "雪", "Schnee", "Nieve", "Neige"}},
        {"Party", {"Balloons", "風船", "Luftballons", "Globos", "Ballons"}},
        {"HeartWindow", {"Heart", "ハート窓", "Herzfenster", "Corazón", "Cœur"}},
        {"Vine", {"Vine", "つる草", "Ranken", "Enredadera", "Feuillage"}},
    });
    // The decorated folder is listed ahead of the simple one.
    OrderFolders({folder + "/decorated", folder + "/simple"});
}

}  // namespace gen
