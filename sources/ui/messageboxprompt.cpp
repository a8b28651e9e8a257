/*
 * Answers the image-source questions with Qt dialogs: a warning message box with the requested
 * buttons, the earlier-print-order dialog, and a wait cursor kept on Qt's override-cursor stack.
 * Without a Qt application object, each call answers or returns without showing anything.
 */
#include "sources/ui/messageboxprompt.h"

#include <QApplication>
#include <QMessageBox>

#include "sources/ui/queryjobdlg.h"

int CMessageBoxPrompt::Message(unsigned, const std::string& text, sources::Buttons buttons)
{
    // Without an application object no box can be shown. An Ok-only question is answered Ok, and
    // any other is answered Cancel.
    if (!qApp) return buttons == sources::Buttons::Ok ? sources::kIdOk : sources::kIdCancel;
    QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::NoButton, m_parent);
    switch (buttons) {
    case sources::Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case sources::Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case sources::Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    // A wait cursor must not hide that the program waits for the user.
    bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
    int answer = box.exec();
    if (waiting) QApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Ok: return sources::kIdOk;
    case QMessageBox::Retry: return sources::kIdRetry;
    // Cancel, and any other way the box is closed, counts as Cancel.
    default: return sources::kIdCancel;
    }
}

int CMessageBoxPrompt::QueryEarlierJobs()
{
    // -1 means no dialog was shown.
    if (!qApp) return -1;
    CQueryJobDlg dlg(m_parent);
    return dlg.exec();
}

void CMessageBoxPrompt::SetWaitCursor(bool on)
{
    if (!qApp) return;
    // Override cursors stack, so each call with true needs one call with false.
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}
