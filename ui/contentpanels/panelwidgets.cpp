/*
 * Implements the small widgets and icons the content panels build on. The colour swatch and the
 * owner-painted area repaint only when their colour or highlight really changes. The spin pair
 * reports steps of +1 or -1 through onStep and leaves the position to its owner, who clamps the
 * new value with Stepped. ScrollingBody wraps a panel's controls, ReadNumberField reads a typed
 * field, and each icon is drawn once at 1x and once at 2x. Owners set the onPaint and onStep
 * callbacks after construction, and a widget without them does nothing when it would call them.
 */
#include "ui/contentpanels/panelwidgets.h"

#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/winutil.h"

CColorSwatch::CColorSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // The minimum leaves colour showing even when highlighted: a 3-pixel band and a 1-pixel white
    // ring on each side take 8 pixels, so 24 x 18 still shows 16 x 10 of colour.
    setMinimumSize(24, 18);
}

void CColorSwatch::SetColor(COLORREF color)
{
    // An unchanged colour returns early, so setting the same value again costs no repaint.
    if (color == m_color) return;
    m_color = color;
    update();
}

void CColorSwatch::SetHighlight(bool on)
{
    if (on == m_highlight) return;
    m_highlight = on;
    update();
}

void CColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // This override draws the frame itself as three nested fills: a band in the highlight or text
    // colour, a white ring one pixel wide, then the colour. At the 40 x 22 hint with highlight on,
    // the colour fills the inner 32 x 14.
    p.fillRect(r, m_highlight ? palette().highlight().color() : palette().windowText().color());
    const int border = m_highlight ? 3 : 1;
    p.fillRect(r.adjusted(border, border, -border, -border), Qt::white);
    p.fillRect(r.adjusted(border + 1, border + 1, -border - 1, -border - 1), ToQColor(m_color));
}

CPaintArea::CPaintArea(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without its own mouse events the area is skipped by QWidget::childAt as well, so hit tests
    // that look for the widget under a point find the panel.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CPaintArea::SetHighlight(bool on)
{
    if (on == m_highlight) return;
    m_highlight = on;
    update();
}

void CPaintArea::paintEvent(QPaintEvent* event)
{
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // With no onPaint set the area stays plain white.
        if (onPaint) onPaint(p);
        if (m_highlight) {
            p.setPen(QPen(palette().highlight().color(), 2));
            p.setBrush(Qt::NoBrush);
            // Inset by one pixel because a 2-pixel pen is centred on the path; drawn on the outer
            // edge, half of it would fall outside the widget.
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
            return;
        }
    }
    QFrame::paintEvent(event);
}

// The two 16 x 11 buttons stack with no margin or spacing, so the pair is 16 x 22.
CSpinButton::CSpinButton(QWidget* parent) : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {m_up, m_down}) {
        b->setArrowType(b == m_up ? Qt::UpArrow : Qt::DownArrow);
        // Auto-repeat turns a held button into a run of clicked signals, each one step. No focus
        // keeps the keyboard in the number field beside it.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        layout->addWidget(b);
        // The button is captured to tell up from down. The buttons never change m_pos; the owner
        // does that in onStep.
        connect(b, &QToolButton::clicked, this, [this, b] {
            if (onStep) onStep(b == m_up ? 1 : -1);
        });
    }
}

int CSpinButton::Stepped(int from, int delta) const
{
    // The sum is widened before clamping, so from = INT_MAX with delta +1 gives m_upper instead of
    // overflowing. std::clamp needs m_lower <= m_upper, so SetRange must keep that order.
    const long long next = (long long)from + delta;
    return int(std::clamp<long long>(next, m_lower, m_upper));
}

QWidget* ScrollingBody(QWidget* panel)
{
    // The scroll area is a child of the panel and fills it through the layout made at the end.
    // widgetResizable stretches the body to the viewport's width, and with the horizontal bar off
    // only vertical scrolling remains.
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Backgrounds off on the viewport and the body let the panel's own background show through.
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    // A widget without tracking swallows the moves over it; these pass them up to the panel.
    for (QWidget* w : {static_cast<QWidget*>(scroll), scroll->viewport(), body}) w->setMouseTracking(panel->hasMouseTracking());
    // This layout becomes the panel's own, so the panel must not have a layout already.
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return body;
}

int ReadNumberField(const QString& text)
{
    // The function skips blanks, then reads digits until the first other character. For example "
    // 42pt" gives 42, "-5" and "" give 0 (a sign is not a digit), and "3000000000" gives 0 because
    // it passes INT_MAX.
    long long value = 0;
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Checking after every digit keeps value below 10 x INT_MAX + 9, well inside long long.
        if (value > std::numeric_limits<int>::max()) return 0;
    }
    return int(value);
}

namespace pictures {

namespace {

QIcon DrawnIcon(const std::function<void(QPainter&)>& paint)
{
    QIcon icon;
    for (qreal dpr : {1.0, 2.0}) {
        // The painter works in 16 logical units at both ratios. The pixmaps hold 16 and 32
        // physical pixels, and the icon uses whichever suits the screen.
        QPixmap pm(int(std::ceil(16 * dpr)), int(std::ceil(16 * dpr)));
        pm.setDevicePixelRatio(dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p);
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

QIcon AlignIcon(int id)
{
    return DrawnIcon([id](QPainter& p) {
        p.setPen(QPen(QColor(30, 30, 30), 1.6, Qt::SolidLine, Qt::FlatCap));
        const qreal lengths[] = {12, 8, 12, 6};
        for (int i = 0; i < 4; ++i) {
            const qreal len = lengths[i], y = 3 + i * 3.3;
            // Four lines at y = 3, 6.3, 9.6 and 12.9 with lengths 12, 8, 12 and 6. Id 143 starts
            // each line at x = 2, id 144 ends each at 14, and any other id centres them on 8. For
            // example, id 144 with length 8 runs from x = 6 to 14.
            const qreal x = id == 143 ? 2 : id == 144 ? 14 - len : 8 - len / 2;
            p.drawLine(QPointF(x, y), QPointF(x + len, y));
        }
    });
}

QIcon MonthArrowIcon(bool forward)
{
    return DrawnIcon([forward](QPainter& p) {
        p.setPen(QPen(QColor(30, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft runs from x 3 to 13 at y = 8. Both head strokes leave the tip (13 forward, 3
        // back) for a point 4.5 units behind it at y = 4 and y = 12.
        const qreal tip = forward ? 13 : 3, back = forward ? 8.5 : 7.5;
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        p.drawLine(QPointF(tip, 8), QPointF(back, 4));
        p.drawLine(QPointF(tip, 8), QPointF(back, 12));
    });
}

}  // namespace pictures
