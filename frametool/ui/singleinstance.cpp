/*
 * Keeps one copy of the program per user through a local socket whose name joins the identifier
 * and the numeric user ID. A starting copy calls AskRunningCopy first. If no server connects
 * within a second, it calls Listen and becomes the running copy, emitting RaiseRequested for every
 * later connection.
 */
#include "frametool/ui/singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

SingleInstance::SingleInstance(const QString& identifier, QObject* parent)
    : QObject(parent), m_name(identifier + "-" + QString::number(getuid()))
{
}

bool SingleInstance::AskRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(1000)) return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // If listening fails, the name is removed and listening is tried once more; a second
        // failure gives up.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit RaiseRequested();
        }
    });
    return true;
}
