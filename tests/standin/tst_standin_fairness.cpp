// No one user holds the others up: each operation's body is held to what the application's
// screens send for it, refused from its head before any of it is read; another user's read
// waits little while one user sends the largest body an operation takes; one user's requests
// hold a share of the connections only; and sign-ins whose senders hung up are dropped before
// their passwords are checked. Driven over raw sockets, to 127.0.0.1 only, each load bounded in
// count and time.

#include "support/raw_http.h"
#include "support/standin_process.h"

#include "body_limits.h"
#include "controllers/update_profile_controller.h"
#include "field_limits.h"
#include "services/photo_limit.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <atomic>
#include <memory>

using namespace zestiva::test;

namespace {

// How much longer another user's read may wait while one large body is taken in: this long, or
// three quarters of the time the body itself takes, whichever is longer. The store takes each
// body in on its one thread, so a read may wait for that part (about half the body's time, on an
// idle machine and a busy one alike); a stand-in that holds reads for the whole body makes them
// wait about all of it.
constexpr qint64 kMostExtraWaitMs = 300;
constexpr double kMostShareOfTheBody = 0.75;

qint64 userIdOf(const RawAnswer &a) { return a.json().value("user").toObject().value("id").toInteger(); }

// A request with any content type, its head ending in the Content-Length of `body`.
QByteArray requestOf(const QByteArray &operation, const QByteArray &contentType, const QByteArray &body,
                     const QByteArray &token) {
    QByteArray r = "POST /api/" + operation + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + contentType + "\r\n";
    if (!token.isEmpty())
        r += "Authorization: Bearer " + token + "\r\n";
    return r + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A JSON object of exactly `size` bytes: `fields` (members without the braces) and then as many
// values as the stand-in reads in one body, in a list, filled up with a long text.
QByteArray fullJson(const QByteArray &fields, qint64 size, int values) {
    QByteArray list;
    if (values > 0) {
        list.reserve(values * 2);
        for (int i = 0; i < values; ++i)
            list += i ? ",0" : "0";
    }
    QByteArray out = "{" + fields + (fields.isEmpty() ? "" : ",") + "\"many\":[" + list + "],\"padding\":\"";
    return out + QByteArray(std::max<qint64>(0, size - out.size() - 2), 'a') + "\"}";
}

// The largest square noise PNG that is at most `bytes`.
QByteArray noisePngUpTo(qint64 bytes) {
    int side = int(std::sqrt(double(bytes) / 3.0));
    QByteArray png = noisePng(side);
    while (png.size() > bytes && side > 16)
        png = noisePng(side -= 8);
    return png;
}

// A multipart body (boundary "b") of text fields and one file, filled up to `size` with a field no
// operation reads.
QByteArray multipartOf(const QList<QPair<QByteArray, QByteArray>> &fields, const QByteArray &fileField,
                       const QByteArray &file, qint64 size) {
    QByteArray out;
    for (const auto &[name, value] : fields)
        out += "--b\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    if (!fileField.isEmpty())
        out += "--b\r\nContent-Disposition: form-data; name=\"" + fileField +
               "\"; filename=\"p.png\"\r\nContent-Type: application/octet-stream\r\n\r\n" + file + "\r\n";
    // The padding goes in parts of texts within the bound of a stored text.
    const QByteArray padOpen = "--b\r\nContent-Disposition: form-data; name=\"padding\"\r\n\r\n";
    const QByteArray close = "--b--\r\n";
    qint64 left = size - out.size() - close.size();
    while (left > padOpen.size() + 2) {
        const qint64 text = std::min<qint64>(1000, left - padOpen.size() - 2);
        out += padOpen + QByteArray(text, 'a') + "\r\n";
        left -= padOpen.size() + text + 2;
    }
    return out + close;
}

// How long one read of `token`'s takes on `client`'s connection, in ms; -1 when it failed.
qint64 timedRead(RawClient &client, const QByteArray &token) {
    QElapsedTimer clock;
    clock.start();
    client.send(request("getallunit", "{}", token));
    const RawAnswer a = client.read(60000);
    return a.status == 200 ? clock.elapsed() : -1;
}

}  // namespace

class TestStandinFairness : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_shared.reset(); }
    void boundsFollowWhatTheScreensSend();
    void eachBodyIsHeldToItsOperationsBound_data();
    void eachBodyIsHeldToItsOperationsBound();
    void anotherUsersReadWaitsLittleBesideALargeBody_data();
    void anotherUsersReadWaitsLittleBesideALargeBody();
    void oneUserHoldsAShareOfTheConnections();
    void abandonedSignInsAreDroppedBeforeTheirCheck();

private:
    std::unique_ptr<StandinProcess> start(const QStringList &extra = {});
    // The stand-in that the rows of the tables share, with the three accounts signed in.
    StandinProcess *shared();

    OwnStandins m_standins;
    std::unique_ptr<StandinProcess> m_shared;
    RawAnswer m_admin;
    RawAnswer m_manager;
};

std::unique_ptr<StandinProcess> TestStandinFairness::start(const QStringList &extra) { return m_standins.start(extra); }

StandinProcess *TestStandinFairness::shared() {
    if (!m_shared) {
        m_shared = start();
        if (!m_shared)
            return nullptr;
        m_admin = signIn(m_shared->port(), kDemoMobile, kDemoPassword);
        m_manager = signIn(m_shared->port(), kManagerMobile, kManagerPassword);
    }
    return m_shared.get();
}

void TestStandinFairness::initTestCase() {
    QVERIFY2(QFileInfo::exists(standinBinary()), qPrintable(standinBinary()));
    // The stand-in's own test masters are operations too.
    qputenv("ZESTIVA_STANDIN_TEST_MASTERS", "1");
}

void TestStandinFairness::boundsFollowWhatTheScreensSend() {
    using namespace standin;
    // The photo and profile picture forms send the application's largest picture with their fields.
    QVERIFY(kPhotoBytes >= zestiva::kMaxPhotoBytes);
    QVERIFY(kProfilePictureUploadBytes >= zestiva::Updateprofilecontroller::kUploadBytes);
    for (const char *op : {"additem", "updateitem", "addcategory", "updatecategory"})
        QVERIFY2(bodyLimitOf(QString::fromLatin1(op)) >= kPhotoBytes + kRecordBodyBytes, op);
    QVERIFY(bodyLimitOf(QStringLiteral("updateprofilepicture")) > kProfilePictureUploadBytes);
    // One record's form holds every text of its record at its limit, each character nine bytes
    // form-encoded, with room left for its other fields.
    QHash<QString, qint64> recordChars;
    for (const FieldLimit &l : fieldLimits())
        recordChars[QString::fromLatin1(l.record)] += l.maxLength;
    for (auto it = recordChars.cbegin(); it != recordChars.cend(); ++it)
        QVERIFY2(it.value() * 9 + 16 * 1024 <= kRecordBodyBytes, qPrintable(it.key()));
}

void TestStandinFairness::eachBodyIsHeldToItsOperationsBound_data() {
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<qint64>("bound");
    for (const standin::BodyLimit &l : standin::bodyLimits())
        QTest::newRow(l.operation) << QByteArray(l.operation) << l.maxBytes;
}

void TestStandinFairness::eachBodyIsHeldToItsOperationsBound() {
    QFETCH(QByteArray, operation);
    QFETCH(qint64, bound);
    StandinProcess *s = shared();
    QVERIFY(s);
    const QByteArray token = tokenOf(m_admin);
    QVERIFY(!token.isEmpty());
    // One byte over: only the head is sent, and the refusal comes all the same.
    RawClient over;
    QVERIFY(over.open(s->port()));
    over.send("POST /api/" + operation +
              " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nAuthorization: Bearer " + token +
              "\r\nContent-Length: " + QByteArray::number(bound + 1) + "\r\n\r\n");
    const RawAnswer refused = over.read(10000);
    checkRefusal(refused, 413);
    QVERIFY2(refused.json().value("message").toString().contains(QString::number(bound)), refused.body.constData());
    QVERIFY(over.closedWithin(5000));
    // The largest body it takes is read and answered by the operation itself.
    const QByteArray body = fullJson({}, bound, 0);
    QCOMPARE(body.size(), bound);
    const RawAnswer taken = exchange(s->port(), request(operation, body, token));
    QVERIFY2(taken.status != 0 && taken.status != 413 && taken.status != 503,
             qPrintable(QStringLiteral("%1 %2").arg(taken.status).arg(QString::fromUtf8(taken.body.left(300)))));
}

void TestStandinFairness::anotherUsersReadWaitsLittleBesideALargeBody_data() {
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QByteArray>("kind");  // how the largest body is made
    // The largest bounds and a message, each with the content that costs the most to
    // take in: a JSON list of as many values as a body may hold, a picture that must be decoded.
    QTest::newRow("grocery items, a list at its bound") << QByteArray("savegroceryitem") << QByteArray("list");
    QTest::newRow("item photo") << QByteArray("additem") << QByteArray("photo");
    QTest::newRow("profile picture") << QByteArray("updateprofilepicture") << QByteArray("profile");
    QTest::newRow("event message") << QByteArray("addmessage") << QByteArray("message");
    QTest::newRow("customer search") << QByteArray("getallcustomer") << QByteArray("values");
    // And a message far past its bound, as large as the service takes any body: refused unread.
    QTest::newRow("event message of 16 MiB") << QByteArray("addmessage") << QByteArray("past");
}

void TestStandinFairness::anotherUsersReadWaitsLittleBesideALargeBody() {
    QFETCH(QByteArray, operation);
    QFETCH(QByteArray, kind);
    StandinProcess *s = shared();
    QVERIFY(s);
    const quint16 port = s->port();
    const QByteArray reader = tokenOf(m_admin);
    const QByteArray sender = tokenOf(m_manager);
    QVERIFY(!reader.isEmpty() && !sender.isEmpty());
    const qint64 bound = standin::bodyLimitOf(QString::fromLatin1(operation));
    QVERIFY(bound > 0);

    // The largest body of the operation, made to cost the most.
    QByteArray whole;
    if (kind == "list") {
        RawClient c;
        QVERIFY(c.open(port));
        c.send(request("getallcustomer", "{}", sender));
        const QJsonArray customers = c.read().json().value("customer").toArray();
        QVERIFY(!customers.isEmpty());
        c.send(request("addgrocerylist",
                       "{\"cusid\":" + QByteArray::number(customers.first().toObject().value("id").toInteger()) +
                           ",\"name\":\"Large\",\"sort\":0}",
                       sender));
        const qint64 list = c.read().json().value("id").toInteger();
        c.send(request("getcategorieswithgitems", "{}", sender));
        const QJsonArray categories = c.read().json().value("category").toArray();
        QVERIFY(list > 0 && !categories.isEmpty());
        qint64 item = 0;
        for (const QJsonValue &cat : categories) {
            const QJsonArray items = cat.toObject().value("items").toArray();
            if (!items.isEmpty()) {
                item = items.first().toObject().value("id").toInteger();
                break;
            }
        }
        QVERIFY(item > 0);
        // As many rows as a list may hold, each naming a real grocery item, and then as many
        // values as one body may hold.
        QByteArray rows;
        const QByteArray row = "{\"gitem\":" + QByteArray::number(item) + ",\"gqty\":1}";
        for (int i = 0; i < 2000; ++i)
            rows += (i ? "," : "") + row;
        const QByteArray fields = "\"glistid\":" + QByteArray::number(list) + ",\"data\":[" + rows + "]";
        whole = request(operation, fullJson(fields, bound, 99990 - 3 * 2000 - 8), sender);
    } else if (kind == "values") {
        whole = request(operation, fullJson({}, bound, int(bound / 2 - 64)), sender);
    } else if (kind == "past") {
        whole = requestOf(operation, "multipart/form-data; boundary=b",
                          multipartOf({{"userid", QByteArray::number(userIdOf(m_manager))},
                                       {"eventid", "1"},
                                       {"message", QByteArray(2000, 'm')}},
                                      {}, {}, 16 * 1024 * 1024),
                          sender);
    } else if (kind == "message") {
        whole = requestOf(operation, "multipart/form-data; boundary=b",
                          multipartOf({{"userid", QByteArray::number(userIdOf(m_manager))},
                                       {"eventid", "1"},
                                       {"message", QByteArray(2000, 'm')}},
                                      {}, {}, bound),
                          sender);
    } else if (kind == "photo") {
        RawClient c;
        QVERIFY(c.open(port));
        c.send(request("getallcategory", "{}", sender));
        const QJsonArray categories = c.read().json().value("category").toArray();
        QVERIFY(!categories.isEmpty());
        const QByteArray category = QByteArray::number(categories.first().toObject().value("id").toInteger());
        whole = requestOf(operation, "multipart/form-data; boundary=b",
                          multipartOf({{"category", category}, {"name_eng", "Photo dish"}}, "image",
                                      noisePngUpTo(standin::kPhotoBytes), bound),
                          sender);
    } else {
        whole = requestOf(operation, "multipart/form-data; boundary=b",
                          multipartOf({{"user_id", QByteArray::number(userIdOf(m_manager))}}, "photo",
                                      noisePngUpTo(standin::kProfilePictureUploadBytes), bound),
                          sender);
    }
    if (kind != "past") {
        QVERIFY(whole.size() > bound);  // its head with it
        QVERIFY(whole.size() < bound + 1024);
    }

    // A busy machine can pause the reader in any one run; a stand-in that holds reads behind the
    // body holds them in every run. So up to three runs, each held to the times of its own.
    RawClient reads;
    QVERIFY(reads.open(port));
    QStringList runs;
    bool fair = false;
    for (int run = 0; run < 3 && !fair; ++run) {
        // The other user's read alone, on a connection kept open: the slowest of enough reads
        // that the machine's own pauses show in it too.
        qint64 baseline = 0;
        for (int i = 0; i < 40; ++i) {
            const qint64 ms = timedRead(reads, reader);
            QVERIFY(ms >= 0);
            baseline = std::max(baseline, ms);
        }

        // One user sends the body a few times, one after another, while the other reads.
        std::atomic<bool> sending{true};
        QList<int> statuses;
        QList<qint64> bodyTimes;
        std::unique_ptr<QThread> senderThread(QThread::create([&] {
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer took;
                took.start();
                statuses.append(exchange(port, whole).status);
                bodyTimes.append(took.elapsed());
            }
            sending = false;
        }));
        senderThread->start();
        qint64 longest = 0;
        int readsDuring = 0;
        QElapsedTimer clock;
        clock.start();
        while (sending && clock.elapsed() < 120000) {
            const qint64 ms = timedRead(reads, reader);
            QVERIFY(ms >= 0);
            longest = std::max(longest, ms);
            ++readsDuring;
        }
        QVERIFY(senderThread->wait(120000));
        QVERIFY(readsDuring > 0);
        QCOMPARE(statuses.size(), 3);
        for (const int status : statuses) {
            if (kind == "past")
                QCOMPARE(status, 413);
            else
                QVERIFY2(status != 0 && status != 413 && status != 503, qPrintable(QString::number(status)));
        }
        std::sort(bodyTimes.begin(), bodyTimes.end());
        const qint64 body = bodyTimes.at(1);  // the middle one
        fair = longest <= baseline + std::max(kMostExtraWaitMs, qint64(kMostShareOfTheBody * double(body)));
        runs << QStringLiteral("a read waited %1 ms beside the body, %2 ms alone; the body took %3 ms")
                    .arg(longest)
                    .arg(baseline)
                    .arg(body);
    }
    QVERIFY2(fair, qPrintable(runs.join(QStringLiteral("; "))));
}

void TestStandinFairness::oneUserHoldsAShareOfTheConnections() {
    // Sixty-four places: one user's requests hold sixteen of them at most.
    auto s = start({"--max-connections", "64"});
    QVERIFY(s);
    const quint16 port = s->port();
    const RawAnswer staff = signIn(port, kStaffMobile, kStaffPassword);
    const QByteArray token = tokenOf(staff);
    QVERIFY(!token.isEmpty());
    // The staff user sends a message on every place, slowly: each head is read, the body not yet
    // whole.
    const QByteArray body = multipartOf(
        {{"userid", QByteArray::number(userIdOf(staff))}, {"eventid", "1"}, {"message", "hello"}}, {}, {}, 100000);
    const QByteArray half = requestOf("addmessage", "multipart/form-data; boundary=b", body, token).chopped(50000);
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(std::make_unique<RawClient>());
        QVERIFY(slow.back()->open(port));
        slow.back()->send(half);
        QTRY_VERIFY_WITH_TIMEOUT(standinHasRead(slow.back()->socket()) || !slow.back()->socket().isOpen() ||
                                     slow.back()->socket().bytesAvailable() > 0,
                                 10000);
    }
    std::vector<RawClient *> held;
    for (auto &c : slow) {
        if (c->socket().waitForReadyRead(1) || c->socket().bytesAvailable() > 0)
            checkRefusal(c->read(), 503);
        else
            held.push_back(c.get());
    }
    QCOMPARE(held.size(), 16u);
    // Another user's read and a sign-in get in meanwhile.
    const RawAnswer admin = signIn(port, kDemoMobile, kDemoPassword);
    QCOMPARE(admin.status, 200);
    QCOMPARE(exchange(port, request("getallunit", "{}", tokenOf(admin))).status, 200);
    // The held requests are answered once their bodies arrive.
    for (RawClient *c : held) {
        c->send(body.right(50000));
        QCOMPARE(c->read().status, 200);
    }
}

void TestStandinFairness::abandonedSignInsAreDroppedBeforeTheirCheck() {
    auto s = start();
    QVERIFY(s);
    const quint16 port = s->port();
    // A sign-in alone, the slowest of a few.
    qint64 baseline = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(signIn(port, kDemoMobile, kDemoPassword).status, 200);
        baseline = std::max(baseline, clock.elapsed());
    }
    // Three hundred sign-ins reach the stand-in, and their senders hang up before the answers.
    std::vector<std::unique_ptr<RawClient>> gone;
    for (int batch = 0; batch < 6; ++batch) {
        for (int i = 0; i < 50; ++i) {
            gone.push_back(std::make_unique<RawClient>());
            QVERIFY(gone.back()->open(port));
            gone.back()->send(signInRequest(kStaffMobile, kStaffPassword));
        }
        for (auto it = gone.end() - 50; it != gone.end(); ++it)
            QTRY_VERIFY_WITH_TIMEOUT(standinHasRead((*it)->socket()), 10000);
    }
    for (auto &c : gone)
        c->socket().abort();
    // The next real sign-in is answered about as soon as one alone.
    QElapsedTimer clock;
    clock.start();
    const RawAnswer real = signIn(port, kDemoMobile, kDemoPassword);
    const qint64 took = clock.elapsed();
    QCOMPARE(real.status, 200);
    QVERIFY2(took <= 3 * baseline + 500,
             qPrintable(QStringLiteral("the sign-in took %1 ms, %2 ms alone").arg(took).arg(baseline)));
}

QTEST_GUILESS_MAIN(TestStandinFairness)
#include "tst_standin_fairness.moc"
