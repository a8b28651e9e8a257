// Small pieces of the content panels: the colour swatch, an area its owner paints, the up-down
// arrows beside a number field, and the panels' icons.
#pragma once

#include <QFrame>
#include <QIcon>
#include <functional>

#include "platform/geometry.h"

class QToolButton;

// A framed rectangle filled with a colour; highlighted, it wears a thick frame (the calendar
// panel's colouring mode).
class CColorSwatch : public QFrame {
public:
    explicit CColorSwatch(QWidget* parent = nullptr);
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    void SetHighlight(bool on);
    QSize sizeHint() const override { return {40, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_color = 0;
    bool m_highlight = false;
};

// A framed area drawn by its owner (the calendar preview, the mark strip). Clicks go through
// to the panel below, which tests them in its own coordinates.
class CPaintArea : public QFrame {
public:
    explicit CPaintArea(QWidget* parent = nullptr);
    std::function<void(QPainter&)> onPaint;
    void SetHighlight(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highlight = false;
};

// The up and down arrows beside a number field: each press (repeated while held) reports a
// step of +1 or -1 to the owner, who moves the field within the range.
class CSpinButton : public QWidget {
public:
    explicit CSpinButton(QWidget* parent = nullptr);
    void SetRange(int lower, int upper) { m_lower = lower, m_upper = upper; }
    void SetPos(int pos) { m_pos = pos; }
    int GetPos() const { return m_pos; }
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    // The position after a step from a value, kept in the range.
    int Stepped(int from, int delta) const;
    std::function<void(int delta)> onStep;
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

private:
    QToolButton* m_up;
    QToolButton* m_down;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};

// The widget that holds a panel's controls inside a frameless scroll area filling the panel:
// a panel taller than the control pane scrolls instead of squeezing its controls together.
// Clicks and pointer moves the controls leave alone still reach the panel (moves when the
// panel tracks the pointer before it makes the body).
QWidget* ScrollingBody(QWidget* panel);

// A number typed into a field, read as the system reads a dialog's unsigned number: leading
// blanks, then the decimal digits up to the first other character; 0 when there are none or
// the number does not fit.
int ReadNumberField(const QString& text);

namespace pictures {
// Icons 143, 145 and 144: left-aligned, centred and right-aligned lines (16 x 16).
QIcon AlignIcon(int id);
// The month buttons' arrows ("<-" and "->"), 16 x 16.
QIcon MonthArrowIcon(bool forward);
}  // namespace pictures
