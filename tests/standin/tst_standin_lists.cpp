// Every list a write grows is held to its most, over real HTTP against the stand-in's own table
// of mosts: each list filled to its most (records written straight into the store, every text of
// the list's own record at its limit) is read whole by the read that answers it, well under the
// application's answer limit; one more record added by its write is refused with 422 saying the
// list is full, and nothing is stored. A list sent whole (an event's labour rows) is held to the
// same most.

#include "support/answer_limit.h"
#include "field_limits.h"
#include "support/standin_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

using namespace zestiva;
using namespace zestiva::test;

class TestStandinLists : public QObject {
    Q_OBJECT

    StandinSession m_s;
    QSqlDatabase m_db;

    static QString message(const PlainResponse &r) { return r.json().value("message").toString(); }

    QSqlQuery run(const QString &sql, const QVariantList &binds = {}) {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!q.exec())
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q;
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) {
        QSqlQuery q = run(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }

    static QString live(const standin::ListMost &l) {
        return l.marksDeleted ? QStringLiteral(" deleted_at IS NULL") : QStringLiteral(" 1 = 1");
    }
    qint64 countOf(const standin::ListMost &l, const QVariant &parent) {
        if (!l.parentColumn)
            return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE%2").arg(l.table, live(l))).toLongLong();
        return scalar(
                   QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND%3").arg(l.table, l.parentColumn, live(l)),
                   {parent})
            .toLongLong();
    }

    // Fills the list of the parent of a live record of the list up to its most with copies of that
    // record, each text of the list's record at its limit; the parent (null for the account's).
    QVariant fill(const standin::ListMost &l) {
        const QString table = QLatin1String(l.table);
        QSqlQuery templ = run(QStringLiteral("SELECT * FROM %1 WHERE%2 ORDER BY id LIMIT 1").arg(table, live(l)));
        if (!templ.next())
            return QVariant(QMetaType(QMetaType::QString));  // no record to copy: told by the caller
        const QSqlRecord row = templ.record();
        const QVariant parent = l.parentColumn ? row.value(QLatin1String(l.parentColumn)) : QVariant(0);
        QStringList columns;
        QList<int> limits;
        for (int i = 0; i < row.count(); ++i) {
            if (row.fieldName(i) == QLatin1String("id"))
                continue;
            columns.append(row.fieldName(i));
            // The users' table keeps the records of "user".
            limits.append(standin::listedLimit(table == QLatin1String("users") ? "user" : l.table, row.fieldName(i)));
        }
        const qint64 missing = l.most - countOf(l, parent);
        m_db.transaction();
        QSqlQuery insert(m_db);
        insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(','), QStringList(columns.size(), QStringLiteral("?")).join(',')));
        for (qint64 n = 0; n < missing; ++n) {
            for (int c = 0; c < columns.size(); ++c) {
                QVariant value = row.value(columns[c]);
                if (limits[c] > 0)  // at its limit, and told apart from the others
                    value = textOf(limits[c] - 8) + QString::number(n).rightJustified(8, '0');
                else if (columns[c] == QLatin1String("email"))  // a user's mobile number is theirs only
                    value = QStringLiteral("5%1").arg(n, 9, 10, QLatin1Char('0'));
                insert.addBindValue(value);
            }
            if (!insert.exec()) {
                qWarning("%s", qPrintable(insert.lastError().text()));
                break;
            }
        }
        m_db.commit();
        return parent;
    }

    // The body of a read or a write that names the list's parent, and the acting user.
    QJsonObject bodyNaming(const char *key, const QVariant &parent) const {
        QJsonObject body{
            {"userid", m_s.admin.idText()}, {"user_id", m_s.admin.idText()}, {"created_by", m_s.admin.idText()}};
        // A parent is a record's id, or a day ("2025-03-14") for the events of a day.
        if (key && *key)
            body.insert(QLatin1String(key), parent.typeId() == QMetaType::QString
                                                ? parent.toString()
                                                : QString::number(parent.toLongLong()));
        return body;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_s.start());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lists"));
        m_db.setDatabaseName(m_s.dbPath());
        QVERIFY(m_db.open());
        run(QStringLiteral("PRAGMA busy_timeout = 10000"));
        // The lists the sample data leaves empty get a first record through their writes.
        const QString event = scalar("SELECT id FROM eventlist WHERE deleted_at IS NULL ORDER BY id").toString();
        MultipartForm note;
        note.fields.add("message", "First").add("eventid", event).add("userid", m_s.admin.idText());
        QCOMPARE(m_s.multipart("addmessage", note).statusCode, 200);
        const QString customer = scalar("SELECT cusid FROM customerpayment WHERE deleted_at IS NULL").toString();
        const PlainResponse list = m_s.form("addgrocerylist", {{"cusid", customer}, {"name", "First"}, {"sort", "0"}});
        QVERIFY2(list.statusCode == 200, list.body.constData());
        const QJsonObject item{{"gitem", scalar("SELECT MIN(id) FROM gitem WHERE deleted_at IS NULL").toLongLong()},
                               {"gqty", 1}};
        const PlainResponse saved =
            m_s.json("savegroceryitem", {{"glistid", list.json().value("id")}, {"data", QJsonArray{item}}});
        QVERIFY2(saved.statusCode == 200, saved.body.constData());
    }
    void cleanupTestCase() {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("lists"));
    }

    // Each list of the table of mosts, by the write that grows it.
    void aFullListLoadsAndTakesNoMore_data() {
        QTest::addColumn<int>("entry");
        for (int i = 0; i < standin::listMosts().size(); ++i) {
            const standin::ListMost &l = standin::listMosts().at(i);
            QTest::addRow("%s: %s", l.operation, l.list) << i;
        }
    }
    void aFullListLoadsAndTakesNoMore() {
        QFETCH(int, entry);
        const standin::ListMost &l = standin::listMosts().at(entry);
        const QVariant parent = fill(l);
        QVERIFY2(!parent.isNull(), "no record of the list to copy");
        QCOMPARE(countOf(l, parent), qint64(l.most));

        const PlainResponse read = m_s.json(QLatin1String(l.read), bodyNaming(l.readKey, parent));
        QVERIFY2(read.statusCode == 200, qPrintable(read.text().left(300)));
        QVERIFY2(read.body.size() < kWellUnder, qPrintable(QString::number(read.body.size())));
        if (l.parentField) {
            // One more is refused before anything else is looked at; nothing is stored.
            const QString last = QStringLiteral("SELECT MAX(id) FROM %1").arg(l.table);
            const QVariant lastBefore = scalar(last);
            const PlainResponse more = m_s.json(QLatin1String(l.operation), bodyNaming(l.parentField, parent));
            checkRefusal(more, 422);
            QCOMPARE(
                message(more),
                QStringLiteral("The list of %1 is full: it holds at most %2.").arg(QLatin1String(l.list)).arg(l.most));
            QCOMPARE(scalar(last), lastBefore);
            QCOMPARE(countOf(l, parent), qint64(l.most));
        }
    }

    // An event's labour rows are sent whole: a list that would leave the event with more rows than
    // its most is refused as a whole, whether the rows come in one send or in several.
    void labourRowsSentWholeAreHeldToTheMost() {
        const standin::ListMost *most = nullptr;
        for (const standin::ListMost &l : standin::listMosts())
            if (qstrcmp(l.operation, "insertupdatelabour") == 0)
                most = &l;
        QVERIFY(most);
        const QString customer = scalar("SELECT id FROM customer WHERE deleted_at IS NULL ORDER BY id DESC").toString();
        const PlainResponse added = m_s.json("addeventlist", {{"userid", m_s.admin.idText()},
                                                              {"customerid", customer},
                                                              {"event", scalar("SELECT MIN(id) FROM event").toString()},
                                                              {"event_date", "2025-04-01"},
                                                              {"event_time", "12:00:00"}});
        QVERIFY2(added.statusCode == 200, added.body.constData());
        const QString event = QString::number(added.json().value("id").toInteger());
        const auto rows = [&](int count) {
            QJsonArray list;
            for (int i = 0; i < count; ++i)
                list.append(QJsonObject{{"id", 0},
                                        {"cusid", customer},
                                        {"eventid", event},
                                        {"labourtype", "waiter"},
                                        {"evtdate", "2025-04-01"},
                                        {"time", "12:00:00"},
                                        {"qty", 2},
                                        {"pqty", 2}});
            return QJsonObject{{"labourlist", list}};
        };
        const QString full =
            QStringLiteral("The list of %1 is full: it holds at most %2.").arg(most->list).arg(most->most);
        QByteArray before = m_s.footprint();
        PlainResponse refused = m_s.json("insertupdatelabour", rows(most->most + 1));
        checkRefusal(refused, 422);
        QCOMPARE(message(refused), full);
        QCOMPARE(m_s.footprint(), before);

        QCOMPARE(m_s.json("insertupdatelabour", rows(most->most - 1)).statusCode, 200);
        before = m_s.footprint();
        refused = m_s.json("insertupdatelabour", rows(2));
        checkRefusal(refused, 422);
        QCOMPARE(message(refused), full);
        QCOMPARE(m_s.footprint(), before);
        QCOMPARE(m_s.json("insertupdatelabour", rows(1)).statusCode, 200);
        QCOMPARE(m_s.json("getLabourData", {{"eventid", event}}).json().value("labourdata").toArray().size(),
                 most->most);
    }
};

QTEST_GUILESS_MAIN(TestStandinLists)
#include "tst_standin_lists.moc"
