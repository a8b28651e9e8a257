// One copy of the program per user: the first copy listens on a local socket named after the
// program's identifier (and the user); a second start asks it to come to the front and ends.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& identifier, QObject* parent = nullptr);

    // True when a copy is running; it has then been asked to come to the front.
    bool AskRunningCopy();
    // Becomes the running copy (a socket left behind by a copy that died is replaced).
    bool Listen();

signals:
    void RaiseRequested();

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};
