/*
 * Builds the clip-art panel: a combo box of clip-art folders, a colour swatch with its button, and
 * a thumbnail view of the chosen folder's drawings. Each combo item carries the folder's display
 * name as its text and the folder path as its data. SelectGroup points the thumbnails at that path
 * and stores the display name in the object as its group. Choosing a thumbnail loads the drawing
 * into the object and commits it; opening one queues the next-step command. Activation, and
 * updates of the panel's own object, re-select the object's group and refresh the swatch.
 */
#include "ui/contentpanels/clipartdlg.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/document.h"
#include "app/filepathlist.h"
#include "app/paths.h"
#include "app/shell.h"
#include "app/ids.h"
#include "content/clipartobj.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/contentpanels/colordlg.h"
#include "ui/contentpanels/panelids.h"
#include "ui/contentpanels/panelwidgets.h"
#include "ui/ctlview.h"
#include "ui/frameservices.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

// The group box shares its number with the calendar panel's day hint, which is no tooltip for
// it; it shows none.
class CNoToolTip : public QObject {
public:
    using QObject::QObject;
    // Returning true for tooltip events swallows them, so the box shows no tooltip; every other
    // event passes on.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

}  // namespace

CClipArtDlg::CClipArtDlg() : CCtlDialog(kTemplateId) {}

CClipArtDlg::~CClipArtDlg() = default;

// Null when there is no object or when it is not clip art.
CClipArtObj* CClipArtDlg::ClipArtObj() const { return dynamic_cast<CClipArtObj*>(GetObject()); }

bool CClipArtDlg::OnInitDialog()
{
    m_groups = new QComboBox(this);
    SetCtrlId(m_groups, ids::kIdClipArtGroups);
    m_groups->installEventFilter(new CNoToolTip(m_groups));
    m_groups->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With AdjustToMinimumContentsLengthWithIcon the box sizes itself to eight characters plus an
    // icon rather than to its longest folder name.
    m_groups->setMinimumContentsLength(8);
    auto* groupLabel = new QLabel(Text(sid::kClipArtGroupLabel), this);
    groupLabel->setBuddy(m_groups);
    m_swatch = new CColorSwatch(this);
    SetCtrlId(m_swatch, ids::kIdClipArtSwatch);
    m_colorButton = new QPushButton(Text(sid::kClipArtChangeColor), this);
    SetCtrlId(m_colorButton, ids::kIdClipArtColorButton);
    m_colorButton->setAutoDefault(false);
    m_thumbnails = new CThumbnailWnd(this, CThumbnailWnd::kNamesWithoutExtension);
    SetCtrlId(m_thumbnails, ids::kIdThumbnails);

    auto* grid = new QGridLayout;
    grid->addWidget(groupLabel, 0, 0);
    grid->addWidget(m_groups, 0, 1, 1, 2);
    grid->addWidget(new QLabel(Text(sid::kClipArtColorLabel), this), 1, 0);
    grid->addWidget(m_swatch, 1, 1);
    grid->addWidget(m_colorButton, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_thumbnails, 1);

    // activated fires only for a choice made by the user, so the setCurrentIndex call in
    // SelectGroup does not loop back here.
    connect(m_groups, &QComboBox::activated, this, [this](int i) { SelectGroup(i); });
    connect(m_colorButton, &QPushButton::clicked, this, [this] { ChangeColor(); });
    connect(m_thumbnails, &CThumbnailWnd::Notify, this, [this](const NMTHUMBNAIL& n) { OnNotify(n); });
    FillGroups();
    return true;
}

void CClipArtDlg::FillGroups()
{
    m_folders.Scan("ClipArt");
    // Blocks the box's signals while it is emptied and refilled, so the changing current index
    // reaches no handler.
    QSignalBlocker block(m_groups);
    m_groups->clear();
    for (const CFilePath& f : m_folders) m_groups->addItem(Qs(f.GetDisplayName()), Qs(f.GetPath()));
}

bool CClipArtDlg::OnPanelActivated()
{
    // Without a clip-art object the panel returns false. Otherwise the thumbnails are refreshed
    // before the object's group is selected, and the swatch takes the object's colour.
    if (!ClipArtObj()) return false;
    m_thumbnails->Refresh();
    SelectObjectGroup();
    m_swatch->SetColor(ClipArtObj()->GetColor());
    ShowGuide(sid::kClipArtGuide);
    return true;
}

void CClipArtDlg::OnObjectUpdate(IDocObserver*, const DocChange& change)
{
    // Reacts only to object changes of this panel's own object; all other changes are ignored.
    if (change.kind != DocChangeKind::Object || !ClipArtObj() || change.object != ClipArtObj()) return;
    SelectObjectGroup();
    m_swatch->SetColor(ClipArtObj()->GetColor());
}

void CClipArtDlg::SelectObjectGroup()
{
    // With no folders listed, nothing is selected and the object's group is left as it is.
    if (m_groups->count() == 0) return;
    const std::string group = ClipArtObj()->GetGroup();
    // An exact, case-sensitive match against the display names is tried first. The loop below
    // compares the last part of each item's folder path, lower-cased on both sides, so the group
    // "animals" matches a folder ending in "Animals".
    int found = m_groups->findText(Qs(group), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Templates name the group by its folder, which reads the same in every language.
    for (int i = 0; found < 0 && !group.empty() && i < m_groups->count(); ++i)
        if (LowerCaseText(GetFileNamePart(Ss(m_groups->itemData(i).toString()))) == LowerCaseText(group)) found = i;
    // An unmatched group, including an empty one, falls back to item 0, and SelectGroup then
    // writes that item's name into the object.
    SelectGroup(found < 0 ? 0 : found);
}

void CClipArtDlg::SelectGroup(int index)
{
    if (index < 0 || index >= m_groups->count()) return;
    m_groups->setCurrentIndex(index);
    // m_shown keeps the thumbnails from being pointed at the same folder again when the shown
    // group is chosen once more.
    if (index != m_shown) m_thumbnails->SetFolder(Ss(m_groups->itemData(index).toString()));
    m_shown = index;
    // The object stores the display name, not the folder, which is why SelectObjectGroup tries the
    // display names first.
    if (CClipArtObj* obj = ClipArtObj()) obj->SetGroup(Ss(m_groups->itemText(index)));
}

bool CClipArtDlg::ChooseDrawing(const std::string& path)
{
    CClipArtObj* obj = ClipArtObj();
    if (!obj || !obj->GetDocument()) return false;
    IShell& shell = obj->GetDocument()->Shell();
    WaitCursor wait(shell);
    // The current path is kept so that a failed load can reload it; with an empty previous path,
    // nothing is reloaded.
    const std::string previous = obj->GetPath();
    if (!obj->LoadFile(path)) {
        // A file that is not a drawing changes nothing.
        if (!previous.empty()) obj->LoadFile(previous);
        shell.Beep();
        return false;
    }
    obj->SetModified(true);
    CommitProperty(true);
    ShowGuide(sid::kClipArtChosen);
    if (CCtlView* view = GetControlView(); view && view->Frame()) view->Frame()->SetStatusText(Text(sid::kClipArtStatus));
    return true;
}

void CClipArtDlg::ChangeColor()
{
    CClipArtObj* obj = ClipArtObj();
    if (!obj) return;
    // On Cancel nothing is returned and the object's colour is not touched; the swatch is
    // refreshed from the object either way.
    if (std::optional<COLORREF> color = RunColorDialog(this, obj->GetColor())) {
        obj->SetColor(*color);
        obj->SetModified(true);
    }
    CommitProperty(true);
    m_swatch->SetColor(obj->GetColor());
}

void CClipArtDlg::OnNotify(const NMTHUMBNAIL& n)
{
    // A selection that carries a null path is ignored.
    if (n.hdr.code == CThumbnailWnd::NM_SELCHANGED && n.path) {
        ChooseDrawing(n.path);
    } else if (n.hdr.code == CThumbnailWnd::NM_ITEMOPEN) {
        CCtlView* view = GetControlView();
        if (!view || !view->Frame()) return;
        IFrameServices* frame = view->Frame();
        // The next-step command is queued rather than run here, so it executes after this
        // notification handler has returned; because view is the context object, the call is
        // dropped if the view is destroyed first.
        QMetaObject::invokeMethod(view, [frame] { frame->ExecuteCommand(ids::kCmdNextStep); }, Qt::QueuedConnection);
    }
}
