// Asks for the name of a new frame group (a folder below the user's frame folder).
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

struct GroupNameCheck {
    bool ok = false;
    unsigned message = 0;  // string to show; 0 leaves the message line as it is
};

// The check made after every change of the name: empty (61488), a character a folder name
// cannot have (61490), a name that exists in folder (61489), or fine (61491).
GroupNameCheck CheckGroupName(const std::string& folder, const std::string& name);

class CNewFrameGroupDlg : public QDialog {
public:
    static constexpr int kMaxName = 260;

    CNewFrameGroupDlg(QWidget* parent, std::string folder);

    std::string GetName() const;
    QLineEdit* NameEdit() const { return m_name; }
    QLabel* MessageLine() const { return m_message; }
    QPushButton* OkButton() const { return m_ok; }

private:
    void OnNameChanged();

    std::string m_folder;
    QLineEdit* m_name;
    QLabel* m_message;
    QPushButton* m_ok;
};

// OK and Cancel buttons with the program's own texts.
class QDialogButtonBox;
QDialogButtonBox* MakeOkCancel(QDialog* dialog);
