// Child windows that paint scrolled content. CScrollWnd keeps a total, page and line size and
// two scroll records (horizontal, vertical); CBarlessScrollWnd keeps the records in memory and
// never shows a scroll bar. Content is drawn in content coordinates by OnDraw.
#pragma once

#include <QWidget>

class QPainter;
class QScrollBar;

struct SCROLLINFO {
    unsigned fMask = 0;
    int nMin = 0;
    int nMax = 0;
    int nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

constexpr unsigned SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_TRACKPOS = 0x10, SIF_ALL = 0x17;
constexpr int SB_HORZ = 0, SB_VERT = 1;
enum ScrollCode {
    SB_LINELEFT = 0, SB_LINERIGHT = 1, SB_PAGELEFT = 2, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5, SB_LEFT = 6, SB_RIGHT = 7, SB_ENDSCROLL = 8
};

class CScrollWnd : public QWidget {
public:
    explicit CScrollWnd(QWidget* parent = nullptr);

    void SetScrollSizes(QSize total, QSize page, QSize line);
    QSize GetTotalSize() const { return m_total; }
    QPoint GetScrollPosition() const;
    // Sets both positions and scrolls the contents by the difference.
    void ScrollTo(int x, int y);
    // A scroll request of a bar (SB_HORZ or SB_VERT) with a scroll code.
    void OnScroll(int bar, int code);

    virtual void OnDraw(QPainter& painter, const QRect& clip);
    virtual void SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw);
    virtual SCROLLINFO GetScrollInfo(int bar, unsigned mask) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void UpdateScrollRecords();

private:
    QScrollBar* Bar(int bar) const;

    QSize m_total{0, 0};
    QSize m_page{0, 0};
    QSize m_line{0, 0};
    QScrollBar* m_bars[2] = {nullptr, nullptr};
};

class CBarlessScrollWnd : public CScrollWnd {
public:
    using CScrollWnd::CScrollWnd;
    void SetScrollInfo(int bar, const SCROLLINFO& info, bool redraw) override;
    SCROLLINFO GetScrollInfo(int bar, unsigned mask) const override;

private:
    SCROLLINFO m_info[2];
};
