// The step strip of the guide bar: every step of the document's sequence as a picture with a
// caption, the current one highlighted, an arrow between two steps. Geometry is fixed in
// content pixels: cell i spans 108 i .. 108 i + 100 across and 2 .. 41 down.
#pragma once

#include <QPixmap>
#include <functional>
#include <vector>

#include "platform/geometry.h"
#include "ui/scrollwnd.h"

class CStep;
class CStepRoot;

class CStepCtrl : public CBarlessScrollWnd {
public:
    static constexpr int kPitch = 108;
    static constexpr int kCellWidth = 100;
    static constexpr int kHeight = 41;
    static constexpr QRgb kBackground = qRgb(212, 223, 255);
    static constexpr QRgb kCurrentCaption = qRgb(255, 255, 170);

    static CRect CellRect(int i) { return CRect(kPitch * i, 2, kPitch * i + kCellWidth, kHeight); }
    static CRect ArrowRect(int i) { return CRect(kPitch * i + kCellWidth, 13, kPitch * i + kPitch, 29); }
    static QSize ContentSize(int n) { return QSize(n > 0 ? kPitch * n - 8 : 0, kHeight); }

    explicit CStepCtrl(QWidget* parent = nullptr);

    // steps null: no sequence. changed null: the whole sequence changed.
    void SetSteps(const CStepRoot* steps, const std::vector<int>* changed);
    const CStepRoot* GetSteps() const { return m_pSteps; }
    // The step under a point in window coordinates, or null (gaps between cells give null).
    CStep* HitTestStep(QPoint point) const;
    void EnsureStepVisible(int index);
    // Paints the changed steps and brings the current one into view (after a move).
    void Settle();

    // Called on a left button press (the guide bar goes to the step under the point).
    std::function<void(QPoint)> onClick;

    void OnDraw(QPainter& painter, const QRect& clip) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QPixmap& Picture(int index, bool current);

    const CStepRoot* m_pSteps = nullptr;
    std::vector<QPixmap> m_current, m_other;
    QPixmap m_arrow;
    qreal m_dpr = 0;
    bool m_settlePending = false;
};
