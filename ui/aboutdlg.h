// The about box: the program's description, its version (the build's) and the legal notice.
#pragma once

#include <QDialog>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    // String 133 with the version of the build.
    static QString VersionLine();
};
