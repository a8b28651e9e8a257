// The adjustment panel (step "edit"): moves, zooms, turns and mirrors the photograph (its frame
// goes along) and corrects its quality (red, green, blue, brightness, sharpness, auto fine
// print). The preview shows the corrections at once on a reduced copy (a photo's base is read
// only as large as the preview shows it); the picture is corrected when the change is
// committed, 800 ms after the last change with the mouse button released, or at once for turns,
// the default placement, filling the place and auto fine print (a photo corrects itself then,
// at the sizes it is drawn).
// A zoom click changes the size by a fifth and stops at the sizes that fit and fill the place;
// with Shift held it takes the fine step of 2 % of the picture's width.
#pragma once

#include "ui/picturepanels/correctionbase.h"
#include "ui/picturepanels/placementdlg.h"

class QLabel;
class QLayout;
class QPushButton;
class QSlider;

class CImageCorrectDlg : public CPlacementDlg {
public:
    enum Slider { kRed, kGreen, kBlue, kBrightness, kSharpness, kSliders };

    CImageCorrectDlg();
    ~CImageCorrectDlg() override;

    QSlider* SliderOf(Slider s) const { return m_sliders[s]; }
    QLabel* ValueLabel(Slider s) const { return m_values[s]; }
    QPushButton* AutoFineButton() const { return m_autoFine; }
    QPushButton* AutoFineOnButton() const { return m_autoOn; }
    QPushButton* AutoFineOffButton() const { return m_autoOff; }
    QPushButton* FillButton() const { return m_fill; }
    // The picture (and its frame) filling the place, centred: committed at once.
    void ApplyFill();
    const CorrectionSettings& Settings() const { return m_settings; }
    const CBitmap* BasePicture() const { return m_base.Picture(); }
    bool SettingsChanged() const { return m_settingsChanged; }

    // A slider was moved (also called by the tests). The brightness slider's value grows
    // toward "Bright": it is the picture's brightness setting negated (negative values of the
    // setting brighten).
    void OnSlider(Slider s, int value);
    // Auto fine print switched on or off: committed at once.
    void SetAutoFinePrint(bool on);
    // The mouse wheel over the panel: moves the picture sideways by delta sheet units.
    void OnWheel(int delta);

    void CommitNow() override;
    void OnCommitTimer() override;

    // The label text of a slider's value: "0", or a colour's value as "%+d%%", the
    // brightness as "%+d", the sharpness as "%d".
    static QString ValueText(int value, Slider s = kRed);

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override;
    void OnObjectUpdate(IDocObserver* sender, const DocChange& change) override;
    void wheelEvent(QWheelEvent* event) override;

    void ApplyMove(int dx, int dy) override;
    void ApplyZoom(int step) override;
    void ApplyTurn(int angle, bool mirror) override;
    void ApplyDefault() override;
    void UpdateButtons() override;
    void RebuildPicturePreview() override;
    void OnScalesRead() override;

private:
    void ApplyPlacement(CRect (*position)(CSize, CSize));
    void CreateSliders();
    void CreateFillButton();
    QLayout* BuildColourGrid();
    QLayout* BuildBrightnessColumn();
    QLayout* BuildSharpnessGrid();
    void ReadObject();
    // The uncorrected base read for the picture's size in the preview: a photo that corrects
    // itself only as large as shown, anything else whole. False (the base kept) when unreadable.
    bool LoadBase(CImageObj& obj);
    CSize ShownPictureSize(const CImageObj& obj) const;
    void ShowSettings();
    void CorrectPreview();

    CCorrectionBase m_base;
    BitmapPtr m_reducedBase;
    CorrectionSettings m_settings;
    bool m_settingsChanged = false;
    CFrameFollower m_follower;
    QSlider* m_sliders[kSliders] = {};
    QLabel* m_values[kSliders] = {};
    QPushButton* m_autoFine = nullptr;
    QPushButton* m_autoOn = nullptr;
    QPushButton* m_autoOff = nullptr;
    QPushButton* m_fill = nullptr;
};
