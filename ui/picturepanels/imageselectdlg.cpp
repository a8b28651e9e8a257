/*
 * Runs the picture selection panel: a box of recent folders, browse and capture buttons, and a
 * thumbnail view of the open folder. Opening a folder fills the thumbnails and, when it holds
 * items, adds it to the saved recent list. Selecting a thumbnail loads that file into the panel's
 * object through ChoosePicture, and opening one moves on through GoOn. The m_quiet and m_returning
 * flags suppress handlers while the panel changes the selection or the box itself.
 * CPaintSelectDlg's version asks before replacing a modified picture and resets the document's
 * history afterwards.
 */
#include "ui/picturepanels/imageselectdlg.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include "app/document.h"
#include "app/ids.h"
#include "app/panel.h"
#include "app/shell.h"
#include "app/step.h"
#include "imaging/imageobj.h"
#include "app/undo.h"
#include "platform/fsutil.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/controls.h"
#include "ui/ctlview.h"
#include "ui/picturepanels/picturepanelids.h"
#include "ui/picturepanels/ppictures.h"
#include "ui/winutil.h"

namespace {

// Returns null when there is no object or it has no document.
IShell* ShellOf(CObj* obj) { return obj && obj->GetDocument() ? &obj->GetDocument()->Shell() : nullptr; }

}  // namespace

IShell* CImageSelectDlg::Shell() const
{
    // The panel opens its first folder before it is given an object: the pane's document then.
    if (IShell* shell = ShellOf(GetObject())) return shell;
    CCtlView* view = GetControlView();
    return view && view->GetDocument() ? &view->GetDocument()->Shell() : nullptr;
}

CImageSelectDlg::CImageSelectDlg() : CCtlDialog(ppids::kSelectTemplate)
{
    // folderBrowser is a replaceable member. The default returns nullopt when the dialog is
    // cancelled, and OnBrowse then opens nothing.
    folderBrowser = [](QWidget* parent, const std::string& start) -> std::optional<std::string> {
        QString folder = QFileDialog::getExistingDirectory(parent, Text(ppsid::kChooseFolder), Qs(start),
                                                           QFileDialog::ShowDirsOnly);
        if (folder.isEmpty()) return std::nullopt;
        return Ss(folder);
    };
}

CImageSelectDlg::~CImageSelectDlg() = default;

bool CImageSelectDlg::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Text(ppsid::kSelectFolderLabel), this);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    m_folders = new CHistoryBox(this);
    m_folders->setEditable(true);
    m_folders->setInsertPolicy(QComboBox::NoInsert);
    m_folders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_folders->setMinimumContentsLength(8);
    SetCtrlId(m_folders, ppids::kIdFolderBox);
    label->setBuddy(m_folders);
    m_browse = new QPushButton(this);
    m_capture = new QPushButton(this);
    for (auto [button, id, icon] : {std::tuple{m_browse, ppids::kIdBrowse, ppids::kIconBrowse},
                                    std::tuple{m_capture, ppids::kIdCapture, ppids::kIconCapture}}) {
        button->setIcon(ppictures::Icon(icon));
        button->setIconSize(ppictures::IconSize(icon));
        // Both buttons take the capture icon's size plus 8 pixels, so they match even if the
        // browse icon differs.
        button->setFixedSize(ppictures::IconSize(ppids::kIconCapture) + QSize(8, 8));
        button->setFocusPolicy(Qt::TabFocus);
        SetCtrlId(button, id);
    }
    row->addWidget(m_folders, 1);
    row->addWidget(m_browse);
    row->addWidget(m_capture);
    layout->addWidget(label);
    layout->addLayout(row);
    m_thumbs = new CThumbnailWnd(this, CThumbnailWnd::kDragFiles);  // a photo can be dragged onto a place
    SetCtrlId(m_thumbs, ppids::kIdThumbnails);
    layout->addWidget(m_thumbs, 1);

    m_folders->onReturn = [this] { OnFolderReturn(); };
    // While Return is being handled, the box's own activation report is ignored so the folder is
    // not opened twice.
    connect(m_folders, &QComboBox::activated, this, [this](int i) {
        if (!m_returning) OnFolderSelected(i);
    });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_capture, &QPushButton::clicked, this, [this] { Capture(); });
    connect(m_thumbs, &CThumbnailWnd::Notify, this, [this](const NMTHUMBNAIL& n) { OnNotify(n); });

    m_recent.Load();
    FillFolderBox();
    // Opens the first listed folder at start-up, whether it comes from the recent list or the
    // first-run folders.
    if (m_folders->count() > 0) OnFolderSelected(0);
    return true;
}

bool CImageSelectDlg::OnPanelActivated()
{
    m_thumbs->Refresh();
    ShowGuide(ppsid::kGuideChooseImage);
    return true;
}

void CImageSelectDlg::Beep()
{
    if (IShell* shell = Shell()) shell->Beep();
}

void CImageSelectDlg::FillFolderBox()
{
    // Blocking signals keeps clear and addItem from firing activated and reopening folders while
    // the list is rebuilt.
    QSignalBlocker block(m_folders);
    m_folders->clear();
    for (const std::string& f : m_recent.Folders())
        if (!f.empty()) m_folders->addItem(Qs(f));
    if (m_folders->count() == 0) {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        // Only when no recent folder is stored does the box offer the first-run folders, derived
        // from the user's Pictures location.
        for (const std::string& f : FirstRunImageFolders(Ss(pictures))) m_folders->addItem(Qs(f));
    }
    if (m_folders->count() > 0) m_folders->setCurrentIndex(0);
}

bool CImageSelectDlg::OpenFolder(const std::string& path)
{
    const std::string folder = platform::ExpandUserPath(path);
    // The message quotes the path as typed, not as expanded.
    if (folder.empty() || !platform::IsFolder(folder)) {
        if (IShell* shell = Shell()) shell->ShowMessage(MakeMessage(ppsid::kCannotOpenFolder, {path}));
        return false;
    }
    // A failed SetFolder returns false without a message of its own.
    if (!m_thumbs->SetFolder(folder)) return false;
    // Only folders with items join the recent list. A true result from Add rebuilds the box and
    // saves the list.
    if (m_thumbs->GetItemCount() > 0 && m_recent.Add(folder)) {
        FillFolderBox();
        m_recent.Save();
    } else if (m_folders->currentText() != Qs(folder)) {
        QSignalBlocker block(m_folders);
        int index = m_folders->findText(Qs(folder));
        if (index >= 0) m_folders->setCurrentIndex(index);
        else m_folders->setEditText(Qs(folder));
    }
    return true;
}

void CImageSelectDlg::OnFolderSelected(int index)
{
    // An out-of-range index opens nothing.
    if (index < 0 || index >= m_folders->count()) return;
    const std::string path = Ss(m_folders->itemText(index));
    if (OpenFolder(path)) return;
    // A recent folder that is gone leaves the list.
    m_recent.Remove(path);
    FillFolderBox();
    m_recent.Save();
}

void CImageSelectDlg::OnFolderReturn()
{
    m_returning = true;
    const std::string path = Ss(m_folders->currentText().trimmed());
    if (!OpenFolder(path)) Beep();
    // The box handles the key after us (and may report the entry as chosen): ignore that.
    QTimer::singleShot(0, this, [this] { m_returning = false; });
}

void CImageSelectDlg::OnBrowse()
{
    if (!folderBrowser) return;
    if (auto folder = folderBrowser(this, Ss(m_folders->currentText()))) OpenFolder(*folder);
}

void CImageSelectDlg::OnNotify(const NMTHUMBNAIL& n)
{
    if (n.hdr.code == CThumbnailWnd::NM_SELCHANGED) {
        // m_quiet is set by SelectQuietly, so selection changes made by the panel itself load
        // nothing.
        if (n.path && !m_quiet) ChoosePicture(n.path);
    } else if (n.hdr.code == CThumbnailWnd::NM_ITEMOPEN) {
        GoOn();
    }
}

void CImageSelectDlg::GoOn()
{
    // The next step when it works on this picture. Otherwise (the single photo of "Print a
    // photo", whose next step prints) the picture's next panel: the photo is adjusted before
    // anything is printed, as in every other document.
    CObj* obj = GetObject();
    CKolajuDoc* doc = obj ? obj->GetDocument() : nullptr;
    CCtlView* view = GetControlView();
    if (doc && view) {
        const CStepRoot& steps = doc->GetSteps();
        // The step after the current one: with the current index at 2, step 3 is checked for
        // whether it works on this object.
        const std::size_t next = std::size_t(steps.GetCurrentIndex() + 1);
        CPanelList* panels = obj->GetPanels();
        const CPanel* shown = view->GetCurrentPanel();
        if ((next >= steps.size() || steps[next].m_pObj != obj) && panels && shown) {
            // The loop stops before the last panel, so a picture shown on its final panel falls
            // through to the next step.
            for (std::size_t i = 0; i + 1 < panels->size(); ++i)
                if (&(*panels)[i] == shown) {
                    const std::string command = (*panels)[i + 1].GetCommand();
                    // Queued, so the panel switch happens after this notification has returned.
                    QMetaObject::invokeMethod(view, [view, command] { view->ShowPanelByCommand(command); }, Qt::QueuedConnection);
                    return;
                }
        }
    }
    if (IShell* shell = Shell()) shell->PostCommand(ids::kCmdNextStep);
}

void CImageSelectDlg::SelectQuietly(const std::string& path)
{
    CFolder* folder = m_thumbs->GetFolder();
    CItem* item = nullptr;
    // A linear search. An unmatched path, such as an empty previous path, passes a null item.
    for (int i = 0; folder && i < folder->GetItemCount() && !item; ++i)
        if (folder->GetItem(i)->GetPath() == path) item = folder->GetItem(i);
    m_quiet = true;
    m_thumbs->SetSelection(item);
    m_quiet = false;
}

namespace {

// What loading `path` into the object has to tell the user: why it failed, or that a damaged
// picture was read only in part.
std::optional<Message> LoadMessage(CObj* obj, const std::string& path, bool loaded)
{
    // An image object reports for itself whether or not the load succeeded. Other objects get a
    // message only on failure.
    if (auto* picture = dynamic_cast<CImageObj*>(obj)) return picture->LoadMessage(path);
    if (loaded) return std::nullopt;
    return MakeMessage(ppsid::kCannotOpenImage, {obj->GetCaption(), path});
}

}  // namespace

bool CImageSelectDlg::ChoosePicture(const std::string& path)
{
    CObj* obj = GetObject();
    if (!obj) return false;
    auto* picture = dynamic_cast<CImageObj*>(obj);
    // The previous path is taken before LoadFile replaces it, so a failure can reselect the old
    // thumbnail.
    const std::string previous = picture ? picture->GetPath() : std::string();
    const bool loaded = obj->LoadFile(path);
    const std::optional<Message> said = LoadMessage(obj, path, loaded);
    if (!loaded) {
        // The picture already in the place stays, and so does its thumbnail's selection.
        if (IShell* shell = ShellOf(obj); shell && said) shell->ShowMessage(*said);
        SelectQuietly(previous);
        return false;
    }
    obj->SetModified(true);
    CommitProperty(true);
    // On success the message is still shown, for a picture read only in part.
    if (IShell* shell = ShellOf(obj); shell && said) shell->ShowMessage(*said);
    ShowGuide(ppsid::kGuideChosen);
    return true;
}

bool CPaintSelectDlg::ChoosePicture(const std::string& path)
{
    CObj* obj = GetObject();
    CKolajuDoc* doc = obj ? obj->GetDocument() : nullptr;
    if (!obj || !doc) return false;
    // Only a modified picture prompts. Cancelling keeps the thumbnail on the current path.
    if (obj->IsModified()) {
        Message ask = MakeMessage(ppsid::kAskReplacePicture);
        ask.buttons = MsgButtons::OkCancel;
        ask.icon = MsgIcon::Question;
        if (doc->Shell().ShowMessage(ask) != MsgResult::Ok) {
            // The old picture stays, and so does its thumbnail's selection.
            auto* picture = dynamic_cast<CImageObj*>(obj);
            SelectQuietly(picture ? picture->GetPath() : std::string());
            return false;
        }
    }
    auto* picture = dynamic_cast<CImageObj*>(obj);
    const std::string previous = picture ? picture->GetPath() : std::string();
    const bool loaded = obj->LoadFile(path);
    const std::optional<Message> said = LoadMessage(obj, path, loaded);
    if (!loaded) {
        // The picture, its mask and the history stay as they were.
        if (said) doc->Shell().ShowMessage(*said);
        SelectQuietly(previous);
        return false;
    }
    obj->NotifyChanged();
    // A fresh picture: unchanged as a picture, though the document now differs from its file.
    obj->SetModified(false);
    doc->SetModifiedFlag(true);
    // The invalidate command runs through the document's history after the new picture is loaded.
    RunCommand(std::make_unique<CCmdInvalidate>(&doc->GetHistory()), &doc->Shell());
    if (said) doc->Shell().ShowMessage(*said);
    ShowGuide(ppsid::kGuideChosen);
    return true;
}
