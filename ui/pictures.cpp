/*
 * Draws all of the application's artwork in code with QPainter: step pictures and the arrow
 * between them, guide and toolbar icons, a start picture for each document kind, the splash and
 * the application icon. Everything goes through Draw, which creates a transparent pixmap of
 * logical size w×h at a given device pixel ratio and passes a painter to a callback. IconOf
 * renders the same callback at ratios 1 and 2. Private helpers such as Photo, Page, Frame, Heart
 * and Arrow draw into a given rectangle or point in logical coordinates, so the public functions
 * only arrange them. Several helpers take a current flag that Pale uses to wash colors toward
 * grey.
 */
#include "ui/pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <functional>

#include "ui/uiids.h"

namespace pictures {

QPixmap Draw(int w, int h, qreal dpr, const Painter& paint)
{
    // The physical size is rounded up, so w=7 at dpr 1.5 gives 10.5, which becomes 11 pixels.
    // Setting the ratio lets every callback use the same logical coordinates at any ratio. The
    // fill is needed because a new QPixmap's contents are undefined.
    QPixmap pm(int(std::ceil(w * dpr)), int(std::ceil(h * dpr)));
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pm;
}

QIcon IconOf(int w, int h, const Painter& paint)
{
    QIcon icon;
    // The 1x and 2x pixmaps share one painter, so QIcon can choose the sharper one for the screen.
    for (qreal dpr : {1.0, 2.0}) icon.addPixmap(Draw(w, h, dpr, paint));
    return icon;
}

// Every coordinate is on the 16-unit grid and is multiplied by s. For size 32, s=2, the lens is
// centered at (13,13) with radius 10, and the handle runs to (29,29). The minus bar is always
// drawn, and plus adds the vertical bar.
void Magnifier(QPainter& p, bool plus, qreal size, const QColor& ink, const QColor& accent)
{
    // Drawn on a 16-pixel grid.
    const qreal s = size / 16;
    p.setPen(QPen(ink, 1.6 * s));
    p.setBrush(QColor(225, 240, 255));
    p.drawEllipse(QPointF(6.5, 6.5) * s, 5 * s, 5 * s);
    p.setPen(QPen(ink, 2.6 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.2, 10.2) * s, QPointF(14.5, 14.5) * s);
    p.setPen(QPen(accent, 1.8 * s));
    p.drawLine(QPointF(4, 6.5) * s, QPointF(9, 6.5) * s);
    if (plus) p.drawLine(QPointF(6.5, 4) * s, QPointF(6.5, 9) * s);
}

namespace {

// A color that is not current is mixed as one third of itself and two thirds of its qGray value,
// plus 20 per channel. For (90,160,235), qGray is 147, which gives (148,171,196).
QColor Pale(const QColor& c, bool current)
{
    if (current) return c;
    int grey = qGray(c.rgb());
    return QColor((c.red() + grey * 2) / 3 + 20, (c.green() + grey * 2) / 3 + 20, (c.blue() + grey * 2) / 3 + 20);
}

// A small landscape photograph: sky, sun, two hills, a white border.
void Photo(QPainter& p, const QRectF& r, bool current = true, int variant = 0)
{
    // save/restore undoes the clip rectangle set below. Without it, later drawing by the caller
    // would be cut to this photo.
    p.save();
    p.setPen(QPen(Pale(QColor(90, 90, 90), current), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(r);
    QRectF in = r.adjusted(1.5, 1.5, -1.5, -1.5);
    p.setClipRect(in);
    QLinearGradient sky(in.topLeft(), in.bottomLeft());
    // Odd variants get an orange sky and even ones a blue sky, so neighbouring photos in a grid
    // alternate.
    sky.setColorAt(0, Pale(variant % 2 ? QColor(255, 170, 110) : QColor(90, 160, 235), current));
    sky.setColorAt(1, Pale(QColor(200, 230, 255), current));
    p.fillRect(in, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(Pale(QColor(255, 210, 40), current));
    qreal s = in.height() * 0.28;
    // The sun's radius is 28% of the inner height, centered at three quarters of the width and 30%
    // down.
    p.drawEllipse(QPointF(in.right() - in.width() * 0.25, in.top() + in.height() * 0.3), s, s);
    QPainterPath hills;
    // The hills path runs down to the bottom corners, so the filled shape closes along the bottom
    // edge.
    hills.moveTo(in.left(), in.bottom());
    hills.lineTo(in.left(), in.top() + in.height() * 0.7);
    hills.quadTo(in.left() + in.width() * 0.3, in.top() + in.height() * 0.3, in.left() + in.width() * 0.6,
                 in.top() + in.height() * 0.75);
    hills.quadTo(in.left() + in.width() * 0.8, in.top() + in.height() * 0.55, in.right(), in.top() + in.height() * 0.7);
    hills.lineTo(in.right(), in.bottom());
    p.setBrush(Pale(QColor(70, 160, 70), current));
    p.drawPath(hills);
    p.restore();
}

void Page(QPainter& p, const QRectF& r, const QColor& fill = Qt::white)
{
    // The folded corner is 30% of the shorter side, so the 24x22 step box gets a 6.6 fold.
    qreal fold = std::min(r.width(), r.height()) * 0.3;
    QPolygonF page;
    page << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold) << r.bottomRight()
         << r.bottomLeft();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(fill);
    p.drawPolygon(page);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void Printer(QPainter& p, const QRectF& r, bool current = true)
{
    p.setPen(QPen(Pale(QColor(50, 50, 60), current), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.4));
    p.setBrush(Pale(QColor(150, 150, 165), current));
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.45), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.65, r.width() * 0.6, r.height() * 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(Pale(QColor(60, 200, 80), current));
    p.drawEllipse(QPointF(r.right() - r.width() * 0.12, r.top() + r.height() * 0.45), 1.5, 1.5);
}

void Floppy(QPainter& p, const QRectF& r, bool current = true)
{
    p.setPen(QPen(Pale(QColor(30, 30, 60), current), 1));
    p.setBrush(Pale(QColor(60, 90, 200), current));
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(Pale(QColor(220, 220, 230), current));
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.35));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.5, r.width() * 0.7, r.height() * 0.5));
}

void Frame(QPainter& p, const QRectF& r, bool current = true)
{
    p.setPen(QPen(Pale(QColor(120, 70, 20), current), 1));
    p.setBrush(Pale(QColor(215, 160, 60), current));
    p.drawRect(r);
    p.setBrush(Qt::white);
    QRectF in = r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2);
    p.drawRect(in);
    p.setPen(Qt::NoPen);
    p.setBrush(Pale(QColor(255, 240, 150), current));
    for (QPointF c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        p.drawEllipse(c + QPointF(c.x() < r.center().x() ? 3 : -3, c.y() < r.center().y() ? 3 : -3), 1.6, 1.6);
}

void CalendarPage(QPainter& p, const QRectF& r, bool current = true)
{
    p.setPen(QPen(Pale(QColor(60, 60, 60), current), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    // The header takes the top quarter. Six lines make seven columns below it and four lines make
    // five rows.
    QRectF head(r.left(), r.top(), r.width(), r.height() * 0.25);
    p.setBrush(Pale(QColor(220, 60, 60), current));
    p.drawRect(head);
    p.setPen(QPen(Pale(QColor(120, 120, 120), current), 0.6));
    for (int i = 1; i < 7; ++i) {
        qreal x = r.left() + r.width() * i / 7;
        p.drawLine(QPointF(x, head.bottom()), QPointF(x, r.bottom()));
    }
    for (int i = 1; i < 5; ++i) {
        qreal y = head.bottom() + (r.bottom() - head.bottom()) * i / 5;
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

void Star(QPainter& p, const QPointF& c, qreal radius, const QColor& color)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between the outer radius and 0.45 of it, 36 degrees apart. Starting
        // at -π/2 puts the first tip straight up.
        qreal a = -M_PI / 2 + i * M_PI / 5;
        qreal rr = i % 2 ? radius * 0.45 : radius;
        star << QPointF(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    }
    p.setPen(QPen(color.darker(150), 0.8));
    p.setBrush(color);
    p.drawPolygon(star);
}

void Heart(QPainter& p, const QPointF& c, qreal size, const QColor& color)
{
    QPainterPath h;
    // The outline starts at the point 0.6·size below c and returns to it through two mirrored
    // cubic lobes that meet 0.25·size above c.
    h.moveTo(c.x(), c.y() + size * 0.6);
    h.cubicTo(c.x() - size, c.y(), c.x() - size * 0.5, c.y() - size * 0.7, c.x(), c.y() - size * 0.25);
    h.cubicTo(c.x() + size * 0.5, c.y() - size * 0.7, c.x() + size, c.y(), c.x(), c.y() + size * 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(h);
}

void Letter(QPainter& p, const QRectF& r, const QString& text, const QColor& color, qreal pixelSize, bool bold = true)
{
    QFont f("DejaVu Sans");
    // The pixel size is truncated to an integer, so 10.5 becomes 10.
    f.setPixelSize(int(pixelSize));
    f.setBold(bold);
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, qreal width)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    QPointF d = to - from;
    qreal len = std::hypot(d.x(), d.y());
    // A zero-length arrow still draws the round-capped line but skips the head, because the
    // direction would need a division by zero.
    if (len <= 0) return;
    // u is the unit direction and n is its left-hand normal.
    QPointF u = d / len, n(-u.y(), u.x());
    // The head scales with the width: width 3 gives head 7.2. The tip sits 0.6·head past the end,
    // and the two base corners sit head back and head to each side.
    qreal head = width * 2.4;
    QPolygonF tip;
    tip << to + u * head * 0.6 << to - u * head + n * head << to - u * head - n * head;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(tip);
}

void StepContent(QPainter& p, int index, bool current)
{
    // Shared by the page-style steps: a 24x22 box.
    const QRectF box(6, 1, 24, 22);
    switch (index) {
    case 2: {  // transparent: a picture over a checkerboard
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                p.fillRect(QRectF(4 + x * 5.6, 1 + y * 5.5, 5.6, 5.5),
                           (x + y) % 2 ? Pale(QColor(200, 200, 200), current) : QColor(255, 255, 255));
        Heart(p, QPointF(18, 12), 10, Pale(QColor(230, 60, 90), current));
        break;
    }
    case 3: Floppy(p, QRectF(8, 1, 20, 22), current); break;
    case 4: Star(p, QPointF(18, 12), 11, Pale(QColor(255, 200, 30), current)); break;
    case 5:
    case 6:
        Page(p, box);
        Letter(p, QRectF(6, 1, 20, 22), "A", Pale(QColor(40, 60, 180), current), 15);
        break;
    case 7: {  // address: an envelope
        QRectF e(4, 4, 28, 17);
        p.setPen(QPen(Pale(QColor(80, 60, 40), current), 1));
        p.setBrush(Pale(QColor(250, 240, 210), current));
        p.drawRect(e);
        p.drawLine(e.topLeft(), e.center());
        p.drawLine(e.topRight(), e.center());
        break;
    }
    case 8: {  // name: a name tag
        p.setPen(QPen(Pale(QColor(40, 40, 40), current), 1));
        p.setBrush(Pale(QColor(255, 250, 200), current));
        p.drawRoundedRect(QRectF(3, 5, 30, 15), 3, 3);
        p.setBrush(Pale(QColor(60, 120, 220), current));
        p.drawEllipse(QPointF(10, 12.5), 4, 4);
        p.drawLine(QPointF(17, 10), QPointF(29, 10));
        p.drawLine(QPointF(17, 15), QPointF(26, 15));
        break;
    }
    case 11: CalendarPage(p, box, current); break;
    case 12: Frame(p, QRectF(5, 1, 26, 22), current); break;
    case 13: Printer(p, QRectF(5, 1, 26, 22), current); break;
    case 14: {  // template: a sheet laid out with places
        p.setPen(QPen(Pale(QColor(60, 60, 60), current), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 2, 30, 20));
        p.setBrush(Pale(QColor(120, 180, 240), current));
        p.drawRect(QRectF(6, 5, 11, 14));
        p.setBrush(Pale(QColor(250, 170, 120), current));
        p.drawRect(QRectF(19, 5, 11, 6));
        p.setBrush(Pale(QColor(160, 220, 130), current));
        p.drawRect(QRectF(19, 13, 11, 6));
        break;
    }
    default:
        // Steps 15 and up, below kStepCount, show a photo. From 16 they add a red badge lettered
        // from 'A', so 16 gives A and 17 gives B. Every other index not handled by a case gets a
        // blank page.
        if (index == 15 || (index >= 16 && index < kStepCount)) {
            Photo(p, QRectF(4, 2, 28, 20), current, index);
            if (index >= 16) {
                QRectF badge(20, 10, 14, 13);
                p.setPen(Qt::NoPen);
                p.setBrush(Pale(QColor(210, 40, 40), current));
                p.drawEllipse(badge);
                Letter(p, badge, QString(QChar('A' + index - 16)), Qt::white, 10);
            }
        } else {
            Page(p, box);
        }
    }
}

}  // namespace

QPixmap StepPicture(int index, bool current, qreal dpr)
{
    // The size comes from kStepWidth and kStepHeight, and the lambda copies index and current.
    return Draw(kStepWidth, kStepHeight, dpr, [=](QPainter& p) { StepContent(p, index, current); });
}

QPixmap StepArrow(qreal dpr)
{
    // An 8x16 solid triangle pointing right.
    return Draw(8, 16, dpr, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(7, 8), QPointF(1, 13)}));
    });
}

namespace {

// Returns an empty function for any id not listed, and both public callers test for that. 133 and
// 134 draw left and right triangles. 168 and 169 draw a green or blue round button with a white
// arrow to the right or left. 217 and 218 draw an orange arrow pointing up or down.
Painter GuidePainter(int id)
{
    switch (id) {
    case 133:
    case 134:
        return [id](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 30, 30));
            if (id == 133) p.drawPolygon(QPolygonF({QPointF(11, 3), QPointF(4, 8), QPointF(11, 13)}));
            else p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(12, 8), QPointF(5, 13)}));
        };
    case 168:
    case 169:
        return [id](QPainter& p) {
            QColor c = id == 168 ? QColor(40, 160, 60) : QColor(50, 110, 200);
            QRadialGradient g(QPointF(13, 11), 18);
            g.setColorAt(0, c.lighter(150));
            g.setColorAt(1, c);
            p.setPen(QPen(c.darker(140), 1));
            p.setBrush(g);
            p.drawEllipse(QRectF(2, 2, 28, 28));
            if (id == 168) Arrow(p, QPointF(9, 16), QPointF(20, 16), Qt::white, 3.2);
            else Arrow(p, QPointF(23, 16), QPointF(12, 16), Qt::white, 3.2);
        };
    case 217:
    case 218:
        return [id](QPainter& p) {
            QColor c(230, 120, 0);
            if (id == 217) Arrow(p, QPointF(8, 14), QPointF(8, 6), c, 2.6);
            else Arrow(p, QPointF(8, 2), QPointF(8, 10), c, 2.6);
        };
    default: return {};
    }
}

// The round buttons fill a 28-pixel circle from 2 to 30, so they need 32; the rest use 16.
int GuideIconSize(int id) { return id == 168 || id == 169 ? 32 : 16; }

}  // namespace

// An unknown id gives an empty icon rather than a blank one.
QIcon GuideIcon(int id)
{
    Painter paint = GuidePainter(id);
    if (!paint) return {};
    return IconOf(GuideIconSize(id), GuideIconSize(id), paint);
}

QPixmap GuideIconPixmap(int id, qreal dpr)
{
    Painter paint = GuidePainter(id);
    if (!paint) return {};
    return Draw(GuideIconSize(id), GuideIconSize(id), dpr, paint);
}

// Every known command gets a 20x17 icon at 1x and 2x, and an unknown command returns an empty icon
// before anything is drawn.
QIcon ToolbarIcon(unsigned command)
{
    Painter paint;
    switch (command) {
    case ids::kCmdFileNew: paint = [](QPainter& p) { Page(p, QRectF(4.5, 1.5, 11, 14)); }; break;
    case ids::kCmdFileOpen:
        paint = [](QPainter& p) {
            p.setPen(QPen(QColor(120, 90, 20), 1));
            p.setBrush(QColor(240, 200, 80));
            p.drawRect(QRectF(1.5, 4.5, 15, 11));
            p.setBrush(QColor(255, 225, 120));
            p.drawPolygon(QPolygonF({QPointF(4.5, 8.5), QPointF(19.5, 8.5), QPointF(16.5, 15.5), QPointF(1.5, 15.5)}));
        };
        break;
    case ids::kCmdFileSave: paint = [](QPainter& p) { Floppy(p, QRectF(3.5, 1.5, 14, 14)); }; break;
    case ids::kCmdPrint: paint = [](QPainter& p) { Printer(p, QRectF(1.5, 1.5, 17, 14)); }; break;
    case ids::kCmdUndo:
    case ids::kCmdRedo:
        paint = [command](QPainter& p) {
            // Redo mirrors the undo drawing: translating by 20 and then scaling x by -1 maps x to
            // 20-x, so the shape flips within the icon's width.
            if (command == ids::kCmdRedo) p.translate(20, 0), p.scale(-1, 1);
            QPainterPath curve;
            curve.moveTo(16, 14);
            curve.cubicTo(17, 5, 9, 3, 6, 7);
            p.setPen(QPen(QColor(30, 80, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(curve);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 80, 170));
            p.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(9, 5), QPointF(4, 11)}));
        };
        break;
    case ids::kCmdZoomIn:
    case ids::kCmdZoomOut:
        paint = [command](QPainter& p) {
            p.setPen(QPen(QColor(60, 60, 60), 1.6));
            p.setBrush(QColor(220, 240, 255));
            p.drawEllipse(QPointF(8, 7), 5.5, 5.5);
            p.setPen(QPen(QColor(90, 60, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12.5, 11.5), QPointF(17, 16));
            p.setPen(QPen(QColor(20, 20, 20), 1.4));
            p.drawLine(QPointF(5, 7), QPointF(11, 7));
            if (command == ids::kCmdZoomIn) p.drawLine(QPointF(8, 4), QPointF(8, 10));
        };
        break;
    case ids::kCmdCaptureTool:
        paint = [](QPainter& p) {
            Printer(p, QRectF(1, 6, 10, 10));
            Photo(p, QRectF(10.5, 1.5, 9, 7));
            Arrow(p, QPointF(7, 4), QPointF(10, 4), QColor(200, 40, 40), 1.2);
        };
        break;
    case ids::kCmdFrameTool:
        paint = [](QPainter& p) {
            Frame(p, QRectF(9.5, 1.5, 10, 9));
            Printer(p, QRectF(1, 6, 10, 10));
        };
        break;
    default: return {};
    }
    return IconOf(20, 17, paint);
}

QPixmap StartPicture(int result, qreal dpr)
{
    constexpr int W = 112, H = 84;
    // Each document kind gets its own 112x84 scene, and any kind not listed falls back to a plain
    // page.
    return Draw(W, H, dpr, [result](QPainter& p) {
        switch (result) {
        case ids::kKindSeal: {  // a sheet of photo stickers
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.setBrush(QColor(250, 250, 255));
            p.drawRect(QRectF(10.5, 6.5, 92, 72));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x) {
                    // A 5×4 grid of 15x14 stickers. Each photo is clipped to a rounded rectangle,
                    // and save/restore keeps that clip from reaching the next sticker. Using x+y
                    // as the variant alternates the sky color along the diagonals.
                    QRectF r(15 + x * 17.2, 11 + y * 16.5, 15, 14);
                    QPainterPath clip;
                    clip.addRoundedRect(r, 3, 3);
                    p.save();
                    p.setClipPath(clip);
                    Photo(p, r, true, x + y);
                    p.restore();
                }
            break;
        }
        case ids::kKindCalendar:
            CalendarPage(p, QRectF(22.5, 14.5, 68, 64));
            Photo(p, QRectF(30, 2, 52, 18));
            break;
        case ids::kKindCard: {
            p.setPen(QPen(QColor(110, 80, 80), 1));
            p.setBrush(QColor(255, 235, 240));
            p.drawPolygon(QPolygonF({QPointF(12, 12), QPointF(56, 4), QPointF(56, 78), QPointF(12, 74)}));
            p.setBrush(QColor(255, 248, 250));
            p.drawRect(QRectF(56.5, 4.5, 44, 74));
            Heart(p, QPointF(34, 40), 22, QColor(230, 60, 90));
            Photo(p, QRectF(62, 12, 32, 26));
            p.setPen(QPen(QColor(160, 120, 130), 1));
            for (int i = 0; i < 3; ++i) p.drawLine(QPointF(63, 48 + i * 8), QPointF(93, 48 + i * 8));
            break;
        }
        case ids::kKindDivided:
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(10.5, 8.5, 92, 68));
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) Photo(p, QRectF(14 + x * 44.5, 12 + y * 32.5, 41, 28.5));
            break;
        case ids::kKindImagePrint: Photo(p, QRectF(8.5, 10.5, 96, 66)); break;
        case ids::kKindFrameMaking: {
            Frame(p, QRectF(14.5, 6.5, 84, 72));
            Heart(p, QPointF(56, 44), 20, QColor(230, 90, 120));
            break;
        }
        case ids::kKindCaptureTool:
            Printer(p, QRectF(4, 30, 46, 44));
            Photo(p, QRectF(62, 12, 44, 34));
            Arrow(p, QPointF(36, 22), QPointF(58, 22), QColor(210, 50, 40), 3);
            break;
        case ids::kKindFrameTool:
            Frame(p, QRectF(4.5, 8.5, 44, 36));
            Printer(p, QRectF(58, 30, 46, 44));
            Arrow(p, QPointF(40, 52), QPointF(56, 52), QColor(210, 50, 40), 3);
            break;
        case ids::kKindLabel:
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(14.5, 4.5, 84, 76));
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 2; ++x) {
                    QRectF r(18 + x * 40.5, 8 + y * 14.5, 37, 12);
                    p.setPen(QPen(QColor(150, 150, 190), 0.8));
                    p.setBrush(QColor(235, 242, 255));
                    p.drawRoundedRect(r, 2, 2);
                    p.setPen(QPen(QColor(80, 80, 120), 0.8));
                    p.drawLine(QPointF(r.left() + 4, r.top() + 4), QPointF(r.right() - 8, r.top() + 4));
                    p.drawLine(QPointF(r.left() + 4, r.top() + 8), QPointF(r.right() - 14, r.top() + 8));
                }
            break;
        default: Page(p, QRectF(30.5, 10.5, 52, 64));
        }
    });
}

QPixmap SplashPicture(const QString& title, const QString& subtitle, qreal dpr)
{
    constexpr int W = 480, H = 300;
    // Capturing by reference is enough because Draw runs the callback before it returns.
    return Draw(W, H, dpr, [&](QPainter& p) {
        QLinearGradient bg(0, 0, W, H);
        bg.setColorAt(0, QColor(212, 223, 255));
        bg.setColorAt(1, QColor(255, 240, 220));
        p.setPen(QPen(QColor(120, 130, 170), 2));
        p.setBrush(bg);
        p.drawRect(QRectF(1, 1, W - 2, H - 2));
        // Each entry holds left, top, width and tilt in degrees, and the height is 0.7 of the
        // width.
        const std::array<std::array<qreal, 4>, 5> photos{{
            {40, 40, 120, -8}, {150, 30, 110, 6}, {330, 40, 110, -4}, {300, 170, 130, 8}, {40, 180, 100, 5}}};
        int v = 0;
        for (const auto& ph : photos) {
            p.save();
            // Translating to the photo's center before rotating makes it tilt about its center.
            // For {40,40,120,-8}, the center is (100,82) and the rectangle spans -60..60 by
            // -42..42.
            p.translate(ph[0] + ph[2] / 2, ph[1] + ph[2] * 0.35);
            p.rotate(ph[3]);
            QRectF r(-ph[2] / 2, -ph[2] * 0.35, ph[2], ph[2] * 0.7);
            // A translucent shadow offset by (3,3) is drawn before the photo so that the photo
            // covers it.
            p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 40));
            Photo(p, r, true, v++);
            p.restore();
        }
        Heart(p, QPointF(250, 205), 24, QColor(230, 60, 90));
        Star(p, QPointF(200, 250), 14, QColor(255, 200, 30));
        Star(p, QPointF(440, 140), 10, QColor(120, 200, 255));
        QFont f("DejaVu Sans");
        f.setPixelSize(54);
        f.setBold(true);
        p.setFont(f);
        QRectF titleRect(0, 105, W, 70);
        p.setPen(QColor(255, 255, 255, 200));
        // The title is drawn twice: first as a semi-transparent white copy offset by 2 pixels,
        // then in dark blue on top, which gives a light edge.
        p.drawText(titleRect.translated(2, 2), Qt::AlignCenter, title);
        p.setPen(QColor(40, 60, 140));
        p.drawText(titleRect, Qt::AlignCenter, title);
        f.setPixelSize(18);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRectF(0, 170, W, 30), Qt::AlignCenter, subtitle);
    });
}

QIcon AppIcon()
{
    // Two tilted photos, each drawn in its own save/restore so the second rotation starts fresh,
    // with a heart drawn last on top.
    return IconOf(64, 64, [](QPainter& p) {
        p.save();
        p.translate(30, 30);
        p.rotate(-12);
        Photo(p, QRectF(-26, -18, 44, 34), true, 1);
        p.restore();
        p.save();
        p.translate(36, 38);
        p.rotate(8);
        Photo(p, QRectF(-24, -18, 46, 36), true, 0);
        p.restore();
        Heart(p, QPointF(50, 50), 14, QColor(230, 60, 90));
    });
}

}  // namespace pictures
