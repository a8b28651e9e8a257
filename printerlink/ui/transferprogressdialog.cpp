#include "printerlink/ui/transferprogressdialog.h"

#include <QApplication>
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
    m_cancel = new QPushButton(cancelText, this);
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
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_bytes);
    layout->addWidget(m_blocks);
    layout->addLayout(buttons);
    setMinimumWidth(320);
    if (m_owner) {
        winId();  // makes the native window, to be kept above the owner's
        if (windowHandle() && m_owner->windowHandle()) windowHandle()->setTransientParent(m_owner->windowHandle());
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
    QProgressBar* bar = control == 1026 ? m_bytes : m_blocks;
    bar->setRange(0, range);
    bar->setValue(std::min(position, range));
}

void TransferProgressDialog::EnableCancel(bool enable) { m_cancel->setEnabled(enable); }

void TransferProgressDialog::ShowNow()
{
    show();
    raise();
    QApplication::processEvents();
}

void TransferProgressDialog::OnCancel()
{
    m_continue = false;
    if (m_closes == CancelCloses::Yes) hide();
}
