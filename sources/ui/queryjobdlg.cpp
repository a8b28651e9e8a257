#include "sources/ui/queryjobdlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "resources/strings.h"
#include "sources/userprompt.h"

namespace {
QString Text(unsigned id) { return QString::fromStdString(LoadString(id)); }
}  // namespace

CQueryJobDlg::CQueryJobDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(22001));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Wrapped lines need their height for the width the dialog gives them.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto* question = new QLabel(Text(22002), this);
    question->setWordWrap(true);
    layout->addWidget(question);

    auto* grid = new QGridLayout;
    auto addChoice = [&](int row, int result, unsigned label, unsigned explanation) {
        auto* button = new QPushButton(Text(label), this);
        button->setProperty("controlId", result);
        auto* text = new QLabel(Text(explanation), this);
        text->setWordWrap(true);
        // Wide enough that the dialog's height follows the wrapped lines at any font size.
        text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 40);
        text->setBuddy(button);
        grid->addWidget(button, row, 0);
        grid->addWidget(text, row, 1);
        connect(button, &QPushButton::clicked, this, [this, result] { Finish(result); });
        return button;
    };
    m_new = addChoice(0, sources::kJobsNewOrder, 22003, 22004);
    m_keep = addChoice(1, sources::kJobsKeep, 22005, 22006);
    m_cancel = addChoice(2, sources::kJobsCancel, 22007, 22008);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    m_new->setDefault(true);
    setMinimumWidth(460);
}

QPushButton* CQueryJobDlg::Button(int result) const
{
    switch (result) {
    case sources::kJobsNewOrder: return m_new;
    case sources::kJobsKeep: return m_keep;
    case sources::kJobsCancel: return m_cancel;
    default: return nullptr;
    }
}

void CQueryJobDlg::reject() { Finish(sources::kJobsCancel); }

void CQueryJobDlg::Finish(int result)
{
    // Hiding ends the dialog's loop; the window below is redrawn at once, before the caller
    // goes on with the slow floppy writes.
    done(result);
    if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) main->repaint();
}
