/*
 * Lists the picture files of a folder by name in a single-selection list and returns the selected
 * file's full path. ShowFolder fills the list, keeping each file's absolute path in its item's
 * user-role data; SelectedPath reads it back. Every selection change is passed on as
 * SelectionChanged.
 */
#include "frametool/ui/picturechooser.h"

#include <QDir>
#include <QFileInfo>

PictureChooser::PictureChooser(QWidget* parent) : QListWidget(parent)
{
    setObjectName("101");
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &PictureChooser::SelectionChanged);
}

void PictureChooser::ShowFolder(const std::string& folder)
{
    clear();
    QDir dir(QString::fromStdString(folder));
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
        const QString suffix = file.suffix().toLower();
        // The suffix is lowercased, so "photo.JPG" is listed and "a.png" is skipped.
        if (!QStringList{"bmp", "jpg", "jpe", "gif", "pmp", "jpeg"}.contains(suffix)) continue;
        // completeBaseName drops only the last suffix, so "a.b.bmp" shows as "a.b". Each item is
        // parented to the list, and clear() deletes the items.
        auto* item = new QListWidgetItem(file.completeBaseName(), this);
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(Qt::UserRole, file.absoluteFilePath());
    }
}

std::string PictureChooser::SelectedPath() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    // Returns an empty string when nothing is selected.
    return items.isEmpty() ? std::string() : items.front()->data(Qt::UserRole).toString().toStdString();
}
