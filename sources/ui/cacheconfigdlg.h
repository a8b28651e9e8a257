// The thumbnail cache settings: the size limit in megabytes (1 to 2047), the current size and
// number of cached folders, and a button that empties the cache.
#pragma once

#include <QDialog>

#include "sources/imagecache.h"

class QLabel;
class QSpinBox;
class QPushButton;

class CCacheConfigDlg : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 170, IDC_LIMIT = 1074, IDC_LIMIT_SPIN = 1075, IDC_CLEAR = 1076, IDC_SIZE = 1077, IDC_COUNT = 1078 };
    explicit CCacheConfigDlg(QWidget* parent = nullptr);

    QSpinBox* LimitField() const { return m_limit; }
    QLabel* SizeField() const { return m_size; }
    QLabel* CountField() const { return m_count; }
    QPushButton* ClearButton() const { return m_clear; }
    void accept() override;

private:
    void Refresh();

    CImageCache m_cache;  // its lock guards the cache folder
    QSpinBox* m_limit = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_clear = nullptr;
};
