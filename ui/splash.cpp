/*
 * Shows the splash picture in a nested event loop that ends when the single-shot timer fires or
 * when the application-wide event filter sees a key or mouse press. The filter is installed only
 * while Run is executing, and the destructor also removes it.
 */
#include "ui/splash.h"

#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "ui/pictures.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

CSplashWnd::CSplashWnd() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The picture is made at a device pixel ratio of 2, so the window takes its device-independent
    // size rather than its pixel size.
    m_picture = pictures::SplashPicture(Text(sid::kStartTitle), Text(sid::kAppTitle), 2);
    setFixedSize(m_picture.deviceIndependentSize().toSize());
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

CSplashWnd::~CSplashWnd() { qApp->removeEventFilter(this); }

void CSplashWnd::Run()
{
    QEventLoop loop;
    qApp->installEventFilter(this);
    QTimer::singleShot(kShowMs, &loop, &QEventLoop::quit);
    show();
    // The callback refers to the loop on Run's stack, so it is cleared as soon as exec returns.
    m_quit = [&loop] { loop.quit(); };
    loop.exec();
    m_quit = nullptr;
    qApp->removeEventFilter(this);
    hide();
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

bool CSplashWnd::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        if (m_quit) m_quit();
        // Returning true consumes the press, so no other widget receives it.
        return true;
    default: return false;
    }
}
