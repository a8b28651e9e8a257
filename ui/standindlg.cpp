/*
 * Shows a note and a caption field for the current object. The field is filled when the panel is
 * activated and again when that object changes in the document. The edited text is written back
 * when editing finishes, and is filed through CommitProperty only when it differs from the stored
 * caption.
 */
#include "ui/standindlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/obj.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

// A function-local static, so the list is built on the first call and the same vector is returned
// each time.
const std::vector<const char*>& CStandInDlg::PanelNames()
{
    static const std::vector<const char*> names{"CImageSelectDlg", "CImageCorrectDlg", "CSealDlg",
                                                "CPaintSelectDlg", "CTextDlg",
                                                "CClipArtDlg",     "CCalendarDlg"};
    return names;
}

bool CStandInDlg::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    m_note = new QLabel(Text(sid::kStandInNote), this);
    m_note->setWordWrap(true);
    auto* label = new QLabel(Text(sid::kStandInCaption), this);
    m_caption = new QLineEdit(this);
    SetCtrlId(m_caption, ids::kIdStandInCaption);
    label->setBuddy(m_caption);
    layout->addWidget(m_note);
    layout->addSpacing(8);
    layout->addWidget(label);
    layout->addWidget(m_caption);
    layout->addStretch(1);
    // editingFinished fires on Return and on loss of focus. Commit ignores unchanged text, so
    // leaving the field without editing files nothing.
    connect(m_caption, &QLineEdit::editingFinished, this, [this] { Commit(); });
    return true;
}

bool CStandInDlg::OnPanelActivated()
{
    m_caption->setText(GetObject() ? Qs(GetObject()->GetCaption()) : QString());
    return true;
}

void CStandInDlg::OnObjectUpdate(IDocObserver*, const DocChange& change)
{
    // Only changes to this panel's own object refresh the field; other changes leave the user's
    // typing alone.
    if (change.kind == DocChangeKind::Object && change.object == GetObject() && GetObject())
        m_caption->setText(Qs(GetObject()->GetCaption()));
}

void CStandInDlg::Commit()
{
    CObj* obj = GetObject();
    if (!obj) return;
    std::string text = Ss(m_caption->text());
    // This comparison stops a second editingFinished (Return followed by loss of focus) from
    // filing a duplicate change.
    if (text == obj->GetCaption()) return;
    obj->SetCaption(text);
    obj->SetModified(true);
    CommitProperty(true);
}
