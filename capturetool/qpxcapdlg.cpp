/*
 * Builds the capture program's window and runs its two actions. Import disables the window and
 * shows a wait cursor while the capture call runs. That call is the captureSource hook if set,
 * otherwise GetQpxCaptureDIB on LPT1. Import then owns the malloc'd block, shows it and enables
 * Save; a null result keeps the earlier block and picture. Save needs a block: it asks where to
 * save, through the saveDialog hook or the file dialog, writes the block and puts the saved path
 * in the status line.
 */
#include "capturetool/qpxcapdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cstring>

#include "capture/qpxcapture.h"
#include "capturetool/capturesave.h"
#include "ui/picturepanels/capturefile.h"
#include "resources/strings.h"
#include "ui/filedialogs.h"
#include "ui/picturepanels/picturepanelids.h"

namespace {

constexpr const char* kModule = "qpxcap";
// Ids of the texts in the qpxcap string module.
enum Strings : unsigned { kTitle = 100, kImport = 101, kSave = 102, kClose = 103, kNothingYet = 104, kSaved = 105 };

QString Text(unsigned id) { return QString::fromStdString(LoadString(kModule, id)); }

// The packed picture (a 40-byte header, then 688 x 512 pixels of 24 bits, rows bottom-up) as
// an image to show.
QImage PictureOfBlock(const std::uint8_t* block)
{
    // 2064 is 688 × 3, already a multiple of four, so rows carry no padding.
    constexpr int kWidth = 688, kHeight = 512, kStride = 2064;
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        // The block stores its rows bottom-up, so image row 0 comes from block row 511 and row 511
        // from block row 0.
        const std::uint8_t* row = block + 40 + std::size_t(kHeight - 1 - y) * kStride;
        uchar* out = image.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            // The block's pixels are blue, green, red, while Format_RGB888 wants red first, so the
            // first and third bytes are swapped.
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    }
    return image;
}

// The window stays disabled while the capture library talks to the printer.
class DisabledWhile {
public:
    // Disabling lasts for this object's scope; the destructor enables the window again on every
    // way out, including an exception.
    explicit DisabledWhile(QWidget* w) : m_w(w) { m_w->setEnabled(false); }
    ~DisabledWhile() { m_w->setEnabled(true); }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    QWidget* m_w;
};

}  // namespace

CQpxCapDlg::CQpxCapDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(kTitle));
    // The label shows the "nothing yet" text until ShowPicture replaces it with a pixmap.
    m_picture = new QLabel(Text(kNothingYet), this);
    m_picture->setObjectName("picture");
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(688, 512);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_status = new QLabel(this);
    m_status->setObjectName("status");
    m_status->setWordWrap(true);
    m_import = new QPushButton(Text(kImport), this);
    m_import->setObjectName("import");
    m_save = new QPushButton(Text(kSave), this);
    m_save->setObjectName("save");
    m_save->setEnabled(false);
    auto* close = new QPushButton(Text(kClose), this);
    close->setObjectName("close");
    // With auto-default off, Enter does not press whichever button has focus, so it cannot start a
    // second import by accident.
    for (QPushButton* b : {m_import, m_save, close}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_import);
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_import, &QPushButton::clicked, this, [this] { Import(); });
    connect(m_save, &QPushButton::clicked, this, [this] { Save(); });
    // Close rejects the dialog, which ends the exec loop in main.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QString CQpxCapDlg::StatusText() const { return m_status->text(); }

bool CQpxCapDlg::Import()
{
    void* block = nullptr;
    {
        DisabledWhile disabled(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        block = captureSource ? captureSource(this) : GetQpxCaptureDIB("LPT1", this);
        QApplication::restoreOverrideCursor();
    }
    if (!block) return false;
    // The block is taken only on success; reset frees any earlier block with free, matching its
    // malloc.
    m_block.reset(block);
    m_status->clear();
    ShowPicture();
    m_save->setEnabled(true);
    m_save->setFocus();
    return true;
}

void CQpxCapDlg::ShowPicture()
{
    m_picture->setPixmap(QPixmap::fromImage(PictureOfBlock(static_cast<const std::uint8_t*>(m_block.get()))));
}

bool CQpxCapDlg::Save()
{
    // Before any successful import there is nothing to save, and no dialog is shown.
    if (!m_block) return false;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const FileDialogRequest request = CaptureSaveRequest(CapturePhotoFolder(pictures.toStdString()));
    std::optional<FileDialogResult> chosen = saveDialog ? saveDialog(request) : RunFileDialog(this, request);
    // A cancelled dialog or an empty path returns false without a message.
    if (!chosen || chosen->path.empty()) return false;
    if (!SaveCapturedPicture(*chosen, static_cast<const std::uint8_t*>(m_block.get()), kQpxCaptureDIBSize)) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(LoadString(ppsid::kCannotSaveCapture)));
        return false;
    }
    // The saved message is filled in with the chosen path, which the status line then shows.
    m_status->setText(QString::fromStdString(FormatText(LoadString(kModule, kSaved), {chosen->path})));
    return true;
}
