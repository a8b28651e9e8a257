/*
 * Drives a hold-to-repeat button. A left press sends onCommand at once and starts m_timer with the
 * first delay. The first tick sends again and, when the repeat interval differs, restarts the
 * timer at that interval; every later tick sends once more. m_repeating marks that the first tick
 * has passed. A release, disabling, hiding, deactivation, or a tick that finds the left button up
 * ends the repeat through Stop or LoseCapture. Space is handled separately and uses the key's own
 * auto-repeat instead of the timer.
 */
#include "ui/repeatbutton.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimerEvent>

CRepeatButton::CRepeatButton(QWidget* parent) : QAbstractButton(parent)
{
    // Keys reach only buttons whose owner later gives them focus.
    setFocusPolicy(Qt::NoFocus);
    // Mouse and keys never reach the base's click: only click() does.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // onCommand may be empty, so every send checks it first.
        if (onCommand) onCommand();
    });
}

void CRepeatButton::SetDelays(unsigned repeatInterval, unsigned firstDelay)
{
    m_repeatInterval = repeatInterval;
    m_firstDelay = firstDelay;
}

// Leaves a 4-pixel border on each side for the bevel; a 16 x 16 icon gives 24 x 24.
QSize CRepeatButton::sizeHint() const { return iconSize() + QSize(8, 8); }

void CRepeatButton::StartRepeating()
{
    if (onCommand) onCommand();
    // The timer is started with this widget as receiver, so its ticks arrive in timerEvent. A
    // first delay of 5 ms is started as 10 ms.
    m_timer.start(Clamp(m_firstDelay), this);
    // Cleared so that the next tick counts as the first one and can switch to the repeat interval.
    m_repeating = false;
}

void CRepeatButton::Stop() { m_timer.stop(); }

void CRepeatButton::LoseCapture()
{
    Stop();
    m_repeating = false;
    setDown(false);
}

void CRepeatButton::mousePressEvent(QMouseEvent* event)
{
    // Only the left button repeats; other buttons keep the base behaviour.
    if (event->button() != Qt::LeftButton) return QAbstractButton::mousePressEvent(event);
    setDown(true);
    StartRepeating();
}

// A fast second press arrives as a double click, and treating it as a press makes it send and
// repeat too.
void CRepeatButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CRepeatButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QAbstractButton::mouseReleaseEvent(event);
    // The command already went out at the press: no click on release.
    Stop();
    setDown(false);
}

void CRepeatButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier)
        return QAbstractButton::keyPressEvent(event);
    // The key's own repeats pace the command.
    setDown(true);
    if (onCommand) onCommand();
}

void CRepeatButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) return QAbstractButton::keyReleaseEvent(event);
    // Auto-repeat releases come between the repeated presses, so only the real release shows the
    // button up.
    if (!event->isAutoRepeat()) setDown(false);
}

void CRepeatButton::OnRepeatTimer()
{
    // A tick that arrives after disabling stops the repeat without sending.
    if (!isEnabled()) {
        Stop();
        m_repeating = false;
        return;
    }
    if (onCommand) onCommand();
    if (!m_repeating) {
        // With a first delay of 400 and an interval of 50, sends happen at 0, 400, 450, 500 and so
        // on. When both values are equal, the running timer already has the right period and is
        // left alone.
        if (m_repeatInterval != m_firstDelay) m_timer.start(Clamp(m_repeatInterval), this);
        m_repeating = true;
    }
}

void CRepeatButton::timerEvent(QTimerEvent* event)
{
    // Timers other than the repeat timer belong to the base.
    if (event->timerId() != m_timer.timerId()) return QAbstractButton::timerEvent(event);
    // The release went elsewhere (a window that opened meanwhile took the mouse): stop.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return LoseCapture();
    OnRepeatTimer();
}

void CRepeatButton::changeEvent(QEvent* event)
{
    // Only a change to disabled or to an inactive window ends the press; enabling and activation
    // leave it as it is.
    if ((event->type() == QEvent::EnabledChange && !isEnabled()) ||
        (event->type() == QEvent::ActivationChange && !isActiveWindow()))
        LoseCapture();
    QAbstractButton::changeEvent(event);
}

void CRepeatButton::hideEvent(QHideEvent* event)
{
    LoseCapture();
    QAbstractButton::hideEvent(event);
}

void CRepeatButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    if (isDown()) opt.state |= QStyle::State_Sunken;
    else opt.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
    if (icon().isNull()) return;
    QRect face = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    // The disabled mode greys the icon when the button is off.
    QPixmap pm = icon().pixmap(iconSize(), devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    QSize s = pm.deviceIndependentSize().toSize();
    // Centres the pixmap in the face: a 24-wide face with a 16-wide pixmap puts it 4 pixels in.
    QPoint at(face.x() + (face.width() - s.width()) / 2, face.y() + (face.height() - s.height()) / 2);
    // Shifting the icon one pixel down and right makes the button look pressed.
    if (isDown()) at += QPoint(1, 1);
    p.drawPixmap(at, pm);
}
