// The splash screen: our picture in a borderless window centred on the screen. It closes
// after 1000 ms, or at the first key or mouse-button press anywhere in the program, which is
// then swallowed.
#pragma once

#include <QWidget>
#include <functional>

class CSplashWnd : public QWidget {
public:
    static constexpr int kShowMs = 1000;

    CSplashWnd();
    ~CSplashWnd() override;
    // Shows the splash screen and returns when it has closed.
    void Run();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap m_picture;
    std::function<void()> m_quit;
};
