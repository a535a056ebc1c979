// The stand-in holds like a real service: sign-in's password work does not hold up other
// requests and repeated failures are slowed down; bodies and heads over their limits are refused
// before they are read; requests that do not arrive, idle connections and too many connections
// are closed; tokens end and their rows go. Driven over raw sockets where the client library
// would tidy what is sent.

#include "support/raw_http.h"
#include "support/standin_process.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QTest>
#include <atomic>
#include <memory>

using namespace zestiva::test;

namespace {

constexpr int kMaxBody = 65536;

// A sign-in tried until it is no longer locked out; with the time its answer came (on `clock`).
struct FreeAnswer {
    RawAnswer answer;
    qint64 receivedMs = 0;
    qint64 sentMs = 0;  // when the answered attempt was sent
};
FreeAnswer signInOnceFree(quint16 port, const QByteArray &mobile, const QByteArray &password,
                          const QElapsedTimer &clock) {
    FreeAnswer f;
    (void)QTest::qWaitFor(
        [&] {
            f.sentMs = clock.elapsed();
            f.answer = signIn(port, mobile, password);
            f.receivedMs = clock.elapsed();
            return f.answer.status != 429;
        },
        60000);
    return f;
}

// Clients that have not signed in and hold connections as long as they can: each sends the head
// of a sign-in that announces a body of 16000 bytes, then one byte of it a second; a connection
// the stand-in ends is opened again about a second later. They run on a thread of their own until
// they go out of scope, and stop by themselves after `lastsMs` or `mostOpens` connections.
class SlowStrangers {
public:
    SlowStrangers(quint16 port, int count, int lastsMs = 60000, int mostOpens = 20000) {
        auto *work = new QObject;
        work->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, work, &QObject::deleteLater);
        QObject::connect(&m_thread, &QThread::started, work, [=, this] {
            const auto open = [=, this](const auto &again) -> void {
                if (m_opened.load() >= mostOpens)
                    return;
                ++m_opened;
                auto *socket = new QTcpSocket(work);
                QObject::connect(socket, &QTcpSocket::connected, socket, [socket] {
                    socket->write(
                        "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        "Content-Length: 16000\r\n\r\n");
                });
                QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket] {
                    if (socket->peek(9) == "HTTP/1.1 ")
                        ++m_refused;
                    socket->readAll();
                });
                const auto gone = [=] {
                    if (socket->property("gone").toBool())
                        return;
                    socket->setProperty("gone", true);
                    socket->deleteLater();
                    QTimer::singleShot(500 + QRandomGenerator::global()->bounded(1000), work, [=] { again(again); });
                };
                QObject::connect(socket, &QAbstractSocket::disconnected, socket, gone);
                QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, [socket, gone] {
                    if (socket->state() == QAbstractSocket::UnconnectedState)
                        gone();
                });
                socket->connectToHost(QHostAddress::LocalHost, port);
            };
            for (int i = 0; i < count; ++i)
                open(open);
            auto *trickle = new QTimer(work);
            QObject::connect(trickle, &QTimer::timeout, work, [work] {
                for (QTcpSocket *socket : work->findChildren<QTcpSocket *>()) {
                    if (socket->state() == QAbstractSocket::ConnectedState)
                        socket->write("9");
                }
            });
            trickle->start(1000);
            QTimer::singleShot(lastsMs, work, [this] { m_thread.quit(); });
        });
        m_thread.start();
    }
    ~SlowStrangers() {
        m_thread.quit();
        m_thread.wait();
    }
    int opened() const { return m_opened.load(); }
    // Connections that got an answer (each a refusal: none of them sends a whole request).
    int refused() const { return m_refused.load(); }

private:
    QThread m_thread;
    std::atomic<int> m_opened{0};
    std::atomic<int> m_refused{0};
};

}  // namespace

class TestStandinLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_limited.reset(); }
    void repeatedFailuresAreSlowedDown();
    void failuresFromOneAddressAreSlowedDown();
    void oneAddressCannotLockAUserOutElsewhere();
    void theNumbersCeilingHoldsAcrossAddresses();
    void signInsDoNotHoldUpOtherRequests();
    void answersKeepTheOrderOfTheirRequests();
    void oversizedRequestsAreRefusedBeforeTheyAreRead_data();
    void oversizedRequestsAreRefusedBeforeTheyAreRead();
    void chunkedBodyIsStoppedAtTheLimit();
    void refusalsSeenInTheHeadComeBeforeTheBody_data();
    void refusalsSeenInTheHeadComeBeforeTheBody();
    void bodiesBeingReadShareOneLimit();
    void oneAddressSharesTheRoomByUser();
    void anonymousBodiesLeaveRoomForSignedInUploads();
    void slowAndIdleConnectionsAreClosed();
    void openConnectionsAreCapped();
    void headsAndAnonymousBodiesHaveAShortDeadline();
    void slowStrangersLeaveRoomForSignedInUsers();
    void tokensEndAndTheirRowsGo();
    void tokensOfAnOlderDataFolderGetAnEnd();

private:
    // A stand-in of its own for one test, with `extra` options.
    std::unique_ptr<StandinProcess> start(const QStringList &extra = {});

    OwnStandins m_standins;
    std::unique_ptr<StandinProcess> m_limited;  // shared by the rows of one table
};

std::unique_ptr<StandinProcess> TestStandinLimits::start(const QStringList &extra) { return m_standins.start(extra); }

void TestStandinLimits::initTestCase() { QVERIFY2(QFileInfo::exists(standinBinary()), qPrintable(standinBinary())); }

void TestStandinLimits::repeatedFailuresAreSlowedDown() {
    constexpr qint64 kLockout = 1000;
    auto s = start({"--sign-in-lockout", QString::number(kLockout) + "ms"});
    QVERIFY(s);
    const quint16 port = s->port();
    QElapsedTimer clock;
    clock.start();
    // A known number with wrong passwords and an unknown number fare alike: five free
    // failures, a sixth that starts a lock-out, then 429 without any password work.
    qint64 lockedAt = 0;  // when the failure that locked the demo number out was sent
    for (const QByteArray &mobile : {kDemoMobile, QByteArray("1111111111")}) {
        for (int i = 0; i < 6; ++i) {
            if (mobile == kDemoMobile)
                lockedAt = clock.elapsed();
            checkRefusal(signIn(port, mobile, "wrong"), 401);
        }
        const RawAnswer locked = signIn(port, mobile, kDemoPassword);
        checkRefusal(locked, 429);
        QVERIFY(locked.headers.value("retry-after").toInt() >= 1);
    }
    // Another number is not locked out.
    QCOMPARE(signIn(port, kStaffMobile, kStaffPassword).status, 200);
    // The lock-out ends, not before its time; the failure after it locks for twice as long.
    // (Each lock-out began after its failure was sent and ends before the answer that finds it
    // over came back, so these bounds hold however slowly the machine runs.)
    const FreeAnswer first = signInOnceFree(port, kDemoMobile, "wrong", clock);
    checkRefusal(first.answer, 401);
    QVERIFY2(first.receivedMs - lockedAt >= kLockout, qPrintable(QString::number(first.receivedMs - lockedAt)));
    // A right password clears the count once the lock-out is over: the next failure is a free
    // one again.
    const FreeAnswer second = signInOnceFree(port, kDemoMobile, kDemoPassword, clock);
    QCOMPARE(second.answer.status, 200);
    QVERIFY2(second.receivedMs - first.sentMs >= 2 * kLockout,
             qPrintable(QString::number(second.receivedMs - first.sentMs)));
    checkRefusal(signIn(port, kDemoMobile, "wrong"), 401);
    QCOMPARE(signIn(port, kDemoMobile, kDemoPassword).status, 200);
}

void TestStandinLimits::failuresFromOneAddressAreSlowedDown() {
    auto s = start({"--sign-in-lockout", "1s"});
    QVERIFY(s);
    // Twenty failures from one address, each with another number, lock the address out.
    for (int i = 0; i < 21; ++i)
        checkRefusal(signIn(s->port(), QByteArray::number(5550000000LL + i), "wrong"), 401);
    checkRefusal(signIn(s->port(), kStaffMobile, kStaffPassword), 429);
    // Requests other than sign-ins are not touched.
    const QByteArray token = tokenOf(signIn(s->port(), kDemoMobile, kDemoPassword));
    QVERIFY(token.isEmpty());
    QElapsedTimer clock;
    clock.start();
    const FreeAnswer ok = signInOnceFree(s->port(), kStaffMobile, kStaffPassword, clock);
    QCOMPARE(ok.answer.status, 200);
    QCOMPARE(exchange(s->port(), request("dashboarddetails", "{}", tokenOf(ok.answer))).status, 200);
}

void TestStandinLimits::oneAddressCannotLockAUserOutElsewhere() {
    // Lock-outs that last the whole test: nothing here waits for one to end.
    auto s = start({"--sign-in-lockout", "60s"});
    QVERIFY(s);
    const QHostAddress guesser("127.0.0.2");
    const QHostAddress user("127.0.0.3");
    for (int i = 0; i < 6; ++i)
        checkRefusal(signIn(s->port(), kDemoMobile, "wrong", guesser), 401);
    // The guessing address is locked out, even with the right password, and stays so while it
    // keeps trying...
    for (int i = 0; i < 10; ++i)
        checkRefusal(signIn(s->port(), kDemoMobile, i == 0 ? kDemoPassword : "wrong", guesser), 429);
    // ...while the user signs in from their own address, and a typo there costs them only one of
    // their own free failures.
    checkRefusal(signIn(s->port(), kDemoMobile, "wrong", user), 401);
    const RawAnswer ok = signIn(s->port(), kDemoMobile, kDemoPassword, user);
    QCOMPARE(ok.status, 200);
    QCOMPARE(exchange(s->port(), request("dashboarddetails", "{}", tokenOf(ok))).status, 200);
}

void TestStandinLimits::theNumbersCeilingHoldsAcrossAddresses() {
    auto s = start({"--sign-in-lockout", "60s"});
    QVERIFY(s);
    const auto address = [](int n) { return QHostAddress(QStringLiteral("127.0.0.%1").arg(n)); };
    // Guesses spread over four addresses: each is locked out on its sixth failure, and its free
    // five count for the number, which has twenty free failures.
    for (int a = 10; a < 14; ++a) {
        for (int i = 0; i < 6; ++i)
            checkRefusal(signIn(s->port(), kDemoMobile, "wrong", address(a)), 401);
        checkRefusal(signIn(s->port(), kDemoMobile, kDemoPassword, address(a)), 429);
    }
    QCOMPARE(signIn(s->port(), kDemoMobile, kDemoPassword, address(20)).status, 200);
    // One more failure, from a fifth address, passes the number's ceiling: the number is locked
    // out from every address, a fresh one included, whatever password it brings.
    checkRefusal(signIn(s->port(), kDemoMobile, "wrong", address(14)), 401);
    for (int a : {15, 20, 21})
        checkRefusal(signIn(s->port(), kDemoMobile, kDemoPassword, address(a)), 429);
    // Other numbers are not touched.
    QCOMPARE(signIn(s->port(), kStaffMobile, kStaffPassword, address(15)).status, 200);
}

void TestStandinLimits::signInsDoNotHoldUpOtherRequests() {
    auto s = start();
    QVERIFY(s);
    const QByteArray token = tokenOf(signIn(s->port(), kDemoMobile, kDemoPassword));
    QVERIFY(!token.isEmpty());
    // Twelve sign-ins on their way, then one operation: it is answered while sign-ins are still
    // being checked (their password work runs beside the server, not in its way).
    std::vector<std::unique_ptr<RawClient>> signIns;
    for (int i = 0; i < 12; ++i) {
        signIns.push_back(std::make_unique<RawClient>());
        QVERIFY(signIns.back()->open(s->port()));
        signIns.back()->send(signInRequest(kDemoMobile, kDemoPassword));
    }
    RawClient op;
    QVERIFY(op.open(s->port()));
    op.send(request("dashboarddetails", "{}", token));
    QCOMPARE(op.read().status, 200);
    int pending = 0;
    for (auto &c : signIns)
        pending += !c->socket().waitForReadyRead(1);
    QVERIFY2(pending > 0, "every sign-in was answered before the operation");
    for (auto &c : signIns)
        QCOMPARE(c->read().status, 200);
}

void TestStandinLimits::answersKeepTheOrderOfTheirRequests() {
    auto s = start();
    QVERIFY(s);
    const QByteArray token = tokenOf(signIn(s->port(), kDemoMobile, kDemoPassword));
    // A sign-in and an operation sent together on one connection: the sign-in's answer, which
    // takes longer, still comes first.
    RawClient c;
    QVERIFY(c.open(s->port()));
    c.send(signInRequest(kStaffMobile, kStaffPassword) + request("dashboarddetails", "{}", token));
    const RawAnswer first = c.read();
    QCOMPARE(first.status, 200);
    QVERIFY(first.json().contains("token"));
    const RawAnswer second = c.read();
    QCOMPARE(second.status, 200);
    QVERIFY(second.json().contains("menu_not_confirm_count"));
    // A client that goes while its sign-in is checked leaves the stand-in answering.
    {
        RawClient gone;
        QVERIFY(gone.open(s->port()));
        gone.send(signInRequest(kDemoMobile, kDemoPassword) + request("dashboarddetails", "{}", token));
        gone.socket().abort();
    }
    QCOMPARE(exchange(s->port(), request("dashboarddetails", "{}", token)).status, 200);
}

void TestStandinLimits::oversizedRequestsAreRefusedBeforeTheyAreRead_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("status");
    const QByteArray start = "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    // Only the head is sent: a refusal must not wait for the body.
    QTest::newRow("length over the limit") << start + "Content-Length: " + QByteArray::number(kMaxBody + 1) + "\r\n\r\n"
                                           << 413;
    QTest::newRow("length of 500 MB") << start + "Content-Length: 524288000\r\n\r\n" << 413;
    QTest::newRow("length over the limit, continue expected")
        << start + "Expect: 100-continue\r\nContent-Length: " + QByteArray::number(kMaxBody + 1) + "\r\n\r\n"
        << 413;
    QTest::newRow("length not a number") << start + "Content-Length: 12x\r\n\r\n" << 400;
    QTest::newRow("two different lengths") << start + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n" << 400;
    QTest::newRow("one field of 20 KiB") << start + "X-Big: " + QByteArray(20 * 1024, 'a') + "\r\n\r\n" << 431;
    QByteArray many;
    for (int i = 0; i < 101; ++i)
        many += "X-Field-" + QByteArray::number(i) + ": v\r\n";
    QTest::newRow("101 fields") << start + many + "\r\n" << 431;
    QTest::newRow("a head that never ends") << start + "X-Endless: " + QByteArray(40 * 1024, 'a') << 431;
}

void TestStandinLimits::oversizedRequestsAreRefusedBeforeTheyAreRead() {
    QFETCH(QByteArray, head);
    QFETCH(int, status);
    if (!m_limited)
        m_limited = start({"--max-body", QString::number(kMaxBody)});
    StandinProcess *s = m_limited.get();
    QVERIFY(s);
    RawClient c;
    QVERIFY(c.open(s->port()));
    c.send(head);
    checkRefusal(c.read(), status);
    QVERIFY(c.closedWithin(5000));
    // A head just under the limits keeps its fields, the Authorization among them.
    const QByteArray token = tokenOf(signIn(s->port(), kDemoMobile, kDemoPassword));
    QByteArray fields;
    for (int i = 0; i < 90; ++i)
        fields += "X-Field-" + QByteArray::number(i) + ": " + QByteArray(100, 'v') + "\r\n";
    QCOMPARE(exchange(s->port(), request("dashboarddetails", "{}", token, fields)).status, 200);
}

void TestStandinLimits::chunkedBodyIsStoppedAtTheLimit() {
    auto s = start({"--max-body", QString::number(kMaxBody)});
    QVERIFY(s);
    RawClient c;
    QVERIFY(c.open(s->port()));
    c.send(
        "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Transfer-Encoding: chunked\r\n\r\n");
    // 16 MiB offered in 16 KiB chunks; the refusal comes soon after the limit is passed.
    const QByteArray chunk = QByteArray::number(16 * 1024, 16) + "\r\n" + QByteArray(16 * 1024, 'x') + "\r\n";
    qint64 sent = 0;
    while (sent < 16 * 1024 * 1024 && c.socket().state() == QAbstractSocket::ConnectedState &&
           c.socket().bytesAvailable() == 0) {
        c.send(chunk);
        sent += chunk.size();
        c.socket().waitForBytesWritten(100);
        c.socket().waitForReadyRead(5);
    }
    checkRefusal(c.read(), 413);
    QVERIFY2(sent < 32 * kMaxBody, qPrintable(QString::number(sent)));
    // An exactly sized chunked body is read as any other.
    const QByteArray body = "{\"email\":\"" + kDemoMobile + "\",\"password\":\"" + kDemoPassword + "\"}";
    const RawAnswer ok = exchange(s->port(),
                                  "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                  "application/json\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                      QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n");
    QCOMPARE(ok.status, 200);
}

void TestStandinLimits::refusalsSeenInTheHeadComeBeforeTheBody_data() {
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QByteArray>("who");  // "admin", "staff" or a token as it stands
    QTest::addColumn<int>("status");
    QTest::newRow("unknown operation") << QByteArray("nosuchoperation") << QByteArray("admin") << 404;
    QTest::newRow("no token") << QByteArray("addcustomer") << QByteArray() << 401;
    QTest::newRow("unknown token") << QByteArray("addcustomer") << QByteArray("not-a-token") << 401;
    QTest::newRow("role that may not") << QByteArray("addcustomer") << QByteArray("staff") << 403;
}

void TestStandinLimits::refusalsSeenInTheHeadComeBeforeTheBody() {
    QFETCH(QByteArray, operation);
    QFETCH(QByteArray, who);
    QFETCH(int, status);
    if (!m_limited)
        m_limited = start({"--max-body", QString::number(kMaxBody)});
    StandinProcess *s = m_limited.get();
    QVERIFY(s);
    QByteArray token = who;
    if (who == "admin")
        token = tokenOf(signIn(s->port(), kDemoMobile, kDemoPassword));
    else if (who == "staff")
        token = tokenOf(signIn(s->port(), kStaffMobile, kStaffPassword));
    // The head announces a whole body, of which nothing is sent: the answer comes all the same.
    RawClient c;
    QVERIFY(c.open(s->port()));
    QByteArray head = "POST /api/" + operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    if (!token.isEmpty())
        head += "Authorization: Bearer " + token + "\r\n";
    c.send(head + "Content-Length: " + QByteArray::number(kMaxBody) + "\r\n\r\n{");
    checkRefusal(c.read(3000), status);
    QVERIFY(c.closedWithin(5000));
}

void TestStandinLimits::bodiesBeingReadShareOneLimit() {
    // Room for three large bodies at once.
    constexpr int kLarge = 4 * kMaxBody;
    auto s = start({"--max-body", QString::number(kLarge), "--max-body-memory", QString::number(3 * kLarge)});
    QVERIFY(s);
    const RawAnswer admin = signIn(s->port(), kDemoMobile, kDemoPassword);
    const QByteArray token = tokenOf(admin);
    // An operation whose own bound takes a body this large (a profile picture's), filled with
    // texts within the bound of a text, as many as fill it.
    QByteArray body =
        "{\"user_id\":" + QByteArray::number(admin.json().value("user").toObject().value("id").toInteger()) +
        ",\"pad\":[";
    while (kLarge - body.size() - 4 > 1500)
        body += "\"" + QByteArray(1000, 'a') + "\",";
    body += "\"" + QByteArray(kLarge - body.size() - 4, 'a') + "\"]}";
    QCOMPARE(body.size(), kLarge);
    const QByteArray whole = request("updateprofilepicture", body, token);
    const qsizetype headSize = whole.size() - body.size();
    // Four users, each from an address of its own (one user, and one address, hold a share of
    // the room only).
    QList<QByteArray> others;
    for (const auto &[mobile, password] :
         {std::pair{kManagerMobile, kManagerPassword}, std::pair{kStaffMobile, kStaffPassword},
          std::pair{QByteArray("7666666666"), kManagerPassword}}) {
        others.append(tokenOf(signIn(s->port(), mobile, password)));
        QVERIFY(!others.last().isEmpty());
    }
    const auto sentBy = [&](int user) {
        return user == 0 ? whole : request("updateprofilepicture", body, others[user - 1]);
    };
    const auto from = [](int user) { return QHostAddress(QStringLiteral("127.0.0.%1").arg(user + 1)); };
    // Three slow clients that have sent half their body hold the room...
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 3; ++i) {
        slow.push_back(std::make_unique<RawClient>());
        QVERIFY(slow.back()->open(s->port(), from(i)));
        const QByteArray r = sentBy(i);
        slow.back()->send(r.left(r.size() - body.size() + kLarge / 2));
    }
    for (auto &c : slow)
        QTRY_VERIFY_WITH_TIMEOUT(standinHasRead(c->socket()), 10000);
    // ...so a fourth is turned away at once, before its body is read, while ordinary requests
    // pass.
    RawClient fourth;
    QVERIFY(fourth.open(s->port(), from(3)));
    fourth.send(sentBy(3));
    checkRefusal(fourth.read(), 503);
    QCOMPARE(exchange(s->port(), request("getallcustomer", "{}", token)).status, 200);
    // A slow body that arrives frees its room for the next one.
    slow.front()->send(whole.mid(headSize + kLarge / 2));
    QCOMPARE(slow.front()->read().status, 200);
    QCOMPARE(exchange(s->port(), whole).status, 200);
    // A client that goes away frees its room too.
    // (Tried until the stand-in has seen it go: each refused try holds nothing.)
    slow[1]->socket().abort();
    QTRY_COMPARE_WITH_TIMEOUT(exchange(s->port(), whole).status, 200, 10000);
}

void TestStandinLimits::oneAddressSharesTheRoomByUser() {
    // The stand-in's own limits: 32 MiB of bodies at once, a quarter of it for one user. Every
    // client comes from 127.0.0.1, as every client of a service on the loopback address does.
    auto s = start();
    QVERIFY(s);
    constexpr int kLarge = 4 * 1024 * 1024;
    // A profile picture's body of kLarge bytes (its bound takes that many), of texts within the
    // bound of a text.
    const auto bodyOf = [&](const RawAnswer &signedIn) {
        QByteArray body =
            "{\"user_id\":" + QByteArray::number(signedIn.json().value("user").toObject().value("id").toInteger()) +
            ",\"pad\":[";
        while (kLarge - body.size() - 4 > 1500)
            body += "\"" + QByteArray(1000, 'a') + "\",";
        body += "\"" + QByteArray(kLarge - body.size() - 4, 'a') + "\"]}";
        return request("updateprofilepicture", body, tokenOf(signedIn));
    };
    QList<QByteArray> uploads;
    for (const auto &[mobile, password] :
         {std::pair{kDemoMobile, kDemoPassword}, std::pair{kManagerMobile, kManagerPassword},
          std::pair{kStaffMobile, kStaffPassword}}) {
        const RawAnswer signedIn = signIn(s->port(), mobile, password);
        QVERIFY(!tokenOf(signedIn).isEmpty());
        uploads.append(bodyOf(signedIn));
    }
    // Two users each hold their share with two bodies that arrive slowly: half the room in all.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int user = 0; user < 2; ++user) {
        for (int i = 0; i < 2; ++i) {
            slow.push_back(std::make_unique<RawClient>());
            QVERIFY(slow.back()->open(s->port()));
            slow.back()->send(uploads[user].left(uploads[user].size() - kLarge / 2));
        }
    }
    for (auto &c : slow)
        QTRY_VERIFY_WITH_TIMEOUT(standinHasRead(c->socket()), 10000);
    // A third body of the first user passes that user's share...
    RawClient more;
    QVERIFY(more.open(s->port()));
    more.send(uploads[0]);
    checkRefusal(more.read(), 503);
    // ...while a third user's body is taken in: the room of one address is everyone's.
    RawClient third;
    QVERIFY(third.open(s->port()));
    third.send(uploads[2]);
    const RawAnswer taken = third.read(30000);
    QVERIFY2(taken.status == 200, taken.body.constData());
    for (int i = 0; i < 4; ++i) {
        slow[size_t(i)]->send(uploads[i / 2].right(kLarge / 2));
        QCOMPARE(slow[size_t(i)]->read(30000).status, 200);
    }
}

void TestStandinLimits::anonymousBodiesLeaveRoomForSignedInUploads() {
    // The stand-in's own limits: 16 MiB a body, 32 MiB of bodies at once.
    auto s = start();
    QVERIFY(s);
    const RawAnswer admin = signIn(s->port(), kDemoMobile, kDemoPassword);
    const QByteArray token = tokenOf(admin);
    QVERIFY(!token.isEmpty());
    const QByteArray userId = QByteArray::number(admin.json().value("user").toObject().value("id").toInteger());
    // Thirty-two connections without a token declare 16 MiB bodies and send them slowly: to the
    // sign-in, to an operation whose token travels in the body, to other addresses. Each is
    // refused by its head, the body unread.
    const QList<QByteArray> targets{"POST /api/login", "POST /api/getallimages",
                                    "POST /generative/models/gemini-2.5-flash-lite:generateContent", "GET /fonts/css2"};
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 32; ++i) {
        slow.push_back(std::make_unique<RawClient>());
        QVERIFY(slow.back()->open(s->port()));
        slow.back()->send(targets[i % targets.size()] +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                          "Content-Length: 16777216\r\n\r\n{\"email\":\"" +
                          QByteArray(1024, '9'));
    }
    for (auto &c : slow)
        c->send(QByteArray(1024, '9'));
    // A signed-in user's profile picture of 528 KiB goes through meanwhile.
    const QByteArray png = noisePng(420);
    QVERIFY2(png.size() > 500 * 1024, qPrintable(QString::number(png.size())));
    const QByteArray body = profilePictureBody(userId, png);
    QByteArray upload =
        "POST /api/updateprofilepicture HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
        "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\n\r\n" + body;
    const RawAnswer uploaded = exchange(s->port(), upload);
    QCOMPARE(uploaded.status, 200);
    QVERIFY(uploaded.json().value("photo_path").toString().endsWith(".png"));
    for (auto &c : slow) {
        const RawAnswer refused = c->read();
        checkRefusal(refused, 413);
        QVERIFY2(refused.json().value("message").toString().contains("16384"), refused.body.constData());
        QVERIFY(c->closedWithin(5000));
    }
    // A sign-in of ordinary size still passes, and one that comes in chunks stops at the small
    // limit.
    QCOMPARE(signIn(s->port(), kStaffMobile, kStaffPassword).status, 200);
    RawClient chunked;
    QVERIFY(chunked.open(s->port()));
    chunked.send(
        "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Transfer-Encoding: chunked\r\n\r\n");
    const QByteArray chunk = "400\r\n" + QByteArray(1024, ' ') + "\r\n";
    int sent = 0;
    while (sent < 1024 && chunked.socket().state() == QAbstractSocket::ConnectedState &&
           chunked.socket().bytesAvailable() == 0) {
        chunked.send(chunk);
        ++sent;
        chunked.socket().waitForBytesWritten(100);
        chunked.socket().waitForReadyRead(5);
    }
    checkRefusal(chunked.read(), 413);
    QVERIFY2(sent < 64, qPrintable(QString::number(sent)));
}

void TestStandinLimits::slowAndIdleConnectionsAreClosed() {
    // A short request time, for requests that are to run out of it: nothing else on this
    // stand-in has to beat it, and each end is waited for with a wide margin.
    auto hurried = start({"--request-timeout", "300ms"});
    QVERIFY(hurried);
    // Half a request: answered 408, then closed.
    RawClient slow;
    QVERIFY(slow.open(hurried->port()));
    slow.send("POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
    checkRefusal(slow.read(), 408);
    QVERIFY(slow.closedWithin(10000));
    // A body that stops half-way fares alike.
    RawClient half;
    QVERIFY(half.open(hurried->port()));
    half.send("POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"email\":");
    checkRefusal(half.read(), 408);

    // A short idle time, and a request time with room to spare: a request that comes whole, if in
    // parts, is answered however slowly the machine runs, while a connection that carries none
    // is closed.
    auto idling = start({"--idle-timeout", "2s", "--request-timeout", "30s"});
    QVERIFY(idling);
    // A connection that never sends anything, and one that stays after its answer, are closed.
    RawClient silent;
    QVERIFY(silent.open(idling->port()));
    RawClient kept;
    QVERIFY(kept.open(idling->port()));
    kept.send(signInRequest(kDemoMobile, kDemoPassword));
    QCOMPARE(kept.read().status, 200);
    QVERIFY(silent.closedWithin(15000));
    QVERIFY(kept.closedWithin(15000));
    // A request whose first part the stand-in has read before the rest comes is answered.
    RawClient parts;
    QVERIFY(parts.open(idling->port()));
    const QByteArray whole = signInRequest(kDemoMobile, kDemoPassword);
    parts.send(whole.left(20));
    QTRY_VERIFY_WITH_TIMEOUT(standinHasRead(parts.socket()), 10000);
    parts.send(whole.mid(20));
    QCOMPARE(parts.read().status, 200);
}

void TestStandinLimits::openConnectionsAreCapped() {
    // Six places, of which connections that have shown no token hold three at most. The request
    // and head times are far longer than the test, so the half requests below are still within
    // them when the next connection comes, however busy the machine (closing at those times is
    // slowAndIdleConnectionsAreClosed's).
    auto s = start({"--max-connections", "6", "--request-timeout", "600s", "--head-timeout", "600s"});
    QVERIFY(s);
    // Six connections that send nothing: once they have had a second to send their first bytes,
    // a seventh with a request closes the one that waited longest and is answered.
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 6; ++i) {
        idle.push_back(std::make_unique<RawClient>());
        QVERIFY(idle.back()->open(s->port()));
    }
    RawAnswer admin;
    QTRY_COMPARE_WITH_TIMEOUT((admin = signIn(s->port(), kDemoMobile, kDemoPassword)).status, 200, 10000);
    const QByteArray token = tokenOf(admin);
    QVERIFY(idle.front()->closedWithin(5000));
    idle.clear();
    QTRY_COMPARE_WITH_TIMEOUT(connectionsHeld(s->port()), 0, 10000);
    // Six connections each with half a signed-in request, read by the stand-in: nothing is idle
    // or anonymous, so a seventh is refused with 503 while they stay.
    const QByteArray half = request("getallcustomer", "{\"search\":\"abc\"}", token).chopped(8);
    std::vector<std::unique_ptr<RawClient>> busy;
    for (int i = 0; i < 6; ++i) {
        busy.push_back(std::make_unique<RawClient>());
        QVERIFY(busy.back()->open(s->port()));
        busy.back()->send(half);
    }
    for (auto &c : busy)
        QTRY_VERIFY_WITH_TIMEOUT(standinHasRead(c->socket()), 10000);
    checkRefusal(signIn(s->port(), kDemoMobile, kDemoPassword), 503);
    busy.clear();  // their senders hang up
    QTRY_COMPARE_WITH_TIMEOUT(connectionsHeld(s->port()), 0, 10000);
    // Six connections each with half a sign-in hold three places at most: each of the later
    // three answers one of the first three with 503; a seventh is answered all the same.
    std::vector<std::unique_ptr<RawClient>> strangers;
    for (int i = 0; i < 6; ++i) {
        strangers.push_back(std::make_unique<RawClient>());
        QVERIFY(strangers.back()->open(s->port()));
        strangers.back()->send("POST /api/login HTTP/1.1\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(standinHasRead(strangers.back()->socket()), 10000);
    }
    for (int i = 0; i < 3; ++i)
        checkRefusal(strangers[size_t(i)]->read(), 503);
    QCOMPARE(signIn(s->port(), kDemoMobile, kDemoPassword).status, 200);
    checkRefusal(strangers[3]->read(), 503);
}

void TestStandinLimits::headsAndAnonymousBodiesHaveAShortDeadline() {
    // A long request time and a short head time: a 408 seen here comes from the head time.
    auto s = start({"--head-timeout", "300ms", "--request-timeout", "60s"});
    QVERIFY(s);
    const QByteArray token = tokenOf(signIn(s->port(), kDemoMobile, kDemoPassword));
    QVERIFY(!token.isEmpty());
    // A signed-in request whose body is half on its way...
    const QByteArray whole = request("getallcustomer", "{\"search\":\"" + QByteArray(2000, 'a') + "\"}", token);
    RawClient signedIn;
    QVERIFY(signedIn.open(s->port()));
    signedIn.send(whole.left(whole.size() - 1000));
    QTRY_VERIFY_WITH_TIMEOUT(standinHasRead(signedIn.socket()), 10000);
    // ...then a head that does not end (a token in it makes no difference) and a sign-in whose
    // small body stops: both are answered 408 at the head time.
    RawClient head;
    QVERIFY(head.open(s->port()));
    head.send("POST /api/dashboarddetails HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n");
    RawClient stranger;
    QVERIFY(stranger.open(s->port()));
    stranger.send("POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"email\":");
    checkRefusal(head.read(), 408);
    checkRefusal(stranger.read(), 408);
    QVERIFY(stranger.closedWithin(5000));
    // The signed-in body, begun before them, has the whole request time.
    signedIn.send(whole.right(1000));
    QCOMPARE(signedIn.read().status, 200);
}

void TestStandinLimits::slowStrangersLeaveRoomForSignedInUsers() {
    // The stand-in's own limits: 512 connections, a 10 s head time.
    auto s = start();
    QVERIFY(s);
    const quint16 port = s->port();
    const RawAnswer admin = signIn(port, kDemoMobile, kDemoPassword);
    const QByteArray token = tokenOf(admin);
    QVERIFY(!token.isEmpty());
    const QByteArray userId = QByteArray::number(admin.json().value("user").toObject().value("id").toInteger());
    const QByteArray body = profilePictureBody(userId, noisePng(850));
    QVERIFY2(body.size() > 2 * 1024 * 1024, qPrintable(QString::number(body.size())));
    const QByteArray upload =
        "POST /api/updateprofilepicture HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
        "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\n\r\n" + body;
    // Six hundred strangers hold every connection they can, with more coming as the stand-in
    // closes theirs.
    SlowStrangers flood(port, 600);
    QTRY_VERIFY_WITH_TIMEOUT(flood.opened() >= 600 && connectionsHeld(port) >= 250, 30000);
    // A signed-in user's upload and read are answered meanwhile, and so is a sign-in. On a busy
    // machine the strangers' newest connections may still hold every place for the moment the
    // stand-in takes to read them, and a connection whose head the stand-in has not read yet is
    // not known to be signed in: the upload may meet "too many connections" or a closed
    // connection first and tries again. It is answered within a few tries, not only once the
    // strangers stop.
    RawAnswer uploaded;
    for (int attempt = 0; attempt < 8; ++attempt) {
        uploaded = exchange(port, upload);
        if (uploaded.status != 503 && uploaded.status != 0)
            break;
        QTest::qWait(200);  // the back-off of a client that was told "too many connections"
    }
    QCOMPARE(uploaded.status, 200);
    QVERIFY(uploaded.json().value("photo_path").toString().endsWith(".png"));
    QCOMPARE(exchange(port, request("dashboarddetails", "{}", token)).status, 200);
    QCOMPARE(signIn(port, kStaffMobile, kStaffPassword).status, 200);
    QVERIFY2(flood.refused() > 0, "the strangers were never turned away");
}

void TestStandinLimits::tokensEndAndTheirRowsGo() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    StandinProcess s;
    // Long enough for each token to be used right after its sign-in on a busy machine, where the
    // password work takes seconds.
    QVERIFY(s.start(dir.path(), {"--token-lifetime", "5s"}));
    QList<QByteArray> tokens;
    for (int i = 0; i < 3; ++i) {
        tokens << tokenOf(signIn(s.port(), kDemoMobile, kDemoPassword));
        QCOMPARE(exchange(s.port(), request("dashboarddetails", "{}", tokens.last())).status, 200);
    }
    // The last token issued is the last to end.
    QTRY_COMPARE_WITH_TIMEOUT(exchange(s.port(), request("dashboarddetails", "{}", tokens.last())).status, 401, 60000);
    for (const QByteArray &t : tokens)
        checkRefusal(exchange(s.port(), request("dashboarddetails", "{}", t)), 401);
    checkRefusal(exchange(s.port(), request("getallimages", "{\"user_id\":\"1\",\"token\":\"" + tokens[0] + "\"}")),
                 401);
    // The next sign-in removes the ended rows: only its own is left.
    const QByteArray fresh = tokenOf(signIn(s.port(), kDemoMobile, kDemoPassword));
    QCOMPARE(exchange(s.port(), request("dashboarddetails", "{}", fresh)).status, 200);
    s.stop();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "tokens-check");
        db.setDatabaseName(dir.filePath("standin.sqlite"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT COUNT(*) FROM tokens") && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase("tokens-check");
}

void TestStandinLimits::tokensOfAnOlderDataFolderGetAnEnd() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray token;
    {
        StandinProcess s;
        QVERIFY(s.start(dir.path()));
        token = tokenOf(signIn(s.port(), kDemoMobile, kDemoPassword));
        QVERIFY(!token.isEmpty());
    }
    // The folder as an earlier stand-in left it: tokens without an end.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older-folder");
        db.setDatabaseName(dir.filePath("standin.sqlite"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("DROP INDEX tokens_expires_at"));
        QVERIFY(q.exec("ALTER TABLE tokens DROP COLUMN expires_at"));
    }
    QSqlDatabase::removeDatabase("older-folder");
    StandinProcess s;
    // The old token's end is counted from the start: long enough for the first request to come
    // before it on a busy machine.
    QVERIFY(s.start(dir.path(), {"--token-lifetime", "5s"}));
    QCOMPARE(exchange(s.port(), request("dashboarddetails", "{}", token)).status, 200);
    QTRY_COMPARE_WITH_TIMEOUT(exchange(s.port(), request("dashboarddetails", "{}", token)).status, 401, 60000);
    checkRefusal(exchange(s.port(), request("dashboarddetails", "{}", token)), 401);
}

QTEST_GUILESS_MAIN(TestStandinLimits)
#include "tst_standin_limits.moc"
