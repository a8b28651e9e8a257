/*
 * Builds the progress dialog and lets the transfer code drive it by control number. SetText and
 * SetBar pick a label or a bar from the identifier, SetBarLabels names the bars, and OnCancel
 * clears the flag that ContinueFlag returns, also hiding the window when CancelCloses::Yes was
 * given. The constructor ties the native window to the owner's top-level window and may disable
 * that window. The destructor undoes both, re-enabling the owner only where this dialog disabled
 * it.
 */
#include "printerlink/ui/transferprogressdialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

TransferProgressDialog::TransferProgressDialog(QWidget* owner, const QString& title, const QString& cancelText,
                                               CancelCloses closes, bool showBlockBar, DisableOwner disable)
    : m_owner(owner ? owner->window() : nullptr), m_closes(closes)
{
    setWindowTitle(title);
    setModal(false);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    m_status = new QLabel(this);
    m_status->setObjectName("1008");
    m_percent = new QLabel(this);
    m_percent->setObjectName("1012");
    m_bytes = new QProgressBar(this);
    m_bytes->setObjectName("1026");
    m_bytes->setTextVisible(false);
    m_blocks = new QProgressBar(this);
    m_blocks->setObjectName("1027");
    m_blocks->setTextVisible(false);
    m_blocks->setVisible(showBlockBar);
    m_bytesLabel = new QLabel(this);
    m_bytesLabel->setBuddy(m_bytes);
    m_bytesLabel->hide();
    m_blocksLabel = new QLabel(this);
    m_blocksLabel->setBuddy(m_blocks);
    m_blocksLabel->hide();
    m_cancel = new QPushButton(cancelText, this);
    // Object names carry the control identifiers, so each control can be found by its number;
    // Cancel gets 2.
    m_cancel->setObjectName("2");
    auto* hidden = new QPushButton(this);
    hidden->setObjectName("1028");
    hidden->hide();
    connect(m_cancel, &QPushButton::clicked, this, &TransferProgressDialog::OnCancel);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_status);
    texts->addWidget(m_percent);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* bars = new QGridLayout;
    bars->addWidget(m_bytesLabel, 0, 0);
    bars->addWidget(m_bytes, 0, 1);
    bars->addWidget(m_blocksLabel, 1, 0);
    bars->addWidget(m_blocks, 1, 1);
    bars->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bars);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    if (m_owner) {
        winId();  // makes the native window, to be kept above the owner's
        // windowHandle() is null for a widget with no native window, so both handles are checked
        // before linking them.
        if (windowHandle() && m_owner->windowHandle()) windowHandle()->setTransientParent(m_owner->windowHandle());
        // The owner is disabled only if it was enabled, and that is recorded, so the destructor
        // never enables a window that something else had disabled.
        if (disable == DisableOwner::Yes && m_owner->isEnabled()) {
            m_owner->setEnabled(false);
            m_disabledOwner = true;
        }
    }
}

TransferProgressDialog::~TransferProgressDialog()
{
    if (m_owner) {
        if (m_disabledOwner) m_owner->setEnabled(true);
        m_owner->activateWindow();
    }
}

void TransferProgressDialog::SetText(int control, const QString& text)
{
    (control == 1008 ? m_status : m_percent)->setText(text);
}

void TransferProgressDialog::SetBar(int control, int range, int position)
{
    // Any identifier other than 1026 selects the blocks bar.
    QProgressBar* bar = control == 1026 ? m_bytes : m_blocks;
    bar->setRange(0, range);
    // The position is capped at the range, so a report of 120 against a range of 100 shows a full
    // bar instead of one out of range.
    bar->setValue(std::min(position, range));
}

void TransferProgressDialog::SetBarLabels(const QString& bytes, const QString& blocks)
{
    m_bytesLabel->setText(bytes);
    m_bytesLabel->setVisible(!bytes.isEmpty());
    m_blocksLabel->setText(blocks);
    // The blocks label appears only when the blocks bar itself is shown (showBlockBar), so a
    // hidden bar never leaves a label behind.
    m_blocksLabel->setVisible(!blocks.isEmpty() && m_blocks->isVisibleTo(this));
}

void TransferProgressDialog::EnableCancel(bool enable) { m_cancel->setEnabled(enable); }

void TransferProgressDialog::ShowNow()
{
    show();
    raise();
    // Processing events here lets the show and the first paint happen before the caller goes into
    // a transfer that blocks the event loop.
    QApplication::processEvents();
}

void TransferProgressDialog::OnCancel()
{
    // Nothing sets m_continue back to true, so once Cancel is pressed the flag stays cleared for
    // the life of this dialog.
    m_continue = false;
    if (m_closes == CancelCloses::Yes) hide();
}
