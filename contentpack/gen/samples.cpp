// Sample photos for the first run: landscapes drawn with gradients and a little grain, so that
// the templates can be tried before the user has pictures of their own.
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>

#include "contentpack/gen/content.h"
#include "contentpack/gen/paint.h"
#include "contentpack/gen/shapes.h"

namespace gen {
namespace {

// Every sample photo is 1600×1200.
constexpr int kW = 1600, kH = 1200;

struct Random {
    unsigned state;
    // The state wraps modulo 2³², and the top 24 bits over 2²⁴ give a value in [0,1); e.g. state 0
    // becomes 1013904223, and 3960563 / 16777216 ≈ 0.236. The same seed repeats the same picture.
    double Next() { state = state * 1664525u + 1013904223u; return (state >> 8) / double(1 << 24); }
};

void Sky(QPainter& p, QColor top, QColor horizon, double horizonY)
{
    QLinearGradient g(0, 0, 0, horizonY);
    g.setColorAt(0, top);
    g.setColorAt(1, horizon);
    // Fills two pixels past the horizon, under the land or water drawn afterwards.
    p.fillRect(QRectF(0, 0, kW, horizonY + 2), g);
}

// A ridge of hills between y0 and y1 filled down to the bottom.
void Ridge(QPainter& p, Random& rnd, double y0, double y1, QColor top, QColor bottom, int bumps)
{
    // Starts at the bottom-left corner and climbs to a random height between y0 and y1. Each bump
    // is a quadratic curve with a random control height and a random end height, and the path
    // closes along the bottom. This takes 1 + 2·bumps values from the picture's shared generator,
    // so changing bumps changes everything drawn later in that picture.
    QPainterPath ridge;
    ridge.moveTo(0, kH);
    ridge.lineTo(0, y0 + (y1 - y0) * rnd.Next());
    const double step = double(kW) / bumps;
    for (int i = 0; i < bumps; ++i) {
        const double x = i * step;
        ridge.quadTo(x + step / 2, y0 + (y1 - y0) * rnd.Next(), x + step, y0 + (y1 - y0) * rnd.Next());
    }
    ridge.lineTo(kW, kH);
    ridge.closeSubpath();
    QLinearGradient g(0, y0, 0, kH);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // The gradient brush stays set on the painter after the call.
    p.setBrush(g);
    p.drawPath(ridge);
}

void Grain(QImage& image, unsigned seed)
{
    // Grain restarts a generator from the photo's own seed, so the noise is fixed for each
    // picture.
    Random rnd{seed};
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The offset runs from −5 to 4 and is added equally to all three channels, so the
            // grain is colourless; clamping keeps the channels within 0–255.
            const int d = int((rnd.Next() - 0.5) * 10);
            line[x] = qRgb(std::clamp(qRed(line[x]) + d, 0, 255), std::clamp(qGreen(line[x]) + d, 0, 255),
                           std::clamp(qBlue(line[x]) + d, 0, 255));
        }
    }
}

void Photo(const std::string& path, unsigned seed, const std::function<void(QPainter&, Random&)>& draw)
{
    // The painter lives in the inner block, so painting has ended before Grain writes the pixels
    // directly.
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        Smooth(p);
        p.setPen(Qt::NoPen);
        Random rnd{seed};
        draw(p, rnd);
    }
    Grain(image, seed);
    SaveJpeg(image, path, 90);
}

}  // namespace

void WriteSamples(const std::string& folder)
{
    // Each photo has its own fixed seed, which keeps the pictures different from each other and
    // repeatable from run to run.
    Photo(folder + "/Lake.jpg", 11, [](QPainter& p, Random& rnd) {
        Sky(p, QColor(70, 130, 210), QColor(200, 225, 245), 640);
        p.setBrush(QColor(255, 255, 255, 200));
        for (int i = 0; i < 5; ++i) p.drawPath(CloudPath(QRectF(100 + i * 300 + rnd.Next() * 80, 80 + rnd.Next() * 160, 300, 130)));
        // The blue-grey far ridge is drawn before the green near one; the water from y 640 down
        // then covers both ridges' lower parts.
        Ridge(p, rnd, 330, 520, QColor(120, 140, 170), QColor(90, 110, 140), 5);
        Ridge(p, rnd, 480, 600, QColor(60, 110, 70), QColor(40, 80, 50), 8);
        QLinearGradient water(0, 640, 0, kH);
        water.setColorAt(0, QColor(110, 160, 210));
        water.setColorAt(1, QColor(30, 70, 120));
        p.fillRect(QRectF(0, 640, kW, kH - 640), water);
        p.setBrush(QColor(255, 255, 255, 60));
        // Sixty translucent white strokes, 3 px high, scattered over the water as ripples.
        for (int i = 0; i < 60; ++i) p.drawRect(QRectF(rnd.Next() * kW, 660 + rnd.Next() * 540, 40 + rnd.Next() * 140, 3));
    });
    Photo(folder + "/Sunset.jpg", 23, [](QPainter& p, Random& rnd) {
        Sky(p, QColor(60, 40, 110), QColor(255, 150, 70), 760);
        // The sun gradient fades to full transparency at radius 150, the same radius as the disc
        // drawn with it.
        QRadialGradient sun(800, 700, 150);
        sun.setColorAt(0, QColor(255, 250, 200));
        sun.setColorAt(0.5, QColor(255, 200, 90));
        sun.setColorAt(1, QColor(255, 150, 70, 0));
        p.setBrush(sun);
        p.drawEllipse(QPointF(800, 700), 150, 150);
        QLinearGradient sea(0, 760, 0, kH);
        sea.setColorAt(0, QColor(230, 120, 80));
        sea.setColorAt(1, QColor(40, 30, 70));
        p.fillRect(QRectF(0, 760, kW, kH - 760), sea);
        p.setBrush(QColor(255, 220, 150, 120));
        for (int i = 0; i < 40; ++i) {
            const double y = 770 + rnd.Next() * 300;
            // The sun's reflections narrow with depth: about 300–360 px wide at y 770 and 150–210
            // px at y 1070.
            const double w = 300 - (y - 770) * 0.5 + rnd.Next() * 60;
            p.drawRect(QRectF(800 - w / 2 + (rnd.Next() - 0.5) * 60, y, w, 4));
        }
        p.setBrush(QColor(30, 20, 40));
        QPainterPath palm;
        palm.moveTo(1280, kH);
        palm.quadTo(1240, 900, 1320, 600);
        palm.lineTo(1340, 605);
        palm.quadTo(1270, 900, 1310, kH);
        p.drawPath(palm);
        // Seven fronds at −160°, −120° … 80° around the trunk top. Each leaf's box ends at y 0, so
        // the stem sits at the rotation point and the blade reaches outward.
        for (int i = 0; i < 7; ++i) {
            p.save();
            p.translate(1330, 600);
            p.rotate(-160 + i * 40);
            p.drawPath(LeafPath(QRectF(-40, -260, 80, 260)));
            p.restore();
        }
    });
    Photo(folder + "/Meadow.jpg", 37, [](QPainter& p, Random& rnd) {
        Sky(p, QColor(110, 170, 235), QColor(220, 240, 255), 520);
        Ridge(p, rnd, 420, 540, QColor(130, 190, 90), QColor(90, 160, 60), 4);
        QLinearGradient field(0, 520, 0, kH);
        field.setColorAt(0, QColor(110, 180, 70));
        field.setColorAt(1, QColor(60, 130, 40));
        p.fillRect(QRectF(0, 560, kW, kH - 560), field);
        const QColor petals[] = {QColor(250, 240, 90), QColor(255, 255, 255), QColor(245, 120, 160), QColor(200, 120, 230)};
        for (int i = 0; i < 700; ++i) {
            // Raising to the power 0.7 moves the values up, so more flowers fall lower in the
            // field. Size grows from 6 at y 560 to 40 at the bottom, which gives depth.
            const double y = 560 + std::pow(rnd.Next(), 0.7) * 640;
            const double s = 6 + (y - 560) / 640 * 34;
            p.setBrush(petals[i % 4]);
            const double x = rnd.Next() * kW;
            p.drawPath(FlowerPath(QRectF(x - s, y - s, 2 * s, 2 * s), 5));
            p.setBrush(QColor(250, 200, 40));
            p.drawEllipse(QPointF(x, y), s * 0.25, s * 0.25);
        }
    });
    Photo(folder + "/Forest.jpg", 41, [](QPainter& p, Random& rnd) {
        Sky(p, QColor(240, 200, 150), QColor(250, 230, 200), 700);
        QLinearGradient floor(0, 650, 0, 1060);
        floor.setColorAt(0, QColor(200, 150, 100));
        floor.setColorAt(1, QColor(150, 90, 50));
        p.fillRect(QRectF(0, 650, kW, 420), floor);
        for (int layer = 0; layer < 3; ++layer) {
            const QColor c[] = {QColor(200, 150, 110), QColor(180, 90, 50), QColor(120, 50, 30)};
            // Layers 0, 1 and 2 draw 14, 11 and 8 trees; later layers are larger, lower and
            // darker, and they are painted over the earlier ones.
            for (int i = 0; i < 14 - layer * 3; ++i) {
                const double x = rnd.Next() * kW, w = 180 + layer * 70 + rnd.Next() * 80, top = 200 + layer * 120 + rnd.Next() * 120;
                p.setBrush(QColor(90 - layer * 20, 60 - layer * 15, 40 - layer * 10));
                // The trunk is 12% of the crown width, starts 60% down the crown, and runs past
                // the bottom of the picture.
                p.drawRect(QRectF(x - w * 0.06, top + w * 0.6, w * 0.12, kH));
                p.setBrush(c[layer].lighter(100 + int(rnd.Next() * 30)));
                p.drawEllipse(QRectF(x - w / 2, top, w, w * 0.9));
            }
        }
        p.setBrush(QColor(150, 90, 50));
        // The ground band from y 1060 covers the bottoms of the trunks.
        p.drawRect(QRectF(0, 1060, kW, 140));
        const QColor leaves[] = {QColor(230, 90, 40), QColor(240, 170, 40), QColor(200, 50, 40)};
        for (int i = 0; i < 220; ++i) {
            p.save();
            p.translate(rnd.Next() * kW, 1000 + rnd.Next() * 200);
            p.rotate(rnd.Next() * 360);
            p.setBrush(leaves[i % 3]);
            p.drawPath(LeafPath(QRectF(-10, -18, 20, 24)));
            p.restore();
        }
    });
    Photo(folder + "/Harbour.jpg", 53, [](QPainter& p, Random& rnd) {
        Sky(p, QColor(20, 30, 70), QColor(90, 70, 120), 700);
        p.setBrush(QColor(255, 255, 230));
        for (int i = 0; i < 120; ++i) p.drawEllipse(QPointF(rnd.Next() * kW, rnd.Next() * 500), 1.5, 1.5);
        p.drawEllipse(QPointF(1250, 180), 60, 60);
        for (int i = 0; i < 22; ++i) {
            // Buildings stand at a 75 px pitch but are 50–140 px wide, so neighbours can overlap.
            // Each building's window grid steps 18 px across and 26 px down, and lights a window
            // with probability 0.45.
            const double w = 50 + rnd.Next() * 90, h = 150 + rnd.Next() * 380, x = i * 75 + rnd.Next() * 20;
            p.setBrush(QColor(30 + int(rnd.Next() * 30), 30 + int(rnd.Next() * 30), 60 + int(rnd.Next() * 40)));
            p.drawRect(QRectF(x, 700 - h, w, h));
            p.setBrush(QColor(255, 220, 120));
            for (double wy = 700 - h + 14; wy < 690; wy += 26)
                for (double wx = x + 8; wx < x + w - 10; wx += 18)
                    if (rnd.Next() < 0.45) p.drawRect(QRectF(wx, wy, 8, 12));
        }
        QLinearGradient water(0, 700, 0, kH);
        water.setColorAt(0, QColor(40, 40, 90));
        water.setColorAt(1, QColor(10, 10, 30));
        p.fillRect(QRectF(0, 700, kW, kH - 700), water);
        p.setBrush(QColor(255, 210, 110, 110));
        for (int i = 0; i < 220; ++i) p.drawRect(QRectF(rnd.Next() * kW, 705 + rnd.Next() * 480, 10 + rnd.Next() * 50, 3));
    });
}

}  // namespace gen
