#pragma once
// Requests to a running stand-in written byte for byte over a socket of their own, for tests that
// send what the client library would tidy (heads without bodies, half requests, connections that
// go), and the kernel's view of a connection, to wait until the stand-in has read what was sent.

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTest>

namespace zestiva::test {

// The stand-in's sample accounts, as its seed data makes them.
inline const QByteArray kDemoMobile = "9999999999";
inline const QByteArray kDemoPassword = "demo1234";
inline const QByteArray kStaffMobile = "8888888888";
inline const QByteArray kStaffPassword = "staff1234";
inline const QByteArray kManagerMobile = "7777777777";
inline const QByteArray kManagerPassword = "manager1234";

struct RawAnswer {
    int status = 0;  // 0: no answer
    QMap<QByteArray, QByteArray> headers;  // lower-case names
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// The token of a sign-in's answer ("" when it has none).
inline QByteArray tokenOf(const RawAnswer &a) { return a.json().value("token").toString().toUtf8(); }

// One connection written byte for byte; answers are read by their Content-Length, so several
// may come on one connection.
class RawClient {
public:
    // `from`: the client's own address (any of 127.0.0.0/8 reaches the stand-in), so that one
    // machine plays several clients.
    bool open(quint16 port, const QHostAddress &from = {}) {
        if (!from.isNull() && !m_socket.bind(from))
            return false;
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return m_socket.waitForConnected(5000);
    }
    void send(const QByteArray &bytes) {
        m_socket.write(bytes);
        m_socket.flush();
    }
    RawAnswer read(int ms = 10000) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            m_buffer += m_socket.readAll();
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end >= 0) {
                RawAnswer a;
                const QList<QByteArray> lines = m_buffer.left(end).split('\n');
                a.status = lines.value(0).mid(9, 3).toInt();
                for (const QByteArray &line : lines.mid(1)) {
                    const qsizetype colon = line.indexOf(':');
                    if (colon > 0)
                        a.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
                }
                const qsizetype length = a.headers.value("content-length").toLongLong();
                if (m_buffer.size() >= end + 4 + length) {
                    a.body = m_buffer.mid(end + 4, length);
                    m_buffer.remove(0, end + 4 + length);
                    return a;
                }
            }
            if (clock.elapsed() > ms ||
                (m_socket.state() != QAbstractSocket::ConnectedState && !m_socket.bytesAvailable()))
                return {};
            m_socket.waitForReadyRead(50);
        }
    }
    // Whether the stand-in ended the connection within `ms`.
    bool closedWithin(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (m_socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < ms) {
            m_socket.waitForReadyRead(50);
            m_buffer += m_socket.readAll();
        }
        return m_socket.state() != QAbstractSocket::ConnectedState;
    }
    QTcpSocket &socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};

inline QByteArray request(const QByteArray &operation, const QByteArray &json, const QByteArray &token = {},
                          const QByteArray &extraHeaders = {}) {
    QByteArray r = "POST /api/" + operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!token.isEmpty())
        r += "Authorization: Bearer " + token + "\r\n";
    return r + extraHeaders + "Content-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json;
}

inline QByteArray signInRequest(const QByteArray &mobile, const QByteArray &password) {
    return request("login", "{\"email\":\"" + mobile + "\",\"password\":\"" + password + "\"}");
}

// One request on a connection of its own, its answer awaited up to `ms`.
inline RawAnswer exchange(quint16 port, const QByteArray &bytes, int ms = 10000) {
    RawClient c;
    if (!c.open(port))
        return {};
    c.send(bytes);
    return c.read(ms);
}

inline RawAnswer signIn(quint16 port, const QByteArray &mobile, const QByteArray &password,
                        const QHostAddress &from = {}) {
    RawClient c;
    if (!c.open(port, from))
        return {};
    c.send(signInRequest(mobile, password));
    return c.read();
}

// The kernel's view of one end of a TCP connection over IPv4 (Linux, /proc/net/tcp): its state
// and the bytes queued to send and not yet read. Lets a test wait until the stand-in has read
// what a client sent, or let go of a connection the client closed, instead of guessing a time.
struct TcpEnd {
    bool found = false;
    int state = 0;  // 1 established, 8 close-wait (the other end closed, this one not yet)
    qint64 unsent = 0;
    qint64 unread = 0;
};

inline QByteArray procAddress(const QHostAddress &address, quint16 port) {
    const quint32 ip = address.toIPv4Address();
    const quint32 stored = (ip >> 24) | ((ip >> 8) & 0xff00u) | ((ip << 8) & 0xff0000u) | (ip << 24);
    return QByteArray::number(stored, 16).rightJustified(8, '0').toUpper() + ':' +
           QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
}

inline TcpEnd tcpEnd(const QHostAddress &local, quint16 localPort, const QHostAddress &remote, quint16 remotePort) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray here = procAddress(local, localPort);
    const QByteArray there = procAddress(remote, remotePort);
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 5 || f[1] != here || f[2] != there)
            continue;
        const QList<QByteArray> queues = f[4].split(':');
        return {true, f[3].toInt(nullptr, 16), queues.value(0).toLongLong(nullptr, 16),
                queues.value(1).toLongLong(nullptr, 16)};
    }
    return {};
}

// Whether the stand-in has read everything `client` wrote.
inline bool standinHasRead(QTcpSocket &client) {
    if (client.bytesToWrite() > 0)
        return false;
    const TcpEnd mine = tcpEnd(client.localAddress(), client.localPort(), client.peerAddress(), client.peerPort());
    const TcpEnd theirs = tcpEnd(client.peerAddress(), client.peerPort(), client.localAddress(), client.localPort());
    return mine.found && theirs.found && mine.unsent == 0 && theirs.unread == 0;
}

// How many connections on `port` the stand-in still holds open (those closed by their client
// count until the stand-in has closed its end too).
inline int connectionsHeld(quint16 port) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray standin = procAddress(QHostAddress::LocalHost, port);
    int held = 0;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 3 && f[1] == standin && (f[3] == "01" || f[3] == "08"))
            ++held;
    }
    return held;
}

// A square PNG of noise, which does not compress: about three bytes a pixel.
inline QByteArray noisePng(int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, noise.generate() | 0xff000000u);
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return {};
    return png;
}

// The multipart body (boundary "b") of a profile picture change.
inline QByteArray profilePictureBody(const QByteArray &userId, const QByteArray &png) {
    return "--b\r\nContent-Disposition: form-data; name=\"user_id\"\r\n\r\n" + userId +
           "\r\n--b\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"me.png\"\r\n"
           "Content-Type: application/octet-stream\r\n\r\n" +
           png + "\r\n--b--\r\n";
}

// A refusal: the status asked for and {"status": false, "message": "..."}.
inline void checkRefusal(const RawAnswer &a, int status) {
    QCOMPARE(a.status, status);
    QCOMPARE(a.json().value("status"), QJsonValue(false));
    QVERIFY2(!a.json().value("message").toString().isEmpty(), a.body.constData());
}

}  // namespace zestiva::test
