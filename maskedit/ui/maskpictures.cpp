/*
 * Draws the mask editor's button pictures, the look pictures, the eraser size list and two tool
 * cursors with QPainter, on 24 by 24 grids (48 by 20 for the size list), through pictures::Draw at
 * a given device pixel ratio. PaintIcon picks a small drawing routine by resource number, and
 * Known holds the same numbers so MaskPixmap and MaskIcon return null for any other. Icons carry
 * 1x and 2x pixmaps; the drawn cursors are made once and kept in statics.
 */
#include "maskedit/ui/maskpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>

#include "maskedit/maskops.h"
#include "ui/pictures.h"

namespace {

const QColor kInk(48, 56, 64);
const QColor kBlue(42, 111, 214);
const QColor kRed(208, 64, 64);

using pictures::Draw;

// An arrow from a to b with a head at b.
void Arrow(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal head = 5)
{
    // The head's other corners lie head pixels back from b, 0.5 radians to each side of the line.
    // For a = (20, 12), b = (4, 12) and head 7 the angle is pi and they fall near (10.1, 8.6) and
    // (10.1, 15.4), so the head points left.
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    const qreal angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    QPolygonF tip;
    tip << b << b - QPointF(std::cos(angle - 0.5) * head, std::sin(angle - 0.5) * head)
        << b - QPointF(std::cos(angle + 0.5) * head, std::sin(angle + 0.5) * head);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(tip);
}

// A square with the transparent-area checkerboard or filled, outlined with a dashed frame.
void Sample(QPainter& p, bool transparent)
{
    // Four by four cells of 4 pixels, white where x + y is odd and blue otherwise; the half-pixel
    // inset puts the one-pixel pen on pixel centres.
    const QRectF r(4, 4, 16, 16);
    if (transparent) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                p.fillRect(QRectF(4 + x * 4, 4 + y * 4, 4, 4), (x + y) % 2 ? QColor(255, 255, 255) : QColor(0, 0, 255));
    } else {
        p.fillRect(r, QColor(240, 180, 90));
    }
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The frame being sized: a dashed rectangle with arrows in or out along one axis.
void FrameSize(QPainter& p, bool horizontal, bool grow)
{
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(horizontal ? QRectF(7.5, 5.5, 9, 13) : QRectF(5.5, 7.5, 13, 9));
    // Growing draws each arrow from the frame edge outwards, shrinking from outside to the edge:
    // horizontally, 9 to 1.5 and 15 to 22.5 when growing.
    auto pair = [&](QPointF a1, QPointF b1, QPointF a2, QPointF b2) {
        Arrow(p, grow ? a1 : b1, grow ? b1 : a1, kBlue, 4);
        Arrow(p, grow ? a2 : b2, grow ? b2 : a2, kBlue, 4);
    };
    if (horizontal) pair({9, 12}, {1.5, 12}, {15, 12}, {22.5, 12});
    else pair({12, 9}, {12, 1.5}, {12, 15}, {12, 22.5});
}

void Turn(QPainter& p, bool clockwise)
{
    p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(4, 4, 16, 16);
    // Qt arcs count sixteenths of a degree, counter-clockwise positive. Clockwise starts at 160
    // and sweeps -250, ending at -90, so with y pointing down the tip is (12 + 8 cos, 12 - 8 sin)
    // = (12, 20).
    p.drawArc(arc, clockwise ? 160 * 16 : 20 * 16, clockwise ? -250 * 16 : 250 * 16);
    const qreal end = qDegreesToRadians(clockwise ? 160.0 - 250.0 : 20.0 + 250.0);
    const QPointF tip(12 + 8 * std::cos(end), 12 - 8 * std::sin(end));
    // dir is the travel direction at the tip: (-1, 0) clockwise, (1, 0) counter-clockwise; the
    // head's point lies 4 along dir and its base 3.5 to each side.
    const QPointF dir = clockwise ? QPointF(std::sin(end), std::cos(end)) : QPointF(-std::sin(end), -std::cos(end));
    QPolygonF head;
    head << tip + dir * 4 << tip + QPointF(-dir.y(), dir.x()) * 3.5 << tip - QPointF(-dir.y(), dir.x()) * 3.5;
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(head);
}

void Scissors(QPainter& p)
{
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    // The blades cross at (12, 11), where the pivot dot goes last; the red rings are the handles.
    p.drawLine(QPointF(9, 15), QPointF(18, 3));
    p.drawLine(QPointF(15, 15), QPointF(6, 3));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRed, 2));
    p.drawEllipse(QPointF(7.5, 18.5), 3.2, 3.2);
    p.drawEllipse(QPointF(16.5, 18.5), 3.2, 3.2);
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12, 11), 1.3, 1.3);
}

void Eraser(QPainter& p)
{
    // Drawn around the icon's centre, tilted 35 degrees, a coloured end beside a white one.
    p.translate(12, 12);
    p.rotate(-35);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(240, 130, 150));
    p.drawRoundedRect(QRectF(-9, -5, 10, 10), 1.5, 1.5);
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(QRectF(1, -5, 8, 10), 1.5, 1.5);
    p.resetTransform();
}

void Mirror(QPainter& p)
{
    // A dashed axis at x 12 between a filled triangle and its outlined mirror image.
    p.setPen(QPen(kInk, 1, Qt::DashLine));
    p.drawLine(QPointF(12, 2), QPointF(12, 22));
    p.setPen(QPen(kInk, 1));
    QPolygonF left, right;
    left << QPointF(10, 5) << QPointF(10, 19) << QPointF(3, 19);
    right << QPointF(14, 5) << QPointF(14, 19) << QPointF(21, 19);
    p.setBrush(kBlue);
    p.drawPolygon(left);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(right);
}

void PaintIcon(QPainter& p, int id)
{
    // A number missing here draws nothing; a new picture needs its number in Known too, or
    // MaskPixmap returns null before reaching it.
    switch (id) {
    case 185: Scissors(p); break;
    case 186: Eraser(p); break;
    case 131: pictures::Magnifier(p, true, 24, kInk, kBlue); break;
    case 132: pictures::Magnifier(p, false, 24, kInk, kBlue); break;
    case 133: Arrow(p, {20, 12}, {4, 12}, kInk, 7); break;
    case 134: Arrow(p, {4, 12}, {20, 12}, kInk, 7); break;
    case 135: Arrow(p, {12, 20}, {12, 4}, kInk, 7); break;
    case 137: Arrow(p, {12, 4}, {12, 20}, kInk, 7); break;
    case 192: FrameSize(p, true, true); break;
    case 189: FrameSize(p, true, false); break;
    case 190: FrameSize(p, false, true); break;
    case 191: FrameSize(p, false, false); break;
    case 200:
        p.setPen(QPen(QColor(30, 150, 60), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
        break;
    case 199:
        p.fillRect(QRectF(4, 4, 8, 16), kInk);
        p.fillRect(QRectF(12, 4, 8, 16), Qt::white);
        p.setPen(QPen(kInk, 1));
        p.drawRect(QRectF(4.5, 4.5, 15, 15));
        break;
    case 198: Sample(p, true); break;
    case 197: Sample(p, false); break;
    case 139: Turn(p, true); break;
    case 138: Turn(p, false); break;
    case 193: Mirror(p); break;
    default: break;
    }
}

bool Known(int id)
{
    for (int k : {185, 186, 131, 132, 133, 134, 135, 137, 192, 189, 190, 191, 200, 199, 198, 197, 139, 138, 193})
        if (k == id) return true;
    return false;
}

}  // namespace

QPixmap MaskPixmap(int id, qreal dpr)
{
    if (!Known(id)) return {};
    return Draw(24, 24, dpr, [id](QPainter& p) { PaintIcon(p, id); });
}

QIcon MaskIcon(int id)
{
    if (!Known(id)) return {};
    QIcon icon;
    // Both ratios, so the icon stays sharp on high-density screens.
    for (qreal dpr : {1.0, 2.0}) icon.addPixmap(MaskPixmap(id, dpr));
    return icon;
}

QIcon LookIcon(MaskLook look)
{
    QIcon icon;
    for (qreal dpr : {1.0, 2.0})
        icon.addPixmap(Draw(24, 24, dpr, [look](QPainter& p) {
            // A sun over a hill, its lower right half cut away and shown the chosen way.
            p.fillRect(QRectF(2, 2, 20, 20), QColor(120, 180, 240));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 210, 60));
            p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
            p.setBrush(QColor(70, 150, 70));
            p.drawEllipse(QRectF(-2, 13, 26, 18));
            const QRectF cut(12, 12, 10, 10);
            // Tint covers the cut corner with half-transparent magenta; the checkerboard uses two
            // by two squares of 5 pixels.
            if (look == MaskLook::Tint) {
                p.fillRect(cut, QColor(255, 0, 255, 128));
            } else {
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 2; ++x)
                        p.fillRect(QRectF(12 + 5 * x, 12 + 5 * y, 5, 5), (x + y) % 2 ? QColor(204, 204, 204) : Qt::white);
            }
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(2.5, 2.5, 19, 19));
        }));
    return icon;
}

std::vector<QPixmap> EraserSizePictures(qreal dpr)
{
    std::vector<QPixmap> pictures;
    for (const EraserSize& size : EraserSizes()) {
        BitmapPtr shape = LoadMaskBitmap(size.resource);
        pictures.push_back(Draw(48, 20, dpr, [&](QPainter& p) {
            // The brush at its own size, black pixels of the shape, beside its size.
            p.setRenderHint(QPainter::Antialiasing, false);
            // Centres the shape in a 16-pixel cell starting at (4, 2): size 8 gives (8, 6).
            const int x0 = 4 + (16 - size.size) / 2, y0 = 2 + (16 - size.size) / 2;
            if (size.size > 16) {
                // Larger than the cell: a full disc, and the number tells the size.
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawEllipse(QRectF(3, 1, 18, 18));
                // With the shape gone the pixel loop draws nothing, so only the disc shows.
                shape.reset();
            }
            // Each clear bit becomes one black pixel, antialiasing off so pixels stay sharp.
            for (int y = 0; shape && y < shape->Height(); ++y)
                for (int x = 0; x < shape->Width(); ++x)
                    if (!GetBit(shape->RowFromTop(y), x)) p.fillRect(QRect(x0 + x, y0 + y, 1, 1), Qt::black);
            p.setPen(Qt::black);
            p.drawText(QRect(22, 0, 24, 20), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(size.text));
        }));
    }
    return pictures;
}

QCursor MaskCursor(ToolCursor cursor)
{
    switch (cursor) {
    case ToolCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case ToolCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case ToolCursor::SizeNS: return Qt::SizeVerCursor;
    case ToolCursor::SizeWE: return Qt::SizeHorCursor;
    case ToolCursor::Move: return Qt::SizeAllCursor;
    case ToolCursor::Scissor: {
        // The blades' crossing point is the hot spot, drawn with a white halo.
        static const QPixmap pm = Draw(24, 24, 2, [](QPainter& p) {
            p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 15), QPointF(18, 3));
            p.drawLine(QPointF(15, 15), QPointF(6, 3));
            Scissors(p);
        });
        return QCursor(pm, 12, 3);
    }
    case ToolCursor::Eraser: {
        // A black ring on a wider white one, with a dot at the hot spot (12, 12).
        static const QPixmap pm = Draw(24, 24, 2, [](QPainter& p) {
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(12, 12), 5, 5);
            p.setPen(QPen(Qt::black, 1));
            p.drawEllipse(QPointF(12, 12), 5, 5);
            p.drawPoint(QPointF(12, 12));
        });
        return QCursor(pm, 12, 12);
    }
    // The arrow and any value not listed get the ordinary arrow cursor.
    case ToolCursor::Arrow: break;
    }
    return Qt::ArrowCursor;
}
