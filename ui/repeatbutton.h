// A button that repeats its command while it is held down: the command goes out at the press,
// again after the first delay, then at every repeat interval. Drawn as a push button with its
// icon centred. Intervals below 10 ms are taken as 10 ms (the shortest timer the desktop keeps).
// A button given keyboard focus (panels do; the guide bar's arrows do not) sends its command at
// Space and at each of the key's repeats; click() sends it once. Repeating stops when the button
// is disabled or hidden, when its window is left, or when the left button is found released.
#pragma once

#include <QAbstractButton>
#include <QBasicTimer>
#include <functional>

class CRepeatButton : public QAbstractButton {
public:
    static constexpr int kTimerId = 5;
    static constexpr int kMinimumInterval = 10;

    explicit CRepeatButton(QWidget* parent = nullptr);

    void SetDelays(unsigned repeatInterval, unsigned firstDelay);
    bool IsRepeating() const { return m_repeating; }
    bool IsTimerRunning() const { return m_timer.isActive(); }

    // The button's command, sent to the owner at the press and at each repeat.
    std::function<void()> onCommand;

    // One timer tick (what the repeat timer does).
    void OnRepeatTimer();

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void StartRepeating();
    void Stop();
    // The press is over without a release here (disabled, hidden, the window left or the
    // release taken by another window): stop repeating and show the button up.
    void LoseCapture();
    static int Clamp(unsigned ms) { return ms < unsigned(kMinimumInterval) ? kMinimumInterval : int(ms); }

    unsigned m_repeatInterval = 0;
    unsigned m_firstDelay = 0;
    bool m_repeating = false;
    QBasicTimer m_timer;
};
