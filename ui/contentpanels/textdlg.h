// The text panel (template 139) of text objects: the text, with the input method open while
// the edit has the focus; the face, style and size; the vertical writing switch (which picks
// the face's "@" form); the alignment; the colour; and ruled lines (kept hidden, as in the
// program's own templates). A note under them says when the text had to be made smaller to
// fit its place, or does not fit even so. Typing is committed half a second after the last
// key, so a burst of typing is one undo step; every other change is committed at once.
#pragma once

#include <QTimer>
#include <string>

#include "ui/ctldialog.h"

class CTextObj;
class CJEdit;
class CJComboBox;
class CColorSwatch;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QPushButton;

class CTextDlg : public CCtlDialog {
public:
    static constexpr unsigned kTemplateId = 139;
    static constexpr int kTypingDelay = 500;  // timer 1

    CTextDlg();
    ~CTextDlg() override;

    // Leaving the panel commits what was typed since the last commit.
    void Activate(bool active) override;

    CJEdit* TextEdit() const { return m_edit; }
    QComboBox* FontBox() const { return m_fonts; }
    QComboBox* StyleBox() const { return m_styles; }
    CJComboBox* SizeBox() const { return m_sizes; }
    QCheckBox* VerticalBox() const { return m_vertical; }
    QAbstractButton* AlignButton(int format) const { return m_align[format]; }
    QPushButton* ColorButton() const { return m_colorButton; }
    CColorSwatch* Swatch() const { return m_swatch; }
    QCheckBox* RuledLineBox() const { return m_ruled; }
    QCheckBox* SnapBox() const { return m_snap; }
    QLabel* FitNote() const { return m_fitNote; }
    const QTimer& TypingTimer() const { return m_timer; }
    const std::string& LastCommitted() const { return m_lastCommitted; }

    // Timer 1: the pause after typing.
    void OnTypingTimer();

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override;
    void OnObjectUpdate(IDocObserver* sender, const DocChange& change) override;

private:
    void CreateTextControls();
    // The note on how the text fits its place.
    void ShowFit();
    QLayout* BuildFormatGrid(QLayout* alignRow, QLayout* colorRow);
    QLayout* BuildAlignRow();
    QLayout* BuildColorRow();
    CTextObj* TextObj() const;
    void FillFontList();
    void FillStyleList();
    void FillSizeList(bool refill);
    void ShowAlignment();
    void ShowRuledLines();
    void ShowText();
    void OnTextEdited();
    void OnSizeTyped(const QString& text);
    void OnSizeChosen(int index);
    void OnFontChosen(int index);
    void OnStyleChosen(int index);
    void OnVerticalToggled();
    void OnFormat(int format);
    void OnChangeColor();
    void OnRuledLine();
    void OnSnapToBaseline();
    // Marks the object changed and commits it as one undo step.
    void Change();
    void Commit();

    CJEdit* m_edit = nullptr;
    QComboBox* m_fonts = nullptr;
    QComboBox* m_styles = nullptr;
    CJComboBox* m_sizes = nullptr;
    QCheckBox* m_vertical = nullptr;
    QAbstractButton* m_align[3] = {};
    CColorSwatch* m_swatch = nullptr;
    QPushButton* m_colorButton = nullptr;
    QCheckBox* m_ruled = nullptr;
    QCheckBox* m_snap = nullptr;
    QLabel* m_fitNote = nullptr;
    QTimer m_timer;
    std::string m_lastCommitted;
    bool m_showing = false;  // the panel is filling its controls
};

// The object's text as the edit shows it (line breaks as "\n") and back (CR LF, as the
// documents keep them), cut to the object's limit.
QString EditTextOf(const std::string& objectText);
std::string ObjectTextOf(const QString& editText);
