#include "sources/ui/thumbnailwnd.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <utility>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QHelpEvent>
#include <cstdlib>

#include "platform/gdi/qimage.h"
#include "platform/textcodec.h"

namespace {

constexpr COLORREF kTileColor = 0x551F2A;
constexpr COLORREF kFrameLight = 0xAAFFFF;
constexpr COLORREF kFrameDark = 0x7FAA;
constexpr COLORREF kFrameInner = 0xDFFF;
const CRect kLabel(5, 69, 91, 83);
const CPoint kThumbnailAt{8, 7};

COLORREF ColorOf(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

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
    for (std::size_t i = name.size(); i-- > 0;) {
        if (name[i] == '/' || name[i] == '\\') break;
        if (name[i] == '.') return name.substr(0, i);
    }
    return name;
}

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

}  // namespace

CThumbnailWnd::CThumbnailWnd(QWidget* parent, unsigned displayFlags) : QAbstractScrollArea(parent), m_flags(displayFlags)
{
    setObjectName("ThumbnailWnd");
    setWindowTitle("ThumbnailWnd");
    setProperty("controlId", int(IDC_THUMBNAIL));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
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

void PaintKeyAsChecker(QImage& image, const QRect& area, COLORREF key)
{
    if (key == COLORREF(-1)) return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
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

CTileLayout CThumbnailWnd::Layout() const { return CTileLayout(viewport()->width(), viewport()->height()); }

void CThumbnailWnd::StopWorker()
{
    if (m_worker) m_worker->Stop(INFINITE);
}

void CThumbnailWnd::StartWorker()
{
    if (!m_folder) return;
    if (!m_worker) {
        m_worker = std::make_unique<CThumbThread>(*m_folder, [this](CItem* item) {
            QMetaObject::invokeMethod(this, [this, item] { OnThumbnailReady(item); }, Qt::QueuedConnection);
        });
        m_worker->SetPriority(THREAD_PRIORITY_IDLE);
    }
    m_worker->Start();
}

bool CThumbnailWnd::SetFolder(const std::string& path)
{
    CWaitCursor wait;
    m_worker.reset();
    m_folder.reset();
    m_selection = nullptr;
    m_pressed = nullptr;
    m_folder = std::make_unique<CFolder>(path);
    StartWorker();
    verticalScrollBar()->setValue(0);
    UpdateScrollSizes();
    viewport()->update();
    return true;
}

void CThumbnailWnd::Refresh()
{
    SetSelection(nullptr);
    m_pressed = nullptr;
    StopWorker();
    if (!m_folder) return;
    m_folder->Scan();
    StartWorker();
    UpdateScrollSizes();
    viewport()->update();
}

void CThumbnailWnd::OnThumbnailReady(CItem* item) { InvalidateItem(item); }

void CThumbnailWnd::InvalidateItem(const CItem* item)
{
    int k = (m_folder && item) ? m_folder->IndexOf(item) : -1;
    if (k < 0) return;
    CRect r = Layout().TileArea(k);
    r.OffsetRect(0, -verticalScrollBar()->value());
    viewport()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CThumbnailWnd::SetSelection(CItem* item)
{
    if (!m_folder || item == m_selection) return;
    InvalidateItem(item);
    InvalidateItem(m_selection);
    m_selection = item;
    viewport()->repaint();
    Send(NM_SELCHANGED, item, true);
}

CItem* CThumbnailWnd::HitTest(CPoint point) const
{
    if (!m_folder) return nullptr;
    return m_folder->GetItem(Layout().HitTest(point, m_folder->GetItemCount()));
}

void CThumbnailWnd::Send(int code, CItem* item, bool withItem)
{
    NMTHUMBNAIL n;
    n.hdr = {this, int(IDC_THUMBNAIL), code};
    if (withItem && item) {
        n.path = item->GetPath().c_str();
        n.item = item;
    }
    emit Notify(n);
}

void CThumbnailWnd::UpdateScrollSizes()
{
    CTileLayout::Scroll s = Layout().ScrollSizes(m_folder != nullptr, GetItemCount());
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, s.MaxPosition());
    bar->setPageStep(s.page);
    bar->setSingleStep(s.line);
}

CPoint CThumbnailWnd::ContentPoint(const QPoint& p) const { return {p.x(), p.y() + verticalScrollBar()->value()}; }

void CThumbnailWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

void CThumbnailWnd::scrollContentsBy(int, int dy) { viewport()->scroll(0, dy); }

void CThumbnailWnd::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(std::clamp(bar->value() + CTileLayout::WheelStep(event->angleDelta().y()), 0, bar->maximum()));
    event->accept();
}

void CThumbnailWnd::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        setFocus(Qt::MouseFocusReason);
        if (!(m_flags & kClickKeepsSelection)) {
            CItem* hit = HitTest(ContentPoint(event->position().toPoint()));
            m_pressed = (m_flags & kDragFiles) && hit ? hit : nullptr;
            m_pressPoint = event->position().toPoint();
            if (!m_pressed) SetSelection(hit);
        }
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
    return true;
}

void CThumbnailWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return QAbstractScrollArea::mouseMoveEvent(event);
    CItem* item = std::exchange(m_pressed, nullptr);
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(item->GetPath()))});
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void CThumbnailWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (CItem* item = std::exchange(m_pressed, nullptr); item && event->button() == Qt::LeftButton) SetSelection(item);
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CThumbnailWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        Send(NM_DBLCLK);
        if (CItem* item = HitTest(ContentPoint(event->position().toPoint()))) Send(NM_ITEMOPEN, item, true);
    } else if (event->button() == Qt::RightButton) {
        Send(NM_RDBLCLK);
    }
    event->accept();
}

void CThumbnailWnd::DrawTile(CDC& dc, CItem* item, const CRect& tile, COLORREF workspace)
{
    CRect area(tile.left, tile.top, tile.right + 1, tile.bottom + 1);
    dc.FillSolidRect(area, kTileColor);
    item->DrawThumbnail(dc, {tile.left + kThumbnailAt.x, tile.top + kThumbnailAt.y});
    if (item == m_selection) {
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
    if ((m_flags & kNamesWithoutExtension) && !item->HasContentName()) name = WithoutExtension(name);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

void CThumbnailWnd::DrawLabel(QPainter& painter, CItem* item, const CRect& tile)
{
    bool centred = m_flags & kNamesWithoutExtension;
    QRect label(tile.left + kLabel.left, tile.top + kLabel.top, kLabel.Width(), kLabel.Height());
    QString text = painter.fontMetrics().elidedText(LabelText(item), Qt::ElideRight, label.width());
    painter.drawText(label, Qt::TextSingleLine | Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignLeft), text);
}

void CThumbnailWnd::paintEvent(QPaintEvent* event)
{
    const QRect dirty = event->rect();
    if (dirty.isEmpty()) return;
    const COLORREF workspace = ColorOf(palette().color(QPalette::Dark));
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
        if (tile.bottom < 0) continue;
        if (tile.top >= dirty.height()) break;
        CItem* item = m_folder->GetItem(k);
        DrawTile(dc, item, tile, workspace);
        drawn.emplace_back(item, tile);
    }

    QImage image = ToQImage(*buffer);
    for (auto& [item, tile] : drawn)
        PaintKeyAsChecker(image, QRect(tile.left + kThumbnailAt.x, tile.top + kThumbnailAt.y, 80, 60), m_transparentColor);
    QPainter painter(viewport());
    painter.drawImage(dirty.topLeft(), image);
    painter.translate(dirty.topLeft());
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    painter.setPen(Qt::white);
    for (auto& [item, tile] : drawn) DrawLabel(painter, item, tile);
}
