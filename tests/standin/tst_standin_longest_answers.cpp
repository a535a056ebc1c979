// The longest answers of the reads that the mosts of their lists hold (ReadBound::Rows of
// readBounds(), table_growth.h), over real HTTP: the store is filled once, straight in its file,
// with every list those reads answer at its most and every text they could answer at its limit,
// written in the characters that cost the most in an answer (control characters, each a \u
// escape of six bytes); each read then answers 200, in no more bytes than longestAnswerBytes()
// works out for it, and under the most a read answers. A read whose real answer passes what was
// worked out shows that the working out leaves something out.

#include "field_limits.h"
#include "list_mosts.h"
#include "support/answer_limit.h"
#include "support/standin_session.h"
#include "table_growth.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A day of no sample event: the full customer's events fall on it, with another customer's to
// the most of events a day holds.
const QString kFullDay = QStringLiteral("2030-06-15");

// `count` characters that JSON writes as \u escapes: six bytes each in an answer, one in the store.
QString escapedText(int count) {
    QString out;
    out.reserve(count);
    static const QList<char16_t> escaped = [] {
        QList<char16_t> c;
        for (char16_t u = 1; u < 0x20; ++u)
            if (u != u'\b' && u != u'\t' && u != u'\n' && u != u'\f' && u != u'\r')
                c.append(u);
        return c;
    }();
    for (int i = 0; i < count; ++i)
        out.append(QChar(escaped.at(i % escaped.size())));
    return out;
}

// The table that keeps the records of `record` in fieldLimits().
QString tableOf(const char *record) {
    return qstrcmp(record, "user") == 0 ? QStringLiteral("users") : QString::fromLatin1(record);
}

// The most of the list `table` (of the account, or of one parent by `parentColumn`).
int mostOf(const char *table, const char *parentColumn = nullptr) {
    for (const standin::ListMost &l : standin::listMosts())
        if (qstrcmp(l.table, table) == 0 && qstrcmp(l.parentColumn, parentColumn) == 0)
            return l.most;
    for (const standin::NewestKept &n : standin::newestKept())
        if (qstrcmp(n.table, table) == 0 && qstrcmp(n.parentColumn, parentColumn) == 0)
            return n.most;
    qFatal("no most is declared for %s", table);
}

}  // namespace

class TestStandinLongestAnswers : public QObject {
    Q_OBJECT

    StandinSession m_s;
    QSqlDatabase m_db;
    bool m_filled = false;

    // The records whose lists are full, as the reads' bodies name them.
    struct Full {
        QString me;  // the signed-in user
        QString day;  // the day of the most events
        QString customer;  // the customer of the most events, lists, estimate lines and payments
        QString event;  // the event of the most dishes, messages, expenses, labour rows and changes
        QString item;  // the item of the most recipe rows
        QString package;  // the set menu of a row per menu category
        QString customPackage;  // the custom package of the most rows
    };
    Full m_full;

    bool run(const QString &sql, const QVariantList &binds = {}) {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        if (!q.exec()) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
        return true;
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) {
        QSqlQuery q(m_db);
        q.prepare(sql);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }
    QString firstLive(const QString &table) {
        return scalar(QStringLiteral("SELECT MIN(id) FROM %1 WHERE deleted_at IS NULL").arg(table)).toString();
    }

    // Every text of `record` that fieldLimits() lists, at its limit, in every row of its table.
    bool fullTexts(const char *record) {
        QStringList sets;
        QVariantList binds;
        for (const standin::FieldLimit &l : standin::fieldLimits())
            if (qstrcmp(l.record, record) == 0) {
                sets.append(QLatin1String(l.field) + QStringLiteral(" = ?"));
                binds.append(escapedText(l.maxLength));
            }
        return run(QStringLiteral("UPDATE %1 SET %2").arg(tableOf(record), sets.join(", ")), binds);
    }

    // Copies of the row `source` of `table` (its id left to the store) until the table holds
    // `most` live rows; `set` gives columns other values, in SQL that may use the copy's number k.i.
    bool copyUpTo(const QString &table, const QString &source, int most, const QMap<QString, QString> &set = {}) {
        const qint64 have =
            scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE deleted_at IS NULL").arg(table)).toLongLong();
        if (have >= most)
            return true;
        QStringList columns;
        QStringList values;
        QSqlQuery info(m_db);
        info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        while (info.next()) {
            const QString column = info.value(1).toString();
            if (column == QLatin1String("id"))
                continue;
            columns.append(column);
            values.append(set.value(column, QStringLiteral("t.") + column));
        }
        return insertRows(int(most - have), QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 t, k WHERE t.id = %4")
                                                .arg(table, columns.join(", "), values.join(", "))
                                                .arg(source.toLongLong()));
    }

    // Rows of `sql` (an INSERT ... SELECT ... FROM k) for k.i from 1 to `count`.
    bool insertRows(int count, const QString &sql, const QVariantList &binds = {}) {
        return run(
            QStringLiteral("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) ").arg(count) +
                sql,
            binds);
    }

    // The `i`-th live row of `table` (counted from 0, round the table), in SQL over k.i: numbered
    // in a table of the connection's own, since a row's number cannot name an offset.
    QString nth(const QString &table, const QString &count) {
        run(QStringLiteral("DROP TABLE IF EXISTS temp.nth_%1").arg(table));
        run(QStringLiteral("CREATE TEMP TABLE nth_%1 AS SELECT ROW_NUMBER() OVER (ORDER BY id) - 1 AS n, id FROM %1"
                           " WHERE deleted_at IS NULL")
                .arg(table));
        return QStringLiteral("(SELECT id FROM temp.nth_%1 WHERE n = k.i %2 %3)")
            .arg(table, QStringLiteral("%"), count);
    }

    // The store filled once for every read of the table: the masters at their mosts with every
    // text at its limit; one customer with the most events, grocery lists, estimate lines and
    // payments, another filling their day to its most; the customer's first event with the most
    // dishes (every item, each with a cook), messages, expense lines, labour rows, changes of its
    // menu and every user as its manager; an item with the most recipe rows; a set menu with a row
    // per menu category and a custom package with the most rows.
    bool fill() {
        Full f;
        f.me = m_s.admin.idText();
        f.day = kFullDay;
        const auto most = [](const char *table, const char *parent = nullptr) { return mostOf(table, parent); };
        if (!m_db.transaction())
            return false;
        bool ok = true;
        // The masters, each text at its limit, to their mosts.
        for (const char *master : {"category", "unit", "gcategory", "cook", "event", "labour", "costmaster", "package",
                                   "package_name", "customer"}) {
            ok = ok && fullTexts(master) &&
                 copyUpTo(QLatin1String(master), firstLive(QLatin1String(master)), most(master));
        }
        ok = ok && run("UPDATE category SET isdisable = 1") && run("UPDATE item SET isdisable = 1");
        const QString categories = QString::number(most("category"));
        const QString cook = firstLive("cook");
        const QString unit = firstLive("unit");
        ok = ok && fullTexts("item") && run("UPDATE item SET cook = ?", {cook}) &&
             copyUpTo("item", firstLive("item"), most("item"), {{"category", nth("category", categories)}});
        ok = ok && fullTexts("gitem") && run("UPDATE gitem SET unit = ?", {unit}) &&
             copyUpTo("gitem", firstLive("gitem"), most("gitem"),
                      {{"category", nth("gcategory", QString::number(most("gcategory")))}});
        // The users: every one a manager but the signed-in ones.
        const QString manager = m_s.manager.idText();
        ok = ok && fullTexts("user") &&
             copyUpTo("users", manager, most("users"), {{"email", "'5' || printf('%09d', k.i)"}});
        ok = ok && run("UPDATE users SET role = 'manager', isdisable = 1 WHERE id > ?", {manager});
        if (!ok)
            return false;

        // The full customer and another: the last two copies, with no events of their own.
        f.customer = scalar("SELECT MAX(id) FROM customer").toString();
        const QString other = scalar("SELECT MAX(id) - 1 FROM customer").toString();

        // The events of the day: the full customer's most, the other customer's the rest.
        const QString events =
            "INSERT INTO eventlist (customerid, event, event_date, event_time, venue, booked_dish,"
            " final_dish, rate, menu_confirm, event_confirm, customer_note, cook_note, labour_note,"
            " created_at, created_by, updated_at, updated_by)"
            " SELECT ?, ?, ?, '23:59:59', ?, ?, ?, ?, 1, 1, ?, ?, ?, '2030-01-01 00:00:00', ?,"
            " '2030-01-01 00:00:00', ? FROM k";
        const auto eventBinds = [&](const QString &customer) {
            const QString note = escapedText(standin::fieldLimit("eventlist", "venue"));
            return QVariantList{customer,
                                firstLive("event"),
                                f.day,
                                note,
                                standin::numberRange("eventlist", "booked_dish").most,
                                standin::numberRange("eventlist", "final_dish").most,
                                standin::numberRange("eventlist", "rate").most,
                                escapedText(standin::fieldLimit("eventlist", "customer_note")),
                                escapedText(standin::fieldLimit("eventlist", "cook_note")),
                                escapedText(standin::fieldLimit("eventlist", "labour_note")),
                                f.me,
                                f.me};
        };
        const int ofCustomer = most("eventlist", "customerid");
        ok = ok && insertRows(ofCustomer, events, eventBinds(f.customer)) &&
             insertRows(most("eventlist", "event_date") - ofCustomer, events, eventBinds(other));
        f.event = scalar("SELECT MIN(id) FROM eventlist WHERE customerid = ?", {f.customer}).toString();
        if (!ok)
            return false;

        // The event's lists.
        const QString stamp = QStringLiteral("'2030-01-01 00:00:00'");
        ok =
            ok && insertRows(most("eventmenu", "eventid"),
                             "INSERT INTO eventmenu (eventid, customerid, itemid, cook, withmaterial, sort, created_at,"
                             " created_by) SELECT ?, ?, " +
                                 nth("item", QString::number(most("item"))) + ", ?, 1, k.i, " + stamp + ", ? FROM k",
                             {f.event, f.customer, cook, f.me});
        ok = ok && insertRows(most("eventmessage", "eventid"),
                              "INSERT INTO eventmessage (eventid, userid, message, created_at) SELECT ?, ?, ?, " +
                                  stamp + " FROM k",
                              {f.event, f.me, escapedText(standin::fieldLimit("eventmessage", "message"))});
        ok = ok && insertRows(most("eventpayment", "eventid"),
                              "INSERT INTO eventpayment (eventid, amount_paise, payment_type, tra_type, tra_details,"
                              " notes, user_id, paydate, created_at, created_by) SELECT ?, ?, ?, '2', ?, ?, ?, " +
                                  stamp + ", " + stamp + ", ? FROM k",
                              {f.event, qint64(standin::numberRange("eventpayment", "amount").most * 100),
                               escapedText(standin::fieldLimit("eventpayment", "payment_type")),
                               escapedText(standin::fieldLimit("eventpayment", "tra_details")),
                               escapedText(standin::fieldLimit("eventpayment", "notes")), f.me, f.me});
        ok =
            ok && insertRows(most("eventlabour", "eventid"),
                             "INSERT INTO eventlabour (cusid, eventid, evtdate, time, labourid, labourtype, qty, pqty,"
                             " created_at, created_by) SELECT ?, ?, ?, '2030-06-15 23:59:59', " +
                                 nth("labour", QString::number(most("labour"))) + ", ?, ?, ?, " + stamp + ", ? FROM k",
                             {f.customer, f.event, f.day, escapedText(standin::fieldLimit("eventlabour", "labourtype")),
                              standin::numberRange("eventlabour", "qty").most,
                              standin::numberRange("eventlabour", "pqty").most, f.me});
        ok = ok && insertRows(most("eventlog", "eventid"),
                              "INSERT INTO eventlog (eventid, itemid, item_name_eng, item_name_hin, item_name_oth,"
                              " action, userid, log_time) SELECT ?, i.id, i.name_eng, i.name_hin, i.name_oth,"
                              " 'deleted', ?, " +
                                  stamp + " FROM k JOIN item i ON i.id = " + nth("item", QString::number(most("item"))),
                              {f.event, f.me});
        ok = ok && run("INSERT INTO eventmanager (eventid, customerid, managerid, created_at) SELECT ?, ?, id, " +
                           stamp + " FROM users WHERE deleted_at IS NULL",
                       {f.event, f.customer});
        // The customer's grocery lists, estimate lines and payments.
        ok = ok && insertRows(most("glist", "cusid"),
                              "INSERT INTO glist (cusid, name, sort, created_at, created_by) SELECT ?, ?, k.i, " +
                                  stamp + ", ? FROM k",
                              {f.customer, escapedText(standin::fieldLimit("glist", "name")), f.me});
        ok = ok &&
             insertRows(most("estimate", "cusid"),
                        "INSERT INTO estimate (cusid, type, details, qty_hundredths, rate_paise, cdate, created_at,"
                        " created_by) SELECT ?, 'extra', ?, ?, ?, '2030-06-15', " +
                            stamp + ", ? FROM k",
                        {f.customer, escapedText(standin::fieldLimit("estimate", "details")),
                         qint64(standin::numberRange("estimate", "qty").most * 100),
                         qint64(standin::numberRange("estimate", "rate").most * 100), f.me});
        ok = ok &&
             insertRows(most("customerpayment", "cusid"),
                        "INSERT INTO customerpayment (cusid, amount_paise, paydate, details, created_at, created_by)"
                        " SELECT ?, ?, " +
                            stamp + ", ?, " + stamp + ", ? FROM k",
                        {f.customer, qint64(standin::numberRange("customerpayment", "amount").most * 100),
                         escapedText(standin::fieldLimit("customerpayment", "details")), f.me});
        // An item's recipe, a set menu of every category and a custom package of the most rows.
        f.item = firstLive("item");
        ok = ok && run("DELETE FROM recipe WHERE itemcode = ?", {f.item}) &&
             insertRows(most("recipe", "itemcode"),
                        "INSERT INTO recipe (itemcode, catitem, qty, unit, created_at, created_by) SELECT ?, " +
                            nth("gitem", QString::number(most("gitem"))) + ", ?, ?, " + stamp + ", ? FROM k",
                        {f.item, standin::numberRange("recipe", "qty").most, unit, f.me});
        f.package = firstLive("package");
        f.customPackage = firstLive("package_name");
        ok = ok && run("DELETE FROM package_row WHERE packageid = ?", {f.package}) &&
             run("INSERT INTO package_row (packageid, menuid, menuqty, created_at, created_by) SELECT ?, id, '999', " +
                     stamp + ", ? FROM category WHERE deleted_at IS NULL",
                 {f.package, f.me});
        ok = ok && run("DELETE FROM package_name_row WHERE packageid = ?", {f.customPackage}) &&
             insertRows(most("package_name_row", "packageid"),
                        "INSERT INTO package_name_row (packageid, menuid, menuqty, created_at, created_by) SELECT ?, " +
                            nth("category", categories) + ", ?, " + stamp + ", ? FROM k",
                        {f.customPackage, escapedText(standin::fieldLimit("package_name_row", "menuqty")), f.me});
        if (!ok || !m_db.commit())
            return false;
        m_full = f;
        return true;
    }

    // The live rows of `table` that belong to the full record `parentColumn` names (all of them
    // for a list of the account).
    qint64 heldIn(const QString &table, const QString &parentColumn) {
        static const QHash<QString, QString Full::*> parents{
            {"eventid", &Full::event},  {"customerid", &Full::customer}, {"cusid", &Full::customer},
            {"event_date", &Full::day}, {"itemcode", &Full::item},       {"packageid", &Full::customPackage},
        };
        const bool marks =
            scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE name = 'deleted_at'").arg(table))
                .toBool();
        const QString live = marks ? QStringLiteral("deleted_at IS NULL") : QStringLiteral("1 = 1");
        if (parentColumn.isEmpty())
            return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, live)).toLongLong();
        if (!parents.contains(parentColumn))
            return -1;
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 = ?").arg(table, live, parentColumn),
                      {m_full.*parents.value(parentColumn)})
            .toLongLong();
    }

    // What each read's body names, from the full records.
    using Keys = QList<QPair<const char *, QString Full::*>>;
    static const QHash<QString, Keys> &bodies() {
        static const QHash<QString, Keys> table{
            {"geteventsbydate", {{"date", &Full::day}}},
            {"getalleventlist", {{"customerid", &Full::customer}}},
            {"getsingleeventlist", {{"eventlistid", &Full::event}, {"currentuserid", &Full::me}}},
            {"getmenulist", {{"eventid", &Full::event}}},
            {"getallrecipe", {{"itemcode", &Full::item}}},
            {"getmessage", {{"eventid", &Full::event}}},
            {"getevent_menu_simple", {{"evtid", &Full::event}}},
            {"getevent_menu_wtihing", {{"evtid", &Full::event}}},
            {"getalleventpayment", {{"eventid", &Full::event}}},
            {"getLabourData", {{"eventid", &Full::event}}},
            {"geteventlogs", {{"eventid", &Full::event}}},
            {"getcostdata", {{"event_id", &Full::event}}},
            {"getallgrocerylist", {{"cusid", &Full::customer}}},
            {"getsingleestimate", {{"cusid", &Full::customer}}},
            {"getallpayment", {{"cusid", &Full::customer}}},
            {"getsinglepackage", {{"packageid", &Full::package}}},
            {"getsinglepackage_name", {{"packageid", &Full::customPackage}}},
            {"getallusers", {{"user_id", &Full::me}}},
        };
        return table;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_s.start());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("longest"));
        m_db.setDatabaseName(m_s.dbPath());
        QVERIFY(m_db.open());
        QVERIFY(run(QStringLiteral("PRAGMA busy_timeout = 10000")));
    }
    void cleanupTestCase() {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("longest"));
    }

    // Each read held by the mosts of its lists, on the store filled once: answered whole, in no
    // more than its worked-out longest answer, and under the most a read answers.
    void aFullReadAnswersWithinItsLongest_data() {
        QTest::addColumn<QString>("operation");
        for (const standin::ReadBounds &r : standin::readBounds())
            if (r.bound == standin::ReadBound::Rows)
                QTest::newRow(r.operation) << QString::fromLatin1(r.operation);
    }
    void aFullReadAnswersWithinItsLongest() {
        QFETCH(QString, operation);
        if (!m_filled) {
            QVERIFY(fill());
            m_filled = true;
        }
        // Every list the read answers is at its most for the records the body names.
        const standin::ReadBounds *read = standin::readBoundsOf(operation);
        for (const standin::AnswerRows &rows : read->rows)
            for (const char *list : rows.lists) {
                const QStringList parts = QString::fromLatin1(list).split(QLatin1Char('.'));
                const qint64 held = heldIn(parts.first(), parts.value(1));
                QVERIFY2(
                    held == mostOf(qPrintable(parts.first()), parts.size() > 1 ? qPrintable(parts.at(1)) : nullptr),
                    qPrintable(QStringLiteral("%1 holds %2").arg(QLatin1String(list)).arg(held)));
            }
        QJsonObject body;
        for (const auto &[key, member] : bodies().value(operation))
            body.insert(QLatin1String(key), m_full.*member);
        const PlainResponse answer = m_s.json(operation, body);
        QVERIFY2(answer.statusCode == 200, answer.body.left(300).constData());
        const qint64 longest = standin::longestAnswerBytes(*read);
        const qint64 real = answer.body.size();
        qInfo("%s: %lld bytes of %lld worked out (%.0f%%)", qPrintable(operation), real, longest,
              100.0 * double(real) / double(longest));
        QVERIFY2(real <= longest, qPrintable(QStringLiteral("%1 bytes, %2 worked out").arg(real).arg(longest)));
        QVERIFY(real < standin::kMostReadBytes);
    }
};

QTEST_GUILESS_MAIN(TestStandinLongestAnswers)
#include "tst_standin_longest_answers.moc"
