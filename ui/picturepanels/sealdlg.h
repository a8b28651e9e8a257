// The frame panel (step "frame"): the frame groups of the frame catalogue and their pictures;
// choosing one makes it the photograph's frame. "Frame" and "Image" choose which of the two
// the move, zoom, turn, mirror and default buttons and dragging change.
#pragma once

#include <memory>
#include <string>

#include "app/filepathlist.h"
#include "ui/picturepanels/placementdlg.h"

class CThumbnailWnd;
struct NMTHUMBNAIL;
class QComboBox;
class QLabel;
class QPushButton;

class CSealDlg : public CPlacementDlg {
public:
    enum class Target { Frame, Picture };
    static constexpr COLORREF kFrameTransparent = RGB(0, 0, 255);

    CSealDlg();
    ~CSealDlg() override;

    QComboBox* GroupBox() const { return m_groups; }
    CThumbnailWnd* Thumbnails() const { return m_thumbs; }
    QPushButton* TargetButton(Target t) const { return t == Target::Frame ? m_frameButton : m_imageButton; }
    Target GetTarget() const { return m_target; }
    void SetTarget(Target target);
    // Shows the frames of group index; false (a beep) without such a group.
    bool SelectGroup(int index);
    // A frame picture was chosen: it becomes the photograph's frame.
    bool ChooseFrame(const std::string& path);

    void CommitNow() override;
    void OnCommitTimer() override;

protected:
    bool OnInitDialog() override;
    bool OnPanelActivated() override;
    void OnPanelDeactivated() override;
    void OnObjectUpdate(IDocObserver* sender, const DocChange& change) override;

    void ApplyMove(int dx, int dy) override;
    void ApplyZoom(int step) override;
    void ApplyTurn(int angle, bool mirror) override;
    void ApplyDefault() override;
    void UpdateButtons() override;

private:
    CImageObj* TargetObj() const;
    CWorkScale& TargetScale() { return m_target == Target::Frame ? m_frameScale : m_picScale; }
    bool HasPlace() const;
    void FillGroups();
    void OnNotify(const NMTHUMBNAIL& n);

    CFilePathList m_catalogue;
    QComboBox* m_groups = nullptr;
    CThumbnailWnd* m_thumbs = nullptr;
    QPushButton* m_frameButton = nullptr;
    QPushButton* m_imageButton = nullptr;
    Target m_target = Target::Picture;
};
