// STAND-IN FOR THE THUMBNAIL WINDOW. The folder browser with background thumbnail loading
// (control 101, display flags 1: names without extension, centred; notification 100 when the
// selection changes) comes with the image sources; until then this plain list of the folder's
// picture files takes its place over the placeholder 1029 and gives the same notification.
// Replace this class (and only it) when the thumbnail window is there.
#pragma once

#include <QListWidget>
#include <string>

class PictureChooser : public QListWidget {
    Q_OBJECT
public:
    explicit PictureChooser(QWidget* parent);

    // Shows the picture files of folder (".bmp", ".jpg", ".jpe", ".gif", ".pmp", ".jpeg").
    void ShowFolder(const std::string& folder);
    // The selected picture's path, or empty.
    std::string SelectedPath() const;

signals:
    void SelectionChanged();  // notification 100
};
