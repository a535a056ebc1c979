// The main client's retry policy, time-outs, failure kinds and bodies, and the plain interface.

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/settings.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "services/picture_check.h"
#include "services/picture_download.h"
#include "support/captures.h"
#include "support/client_probes.h"
#include "support/fake_service.h"
#include "support/request_limits.h"
#include "support/test_env.h"

#include <QJsonDocument>
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QSemaphore>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QTest>
#include <QCoroTimer>
#include <atomic>
#include <unistd.h>

Q_DECLARE_METATYPE(zestiva::test::CannedAnswer)

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Runs one POST on a client and gives back either the answer or the failure. The request is a
// read unless the options say otherwise (the retry table applies in full).
struct Outcome {
    std::optional<DioResponse> response;
    std::optional<DioException> failure;
};

Outcome postOn(DioClient &client, const QString &url, RequestBody body = RequestBody::map({{"a", 1}}),
               std::optional<DioOptions> given = std::nullopt) {
    DioOptions options = given.value_or(DioOptions());
    if (!given)
        options.changesData = false;
    Outcome out;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            out.response = co_await client.post(url, body, options);
        } catch (const DioException &e) {
            out.failure = e;
        }
    }());
    return out;
}

DioOptions headersOnly(const QByteArray &name, const QByteArray &value) {
    DioOptions options;
    options.headers = {{name, value}};
    options.changesData = false;
    return options;
}

CannedAnswer status(int code) { return FakeService::json(code, QJsonObject{{"status", code == 200}, {"code", code}}); }

// Writes the installation's settings file with `key` set to `value` (none when either is
// undefined or empty; an empty key removes the file) and reads it again.
bool configure(const QString &key, const QJsonValue &value) {
    QFile file(Settings::configPath());
    if (key.isEmpty()) {
        const bool removed = !file.exists() || file.remove();
        Settings::reload();
        return removed;
    }
    QJsonObject config;
    if (!value.isUndefined())
        config.insert(key, value);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(QJsonDocument(config).toJson());
    file.close();
    Settings::reload();
    return true;
}

// One request to `url` through the client a test row names: the main client ("main read",
// "main write"), the default client, one call of the plain interface ("plain form", "plain
// text", "plain multipart", "plain get", "plain head") or the picture check. A failure comes
// out as the client's own exception; false when the picture check gives no picture, else true.
QCoro::Task<bool> callThrough(QString client, QString url) {
    if (client.startsWith("main") || client == "default client") {
        DioOptions options;
        options.changesData = client == "main write";
        const RequestBody body = RequestBody::map(Fields().add("a", "1"));
        DioClient &dio = client == "default client" ? defaultClient() : DioClient::instance();
        co_await dio.post(url, body, options);
    } else if (client == "plain form") {
        co_await PlainHttp::postForm(url, Fields().add("a", "1"));
    } else if (client == "plain text") {
        co_await PlainHttp::postText(url, QByteArray("{}"));
    } else if (client == "plain multipart") {
        MultipartForm form;
        form.fields.add("a", "1");
        co_await PlainHttp::multipart(url, form);
    } else if (client == "plain get") {
        co_await PlainHttp::get(url);
    } else if (client == "plain head") {
        co_await PlainHttp::head(url);
    } else if (client == "picture check") {
        const std::optional<QString> picture = co_await checkedPicture(url);
        co_return picture.has_value();
    } else if (client == "picture download") {
        // The download's answer comes to a callback: an empty picture is the failure.
        QObject owner;
        std::optional<QByteArray> got;
        downloadPicture(QUrl(url), &owner, [&got](const QByteArray &bytes) { got = bytes; });
        while (!got)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        if (got->isEmpty())
            throw TransportError(QStringLiteral("no picture: larger than its limit, or past its deadline"));
    } else {
        qFatal("no client named %s", qPrintable(client));
    }
    co_return true;
}

// The resident size of this process, in bytes.
qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// A service in a thread of its own that answers each request with a chunked answer of no
// announced length, written as fast as the connection takes it, until `total` bytes went out or
// the client hung up; meanwhile it notes the largest resident size of the process.
class FloodingService : public QThread {
public:
    explicit FloodingService(qint64 total) : m_total(total) {
        start();
        m_listening.acquire();
    }
    ~FloodingService() override {
        requestInterruption();
        wait();
    }
    quint16 port() const { return m_port; }
    qint64 sent() const { return m_sent; }
    qint64 peakResident() const { return m_peak; }

protected:
    void run() override {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        m_listening.release();
        constexpr int kChunk = 64 * 1024;
        const QByteArray chunk = QByteArray::number(kChunk, 16) + "\r\n" + QByteArray(kChunk, ' ') + "\r\n";
        while (!isInterruptionRequested()) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> client(server.nextPendingConnection());
            QByteArray head;
            while (!head.contains("\r\n\r\n") && client->waitForReadyRead(2000))
                head += client->readAll();
            client->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
            qint64 sent = 0;
            while (sent < m_total && client->state() == QAbstractSocket::ConnectedState && !isInterruptionRequested()) {
                client->write(chunk);
                sent += kChunk;
                while (client->bytesToWrite() > 4 * kChunk && client->waitForBytesWritten(5000)) {
                }
                if (client->bytesToWrite() > 4 * kChunk)
                    break;  // the client stopped reading
                if ((sent / kChunk) % 8 == 0)
                    m_peak = std::max<qint64>(m_peak, residentBytes());
                m_sent = sent;
            }
            client->abort();
        }
    }

private:
    const qint64 m_total;
    QSemaphore m_listening;
    std::atomic<quint16> m_port = 0;
    std::atomic<qint64> m_sent = 0;
    std::atomic<qint64> m_peak = 0;
};

// When the interface thread is kept from reading during a flood.
enum class Busy { never, whileHandedOver, onceStarted, onceRedirected };

}  // namespace

class TestDioClient : public QObject {
    Q_OBJECT

private slots:
    void init() {
        resetState();
        m_service.clear();
        QVERIFY(m_service.port() || m_service.start());
    }

    void retryTable_data() {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("finalStatus");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QStringList>("waits");
        QTest::newRow("503 x3 then 200") << QList<int>{503, 503, 503, 200} << 4 << 200 << true
                                         << QStringList{"1000 ms", "2000 ms", "4000 ms"};
        QTest::newRow("503 x4 fails with the fourth")
            << QList<int>{503, 503, 503, 503} << 4 << 503 << false << QStringList{"1000 ms", "2000 ms", "4000 ms"};
        QTest::newRow("500 then 200") << QList<int>{500, 200} << 2 << 200 << true << QStringList{"1000 ms"};
        QTest::newRow("401 at once") << QList<int>{401, 200} << 1 << 401 << false << QStringList{};
        QTest::newRow("404 at once") << QList<int>{404, 200} << 1 << 404 << false << QStringList{};
        QTest::newRow("422 at once") << QList<int>{422, 200} << 1 << 422 << false << QStringList{};
        QTest::newRow("302 at once") << QList<int>{302, 200} << 1 << 302 << false << QStringList{};
    }

    void retryTable() {
        QFETCH(QList<int>, statuses);
        QFETCH(int, requests);
        QFETCH(int, finalStatus);
        QFETCH(bool, succeeds);
        QFETCH(QStringList, waits);
        for (int s : statuses)
            m_service.queue("/api/op", status(s));
        m_service.on("/api/op", status(299));  // sentinel: an extra attempt shows
        ConsoleCapture console;
        const Outcome out = postOn(DioClient::instance(), m_service.url("api/op"));
        QCOMPARE(m_service.count("/api/op"), requests);
        QCOMPARE(out.response.has_value(), succeeds);
        if (succeeds) {
            QCOMPARE(out.response->statusCode, finalStatus);
        } else {
            QCOMPARE(int(out.failure->type()), int(DioExceptionType::badResponse));
            QCOMPARE(out.failure->statusCode(), finalStatus);
            QCOMPARE(out.failure->response()->map().value("code").toInt(), finalStatus);
        }
        QCOMPARE(console.lines().size(), waits.size());
        for (int i = 0; i < waits.size(); ++i) {
            QVERIFY2(console.lines()[i].contains(waits[i]), qPrintable(console.lines()[i]));
            QVERIFY(console.lines()[i].contains(QStringLiteral("/api/op")));
            QVERIFY(console.lines()[i].contains(QStringLiteral("%1/3").arg(i + 1)));
        }
    }

    void waitsGoThroughTheDelayFunction() {
        // With the delay scale at 1/100 the three waits take about 70 ms in all: unscaled they
        // would take 7 s.
        Clock::setDelayScale(0.01);
        for (int i = 0; i < 3; ++i)
            m_service.queue("/api/slow", status(503));
        m_service.on("/api/slow", status(200));
        QElapsedTimer t;
        t.start();
        const Outcome out = postOn(DioClient::instance(), m_service.url("api/slow"));
        QVERIFY(out.response);
        QVERIFY2(t.elapsed() >= 65, qPrintable(QString::number(t.elapsed())));
        QVERIFY2(t.elapsed() < 7000, qPrintable(QString::number(t.elapsed())));
    }

    void connectTimeoutAtEveryAttempt() {
        BlackholePort hole;
        DioClient client(DioConfig{150, 150, 150, {}, true});
        QElapsedTimer t;
        t.start();
        ConsoleCapture console;
        const Outcome out = postOn(client, hole.baseUrl() + "api/x");
        QVERIFY(out.failure);
        QCOMPARE(int(out.failure->type()), int(DioExceptionType::connectionTimeout));
        QCOMPARE(console.lines().size(), 3);
        QVERIFY(t.elapsed() >= 4 * 140);
    }

    void receiveTimeoutIsRetried() {
        m_service.on("/api/late", FakeService::json(200, {{"status", true}}, 400));
        DioClient client(DioConfig{2000, 2000, 100, {}, true});
        const Outcome out = postOn(client, m_service.url("api/late"));
        QVERIFY(out.failure);
        QCOMPARE(int(out.failure->type()), int(DioExceptionType::receiveTimeout));
        QCOMPARE(m_service.count("/api/late"), 4);
    }

    // A write is sent again only when it certainly did not reach the service; after a time-out
    // or a connection lost once it was sent, its outcome is unknown and it is not sent again.
    // Reads keep the retry table. The kind follows the catalogue's table by the address.
    void writesAreSentAgainOnlyWhenTheyCertainlyDidNotArrive_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("type");
        CannedAnswer stalled = FakeService::json(200, {{"status", true}}, 600);
        QTest::newRow("write, stalled after receiving")
            << "addcustomer" << stalled << 1 << int(DioExceptionType::receiveTimeout);
        QTest::newRow("write, dropped after receiving")
            << "updateevent" << FakeService::dropped() << 1 << int(DioExceptionType::connectionError);
        QTest::newRow("write, answered 503") << "deleteunit" << status(503) << 1 << int(DioExceptionType::badResponse);
        QTest::newRow("read, stalled") << "getallcustomer" << stalled << 4 << int(DioExceptionType::receiveTimeout);
        QTest::newRow("read, answered 503")
            << "getsingleevent" << status(503) << 4 << int(DioExceptionType::badResponse);
        QTest::newRow("sign-in, stalled") << "login" << stalled << 4 << int(DioExceptionType::receiveTimeout);
    }

    void writesAreSentAgainOnlyWhenTheyCertainlyDidNotArrive() {
        QFETCH(QString, operation);
        QFETCH(CannedAnswer, answer);
        QFETCH(int, requests);
        QFETCH(int, type);
        const QString path = "/api/" + ApiService::pathWord(operation);
        m_service.on(path, answer);
        DioClient client(DioConfig{2000, 2000, 150, {}, true});
        DioOptions byCatalogue;  // read or write as the catalogue says of the address
        const Outcome out = postOn(client, m_service.url(path.mid(1)), RequestBody::map({{"a", 1}}), byCatalogue);
        QVERIFY(out.failure);
        QVERIFY2(int(out.failure->type()) == type, qPrintable(out.failure->describe()));
        QVERIFY(!out.failure->notSent());
        // Nothing arrives late: the service saw exactly what was sent. (A retry would come after
        // a scaled back-off of a few tens of milliseconds; this waits for one a while longer.)
        QVERIFY(!QTest::qWaitFor([&] { return m_service.count(path) > requests; }, 300));
        QCOMPARE(m_service.count(path), requests);
    }

    void writesThatCertainlyDidNotArriveAreSentAgain_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("connection refused") << true;
        QTest::newRow("connection never opened (connect time-out)") << false;
    }

    void writesThatCertainlyDidNotArriveAreSentAgain() {
        QFETCH(bool, refused);
        std::unique_ptr<BlackholePort> hole;
        QString base;
        if (refused) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            base = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
        } else {
            hole = std::make_unique<BlackholePort>();
            base = hole->baseUrl();
        }
        DioClient client(DioConfig{150, 150, 150, {}, true});
        ConsoleCapture console;
        DioOptions write;
        write.changesData = true;
        const Outcome out = postOn(client, base + "api/addcustomer", RequestBody::map({{"a", 1}}), write);
        QVERIFY(out.failure);
        QVERIFY2(out.failure->notSent(), qPrintable(out.failure->describe()));
        QCOMPARE(console.lines().size(), 3);  // three retries, as for a read
    }

    void badAnswersFailWithTheirKind_data() {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("statusCode");
        QTest::newRow("JSON type, not JSON")
            << FakeService::text(200, "<html>oops", "application/json") << int(DioExceptionType::unknown) << 1 << 200;
        // A failing status is judged by the status, whatever its body is: a proxy's error page
        // under a JSON type is retried like any 5xx, and a 4xx fails at once as a bad answer.
        QTest::newRow("503 with an HTML page under a JSON type")
            << FakeService::text(503, "<html>Service Unavailable</html>", "application/json")
            << int(DioExceptionType::badResponse) << 4 << 503;
        QTest::newRow("404 with an HTML page under a JSON type")
            << FakeService::text(404, "<html>Not Found</html>", "application/json")
            << int(DioExceptionType::badResponse) << 1 << 404;
        CannedAnswer truncated = FakeService::json(200, {{"status", true}, {"pad", QString(400, 'x')}});
        truncated.truncate = true;
        QTest::newRow("truncated body") << truncated << int(DioExceptionType::connectionError) << 4 << 0;
        QTest::newRow("dropped connection")
            << FakeService::dropped() << int(DioExceptionType::connectionError) << 4 << 0;
    }

    void badAnswersFailWithTheirKind() {
        QFETCH(CannedAnswer, answer);
        QFETCH(int, type);
        QFETCH(int, requests);
        QFETCH(int, statusCode);
        m_service.on("/api/bad", answer);
        const Outcome out = postOn(DioClient::instance(), m_service.url("api/bad"));
        QVERIFY(out.failure);
        QVERIFY2(int(out.failure->type()) == type, qPrintable(out.failure->describe()));
        QCOMPARE(out.failure->statusCode(), statusCode);
        if (statusCode != 0)
            QCOMPARE(out.failure->response()->bytes, answer.body);
        // Qt itself may send a request once more when the connection drops before any answer.
        QVERIFY(m_service.count("/api/bad") >= requests);
        if (statusCode != 0)
            QCOMPARE(m_service.count("/api/bad"), requests);
    }

    // An answer past the size limit is refused as a bad answer, and its reading stops there:
    // whether it announces its length or streams without one.
    void answersOverTheSizeLimitAreRefused_data() {
        QTest::addColumn<bool>("announced");
        QTest::newRow("length announced") << true;
        QTest::newRow("streamed without a length") << false;
    }

    void answersOverTheSizeLimitAreRefused() {
        QFETCH(bool, announced);
        constexpr qint64 kLimit = 64 * 1024;
        constexpr qint64 kTotal = 32 * 1024 * 1024;
        qputenv("ZESTIVA_MAXANSWERBYTES", QByteArray::number(kLimit));
        // Sends a 32 MiB answer in 16 KiB blocks, a block each millisecond, while the client
        // stays; counts the connections and what was sent.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        int connections = 0;
        qint64 sent = 0;
        QTimer pace;
        pace.setInterval(1);
        QPointer<QTcpSocket> client;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            ++connections;
            client = server.nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, client, [&, announced] {
                client->readAll();
                if (pace.isActive())
                    return;
                client->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" +
                              (announced ? "Content-Length: " + QByteArray::number(kTotal) + "\r\n"
                                         : QByteArray("Connection: close\r\n")) +
                              "\r\n");
                pace.start();
            });
        });
        connect(&pace, &QTimer::timeout, this, [&] {
            if (!client || client->state() != QAbstractSocket::ConnectedState || sent >= kTotal) {
                pace.stop();
                return;
            }
            sent += client->write(QByteArray(16 * 1024, ' '));
        });
        const QString url = QString("http://127.0.0.1:%1/api/big").arg(server.serverPort());
        const Outcome out = postOn(DioClient::instance(), url);
        QVERIFY(out.failure);
        QCOMPARE(int(out.failure->type()), int(DioExceptionType::badResponse));
        QVERIFY2(out.failure->message().contains("larger than 65536 bytes"), qPrintable(out.failure->message()));
        QCOMPARE(connections, 1);  // not sent again
        QTRY_VERIFY(!client || client->state() != QAbstractSocket::ConnectedState);
        QVERIFY2(sent < kTotal / 2, qPrintable(QString::number(sent)));

        // The plain interface refuses it as a failed transport.
        pace.stop();
        sent = 0;
        bool raised = false;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await PlainHttp::get(url);
            } catch (const TransportError &e) {
                raised = e.message().contains("larger than");
            }
        }());
        QVERIFY(raised);
        qunsetenv("ZESTIVA_MAXANSWERBYTES");
    }

    // A GET is sent with an empty body so that its bound is in force before it starts: it still
    // goes out as a plain GET (no body, no content type, the caller's headers) and its whole
    // answer comes back, on the plain interface and the picture download alike.
    void aGetGoesOutWithoutABody_data() {
        QTest::addColumn<QString>("client");
        QTest::newRow("plain get") << "plain get";
        QTest::newRow("picture download") << "picture download";
    }
    void aGetGoesOutWithoutABody() {
        QFETCH(QString, client);
        const QByteArray picture = QByteArray(300 * 1024, 'p') + "end";
        m_service.on("/pictures/a.png", FakeService::file(picture, "image/png"));
        const QUrl url(m_service.url("pictures/a.png"));
        QByteArray got;
        if (client == "plain get") {
            got = QCoro::waitFor(PlainHttp::get(url.toString(), {{"X-Asked-By", "test"}})).body;
        } else {
            QObject owner;
            std::optional<QByteArray> answer;
            downloadPicture(url, &owner, [&answer](const QByteArray &bytes) { answer = bytes; });
            QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 20000);
            got = *answer;
        }
        QCOMPARE(got.size(), picture.size());
        QVERIFY(got == picture);
        const QList<RecordedRequest> seen = m_service.requests("/pictures/a.png");
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].method, QByteArray("GET"));
        QVERIFY(seen[0].body.isEmpty());
        QVERIFY(seen[0].header("Content-Type").isEmpty());
        if (client == "plain get")
            QCOMPARE(seen[0].header("X-Asked-By"), QByteArray("test"));
    }

    // An answer of no announced length that comes as fast as the connection allows is read as it
    // arrives: past the size limit it is cut off with no more than the limit (and one buffer)
    // held, and the deadline ends it on time, on the main client and the plain interface alike.
    // The bound holds where the bytes arrive, from the moment the request starts: with the
    // interface thread busy between handing the request over and the reader taking it (the flood
    // arriving before any reader of ours runs), on every client and method.
    void aFloodOfUnknownLengthIsBounded_data() {
        QTest::addColumn<QString>("client");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<QString>("failure");  // empty: an answer without a body may well succeed
        QTest::addColumn<Busy>("busy");
        constexpr qint64 kMiB = 1024 * 1024;
        for (const char *client : {"main read", "plain get"}) {
            QTest::addRow("%s, past the size limit", client)
                << QString::fromLatin1(client) << 16 * kMiB << 60000 << "larger than" << Busy::never;
            QTest::addRow("%s, past the deadline", client)
                << QString::fromLatin1(client) << 1024 * kMiB << 400 << "deadline" << Busy::never;
        }
        const struct {
            const char *client;
            const char *failure;
        } everyClient[] = {
            {"main read", "larger than"},  {"main write", "larger than"},      {"plain get", "larger than"},
            {"plain form", "larger than"}, {"plain multipart", "larger than"}, {"plain head", ""},
            {"picture check", ""},         {"picture download", "no picture"},
        };
        // The plain interface follows a redirect: the request starts again, to the flood.
        for (const char *client : {"plain get", "picture download"})
            QTest::addRow("%s, redirected, the interface thread busy once the redirect was followed", client)
                << QString::fromLatin1(client) << 16 * kMiB << 60000
                << QString::fromLatin1(client == QByteArray("plain get") ? "larger than" : "no picture")
                << Busy::onceRedirected;
        for (const auto &c : everyClient) {
            QTest::addRow("%s, the interface thread busy as the request is handed over", c.client)
                << QString::fromLatin1(c.client) << 16 * kMiB << 60000 << QString::fromLatin1(c.failure)
                << Busy::whileHandedOver;
            QTest::addRow("%s, the interface thread busy once the request started", c.client)
                << QString::fromLatin1(c.client) << 16 * kMiB << 60000 << QString::fromLatin1(c.failure)
                << Busy::onceStarted;
        }
    }
    void aFloodOfUnknownLengthIsBounded() {
        QFETCH(QString, client);
        QFETCH(qint64, limit);
        QFETCH(int, deadlineMs);
        QFETCH(QString, failure);
        QFETCH(Busy, busy);
        constexpr qint64 kTotal = 768LL * 1024 * 1024;
        qputenv("ZESTIVA_MAXANSWERBYTES", QByteArray::number(limit));
        ShortLimits limits(30000, deadlineMs);
        FloodingService flood(kTotal);
        QString url = QStringLiteral("http://127.0.0.1:%1/api/getallcustomer").arg(flood.port());
        if (busy == Busy::onceRedirected) {
            CannedAnswer moved = FakeService::text(302, {});
            moved.headers = {{"Location", url.toUtf8()}};
            m_service.on("/moved", moved);
            url = m_service.url("moved");
        }
        const qint64 residentBefore = residentBytes();
        std::optional<QString> failed;
        QElapsedTimer clock;
        clock.start();
        const auto call = [&]() -> QCoro::Task<> {
            try {
                co_await callThrough(client, url);
            } catch (const DioException &e) {
                failed = e.describe();
            } catch (const TransportError &e) {
                failed = e.message();
            }
        };
        // The interface thread does something else for a while right after the request was
        // handed to the network layer, before its read buffer size is given (as when a loaded
        // machine takes the thread away there); or it is held up by other work just after the
        // network layer started the request (a call queued behind the start, and so before
        // anything the reader queued itself): whatever arrives meanwhile must be held to the
        // bound too.
        std::optional<HandOverWatch> watch;
        if (busy == Busy::whileHandedOver)
            watch.emplace([] { QThread::msleep(1500); });
        if (busy == Busy::onceStarted)
            watch.emplace([] {
                QMetaObject::invokeMethod(
                    qApp, [] { QThread::msleep(1500); }, Qt::QueuedConnection);
            });
        // Held up just after the redirect was followed: a call queued behind the one that follows
        // it, which starts the request again.
        if (busy == Busy::onceRedirected)
            watch.emplace([] {
                for (QNetworkReply *reply : PlainHttp::network()->findChildren<QNetworkReply *>())
                    QObject::connect(reply, &QNetworkReply::redirected, qApp, [] {
                        QMetaObject::invokeMethod(
                            qApp,
                            [] {
                                QMetaObject::invokeMethod(
                                    qApp, [] { QThread::msleep(1500); }, Qt::QueuedConnection);
                            },
                            Qt::QueuedConnection);
                    });
            });
        QCoro::waitFor(call());
        const qint64 took = clock.elapsed();
        qunsetenv("ZESTIVA_MAXANSWERBYTES");
        QTRY_VERIFY(flood.sent() > 0);
        const QString seen = QStringLiteral("%1 ms, %2 MiB sent, %3 MiB more resident")
                                 .arg(took)
                                 .arg(flood.sent() >> 20)
                                 .arg((flood.peakResident() - residentBefore) >> 20);
        qInfo().noquote() << seen;
        if (!failure.isEmpty()) {
            QVERIFY2(failed, qPrintable(seen));
            QVERIFY2(failed->contains(failure), qPrintable(*failed + ", " + seen));
        }
        QVERIFY2(flood.sent() < kTotal, qPrintable(seen));
        // The flood, had it been read to its end, would have ended the answer otherwise: what
        // ended it is the failure named, and the flood was cut off before its end.
        if (failure != "deadline") {
#ifndef __SANITIZE_ADDRESS__
            // (Under AddressSanitizer freed buffers stay resident in its quarantine.)
            QVERIFY2(flood.peakResident() - residentBefore < limit + 16 * 1024 * 1024, qPrintable(seen));
#endif
        }
    }

    void sizeLimitComesFromTheSettings_data() {
        QTest::addColumn<QJsonValue>("configured");
        QTest::addColumn<qint64>("limit");
        const qint64 standard = 64LL * 1024 * 1024;
        QTest::newRow("not set") << QJsonValue(QJsonValue::Undefined) << standard;
        QTest::newRow("a number") << QJsonValue(1000) << qint64(1000);
        QTest::newRow("a large number, every digit kept") << QJsonValue(134217729.0) << qint64(134217729);
        // A value the key does not take makes the whole file a fault: the default holds.
        QTest::newRow("as text") << QJsonValue("2048") << standard;
        QTest::newRow("zero") << QJsonValue(0) << standard;
        QTest::newRow("negative") << QJsonValue(-5) << standard;
        QTest::newRow("not a number") << QJsonValue("lots") << standard;
    }

    void sizeLimitComesFromTheSettings() {
        QFETCH(QJsonValue, configured);
        QFETCH(qint64, limit);
        QVERIFY(configure("maxAnswerBytes", configured));
        QCOMPARE(Settings::maxAnswerBytes(), limit);
        QVERIFY(configure({}, {}));
    }

    void answersUnderTheSizeLimitAreRead() {
        qputenv("ZESTIVA_MAXANSWERBYTES", "65536");
        m_service.on("/api/fits", FakeService::json(200, {{"status", true}, {"pad", QString(60000, 'x')}}));
        const Outcome out = postOn(DioClient::instance(), m_service.url("api/fits"));
        qunsetenv("ZESTIVA_MAXANSWERBYTES");
        QVERIFY(out.response);
        QCOMPARE(out.response->map().value("pad").toString().size(), 60000);
    }

    void plainTextAnswerIsText() {
        m_service.on("/api/txt", FakeService::text(200, "hello"));
        const Outcome out = postOn(DioClient::instance(), m_service.url("api/txt"));
        QVERIFY(out.response);
        QCOMPARE(out.response->data.toString(), QStringLiteral("hello"));
        QVERIFY(out.response->map().isEmpty());
    }

    void headersAndBodies() {
        m_service.on("/api/h", status(200));
        Fields ordered{{"zeta", 1}, {"alpha", "two"}, {"mid", true}};
        postOn(DioClient::instance(), m_service.url("api/h"), RequestBody::map(ordered),
               headersOnly("Authorization", "Bearer tok"));
        auto req = m_service.requests("/api/h").constLast();
        QCOMPARE(req.header("X-Platform"), QByteArray("windows"));
        QCOMPARE(req.header("Accept"), QByteArray("application/json"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(req.body, QByteArray(R"({"zeta":1,"alpha":"two","mid":true})"));

        postOn(DioClient::instance(), m_service.url("api/h"), RequestBody::map({{"b", "x y&z"}, {"a", 5}}),
               headersOnly("Content-Type", "application/x-www-form-urlencoded"));
        req = m_service.requests("/api/h").constLast();
        QCOMPARE(req.body, QByteArray("b=x%20y%26z&a=5"));
        QCOMPARE(req.form.value("b"), QStringLiteral("x y&z"));
    }

    void multipartIsRebuiltForTheRetry() {
        QTemporaryFile photo;
        QVERIFY(photo.open());
        photo.write(QByteArray(2048, 'p'));
        photo.flush();
        m_service.queue("/api/up", status(500));
        m_service.on("/api/up", status(200));
        MultipartForm form;
        form.fields.add("userid", "7").add("cat_eng", "Soups");
        form.files.append({"cat_photo", "photo.png", photo.fileName(), {}, "image/png"});
        const Outcome out = postOn(DioClient::instance(), m_service.url("api/up"), RequestBody::form(form));
        QVERIFY(out.response);
        const auto reqs = m_service.requests("/api/up");
        QCOMPARE(reqs.size(), 2);
        for (const auto &r : reqs) {
            QCOMPARE(r.form.value("userid"), QStringLiteral("7"));
            QCOMPARE(r.form.value("cat_eng"), QStringLiteral("Soups"));
            QCOMPARE(r.parts.size(), 3);
            QCOMPARE(r.parts[2].fileName, QStringLiteral("photo.png"));
            QCOMPARE(r.parts[2].body, QByteArray(2048, 'p'));
        }
    }

    // A picture upload is a write: it arrives as the same form, and once the connection is lost
    // after it was sent it is not sent again, neither by the client nor by the network layer.
    void multipartWriteGoesOutOnce() {
        MultipartForm form;
        form.fields.add("userid", "7").add("cat_eng", "Soup \"Special\"");
        form.files.append({"cat_photo", "photo.png", {}, QByteArray(4096, 'q'), "image/png"});
        const QString path = "/api/" + ApiService::pathWord("addcategory");
        m_service.on(path, status(200));
        DioClient client(DioConfig{2000, 2000, 2000, {}, true});
        Outcome out = postOn(client, m_service.url(path.mid(1)), RequestBody::form(form), DioOptions{});
        QVERIFY(out.response);
        auto sent = m_service.requests(path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].form.value("userid"), QStringLiteral("7"));
        QCOMPARE(sent[0].form.value("cat_eng"), QStringLiteral("Soup \"Special\""));
        QCOMPARE(sent[0].parts.size(), 3);
        QCOMPARE(sent[0].parts[2].fileName, QStringLiteral("photo.png"));
        QCOMPARE(sent[0].parts[2].body, QByteArray(4096, 'q'));

        m_service.on(path, FakeService::dropped());
        out = postOn(client, m_service.url(path.mid(1)), RequestBody::form(form), DioOptions{});
        QVERIFY(out.failure);
        QVERIFY(!out.failure->notSent());
        // The first call's and this one's, once each: a late retry would show within the wait.
        QVERIFY(!QTest::qWaitFor([&] { return m_service.count(path) > 2; }, 300));
        QCOMPARE(m_service.count(path), 2);
    }

    void unreadableFileFailsTheUpload() {
        // Missing before the first attempt: nothing is sent.
        MultipartForm form;
        form.fields.add("userid", "7");
        form.files.append({"cat_photo", "photo.png", testHome() + "/no-such-photo.png", {}, "image/png"});
        m_service.on("/api/up", status(200));
        Outcome out = postOn(DioClient::instance(), m_service.url("api/up"), RequestBody::form(form));
        QVERIFY(!out.response);
        QVERIFY(out.failure);
        QCOMPARE(int(out.failure->type()), int(DioExceptionType::unknown));
        QVERIFY(out.failure->message().contains("no-such-photo.png"));
        QCOMPARE(m_service.count("/api/up"), 0);

        // Gone before the retry: the retry is not sent with an empty file.
        const QString path = testHome() + "/photo.png";
        QFile photo(path);
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write(QByteArray(512, 'p'));
        photo.close();
        form.files[0].filePath = path;
        m_service.handle("/api/up", [path](const RecordedRequest &) {
            QFile::remove(path);
            return status(500);
        });
        out = postOn(DioClient::instance(), m_service.url("api/up"), RequestBody::form(form));
        QVERIFY(!out.response);
        QVERIFY(out.failure);
        QCOMPARE(int(out.failure->type()), int(DioExceptionType::unknown));
        const auto sent = m_service.requests("/api/up");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].parts.value(1).body, QByteArray(512, 'p'));

        // The plain interface fails the same way, without sending.
        bool raised = false;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await PlainHttp::multipart(m_service.url("api/plainup"), form);
            } catch (const TransportError &) {
                raised = true;
            }
        }());
        QVERIFY(raised);
        QCOMPARE(m_service.count("/api/plainup"), 0);
    }

    void plainInterfaceHandsEveryStatusBack() {
        m_service.on("/api/p", FakeService::json(401, {{"message", "Unauthenticated."}}));
        std::optional<PlainResponse> answer;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            answer = co_await PlainHttp::postForm(m_service.url("api/p"), Fields().add("token", "t"));
        }());
        QVERIFY(answer);
        QCOMPARE(answer->statusCode, 401);
        QCOMPARE(answer->json().value("message").toString(), QStringLiteral("Unauthenticated."));
        QCOMPARE(m_service.count("/api/p"), 1);
        QCOMPARE(m_service.requests("/api/p")[0].form.value("token"), QStringLiteral("t"));
        QVERIFY(m_service.requests("/api/p")[0].header("X-Platform").isEmpty());
    }

    void plainInterfaceRaisesOnlyOnTransport() {
        m_service.on("/api/gone", FakeService::dropped());
        bool raised = false;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await PlainHttp::get(m_service.url("api/gone"));
            } catch (const TransportError &) {
                raised = true;
            }
        }());
        QVERIFY(raised);
    }

    // Every request of every client ends when the service stalls: the main client by its
    // phases, each call of the plain interface by the same limits, the picture check by its own.
    void everyClientEndsWhenTheServiceStalls_data() {
        QTest::addColumn<QString>("client");
        for (const char *client :
             {"main write", "plain form", "plain text", "plain multipart", "plain get", "plain head", "picture check"})
            QTest::newRow(client) << QString::fromLatin1(client);
    }
    void everyClientEndsWhenTheServiceStalls() {
        QFETCH(QString, client);
        // Only the time-out of receiving is short: connecting and sending are not to end first.
        DioClient::instance().setTimeouts(10000, 10000, 300);
        qputenv("ZESTIVA_PICTURETIMEOUTMS", "300");
        Settings::reload();
        m_service.on("/api/stall", FakeService::json(200, {{"status", true}}, 30000));
        const QString url = m_service.url("api/stall");
        bool ended = false;
        bool timedOut = false;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                timedOut = !(co_await callThrough(client, url));
                ended = true;
            } catch (const DioException &e) {
                ended = true;
                timedOut = e.type() == DioExceptionType::receiveTimeout;
            } catch (const TransportError &e) {
                ended = true;
                timedOut = e.timedOut();
            }
        }());
        qunsetenv("ZESTIVA_PICTURETIMEOUTMS");
        Settings::reload();
        // (A client that waited for the stalled answer would have it, whole, after 30 s.)
        QVERIFY(ended);
        QVERIFY2(timedOut, qPrintable(client));
    }

    // An answer that trickles in restarts the time-out of receiving at every byte; the deadline
    // of the whole request ends it on every client all the same. The main client does not try a
    // read again once its deadline has passed, and a write so ended may have arrived.
    void everyClientEndsAtTheDeadline_data() {
        QTest::addColumn<QString>("client");
        for (const char *client :
             {"main read", "main write", "default client", "plain form", "plain text", "plain multipart", "plain get"})
            QTest::newRow(client) << QString::fromLatin1(client);
    }
    void everyClientEndsAtTheDeadline() {
        QFETCH(QString, client);
        // 400 bytes, one every 20 ms: eight seconds for the whole answer, a byte well within
        // each time-out of receiving (five seconds, as of connecting and sending, which leave a
        // busy machine room); the deadline ends it long before.
        ShortLimits limits(5000, 1500);
        m_service.on("/api/trickle", FakeService::trickled({{"status", true}}, 400, 20));
        const QString url = m_service.url("api/trickle");
        const int closedBefore = m_service.closedConnections();
        std::optional<QString> failure;
        bool pastDeadline = false;
        bool notSent = false;
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await callThrough(client, url);
            } catch (const DioException &e) {
                failure = e.describe();
                pastDeadline = e.pastDeadline() && e.type() == DioExceptionType::receiveTimeout;
                notSent = e.notSent();
            } catch (const TransportError &e) {
                failure = e.message();
                pastDeadline = e.pastDeadline() && e.timedOut();
                notSent = e.notSent();
            }
        }());
        const qint64 took = clock.elapsed();
        QVERIFY2(failure, qPrintable(QStringLiteral("answered after %1 ms").arg(took)));
        QVERIFY2(pastDeadline, qPrintable(*failure));
        QVERIFY(failure->contains("deadline"));
        QVERIFY(!notSent);
        QVERIFY2(took >= 1400, qPrintable(QString::number(took)));
        QCOMPARE(m_service.count("/api/trickle"), 1);
        // The client hung up instead of reading on.
        QTRY_VERIFY(m_service.closedConnections() > closedBefore);
    }

    // The deadline covers the retries of a read and the waits between them: a retry starts only
    // when its wait ends before the deadline, and an attempt still running then is ended.
    void theDeadlineCoversTheRetries_data() {
        QTest::addColumn<double>("delayScale");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("pastDeadline");
        // Attempt 1 ends by its receive time-out at 1000 ms; attempt 2 starts 1 ms later, with
        // 900 ms to spare however late attempt 1 ended on a busy machine, and ends at the
        // deadline, before its own time-out (at 2000 ms at the earliest).
        QTest::newRow("second attempt ended by the deadline") << 0.001 << 2 << true;
        // The wait before attempt 2 (1000 ms) would end after the deadline, which is less than
        // that away once attempt 1 has ended.
        QTest::newRow("no time left for the wait") << 1.0 << 1 << false;
    }
    void theDeadlineCoversTheRetries() {
        QFETCH(double, delayScale);
        QFETCH(int, requests);
        QFETCH(bool, pastDeadline);
        Clock::setDelayScale(delayScale);
        ShortLimits limits(2000, 2000, 1000, 1900);
        m_service.on("/api/stalls", FakeService::json(200, {{"status", true}}, 30000));
        ConsoleCapture console;
        const Outcome out = postOn(DioClient::instance(), m_service.url("api/stalls"));
        QVERIFY(out.failure);
        QCOMPARE(int(out.failure->type()), int(DioExceptionType::receiveTimeout));
        QCOMPARE(out.failure->pastDeadline(), pastDeadline);
        QCOMPARE(m_service.count("/api/stalls"), requests);
        // No attempt comes after the caller had its failure.
        QVERIFY(!QTest::qWaitFor([&] { return m_service.count("/api/stalls") > requests; }, 300));
        QCOMPARE(console.lines().filter("Not retrying").size(), pastDeadline ? 0 : 1);
    }

    void deadlineComesFromTheSettings_data() {
        QTest::addColumn<QJsonValue>("configured");
        QTest::addColumn<int>("deadline");
        QTest::newRow("not set") << QJsonValue(QJsonValue::Undefined) << 90000;
        QTest::newRow("a number") << QJsonValue(45000) << 45000;
        // A value the key does not take makes the whole file a fault: the default holds.
        QTest::newRow("as text") << QJsonValue("2500") << 90000;
        QTest::newRow("zero: no request could ever end well") << QJsonValue(0) << 90000;
        QTest::newRow("negative") << QJsonValue(-1) << 90000;
        QTest::newRow("not a number") << QJsonValue("soon") << 90000;
    }
    void deadlineComesFromTheSettings() {
        QFETCH(QJsonValue, configured);
        QFETCH(int, deadline);
        QVERIFY(configure("requestDeadlineMs", configured));
        QCOMPARE(Settings::requestDeadlineMs(), deadline);
        QVERIFY(configure({}, {}));
    }

    void consoleNeverCarriesTheToken() {
        m_service.on("/api/secret", status(503));
        ConsoleCapture console;
        postOn(DioClient::instance(), m_service.url("api/secret"), RequestBody::map({{"password", "hunter2"}}),
               headersOnly("Authorization", "Bearer s3cr3t-token"));
        QCOMPARE(console.lines().size(), 3);
        for (const auto &l : console.lines()) {
            QVERIFY(!l.contains("s3cr3t-token"));
            QVERIFY(!l.contains("hunter2"));
        }
    }

private:
    FakeService m_service;
};

ZESTIVA_TEST_MAIN(TestDioClient)
#include "tst_dio_client.moc"
