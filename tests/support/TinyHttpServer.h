#pragma once
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QUrl>

namespace cq::test {

// An HTTP responder on 127.0.0.1 for the import tests. Every request gets the
// configured answer; the behaviour switches imitate broken mirrors.
class TinyHttpServer : public QObject {
public:
    enum class Mode {
        Normal,    // the body with its length
        Truncated, // announces more bytes than it sends, then closes
        Silent,    // accepts the connection and never answers
        NotFound,  // 404
        Forbidden, // 403 with an HTML page, as anti-bot walls answer
        Trickle,   // the body one byte every 100 ms: never silent, never done
        Redirect,  // 302 to the address the body holds
        Hangup,    // closes the connection without a word
        BadGzip,   // announces a gzip body and sends the body as it is
    };

    TinyHttpServer();
    void serve(QByteArray body, Mode mode = Mode::Normal);
    // Request n gets body n (the last one again once they run out), as pages of an answer do.
    void servePages(QList<QByteArray> bodies);
    QUrl url(const QString& path = QStringLiteral("/SSQhistory.txt")) const;
    int requests() const { return requests_; }
    QByteArray lastRequestTarget() const { return lastTarget_; }

private:
    void answer(class QTcpSocket* socket);

    QTcpServer server_;
    QByteArray body_;
    QList<QByteArray> pages_;
    Mode mode_ = Mode::Normal;
    int requests_ = 0;
    QByteArray lastTarget_;
};

} // namespace cq::test
