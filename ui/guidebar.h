// The guide bar at the bottom of the main window: "Back" and "Next" buttons and the step strip,
// with two repeating arrow buttons that scroll the strip when the steps do not fit.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>


class QPushButton;
class CRepeatButton;
class CStepCtrl;
class CStepRoot;

class CGuideBar : public QWidget {
public:
    // Fixed layout of the bar (pixels): the two step buttons, then the invisible frame 1071
    // that marks the area of the strip and its arrow buttons.
    static constexpr int kMargin = 4;
    static constexpr int kButtonWidth = 46;
    static constexpr int kArrowWidth = 20;
    static constexpr int kFrameLeft = 2 * kButtonWidth + 3 * kMargin;
    static constexpr int kBarHeight = 41 + 2 * kMargin;

    explicit CGuideBar(QWidget* parent = nullptr);

    // steps null: there is no sequence. changed null: the whole sequence changed; otherwise the
    // indices of the steps whose state changed.
    void SetSteps(const CStepRoot* steps, const std::vector<int>* changed);
    const CStepRoot* GetSteps() const { return m_pSteps; }

    // Commands of the bar: 1009 next, 1010 back, 1011 first, 1075 and 1076 scroll the strip.
    void OnCommand(int id);
    bool IsCommandEnabled(int id) const;
    // Enables the buttons by IsCommandEnabled (the bar's update handlers).
    void UpdateButtons();
    // Lays the bar out for a client width.
    void LayoutBar(int width);
    // The invisible frame 1071 in bar coordinates.
    QRect FrameRect() const { return QRect(kFrameLeft, kMargin, 400, 41); }

    // Performs a step move of the document's sequence (code, argument).
    std::function<bool(int, int)> moveStep;

    CStepCtrl* Strip() const { return m_strip; }
    CRepeatButton* LeftButton() const { return m_left; }
    CRepeatButton* RightButton() const { return m_right; }
    QPushButton* BackButton() const { return m_back; }
    QPushButton* NextButton() const { return m_next; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnStripClick(QPoint point);

    const CStepRoot* m_pSteps = nullptr;
    CStepCtrl* m_strip;
    CRepeatButton* m_left;
    CRepeatButton* m_right;
    QPushButton* m_back;
    QPushButton* m_next;
};
