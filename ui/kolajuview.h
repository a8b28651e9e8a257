// The sheet view, right of the control pane: the sheet as it will lie on the printer's paper.
// It keeps one off-screen page bitmap (white paper with the sheet drawn into its printable
// area), repaints only what a document change touched, and shows the bitmap fitted into the
// window or at a fixed zoom. A click makes the object under the mouse the current one; on a
// photograph the mouse also edits it (ui/sheetedit.h): dragging moves it inside its place, the
// wheel or a pinch zooms it about the pointer, and a picture file dropped on a place goes there.
#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/docobserver.h"
#include "platform/gdi/bitmap.h"
#include "ui/cmdtarget.h"
#include "ui/pageplacement.h"
#include "ui/sheetedit.h"

class CKolajuDoc;
class CObj;
class QMimeData;

class CKolajuView : public QAbstractScrollArea, public IDocObserver, public ICommandTarget {
public:
    static constexpr int kFitMargin = 10;
    static constexpr int kZoomRestMs = 700;  // a zoom by the wheel is filed after this rest

    explicit CKolajuView(CKolajuDoc* doc, QWidget* parent = nullptr);
    ~CKolajuView() override;

    // A change of the document, passed on by the controller.
    void OnUpdate(IDocObserver* sender, const DocChange& change) override;
    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;

    bool IsFitMode() const { return m_zoomNum == 0 || m_zoomDen == 0; }
    // The shown percentage: numerator × 100 / denominator, or in fit mode the numerator.
    int Percent() const;
    void SetZoom(int num, int den);  // den 0: fit to window
    int ZoomNumerator() const { return m_zoomNum; }
    int ZoomDenominator() const { return m_zoomDen; }
    const CBitmap* PageBitmap() const { return m_page.get(); }
    const CRect& ViewRect() const { return m_viewRect; }
    // The object under a point of the window (what a click would make current).
    CObj* ObjectAt(QPoint point);
    // The place under a point of the window and the sheet point there; with a place given, the
    // point relative to that place wherever the pointer is (a drag that leaves its place).
    std::optional<SheetPoint> SheetPointAt(QPoint point, const CRect* place = nullptr);
    // Where a point of the sheet shows in the window (the viewport's coordinates).
    std::optional<QPoint> WindowPointOf(CPoint sheetPoint);
    // The photo editing on the sheet; zoom notches in a row are filed when the wheel rests.
    CSheetEdit* SheetEdit() const { return m_edit.get(); }
    QTimer& ZoomRestTimer() { return m_zoomRest; }

    // The main window's title is set through this (the application's shell by default).
    std::function<void(const QString&)> setTitle;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool FindSheet(CRect& sheet);
    PageRects Rects(const CRect& sheet) const;
    // fit: placed into the window (its coordinates multiplied by scale), else at a fixed zoom.
    std::optional<PagePlacement> Place(const CRect& sheet, bool fit, qreal scale = 1);
    CRect FitWindow(qreal scale = 1) const;
    QImage Compose(const CRect& src, int w, int h, CRect view);
    QPoint CentringOffset() const;
    void SetScrollSizes(QSize total);
    void RedrawObjects(CObj* changed, bool allObjects, bool withClip);
    void RebuildPage(const PagePlacement& placement);
    void UpdateTitle();
    void DrawFixed(QPainter& painter, const QRect& paint);
    void DrawFit(QPainter& painter);
    CObj* CurrentObject() const;
    // The sheet's area in window coordinates (scrolled), or nothing without sheet.
    std::optional<CRect> SheetArea();
    // The first picture file of a drag's data, or "".
    static std::string DroppedPicture(const QMimeData* data);

    CKolajuDoc* m_pDoc;
    BitmapPtr m_page;
    BitmapPtr m_reduced;  // the page averaged to the size it shows at, while shown smaller
    int m_bmWidth = 0, m_bmHeight = 0;
    int m_zoomDen = 0, m_zoomNum = 0;
    CRect m_viewRect;
    QSize m_scrollTotal;
    bool m_stale = false;  // an update was skipped while hidden
    std::unique_ptr<CSheetEdit> m_edit;
    CRect m_dragPlace;
    QTimer m_zoomRest;
};
