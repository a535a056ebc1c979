// No one user holds the others up: each operation's body is held to what the application's
// screens send for it, refused from its head before any of it is read; another user's reads are
// answered, one after another, while others send the largest bodies an operation takes (how long
// they wait beside them, against a read alone, is bench/standin_fairness.sh's); one user's requests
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
#include <QHostAddress>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <atomic>
#include <memory>

using namespace zestiva::test;

namespace {

// Senders at once, each a user of their own.
constexpr int kSenders = 3;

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
    void anotherUsersReadsAreAnsweredBesideTheLargestBodies_data();
    void anotherUsersReadsAreAnsweredBesideTheLargestBodies();
    void oneUserHoldsAShareOfTheConnections();
    void eachUserAndAddressHoldsAShareOfTheBodyMemory_data();
    void eachUserAndAddressHoldsAShareOfTheBodyMemory();
    void abandonedSignInsAreDroppedBeforeTheirCheck();
    void unreadSignInsHoldAShareOfTheQueue();

private:
    std::unique_ptr<StandinProcess> start(const QStringList &extra = {});
    // The stand-in that the rows of the tables share, with the three accounts signed in.
    StandinProcess *shared();

    OwnStandins m_standins;
    std::unique_ptr<StandinProcess> m_shared;
    RawAnswer m_admin;
    RawAnswer m_manager;
    RawAnswer m_secondManager;
    RawAnswer m_staff;
};

std::unique_ptr<StandinProcess> TestStandinFairness::start(const QStringList &extra) { return m_standins.start(extra); }

StandinProcess *TestStandinFairness::shared() {
    if (!m_shared) {
        m_shared = start();
        if (!m_shared)
            return nullptr;
        m_admin = signIn(m_shared->port(), kDemoMobile, kDemoPassword);
        m_manager = signIn(m_shared->port(), kManagerMobile, kManagerPassword);
        m_secondManager = signIn(m_shared->port(), "7666666666", kManagerPassword);
        m_staff = signIn(m_shared->port(), kStaffMobile, kStaffPassword);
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

void TestStandinFairness::anotherUsersReadsAreAnsweredBesideTheLargestBodies_data() {
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QByteArray>("kind");  // how the largest body is made
    // The largest bounds and a message, each with the content that costs the most to take in and
    // work on: lists at their most rows, as a JSON body or as JSON text in a form field, as many
    // values as a body may hold, pictures that must be decoded; and the largest answer of a read.
    QTest::newRow("grocery items, a list at its bound") << QByteArray("savegroceryitem") << QByteArray("list");
    QTest::newRow("labour rows, a list at its bound") << QByteArray("insertupdatelabour") << QByteArray("labour");
    QTest::newRow("menu dishes, a list at its bound") << QByteArray("additemsinmenu") << QByteArray("menu");
    QTest::newRow("package dishes as JSON text in a form field")
        << QByteArray("addpackage_name") << QByteArray("subpackage");
    QTest::newRow("item photo") << QByteArray("additem") << QByteArray("photo");
    QTest::newRow("profile picture") << QByteArray("updateprofilepicture") << QByteArray("profile");
    QTest::newRow("event message") << QByteArray("addmessage") << QByteArray("message");
    QTest::newRow("customer search") << QByteArray("getallcustomer") << QByteArray("values");
    QTest::newRow("saved grocery items, the largest answer")
        << QByteArray("getsavedgroceryitem") << QByteArray("answer");
    // And a message far past its bound, as large as the service takes any body: refused unread.
    QTest::newRow("event message of 16 MiB") << QByteArray("addmessage") << QByteArray("past");
}

void TestStandinFairness::anotherUsersReadsAreAnsweredBesideTheLargestBodies() {
    QFETCH(QByteArray, operation);
    QFETCH(QByteArray, kind);
    StandinProcess *s = shared();
    QVERIFY(s);
    const quint16 port = s->port();
    // The reader is a user of its own; each sender is another.
    const QByteArray reader = tokenOf(m_staff);
    QList<RawAnswer> senders{m_admin, m_manager, m_secondManager};
    for (const RawAnswer &sender : senders)
        QVERIFY(!tokenOf(sender).isEmpty());
    QVERIFY(!reader.isEmpty());
    const QByteArray setter = tokenOf(m_admin);
    const qint64 bound = standin::bodyLimitOf(QString::fromLatin1(operation));
    QVERIFY(bound > 0);

    // What the largest bodies name.
    RawClient c;
    QVERIFY(c.open(port));
    const auto ask = [&](const QByteArray &op, const QByteArray &json) {
        c.send(request(op, json, setter));
        return c.read(30000).json();
    };
    const QJsonObject customer = ask("getallcustomer", "{}").value("customer").toArray().first().toObject();
    const QByteArray customerId = QByteArray::number(customer.value("id").toInteger());
    QVERIFY(customerId != "0");
    const QJsonArray events =
        ask("getalleventlist", "{\"customerid\":" + customerId + "}").value("eventlist").toArray();
    QVERIFY(!events.isEmpty());
    const QByteArray eventId = QByteArray::number(events.first().toObject().value("id").toInteger());
    // `rows` entries of `row`, as a JSON list.
    const auto listOf = [](const QByteArray &row, int rows) {
        QByteArray out = "[";
        for (int i = 0; i < rows; ++i)
            out += (i ? "," : "") + row;
        return out + "]";
    };
    // A grocery list of the customer with as many rows as a list may hold, each naming a real
    // grocery item.
    QByteArray groceryList;
    QByteArray groceryRows;
    if (kind == "list" || kind == "answer") {
        const qint64 list = ask("addgrocerylist", "{\"cusid\":" + customerId + ",\"name\":\"Large\",\"sort\":0}")
                                .value("id")
                                .toInteger();
        QVERIFY(list > 0);
        groceryList = QByteArray::number(list);
        qint64 item = 0;
        for (const QJsonValue &cat : ask("getcategorieswithgitems", "{}").value("category").toArray()) {
            const QJsonArray items = cat.toObject().value("items").toArray();
            if (!items.isEmpty()) {
                item = items.first().toObject().value("id").toInteger();
                break;
            }
        }
        QVERIFY(item > 0);
        groceryRows = listOf("{\"gitem\":" + QByteArray::number(item) + ",\"gqty\":1}", 2000);
    }
    if (kind == "answer") {
        const QJsonObject saved =
            ask("savegroceryitem", "{\"glistid\":" + groceryList + ",\"data\":" + groceryRows + "}");
        QVERIFY2(saved.value("status") == QJsonValue("success"), QJsonDocument(saved).toJson().constData());
    }

    // The largest body of the operation for each sender and each of its sends, made to cost the
    // most.
    constexpr int kRuns = 3;
    constexpr int kSends = 3;
    QList<QByteArrayList> wholes;
    for (const RawAnswer &sender : senders) {
        wholes.append(QByteArrayList());
        for (int send = 0; send < kRuns * kSends; ++send) {
            const QByteArray token = tokenOf(sender);
            const QByteArray userId = QByteArray::number(userIdOf(sender));
            QByteArray whole;
            if (kind == "list") {
                whole = request(operation, "{\"glistid\":" + groceryList + ",\"data\":" + groceryRows + "}", token);
            } else if (kind == "labour") {
                const qint64 agency =
                    ask("getalllabour", "{}").value("labour").toArray().first().toObject().value("id").toInteger();
                QVERIFY(agency > 0);
                const QByteArray row =
                    "{\"id\":0,\"cusid\":" + customerId + ",\"eventid\":" + eventId +
                    ",\"evtdate\":\"2025-03-12 00:00:00.000\",\"time\":\"2025-03-12 18:30:00\",\"labourid\":" +
                    QByteArray::number(agency) +
                    ",\"labourtype\":\"waiter\",\"qty\":\"12\",\"pqty\":\"10\",\"datatype\":\"extra\"}";
                whole = request(operation, "{\"labourlist\":" + listOf(row, 2000) + "}", token);
            } else if (kind == "menu") {
                qint64 item = 0;
                for (const QJsonValue &cat : ask("getcategorieswithitems", "{}").value("category").toArray()) {
                    const QJsonArray items = cat.toObject().value("items").toArray();
                    if (!items.isEmpty()) {
                        item = items.first().toObject().value("id").toInteger();
                        break;
                    }
                }
                QVERIFY(item > 0);
                const QByteArray fields =
                    "\"evtid\":" + eventId + ",\"cusid\":" + customerId + ",\"userid\":" + userId +
                    ",\"menulist\":" + listOf("{\"itemid\":" + QByteArray::number(item) + ",\"onoroff\":\"0\"}", 2000);
                whole = request(operation, "{" + fields + "}", token);
            } else if (kind == "subpackage") {
                qint64 category = 0;
                for (const QJsonValue &cat : ask("getallcategory", "{}").value("category").toArray())
                    category = cat.toObject().value("id").toInteger();
                QVERIFY(category > 0);
                const QByteArray list =
                    listOf("{\"menuid\":" + QByteArray::number(category) + ",\"menuqty\":\"Dal Fry\",\"id\":0}", 2000);
                const QByteArray form = "userid=" + userId + "&name_eng=Large+Thali+" + userId + "-" +
                                        QByteArray::number(send) + "&rate=100&subpackage=" + list.toPercentEncoding();
                whole = requestOf(operation, "application/x-www-form-urlencoded", form, token);
            } else if (kind == "answer") {
                whole = request(operation, "{\"listid\":" + groceryList + "}", token);
            } else if (kind == "values") {
                whole = request(operation, fullJson({}, bound, int(bound / 2 - 64)), token);
            } else if (kind == "past" || kind == "message") {
                whole =
                    requestOf(operation, "multipart/form-data; boundary=b",
                              multipartOf({{"userid", userId}, {"eventid", "1"}, {"message", QByteArray(2000, 'm')}},
                                          {}, {}, kind == "past" ? 16 * 1024 * 1024 : bound),
                              token);
            } else if (kind == "photo") {
                const QByteArray category = QByteArray::number(
                    ask("getallcategory", "{}").value("category").toArray().first().toObject().value("id").toInteger());
                whole = requestOf(operation, "multipart/form-data; boundary=b",
                                  multipartOf({{"category", category}, {"name_eng", "Photo dish " + userId}}, "image",
                                              noisePngUpTo(standin::kPhotoBytes), bound),
                                  token);
            } else {
                whole = requestOf(operation, "multipart/form-data; boundary=b",
                                  multipartOf({{"user_id", userId}}, "photo",
                                              noisePngUpTo(standin::kProfilePictureUploadBytes), bound),
                                  token);
            }
            // The lists are as long as a list may be; the other bodies as large as their bounds.
            if (kind == "photo" || kind == "profile" || kind == "message" || kind == "values") {
                QVERIFY2(whole.size() > bound, qPrintable(QString::number(whole.size())));  // its head with it
                QVERIFY(whole.size() < bound + 1024);
            }
            wholes.last().append(whole);
        }
    }

    // Three runs, each with the times of its own: the benchmark takes the middle one (a busy
    // machine can pause the reader in any one run).
    RawClient reads;
    QVERIFY(reads.open(port));
    QStringList runs;
    for (int run = 0; run < kRuns; ++run) {
        // The other user's read alone, on a connection kept open: the slowest of enough reads
        // that the machine's own pauses show in it too, before the senders and again after them
        // for as long as they took (the machine's load comes and goes; the slowest of many reads
        // is slower than the slowest of a few).
        qint64 baseline = 0;
        const auto readAlone = [&](qint64 forMs) {
            QElapsedTimer alone;
            alone.start();
            for (int i = 0; i < 40 || alone.elapsed() < forMs; ++i) {
                const qint64 ms = timedRead(reads, reader);
                QVERIFY(ms >= 0);
                baseline = std::max(baseline, ms);
            }
        };
        readAlone(0);

        // Each sender sends its request a few times, one after another, all senders at once,
        // while the other user reads.
        std::atomic<int> sending{kSenders};
        QList<QList<int>> statuses(kSenders);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int i = 0; i < kSenders; ++i) {
            threads.emplace_back(QThread::create([&, i] {
                for (int k = 0; k < kSends; ++k)
                    statuses[i].append(exchange(port, wholes[i][run * kSends + k], 180000).status);
                --sending;
            }));
            threads.back()->start();
        }
        qint64 longest = 0;
        int readsDuring = 0;
        QElapsedTimer clock;
        clock.start();
        while (sending > 0 && clock.elapsed() < 180000) {
            const qint64 ms = timedRead(reads, reader);
            QVERIFY(ms >= 0);
            longest = std::max(longest, ms);
            ++readsDuring;
        }
        const qint64 took = clock.elapsed();
        for (auto &t : threads)
            QVERIFY(t->wait(180000));
        QVERIFY(readsDuring > 0);
        readAlone(std::min<qint64>(took, 30000));
        for (const QList<int> &sent : statuses) {
            QCOMPARE(sent.size(), kSends);
            for (const int status : sent) {
                if (kind == "past")
                    QCOMPARE(status, 413);
                else
                    QVERIFY2(status != 0 && status != 413 && status != 503, qPrintable(QString::number(status)));
            }
        }
        runs << QStringLiteral("a read waited %1 ms beside the senders (%2 ms in all), %3 ms alone")
                    .arg(longest)
                    .arg(took)
                    .arg(baseline);
    }
    // The waits, for the benchmark: a speed this test does not hold, since a busy machine (or a
    // sanitizer's build) slows a read beside the senders more than one alone.
    qInfo().noquote() << runs.join(QStringLiteral("; "));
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

void TestStandinFairness::eachUserAndAddressHoldsAShareOfTheBodyMemory_data() {
    // Who sends large bodies slowly, from which address (the last number of 127.0.0.x), and
    // whether each is taken in (1) or refused as too much at once (0), in the order sent. The
    // stand-in takes 32 MiB of bodies at once; one user holds a quarter of it. It listens on the
    // loopback address, where every client is the one machine: users of one address share by
    // user, and together they may hold more than half.
    QTest::addColumn<QByteArrayList>("mobiles");
    QTest::addColumn<QList<int>>("addresses");
    QTest::addColumn<QList<int>>("taken");
    const QByteArray staff = kStaffMobile;
    const QByteArray admin = kDemoMobile;
    const QByteArray manager = kManagerMobile;
    QTest::newRow("one user's eight bodies")
        << QByteArrayList(8, staff) << QList<int>(8, 2) << QList<int>{1, 1, 0, 0, 0, 0, 0, 0};
    QTest::newRow("three users of one address") << QByteArrayList{admin, admin, manager, manager, staff, staff, staff}
                                                << QList<int>{3, 3, 3, 3, 3, 3, 3} << QList<int>{1, 1, 1, 1, 1, 1, 0};
}

void TestStandinFairness::eachUserAndAddressHoldsAShareOfTheBodyMemory() {
    QFETCH(QByteArrayList, mobiles);
    QFETCH(QList<int>, addresses);
    QFETCH(QList<int>, taken);
    auto s = start();
    QVERIFY(s);
    const quint16 port = s->port();
    QHash<QByteArray, QByteArray> tokens;
    for (const QByteArray &mobile : mobiles) {
        if (!tokens.contains(mobile))
            tokens.insert(mobile, tokenOf(signIn(port, mobile,
                                                 mobile == kDemoMobile    ? kDemoPassword
                                                 : mobile == kStaffMobile ? kStaffPassword
                                                                          : kManagerPassword)));
        QVERIFY(!tokens.value(mobile).isEmpty());
    }
    // Each announces a menu of the largest body a menu may have and sends its first byte only.
    const qint64 bound = standin::bodyLimitOf(QStringLiteral("additemsinmenu"));
    QCOMPARE(bound, standin::kListBodyBytes);
    std::vector<std::unique_ptr<RawClient>> slow;
    for (qsizetype i = 0; i < mobiles.size(); ++i) {
        slow.push_back(std::make_unique<RawClient>());
        RawClient &c = *slow.back();
        QVERIFY(c.open(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(addresses[i]))));
        c.send(
            "POST /api/additemsinmenu HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
            "Authorization: Bearer " +
            tokens.value(mobiles[i]) + "\r\nContent-Length: " + QByteArray::number(bound) + "\r\n\r\n{");
        if (taken[i]) {
            QTRY_VERIFY_WITH_TIMEOUT(standinHasRead(c.socket()), 10000);
        } else {
            checkRefusal(c.read(10000), 503);
        }
    }
    // Another user's photo, from an address of its own, is taken in meanwhile.
    const RawAnswer other = signIn(port, "7666666666", kManagerPassword);
    RawClient c;
    QVERIFY(c.open(port, QHostAddress(QStringLiteral("127.0.0.9"))));
    c.send(request("getallcategory", "{}", tokenOf(other)));
    const QByteArray category =
        QByteArray::number(c.read().json().value("category").toArray().first().toObject().value("id").toInteger());
    const QByteArray photo = noisePngUpTo(900 * 1024);
    c.send(requestOf(
        "additem", "multipart/form-data; boundary=b",
        multipartOf({{"category", category}, {"name_eng", "Shared photo"}}, "image", photo, photo.size() + 4096),
        tokenOf(other)));
    const RawAnswer added = c.read(30000);
    QVERIFY2(added.status == 200, added.body.constData());
    // The bodies taken in are still on their way: nothing was answered. (A refusal comes from the
    // head, long before the photo's answer: a look at what the socket holds finds it.)
    for (qsizetype i = 0; i < mobiles.size(); ++i) {
        if (!taken[i])
            continue;
        slow[i]->socket().waitForReadyRead(50);
        QVERIFY2(slow[i]->socket().bytesAvailable() == 0, slow[i]->socket().peek(200).constData());
    }
}

void TestStandinFairness::unreadSignInsHoldAShareOfTheQueue() {
    auto s = start();
    QVERIFY(s);
    const quint16 port = s->port();
    qint64 baseline = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(signIn(port, kDemoMobile, kDemoPassword).status, 200);
        baseline = std::max(baseline, clock.elapsed());
    }
    // Three hundred sign-ins of one number from one address whose senders stay connected and
    // never read their answers.
    std::vector<std::unique_ptr<RawClient>> unread;
    for (int batch = 0; batch < 6; ++batch) {
        for (int i = 0; i < 50; ++i) {
            unread.push_back(std::make_unique<RawClient>());
            QVERIFY(unread.back()->open(port));
            unread.back()->send(signInRequest(kStaffMobile, kStaffPassword));
        }
        for (auto it = unread.end() - 50; it != unread.end(); ++it)
            QTRY_VERIFY_WITH_TIMEOUT(standinHasRead((*it)->socket()), 10000);
    }
    // Two sign-ins of other numbers from the same address come in as soon as one alone, one
    // after the other.
    for (const QByteArray &mobile : {kDemoMobile, kManagerMobile}) {
        QElapsedTimer clock;
        clock.start();
        const RawAnswer real = signIn(port, mobile, mobile == kDemoMobile ? kDemoPassword : kManagerPassword);
        const qint64 took = clock.elapsed();
        QCOMPARE(real.status, 200);
        QVERIFY2(took <= 3 * baseline + 500,
                 qPrintable(QStringLiteral("the sign-in took %1 ms, %2 ms alone").arg(took).arg(baseline)));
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
