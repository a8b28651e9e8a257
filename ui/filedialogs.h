// The open, save and export dialogs: Qt's file dialog with the filters of the request. In a
// save dialog the typed name's extension follows the chosen filter; with several filters to
// choose from, a name confirmed without extension gets the filter's and the dialog stays open.
#pragma once

#include <QFileDialog>
#include <optional>

#include "app/shell.h"

// "name (patterns)" of a filter, for Qt: a trailing parenthesised part of the name is replaced
// by the filter's own patterns.
QString QtFilterText(const FileFilter& filter);

class CFileDlg : public QFileDialog {
public:
    CFileDlg(QWidget* parent, const FileDialogRequest& request);
    FileDialogResult Result() const;
    void accept() override;

private:
    void OnFilterSelected(const QString& filter);
    int FilterIndex() const;  // from 0

    FileDialogRequest m_request;
    QStringList m_qtFilters;
    class QComboBox* m_choice = nullptr;
};

std::optional<FileDialogResult> RunFileDialog(QWidget* parent, const FileDialogRequest& request);
