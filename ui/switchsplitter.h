// The client area of the main window: two panes side by side (the control pane on the left,
// a view on the right). The right pane can be switched between views: a view swapped out is
// kept hidden under an identifier of its own and comes back with it. Dragging the gap between
// the panes widens or narrows the control pane (the panels and their thumbnail grids grow with
// it); the wheel does nothing over it.
#pragma once

#include <QWidget>
#include <functional>
#include <map>

class CSwitchSplitterWnd : public QWidget {
public:
    static constexpr int kBorder = 2;  // flat border around each pane
    static constexpr int kGap = 3;     // between the two panes' borders
    static constexpr int kMinLeft = 240;   // the narrowest control pane a drag leaves
    static constexpr int kMinRight = 200;  // what a drag leaves of the right pane

    explicit CSwitchSplitterWnd(QWidget* parent = nullptr);

    static int PaneId(int row, int column);
    // Puts a view into a pane: it becomes a child with the pane's identifier.
    void SetPaneView(int row, int column, QWidget* view);
    // A view of its own identifier, hidden and in no pane.
    bool CreatePaneView(int id, QWidget* view, QSize size);
    // Shows the child with identifier id in the pane, or with -1 the view parked there before.
    bool SwitchView(int row, int column, int id);
    QWidget* GetPane(int row, int column) const;
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const { return column == 0 ? m_leftWidth : width() - m_leftWidth; }
    void RecalcLayout();
    // The left column's width a drag may give, within the bounds above (as far as they fit).
    int ClampLeftWidth(int width) const;
    // The gap between the panes (where a drag starts), in splitter coordinates.
    QRect GapRect() const;

    // Told when a drag has changed the left column's width.
    std::function<void(int)> onLeftWidthChanged;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* ChildWithId(int id) const;

    std::map<QWidget*, int> m_ownIds;
    int m_leftWidth = 320;
    int m_dragOffset = -1;  // pointer x minus the left width while dragging; -1 otherwise
};
