/*
 * Runs the frame panel, a CPlacementDlg. The user picks a frame picture from a group of frame
 * folders and then places either the frame or the photograph, chosen by two exclusive buttons.
 * OnInitDialog builds the controls and connects their signals. OnPanelActivated picks the target,
 * reads the working scales, refreshes the preview and restores the last frame group. Choosing a
 * thumbnail loads the frame and commits at once. A pending move or zoom is committed when the
 * commit timer runs OnCommitTimer. Turns and the default placement go through ChangeNow. A change
 * to the object from elsewhere drops any pending change and re-reads the scales.
 */
#include "ui/picturepanels/sealdlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/document.h"
#include "app/ids.h"
#include "app/shell.h"
#include "app/usersettings.h"
#include "imaging/imageobj.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/picturepanels/panelsettings.h"
#include "ui/picturepanels/picturepanelids.h"
#include "ui/picturepanels/ppictures.h"
#include "ui/winutil.h"

namespace {

// Indexed by CPlacementDlg::Button, so the order follows that enum, from kLeft to kDefault.
constexpr int kSealButtons[CPlacementDlg::kButtons] = {
    ppids::kIdSealLeft,    ppids::kIdSealRight,      ppids::kIdSealUp,       ppids::kIdSealDown,
    ppids::kIdSealReduce,  ppids::kIdSealEnlarge,    ppids::kIdSealTurnRight, ppids::kIdSealTurnLeft,
    ppids::kIdSealMirror,  ppids::kIdSealDefault};

}  // namespace

CSealDlg::CSealDlg()
    : CPlacementDlg(ppids::kSealTemplate, ppids::kIdSealArea, kSealButtons, ppids::kIdSealNoImage,
                    ppsid::kStatusSealHover, ppsid::kStatusSealLeave)
{
}

CSealDlg::~CSealDlg() = default;

bool CSealDlg::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* groupRow = new QHBoxLayout;
    auto* groupLabel = new QLabel(Text(ppsid::kSealGroupLabel), this);
    m_groups = new QComboBox(this);
    SetCtrlId(m_groups, ppids::kIdGroupBox);
    groupLabel->setBuddy(m_groups);
    groupRow->addWidget(groupLabel);
    groupRow->addWidget(m_groups, 1);
    layout->addLayout(groupRow);

    m_thumbs = new CThumbnailWnd(this, CThumbnailWnd::kNamesWithoutExtension);
    SetCtrlId(m_thumbs, ppids::kIdThumbnails);
    m_thumbs->SetTransparentColor(kFrameTransparent);
    // The frames keep at least the marker's height above the picture area.
    m_thumbs->setMinimumHeight(96);
    layout->addWidget(m_thumbs, 1);

    // Area() and NoImageText() stay null until CreatePlacementControls has run.
    CreatePlacementControls();
    Area()->setMinimumHeight(fontMetrics().height() * 9);
    layout->addLayout(MakeAreaLayout());

    auto* targets = new QHBoxLayout;
    m_frameButton = new QPushButton(ppictures::Icon(ppids::kBitmapFrame), Text(ppsid::kSealFrame), this);
    m_imageButton = new QPushButton(ppictures::Icon(ppids::kBitmapImage), Text(ppsid::kSealImage), this);
    for (QPushButton* b : {m_frameButton, m_imageButton}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        // Both target buttons take the frame bitmap's size, since the two bitmaps are both 24 x
        // 16.
        b->setIconSize(ppictures::IconSize(ppids::kBitmapFrame));
        targets->addWidget(b, 1);
    }
    SetCtrlId(m_frameButton, ppids::kIdTargetFrame);
    SetCtrlId(m_imageButton, ppids::kIdTargetImage);
    layout->addLayout(targets);

    layout->addLayout(MakeButtonRow());

    connect(m_frameButton, &QPushButton::clicked, this, [this] { SetTarget(Target::Frame); });
    connect(m_imageButton, &QPushButton::clicked, this, [this] { SetTarget(Target::Picture); });
    connect(m_groups, &QComboBox::activated, this, [this](int i) { SelectGroup(i); });
    connect(m_thumbs, &CThumbnailWnd::Notify, this, [this](const NMTHUMBNAIL& n) { OnNotify(n); });
    // The group box already exists by now, so the UpdateButtons inside SetTarget does its work.
    SetTarget(Target::Picture);
    return true;
}

// With the frame as target this is FrameObj(), which is null when the picture has no frame.
CImageObj* CSealDlg::TargetObj() const { return m_target == Target::Frame ? FrameObj() : ImageObj(); }

bool CSealDlg::HasPlace() const
{
    const CSize place = PlaceSize();
    return place.cx > 0 && place.cy > 0;
}

void CSealDlg::SetTarget(Target target)
{
    m_target = target;
    TargetButton(target)->setChecked(true);
    UpdateButtons();
}

void CSealDlg::UpdateButtons()
{
    // Does nothing until OnInitDialog has made the group box.
    if (!m_groups) return;
    CImageObj* target = TargetObj();
    // With no target object or no picture in it, the move, zoom and turn buttons are all off.
    const bool hasPicture = target && target->HasPicture();
    EnableMoves(TargetScale(), hasPicture);
    EnableTurns(hasPicture);
}

void CSealDlg::FillGroups()
{
    m_catalogue.Scan("Frames");
    // Keeps the combo box's signals quiet while it is emptied and refilled.
    QSignalBlocker block(m_groups);
    m_groups->clear();
    // Each item's data holds the folder path that SelectGroup opens.
    for (const CFilePath& f : m_catalogue) m_groups->addItem(Qs(f.GetDisplayName()), Qs(f.GetPath()));
}

bool CSealDlg::SelectGroup(int index)
{
    // An index out of range, or an item without a path, beeps and changes nothing.
    if (index < 0 || index >= m_groups->count() || m_groups->itemData(index).toString().isEmpty()) {
        Beep();
        return false;
    }
    m_groups->setCurrentIndex(index);
    const std::string folder = Ss(m_groups->itemData(index).toString());
    // Selecting the folder already shown keeps the thumbnails as they are and still succeeds.
    if (m_thumbs->GetFolder() && m_thumbs->GetFolder()->GetPath() == folder) return true;
    return m_thumbs->SetFolder(folder);
}

bool CSealDlg::OnPanelActivated()
{
    // Starts on the photograph when the object has a picture, and on the frame otherwise.
    SetTarget(ImageObj() && ImageObj()->HasPicture() ? Target::Picture : Target::Frame);
    ReadScales();
    RefreshPreview(true);
    UpdateButtons();
    NoImageText()->hide();
    m_thumbs->Refresh();
    FillGroups();
    std::vector<std::string> names;
    for (int i = 0; i < m_groups->count(); ++i) names.push_back(Ss(m_groups->itemText(i)));
    const int chosen = ChooseFrameGroup(names, LastFrameGroup(kFramePanelGroupBytes));
    // A negative result leaves the group box without a choice.
    if (chosen >= 0) SelectGroup(chosen);
    ShowGuide(HasPlace() ? ppsid::kGuideChooseFrame : ppsid::kGuideOpenFirst);
    return true;
}

void CSealDlg::OnPanelDeactivated()
{
    // The group's name is stored before the base class deactivates, so that the next activation
    // can select it again.
    if (m_groups->currentIndex() >= 0) SetLastFrameGroup(Ss(m_groups->currentText()));
    CPlacementDlg::OnPanelDeactivated();
}

void CSealDlg::OnObjectUpdate(IDocObserver*, const DocChange& change)
{
    if (change.kind != DocChangeKind::Object || !change.object || change.object != GetObject()) return;
    // The object changed under the panel (a commit, undo or redo): its state wins.
    CommitTimer().stop();
    ReadScales();
    RefreshPreview(true);
    UpdateButtons();
}

void CSealDlg::OnNotify(const NMTHUMBNAIL& n)
{
    // A new selection loads that frame. Opening an item posts the command for the next step.
    if (n.hdr.code == CThumbnailWnd::NM_SELCHANGED && n.path) ChooseFrame(n.path);
    else if (n.hdr.code == CThumbnailWnd::NM_ITEMOPEN)
        if (CImageObj* obj = ImageObj(); obj && obj->GetDocument()) obj->GetDocument()->Shell().PostCommand(ids::kCmdNextStep);
}

bool CSealDlg::ChooseFrame(const std::string& path)
{
    CImageObj* obj = ImageObj();
    // Without an object or a place, nothing is loaded. The "No image" text is shown above the
    // picture area instead.
    if (!obj || !HasPlace()) {
        NoImageText()->show();
        NoImageText()->raise();
        ShowGuide(ppsid::kGuideOpenFirst);
        return false;
    }
    NoImageText()->hide();
    CommitTimer().stop();
    // A pending move or zoom is written into the objects before the frame changes, and the scales
    // are re-read after loading.
    WriteScales();
    CImageObj* frame = obj->GetFrame(true);
    if (!frame) {
        Beep();
        return false;
    }
    const bool loaded = frame->LoadFileWithColor(path, kFrameTransparent);
    const std::optional<Message> said = frame->LoadMessage(path);
    // The load's message is shown whether or not the frame loaded.
    if (said && obj->GetDocument()) obj->GetDocument()->Shell().ShowMessage(*said);
    // The default placement applies to a new frame; one that did not load stays as it was.
    if (loaded) frame->ClearPosition();
    ReadScales();
    UpdateButtons();
    CommitNow();
    if (loaded) ShowGuide(ppsid::kGuideFrameChosen);
    return loaded;
}

void CSealDlg::CommitNow()
{
    CImageObj* obj = ImageObj();
    // Without an object nothing is written or filed.
    if (!obj) return;
    WriteScales();
    obj->SetModified(true);
    CommitProperty(true);
}

void CSealDlg::OnCommitTimer()
{
    CommitTimer().stop();
    CImageObj* obj = ImageObj();
    if (!obj) return;
    {
        // The wait cursor exists only with a document, and it ends with this block, before the
        // guide text changes.
        std::optional<WaitCursor> wait;
        if (obj->GetDocument()) wait.emplace(obj->GetDocument()->Shell());
        CommitNow();
    }
    ShowGuide(HasPlace() ? ppsid::kGuideAdjusted : ppsid::kGuideOpenFirst);
}

// The move is limited by the place's size and the preview fit's margin.
void CSealDlg::ApplyMove(int dx, int dy) { TargetScale().Move(dx, dy, PlaceSize(), Fit().Margin()); }

void CSealDlg::ApplyZoom(int step) { TargetScale().Zoom(step); }

void CSealDlg::ApplyTurn(int angle, bool mirror)
{
    CImageObj* target = TargetObj();
    ChangeNow(target, [&] {
        // An empty Position stands for the default placement, so it is made real before the turn.
        FixPosition(target, TargetScale());
        return target->RotateMirror(angle, mirror);
    });
}

void CSealDlg::ApplyDefault()
{
    CImageObj* target = TargetObj();
    ChangeNow(target, [&] {
        // The default Position is computed from the target's picture size and the place.
        target->SetPosition(DefaultPosition(target->GetPictureSize(), PlaceSize()));
        return true;
    });
}
