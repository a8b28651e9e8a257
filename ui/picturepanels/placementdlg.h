// What the adjustment panel and the frame panel share: the picture area that shows the
// object's place with the photograph and its frame, the working scales of both, the move,
// zoom, turn, mirror and default buttons, dragging with the mouse and the 800 ms commit timer.
// A finished change is written into the objects and committed as one undo step.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/ctldialog.h"
#include "ui/picturepanels/picturescale.h"
#include "ui/picturepanels/previewpicture.h"

class CImageObj;
class CRepeatButton;
class QAbstractButton;
class QLabel;
class QLayout;
class QPushButton;

// The picture area: shows the preview its panel renders and tells the panel about the mouse.
class CPreviewArea : public QWidget {
public:
    explicit CPreviewArea(QWidget* parent);
    void SetImage(QImage image);
    const QImage& Image() const { return m_image; }

    std::function<void(QPoint)> onPress, onMove, onRelease;
    std::function<void()> onLeave, onResize;

    QSize sizeHint() const override { return {200, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage m_image;
};

class CPlacementDlg : public CCtlDialog {
public:
    enum Button { kLeft, kRight, kUp, kDown, kReduce, kEnlarge, kTurnRight, kTurnLeft, kMirror, kDefault, kButtons };

    CPlacementDlg(unsigned templateId, int areaId, const int (&buttonIds)[kButtons], int noImageId,
                  unsigned hoverStatus, unsigned leaveStatus);

    CPreviewArea* Area() const { return m_area; }
    QLabel* NoImageText() const { return m_noImage; }
    QAbstractButton* ButtonOf(Button b) const { return m_buttons[b]; }
    QTimer& CommitTimer() { return m_commitTimer; }
    const CPreviewFit& Fit() const { return m_fit; }
    const CWorkScale& PictureScale() const { return m_picScale; }
    const CWorkScale& FrameScale() const { return m_frameScale; }
    bool IsDragging() const { return m_dragging; }
    bool IsHovering() const { return m_hovering; }

    // Leaving the panel commits a change still waiting for the timer, while the panel's
    // snapshot is still there to make it an undo step.
    void Activate(bool active) override;
    // A command of the main window (undo, save, print) first files a change still waiting for
    // the timer, so that one undo takes back that change alone.
    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;

    // What the buttons do (also called by the tests).
    void OnButton(Button b);
    // The commit timer fired: it stops and the change is committed.
    virtual void OnCommitTimer();
    // Writes the pending change into the objects and files it as one undo step.
    virtual void CommitNow() = 0;
    // The picture area's mouse, in area pixels.
    void OnAreaPress(QPoint p);
    void OnAreaMove(QPoint p);
    void OnAreaRelease(QPoint p);

protected:
    // Makes the buttons (children of this panel), the picture area and its "No image" text.
    void CreatePlacementControls();
    // The picture area with the "No image" text over its middle, and the row of buttons.
    QLayout* MakeAreaLayout();
    QLayout* MakeButtonRow();
    // The picture area less a small margin, in area pixels (inclusive).
    CRect AreaRect() const;
    // Whether an area point lies on the place's preview.
    bool InPreview(QPoint p) const;
    CImageObj* ImageObj() const;
    // The object's place (W, H of the rectangle (0, 0, W, H)); (0, 0) without place.
    CSize PlaceSize() const;
    // The linked frame object, when the picture has one.
    CImageObj* FrameObj() const;

    // Re-reads the working scales from the objects and the preview fit from the area.
    void ReadScales();
    // Writes the working scales that changed into the objects' Position.
    void WriteScales();
    // Recomputes the fit, rebuilds the preview pictures and repaints.
    void RefreshPreview(bool rebuildPictures);
    void Render();
    void StartCommitTimer() { m_commitTimer.start(); }
    // Stops a running commit timer and commits now; false when none ran.
    bool FlushCommit();

    // Moves and zooms: the panels decide which picture moves.
    virtual void ApplyMove(int dx, int dy) = 0;
    virtual void ApplyZoom(int step) = 0;
    virtual void ApplyTurn(int angle, bool mirror) = 0;
    virtual void ApplyDefault() = 0;
    // Enables the buttons for the current target and limits.
    virtual void UpdateButtons() = 0;
    // The preview of the photograph (the adjustment panel shows its corrections live).
    virtual void RebuildPicturePreview();
    virtual void OnScalesRead() {}

    // Enables the six move and zoom buttons from a working scale (false: all off).
    void EnableMoves(const CWorkScale& scale, bool enable);
    void EnableTurns(bool enable);
    void ShowStatus(unsigned id);
    void Beep();
    // Changes an object at once (a turn, the default placement) and commits the change; beeps
    // when the object has no picture or the change fails.
    void ChangeNow(CImageObj* target, const std::function<bool()>& change);
    // An empty Position stands for the default placement; turning needs the real rectangle.
    static void FixPosition(CImageObj* target, const CWorkScale& scale);

    CPreviewFit m_fit;
    CWorkScale m_picScale, m_frameScale;
    CPreviewPicture m_picPreview, m_framePreview;

private:
    void BuildFramePreview();
    CSize ShownSizeOf(const CWorkScale& scale) const;

    CPreviewArea* m_area = nullptr;
    QLabel* m_noImage = nullptr;
    QAbstractButton* m_buttons[kButtons] = {};
    int m_areaId;
    int m_noImageId;
    int m_buttonIds[kButtons];
    unsigned m_hoverStatus, m_leaveStatus;
    QTimer m_commitTimer;
    bool m_dragging = false;
    bool m_hovering = false;
    QPoint m_dragStart;
    CSize m_dragApplied;
};
