/*
 * Builds the frame program's two-sided dialog and acts as the FrameToolUi that m_frames calls back
 * into. Choosing a group in the combo points the thumbnail chooser at that group's folder.
 * Choosing a picture there and a slot in the printer's frame list enables Replace, which hands
 * both to m_frames. m_frames reports back through ClearFrames, AddFrame and ReplaceFrame. The
 * progress methods do nothing, and ContinueFlag answers true, unless CreateProgress has made
 * m_progress. Initialize must run after construction to fill the groups and read the printer's
 * frames.
 */
#include "frametool/ui/qpxframedlg.h"
#include "sources/ui/thumbnailwnd.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/usersettings.h"
#include "platform/gdi/qimage.h"
#include "printerlink/ui/transferprogressdialog.h"
#include "resources/strings.h"
#include "resources/version.h"

namespace {

// Looks up a string by number in the frametool string table and converts it for Qt.
QString Text(unsigned id) { return QString::fromStdString(LoadString("frametool", id)); }

// The program's icon: a gilt frame round a picture.
QIcon FrameIcon()
{
    // The transparent fill comes first so the rounded corners show through, and the pen is cleared
    // before the ellipse so it has no outline.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(214, 170, 60));
    painter.setPen(QColor(120, 80, 20));
    painter.drawRoundedRect(2, 4, 28, 24, 3, 3);
    painter.setBrush(QColor(150, 200, 240));
    painter.drawRect(7, 9, 18, 14);
    painter.setBrush(QColor(60, 150, 70));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(16, 24), 9, 5);
    return QIcon(pixmap);
}

// Wraps content in an untitled group box whose top row is the 32×32 icon followed by the title,
// which takes the spare width through stretch 1.
QGroupBox* SideBox(QWidget* parent, const QString& title, const QIcon& icon, QLayout* content)
{
    auto* box = new QGroupBox(parent);
    auto* heading = new QHBoxLayout;
    auto* iconLabel = new QLabel(box);
    iconLabel->setPixmap(icon.pixmap(32, 32));
    heading->addWidget(iconLabel);
    heading->addWidget(new QLabel(title, box), 1);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(heading);
    layout->addLayout(content);
    return box;
}

}  // namespace

CQPXFrameDlg::CQPXFrameDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(10200));
    setWindowIcon(FrameIcon());

    auto* pcSide = new QVBoxLayout;
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel(Text(10202), this));
    m_groupCombo = new QComboBox(this);
    m_groupCombo->setObjectName("1023");
    groupRow->addWidget(m_groupCombo, 1);
    pcSide->addLayout(groupRow);
    // File names are shown without their extensions; selection changes arrive through the Notify
    // signal connected below.
    m_chooser = new CThumbnailWnd(this, CThumbnailWnd::kNamesWithoutExtension);  // over the placeholder 1029
    m_chooser->setObjectName("101");
    m_chooser->setMinimumSize(280, 300);
    pcSide->addWidget(m_chooser, 1);
    QGroupBox* pcBox = SideBox(this, Text(10201), style()->standardIcon(QStyle::SP_ComputerIcon), pcSide);
    pcBox->setObjectName("1030");

    auto* printerSide = new QVBoxLayout;
    auto* refresh = new QPushButton(Text(10204), this);
    refresh->setObjectName("1025");
    printerSide->addWidget(refresh, 0, Qt::AlignLeft);
    m_frameList = new QListWidget(this);
    m_frameList->setObjectName("1018");
    // The grid is fixed at 100×90 cells for 80×60 thumbnails, and Static movement stops items
    // being dragged, so each row index stays the slot number that OnFrameChosen and ReplaceFrame
    // rely on.
    m_frameList->setViewMode(QListView::IconMode);
    m_frameList->setIconSize(QSize(80, 60));
    m_frameList->setGridSize(QSize(100, 90));
    m_frameList->setResizeMode(QListView::Adjust);
    m_frameList->setMovement(QListView::Static);
    m_frameList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_frameList->setMinimumSize(330, 300);
    printerSide->addWidget(m_frameList, 1);
    QGroupBox* printerBox = SideBox(this, Text(10203), FrameIcon(), printerSide);

    m_replace = new QPushButton(Text(10205), this);
    m_replace->setObjectName("1");
    // Replace starts disabled because no picture or slot is chosen yet; UpdateReplace keeps it in
    // step afterwards.
    m_replace->setEnabled(false);
    m_replace->setDefault(true);
    auto* exit = new QPushButton(Text(10206), this);
    exit->setObjectName("2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_replace);
    buttons->addWidget(exit);

    auto* sides = new QHBoxLayout;
    sides->addWidget(pcBox, 1);
    sides->addWidget(printerBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addLayout(buttons);

    // The about box; where the window system's menu cannot take an entry, the dialog's own
    // context menu carries it.
    auto* about = new QAction(Text(101), this);
    about->setObjectName("16");
    addAction(about);
    // With ActionsContextMenu, right-clicking the dialog shows the actions added to it.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(about, &QAction::triggered, this, &CQPXFrameDlg::ShowAbout);

    // Changing the group points the chooser at a new folder; Initialize blocks this signal while
    // it fills the combo and then calls SelectFrameGroup once itself.
    connect(m_groupCombo, &QComboBox::currentIndexChanged, this, &CQPXFrameDlg::SelectFrameGroup);
    connect(m_chooser, &CThumbnailWnd::Notify, this, [this](const NMTHUMBNAIL& n) {
        // Only selection changes count; a null path becomes empty, which keeps Replace disabled.
        if (n.hdr.code == CThumbnailWnd::NM_SELCHANGED) OnPictureChosen(n.path ? n.path : "");
    });
    connect(m_frameList, &QListWidget::itemSelectionChanged, this, &CQPXFrameDlg::OnFrameChosen);
    connect(refresh, &QPushButton::clicked, this, [this] { m_frames.Refresh(); });
    connect(m_replace, &QPushButton::clicked, this, &CQPXFrameDlg::OnReplace);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Disconnect runs in the body, while the dialog that m_frames reports to still exists.
CQPXFrameDlg::~CQPXFrameDlg() { m_frames.Disconnect(); }

void CQPXFrameDlg::Initialize()
{
    // Each scanned group gives a display name, shown as the item text, and a folder path, stored
    // as the item's data.
    m_groups.Scan("Frames");
    {
        // The blocker keeps clear, addItem, sort and setCurrentIndex from each firing
        // SelectFrameGroup on a half-built list.
        const QSignalBlocker block(m_groupCombo);
        m_groupCombo->clear();
        for (const CFilePath& group : m_groups)
            m_groupCombo->addItem(QString::fromStdString(group.GetDisplayName()), QString::fromStdString(group.GetPath()));
        // Sorting column 0 orders the groups by display name, and each item's path data moves with
        // its row.
        m_groupCombo->model()->sort(0);
        std::string last = LastFrameGroup();
        // The last group is found by exact, case-sensitive name; if it is gone (index -1) the
        // first group is used. On an empty combo, setCurrentIndex(0) leaves nothing selected, so
        // SelectFrameGroup beeps.
        int index = m_groupCombo->findText(QString::fromStdString(last), Qt::MatchExactly | Qt::MatchCaseSensitive);
        m_groupCombo->setCurrentIndex(index >= 0 ? index : 0);
    }
    SelectFrameGroup();
    // The printer's frames are read only after the computer side has its group.
    m_frames.ReadFrameList();
}

void CQPXFrameDlg::SelectFrameGroup()
{
    const QString text = m_groupCombo->currentText();
    const QString folder = m_groupCombo->currentData().toString();
    // With no group, or a group without a folder path, the dialog beeps and leaves the chooser and
    // the stored choice unchanged.
    if (text.isEmpty() || folder.isEmpty()) {
        QApplication::beep();
        return;
    }
    m_chooser->SetFolder(folder.toStdString());
    // The display name is stored, not the path, because Initialize looks the last group up with
    // findText.
    SetLastFrameGroup(text.toStdString());
}

void CQPXFrameDlg::OnPictureChosen(const std::string& path)
{
    m_picture = path;
    UpdateReplace();
}

void CQPXFrameDlg::OnFrameChosen()
{
    const QList<QListWidgetItem*> items = m_frameList->selectedItems();
    // Single selection gives at most one item; its row is the slot, or -1 when nothing is
    // selected.
    m_slot = items.isEmpty() ? -1 : m_frameList->row(items.front());
    UpdateReplace();
}

// Replace needs both a picture and a slot: a chosen picture with m_slot -1 keeps it disabled.
void CQPXFrameDlg::UpdateReplace() { m_replace->setEnabled(!m_picture.empty() && m_slot >= 0); }

// The button is enabled only when both are set, so a click arrives with a non-empty picture and
// m_slot ≥ 0.
void CQPXFrameDlg::OnReplace() { m_frames.ReplaceFrame(m_picture, m_slot); }

void CQPXFrameDlg::ShowAbout()
{
    // Text 10001 takes the version through its %1 placeholder.
    QMessageBox box(QMessageBox::NoIcon, Text(10000), Text(10001).arg(kKolajuVersion), QMessageBox::NoButton, this);
    box.setIconPixmap(FrameIcon().pixmap(32, 32));
    box.addButton(Text(10002), QMessageBox::AcceptRole);
    box.exec();
}

// Runs pending Qt events so repaints and clicks are handled while the caller's loop is busy.
void CQPXFrameDlg::PumpMessages() { QApplication::processEvents(); }

void CQPXFrameDlg::SetProgressText(int control, const std::string& text)
{
    if (m_progress) m_progress->SetText(control, QString::fromStdString(text));
}

void CQPXFrameDlg::SetProgressBar(int control, int range, int position)
{
    if (m_progress) m_progress->SetBar(control, range, position);
}

void CQPXFrameDlg::Repaint()
{
    if (m_progress) m_progress->repaint();
}

// With no progress dialog there is nothing to cancel, so the answer is to continue.
bool CQPXFrameDlg::ContinueFlag() { return !m_progress || m_progress->ContinueFlag(); }

void CQPXFrameDlg::ShowError(const std::string& caption, const std::string& text)
{
    QMessageBox::critical(this, QString::fromStdString(caption), QString::fromStdString(text));
}

void CQPXFrameDlg::ShowPlainMessage(const std::string& text)
{
    QMessageBox::information(this, QApplication::applicationName(), QString::fromStdString(text));
}

void CQPXFrameDlg::CreateProgress()
{
    // m_progress owns the dialog, so a second CreateProgress destroys the first; the owner window
    // is disabled while the dialog exists.
    m_progress = std::make_unique<TransferProgressDialog>(this, Text(14200), Text(14205),
                                                          TransferProgressDialog::CancelCloses::No, true,
                                                          TransferProgressDialog::DisableOwner::Yes);
    m_progress->SetBarLabels(Text(14207), Text(14208));
    m_progress->SetText(1008, Text(14201));
}

void CQPXFrameDlg::ShowProgress()
{
    // The dialog is shown once; calls made while it is already visible do nothing.
    if (m_progress && !m_progress->isVisible()) m_progress->ShowNow();
}

void CQPXFrameDlg::EnableProgressCancel(bool enable)
{
    if (m_progress) m_progress->EnableCancel(enable);
}

// After the reset, the progress methods above fall back to doing nothing.
void CQPXFrameDlg::DestroyProgress() { m_progress.reset(); }

void CQPXFrameDlg::ClearFrames()
{
    m_frameList->clear();
    // Once the list is empty any chosen slot is gone, so the slot is cleared and Replace is
    // disabled again.
    m_slot = -1;
    UpdateReplace();
}

void CQPXFrameDlg::AddFrame(const std::string& label, const CBitmap& thumbnail)
{
    // Giving the list as parent appends the item to the next row, which the list then owns; that
    // row is the slot index OnFrameChosen reports.
    new QListWidgetItem(QIcon(QPixmap::fromImage(ToQImage(thumbnail))), QString::fromStdString(label), m_frameList);
}

void CQPXFrameDlg::ReplaceFrame(int slot, const std::string& label, const CBitmap& thumbnail)
{
    // item() returns null for a slot outside the list, so an out-of-range slot changes nothing but
    // the repaint.
    if (QListWidgetItem* item = m_frameList->item(slot)) {
        item->setIcon(QIcon(QPixmap::fromImage(ToQImage(thumbnail))));
        item->setText(QString::fromStdString(label));
    }
    // The viewport is updated so the icon-mode view redraws the changed cell.
    m_frameList->viewport()->update();
}
