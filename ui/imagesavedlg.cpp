/*
 * Builds the frame save dialog and keeps its widgets in step with a CFrameSaveModel made from the
 * current path. The combo box lists the model's groups, the thumbnail window shows the selected
 * group's folder, and the name edit mirrors the model's name. Each user change goes to the model
 * first, and then the widgets and the OK button are refreshed from it. The dialog closes only once
 * the model's Confirm yields a target path, which is kept for GetPath.
 */
#include "ui/imagesavedlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/paths.h"
#include "app/shell.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/newframegroupdlg.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

CImageSaveDlg::CImageSaveDlg(QWidget* parent, const std::string& currentPath, IShell& shell)
    : QDialog(parent), m_model(currentPath), m_shell(shell)
{
    setWindowTitle(Text(sid::kSaveFrameTitle));
    auto* grid = new QGridLayout(this);
    m_groups = new QComboBox(this);
    auto* newGroup = new QPushButton(Text(sid::kSaveFrameNewGroup), this);
    m_frames = new CThumbnailWnd(this, CThumbnailWnd::kNamesWithoutExtension);
    SetCtrlId(m_frames, ids::kIdThumbnails);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(260);
    QDialogButtonBox* buttons = MakeOkCancel(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto* groupLabel = new QLabel(Text(sid::kSaveFrameGroup), this);
    groupLabel->setBuddy(m_groups);
    auto* nameLabel = new QLabel(Text(sid::kSaveFrameName), this);
    nameLabel->setBuddy(m_name);
    grid->addWidget(groupLabel, 0, 0);
    grid->addWidget(m_groups, 0, 1);
    grid->addWidget(newGroup, 0, 2);
    grid->addWidget(new QLabel(Text(sid::kSaveFrameThumbs), this), 1, 0, 1, 3);
    grid->addWidget(m_frames, 2, 0, 1, 3);
    grid->addWidget(nameLabel, 3, 0);
    grid->addWidget(m_name, 3, 1, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // StartOnOwnGroup may select or add a group in the model, so it runs before FillGroups copies
    // the groups and the selection into the combo box.
    StartOnOwnGroup();
    FillGroups();
    m_name->setText(Qs(m_model.Name()));
    connect(m_groups, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_model.Select(i);
        ShowGroup();
        UpdateOk();
    });
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        m_model.SetName(Ss(m_name->text()));
        UpdateOk();
    });
    // Only a selection change that carries a path is used. Picking an existing frame hands its
    // file to the model, and the edit takes the name the model derives from it. That setText fires
    // textChanged, which feeds the name back to the model and updates OK.
    connect(m_frames, &CThumbnailWnd::Notify, this, [this](const NMTHUMBNAIL& n) {
        if (n.hdr.code != CThumbnailWnd::NM_SELCHANGED || !n.path) return;
        m_model.PickFile(n.path);
        m_name->setText(Qs(m_model.Name()));
    });
    connect(newGroup, &QPushButton::clicked, this, [this] { OnNewGroup(); });
    ShowGroup();
    UpdateOk();
    resize(480, 420);
}

void CImageSaveDlg::StartOnOwnGroup()
{
    // Frames the user makes belong with the user's own groups (below Frames\BaseDir2), not
    // with the bundled ones; the first time there is none, "My frames" is made for them.
    std::optional<std::string> base;
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        base = ReadRegistryString("Frames", "BaseDir2", nullptr, kMaxPathBytes + 1);
    }
    if (!base || base->empty()) return;
    std::string own = platform::ExpandUserPath(*base);
    while (own.size() > 1 && own.back() == '/') own.pop_back();
    // Trailing slashes are trimmed and exactly one is appended. So ".../Frames//" becomes
    // ".../Frames/", and the prefix test matches folders inside it but not a sibling such as
    // ".../Frames2".
    own += "/";
    auto isOwn = [&own](const CFrameSaveModel::Group& g) { return g.folder.compare(0, own.size(), own) == 0; };
    const auto& groups = m_model.Groups();
    const int chosen = m_model.Selected();
    // A selection already inside the user's own folder is kept.
    if (chosen >= 0 && isOwn(groups[std::size_t(chosen)])) return;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (isOwn(groups[i])) return m_model.Select(int(i));
    const std::string name = Ss(Text(sid::kMyFramesGroup));
    // The group is added to the model only when its folder could be made; otherwise the selection
    // stays as it was.
    if (platform::MakeFolders(own + name)) m_model.NewGroup(m_shell, name);
}

void CImageSaveDlg::FillGroups()
{
    // The blocker keeps clear, addItem and setCurrentIndex from firing currentIndexChanged, which
    // would push intermediate indexes into the model.
    QSignalBlocker block(m_groups);
    m_groups->clear();
    for (const auto& g : m_model.Groups()) m_groups->addItem(Qs(g.displayName), Qs(g.folder));
    m_groups->setCurrentIndex(m_model.Selected());
}

void CImageSaveDlg::ShowGroup()
{
    int i = m_model.Selected();
    // With no selection (a negative index), the thumbnails get an empty folder.
    m_frames->SetFolder(i < 0 ? std::string() : m_model.Groups()[std::size_t(i)].folder);
}

void CImageSaveDlg::UpdateOk() { m_ok->setEnabled(m_model.CanConfirm()); }

void CImageSaveDlg::OnNewGroup()
{
    std::optional<std::string> base;
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        base = ReadRegistryString("Frames", "BaseDir2", nullptr, kMaxPathBytes + 1);
    }
    // Unlike StartOnOwnGroup, only a missing value is refused here; an empty one goes on to the
    // dialog.
    if (!base) {
        m_shell.Beep();
        return;
    }
    CNewFrameGroupDlg ask(this, platform::ExpandUserPath(*base));
    if (ask.exec() != QDialog::Accepted) return;
    // When the model refuses the new group, the widgets stay as they are. On success the combo box
    // is refilled, because the group list changed.
    if (!m_model.NewGroup(m_shell, ask.GetName())) return;
    FillGroups();
    ShowGroup();
    UpdateOk();
}

void CImageSaveDlg::accept()
{
    std::optional<std::string> target = m_model.Confirm(m_shell);
    // Without a target the dialog stays open.
    if (!target) return;
    m_path = *target;
    QDialog::accept();
}
