// The thumbnail grid: the picture files of one folder as tiles of 96 x 90 pixels with their
// thumbnails (made by a worker thread at idle priority) and names, one selected item, vertical
// scrolling. From the keyboard, arrows, Home/End and the page keys move a focus mark over the
// tiles; Enter or Space chooses the marked item, as a click does. Screen readers see a list
// whose items carry the names shown. Owners set the display flags, then SetFolder; the window tells its owner about
// clicks and the selection through the Notify signal (control identifier 112, codes 100
// selection changed, 101 item opened, and the standard click codes).
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "sources/thumbnails.h"
#include "sources/tilelayout.h"

class QPainter;

struct NMHDR {
    QWidget* hwndFrom = nullptr;
    int idFrom = 0;
    int code = 0;
};

// The notification record: the header, then (codes 100 and 101) the item's path and the item.
struct NMTHUMBNAIL {
    NMHDR hdr;
    const char* path = nullptr;
    CItem* item = nullptr;
};

constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int NM_RCLICK = -5;
constexpr int NM_RDBLCLK = -6;

class CThumbnailWnd : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum { IDC_THUMBNAIL = 112, NM_SELCHANGED = 100, NM_ITEMOPEN = 101 };
    // kDragFiles: an item can be dragged out as its file (onto the sheet); it is then selected
    // at the release of a click, so that a press that becomes a drag leaves the selection alone.
    enum : unsigned { kNamesWithoutExtension = 0x1, kClickKeepsSelection = 0x2, kDragFiles = 0x4 };

    explicit CThumbnailWnd(QWidget* parent = nullptr, unsigned displayFlags = 0);
    ~CThumbnailWnd() override;

    void SetDisplayFlags(unsigned flags);
    unsigned GetDisplayFlags() const { return m_flags; }
    // Pictures whose colour key marks their see-through part (frames): that part is shown as a
    // checkerboard, so the frame can be judged. -1 (the default) shows the pictures as they are.
    void SetTransparentColor(COLORREF key);
    bool SetFolder(const std::string& path);
    void Refresh();
    void SetSelection(CItem* item);
    CItem* GetSelection() const { return m_selection; }
    // The item at a point in content coordinates, or null.
    CItem* HitTest(CPoint point) const;
    int GetItemCount() const { return m_folder ? m_folder->GetItemCount() : 0; }
    CFolder* GetFolder() const { return m_folder.get(); }
    // The item under the keyboard's focus mark (-1: none).
    int GetFocusIndex() const { return m_focus; }
    // Moves the focus mark (clamped to the items) and scrolls it into view; nothing is chosen.
    void SetFocusIndex(int index);
    // The name shown under an item's tile.
    QString LabelText(CItem* item) const;
    // Whether the worker is still making thumbnails.
    bool IsWorking() const { return m_worker && m_worker->IsRunning(); }

signals:
    void Notify(const NMTHUMBNAIL& notification);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CTileLayout Layout() const;
    void StopWorker();
    void StartWorker();
    void OnThumbnailReady(CItem* item);
    void UpdateScrollSizes();
    void InvalidateItem(const CItem* item);
    void Send(int code, CItem* item = nullptr, bool withItem = false);
    CPoint ContentPoint(const QPoint& viewportPoint) const;
    void DrawTile(CDC& dc, CItem* item, const CRect& tile, COLORREF workspace);
    void DrawLabel(QPainter& painter, CItem* item, const CRect& tile);
    void DrawFocusMark(QPainter& painter, const CRect& tile);
    void TellAccessibility(int index);

    COLORREF m_transparentColor = COLORREF(-1);
    std::unique_ptr<CFolder> m_folder;
    std::unique_ptr<CThumbThread> m_worker;
    CItem* m_selection = nullptr;
    CItem* m_pressed = nullptr;  // with kDragFiles: the item pressed, selected at the release
    QPoint m_pressPoint;
    int m_focus = -1;
    unsigned m_flags = 0;
};

// Paints the pixels of `area` that are near the colour key as a grey-and-white checkerboard of
// 6-pixel squares, counted from the area's corner. A reduced picture blends the key into its
// neighbours, so "near" allows for the blend.
void PaintKeyAsChecker(QImage& image, const QRect& area, COLORREF key);
