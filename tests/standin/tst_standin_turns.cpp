// Users take turns at the stand-in's workers, and no connection makes work without bound: a
// connection that asks and never reads has a few of its answers worked out, not all, holds a
// bounded part of the stand-in's memory and is closed after the idle time; another user's write and
// a sign-in do not wait behind one user's many large writes, nor another user's read behind one
// user's many large reads; a user's read sent right after their own write (held behind other users'
// work) shows that write; the reads of one record's children by their parent use an index. How long
// the others wait beside the largest requests is measured by bench/standin_fairness.sh (through
// waitsBesideTheLargestRequests), not held here. Driven over raw sockets, to 127.0.0.1 only, each
// load bounded in count and time.

#include "support/process_memory.h"
#include "support/raw_http.h"
#include "support/standin_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using namespace zestiva::test;

namespace {

// The largest buffer the system gives one TCP socket for sending ("tcp_wmem") or receiving
// ("tcp_rmem") as it grows it, in bytes; -1 when unknown.
qint64 largestSocketBuffer(const char *which) {
    QFile sizes(QStringLiteral("/proc/sys/net/ipv4/") + QLatin1String(which));
    if (!sizes.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = sizes.readAll().simplified().split(' ');
    return fields.size() == 3 ? fields[2].toLongLong() : -1;
}

// Whether an answer has come to `client` (read by it or waiting in its socket), without reading.
bool answerCame(RawClient &client) {
    QTcpSocket &s = client.socket();
    if (s.bytesAvailable() > 0)
        return true;
    const TcpEnd mine = tcpEnd(s.localAddress(), s.localPort(), s.peerAddress(), s.peerPort());
    return mine.found && mine.unread > 0;
}

// Whether the stand-in on `port` has read all that every client sent it (the kernel holds no
// unread bytes at any of its ends).
bool standinReadEverything(quint16 port) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray standin = procAddress(QHostAddress::LocalHost, port);
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 4 && f[1] == standin && f[4].split(':').value(1).toLongLong(nullptr, 16) > 0)
            return false;
    }
    return true;
}

// Fills the menu straight in the store of a running stand-in (`path`): categories up to 500 and
// items up to 1,000, spread over them, copies of the first of each with long names, ingredients
// and accompaniments, so that the categories with their items is as large a read as the menu
// allows. Empty when done, else what failed.
QString fillMenu(const QString &path) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "turns-fill");
    db.setDatabaseName(path);
    QString failed;
    if (!db.open())
        failed = db.lastError().text();
    const auto fill = [&](const QString &table, int most, const std::function<void(QSqlRecord &, int)> &change) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT * FROM %1 WHERE deleted_at IS NULL ORDER BY id LIMIT 1").arg(table)) ||
            !q.next())
            return failed = table + QStringLiteral(": no record to copy");
        QSqlRecord row = q.record();
        row.remove(row.indexOf("id"));
        QSqlQuery count(db);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE deleted_at IS NULL").arg(table));
        const int have = count.next() ? count.value(0).toInt() : most;
        QStringList columns;
        for (int i = 0; i < row.count(); ++i)
            columns.append(row.fieldName(i));
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(','), QStringList(columns.size(), QStringLiteral("?")).join(',')));
        db.transaction();
        for (int n = have; n < most; ++n) {
            change(row, n);
            for (int i = 0; i < row.count(); ++i)
                insert.addBindValue(row.value(i));
            if (!insert.exec()) {
                failed = insert.lastError().text();
                break;
            }
        }
        db.commit();
        return failed;
    };
    const auto text = [](int length, int n) {
        return QString(length - 8, QLatin1Char('a')) + QString::number(n).rightJustified(8, '0');
    };
    if (failed.isEmpty())
        QSqlQuery(db).exec("PRAGMA busy_timeout = 30000");
    if (failed.isEmpty())
        fill("category", 500, [&](QSqlRecord &r, int n) {
            for (const char *c : {"cat_eng", "cat_hin", "cat_oth"})
                r.setValue(c, text(100, n));
        });
    QList<qint64> categories;
    QSqlQuery ids(db);
    ids.exec("SELECT id FROM category WHERE deleted_at IS NULL");
    while (ids.next())
        categories.append(ids.value(0).toLongLong());
    if (failed.isEmpty() && !categories.isEmpty())
        fill("item", 1000, [&](QSqlRecord &r, int n) {
            r.setValue("category", categories[n % categories.size()]);
            for (const char *c : {"name_eng", "name_hin", "name_oth"})
                r.setValue(c, text(150, n));
            for (const char *c : {"ing_eng", "ing_hin", "ing_oth"})
                r.setValue(c, text(500, n));
            for (const char *c : {"with_eng", "with_hin", "with_oth"})
                r.setValue(c, text(300, n));
        });
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("turns-fill");
    return failed;
}

// Whether all that `client` sent lies in the stand-in's end of the connection (the kernel took it
// in for the stand-in, read by it or not).
bool delivered(RawClient &client) {
    QTcpSocket &s = client.socket();
    if (s.bytesToWrite() > 0)
        return false;
    const TcpEnd mine = tcpEnd(s.localAddress(), s.localPort(), s.peerAddress(), s.peerPort());
    return mine.found && mine.unsent == 0;
}

// The operation of each request line of the stand-in's log ("POST /api/login 200" is "login"),
// in the order it answered them.
QStringList operationsOf(const QStringList &log) {
    QStringList operations;
    for (const QString &line : log)
        operations.append(line.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('/'), -1));
    return operations;
}

// How many of the last `count` answers of `heavy` in `operations` came before the last answer of
// `other` (the earlier answers of `heavy` belong to what came before them).
int answeredBefore(const QStringList &operations, const QString &heavy, int count, const QString &other) {
    const qsizetype at = operations.lastIndexOf(other);
    const int earlier = int(operations.count(heavy)) - count;
    return int(std::count(operations.begin(), operations.begin() + std::max<qsizetype>(at, 0), heavy)) - earlier;
}

QByteArray getRequest(const QByteArray &path) { return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

qint64 idOf(const QJsonObject &o) { return o.value("id").toInteger(); }

}  // namespace

class TestStandinTurns : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { m_standin.reset(); }
    void anUnreadConnectionHoldsBoundedAnswers_data();
    void anUnreadConnectionHoldsBoundedAnswers();
    void anUnreadConnectionIsClosedAfterTheIdleTime();
    void aUsersReadShowsTheirWriteHeldBehindOthers();
    void othersDoNotWaitBehindOneUsersManyRequests_data();
    void othersDoNotWaitBehindOneUsersManyRequests();
    void childrenAreReadByAnIndexOfTheirParent();
    void waitsBesideTheLargestRequests();

private:
    // A stand-in of its own in m_dir, the four accounts signed in; with `keepLog`, its request
    // lines are kept (StandinProcess::requestLog).
    bool start(bool keepLog = false, const QStringList &extra = {});
    // A picture of 4.7 MB that does not compress in the stand-in's uploads, and the request for it.
    QByteArray largePicture();
    // The operations the stand-in answered so far, in its order (start(true)); empty when its log
    // does not come whole within the wait.
    QStringList answeredInOrder();
    QByteArray ask(const QByteArray &operation, const QByteArray &json, const QByteArray &token);
    // A grocery list of `token`'s and a save of 2,000 rows into it: the largest write a list takes.
    QByteArray largestWrite(const QByteArray &token);
    // A read whose answer is 2,000 saved grocery rows (one such list saved first).
    QByteArray largestRead(const QByteArray &token);
    qint64 firstEvent();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<StandinProcess> m_standin;
    RawAnswer m_admin, m_manager, m_secondManager, m_staff;
    qint64 m_groceryItem = 0;
    qint64 m_customer = 0;
    int m_logMarks = 0;  // requests answeredInOrder() sent to mark the end of the log
};

void TestStandinTurns::initTestCase() { QVERIFY2(QFileInfo::exists(standinBinary()), qPrintable(standinBinary())); }

bool TestStandinTurns::start(bool keepLog, const QStringList &extra) {
    m_standin.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_standin = std::make_unique<StandinProcess>();
    if (keepLog)
        m_standin->keepRequestLog();
    if (!m_dir->isValid() || !m_standin->start(m_dir->path(), extra))
        return false;
    const quint16 port = m_standin->port();
    m_admin = signIn(port, kDemoMobile, kDemoPassword);
    m_manager = signIn(port, kManagerMobile, kManagerPassword);
    m_secondManager = signIn(port, "7666666666", kManagerPassword);
    m_staff = signIn(port, kStaffMobile, kStaffPassword);
    m_groceryItem = 0;
    m_customer = 0;
    m_logMarks = 0;
    for (const RawAnswer *a : {&m_admin, &m_manager, &m_secondManager, &m_staff}) {
        if (tokenOf(*a).isEmpty())
            return false;
    }
    return true;
}

QStringList TestStandinTurns::answeredInOrder() {
    // The log comes through a pipe, behind the answers it tells of: it holds all of them once it
    // holds the line of one more request answered after them, this call's own mark (an earlier
    // call's mark may end a log that is still behind).
    if (exchange(m_standin->port(), getRequest("/fonts/css2")).status != 200)
        return {};
    const int marks = ++m_logMarks;
    QStringList operations;
    const auto whole = [&] {
        operations = operationsOf(m_standin->requestLog());
        return operations.count(QStringLiteral("css2")) == marks && operations.constLast() == QLatin1String("css2");
    };
    if (!QTest::qWaitFor(whole, 30000))
        return {};
    operations.removeAll(QStringLiteral("css2"));
    return operations;
}

QByteArray TestStandinTurns::ask(const QByteArray &operation, const QByteArray &json, const QByteArray &token) {
    return exchange(m_standin->port(), request(operation, json, token), 60000).body;
}

QByteArray TestStandinTurns::largestWrite(const QByteArray &token) {
    const quint16 port = m_standin->port();
    if (!m_customer) {
        const RawAnswer customers = exchange(port, request("getallcustomer", "{}", tokenOf(m_admin)));
        m_customer = idOf(customers.json().value("customer").toArray().first().toObject());
        const RawAnswer categories = exchange(port, request("getcategorieswithgitems", "{}", tokenOf(m_admin)));
        for (const QJsonValue &c : categories.json().value("category").toArray()) {
            const QJsonArray items = c.toObject().value("items").toArray();
            if (!items.isEmpty()) {
                m_groceryItem = idOf(items.first().toObject());
                break;
            }
        }
    }
    const RawAnswer list = exchange(
        port, request("addgrocerylist",
                      "{\"cusid\":" + QByteArray::number(m_customer) + ",\"name\":\"Large\",\"sort\":0}", token));
    const QByteArray row = "{\"gitem\":" + QByteArray::number(m_groceryItem) + ",\"gqty\":1}";
    QByteArray rows = "[";
    for (int i = 0; i < 2000; ++i)
        rows += (i ? "," : "") + row;
    rows += "]";
    return request(
        "savegroceryitem",
        "{\"glistid\":" + QByteArray::number(list.json().value("id").toInteger()) + ",\"data\":" + rows + "}", token);
}

QByteArray TestStandinTurns::largestRead(const QByteArray &token) {
    const QByteArray save = largestWrite(token);
    const RawAnswer saved = exchange(m_standin->port(), save, 60000);
    if (saved.status != 200)
        return {};
    const qsizetype at = save.indexOf("\"glistid\":") + 10;
    const QByteArray list = save.mid(at, save.indexOf(',', at) - at);
    return request("getsavedgroceryitem", "{\"listid\":" + list + "}", token);
}

QByteArray TestStandinTurns::largePicture() {
    if (!QDir().mkpath(m_dir->path() + "/uploads/profile"))
        return {};
    QFile picture(m_dir->path() + "/uploads/profile/large.jpg");
    if (!picture.open(QIODevice::WriteOnly))
        return {};
    QByteArray bytes(4700 * 1024, Qt::Uninitialized);
    QRandomGenerator noise(11);
    noise.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    if (picture.write(bytes) != bytes.size())
        return {};
    return getRequest("/uploads/profile/large.jpg");
}

qint64 TestStandinTurns::firstEvent() {
    const QByteArray token = tokenOf(m_admin);
    const qint64 customer = idOf(QJsonDocument::fromJson(ask("getallcustomer", "{}", token))
                                     .object()
                                     .value("customer")
                                     .toArray()
                                     .first()
                                     .toObject());
    const QJsonArray events =
        QJsonDocument::fromJson(ask("getalleventlist", "{\"customerid\":" + QByteArray::number(customer) + "}", token))
            .object()
            .value("eventlist")
            .toArray();
    return events.isEmpty() ? 0 : idOf(events.first().toObject());
}

void TestStandinTurns::anUnreadConnectionHoldsBoundedAnswers_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("pictures asked without a token") << false;
    QTest::newRow("signed-in reads of a large answer") << true;
}

void TestStandinTurns::anUnreadConnectionHoldsBoundedAnswers() {
    QFETCH(bool, signedIn);
    QVERIFY(start(true));
    const quint16 port = m_standin->port();
    // What is asked again and again: a picture of 4.7 MB, or a read whose answer is the 2,000
    // rows of a saved grocery list.
    QByteArray asked;
    // What others ask meanwhile.
    QByteArray besides = request("getallunit", "{}", tokenOf(m_admin));
    qint64 answerBytes = 0;
    if (signedIn) {
        asked = largestRead(tokenOf(m_manager));
        QVERIFY(!asked.isEmpty());
        besides = asked;
        besides.replace(tokenOf(m_manager), tokenOf(m_admin));
    } else {
        asked = largePicture();
        QVERIFY(!asked.isEmpty());
    }
    // The stand-in's log names each answer it writes by the last part of its address.
    const QString askedName = signedIn ? QStringLiteral("getsavedgroceryitem") : QStringLiteral("large.jpg");
    {
        const RawAnswer once = exchange(port, asked, 60000);
        QCOMPARE(once.status, 200);
        answerBytes = once.body.size();
        QVERIFY(answerBytes > 500 * 1024);
    }
    // Enough asks that all their answers together take far more than the stand-in otherwise holds.
    const int asks = int(std::min<qint64>(300, 120LL * 1024 * 1024 / answerBytes + 1));
    const qint64 answeredBefore = answeredInOrder().count(askedName);
    QVERIFY(answeredBefore > 0);
    const qint64 pid = m_standin->processId();
    const qint64 before = memoryKb(pid, "VmRSS");
    const qint64 highestBefore = memoryKb(pid, "VmHWM");
    QVERIFY(before > 0);

    // One connection asks them all at once and reads nothing: this side takes no more than a
    // little of what comes (its own buffer and the system's for it are small), the rest waits in
    // the system's buffer for the stand-in's side and in the stand-in.
    RawClient greedy;
    QVERIFY(greedy.open(port));
    greedy.socket().setReadBufferSize(64 * 1024);
    greedy.socket().setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
    const qint64 receiving = greedy.socket().socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toLongLong();
    QVERIFY(receiving > 0);
    QByteArray all;
    for (int i = 0; i < asks; ++i)
        all += asked;
    greedy.send(all);
    QTRY_VERIFY_WITH_TIMEOUT(greedy.socket().bytesToWrite() == 0, 30000);
    // Others are answered meanwhile, as many times as it has asks and the same asks where they are
    // reads: each answer lets the stand-in go once round its work, or once through a reader, where
    // it would take the next ask of the greedy connection.
    qint64 most = 0;
    for (int i = 0; i < asks + 4; ++i) {
        QCOMPARE(exchange(port, besides, 60000).status, 200);
        most = std::max(most, memoryKb(pid, "VmRSS"));
    }
    // The stand-in worked out a few of the greedy connection's answers, not all it asked for: what
    // the system's buffers of the two sides hold (the stand-in's at its largest), what waits in
    // the stand-in within its bound for unsent answers (512 KiB), and the answer that passed it.
    const QStringList answered = answeredInOrder();
    QVERIFY(!answered.isEmpty());
    const qint64 answeredMeanwhile = answered.count(askedName) - answeredBefore - (signedIn ? asks + 4 : 0);
    const qint64 sending = largestSocketBuffer("tcp_wmem");
    QVERIFY(sending > 0);
    const qint64 mostAnswers = (sending + receiving + 512 * 1024) / answerBytes + 3;
    QVERIFY2(answeredMeanwhile <= mostAnswers,
             qPrintable(QStringLiteral("%1 of %2 unread answers of %3 KiB were worked out (at most %4)")
                            .arg(answeredMeanwhile)
                            .arg(asks)
                            .arg(answerBytes / 1024)
                            .arg(mostAnswers)));
    // And its memory shows it. Under AddressSanitizer the process's memory measures the
    // sanitizer's keeping of freed blocks and its threads' caches (hundreds of MiB for the other
    // user's large reads alone), not what the stand-in holds: there the count above is the measure.
    if (!underAddressSanitizer) {
        // A peak between two looks shows in the highest mark, when it passed the one before.
        if (const qint64 highest = memoryKb(pid, "VmHWM"); highest > highestBefore)
            most = std::max(most, highest);
        const qint64 grewKb = most - before;
        QVERIFY2(grewKb * 1024 < 4 * answerBytes + 32 * 1024 * 1024,
                 qPrintable(QStringLiteral("the stand-in grew by %1 MiB for %2 answers of %3 KiB")
                                .arg(grewKb / 1024)
                                .arg(asks)
                                .arg(answerBytes / 1024)));
    }
    // Read at last, every answer comes whole.
    greedy.socket().setReadBufferSize(0);
    for (int i = 0; i < asks; ++i) {
        const RawAnswer a = greedy.read(60000);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.body.size(), answerBytes);
    }
}

// A connection whose client asks for more than it reads and then takes nothing more is closed
// once the idle time has passed without its client taking any of its answers; what it had taken
// came whole.
void TestStandinTurns::anUnreadConnectionIsClosedAfterTheIdleTime() {
    QVERIFY(start(false, {"--idle-timeout", "2s", "--request-timeout", "30s"}));
    const quint16 port = m_standin->port();
    const QByteArray asked = largePicture();
    QVERIFY(!asked.isEmpty());
    RawClient greedy;
    QVERIFY(greedy.open(port));
    greedy.socket().setReadBufferSize(64 * 1024);
    greedy.socket().setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
    QByteArray all;
    for (int i = 0; i < 10; ++i)
        all += asked;
    greedy.send(all);
    QTRY_VERIFY_WITH_TIMEOUT(greedy.socket().bytesToWrite() == 0, 30000);
    // The stand-in lets go of it (the sign-ins' connections, idle, go as well).
    QTRY_COMPARE_WITH_TIMEOUT(connectionsHeld(port), 0, 60000);
    // The answers that had been sent before come whole, and then the connection ends.
    greedy.socket().setReadBufferSize(0);
    int whole = 0;
    for (RawAnswer a = greedy.read(10000); a.status != 0; a = greedy.read(10000)) {
        QCOMPARE(a.status, 200);
        QCOMPARE(a.body.size(), qsizetype(4700 * 1024));
        ++whole;
    }
    QVERIFY2(whole < 10, qPrintable(QString::number(whole)));
    QVERIFY(greedy.socket().state() != QAbstractSocket::ConnectedState);
    // The stand-in goes on answering.
    QCOMPARE(exchange(port, request("getallunit", "{}", tokenOf(m_admin))).status, 200);
}

void TestStandinTurns::aUsersReadShowsTheirWriteHeldBehindOthers() {
    QVERIFY(start(true));
    const quint16 port = m_standin->port();
    const qint64 event = firstEvent();
    QVERIFY(event > 0);
    // Two other users each send the largest list writes, nine apiece, at once.
    std::vector<std::unique_ptr<RawClient>> bulk;
    QByteArrayList writes;
    for (const RawAnswer *sender : {&m_admin, &m_manager}) {
        for (int i = 0; i < 9; ++i)
            writes.append(largestWrite(tokenOf(*sender)));
    }
    for (const QByteArray &w : writes) {
        bulk.push_back(std::make_unique<RawClient>());
        QVERIFY(bulk.back()->open(port));
        bulk.back()->send(w);
    }
    const auto flushed = [&] {
        return std::all_of(bulk.begin(), bulk.end(), [](auto &c) { return c->socket().bytesToWrite() == 0; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(flushed() && standinReadEverything(port), 30000);
    // The staff user writes a message, and as soon as the stand-in has it, reads the thread on
    // another connection without waiting for the write's answer.
    const QByteArray token = tokenOf(m_staff);
    const QByteArray text = "Seen after its write " + QUuid::createUuid().toByteArray(QUuid::Id128);
    RawClient writer;
    QVERIFY(writer.open(port));
    writer.send(request("addmessage",
                        "{\"eventid\":" + QByteArray::number(event) + ",\"userid\":" +
                            QByteArray::number(m_staff.json().value("user").toObject().value("id").toInteger()) +
                            ",\"message\":\"" + text + "\"}",
                        token));
    QTRY_VERIFY_WITH_TIMEOUT(writer.socket().bytesToWrite() == 0 && standinReadEverything(port), 10000);
    RawClient reader;
    QVERIFY(reader.open(port));
    reader.send(request("getmessage", "{\"eventid\":" + QByteArray::number(event) + "}", token));
    QTRY_VERIFY_WITH_TIMEOUT(reader.socket().bytesToWrite() == 0 && standinReadEverything(port), 10000);
    // A third user's read of the same thread is not held by the staff user's write: it is answered
    // while most of the large writes that waited still wait. The stand-in stands still until that
    // read lies in its end of the connection, so that what it answered before the read came is
    // counted exactly, however long the counting takes on a busy machine.
    QVERIFY(m_standin->pause());
    const int waiting = int(std::count_if(bulk.begin(), bulk.end(), [](auto &c) { return !answerCame(*c); }));
    RawClient other;
    QVERIFY(other.open(port));
    other.send(request("getmessage", "{\"eventid\":" + QByteArray::number(event) + "}", tokenOf(m_secondManager)));
    QTRY_VERIFY_WITH_TIMEOUT(delivered(other), 10000);
    m_standin->resume();
    QCOMPARE(other.read(120000).status, 200);
    const RawAnswer thread = reader.read(120000);
    QCOMPARE(thread.status, 200);
    QVERIFY2(thread.body.contains(text), "the user's read did not show the write they sent before it");
    QCOMPARE(writer.read(120000).status, 200);
    for (auto &c : bulk)
        QCOMPARE(c->read(120000).status, 200);
    // The order the stand-in answered in: the later of the two reads of the thread (the staff
    // user's own is the other one) is no earlier than the third user's.
    const QStringList order = answeredInOrder();
    QVERIFY2(!order.isEmpty(), "the stand-in's log does not tell every answer");
    const int bulkCount = int(bulk.size());
    const int stillWaiting =
        waiting - (answeredBefore(order, QStringLiteral("savegroceryitem"), bulkCount, QStringLiteral("getmessage")) -
                   (bulkCount - waiting));
    QVERIFY2(stillWaiting >= waiting / 2,
             qPrintable(QStringLiteral("another user's read came after %1 of the %2 large writes that waited")
                            .arg(waiting - stillWaiting)
                            .arg(waiting)));
}

void TestStandinTurns::othersDoNotWaitBehindOneUsersManyRequests_data() {
    // What one user sends many of at once, and what another then sends.
    QTest::addColumn<QByteArray>("many");
    QTest::addColumn<QByteArray>("other");
    QTest::newRow("a write beside large writes") << QByteArray("writes") << QByteArray("write");
    QTest::newRow("a sign-in beside large writes") << QByteArray("writes") << QByteArray("sign-in");
    QTest::newRow("a read beside large reads") << QByteArray("reads") << QByteArray("read");
}

void TestStandinTurns::othersDoNotWaitBehindOneUsersManyRequests() {
    QFETCH(QByteArray, many);
    QFETCH(QByteArray, other);
    QVERIFY(start(true));
    const quint16 port = m_standin->port();
    const qint64 event = firstEvent();
    QVERIFY(event > 0);
    // The admin's requests, each on a connection of its own (within one user's share of them).
    constexpr int kMany = 32;
    QByteArrayList sent;
    if (many == "writes") {
        for (int i = 0; i < kMany; ++i)
            sent.append(largestWrite(tokenOf(m_admin)));
    } else {
        const QByteArray read = largestRead(tokenOf(m_admin));
        QVERIFY(!read.isEmpty());
        sent = QByteArrayList(kMany, read);
    }
    std::vector<std::unique_ptr<RawClient>> heavy;
    const auto answeredSoFar = [&] {
        return int(std::count_if(heavy.begin(), heavy.end(), [](auto &h) { return answerCame(*h); }));
    };
    for (const QByteArray &r : sent) {
        heavy.push_back(std::make_unique<RawClient>());
        QVERIFY(heavy.back()->open(port));
        heavy.back()->send(r);
    }
    // Once the stand-in has them (their bodies are small: each is taken in as it comes), all wait
    // for a worker but the few that run.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(heavy.begin(), heavy.end(), [](auto &c) { return c->socket().bytesToWrite() == 0; }) &&
            standinReadEverything(port),
        30000);
    // The stand-in stands still from here until the other user's request lies in its end of the
    // connection: what it answered before that request came is counted exactly, however long the
    // counting takes on a busy machine.
    QVERIFY(m_standin->pause());
    const int waiting = kMany - answeredSoFar();
    const QByteArray token = tokenOf(m_staff);
    const QByteArray staffId = QByteArray::number(m_staff.json().value("user").toObject().value("id").toInteger());
    RawClient c;
    QVERIFY(c.open(port));
    QString otherOperation;
    if (other == "write") {
        otherOperation = QStringLiteral("addmessage");
        c.send(request("addmessage",
                       "{\"eventid\":" + QByteArray::number(event) + ",\"userid\":" + staffId +
                           ",\"message\":\"Beside the large writes\"}",
                       token));
    } else if (other == "sign-in") {
        otherOperation = QStringLiteral("login");
        c.send(signInRequest(kStaffMobile, kStaffPassword));
    } else {
        otherOperation = QStringLiteral("getallunit");
        c.send(request("getallunit", "{}", token));
    }
    QTRY_VERIFY_WITH_TIMEOUT(delivered(c), 10000);
    m_standin->resume();
    const RawAnswer a = c.read(120000);
    QCOMPARE(a.status, 200);
    for (auto &h : heavy)
        QCOMPARE(h->read(120000).status, 200);
    // The other user was answered while most of the admin's requests that waited still waited:
    // the stand-in's log tells the order it answered in.
    const QString heavyOperation =
        many == "writes" ? QStringLiteral("savegroceryitem") : QStringLiteral("getsavedgroceryitem");
    const QStringList order = answeredInOrder();
    QVERIFY2(!order.isEmpty(), "the stand-in's log does not tell every answer");
    const int stillWaiting =
        waiting - (answeredBefore(order, heavyOperation, kMany, otherOperation) - (kMany - waiting));
    QVERIFY2(waiting >= kMany / 2, qPrintable(QStringLiteral("only %1 requests waited").arg(waiting)));
    QVERIFY2(stillWaiting >= waiting / 2,
             qPrintable(QStringLiteral("%1 of the %2 requests of one user that waited were answered first")
                            .arg(waiting - stillWaiting)
                            .arg(waiting)));
}

void TestStandinTurns::childrenAreReadByAnIndexOfTheirParent() {
    QVERIFY(start());
    m_standin->stop();
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "turns-plan");
    db.setDatabaseName(m_dir->path() + "/standin.sqlite");
    QVERIFY(db.open());
    {
        // The items of one category (of the menu, of the groceries), as the categories with their
        // items are read, one query per category; a package's rows; an event's managers.
        for (const auto &[table, parent] :
             {std::pair{"item", "category"}, std::pair{"gitem", "category"}, std::pair{"package_row", "packageid"},
              std::pair{"package_name_row", "packageid"}, std::pair{"eventmanager", "eventid"}}) {
            QSqlQuery plan(db);
            QVERIFY(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 t WHERE t.deleted_at IS NULL AND "
                                             "(t.%2 = 1)")
                                  .arg(QLatin1String(table), QLatin1String(parent))));
            QString steps;
            while (plan.next())
                steps += plan.value(3).toString() + QLatin1Char('\n');
            QVERIFY2(steps.contains(QLatin1String("USING INDEX")) && !steps.contains(QLatin1String("SCAN")),
                     qPrintable(QString::fromLatin1(table) + QStringLiteral(": ") + steps));
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("turns-plan");
}

void TestStandinTurns::waitsBesideTheLargestRequests() {
    // For the benchmark (bench/standin_fairness.sh): another user's read, write and sign-in, each
    // the slowest of several, alone and beside three users sending their largest writes and reads
    // over and over, in the same run. No time is held here. The menu is as large as it may be.
    QVERIFY(start());
    const quint16 port = m_standin->port();
    const QString filled = fillMenu(m_dir->path() + "/standin.sqlite");
    QVERIFY2(filled.isEmpty(), qPrintable(filled));
    const qint64 event = firstEvent();
    QVERIFY(event > 0);
    const QByteArray token = tokenOf(m_staff);
    const QByteArray staffId = QByteArray::number(m_staff.json().value("user").toObject().value("id").toInteger());
    const QByteArray read = request("getallunit", "{}", token);
    const QByteArray write = request(
        "addmessage",
        "{\"eventid\":" + QByteArray::number(event) + ",\"userid\":" + staffId + ",\"message\":\"Beside the largest\"}",
        token);
    const QByteArray signIn = signInRequest(kStaffMobile, kStaffPassword);
    // Each sender: its largest list write, and the largest read (2,000 saved rows), by turns.
    QList<QByteArrayList> largest;
    for (const RawAnswer *sender : {&m_admin, &m_manager, &m_secondManager}) {
        const QByteArray r = largestRead(tokenOf(*sender));
        QVERIFY(!r.isEmpty());
        largest.append({largestWrite(tokenOf(*sender)), r, request("getcategorieswithitems", "{}", tokenOf(*sender))});
    }
    const auto slowest = [&](const QByteArray &what, int times) {
        qint64 most = 0;
        for (int i = 0; i < times; ++i) {
            QElapsedTimer clock;
            clock.start();
            const RawAnswer a = exchange(port, what, 120000);
            if (a.status != 200)
                return qint64(-1);
            most = std::max(most, clock.elapsed());
        }
        return most;
    };
    constexpr int kTimes = 12;
    QStringList figures;
    for (const auto &[name, what] :
         {std::pair{"read", read}, std::pair{"write", write}, std::pair{"sign-in", signIn}}) {
        const qint64 alone = slowest(what, kTimes);
        QVERIFY(alone >= 0);
        // Three senders, each with several connections busy with its largest requests.
        std::atomic<bool> stop{false};
        std::atomic<int> failures{0};
        std::atomic<int> answered{0};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int s = 0; s < 3; ++s) {
            for (int k = 0; k < 4; ++k) {
                threads.emplace_back(QThread::create([&, s, k] {
                    for (int n = 0; !stop && n < 200; ++n) {
                        const RawAnswer a = exchange(port, largest[s][(k + n) % largest[s].size()], 180000);
                        if (a.status != 200) {
                            ++failures;
                            qWarning() << "a sender's request failed:" << a.status << a.body.left(300);
                        }
                        ++answered;
                    }
                }));
                threads.back()->start();
            }
        }
        // Once the senders are at it.
        QTRY_VERIFY_WITH_TIMEOUT(answered >= 3, 120000);
        const qint64 beside = slowest(what, kTimes);
        stop = true;
        for (auto &t : threads)
            QVERIFY(t->wait(300000));
        QVERIFY(beside >= 0);
        QCOMPARE(failures.load(), 0);
        figures << QStringLiteral("%1: %2 ms beside, %3 ms alone").arg(QLatin1String(name)).arg(beside).arg(alone);
    }
    qInfo().noquote() << figures.join(QStringLiteral("; "));
}

QTEST_GUILESS_MAIN(TestStandinTurns)
#include "tst_standin_turns.moc"
