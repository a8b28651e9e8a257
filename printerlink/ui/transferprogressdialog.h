// The transfer progress dialog of the frame program and the capture library: an icon, the
// texts 1008 and 1012, the progress bars 1026 and 1027 (the second one hidden unless asked
// for), Cancel (2) and a button 1028 that is never shown. Controls carry their identifiers
// as object names. Modeless, kept above its owner's window; the frame program's owner is
// disabled while it exists. (It is not the owner's child: a disabled owner would disable it
// too, Cancel with it.)
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

class TransferProgressDialog : public QDialog {
    Q_OBJECT
public:
    enum class CancelCloses { Yes, No };
    enum class DisableOwner { Yes, No };
    TransferProgressDialog(QWidget* owner, const QString& title, const QString& cancelText, CancelCloses closes,
                           bool showBlockBar, DisableOwner disable);
    ~TransferProgressDialog() override;  // re-enables (where it disabled it) and re-activates the owner

    void SetText(int control, const QString& text);
    void SetBar(int control, int range, int position);
    // Names the two bars (the bytes of the transfer, and its blocks), shown before them.
    void SetBarLabels(const QString& bytes, const QString& blocks);
    void EnableCancel(bool enable);
    bool ContinueFlag() const { return m_continue; }
    void ShowNow();  // shown and painted before the transfer starts

private:
    void OnCancel();

    QPointer<QWidget> m_owner;
    CancelCloses m_closes;
    bool m_disabledOwner = false;
    bool m_continue = true;
    QLabel* m_status;
    QLabel* m_percent;
    QProgressBar* m_bytes;
    QProgressBar* m_blocks;
    QLabel* m_bytesLabel;
    QLabel* m_blocksLabel;
    QPushButton* m_cancel;
};
