// The question asked when a camera floppy already holds a print order: start a new order with
// only the new picture (result 1), add the picture to the earlier order (1112), or stop (2).
#pragma once

#include <QDialog>

class QPushButton;

class CQueryJobDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 220, IDC_KEEP = 1112 };
    explicit CQueryJobDlg(QWidget* parent = nullptr);

    QPushButton* Button(int result) const;
    void reject() override;  // Escape and the close box count as Cancel

private:
    void Finish(int result);
    QPushButton* m_new = nullptr;
    QPushButton* m_keep = nullptr;
    QPushButton* m_cancel = nullptr;
};
