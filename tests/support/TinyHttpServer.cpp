/*
 * Answers HTTP requests with canned replies from a loopback server on a port the system picks.
 * Each new socket gets a readyRead handler. The handler reads only the request line, keeps its
 * target, discards the rest and calls answer once. A socket property stops later readyRead signals
 * from answering again. answer counts the request, picks the body (from pages_ when set), writes
 * the reply for the current mode and closes the connection, except in the Silent and Trickle
 * modes.
 */
#include "TinyHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace cq::test {

TinyHttpServer::TinyHttpServer()
{
    // Port 0 lets the system choose a free port; url reads it back through serverPort.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // Waits until a whole request line has arrived; partial reads return and try again
                // on the next readyRead.
                if (socket->property("answered").toBool() || !socket->canReadLine())
                    return;
                const QByteArray requestLine = socket->readLine();
                // In "GET /SSQhistory.txt HTTP/1.1" the second space-separated field,
                // "/SSQhistory.txt", is the target.
                lastTarget_ = requestLine.split(' ').value(1);
                while (socket->bytesAvailable())
                    socket->readAll();
                socket->setProperty("answered", true);
                answer(socket);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void TinyHttpServer::serve(QByteArray body, Mode mode)
{
    body_ = std::move(body);
    mode_ = mode;
    // Clearing the pages lets this body answer again; servePages in turn resets the mode to
    // Normal.
    pages_.clear();
}

void TinyHttpServer::servePages(QList<QByteArray> bodies)
{
    pages_ = std::move(bodies);
    mode_ = Mode::Normal;
}

QUrl TinyHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void TinyHttpServer::answer(QTcpSocket* socket)
{
    ++requests_;
    // Request n takes page n − 1, capped at the last page: with three pages, requests 1, 2 and 3
    // get pages 0, 1 and 2, and request 4 gets page 2 again.
    if (!pages_.isEmpty())
        body_ = pages_.at(std::min<qsizetype>(requests_, pages_.size()) - 1);
    switch (mode_) {
    // Returns before the flush and disconnect below, so the client waits on an open connection
    // with nothing sent.
    case Mode::Silent:
        return;
    case Mode::Forbidden:
        socket->write("HTTP/1.1 403 Forbidden\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
        break;
    case Mode::Trickle: {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body_.size()) + "\r\n\r\n");
        auto* timer = new QTimer(socket);
        // The shared counter lets each tick continue where the last one stopped. The timer is a
        // child of the socket, so it goes away with the socket.
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [this, socket, sent] {
            if (*sent < body_.size())
                socket->write(body_.mid((*sent)++, 1));
        });
        timer->start(100);
        return;
    }
    case Mode::Redirect:
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + body_ +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        break;
    // Writes nothing and reaches the flush and disconnect below, so the client sees only the
    // close.
    case Mode::Hangup: break;
    case Mode::BadGzip:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: gzip\r\nConnection: close\r\n"
                      "Content-Length: " +
                      QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
        break;
    case Mode::NotFound:
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        break;
    case Mode::Truncated:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body_.size() * 2) + "\r\n\r\n" + body_);
        break;
    case Mode::Normal:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n"
                      "Content-Length: " + QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
        break;
    }
    socket->flush();
    socket->disconnectFromHost();
}

} // namespace cq::test
