/*
 * Renders a document's sheet into one off-screen page bitmap and paints it into a scroll area,
 * either fitted to the window or at a num/den zoom; fit mode is a zero in either part. OnUpdate is
 * the entry point: it finds or derives the sheet rectangle, places the page, and then either
 * rebuilds the bitmap or redraws objects into it. paintEvent copies parts of that bitmap through
 * Compose, which caches a reduced copy that is dropped whenever page content is redrawn.
 * m_viewRect, the sheet area relative to the bitmap, is shared by drawing and highlighting. Mouse,
 * wheel, gesture and drop input map window points to sheet points through SheetArea and hand them
 * to the CSheetEdit, whose redraw callback comes back into RedrawObjects.
 */
#include "ui/kolajuview.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdlib>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include "app/document.h"
#include "app/obj.h"
#include "app/printsettings.h"
#include "app/shell.h"
#include "imaging/resample.h"
#include "imaging/sheetdraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/qimage.h"
#include "platform/picturefiles.h"
#include "resources/strings.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

BitmapPtr NewPageBitmap(int w, int h)
{
    // Falls back to a 24-bit DIB when no compatible bitmap can be made; the result is null only if
    // both fail.
    BitmapPtr bm = CreateCompatibleBitmap(w, h);
    if (!bm) bm = CreateDIB24(w, h);
    return bm;
}

QColor WorkspaceColor(const QWidget* w) { return w->palette().color(QPalette::Dark); }

}  // namespace

CKolajuView::CKolajuView(CKolajuDoc* doc, QWidget* parent) : QAbstractScrollArea(parent), m_pDoc(doc)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a document no title callback is set, so UpdateTitle does nothing.
    if (m_pDoc) setTitle = [this](const QString& t) { m_pDoc->Shell().SetMainWindowTitle(Ss(t)); };
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    // The single-shot timer is restarted by each wheel notch or pinch step, so EndZoom runs once,
    // kZoomRestMs after the last one.
    m_zoomRest.setSingleShot(true);
    m_zoomRest.setInterval(kZoomRestMs);
    connect(&m_zoomRest, &QTimer::timeout, this, [this] {
        if (m_edit) m_edit->EndZoom();
    });
    if (!m_pDoc) return;
    m_edit = std::make_unique<CSheetEdit>(*m_pDoc);
    // An edit of a photo redraws just that object, clipped, and then repaints the window.
    m_edit->redraw = [this](CObj* obj) {
        RedrawObjects(obj, false, true);
        viewport()->update();
    };
}

CKolajuView::~CKolajuView() = default;

// For example, a zoom of 3/2 gives 150. In fit mode OnUpdate stores the fitted percentage in
// m_zoomNum.
int CKolajuView::Percent() const { return IsFitMode() ? m_zoomNum : m_zoomNum * 100 / m_zoomDen; }

CObj* CKolajuView::CurrentObject() const
{
    CStep* step = m_pDoc ? m_pDoc->GetSteps().GetCurrent() : nullptr;
    return step ? step->m_pObj : nullptr;
}

bool CKolajuView::FindSheet(CRect& sheet)
{
    // The sheet's own rectangle is tried first, then one computed from the picture size, then the
    // printer's paper. A derived rectangle is stored back into the sheet.
    CSheet& s = m_pDoc->GetSheet();
    sheet = s.GetRect();
    if (!sheet.IsRectEmpty()) return true;
    CSize picture = s.GetPictureSize();
    if (picture.cx > 0 && picture.cy > 0) {
        sheet = m_pDoc->ComputePictureSheet(picture.cx, picture.cy);
        s.SetRect(sheet);
        return true;
    }
    // Without picture the page itself is the sheet when a printer gives one.
    IPrintSettings& print = m_pDoc->GetPrintSettings();
    if (!HasPageMetrics(print) || print.IsNoPrinter()) return false;
    PageRects r = Rects(sheet);
    s.SetRect(r.paper);
    sheet = r.paper;
    return true;
}

PageRects CKolajuView::Rects(const CRect& sheet) const
{
    IPrintSettings& print = m_pDoc->GetPrintSettings();
    return ComputePageRects(print.GetPageMetrics(), HasPageMetrics(print), sheet);
}

CRect CKolajuView::FitWindow(qreal scale) const
{
    QRect r = viewport()->rect().adjusted(kFitMargin, kFitMargin, -kFitMargin, -kFitMargin);
    if (r.isEmpty()) return {};
    // Scale maps window pixels to device pixels. Right and bottom are inclusive, so they are
    // scaled as the exclusive edge minus one: with scale 2 and r spanning 10 to 109, the result
    // spans 20 to 219.
    auto at = [scale](int v) { return int(v * scale); };
    return CRect(at(r.left()), at(r.top()), at(r.right() + 1) - 1, at(r.bottom() + 1) - 1);
}

std::optional<PagePlacement> CKolajuView::Place(const CRect& sheet, bool fit, qreal scale)
{
    CRect window = fit ? FitWindow(scale) : CRect();
    // A window too small for the margins gives no placement, and callers then skip drawing.
    if (fit && window.IsRectEmpty()) return std::nullopt;
    return PlacePage(Rects(sheet), window, m_pDoc->SheetFollowsPage(), sheet);
}

void CKolajuView::SetScrollSizes(QSize total)
{
    m_scrollTotal = total;
    QSize view = viewport()->size();
    // The ranges cover only the content beyond the viewport, so a page smaller than the window
    // does not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, total.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, total.height() - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 10));
    verticalScrollBar()->setSingleStep(std::max(1, view.height() / 10));
}

void CKolajuView::RedrawObjects(CObj* changed, bool allObjects, bool withClip)
{
    if (!m_page) return;
    // Page content changes here, so the reduced copy is dropped and the next Compose rebuilds it.
    m_reduced.reset();
    CDC dc(m_page.get());
    DrawTarget target{&dc, nullptr};
    CRect clip;  // an empty starting clip, grown by the sheet walk
    DrawSheet(m_pDoc->GetSheet(), target, changed, m_viewRect, withClip ? &clip : nullptr, allObjects, false);
}

void CKolajuView::RebuildPage(const PagePlacement& placement)
{
    int w = InclusiveWidth(placement.page), h = InclusiveHeight(placement.page);
    // A degenerate page or a failed allocation returns before anything changes, so the old bitmap
    // and scroll sizes stay.
    BitmapPtr fresh = w > 0 && h > 0 ? NewPageBitmap(w, h) : nullptr;
    if (!fresh) return;
    setUpdatesEnabled(false);
    // At a fixed zoom the scroll total is the zoomed bitmap, e.g. 800 pixels at 3/2 gives 1200.
    // Fitted, it is a nominal 100 by 100, which gives no range once the viewport is at least that
    // large.
    if (!IsFitMode())
        SetScrollSizes(QSize(w * m_zoomNum / m_zoomDen, h * m_zoomNum / m_zoomDen));
    else
        SetScrollSizes(QSize(100, 100));
    setUpdatesEnabled(true);
    m_viewRect = placement.area;
    // The view rectangle becomes relative to the bitmap's top-left corner, where the page starts.
    m_viewRect.OffsetRect(-placement.page.left, -placement.page.top);
    CDC dc(fresh.get());
    // White paper first; then every object is drawn without a clip.
    dc.FillSolidRect(CRect(0, 0, w, h), RGB(255, 255, 255));
    m_page = std::move(fresh);  // the old bitmap goes now
    m_bmWidth = w;
    m_bmHeight = h;
    RedrawObjects(nullptr, true, false);
}

void CKolajuView::OnUpdate(IDocObserver*, const DocChange& change)
{
    if (!m_pDoc) return;
    DocChangeKind hint = change.kind;
    // A change of the modified flag alone touches only the title.
    if (hint == DocChangeKind::Modified) return UpdateTitle();
    // A hidden view marks itself stale and catches up in showEvent. Layout changes are still
    // processed while hidden.
    if (!isVisible() && hint != DocChangeKind::Layout) {
        m_stale = true;
        return;
    }
    // A sheet that follows the page but has no rectangle yet needs a full layout, because
    // FindSheet derives it from the paper.
    if (m_pDoc->SheetFollowsPage() && m_pDoc->GetSheet().GetRect().IsRectEmpty()) hint = DocChangeKind::Layout;
    CRect sheet;
    if (!FindSheet(sheet)) {
        // No sheet yet (a picture document without picture): nothing of an earlier
        // document may stay on show.
        if (hint == DocChangeKind::Layout) m_page.reset(), m_bmWidth = m_bmHeight = 0;
        viewport()->update();
        return;
    }
    WaitCursor wait(m_pDoc->Shell());
    // Orientation follows the sheet's shape: 200 wide by 300 tall is portrait, while 300 by 200,
    // or a square, is landscape.
    m_pDoc->GetPrintSettings().SetOrientation(sheet.right - sheet.left < sheet.bottom - sheet.top
                                                  ? kOrientationPortrait
                                                  : kOrientationLandscape);
    if (hint == DocChangeKind::Layout || hint == DocChangeKind::Page) {
        m_stale = false;
        // Fitted, the page bitmap has the size at which the page shows on the screen's pixels;
        // the percentage is that of the window's own coordinates.
        auto placement = Place(sheet, IsFitMode(), IsFitMode() ? devicePixelRatioF() : 1);
        if (!placement) return;
        if (IsFitMode()) {
            // Placed at scale 1, the fitted percentage is that of window coordinates, which the
            // title shows.
            auto shown = Place(sheet, true);
            if (!shown) return;
            m_zoomNum = shown->percent;
        }
        int w = InclusiveWidth(placement->page), h = InclusiveHeight(placement->page);
        // A page change at a fixed zoom with an unchanged bitmap size reuses the bitmap: only the
        // scroll sizes, the view rectangle and a clipped redraw of all objects. Fit mode always
        // rebuilds.
        if (hint == DocChangeKind::Page && !IsFitMode() && m_page && w == m_bmWidth && h == m_bmHeight) {
            SetScrollSizes(QSize(w * m_zoomNum / m_zoomDen, h * m_zoomNum / m_zoomDen));
            m_viewRect = placement->area;
            m_viewRect.OffsetRect(-placement->page.left, -placement->page.top);
            RedrawObjects(nullptr, true, true);
        } else {
            RebuildPage(*placement);
        }
    } else if (hint == DocChangeKind::Object) {
        // Object changes that arrive before any bitmap exists are dropped.
        if (!m_page) return;
        RedrawObjects(change.object, false, true);
    }
    // RebuildPage may have failed to make a bitmap. Then object and page hints stop here, while a
    // layout still repaints.
    if (!m_page && (hint == DocChangeKind::Object || hint == DocChangeKind::Page)) return;
    UpdateTitle();
    viewport()->update();
}

void CKolajuView::UpdateTitle()
{
    if (!setTitle) return;
    // A document with changes not yet saved is marked, as other desktop programs do.
    QString title = QString::asprintf("%s - %s%s [%3d%%]", LoadString(sid::kAppTitle).c_str(),
                                      m_pDoc->GetTitle().c_str(), m_pDoc->IsModified() ? "*" : "", Percent());
    setTitle(title);
}

void CKolajuView::SetZoom(int num, int den)
{
    m_zoomNum = num;
    m_zoomDen = den;
    if (!m_pDoc) return;
    m_pDoc->UpdateAllViews(nullptr, DocChangeKind::Page);
    // Entering fit mode (den 0) also sends a layout update after the page update.
    if (den == 0) m_pDoc->UpdateAllViews(nullptr, DocChangeKind::Layout);
}

bool CKolajuView::OnCmdMsg(unsigned id, CCmdUI* ui)
{
    if (auto zoom = ZoomOfCommand(id)) {
        // A zoom command is checked when its ratio equals the current one, compared by
        // cross-multiplying, so 1/2 matches a current 2/4.
        if (ui) ui->SetCheck(!IsFitMode() && zoom->num * m_zoomDen == m_zoomNum * zoom->den);
        else SetZoom(zoom->num, zoom->den);
        return true;
    }
    switch (id) {
    case ids::kCmdZoomFit:
        if (ui) ui->SetCheck(IsFitMode());
        else SetZoom(0, 0);
        return true;
    case ids::kCmdZoomIn:
    case ids::kCmdZoomOut: {
        auto zoom = id == ids::kCmdZoomIn ? ZoomInFrom(Percent()) : ZoomOutFrom(Percent());
        // Left enabled at either end: the step beyond the table beeps.
        if (ui) ui->Enable(m_page != nullptr);
        else if (!zoom) { if (m_pDoc) m_pDoc->Shell().Beep(); }
        else SetZoom(zoom->num, zoom->den);
        return true;
    }
    default: return false;
    }
}

QPoint CKolajuView::CentringOffset() const
{
    if (IsFitMode() || !m_page) return {};
    // The page is centred with half the spare space, rounded up and never negative: a client 1001
    // wide with a zoomed page 800 wide gives (201+1)/2 = 101.
    int zw = m_bmWidth * m_zoomNum / m_zoomDen, zh = m_bmHeight * m_zoomNum / m_zoomDen;
    QSize client = viewport()->size();
    return QPoint(std::max(0, (client.width() - zw + 1) / 2), std::max(0, (client.height() - zh + 1) / 2));
}

// The part of the page bitmap in src stretched to w x h window pixels at the screen's pixel
// density, with the current object outlined (view: the sheet area in that part).
QImage CKolajuView::Compose(const CRect& src, int w, int h, CRect view)
{
    const qreal dpr = devicePixelRatioF();
    // The target size is in device pixels, rounded and at least 1: w 300 at ratio 1.5 gives 450.
    int dw = std::max(1, int(w * dpr + 0.5)), dh = std::max(1, int(h * dpr + 0.5));
    BitmapPtr part = CreateCompatibleBitmap(dw, dh);
    if (!part) return {};
    CDC dst(part.get());
    dst.SetStretchBltMode(COLORONCOLOR);
    // Shown smaller, the page is averaged once for the size it shows at and that copy is cut up
    // while scrolling; near its own size it is copied.
    const CBitmap* page = m_page.get();
    CRect from = src;
    // Reduction is used only when the target is more than 2 pixels smaller than the source in some
    // direction.
    if ((dw + 2 < src.Width() || dh + 2 < src.Height()) && src.Width() > 0 && src.Height() > 0) {
        // The whole bitmap is scaled by the same ratio as src to dw, so one reduced copy serves
        // every scroll position: a 2000-wide bitmap, with src 1000 wide shown in 250, gives cw
        // 500.
        const int cw = std::max(1, int(std::int64_t(m_bmWidth) * dw / src.Width()));
        const int ch = std::max(1, int(std::int64_t(m_bmHeight) * dh / src.Height()));
        // The copy is rebuilt only when its size changes; RedrawObjects drops it when the content
        // changes.
        if (!m_reduced || m_reduced->Width() != cw || m_reduced->Height() != ch)
            m_reduced = ReducedPart(*m_page, CRect(0, 0, m_bmWidth, m_bmHeight), cw, ch, ReduceKernel::Lanczos3);
        if (m_reduced) {
            page = m_reduced.get();
            // The source part is mapped proportionally into the reduced copy's coordinates.
            from =
                CRect(int(std::int64_t(src.left) * cw / m_bmWidth), int(std::int64_t(src.top) * ch / m_bmHeight),
                      int(std::int64_t(src.right) * cw / m_bmWidth), int(std::int64_t(src.bottom) * ch / m_bmHeight));
            // A part that rounds to nothing in the reduced copy is taken from the full bitmap
            // instead.
            if (from.IsRectEmpty()) page = m_page.get(), from = src;
        }
    }
    CDC in(const_cast<CBitmap*>(page));
    dst.StretchBlt(0, 0, dw, dh, in, from.left, from.top, from.Width(), from.Height(), SRCCOPY);
    // The outline is drawn on the stretched image in its device pixels, where view is given.
    if (CObj* current = CurrentObject()) DrawHighlight(m_pDoc->GetSheet(), current, &dst, view);
    QImage image = ToQImage(*part);
    // With the ratio set, QPainter draws the dw by dh image at w by h logical size.
    image.setDevicePixelRatio(dpr);
    return image;
}

void CKolajuView::DrawFixed(QPainter& p, const QRect& paint)
{
    const int num = m_zoomNum, den = m_zoomDen;
    const qreal dpr = devicePixelRatioF();
    QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QPoint offset = CentringOffset();
    // The paint area in zoomed-bitmap coordinates, widened and rounded to whole bitmap pixels.
    QRect zoomed(0, 0, m_bmWidth * num / den, m_bmHeight * num / den);
    // The paint rectangle is moved into zoomed-bitmap coordinates, widened by 3 pixels and clipped
    // to the zoomed page.
    QRect want = paint.translated(scroll - offset).adjusted(-3, -3, 3, 3).intersected(zoomed);
    if (!want.isEmpty()) {
        // Edges are rounded outward to multiples of num, so the part starts and ends on whole
        // bitmap pixels: with num 3, left 10 becomes 9 and right 10 becomes 11.
        int left = want.left() / num * num, top = want.top() / num * num;
        int right = (want.right() / num + 1) * num - 1, bottom = (want.bottom() / num + 1) * num - 1;
        // Dividing by num and multiplying by den gives bitmap pixels: zoomed 9..11 at 3/2 gives
        // src 6 to 8, two bitmap pixels shown as three window pixels.
        CRect src(left / num * den, top / num * den, (right + 1) / num * den, (bottom + 1) / num * den);
        src.right = std::min(src.right, m_bmWidth);
        src.bottom = std::min(src.bottom, m_bmHeight);
        auto at = [dpr](int v) { return int(v * dpr); };
        // View is m_viewRect in the composed image's device pixels, relative to the part's
        // top-left corner.
        CRect view(at(m_viewRect.left * num / den - left), at(m_viewRect.top * num / den - top), 0, 0);
        view.right = view.left + at(m_viewRect.Width() * num / den);
        view.bottom = view.top + at(m_viewRect.Height() * num / den);
        QImage image = Compose(src, right - left + 1, bottom - top + 1, view);
        if (!image.isNull()) p.drawImage(QPoint(left, top) + offset - scroll, image);
    }
    // Whatever lies outside the zoomed page gets the workspace colour.
    QRegion rest(paint);
    rest -= zoomed.translated(offset - scroll);
    for (const QRect& r : rest) p.fillRect(r, WorkspaceColor(this));
}

void CKolajuView::DrawFit(QPainter& p)
{
    QRegion rest(viewport()->rect());
    CRect sheet = m_pDoc ? m_pDoc->GetSheet().GetRect() : CRect();
    std::optional<PagePlacement> shown, device;
    // Without a document or with an empty sheet nothing is placed, so the whole viewport gets the
    // workspace colour.
    if (m_pDoc && !sheet.IsRectEmpty()) {
        shown = Place(sheet, true);
        // Shown gives the window rectangle. Device gives the same placement in screen pixels,
        // which matches the bitmap built in fit mode.
        device = Place(sheet, true, devicePixelRatioF());
    }
    if (shown && device) {
        // Each fitted paint refreshes m_viewRect from the device placement.
        m_viewRect = device->area;
        m_viewRect.OffsetRect(-device->page.left, -device->page.top);
        QRect target(shown->page.left, shown->page.top, InclusiveWidth(shown->page), InclusiveHeight(shown->page));
        QImage image = m_page ? Compose(CRect(0, 0, m_bmWidth, m_bmHeight), target.width(), target.height(), m_viewRect)
                              : QImage();
        // Until a bitmap exists, the page shows as blank white paper.
        if (image.isNull()) p.fillRect(target, Qt::white);
        else p.drawImage(target, image);
        rest -= target;
    }
    for (const QRect& r : rest) p.fillRect(r, WorkspaceColor(this));
}

void CKolajuView::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    // Without a bitmap, DrawFit paints even at a fixed zoom, showing paper or workspace only.
    if (IsFitMode() || !m_page) DrawFit(p);
    else DrawFixed(p, event->rect());
}

void CKolajuView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges are recomputed for the new viewport size. A visible view then asks for a
    // page update, which in fit mode rebuilds the bitmap at the new size.
    SetScrollSizes(m_scrollTotal);
    if (m_pDoc && isVisible()) m_pDoc->UpdateAllViews(nullptr, DocChangeKind::Page);
}

void CKolajuView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (m_stale) OnUpdate(nullptr, DocChangeKind::Layout);
}

// Painting reads the scroll bar values itself, so scrolling only needs a repaint.
void CKolajuView::scrollContentsBy(int, int) { viewport()->update(); }

std::optional<CRect> CKolajuView::SheetArea()
{
    if (!m_pDoc) return std::nullopt;
    CRect sheet = m_pDoc->GetSheet().GetRect();
    if (sheet.IsRectEmpty()) return std::nullopt;
    auto placement = Place(sheet, IsFitMode());
    if (!placement) return std::nullopt;
    CRect area = placement->area;
    // In fit mode the placement's area is already in window coordinates. At a fixed zoom it is
    // scaled from bitmap coordinates and shifted by the centring offset minus the scroll position.
    if (!IsFitMode()) {
        QPoint offset = CentringOffset() - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        int num = m_zoomNum, den = m_zoomDen;
        int l = area.left * num / den + offset.x(), t = area.top * num / den + offset.y();
        area = CRect(l, t, l + area.Width() * num / den, t + area.Height() * num / den);
    }
    return area;
}

CObj* CKolajuView::ObjectAt(QPoint point)
{
    std::optional<CRect> area = SheetArea();
    return area ? m_pDoc->GetSheet().HitTest({point.x(), point.y()}, *area) : nullptr;
}

std::optional<SheetPoint> CKolajuView::SheetPointAt(QPoint point, const CRect* place)
{
    std::optional<CRect> area = SheetArea();
    if (!area || area->Width() <= 0 || area->Height() <= 0) return std::nullopt;
    // The sheet's width is counted inclusively: with an area 100 wide and a sheet from 0 to 199,
    // window x 50 maps to 50 * 200 / 100 = 100.
    const CSheet& sheet = m_pDoc->GetSheet();
    const CRect& r = sheet.GetRect();
    // The inverse of the sheet's mapping onto the window.
    const CPoint at{r.left + int(std::int64_t(point.x() - area->left) * (r.Width() + 1) / area->Width()),
                    r.top + int(std::int64_t(point.y() - area->top) * (r.Height() + 1) / area->Height())};
    SheetPoint hit;
    if (place) {
        // With a place given, the point need not lie over any object, so a drag goes on past the
        // place's edge.
        hit.place = *place;
    } else {
        CObj* obj = sheet.HitTest({point.x(), point.y()}, *area);
        if (!obj) return std::nullopt;
        // The topmost place of that object under the point, as the hit test found it.
        for (std::size_t i = sheet.size(); i-- > 0;) {
            const CRect& v = sheet[i].GetViewport();
            if (sheet[i].GetObject() == obj && at.x >= v.left && at.x <= v.right && at.y >= v.top && at.y <= v.bottom) {
                hit.obj = obj;
                hit.place = v;
                break;
            }
        }
        if (!hit.obj) return std::nullopt;
    }
    // The sheet point is made relative to the place's top-left corner.
    hit.at = {at.x - hit.place.left, at.y - hit.place.top};
    return hit;
}

std::optional<QPoint> CKolajuView::WindowPointOf(CPoint p)
{
    std::optional<CRect> area = SheetArea();
    if (!area) return std::nullopt;
    const CRect& r = m_pDoc->GetSheet().GetRect();
    // The forward mapping uses the same inclusive sheet size as SheetPointAt, so the two map back
    // and forth.
    return QPoint(area->left + int(std::int64_t(p.x - r.left) * area->Width() / (r.Width() + 1)),
                  area->top + int(std::int64_t(p.y - r.top) * area->Height() / (r.Height() + 1)));
}

void CKolajuView::mousePressEvent(QMouseEvent* event)
{
    // Any press first files a pending wheel zoom.
    if (m_edit) m_edit->EndZoom();
    if (event->button() == Qt::LeftButton)
        if (CObj* obj = ObjectAt(event->position().toPoint())) {
            m_pDoc->GetSteps().GoToObject(obj);
            // Pressed on a photo: a drag moves it inside its place.
            std::optional<SheetPoint> hit = SheetPointAt(event->position().toPoint());
            // A drag begins only when the edit accepts the hit. Its place is remembered so that
            // later moves stay relative to it.
            if (m_edit && hit && m_edit->BeginDrag(*hit)) {
                m_dragPlace = hit->place;
                viewport()->setCursor(Qt::ClosedHandCursor);
            }
        }
    QAbstractScrollArea::mousePressEvent(event);
}

void CKolajuView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_edit && m_edit->IsDragging()) {
        // During a drag the base handler is skipped, and points with no sheet area are ignored.
        if (std::optional<SheetPoint> hit = SheetPointAt(p, &m_dragPlace)) m_edit->DragTo(hit->at);
        return;
    }
    // An open hand over photos that can be moved.
    std::optional<SheetPoint> hit = m_edit ? SheetPointAt(p) : std::nullopt;
    if (hit && CSheetEdit::PictureAt(*hit)) viewport()->setCursor(Qt::OpenHandCursor);
    else viewport()->unsetCursor();
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CKolajuView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_edit && m_edit->IsDragging() && event->button() == Qt::LeftButton) {
        m_edit->EndDrag();
        viewport()->setCursor(Qt::OpenHandCursor);
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CKolajuView::wheelEvent(QWheelEvent* event)
{
    // Over a photo the wheel zooms it about the pointer; elsewhere it scrolls the page.
    const int notches = event->angleDelta().y() / 120;
    std::optional<SheetPoint> hit = m_edit ? SheetPointAt(event->position().toPoint()) : std::nullopt;
    // The wheel scrolls when it is not over a picture or has no vertical movement; a pending zoom
    // is filed first.
    if (!hit || !CSheetEdit::PictureAt(*hit) || event->angleDelta().y() == 0) {
        if (m_edit) m_edit->EndZoom();
        return QAbstractScrollArea::wheelEvent(event);
    }
    const int direction = event->angleDelta().y() > 0 ? 1 : -1;
    // Each event zooms at least one step: a delta of 60 (zero notches) zooms once, and 240 zooms
    // twice.
    for (int i = 0; i < std::max(1, std::abs(notches)); ++i) m_edit->Zoom(*hit, direction);
    m_zoomRest.start();
    event->accept();
}

bool CKolajuView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture && m_edit) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            if (std::optional<SheetPoint> hit = SheetPointAt(gesture->position().toPoint()))
                if (m_edit->ZoomBy(*hit, 1.0 + gesture->value())) m_zoomRest.start();
            // Zoom gestures are consumed even when they are not over a place.
            return true;
        }
        if (gesture->gestureType() == Qt::EndNativeGesture) m_edit->EndZoom();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CKolajuView::leaveEvent(QEvent* event)
{
    // Leaving the window files a zoom, unless a drag is under way.
    if (m_edit && !m_edit->IsDragging()) m_edit->EndZoom();
    QAbstractScrollArea::leaveEvent(event);
}

std::string CKolajuView::DroppedPicture(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const std::string path = Ss(url.toLocalFile());
        // The first local file of a recognised picture type is taken; other URLs are skipped.
        if (FindPictureFileType(path)) return path;
    }
    return {};
}

void CKolajuView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedPicture(event->mimeData()).empty()) event->acceptProposedAction();
}

void CKolajuView::dragMoveEvent(QDragMoveEvent* event)
{
    std::optional<SheetPoint> hit = SheetPointAt(event->position().toPoint());
    // A drag is accepted only over a place that takes drops and only with a picture file.
    if (hit && CSheetEdit::AcceptsDrop(*hit) && !DroppedPicture(event->mimeData()).empty()) event->acceptProposedAction();
    else event->ignore();
}

void CKolajuView::dropEvent(QDropEvent* event)
{
    const std::string path = DroppedPicture(event->mimeData());
    std::optional<SheetPoint> hit = SheetPointAt(event->position().toPoint());
    // The drop is refused unless the edit takes the file at that place.
    if (!m_edit || path.empty() || !hit || !m_edit->Drop(*hit, path)) return event->ignore();
    event->acceptProposedAction();
}
