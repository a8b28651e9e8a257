/*
 * Draws the picture panels' icons and bitmaps as vector shapes, so that no image files are needed.
 * PainterOf maps a picture number to a drawing function, and IconSize gives the size that function
 * draws into. Icon joins the two through pictures::IconOf, and a number without a drawing gives a
 * null icon. The small helpers draw on a 16 x 16 grid, or 24 x 16 and 21 x 21 for the wider
 * pictures. They change the painter's transform and pen freely. Cursor chooses between the two
 * hand cursors shown over the preview.
 */
#include "ui/picturepanels/ppictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <functional>

#include "ui/picturepanels/picturepanelids.h"
#include "ui/pictures.h"

namespace ppictures {

namespace {

using pictures::Painter;
const QColor kInk(40, 60, 110);
const QColor kAccent(30, 130, 200);

// A filled arrow head pointing up, turned by angle degrees clockwise about the icon's centre.
void Arrow(QPainter& p, qreal angle)
{
    // Moving the origin to (8, 8), the middle of a 16 x 16 icon, makes rotate turn the arrow about
    // its centre. The tip at (0, -6) points up at angle 0, so 90 points it right, as PainterOf
    // uses it.
    p.translate(8, 8);
    p.rotate(angle);
    QPolygonF head;
    head << QPointF(0, -6) << QPointF(6, 1) << QPointF(2, 1) << QPointF(2, 6) << QPointF(-2, 6) << QPointF(-2, 1)
         << QPointF(-6, 1);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kAccent);
    p.drawPolygon(head);
}

// A three-quarter circle with an arrow head; clockwise or counter-clockwise.
void Turn(QPainter& p, bool clockwise)
{
    // The counter-clockwise turn is the clockwise one mirrored: translate by 16 and scale by -1
    // map each x to 16 - x, about the icon's middle line.
    if (!clockwise) {
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    // Qt gives arc angles in sixteenths of a degree. A start of 120 degrees with a span of -270
    // draws three quarters of a circle, running clockwise.
    p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, -270 * 16);
    QPolygonF head;
    head << QPointF(9.5, 0.5) << QPointF(14, 4.5) << QPointF(8.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPolygon(head);
}

void Mirror(QPainter& p)
{
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.setPen(QPen(kInk, 1));
    p.setBrush(kAccent);
    p.drawPolygon(QPolygonF{QPointF(6.5, 3), QPointF(6.5, 13), QPointF(1, 13)});
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{QPointF(9.5, 3), QPointF(9.5, 13), QPointF(15, 13)});
}

// A place with a picture fitted into it: the default placement.
void Default(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(kAccent);
    p.drawRect(QRectF(4.5, 5.5, 7, 5));
    p.setPen(QPen(kInk, 1));
    // Each corner of the outer place is joined to the matching corner of the inner picture. For
    // example, (1.5, 2.5) lies left of and above 8, so it goes to (4.5, 5.5).
    for (qreal x : {1.5, 14.5})
        for (qreal y : {2.5, 13.5}) p.drawLine(QPointF(x, y), QPointF(x < 8 ? 4.5 : 11.5, y < 8 ? 5.5 : 10.5));
}

void Folder(QPainter& p)
{
    p.setPen(QPen(QColor(130, 90, 20), 1));
    p.setBrush(QColor(240, 200, 90));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 220, 120));
    p.drawPolygon(QPolygonF{QPointF(1.5, 13.5), QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(14.5, 13.5)});
}

// The printer's screen with the memorised picture and an arrow towards the computer.
void Capture(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(170, 175, 190));
    p.drawRoundedRect(QRectF(0.5, 5.5, 14, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 7.5, 10, 7));
    QLinearGradient sky(0, 7.5, 0, 14.5);
    sky.setColorAt(0, QColor(90, 160, 235));
    sky.setColorAt(1, QColor(80, 170, 80));
    p.fillRect(QRectF(3, 8, 9, 6), sky);
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(255, 120, 40));
    // The arrow reaches x = 20.5 and the bar below reaches y = 20, which is why IconSize gives
    // this icon 21 x 21 and not 16 x 16.
    p.drawPolygon(QPolygonF{QPointF(15, 1.5), QPointF(20.5, 7), QPointF(15, 12.5), QPointF(15, 9.5), QPointF(11, 9.5),
                            QPointF(11, 4.5), QPointF(15, 4.5)});
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(3.5, 17.5, 8, 2.5));
}

// A frame: a decorated border with an empty window.
void FramePicture(QPainter& p)
{
    p.setPen(QPen(QColor(120, 70, 20), 1));
    p.setBrush(QColor(215, 160, 60));
    p.drawRoundedRect(QRectF(1.5, 0.5, 21, 15), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 3.5, 12, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 60, 90));
    // The four dots sit at the corners of the border, inside its 24 x 16 bitmap size.
    for (QPointF c : {QPointF(4, 3), QPointF(20, 3), QPointF(4, 13), QPointF(20, 13)}) p.drawEllipse(c, 1.5, 1.5);
}

// A photograph: sky, sun and a hill.
void ImagePicture(QPainter& p)
{
    QRectF r(1.5, 0.5, 21, 15);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(90, 160, 235));
    sky.setColorAt(1, QColor(210, 235, 255));
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(sky);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 40));
    p.drawEllipse(QPointF(17, 4.5), 2.5, 2.5);
    QPainterPath hill;
    hill.moveTo(2, 15.5);
    hill.quadTo(9, 5, 22.5, 12);
    hill.lineTo(22.5, 15.5);
    hill.closeSubpath();
    p.setBrush(QColor(70, 160, 70));
    p.drawPath(hill);
}

// Auto fine print: a photograph with a sparkle.
void AutoFine(QPainter& p)
{
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(1.5, 3.5, 14, 11));
    p.setBrush(QColor(250, 240, 200));
    p.drawRect(QRectF(3.5, 5.5, 10, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 180, 0));
    QPainterPath star;
    star.moveTo(19, 0);
    star.quadTo(19.5, 3.5, 23, 4);
    star.quadTo(19.5, 4.5, 19, 8);
    star.quadTo(18.5, 4.5, 15, 4);
    // Four quadratic curves through the points above, below, left and right of (19, 4) make a
    // four-pointed sparkle that reaches x = 23, still inside 24 pixels.
    star.quadTo(18.5, 3.5, 19, 0);
    p.drawPath(star);
}

Painter PainterOf(int id)
{
    using namespace ppids;
    switch (id) {
    // The parameterised drawings are wrapped in lambdas. The plain functions further down convert
    // to a Painter directly.
    case kIconUp: return [](QPainter& p) { Arrow(p, 0); };
    case kIconRight: return [](QPainter& p) { Arrow(p, 90); };
    case kIconDown: return [](QPainter& p) { Arrow(p, 180); };
    case kIconLeft: return [](QPainter& p) { Arrow(p, 270); };
    case kIconEnlarge: return [](QPainter& p) { pictures::Magnifier(p, true, 16, kInk, kAccent); };
    case kIconReduce: return [](QPainter& p) { pictures::Magnifier(p, false, 16, kInk, kAccent); };
    case kIconTurnRight: return [](QPainter& p) { Turn(p, true); };
    case kIconTurnLeft: return [](QPainter& p) { Turn(p, false); };
    case kIconMirror: return Mirror;
    case kIconDefault: return Default;
    case kIconBrowse: return Folder;
    case kIconCapture: return Capture;
    case kBitmapFrame: return FramePicture;
    case kBitmapImage: return ImagePicture;
    case kBitmapAutoFine: return AutoFine;
    // An unknown number gives an empty Painter, which Icon turns into a null icon.
    default: return {};
    }
}

}  // namespace

QSize IconSize(int id)
{
    using namespace ppids;
    if (id == kIconCapture) return {21, 21};
    // These three pictures are drawn into a rectangle from 1.5 to 22.5 wide, so they need 24 x 16.
    if (id == kBitmapFrame || id == kBitmapImage || id == kBitmapAutoFine) return {24, 16};
    return {16, 16};
}

QIcon Icon(int id)
{
    Painter paint = PainterOf(id);
    // Checks the empty function before asking for a size, so no icon is made for an unknown
    // number.
    if (!paint) return {};
    const QSize size = IconSize(id);
    return pictures::IconOf(size.width(), size.height(), paint);
}

// Every number other than kCursorDrag gets the open hand.
QCursor Cursor(int id) { return QCursor(id == ppids::kCursorDrag ? Qt::ClosedHandCursor : Qt::OpenHandCursor); }

}  // namespace ppictures
