// Load figures of the stand-in service, measured against one stand-in binary that this program
// starts on 127.0.0.1 with a throwaway data folder:
//   load N     N clients each sign in, then send operations in a closed loop for the window;
//              requests/s over the window, p50/p99 of operations and of sign-ins
//   ops N      the same, the clients signed in before the window opens
//   mixed N    N clients signed in before the window, each sending in a closed loop three reads
//              (the first page of customers) and then a write (a new customer); the reads' and
//              the writes' p50/p99, so that reads waiting behind writes show
//   flood      20 clients send wrong passwords in a closed loop while one signed-in client
//              sends operations; that client's p50/p99/max
//   body:length, body:chunked   one 500 MB request body; the stand-in's peak memory
//   held N     N connections that send half a request and stop; the stand-in's open files and
//              memory a second later
//   slow N     N signed-in connections each sending a 15 MiB body slowly (a piece, then a pause);
//              the stand-in's peak memory, its memory after, and how the requests were answered
// Every load is bounded in count and time. Usage:
//   bench_standin_load --standin PATH [--window-ms 10000] [--scenario load:50,load:200,flood,body:length,body:chunked,held:5000]
// (mixed:50,mixed:200 for reads beside writes)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QByteArray kMobile = "9999999999";
const QByteArray kPassword = "demo1234";

quint16 g_port = 0;

// The figures of one run of one scenario, by name; printed as a line and gathered for medians.
using Figures = QList<QPair<QString, double>>;

QByteArray post(const QByteArray &operation, const QByteArray &json, const QByteArray &token = {}) {
    QByteArray r = "POST /api/" + operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!token.isEmpty())
        r += "Authorization: Bearer " + token + "\r\n";
    r += "Content-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json;
    return r;
}

QByteArray loginRequest(const QByteArray &password) {
    return post("login", "{\"email\":\"" + kMobile + "\",\"password\":\"" + password + "\"}");
}

// One keep-alive connection that sends a request, reads the answer (by its Content-Length) and
// calls back with the status, the body and the time it took.
class Connection : public QObject {
public:
    using Done = std::function<void(int status, const QByteArray &body, qint64 us)>;

    void send(const QByteArray &request, Done done) {
        m_done = std::move(done);
        m_request = request;
        m_buffer.clear();
        m_clock.start();
        if (m_socket.state() == QAbstractSocket::ConnectedState) {
            m_socket.write(m_request);
            return;
        }
        m_socket.abort();
        m_socket.connectToHost(QHostAddress::LocalHost, g_port);
    }

    Connection() {
        connect(&m_socket, &QTcpSocket::connected, this, [this] { m_socket.write(m_request); });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { onRead(); });
        connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_done)
                finish(0, {});
        });
    }

private:
    void onRead() {
        m_buffer += m_socket.readAll();
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = m_buffer.left(end);
        static const QRegularExpression length(QStringLiteral("(?i)\r\ncontent-length:\\s*(\\d+)"));
        const auto m = length.match(QString::fromLatin1(head));
        const qsizetype bodyLength = m.hasMatch() ? m.captured(1).toLongLong() : 0;
        if (m_buffer.size() < end + 4 + bodyLength)
            return;
        const int status = head.mid(9, 3).toInt();
        const QByteArray body = m_buffer.mid(end + 4, bodyLength);
        finish(status, body);
    }
    void finish(int status, const QByteArray &body) {
        auto done = std::move(m_done);
        m_done = nullptr;
        done(status, body, m_clock.nsecsElapsed() / 1000);
    }

    QTcpSocket m_socket;
    QByteArray m_request;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
    Done m_done;
};

struct Samples {
    QMutex mutex;
    std::vector<qint64> operations, signIns, writes;
    std::atomic<qint64> inWindow{0};
    std::atomic<int> statuses[600] = {};
    void add(std::vector<qint64> &into, qint64 us) {
        QMutexLocker lock(&mutex);
        into.push_back(us);
    }
};

// In milliseconds; an empty set (nothing answered in the window) gives `none`.
double percentile(std::vector<qint64> v, double p, double none = 0) {
    if (v.empty())
        return none;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size())));
    return double(v[i]) / 1000.0;
}

// "p50 12.3 ms p99 45.6 ms" of a set of samples.
QByteArray spread(const std::vector<qint64> &v) {
    return QStringLiteral("p50 %1 ms p99 %2 ms")
        .arg(percentile(v, 0.5), 7, 'f', 1)
        .arg(percentile(v, 0.99), 8, 'f', 1)
        .toLatin1();
}

// Runs `clients` closed-loop clients spread over a few threads until `windowMs` passed and
// every client stopped; `step` decides each client's next request from its last answer.
struct ClientScript {
    // The first request of a client, and the next one after an answer (empty: the client stops).
    std::function<QByteArray(int client)> first;
    std::function<QByteArray(int client, int status, const QByteArray &body)> next;
    std::function<void(int client, const QByteArray &request, int status, qint64 us, bool inWindow)> record;
};

void runClients(int clients, int windowMs, const ClientScript &script) {
    const int threads = std::min(4, clients);
    std::vector<std::unique_ptr<QThread>> pool;
    QElapsedTimer window;
    window.start();
    for (int t = 0; t < threads; ++t) {
        pool.push_back(std::unique_ptr<QThread>(QThread::create([=, &script, &window] {
            std::vector<std::unique_ptr<Connection>> conns;
            int running = 0;
            QEventLoop loop;
            std::function<void(int, Connection *, QByteArray)> sendNext;
            sendNext = [&](int client, Connection *c, QByteArray request) {
                if (request.isEmpty() || window.elapsed() >= windowMs) {
                    if (--running == 0)
                        loop.quit();
                    return;
                }
                c->send(request, [&, client, c, request](int status, const QByteArray &body, qint64 us) {
                    script.record(client, request, status, us, window.elapsed() <= windowMs);
                    sendNext(client, c, script.next(client, status, body));
                });
            };
            for (int client = t; client < clients; client += threads) {
                conns.push_back(std::make_unique<Connection>());
                ++running;
            }
            int index = 0;
            for (int client = t; client < clients; client += threads, ++index)
                sendNext(client, conns[size_t(index)].get(), script.first(client));
            // Answers still on their way after the window are waited for, within a bound.
            QTimer::singleShot(windowMs + 120000, &loop, &QEventLoop::quit);
            if (running > 0)
                loop.exec();
        })));
        pool.back()->start();
    }
    for (auto &t : pool)
        t->wait();
}

QByteArray tokenOf(const QByteArray &body) {
    return QJsonDocument::fromJson(body).object().value(QStringLiteral("token")).toString().toUtf8();
}

qint64 procValue(qint64 pid, const char *key) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int openFiles(qint64 pid) {
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

// Signs `clients` clients in, before a window opens; their tokens, by client.
std::vector<QByteArray> signInAll(int clients) {
    std::vector<QByteArray> tokens(static_cast<size_t>(clients), QByteArray());
    ClientScript signIn;
    signIn.first = [](int) { return loginRequest(kPassword); };
    signIn.next = [&](int client, int status, const QByteArray &body) {
        if (status != 200)
            return loginRequest(kPassword);
        tokens[size_t(client)] = tokenOf(body);
        return QByteArray();
    };
    signIn.record = [](int, const QByteArray &, int, qint64, bool) {};
    runClients(clients, 120000, signIn);
    return tokens;
}

// The statuses other than 200, as " 503x12 ..."; " none" when there were none.
QByteArray otherStatuses(const Samples &s) {
    QByteArray other;
    for (int st = 0; st < 600; ++st)
        if (s.statuses[st] && st != 200)
            other += " " + QByteArray::number(st) + "x" + QByteArray::number(s.statuses[st].load());
    return other.isEmpty() ? QByteArray(" none") : other;
}

// A record step: every answer's status and whether it came in the window are counted, and its
// time goes into the list of samples that `into` picks for its request.
std::function<void(int, const QByteArray &, int, qint64, bool)> recordInto(
    Samples &s, std::function<std::vector<qint64> &(const QByteArray &request)> into) {
    return [&s, into](int, const QByteArray &request, int status, qint64 us, bool inWindow) {
        s.statuses[std::clamp(status, 0, 599)]++;
        if (inWindow)
            s.inWindow++;
        s.add(into(request), us);
    };
}

// `signedInBefore`: the clients sign in before the window opens, so it holds operations only.
Figures scenarioLoad(int clients, int windowMs, bool signedInBefore) {
    Samples s;
    std::vector<QByteArray> tokens =
        signedInBefore ? signInAll(clients) : std::vector<QByteArray>(static_cast<size_t>(clients), QByteArray());
    ClientScript script;
    script.first = [&](int client) {
        return tokens[size_t(client)].isEmpty() ? loginRequest(kPassword)
                                                : post("dashboarddetails", "{}", tokens[size_t(client)]);
    };
    script.next = [&](int client, int status, const QByteArray &body) -> QByteArray {
        QByteArray &token = tokens[size_t(client)];
        if (token.isEmpty()) {
            if (status != 200)
                return loginRequest(kPassword);
            token = tokenOf(body);
        }
        return post("dashboarddetails", "{}", token);
    };
    script.record = recordInto(s, [&s](const QByteArray &request) -> std::vector<qint64> & {
        return request.startsWith("POST /api/login") ? s.signIns : s.operations;
    });
    runClients(clients, windowMs, script);
    std::printf("    %s %3d clients: %7.0f requests/s | operations %s | sign-ins %s | other statuses:%s\n",
                signedInBefore ? "operations" : "load      ", clients, double(s.inWindow) * 1000.0 / windowMs,
                spread(s.operations).constData(), spread(s.signIns).constData(), otherStatuses(s).constData());
    // Operations that never came in the window count as the window's length (a lower bound).
    Figures f{{QStringLiteral("requests/s"), double(s.inWindow) * 1000.0 / windowMs},
              {QStringLiteral("operations p99 ms"), percentile(s.operations, 0.99, windowMs)}};
    if (!signedInBefore)
        f.append({QStringLiteral("sign-ins p99 ms"), percentile(s.signIns, 0.99)});
    return f;
}

Figures scenarioMixed(int clients, int windowMs) {
    const std::vector<QByteArray> tokens = signInAll(clients);
    std::vector<int> sent(static_cast<size_t>(clients), 0);
    Samples s;
    ClientScript script;
    script.first = [&](int client) {
        const int n = sent[size_t(client)]++;
        const QByteArray &token = tokens[size_t(client)];
        if (n % 4 == 3)
            return post("addcustomer",
                        "{\"name_eng\":\"Load " + QByteArray::number(client) + "-" + QByteArray::number(n) +
                            "\",\"city\":\"Surat\",\"contact\":\"9811122233\"}",
                        token);
        return post("getallcustomer", "{\"page\":\"1\"}", token);
    };
    script.next = [&](int client, int, const QByteArray &) { return script.first(client); };
    script.record = recordInto(s, [&s](const QByteArray &request) -> std::vector<qint64> & {
        return request.startsWith("POST /api/addcustomer") ? s.writes : s.operations;
    });
    runClients(clients, windowMs, script);
    std::printf("    mixed %3d clients: %7.0f requests/s | reads %s | writes %s | other statuses:%s\n", clients,
                double(s.inWindow) * 1000.0 / windowMs, spread(s.operations).constData(), spread(s.writes).constData(),
                otherStatuses(s).constData());
    return {{QStringLiteral("requests/s"), double(s.inWindow) * 1000.0 / windowMs},
            {QStringLiteral("reads p50 ms"), percentile(s.operations, 0.5, windowMs)},
            {QStringLiteral("reads p99 ms"), percentile(s.operations, 0.99, windowMs)},
            {QStringLiteral("writes p99 ms"), percentile(s.writes, 0.99, windowMs)}};
}

Figures scenarioFlood(int windowMs) {
    // The signed-in client's token is taken before the flood starts.
    QByteArray token;
    {
        ClientScript one;
        one.first = [](int) { return loginRequest(kPassword); };
        one.next = [&](int, int, const QByteArray &body) {
            token = tokenOf(body);
            return QByteArray();
        };
        one.record = [](int, const QByteArray &, int, qint64, bool) {};
        runClients(1, 60000, one);
    }
    Samples s;
    constexpr int kFlooders = 20;
    ClientScript script;
    script.first = [&](int client) {
        return client == kFlooders ? post("dashboarddetails", "{}", token) : loginRequest("wrong-password");
    };
    script.next = [&](int client, int, const QByteArray &) { return script.first(client); };
    script.record = [&](int client, const QByteArray &, int status, qint64 us, bool inWindow) {
        if (!inWindow)
            return;
        if (client == kFlooders)
            s.add(s.operations, us);
        else
            s.statuses[std::clamp(status, 0, 599)]++;
    };
    runClients(kFlooders + 1, windowMs, script);
    QByteArray flood;
    for (int st = 0; st < 600; ++st)
        if (s.statuses[st])
            flood += " " + QByteArray::number(st) + "x" + QByteArray::number(s.statuses[st].load());
    std::printf(
        "    flood of %d wrong-password clients: signed-in client %zu requests, p50 %.1f ms p99 %.1f ms "
        "max %.1f ms | flood answers:%s\n",
        kFlooders, s.operations.size(), percentile(s.operations, 0.5), percentile(s.operations, 0.99),
        percentile(s.operations, 1.0), flood.constData());
    return {{QStringLiteral("signed-in p99 ms"), percentile(s.operations, 0.99, windowMs)},
            {QStringLiteral("signed-in requests"), double(s.operations.size())}};
}

// Sends one body of `total` bytes (chunked or with its length) as fast as the stand-in takes it;
// returns the answer's status line (or why there was none).
QByteArray sendBigBody(qint64 total, bool chunked) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, g_port);
    if (!socket.waitForConnected(5000))
        return "no connection";
    QByteArray head = "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    head += chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                    : "Content-Length: " + QByteArray::number(total) + "\r\n";
    socket.write(head + "\r\n");
    const QByteArray block(1 << 20, 'x');
    QByteArray answer;
    qint64 sent = 0;
    QElapsedTimer clock;
    clock.start();
    while (sent < total && socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 120000) {
        if (socket.bytesToWrite() < 4 * block.size()) {
            if (chunked)
                socket.write(QByteArray::number(block.size(), 16) + "\r\n" + block + "\r\n");
            else
                socket.write(block);
            sent += block.size();
        }
        socket.waitForBytesWritten(100);
        if (socket.bytesAvailable())
            answer += socket.readAll();
        if (answer.contains("\r\n"))
            break;
    }
    if (chunked && sent >= total)
        socket.write("0\r\n\r\n");
    while (!answer.contains("\r\n") && socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 180000) {
        socket.waitForReadyRead(200);
        answer += socket.readAll();
    }
    answer += socket.readAll();
    const QByteArray line = answer.left(answer.indexOf("\r\n"));
    return (line.isEmpty() ? QByteArray("no answer") : line) + " after " + QByteArray::number(sent >> 20) + " MB sent";
}

Figures scenarioBody(qint64 pid, bool chunked) {
    constexpr qint64 kTotal = 500LL << 20;
    const qint64 before = procValue(pid, "VmHWM:");
    const QByteArray status = sendBigBody(kTotal, chunked);
    QThread::msleep(300);
    const qint64 peak = procValue(pid, "VmHWM:");
    std::printf("    500 MB body %-13s: %s | stand-in peak memory %lld MB -> %lld MB (growth %lld MB)\n",
                chunked ? "(chunked)" : "(with length)", status.constData(), before >> 10, peak >> 10,
                (peak - before) >> 10);
    return {{QStringLiteral("peak memory growth MB"), double((peak - before) >> 10)}};
}

Figures scenarioHeld(qint64 pid, int count) {
    std::vector<std::unique_ptr<QTcpSocket>> held;
    const qint64 rssBefore = procValue(pid, "VmRSS:");
    const int filesBefore = openFiles(pid);
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, g_port);
        held.push_back(std::move(s));
        if (i % 100 == 99)
            QCoreApplication::processEvents();
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (auto &s : held)
            if (s->state() == QAbstractSocket::ConnectedState && s->property("sent").isNull()) {
                s->write("POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
                s->setProperty("sent", true);
            }
    }
    int open = 0;
    for (auto &s : held)
        open += s->state() == QAbstractSocket::ConnectedState;
    const int files = openFiles(pid);
    const qint64 rss = procValue(pid, "VmRSS:");
    std::printf(
        "    %d held half requests after 3 s: stand-in open files %d -> %d, memory %lld MB -> %lld MB, "
        "connections still open on the client side %d\n",
        count, filesBefore, files, rssBefore >> 10, rss >> 10, open);
    return {{QStringLiteral("open files"), double(files)},
            {QStringLiteral("memory growth MB"), double((rss - rssBefore) >> 10)}};
}

Figures scenarioSlowBodies(qint64 pid, int count) {
    constexpr qint64 kBody = 15LL << 20;
    constexpr qint64 kPiece = 512 << 10;
    const qint64 before = procValue(pid, "VmHWM:");
    // One signed-in token for every connection.
    QByteArray token;
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, g_port);
        s.waitForConnected(5000);
        s.write(post("login", "{\"email\":\"" + kMobile + "\",\"password\":\"" + kPassword + "\"}"));
        QByteArray answer;
        while (!answer.contains("token") && s.waitForReadyRead(5000))
            answer += s.readAll();
        token = QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4))
                    .object()
                    .value("token")
                    .toString()
                    .toUtf8();
    }
    // A field the operation does not read: the cost is the body's, not the operation's work.
    const QByteArray body = "{\"page\":\"1\",\"note\":\"" + QByteArray(kBody - 22, 'a') + "\"}";
    const QByteArray request = post("getallcustomer", body, token);
    const qsizetype headSize = request.size() - body.size();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<qint64> sent(count, 0);
    std::vector<QByteArray> answers(count);
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, g_port);
        s->waitForConnected(5000);
        s->write(request.left(headSize));
        sent[i] = headSize;
        sockets.push_back(std::move(s));
    }
    QElapsedTimer clock;
    clock.start();
    qint64 peak = before;
    for (bool more = true; more && clock.elapsed() < 90000;) {
        more = false;
        for (int i = 0; i < count; ++i) {
            QTcpSocket &s = *sockets[i];
            answers[i] += s.readAll();
            if (s.state() != QAbstractSocket::ConnectedState || !answers[i].isEmpty() || sent[i] >= request.size())
                continue;
            more = true;
            if (s.bytesToWrite() < kPiece) {
                s.write(request.mid(sent[i], kPiece));
                sent[i] += std::min<qint64>(kPiece, request.size() - sent[i]);
            }
        }
        // The pause of a slow client.
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        peak = std::max(peak, procValue(pid, "VmHWM:"));
    }
    for (int i = 0; i < count; ++i) {
        while (answers[i].indexOf("\r\n") < 0 && sockets[i]->state() == QAbstractSocket::ConnectedState &&
               sockets[i]->waitForReadyRead(2000))
            answers[i] += sockets[i]->readAll();
    }
    QMap<QByteArray, int> statuses;
    for (const QByteArray &a : answers)
        ++statuses[a.isEmpty() ? QByteArray("none") : a.mid(9, 3)];
    sockets.clear();
    QThread::msleep(1000);
    peak = std::max(peak, procValue(pid, "VmHWM:"));
    const qint64 after = procValue(pid, "VmRSS:");
    QByteArray told;
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
        told += it.key() + " x" + QByteArray::number(it.value()) + " ";
    std::printf(
        "    %d slow 15 MiB bodies: answers %s| stand-in peak memory %lld MB -> %lld MB, %lld MB a second after\n",
        count, told.constData(), before >> 10, peak >> 10, after >> 10);
    return {{QStringLiteral("peak memory MB"), double(peak >> 10)},
            {QStringLiteral("memory after MB"), double(after >> 10)}};
}

Figures runScenario(const QString &binary, const QString &scenario, const QStringList &extra, int windowMs) {
    // Each run gets a fresh stand-in, so that one does not lock out or slow the next.
    QTemporaryDir data;
    QProcess process;
    process.setProgram(binary);
    process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                                     data.path(), QStringLiteral("--quiet")} +
                         extra);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(10000) || !process.waitForReadyRead(30000)) {
        std::fprintf(stderr, "the stand-in %s did not start\n", qPrintable(binary));
        return {};
    }
    g_port = quint16(QString::fromUtf8(process.readLine()).section(QLatin1Char(' '), 2).trimmed().toUInt());
    const QString name = scenario.section(QLatin1Char(':'), 0, 0);
    const QString arg = scenario.section(QLatin1Char(':'), 1);
    Figures f;
    if (name == QLatin1String("load") || name == QLatin1String("ops"))
        f = scenarioLoad(arg.toInt(), windowMs, name == QLatin1String("ops"));
    else if (name == QLatin1String("mixed"))
        f = scenarioMixed(arg.toInt(), windowMs);
    else if (name == QLatin1String("flood"))
        f = scenarioFlood(windowMs);
    else if (name == QLatin1String("body"))
        f = scenarioBody(process.processId(), arg == QLatin1String("chunked"));
    else if (name == QLatin1String("held"))
        f = scenarioHeld(process.processId(), arg.toInt());
    else if (name == QLatin1String("slow"))
        f = scenarioSlowBodies(process.processId(), arg.toInt());
    std::fflush(stdout);
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(5000);
    return f;
}

double median(QList<double> v) {
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString standin, baseline;
    QStringList extra;
    int windowMs = 10000;
    int repeats = 1;
    QStringList scenarios{QStringLiteral("load:50"),     QStringLiteral("load:200"),     QStringLiteral("flood"),
                          QStringLiteral("body:length"), QStringLiteral("body:chunked"), QStringLiteral("held:5000")};
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--standin"))
            standin = args[i + 1];
        else if (args[i] == QLatin1String("--baseline"))
            baseline = args[i + 1];
        else if (args[i] == QLatin1String("--window-ms"))
            windowMs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--repeat"))
            repeats = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--scenario"))
            scenarios = args[i + 1].split(QLatin1Char(','));
        else if (args[i] == QLatin1String("--standin-arg"))
            extra << args[i + 1];
    }
    if (standin.isEmpty()) {
        std::fprintf(stderr,
                     "usage: %s --standin PATH [--baseline PATH] [--repeat N] [--window-ms MS] [--scenario a,b]\n"
                     "          [--standin-arg X]   (an argument for the measured stand-in, not the baseline)\n",
                     argv[0]);
        return 2;
    }
    // The binaries take turns, so that the load of the machine falls on both alike.
    QList<QPair<QString, QString>> binaries;
    if (!baseline.isEmpty())
        binaries.append({QStringLiteral("baseline"), baseline});
    binaries.append({QStringLiteral("measured"), standin});
    QMap<QString, QMap<QString, QList<double>>> gathered;  // scenario -> figure -> values, by binary
    for (int r = 0; r < repeats; ++r) {
        for (const QString &scenario : scenarios) {
            for (const auto &[label, binary] : binaries) {
                std::printf("[%d/%d] %s %s\n", r + 1, repeats, qPrintable(label), qPrintable(scenario));
                const Figures f =
                    runScenario(binary, scenario, label == QLatin1String("measured") ? extra : QStringList(), windowMs);
                for (const auto &[figure, value] : f)
                    gathered[scenario][label + QLatin1Char('\t') + figure].append(value);
            }
        }
    }
    std::printf("\nmedians of %d run(s), window %d ms:\n", repeats, windowMs);
    for (const QString &scenario : scenarios) {
        const auto &figs = gathered[scenario];
        QStringList names;
        for (auto it = figs.begin(); it != figs.end(); ++it) {
            const QString figure = it.key().section(QLatin1Char('\t'), 1);
            if (!names.contains(figure))
                names << figure;
        }
        for (const QString &figure : names) {
            const double measured = median(figs.value(QStringLiteral("measured\t") + figure));
            if (baseline.isEmpty()) {
                std::printf("  %-14s %-24s %10.1f\n", qPrintable(scenario), qPrintable(figure), measured);
                continue;
            }
            const double base = median(figs.value(QStringLiteral("baseline\t") + figure));
            std::printf("  %-14s %-24s baseline %10.1f  measured %10.1f  ratio %6.2f\n", qPrintable(scenario),
                        qPrintable(figure), base, measured, base != 0 ? measured / base : 0.0);
        }
    }
    return 0;
}
