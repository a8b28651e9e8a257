// The transparency panel (step "transparent" of a cut-out picture): the scissor and eraser
// tools with the eraser sizes, the crop frame's move and size buttons, the selection buttons
// (crop, remain, invert, decide), turning, mirroring and zooming, and the cut-out shapes of
// the mask folder. Its buttons send their commands to the mask editing view beside it; the
// view's hints tell it which tool is active and whether something is selected.
#pragma once

#include <QAbstractButton>
#include <map>
#include <vector>

#include "ui/ctldialog.h"

class CEraserBox;
class CTool;
class CThumbnailWnd;
class QLabel;
class QLayout;
class QVBoxLayout;
class QHBoxLayout;
struct NMTHUMBNAIL;

class CImageTransparentDlg : public CCtlDialog {
public:
    CImageTransparentDlg();
    ~CImageTransparentDlg() override;

    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;

    // The control with an identifier (buttons by their command).
    QAbstractButton* Button(unsigned id) const;
    CEraserBox* EraserBox() const { return m_eraserBox; }
    CThumbnailWnd* Shapes() const { return m_shapes; }
    bool HasSelection() const { return m_hasSelection; }
    int ActiveTool() const { return m_activeTool; }
    // What the user's choices do (also for tests).
    void ChooseEraserSize(int index);
    bool ChooseShape(const std::string& path);
    // Brings the controls' enabled state up to date (the private message 0x8003).
    void UpdateControls();

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override;
    void OnPanelDeactivated() override;
    void OnObjectUpdate(IDocObserver* sender, const DocChange& change) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLayout* BuildToolRow();
    void AddLookButtons(QHBoxLayout* row);
    void UpdateLookButtons();
    QLayout* BuildFrameRow();
    QLayout* BuildSelectionGrid();
    QLayout* BuildImageRow();
    void BuildShapes(QVBoxLayout* layout);
    QAbstractButton* AddButton(unsigned id, int picture, bool repeat = false);
    // Sends a command to the mask editor (through the main window's views).
    bool SendToEditor(unsigned id);
    bool QueryEditor(unsigned id);
    void Turn(int angle, bool mirror);
    void OnNotify(const NMTHUMBNAIL& n);
    void OnToolHint(bool starts, const CTool* tool);

    std::map<unsigned, QAbstractButton*> m_buttons;
    CEraserBox* m_eraserBox = nullptr;
    CThumbnailWnd* m_shapes = nullptr;
    QLabel* m_noShapes = nullptr;
    bool m_hasSelection = false;
    int m_activeTool = -1;  // the ToolKind the view announced last, -1: none
    bool m_choosingShape = false;
    bool m_filling = false;
};
