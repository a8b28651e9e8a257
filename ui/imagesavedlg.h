// The frame saving dialog of a frame-making document: a frame group (a folder of the frame
// catalogue, starting on one of the user's own), the frames already in it, and the name of
// the new frame. Its logic is the
// document's CFrameSaveModel.
#pragma once

#include <QDialog>
#include <string>

#include "app/framesave.h"

class IShell;
class QComboBox;
class QLineEdit;
class CThumbnailWnd;
class QPushButton;

class CImageSaveDlg : public QDialog {
public:
    CImageSaveDlg(QWidget* parent, const std::string& currentPath, IShell& shell);

    std::string GetPath() const { return m_path; }
    CFrameSaveModel& Model() { return m_model; }
    QPushButton* OkButton() const { return m_ok; }
    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* GroupBox() const { return m_groups; }
    CThumbnailWnd* Thumbnails() const { return m_frames; }

protected:
    void accept() override;

private:
    void StartOnOwnGroup();
    void FillGroups();
    void ShowGroup();
    void OnNewGroup();
    void UpdateOk();

    CFrameSaveModel m_model;
    IShell& m_shell;
    QComboBox* m_groups;
    CThumbnailWnd* m_frames;
    QLineEdit* m_name;
    QPushButton* m_ok;
    std::string m_path;
};
