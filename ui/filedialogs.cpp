/*
 * Builds Qt's own file dialog from a FileDialogRequest and reads its answer back as a
 * FileDialogResult. m_qtFilters is made from request.filters in the same order, so a position in
 * one is a position in the other, and FilterIndex finds the selection by its text. RunFileDialog
 * runs the dialog modally and gives nothing on cancel.
 */
#include "ui/filedialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "app/exportnames.h"
#include "app/paths.h"
#include "ui/winutil.h"

QString QtFilterText(const FileFilter& filter)
{
    // Example: name "Pictures (*.jpg)" with patterns "*jpg" and "*.png" gives "Pictures (*.jpg
    // *.png)". A name that begins with "(" has open 0 and is kept whole.
    QString name = Qs(filter.name).trimmed();
    if (name.endsWith(')')) {
        int open = int(name.lastIndexOf('('));
        if (open > 0) name = name.left(open).trimmed();
    }
    QStringList patterns;
    for (const std::string& p : filter.patterns) {
        QString q = Qs(p);
        // "*jpg" in a filter name stands for "*.jpg".
        if (q.startsWith('*') && q.size() > 1 && q[1] != '.' && q[1] != '*') q.insert(1, '.');
        patterns << q;
    }
    return QString("%1 (%2)").arg(name, patterns.join(' '));
}

CFileDlg::CFileDlg(QWidget* parent, const FileDialogRequest& request) : QFileDialog(parent), m_request(request)
{
    // Qt's own dialog is needed for layout() below to be the grid that takes the choice row.
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(Qs(request.title));
    setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.overwritePrompt) setOption(QFileDialog::DontConfirmOverwrite);
    for (const FileFilter& f : request.filters) m_qtFilters << QtFilterText(f);
    setNameFilters(m_qtFilters);
    if (!request.folder.empty()) setDirectory(Qs(request.folder));
    // The request counts filters from 1; 0 or a number past the last leaves the selection as
    // setNameFilters left it.
    int index = request.filterIndex - 1;
    if (index >= 0 && index < m_qtFilters.size()) selectNameFilter(m_qtFilters[index]);
    if (!request.fileName.empty()) selectFile(Qs(request.fileName));
    if (!request.choices.empty()) {
        // Qt's own dialog lays itself out on a grid: the choice goes in a row of its own.
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            m_choice = new QComboBox(this);
            for (const std::string& c : request.choices) m_choice->addItem(Qs(c));
            // An out-of-range choice is clamped: 5 with three choices selects 2, and a negative
            // one selects 0.
            m_choice->setCurrentIndex(std::clamp(request.choice, 0, int(request.choices.size()) - 1));
            m_choice->setObjectName("choice");
            auto* label = new QLabel(Qs(request.choiceLabel), this);
            label->setBuddy(m_choice);
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            grid->addWidget(m_choice, row, 1);
        }
    }
    if (request.save) {
        connect(this, &QFileDialog::filterSelected, this, [this](const QString& f) { OnFilterSelected(f); });
        // With a single filter Qt adds that filter's extension, without its first character, to a
        // name typed without one.
        if (request.filters.size() == 1) setDefaultSuffix(Qs(FilterExtension(request.filters[0])).mid(1));
        // Run once now so that the initial file name already carries the selected filter's
        // extension.
        OnFilterSelected(selectedNameFilter());
    }
}

int CFileDlg::FilterIndex() const { return int(m_qtFilters.indexOf(selectedNameFilter())); }

void CFileDlg::OnFilterSelected(const QString&)
{
    int index = FilterIndex();
    if (index < 0 || std::size_t(index) >= m_request.filters.size()) return;
    QStringList files = selectedFiles();
    if (files.isEmpty()) return;
    std::string name = GetFileNamePart(Ss(files.first()));
    if (name.empty()) return;
    selectFile(Qs(ApplyFilterExtension(name, m_request.filters[std::size_t(index)])));
}

void CFileDlg::accept()
{
    int index = FilterIndex();
    QStringList files = selectedFiles();
    // A typed ending that another type names chooses that type: the type follows the name.
    if (m_request.save && !files.isEmpty()) {
        const std::string ext = GetExtensionPart(GetFileNamePart(Ss(files.first())));
        // Example: filters JPEG and PNG, JPEG selected, "a.PNG" typed: the compare ignores case,
        // so PNG is selected and index becomes 1.
        for (std::size_t i = 0; !ext.empty() && i < m_request.filters.size() && int(i) < m_qtFilters.size(); ++i)
            if (int(i) != index && EqualsNoCase(FilterExtension(m_request.filters[i]), ext)) {
                selectNameFilter(m_qtFilters[int(i)]);
                index = int(i);
                break;
            }
    }
    // With several filters, a name without extension gets the chosen filter's and the dialog stays
    // open, so the full name is seen before a second confirmation; a single filter relies on the
    // default suffix.
    if (m_request.save && m_request.filters.size() > 1 && !files.isEmpty() && index >= 0) {
        std::string path = Ss(files.first());
        std::string name = GetFileNamePart(path);
        if (!name.empty() && GetExtensionPart(name).empty()) {
            std::string ext = FilterExtension(m_request.filters[std::size_t(index)]);
            if (!ext.empty()) {
                selectFile(Qs(name + ext));
                return;
            }
        }
    }
    QFileDialog::accept();
}

FileDialogResult CFileDlg::Result() const
{
    FileDialogResult r;
    QStringList files = selectedFiles();
    if (!files.isEmpty()) r.path = Ss(files.first());
    r.filterIndex = std::max(0, FilterIndex()) + 1;
    // Without the combo box (no grid layout or no choices) the request's choice comes back
    // unchanged, and an unmatched filter reports 1.
    r.choice = m_choice ? m_choice->currentIndex() : m_request.choice;
    return r;
}

std::optional<FileDialogResult> RunFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    CFileDlg dialog(parent, request);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}
