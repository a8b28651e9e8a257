// The client area of the main window: two panes side by side (the control pane on the left,
// a view on the right). The right pane can be switched between views: a view swapped out is
// kept hidden under an identifier of its own and comes back with it. The border between the
// panes cannot be dragged and the wheel does nothing over it.
#pragma once

#include <QWidget>
#include <map>

class CSwitchSplitterWnd : public QWidget {
public:
    static constexpr int kBorder = 2;  // flat border around each pane
    static constexpr int kGap = 3;     // between the two panes' borders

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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* ChildWithId(int id) const;

    std::map<QWidget*, int> m_ownIds;
    int m_leftWidth = 320;
};
