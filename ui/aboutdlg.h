// The about box: the program's description, "Version 1.00 (version)" and the legal notice.
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    // "%s (%s)": string 133 and the program's version.
    static QString VersionLine();
};
