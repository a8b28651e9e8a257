// The capture program's window: the picture memorised in the printer, read through the capture
// library (which shows its own progress and messages), shown at its size, and saved as a
// picture file into the photo folder.
#pragma once

#include <QDialog>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "app/shell.h"

class QLabel;
class QPushButton;

class CQpxCapDlg : public QDialog {
public:
    explicit CQpxCapDlg(QWidget* parent = nullptr);

    // Reads the printer's picture; false (with the picture shown before kept) when none came.
    bool Import();
    // Asks where to save the picture and saves it; false when nothing was saved.
    bool Save();

    bool HasPicture() const { return m_block != nullptr; }
    QString StatusText() const;

    // Stand-ins for tests: the capture (GetQpxCaptureDIB) and the save dialog.
    std::function<void*(QWidget*)> captureSource;
    std::function<std::optional<FileDialogResult>(const FileDialogRequest&)> saveDialog;

private:
    struct FreeBlock {
        void operator()(void* p) const { std::free(p); }
    };
    void ShowPicture();

    std::unique_ptr<void, FreeBlock> m_block;
    QLabel* m_picture;
    QLabel* m_status;
    QPushButton* m_import;
    QPushButton* m_save;
};
