/*
 * Shows a folder's pictures as a grid of tiles in a vertical scroll area, with a selection, a
 * keyboard focus mark, file drags, tooltips and a screen-reader model. SetFolder and Refresh own
 * the CFolder and restart the thumbnail worker. The worker's callback posts OnThumbnailReady to
 * the window's thread, which only invalidates that tile. Painting draws the dirty tiles into an
 * off-screen bitmap through CDC, turns colours near the transparent key into a checkerboard, then
 * draws labels and the focus mark with QPainter. Tile geometry comes from CTileLayout, with the
 * scroll value as the vertical offset between content and viewport. Selection changes and clicks
 * go out as NMTHUMBNAIL through Notify.
 */
#include "sources/ui/thumbnailwnd.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <utility>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QHelpEvent>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/gdi/qimage.h"
#include "platform/textcodec.h"

namespace {

constexpr COLORREF kTileColor = 0x551F2A;
constexpr COLORREF kFrameLight = 0xAAFFFF;
constexpr COLORREF kFrameDark = 0x7FAA;
constexpr COLORREF kFrameInner = 0xDFFF;
// The label box in tile coordinates, 86 x 14, just below the thumbnail.
const CRect kLabel(5, 69, 91, 83);
// An 80 x 60 cell placed here ends at (88, 67), above the label.
const CPoint kThumbnailAt{8, 7};
// Only this rectangle's size is used; DrawFocusMark places it 3 pixels inside the tile.
const CRect kFocusMark(3, 3, 92, 86);

// The alpha channel is dropped.
COLORREF ColorOf(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// r has exclusive right and bottom. The top edge stops one pixel short of the right and the left
// edge one short of the bottom, so the top-right and bottom-left corner pixels take the
// bottomRight colour.
void Draw3dRect(CDC& dc, const CRect& r, COLORREF topLeft, COLORREF bottomRight)
{
    const int w = r.Width(), h = r.Height();
    dc.FillSolidRect(CRect(r.left, r.top, r.left + w - 1, r.top + 1), topLeft);
    dc.FillSolidRect(CRect(r.left, r.top, r.left + 1, r.top + h - 1), topLeft);
    dc.FillSolidRect(CRect(r.right - 1, r.top, r.right, r.bottom), bottomRight);
    dc.FillSolidRect(CRect(r.left, r.bottom - 1, r.right, r.bottom), bottomRight);
}

// The name without its extension: cut at the last dot, searching back to a separator.
std::string WithoutExtension(std::string name)
{
    // Counting down with i-- > 0 avoids wrapping below zero. "pic.jpg" gives "pic", ".jpg" gives
    // an empty name, and "a.b/c" is left unchanged.
    for (std::size_t i = name.size(); i-- > 0;) {
        if (name[i] == '/' || name[i] == '\\') break;
        if (name[i] == '.') return name.substr(0, i);
    }
    return name;
}

// Sets a wait cursor for its lifetime, only when a QApplication (not a bare QCoreApplication)
// exists. It restores only what it set.
class CWaitCursor {
public:
    CWaitCursor()
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_set = true;
        }
    }
    ~CWaitCursor()
    {
        if (m_set) QApplication::restoreOverrideCursor();
    }

private:
    bool m_set = false;
};

// One tile for a screen reader: its name is the name shown under the thumbnail.
class CThumbnailItemAccessible : public QAccessibleInterface {
public:
    // m_wnd is a QPointer, so an entry outlives its window safely and then reports itself invalid.
    CThumbnailItemAccessible(CThumbnailWnd* wnd, int index) : m_wnd(wnd), m_index(index) {}

    // After a rescan with fewer items, entries past the new count become invalid.
    bool isValid() const override { return m_wnd && m_index < m_wnd->GetItemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_wnd ? m_wnd->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_wnd.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}
    QString text(QAccessible::Text t) const override
    {
        CItem* item = Item();
        return item && t == QAccessible::Name ? m_wnd->LabelText(item) : QString();
    }
    QRect rect() const override
    {
        // Tile in content coordinates, then minus the scroll position for viewport coordinates,
        // then moved to screen coordinates.
        if (!isValid()) return {};
        CTileLayout layout(m_wnd->viewport()->width(), m_wnd->viewport()->height());
        CRect t = layout.TileArea(m_index);
        QRect r(t.left, t.top - m_wnd->verticalScrollBar()->value(), t.Width(), t.Height());
        return r.translated(m_wnd->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = s.focusable = true;
        CItem* item = Item();
        s.selected = item && item == m_wnd->GetSelection();
        // A tile counts as focused only while the window itself has keyboard focus.
        s.focused = m_wnd && m_wnd->hasFocus() && m_wnd->GetFocusIndex() == m_index;
        return s;
    }

private:
    CItem* Item() const { return isValid() && m_wnd->GetFolder() ? m_wnd->GetFolder()->GetItem(m_index) : nullptr; }

    QPointer<CThumbnailWnd> m_wnd;
    int m_index;
};

// The grid for a screen reader: a list of its tiles.
class CThumbnailAccessible : public QAccessibleWidget {
public:
    explicit CThumbnailAccessible(CThumbnailWnd* wnd) : QAccessibleWidget(wnd, QAccessible::List) {}
    ~CThumbnailAccessible() override
    {
        // Entries registered by child() are unregistered with the list.
        for (auto& [index, id] : m_children) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Wnd()->GetItemCount(); }
    QAccessibleInterface* child(int index) const override
    {
        // Entries are made lazily, once per index, and kept in the map; the map is mutable because
        // child() is const.
        if (index < 0 || index >= childCount()) return nullptr;
        auto it = m_children.find(index);
        if (it == m_children.end())
            it = m_children.emplace(index, QAccessible::registerAccessibleInterface(new CThumbnailItemAccessible(Wnd(), index))).first;
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto& [index, id] : m_children)
            if (QAccessible::accessibleInterface(id) == child) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        CThumbnailWnd* wnd = Wnd();
        // Screen to viewport to content coordinates. A miss gives -1, for which child() returns
        // null.
        QPoint p = wnd->viewport()->mapFromGlobal(QPoint(x, y));
        CTileLayout layout(wnd->viewport()->width(), wnd->viewport()->height());
        return child(layout.HitTest({p.x(), p.y() + wnd->verticalScrollBar()->value()}, childCount()));
    }

private:
    CThumbnailWnd* Wnd() const { return static_cast<CThumbnailWnd*>(widget()); }

    mutable std::map<int, QAccessible::Id> m_children;
};

QAccessibleInterface* ThumbnailAccessibleFactory(const QString&, QObject* object)
{
    auto* wnd = qobject_cast<CThumbnailWnd*>(object);
    return wnd ? new CThumbnailAccessible(wnd) : nullptr;
}

}  // namespace

CThumbnailWnd::CThumbnailWnd(QWidget* parent, unsigned displayFlags) : QAbstractScrollArea(parent), m_flags(displayFlags)
{
    // The factory is installed once per process, by the first window made.
    static const bool factory = (QAccessible::installFactory(ThumbnailAccessibleFactory), true);
    (void)factory;
    setObjectName("ThumbnailWnd");
    setWindowTitle("ThumbnailWnd");
    setProperty("controlId", int(IDC_THUMBNAIL));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // With the bar always shown, the viewport width, and so the column count, does not change with
    // the number of items.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills every dirty pixel with the workspace colour first, so Qt need not clear the
    // background.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateScrollSizes();
}

CThumbnailWnd::~CThumbnailWnd()
{
    // The worker is stopped before the folder it works on goes.
    m_worker.reset();
    m_folder.reset();
}

void CThumbnailWnd::SetTransparentColor(COLORREF key)
{
    m_transparentColor = key;
    viewport()->update();
}

// Replaces pixels within 60 of the key on every channel with 6-pixel checker squares anchored at
// the area's top-left corner; a key of -1 turns this off. For example, with key (255,0,255) a
// pixel (200,40,250) differs by 55, 40 and 5, so it is replaced. At offset (7,0) it lands in
// square 1 + 0, which is odd and so grey.
void PaintKeyAsChecker(QImage& image, const QRect& area, COLORREF key)
{
    if (key == COLORREF(-1)) return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    // Only the part of the area inside the image is touched.
    const QRect r = area.intersected(image.rect());
    const int kr = GetRValue(key), kg = GetGValue(key), kb = GetBValue(key);
    constexpr int kNear = 60;  // per channel
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = line[x];
            if (std::abs(qRed(p) - kr) > kNear || std::abs(qGreen(p) - kg) > kNear || std::abs(qBlue(p) - kb) > kNear) continue;
            const bool dark = ((x - area.left()) / 6 + (y - area.top()) / 6) % 2;
            line[x] = dark ? qRgb(204, 204, 204) : qRgb(255, 255, 255);
        }
    }
}

void CThumbnailWnd::SetDisplayFlags(unsigned flags)
{
    m_flags = flags;
    viewport()->update();
}

// Built from the viewport's current size on every call, so it follows resizes.
CTileLayout CThumbnailWnd::Layout() const { return CTileLayout(viewport()->width(), viewport()->height()); }

void CThumbnailWnd::StopWorker()
{
    // Blocks until the worker has ended.
    if (m_worker) m_worker->Stop(INFINITE);
}

void CThumbnailWnd::StartWorker()
{
    if (!m_folder) return;
    // One worker per window, made once and started again after each stop; each run handles only
    // items still without a cell.
    if (!m_worker) {
        m_worker = std::make_unique<CThumbThread>(*m_folder, [this](CItem* item) {
            // The callback runs on the worker and only posts. The queued call reaches the window
            // on its own thread, where the item is looked up by pointer.
            QMetaObject::invokeMethod(this, [this, item] { OnThumbnailReady(item); }, Qt::QueuedConnection);
        });
        m_worker->SetPriority(THREAD_PRIORITY_IDLE);
    }
    m_worker->Start();
}

bool CThumbnailWnd::SetFolder(const std::string& path)
{
    CWaitCursor wait;
    // Destroying the worker stops it before the folder it walks goes. Selection and pressed item
    // are cleared because they point into the old folder.
    m_worker.reset();
    m_folder.reset();
    m_selection = nullptr;
    m_pressed = nullptr;
    m_folder = std::make_unique<CFolder>(path);
    // A grid that has the keyboard shows its mark on the first item.
    m_focus = hasFocus() && GetItemCount() > 0 ? 0 : -1;
    StartWorker();
    // The value is reset before the range is recomputed for the new item count. SetFolder returns
    // true in every case.
    verticalScrollBar()->setValue(0);
    UpdateScrollSizes();
    viewport()->update();
    return true;
}

void CThumbnailWnd::Refresh()
{
    // Clearing the selection first sends NM_SELCHANGED without an item, if one was selected.
    SetSelection(nullptr);
    m_pressed = nullptr;
    // The item list may only change while no worker runs, so the worker is stopped before the
    // rescan.
    StopWorker();
    m_focus = -1;
    if (!m_folder) return;
    m_folder->Scan();
    if (hasFocus() && GetItemCount() > 0) m_focus = 0;
    StartWorker();
    UpdateScrollSizes();
    viewport()->update();
}

void CThumbnailWnd::OnThumbnailReady(CItem* item) { InvalidateItem(item); }

void CThumbnailWnd::InvalidateItem(const CItem* item)
{
    // Items no longer listed, and a null item, give -1 and repaint nothing.
    int k = (m_folder && item) ? m_folder->IndexOf(item) : -1;
    if (k < 0) return;
    CRect r = Layout().TileArea(k);
    // Content to viewport coordinates.
    r.OffsetRect(0, -verticalScrollBar()->value());
    viewport()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CThumbnailWnd::SetSelection(CItem* item)
{
    // Choosing the selected item again does nothing and sends no notification.
    if (!m_folder || item == m_selection) return;
    // Both the newly chosen and the formerly selected tiles are repainted.
    InvalidateItem(item);
    InvalidateItem(m_selection);
    m_selection = item;
    // The focus mark goes with the selection, so the keys go on from what was clicked.
    if (int k = item ? m_folder->IndexOf(item) : -1; k >= 0 && k != m_focus) {
        InvalidateItem(m_folder->GetItem(m_focus));
        m_focus = k;
        TellAccessibility(k);
    }
    // Painted at once, so the new frame shows before the notification's receivers run.
    viewport()->repaint();
    Send(NM_SELCHANGED, item, true);
}

CItem* CThumbnailWnd::HitTest(CPoint point) const
{
    if (!m_folder) return nullptr;
    // A miss gives index -1, for which GetItem returns null.
    return m_folder->GetItem(Layout().HitTest(point, m_folder->GetItemCount()));
}

void CThumbnailWnd::Send(int code, CItem* item, bool withItem)
{
    NMTHUMBNAIL n;
    n.hdr = {this, int(IDC_THUMBNAIL), code};
    if (withItem && item) {
        // The path points into the item's string and lives only as long as the item. Without an
        // item, path and item stay as constructed.
        n.path = item->GetPath().c_str();
        n.item = item;
    }
    emit Notify(n);
}

void CThumbnailWnd::UpdateScrollSizes()
{
    CTileLayout::Scroll s = Layout().ScrollSizes(m_folder != nullptr, GetItemCount());
    QScrollBar* bar = verticalScrollBar();
    // For example, 10 items in 3 columns make 4 rows, so the total is 360; with a 200-pixel
    // viewport the range is 0 to 159.
    bar->setRange(0, s.MaxPosition());
    bar->setPageStep(s.page);
    bar->setSingleStep(s.line);
}

CPoint CThumbnailWnd::ContentPoint(const QPoint& p) const { return {p.x(), p.y() + verticalScrollBar()->value()}; }

void CThumbnailWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Columns, margin and page size all depend on the viewport size.
    UpdateScrollSizes();
}

// Moves the existing pixels by dy; Qt repaints only the uncovered strip.
void CThumbnailWnd::scrollContentsBy(int, int dy) { viewport()->scroll(0, dy); }

void CThumbnailWnd::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    // One notch (delta 120) gives -90, one tile row up. The result is clamped to the bar's range.
    bar->setValue(std::clamp(bar->value() + CTileLayout::WheelStep(event->angleDelta().y()), 0, bar->maximum()));
    event->accept();
}

void CThumbnailWnd::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        setFocus(Qt::MouseFocusReason);
        // With kClickKeepsSelection, a click neither selects nor arms a drag.
        if (!(m_flags & kClickKeepsSelection)) {
            CItem* hit = HitTest(ContentPoint(event->position().toPoint()));
            // With kDragFiles, pressing on an item only arms a drag; the selection waits for the
            // release, unless the mouse drags.
            m_pressed = (m_flags & kDragFiles) && hit ? hit : nullptr;
            m_pressPoint = event->position().toPoint();
            // A press on empty space clears the selection.
            if (!m_pressed) SetSelection(hit);
        }
        // NM_CLICK goes out for every left press, whatever the flags.
        Send(NM_CLICK);
        break;
    case Qt::RightButton:
        setFocus(Qt::MouseFocusReason);
        Send(NM_RCLICK);
        break;
    case Qt::MiddleButton: setFocus(Qt::MouseFocusReason); break;
    default: break;
    }
    event->accept();
}

// A name cut to the tile's width shows whole on hover.
bool CThumbnailWnd::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    CItem* item = HitTest(ContentPoint(help->pos()));
    if (item) QToolTip::showText(help->globalPos(), LabelText(item), viewport());
    else QToolTip::hideText();
    // Tooltip events are consumed here, whether or not a tile was hit.
    return true;
}

void CThumbnailWnd::mouseMoveEvent(QMouseEvent* event)
{
    // A drag starts only with the left button held past the platform's drag distance from the
    // press.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return QAbstractScrollArea::mouseMoveEvent(event);
    // Clearing the pressed item keeps the release after a drag from selecting.
    CItem* item = std::exchange(m_pressed, nullptr);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(item->GetPath()))});
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Offers the file as a copy, and blocks until the drop or its cancelling.
    drag->exec(Qt::CopyAction);
}

void CThumbnailWnd::mouseReleaseEvent(QMouseEvent* event)
{
    // A release without a drag selects the item that was pressed.
    if (CItem* item = std::exchange(m_pressed, nullptr); item && event->button() == Qt::LeftButton) SetSelection(item);
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CThumbnailWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // NM_DBLCLK goes out on every left double-click, and NM_ITEMOPEN only when it hits an
        // item.
        Send(NM_DBLCLK);
        if (CItem* item = HitTest(ContentPoint(event->position().toPoint()))) Send(NM_ITEMOPEN, item, true);
    } else if (event->button() == Qt::RightButton) {
        Send(NM_RDBLCLK);
    }
    event->accept();
}

void CThumbnailWnd::SetFocusIndex(int index)
{
    const int count = GetItemCount();
    if (count <= 0) return;
    // Any index is clamped to the items, and nothing happens without items.
    index = std::clamp(index, 0, count - 1);
    if (m_folder && m_focus >= 0) InvalidateItem(m_folder->GetItem(m_focus));
    m_focus = index;
    QScrollBar* bar = verticalScrollBar();
    // Scrolls just enough to show the tile whole, within the bar's range.
    bar->setValue(std::clamp(Layout().ScrollToShow(index, bar->value()), 0, bar->maximum()));
    InvalidateItem(m_folder->GetItem(index));
    TellAccessibility(index);
}

void CThumbnailWnd::TellAccessibility(int index)
{
    // Reported only to an active screen reader, while the grid has focus.
    if (!QAccessible::isActive() || !hasFocus() || index < 0) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The child index is the tile index, the same numbering CThumbnailAccessible::child uses.
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void CThumbnailWnd::keyPressEvent(QKeyEvent* event)
{
    using M = CTileLayout::Move;
    // Keys with Ctrl or Alt belong to the window's shortcuts.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QAbstractScrollArea::keyPressEvent(event);
    std::optional<M> move;
    switch (event->key()) {
    case Qt::Key_Left: move = M::Left; break;
    case Qt::Key_Right: move = M::Right; break;
    case Qt::Key_Up: move = M::Up; break;
    case Qt::Key_Down: move = M::Down; break;
    case Qt::Key_Home: move = M::Home; break;
    case Qt::Key_End: move = M::End; break;
    case Qt::Key_PageUp: move = M::PageUp; break;
    case Qt::Key_PageDown: move = M::PageDown; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Return, Enter and Space select the item under the focus mark.
        if (CItem* item = m_folder && m_focus >= 0 ? m_folder->GetItem(m_focus) : nullptr) SetSelection(item);
        event->accept();
        return;
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
    // With no mark yet (-1), MoveFocus lands on the first item, or on the last for End.
    SetFocusIndex(Layout().MoveFocus(m_focus, *move, GetItemCount()));
    event->accept();
}

void CThumbnailWnd::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Coming in by the keyboard, the mark starts on the chosen item, else on the first.
    if (m_focus < 0 && GetItemCount() > 0) {
        int k = m_selection ? m_folder->IndexOf(m_selection) : -1;
        // A click only places the mark, without scrolling; the press's own SetSelection then moves
        // it to the clicked tile.
        if (event->reason() == Qt::MouseFocusReason) m_focus = std::max(k, 0);
        else SetFocusIndex(std::max(k, 0));
    }
    // The mark's tile is repainted so the mark appears.
    if (m_folder && m_focus >= 0) InvalidateItem(m_folder->GetItem(m_focus));
    TellAccessibility(m_focus);
}

void CThumbnailWnd::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The mark is drawn only while focused, so its tile is repainted to remove it.
    if (m_folder && m_focus >= 0) InvalidateItem(m_folder->GetItem(m_focus));
}

void CThumbnailWnd::DrawFocusMark(QPainter& painter, const CRect& tile)
{
    // Inside the tile, around the picture and its name, clear of the selection's frame.
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(tile.left + 3, tile.top + 3, kFocusMark.Width(), kFocusMark.Height()));
    // Later labels are drawn with this solid white pen.
    painter.setPen(Qt::white);
}

void CThumbnailWnd::DrawTile(CDC& dc, CItem* item, const CRect& tile, COLORREF workspace)
{
    // Inclusive tile to exclusive area.
    CRect area(tile.left, tile.top, tile.right + 1, tile.bottom + 1);
    dc.FillSolidRect(area, kTileColor);
    item->DrawThumbnail(dc, {tile.left + kThumbnailAt.x, tile.top + kThumbnailAt.y});
    if (item == m_selection) {
        // Selected: a raised outer frame, a flat middle one and a sunken inner one. Unselected,
        // the border takes the workspace colour and merges with the background.
        Draw3dRect(dc, area, kFrameLight, kFrameDark);
        CRect inner = area;
        inner.DeflateRect(1, 1);
        Draw3dRect(dc, inner, kFrameInner, kFrameInner);
        inner.DeflateRect(1, 1);
        Draw3dRect(dc, inner, kFrameDark, kFrameLight);
    } else {
        Draw3dRect(dc, area, workspace, workspace);
    }
}

QString CThumbnailWnd::LabelText(CItem* item) const
{
    std::string name(platform::Utf8Prefix(item->GetDisplayName(), 259));
    // Names from the folder's names file keep their extensions even when extensions are hidden.
    if ((m_flags & kNamesWithoutExtension) && !item->HasContentName()) name = WithoutExtension(name);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

void CThumbnailWnd::DrawLabel(QPainter& painter, CItem* item, const CRect& tile)
{
    // Labels are centred only when extensions are hidden.
    bool centred = m_flags & kNamesWithoutExtension;
    QRect label(tile.left + kLabel.left, tile.top + kLabel.top, kLabel.Width(), kLabel.Height());
    // Names wider than the label end in an ellipsis; the tooltip shows them whole.
    QString text = painter.fontMetrics().elidedText(LabelText(item), Qt::ElideRight, label.width());
    painter.drawText(label, Qt::TextSingleLine | Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignLeft), text);
}

void CThumbnailWnd::paintEvent(QPaintEvent* event)
{
    const QRect dirty = event->rect();
    if (dirty.isEmpty()) return;
    const COLORREF workspace = ColorOf(palette().color(QPalette::Dark));
    // The buffer covers only the dirty rectangle. If it cannot be made, nothing is painted this
    // time.
    BitmapPtr buffer = CreateCompatibleBitmap(dirty.width(), dirty.height());
    if (!buffer) return;
    CDC dc(buffer.get());
    dc.FillSolidRect(CRect(0, 0, dirty.width(), dirty.height()), workspace);

    // Content coordinates to buffer coordinates: the scroll position and the dirty corner.
    const int dx = -dirty.left(), dy = -verticalScrollBar()->value() - dirty.top();
    const CTileLayout layout = Layout();
    std::vector<std::pair<CItem*, CRect>> drawn;
    for (int k = 0; k < GetItemCount(); ++k) {
        CRect tile = layout.Tile(k);
        tile.OffsetRect(dx, dy);
        // Tiles come in order of their tops, so those above are skipped and the loop ends at the
        // first tile below the buffer.
        if (tile.bottom < 0) continue;
        if (tile.top >= dirty.height()) break;
        CItem* item = m_folder->GetItem(k);
        DrawTile(dc, item, tile, workspace);
        drawn.emplace_back(item, tile);
    }

    QImage image = ToQImage(*buffer);
    // Only the thumbnail cells get the checkerboard, not the tile background or the frames.
    for (auto& [item, tile] : drawn)
        PaintKeyAsChecker(image, QRect(tile.left + kThumbnailAt.x, tile.top + kThumbnailAt.y, 80, 60), m_transparentColor);
    QPainter painter(viewport());
    painter.drawImage(dirty.topLeft(), image);
    // After the translation, the tile rectangles in buffer coordinates also fit the painter.
    painter.translate(dirty.topLeft());
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    painter.setPen(Qt::white);
    for (auto& [item, tile] : drawn) {
        DrawLabel(painter, item, tile);
        // The focus mark shows only while the grid has keyboard focus.
        if (hasFocus() && m_folder->IndexOf(item) == m_focus) DrawFocusMark(painter, tile);
    }
}
