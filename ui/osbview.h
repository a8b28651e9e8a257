// A scroll view over an off-screen buffer with a fractional zoom: derived views draw into the
// buffer (OnDraw, clipped to what was invalidated); painting stretches the zoomed buffer onto
// the window, centred when it is smaller than the window. The mask editing view is built on it.
#pragma once

#include <QAbstractScrollArea>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

class COSBView : public QAbstractScrollArea {
public:
    explicit COSBView(QWidget* parent = nullptr);
    ~COSBView() override;

    // Recreates the buffer when the size differs; false (scroll size 0) when it cannot be made.
    bool SetBufferSize(int width, int height);
    void FreeBuffer();
    // Refuses zero; the fraction is kept reduced.
    bool SetZoom(int num, int den);
    void GetZoom(int& num, int& den) const { num = m_zoomNum, den = m_zoomDen; }
    int WholeFactor() const { return m_whole; }
    // Marks a buffer rectangle (null: all) to be drawn again before the next paint.
    void InvalidateBuffer(const CRect* rect, bool erase);

    const CBitmap* Buffer() const { return m_buffer.get(); }
    QPoint Origin() const { return m_origin; }
    const CRect& DirtyRect() const { return m_dirty; }
    // Conversions between window and buffer coordinates (zoom, origin, scroll position).
    QPoint WindowToBuffer(QPoint p) const;
    QPoint BufferToWindow(QPoint p) const;

protected:
    // Draws the dirty part of the buffer; the context's clip is the dirty rectangle.
    virtual void OnDraw(CDC& dc);
    virtual void OnZoomChanged() {}
    virtual void OnAfterPaint(const QRect&) {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int ToWindow(int v) const;
    int ToBuffer(int v) const;
    void UpdateScroll();
    void UpdateOrigin();

    QColor m_background;
    CDC m_memDC;
    BitmapPtr m_buffer;
    int m_bufWidth = 0, m_bufHeight = 0;
    CRect m_dirty;
    QPoint m_origin;
    int m_zoomNum = 1, m_zoomDen = 1;
    int m_whole = 1;
};
