/*
 * Lays out two panes, each identified by a control id computed from its row and column; a pane's
 * view is whichever child currently carries that id. SwitchView swaps ids. The outgoing view gets
 * back its own id, or a parking id derived from the pane, and is hidden; the incoming view takes
 * the pane's id. m_ownIds remembers each view's id from outside the pane.
 */
#include "ui/switchsplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "ui/uiids.h"
#include "ui/winutil.h"

CSwitchSplitterWnd::CSwitchSplitterWnd(QWidget* parent) : QWidget(parent)
{
    SetCtrlId(this, ids::kIdSplitter);
    setMouseTracking(true);
}

// Each row has room for 16 columns of ids, so row 0, column 1 is kIdPaneFirst + 1.
int CSwitchSplitterWnd::PaneId(int row, int column) { return ids::kIdPaneFirst + 16 * row + column; }

QWidget* CSwitchSplitterWnd::ChildWithId(int id) const
{
    // Gives the first direct child with the id, so two children sharing an id would hide the
    // second.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && CtrlId(w) == id) return w;
    return nullptr;
}

void CSwitchSplitterWnd::SetPaneView(int row, int column, QWidget* view)
{
    view->setParent(this);
    SetCtrlId(view, PaneId(row, column));
    view->show();
    RecalcLayout();
}

bool CSwitchSplitterWnd::CreatePaneView(int id, QWidget* view, QSize size)
{
    if (!view) return false;
    view->setParent(this);
    view->hide();
    SetCtrlId(view, id);
    view->resize(size);
    return true;
}

QWidget* CSwitchSplitterWnd::GetPane(int row, int column) const { return ChildWithId(PaneId(row, column)); }

bool CSwitchSplitterWnd::SwitchView(int row, int column, int id)
{
    int pane = PaneId(row, column);
    int parking = pane + ids::kParkingOffset;
    QWidget* oldView = GetPane(row, column);
    QWidget* newView = nullptr;
    // An outgoing view with no recorded id is parked under the pane's parking id, which SwitchView
    // with −1 finds later.
    int oldOwn = parking;
    if (id != -1) {
        newView = ChildWithId(id);
        if (oldView) {
            auto it = m_ownIds.find(oldView);
            oldOwn = it != m_ownIds.end() ? it->second : parking;
        }
        // Records the incoming view's own id, so it gets that id back when it is switched out.
        if (newView) m_ownIds[newView] = id;
    } else {
        newView = ChildWithId(parking);
        if (!newView) return false;
        if (oldView) {
            auto it = m_ownIds.find(oldView);
            // Here the outgoing view is parked under the parking id that the returning view gives
            // up.
            if (it == m_ownIds.end()) it = m_ownIds.emplace(oldView, parking).first;
            oldOwn = it->second;
        }
    }
    if (!newView || !oldView) return false;
    if (newView == oldView) return true;
    // The ids change before show and hide, so GetPane and RecalcLayout already see the new view in
    // the pane.
    SetCtrlId(oldView, oldOwn);
    SetCtrlId(newView, pane);
    newView->show();
    oldView->hide();
    RecalcLayout();
    return true;
}

void CSwitchSplitterWnd::SetColumnWidth(int column, int width)
{
    // Only the left column's width is stored; the right column takes whatever is left.
    if (column == 0) m_leftWidth = width;
    RecalcLayout();
}

void CSwitchSplitterWnd::RecalcLayout()
{
    int left = std::min(m_leftWidth, std::max(0, width() - 2 * kBorder));
    // Example: width 1000 and left width 320. The left pane is at x 2 with width 316, and the
    // right pane starts at 325 with width 673.
    if (QWidget* w = GetPane(0, 0)) w->setGeometry(kBorder, kBorder, std::max(0, left - 2 * kBorder), std::max(0, height() - 2 * kBorder));
    int x = left + kGap + kBorder;
    if (QWidget* w = GetPane(0, 1)) w->setGeometry(x, kBorder, std::max(0, width() - x - kBorder), std::max(0, height() - 2 * kBorder));
}

void CSwitchSplitterWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
}

void CSwitchSplitterWnd::paintEvent(QPaintEvent*)
{
    // Borders and the gap are flat: all in the face colour.
    QPainter p(this);
    p.fillRect(rect(), palette().button());
}

// Accepting the wheel event keeps it from reaching the parent.
void CSwitchSplitterWnd::wheelEvent(QWheelEvent* event) { event->accept(); }

int CSwitchSplitterWnd::ClampLeftWidth(int w) const
{
    // When the window is narrower than both minimums, the max applied last lets kMinLeft win. At
    // width 400 every drag gives 240.
    return std::max(kMinLeft, std::min(w, width() - kMinRight));
}

QRect CSwitchSplitterWnd::GapRect() const
{
    const int left = std::min(m_leftWidth, std::max(0, width() - 2 * kBorder));
    // With a left width of 320 the rectangle covers x 318..326: the left pane's right border, the
    // gap, and the right pane's left border.
    return QRect(left - kBorder, 0, 2 * kBorder + kGap + kBorder, height());
}

void CSwitchSplitterWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && GapRect().contains(p)) {
        // Keeping the offset makes the column edge follow the pointer at the same distance, so a
        // press inside the gap does not make it jump.
        m_dragOffset = p.x() - m_leftWidth;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CSwitchSplitterWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // With mouse tracking on, the split cursor shows while the pointer hovers the gap as well as
    // while dragging.
    if (m_dragOffset >= 0 || GapRect().contains(p)) setCursor(Qt::SplitHCursor);
    else unsetCursor();
    if (m_dragOffset < 0) return QWidget::mouseMoveEvent(event);
    const int width = ClampLeftWidth(p.x() - m_dragOffset);
    if (width != m_leftWidth) SetColumnWidth(0, width);
    event->accept();
}

void CSwitchSplitterWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragOffset < 0) return QWidget::mouseReleaseEvent(event);
    m_dragOffset = -1;
    // Listeners are told once per drag, on release, and not on every move.
    if (onLeftWidthChanged) onLeftWidthChanged(m_leftWidth);
    event->accept();
}
