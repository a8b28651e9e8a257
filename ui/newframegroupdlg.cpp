/*
 * Checks a proposed group name against a folder and drives the dialog from the result. Each edit
 * of the name reruns CheckGroupName, enables OK only when the check passes, and shows the check's
 * message.
 */
#include "ui/newframegroupdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <sys/stat.h>

#include "app/paths.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

// The checks run in order: an empty name, a forbidden character, then the joined path against
// kMaxName. After that comes an existing entry, then any stat failure other than ENOENT. Only a
// path that stat reports as missing passes.
GroupNameCheck CheckGroupName(const std::string& folder, const std::string& name)
{
    if (name.empty()) return {false, sid::kGroupInput};
    if (name.find_first_of("\"*/:<>?\\|") != std::string::npos) return {false, sid::kGroupBadChar};
    std::string path = JoinPath(folder, name);
    // The limit covers the folder too, so even a short name can fail here. Message 0 leaves the
    // dialog's previous text unchanged.
    if (path.size() > std::size_t(CNewFrameGroupDlg::kMaxName)) return {false, 0};
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return {false, sid::kGroupExists};
    // errno still holds stat's failure here, so an error such as denied access refuses the name
    // with no message.
    if (errno != ENOENT) return {false, 0};
    return {true, sid::kGroupOk};
}

QDialogButtonBox* MakeOkCancel(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)->setText(Text(sid::kButtonOk));
    box->button(QDialogButtonBox::Cancel)->setText(Text(sid::kButtonCancel));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

CNewFrameGroupDlg::CNewFrameGroupDlg(QWidget* parent, std::string folder) : QDialog(parent), m_folder(std::move(folder))
{
    setWindowTitle(Text(sid::kNewGroupTitle));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Text(sid::kNewGroupLabel), this);
    m_name = new QLineEdit(this);
    SetCtrlId(m_name, ids::kIdGroupName);
    m_name->setMaxLength(kMaxName);
    label->setBuddy(m_name);
    m_message = new QLabel(this);
    SetCtrlId(m_message, ids::kIdGroupMessage);
    m_message->setWordWrap(true);
    QDialogButtonBox* buttons = MakeOkCancel(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(label);
    layout->addWidget(m_name);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    // OK starts disabled and the message starts as kGroupInput, matching what CheckGroupName gives
    // for the empty field.
    m_ok->setEnabled(false);
    m_message->setText(Text(sid::kGroupInput));
    connect(m_name, &QLineEdit::textChanged, this, [this] { OnNameChanged(); });
    setMinimumWidth(360);
}

std::string CNewFrameGroupDlg::GetName() const { return Ss(m_name->text()); }

void CNewFrameGroupDlg::OnNameChanged()
{
    GroupNameCheck check = CheckGroupName(m_folder, GetName());
    m_ok->setEnabled(check.ok);
    if (check.message) m_message->setText(Text(check.message));
}
