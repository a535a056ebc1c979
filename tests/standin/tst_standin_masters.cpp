// The stand-in's master records over real HTTP: the unit master as the application uses it, and
// two masters that the stand-in offers only to tests (ZESTIVA_STANDIN_TEST_MASTERS=1), which use
// most options of the master helper: fields of each kind, paging, search, reorder and records that
// belong to the user who wrote them.

#include "support/standin_http.h"
#include "support/standin_process.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// The accounts initTestCase() signs in with. The login takes the mobile number under the key
// "email". The demo account's token is the one that call() and rows() use when no token is given.
const QString kDemoMobile = QStringLiteral("9999999999");
const QString kDemoPassword = QStringLiteral("demo1234");
const QString kStaffMobile = QStringLiteral("8888888888");
const QString kStaffPassword = QStringLiteral("staff1234");

// Compared as a whole list, so the order counts as well as the names. A test that adds a unit has
// to delete it again, or the later comparisons with this list fail.
const QStringList kSampleUnits{"Kilogram", "Gram", "Litre", "Millilitre", "Piece", "Packet", "Dozen", "Bunch"};
// Five records at three to a page make two pages, which the paging rows and the reorder positions
// 0 to 4 are built on. A test that adds a record takes it away again.
const QStringList kSampleRecords{"Alpha", "Bravo", "Charlie", "Delta", "Echo"};

// Keeps the order of the rows, which the list and reorder checks rely on. A value that is missing,
// null or a number comes out as an empty string, so this suits text columns.
QStringList column(const QJsonArray &rows, const QString &key) {
    QStringList out;
    for (const QJsonValue &row : rows)
        out.append(row.toObject().value(key).toString());
    return out;
}

// The first row whose text matches exactly, letter case included. Without a match it returns an
// empty object, whose fields then read as undefined and whose idText() is "0".
QJsonObject rowWith(const QJsonArray &rows, const QString &key, const QString &value) {
    for (const QJsonValue &row : rows) {
        if (row.toObject().value(key).toString() == value)
            return row.toObject();
    }
    return {};
}

// Answers carry the id as a JSON number while the request bodies here send it back as text. A row
// without an id gives "0".
QString idText(const QJsonObject &row) { return QString::number(row.value("id").toInteger()); }

// Runs SQL on a stopped stand-in's data folder; false (with a warning) when a statement fails.
bool runSql(const QString &dbPath, const QStringList &statements) {
    // Qt keeps database connections by name for the whole process, so a name of its own keeps this
    // connection apart from others that may be open.
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        // The connection and its queries live in this inner block because
        // QSqlDatabase::removeDatabase() below needs them gone first; otherwise Qt warns that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            // A failed open is caught here too: ok is already false, so the statement isn't run,
            // the warning is printed and the loop ends. Statements that ran before a failing one
            // stay applied, since there is no transaction around them.
            if (!ok || !q.exec(sql)) {
                qWarning() << sql << q.lastError().text();
                ok = false;
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// "table count" of the live rows of the tables of the business's records.
QStringList rowCounts(const QString &dbPath) {
    // As in runSql(), a name of its own and an inner block let the connection be removed after its
    // last user is gone.
    const QString name = QUuid::createUuid().toString();
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        // If the file doesn't open, the list stays empty, which the check on the first counts in
        // olderDataFolderIsKept() would catch.
        if (db.open()) {
            for (const char *table :
                 {"customer", "event", "eventlist", "eventmanager", "category", "item", "eventmenu", "cook", "unit"}) {
                // Rows marked as deleted are not counted, so a test may add and delete a record
                // and still find the counts it started from.
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE deleted_at IS NULL").arg(QLatin1String(table)));
                // A query that fails has no row to step to, so a table that is missing, or has no
                // deleted_at, shows as "item ?" instead of stopping the count.
                out.append(QStringLiteral("%1 %2").arg(QLatin1String(table), q.next() ? q.value(0).toString() : "?"));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

}  // namespace

class TestStandinMasters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unitsAreListedInThreeLanguages();
    void recordListIsPagedAndSearched_data();
    void recordListIsPagedAndSearched();
    void unitGoesThroughItsLife();
    void reorderMovesOneRecord_data();
    void reorderMovesOneRecord();
    void fieldsAreReadByKind_data();
    void fieldsAreReadByKind();
    void namesTakeText_data();
    void namesTakeText();
    void escapedTextIsStoredWhole();
    void refusedRequestsChangeNothing_data();
    void refusedRequestsChangeNothing();
    void tokenIsCheckedOnEveryOperation_data();
    void tokenIsCheckedOnEveryOperation();
    void notesStayWithTheirOwner();
    void sqlLookingTextIsStoredAsText();
    void onlyDeclaredColumnsAreWritten();
    void testMastersAreOfferedOnlyWhenAsked();
    void olderDataFolderIsKept();

private:
    // Sends the body as JSON with the given bearer token. The tests pass a token here when the
    // user matters, as for a manager's update or a staff user's notes.
    PlainResponse call(const QString &operation, const QJsonObject &body, const QString &token) const {
        return postJson(m_standin.api(operation), body, {bearer(token)});
    }
    PlainResponse call(const QString &operation, const QJsonObject &body = {}) const {
        return call(operation, body, m_admin);
    }
    // Takes the list out of an answer without checking its status. A refusal has no such list, so
    // it comes out as an empty array and the comparison that follows fails.
    QJsonArray rows(const QString &operation, const QString &key, const QJsonObject &body = {}) const {
        return call(operation, body).json().value(key).toArray();
    }
    // Every record of the paged test list, page by page.
    QStringList allRecordNames() const;
    QString unitId(const QString &name) const { return idText(rowWith(rows("getallunit", "unit"), "unit_eng", name)); }
    QString dbPath() const { return m_dir.path() + QStringLiteral("/standin.sqlite"); }

    // Declared before m_standin, so C++ destroys it after the process object: the folder isn't
    // removed while that object still exists.
    QTemporaryDir m_dir;
    StandinProcess m_standin;
    QString m_admin;
    QString m_staff;
    QString m_manager;
    qint64 m_adminId = 0;
    qint64 m_staffId = 0;
    qint64 m_managerId = 0;
    // Counts up over the data rows of fieldsAreReadByKind(), so each row that goes by the default
    // name gets its own: "Kind 1", "Kind 2" and so on.
    int m_made = 0;
};

// Reads the list as a client would, so the order is also checked across the page border: for the
// five samples it asks for page 1 (three names) and page 2 (two names) and stops there, as 2 >= 2.
// An answer without total_pages reads as 0 and ends the loop after the first page, and the limit
// of 99 pages ends it if the total is never reached.
QStringList TestStandinMasters::allRecordNames() const {
    QStringList names;
    for (int page = 1; page < 100; ++page) {
        const QJsonObject answer = call("getalltestrecord", {{"page", QString::number(page)}}).json();
        names += column(answer.value("record").toArray(), "name_eng");
        if (page >= answer.value("total_pages").toInt())
            break;
    }
    return names;
}

void TestStandinMasters::initTestCase() {
    QVERIFY(m_dir.isValid());
    qputenv("ZESTIVA_STANDIN_TEST_MASTERS", "1");
    const bool started = m_standin.start(m_dir.path());
    qunsetenv("ZESTIVA_STANDIN_TEST_MASTERS");
    QVERIFY(started);
    // Checks nothing itself: a refused login leaves an empty token and the id 0, which the QVERIFY
    // after the three logins picks up.
    const auto login = [&](const QString &mobile, const QString &password, QString &token, qint64 &id) {
        const QJsonObject answer = postJson(m_standin.api("login"), {{"email", mobile}, {"password", password}}).json();
        token = answer.value("token").toString();
        id = answer.value("user").toObject().value("id").toInteger();
    };
    login(kDemoMobile, kDemoPassword, m_admin, m_adminId);
    login(kStaffMobile, kStaffPassword, m_staff, m_staffId);
    login(QStringLiteral("7777777777"), QStringLiteral("manager1234"), m_manager, m_managerId);
    // The ids are compared as well as the tokens checked: if the answers held no user id, both
    // would be 0 and this would fail here, not later in the tests that act for another user.
    QVERIFY(!m_admin.isEmpty() && !m_staff.isEmpty() && !m_manager.isEmpty() && m_adminId != m_staffId);
}

void TestStandinMasters::unitsAreListedInThreeLanguages() {
    // As the unit screens ask: an empty JSON object with the bearer header.
    const PlainResponse r = call("getallunit");
    QCOMPARE(r.statusCode, 200);
    const QJsonObject answer = r.json();
    QCOMPARE(answer.value("status"), QJsonValue(true));
    // The unit list isn't paged, so the answer has no page count. The paged test records do have
    // one.
    QVERIFY(!answer.contains("total_pages"));
    const QJsonArray units = answer.value("unit").toArray();
    // The order has to match too, not just the set of names.
    QCOMPARE(column(units, "unit_eng"), kSampleUnits);
    for (const QJsonValue &v : units) {
        const QJsonObject unit = v.toObject();
        // The id has to be a JSON number; the text "1" would fail here.
        QVERIFY(unit.value("id").isDouble());
        // U+0900 to U+097F is the Devanagari block, and the next check uses U+0A80 to U+0AFF, the
        // Gujarati block. One letter from the block is enough, which shows that the two names
        // aren't swapped or left in English.
        QVERIFY(unit.value("unit_hin").toString().contains(QRegularExpression("[\\x{0900}-\\x{097F}]")));
        QVERIFY(unit.value("unit_oth").toString().contains(QRegularExpression("[\\x{0A80}-\\x{0AFF}]")));
        // The number 1 or 0, as the form compares it.
        QCOMPARE(unit.value("isdisable"), QJsonValue(unit.value("unit_eng").toString() == "Bunch" ? 0 : 1));
        QCOMPARE(unit.value("created_by_name").toString(), QStringLiteral("Demo Admin"));
        QVERIFY(unit.value("deleted_at").isNull());
    }
    // A form body is read the same way.
    const PlainResponse form = postForm(m_standin.api("getallunit"), {}, {bearer(m_staff)});
    // Asked with the staff user's token and compared row for row with the admin's list, so this
    // also shows that units are shared between users.
    QCOMPARE(form.json().value("unit").toArray(), units);
}

// The expected names follow from the five sample records in their first order, three to a page.
// The total counts the pages of what was found, and it is 1, not 0, when nothing was found.
void TestStandinMasters::recordListIsPagedAndSearched_data() {
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("totalPages");
    QTest::newRow("no page: the first") << QJsonObject{} << QStringList{"Alpha", "Bravo", "Charlie"} << 2;
    QTest::newRow("page 1") << QJsonObject{{"page", "1"}} << QStringList{"Alpha", "Bravo", "Charlie"} << 2;
    QTest::newRow("page 2 as a number") << QJsonObject{{"page", 2}} << QStringList{"Delta", "Echo"} << 2;
    QTest::newRow("past the last page") << QJsonObject{{"page", "3"}} << QStringList{} << 2;
    // Matches inside a name and without regard to letter case: "ch" is found in "Charlie" and in
    // "Echo".
    QTest::newRow("search in two names") << QJsonObject{{"search", "ch"}} << QStringList{"Charlie", "Echo"} << 1;
    QTest::newRow("search ignores letter case") << QJsonObject{{"search", "CHAR"}} << QStringList{"Charlie"} << 1;
    QTest::newRow("search in Hindi") << QJsonObject{{"search", "डेल्टा"}} << QStringList{"Delta"} << 1;
    QTest::newRow("search in Gujarati") << QJsonObject{{"search", "ઇકો"}} << QStringList{"Echo"} << 1;
    // Percent and underscore are wildcards in SQL LIKE. Passed on as they are, each would match
    // the sample names; taken as plain letters, they match none.
    QTest::newRow("percent is a letter") << QJsonObject{{"search", "%"}} << QStringList{} << 1;
    QTest::newRow("underscore is a letter") << QJsonObject{{"search", "_"}} << QStringList{} << 1;
    // A search of blanks counts as no search, so the first page of the full list comes back.
    QTest::newRow("blank search") << QJsonObject{{"search", "  "}} << QStringList{"Alpha", "Bravo", "Charlie"} << 2;
    // "a" is in Alpha, Bravo, Charlie and Delta but not in Echo. Four matches make two pages, and
    // the fourth stands alone on the second, so the paging is applied after the search.
    QTest::newRow("search, second page") << QJsonObject{{"search", "a"}, {"page", "2"}} << QStringList{"Delta"} << 2;
}

// Needs the records in their sample order, so it has to run before reorderMovesOneRecord().
void TestStandinMasters::recordListIsPagedAndSearched() {
    QFETCH(QJsonObject, body);
    QFETCH(QStringList, names);
    QFETCH(int, totalPages);
    const PlainResponse r = call("getalltestrecord", body);
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(column(r.json().value("record").toArray(), "name_eng"), names);
    // Compared as a JSON value, so the total has to be a number; the text "2" would fail.
    QCOMPARE(r.json().value("total_pages"), QJsonValue(totalPages));
}

// Follows one unit from adding to deleting, each step working on what the one before left. It ends
// with the sample units alone, which the later comparisons of the list need.
void TestStandinMasters::unitGoesThroughItsLife() {
    // Added as the unit form sends it: texts only, the acting user first.
    const QString admin = QString::number(m_adminId);
    const PlainResponse added =
        call("addunit",
             {{"userid", admin}, {"unit_eng", "Cup"}, {"unit_hin", "कप"}, {"unit_oth", "કપ"}, {"isdisable", "1"}});
    QCOMPARE(added.statusCode, 200);
    QCOMPARE(added.json().value("status"), QJsonValue(true));
    const QString id = QString::number(added.json().value("id").toInteger());
    const QJsonArray units = rows("getallunit", "unit");
    // A new unit goes to the end of the list.
    QCOMPARE(column(units, "unit_eng"), kSampleUnits + QStringList{"Cup"});

    QJsonArray single = rows("getsingleunit", "unit", {{"unitid", id}});
    QCOMPARE(single.size(), 1);
    QCOMPARE(single[0].toObject().value("unit_hin").toString(), QStringLiteral("कप"));
    QCOMPARE(single[0].toObject().value("created_by_name").toString(), QStringLiteral("Demo Admin"));

    // Every user who reaches the unit master shares the units: a manager changes it.
    const PlainResponse updated = call("updateunit",
                                       {{"userid", QString::number(m_managerId)},
                                        {"unitid", id},
                                        {"unit_eng", "Cup (250 ml)"},
                                        {"unit_hin", "कप (250 मि.ली.)"},
                                        {"unit_oth", "કપ (250 મિ.લિ.)"},
                                        {"isdisable", "0"}},
                                       m_manager);
    QCOMPARE(updated.statusCode, 200);
    QCOMPARE(updated.json().value("status"), QJsonValue(true));
    QJsonObject unit = rows("getsingleunit", "unit", {{"unitid", id}})[0].toObject();
    QCOMPARE(unit.value("unit_eng").toString(), QStringLiteral("Cup (250 ml)"));
    QCOMPARE(unit.value("unit_oth").toString(), QStringLiteral("કપ (250 મિ.લિ.)"));
    QCOMPARE(unit.value("isdisable"), QJsonValue(0));
    // The change is put down to the user whose token was sent, while the creator stays the one who
    // added the unit.
    QCOMPARE(unit.value("updated_by_name").toString(), QStringLiteral("Demo Manager"));
    QCOMPARE(unit.value("created_by_name").toString(), QStringLiteral("Demo Admin"));

    // An update that leaves a field out keeps it.
    QCOMPARE(call("updateunit", {{"unitid", id}, {"unit_eng", "Cup"}}).statusCode, 200);
    // Read again after an update that sent just the English name: the Hindi name and the status 0
    // must be those the manager wrote, not emptied or set back to a default.
    unit = rows("getsingleunit", "unit", {{"unitid", id}})[0].toObject();
    QCOMPARE(unit.value("unit_hin").toString(), QStringLiteral("कप (250 मि.ली.)"));
    QCOMPARE(unit.value("isdisable"), QJsonValue(0));

    // The status switch of a list row.
    const PlainResponse switched = call("updateunitstatus", {{"userid", admin}, {"unitid", id}, {"isdisable", "1"}});
    QCOMPARE(switched.statusCode, 200);
    QCOMPARE(switched.json().value("status"), QJsonValue(true));
    // Found under "Cup", the name the partial update gave it. The status is the number 1 although
    // it was sent as text.
    QCOMPARE(rowWith(rows("getallunit", "unit"), "unit_eng", "Cup").value("isdisable"), QJsonValue(1));

    const PlainResponse deleted = call("deleteunit", {{"userid", admin}, {"unitid", id}});
    QCOMPARE(deleted.statusCode, 200);
    QCOMPARE(deleted.json().value("status"), QJsonValue(true));
    // A deleted unit is gone from the list, and the sample units keep their order.
    QCOMPARE(column(rows("getallunit", "unit"), "unit_eng"), kSampleUnits);
    // The body has a status as well as the id because updateunitstatus refuses a missing value
    // with 422; with it there, the answer must be 404 for the deleted unit. Deleting a second time
    // is a 404 too.
    for (const char *op : {"getsingleunit", "updateunit", "updateunitstatus", "deleteunit"})
        checkRefusal(call(QLatin1String(op), {{"unitid", id}, {"isdisable", "1"}}), 404);
    // The name of a deleted unit is free again.
    QCOMPARE(call("addunit", {{"unit_eng", "Cup"}}).statusCode, 200);
    // Left out, the names stay empty and the unit is enabled.
    unit = rowWith(rows("getallunit", "unit"), "unit_eng", "Cup");
    // A name left out is stored as null, not as an empty text.
    QVERIFY(unit.value("unit_hin").isNull());
    QCOMPARE(unit.value("isdisable"), QJsonValue(1));
    QCOMPARE(call("deleteunit", {{"unitid", idText(unit)}}).statusCode, 200);
}

// The rows build on one another, as the order stays changed between them. From A B C D E, 0 to 4
// gives B C D E A and 4 to 0 brings the first order back; 1 to 3 gives A C D B E and 3 to 1 undoes
// it. The last row moves nothing, so after the whole table the list is in its sample order again.
void TestStandinMasters::reorderMovesOneRecord_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The positions as the application sends them: from the list, the lower target already taken.
    QTest::newRow("first to the end") << 0 << 4;
    QTest::newRow("last to the top") << 4 << 0;
    QTest::newRow("down by two") << 1 << 3;
    QTest::newRow("up by two") << 3 << 1;
    QTest::newRow("onto itself") << 2 << 2;
}

void TestStandinMasters::reorderMovesOneRecord() {
    QFETCH(int, from);
    QFETCH(int, to);
    // Read afresh for each row, so a row is checked against the order it really starts from and
    // not against the sample list.
    QStringList expected = allRecordNames();
    // Besides showing that no test left a record behind, this keeps the positions valid for the
    // move below, which needs both inside the list.
    QCOMPARE(expected.size(), kSampleRecords.size());
    // QList::move() takes the entry out and puts it back at the target position of the shortened
    // list, which is the meaning of newIndex here: moving 1 to 3 in A B C D E gives A C D B E.
    expected.move(from, to);
    const PlainResponse r =
        call("reorder_testrecord", {{"oldIndex", QString::number(from)}, {"newIndex", QString::number(to)}});
    QCOMPARE(r.statusCode, 200);
    QCOMPARE(r.json().value("status"), QJsonValue(true));
    QCOMPARE(allRecordNames(), expected);
}

// The rows give a field, the value sent, the status expected and the value read back. The accepted
// rows show what is normalised on the way in: blanks around a number are dropped and an empty
// number becomes null, but blanks in a text stay.
void TestStandinMasters::fieldsAreReadByKind_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonValue>("stored");
    // Fills the last column of the refused rows. The test returns before it looks at that column
    // when the status isn't 200.
    const QJsonValue none;
    QTest::newRow("whole number as text") << "quantity" << QJsonValue("7") << 200 << QJsonValue(7);
    QTest::newRow("whole number with blanks") << "quantity" << QJsonValue(" 7 ") << 200 << QJsonValue(7);
    QTest::newRow("whole number as a number") << "quantity" << QJsonValue(7) << 200 << QJsonValue(7);
    // 1000 is the highest quantity taken; the row with 1001 further down is refused.
    QTest::newRow("whole number at the top") << "quantity" << QJsonValue("1000") << 200 << QJsonValue(1000);
    QTest::newRow("whole number left empty") << "quantity" << QJsonValue("") << 200 << QJsonValue(QJsonValue::Null);
    QTest::newRow("whole number below the least") << "quantity" << QJsonValue("-1") << 422 << none;
    QTest::newRow("whole number above the most") << "quantity" << QJsonValue("1001") << 422 << none;
    QTest::newRow("whole number with a fraction") << "quantity" << QJsonValue("12.5") << 422 << none;
    QTest::newRow("whole number in words") << "quantity" << QJsonValue("ten") << 422 << none;
    QTest::newRow("whole number as a list") << "quantity" << QJsonValue(QJsonArray{1}) << 422 << none;
    // 0.25 has an exact binary form, so comparing the stored value for equality is sound.
    QTest::newRow("decimal") << "rate" << QJsonValue("0.25") << 200 << QJsonValue(0.25);
    QTest::newRow("decimal as a number") << "rate" << QJsonValue(3) << 200 << QJsonValue(3);
    QTest::newRow("decimal below the least") << "rate" << QJsonValue("-0.5") << 422 << none;
    QTest::newRow("decimal in words") << "rate" << QJsonValue("abc") << 422 << none;
    // Qt's own conversion from text to double accepts "inf" and "nan", so a successful conversion
    // alone doesn't show that the text is a usable number.
    QTest::newRow("decimal infinite") << "rate" << QJsonValue("inf") << 422 << none;
    QTest::newRow("decimal not a number") << "rate" << QJsonValue("nan") << 422 << none;
    QTest::newRow("date of a leap day") << "ready_on" << QJsonValue("2024-02-29") << 200 << QJsonValue("2024-02-29");
    // 2023 is not a leap year, so the 29th of February has the right form but is no date.
    QTest::newRow("date that does not exist") << "ready_on" << QJsonValue("2023-02-29") << 422 << none;
    QTest::newRow("date without zeros") << "ready_on" << QJsonValue("2024-2-1") << 422 << none;
    QTest::newRow("date day first") << "ready_on" << QJsonValue("31-01-2024") << 422 << none;
    QTest::newRow("date with a time") << "ready_on" << QJsonValue("2024-01-31 10:00:00") << 422 << none;
    QTest::newRow("flag 1") << "urgent" << QJsonValue("1") << 200 << QJsonValue(1);
    QTest::newRow("flag 0 as a number") << "urgent" << QJsonValue(0) << 200 << QJsonValue(0);
    QTest::newRow("flag 2") << "urgent" << QJsonValue("2") << 422 << none;
    QTest::newRow("flag as a word") << "urgent" << QJsonValue("yes") << 422 << none;
    // The word "true" is taken as 1, as is the JSON value true in the last row, while "yes" and
    // the number 2 are refused.
    QTest::newRow("flag as the word true") << "urgent" << QJsonValue("true") << 200 << QJsonValue(1);
    // Limits count characters, not bytes.
    QTest::newRow("text of 20 Gujarati letters")
        << "name_eng" << QJsonValue(QString(20, QChar(0x0A95))) << 200 << QJsonValue(QString(20, QChar(0x0A95)));
    // One letter over: the row above fills the limit of 20 with Gujarati letters, which take three
    // bytes each in UTF-8, 60 in all, and are still accepted.
    QTest::newRow("text over its limit") << "name_eng" << QJsonValue(QString(21, 'x')) << 422 << none;
    QTest::newRow("text kept with its blanks") << "name_hin" << QJsonValue("  नाम  ") << 200 << QJsonValue("  नाम  ");
    // A number sent for a text is kept as its digits, but true and false are refused, as the next
    // two rows show.
    QTest::newRow("text as a number") << "name_hin" << QJsonValue(12) << 200 << QJsonValue("12");
    QTest::newRow("text as true") << "name_hin" << QJsonValue(true) << 422 << none;
    QTest::newRow("text as false") << "name_hin" << QJsonValue(false) << 422 << none;
    QTest::newRow("flag as true") << "urgent" << QJsonValue(true) << 200 << QJsonValue(1);
}

void TestStandinMasters::namesTakeText_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("field");
    // One add operation for each of eight masters, with the name field it takes. The operation
    // also names the data row, so a failure shows which master it was.
    for (const auto &[operation, field] : {std::pair{"addunit", "unit_eng"},
                                           {"addcustomer", "name_eng"},
                                           {"addcook", "name_eng"},
                                           {"addcostmaster", "cat_eng"},
                                           {"addgcategory", "cat_eng"},
                                           {"addlabour", "name_eng"},
                                           {"addcategory", "cat_eng"},
                                           {"addevent", "name_eng"}})
        QTest::newRow(operation) << QString(operation) << QString(field);
}

// A JSON true or false sent as a name must not turn into a text such as "true" or "1".
void TestStandinMasters::namesTakeText() {
    QFETCH(QString, operation);
    QFETCH(QString, field);
    const QByteArray before = storeDigest(dbPath());
    // Both values are tried, as false could be taken for a field left empty and true for a word.
    for (const bool value : {true, false}) {
        const PlainResponse r = call(operation, {{field, value}});
        checkRefusal(r, 422);
        // The body holds just this one field, so a 422 might also come from another field that is
        // missing. The message has to name the field under test.
        QVERIFY2(r.json().value("message").toString().contains(field), r.body.constData());
    }
    QCOMPARE(storeDigest(dbPath()), before);
}

void TestStandinMasters::escapedTextIsStoredWhole() {
    // A character outside the first plane, escaped as a pair of surrogates, is stored whole.
    const PlainResponse added = postRaw(m_standin.api("addtestrecord"), "{\"name_eng\":\"Pan \\ud83c\\udf73\"}",
                                        "application/json", {bearer(m_admin)});
    QCOMPARE(added.statusCode, 200);
    const QString id = QString::number(added.json().value("id").toInteger());
    QCOMPARE(rows("getsingletestrecord", "record", {{"recordid", id}})[0].toObject().value("name_eng").toString(),
             QString::fromUtf8("Pan \xf0\x9f\x8d\xb3"));
    QCOMPARE(call("deletetestrecord", {{"recordid", id}}).statusCode, 200);
    // Half of a pair is no text: the body is refused as not UTF-8, as a form's would be, and
    // nothing is stored.
    const QByteArray before = storeDigest(dbPath());
    // A first half with nothing after it, a second half alone, and both halves in the wrong order.
    for (const QByteArray &name : {QByteArray("Pan \\ud83c"), QByteArray("\\udf73"), QByteArray("\\udf73\\ud83c")}) {
        checkRefusal(postRaw(m_standin.api("addtestrecord"), "{\"name_eng\":\"" + name + "\"}", "application/json",
                             {bearer(m_admin)}),
                     400);
    }
    // Here the half stands in a key while the name itself is fine, so the keys of a body are
    // checked as well as its values.
    checkRefusal(postRaw(m_standin.api("addtestrecord"), "{\"name_eng\":\"Pan\",\"\\ud800\":\"1\"}", "application/json",
                         {bearer(m_admin)}),
                 400);
    QCOMPARE(storeDigest(dbPath()), before);
}

void TestStandinMasters::fieldsAreReadByKind() {
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(int, status);
    QFETCH(QJsonValue, stored);
    QJsonObject body{{"name_eng", QStringLiteral("Kind %1").arg(++m_made)}};
    // When the field under test is name_eng, insert() replaces the name set above, so that row is
    // sent with its own value alone.
    body.insert(field, value);
    const PlainResponse added = call("addtestrecord", body);
    if (status != 200) {
        checkRefusal(added, status);
        // A refused row made no record, so there is nothing to read back or delete.
        return;
    }
    QCOMPARE(added.statusCode, 200);
    const QString id = QString::number(added.json().value("id").toInteger());
    // Read back through a request of its own, so this compares what was stored and not what the
    // add answered. Kinds count too: 7 sent as text must come back as a number.
    QCOMPARE(rows("getsingletestrecord", "record", {{"recordid", id}})[0].toObject().value(field), stored);
    // Taken away again, so the list holds the sample records only.
    QCOMPARE(call("deletetestrecord", {{"recordid", id}}).statusCode, 200);
}

// The statuses keep three cases apart: 422 for a value that can't be taken, 403 for acting as
// another user, and 404 for a well-formed id that has no unit.
void TestStandinMasters::refusedRequestsChangeNothing_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    const QString kilogram = unitId("Kilogram");
    // Sent as userid along with the admin's token: the user named in the body has to be the one
    // who signed in.
    const QString staff = QString::number(m_staffId);
    QTest::newRow("add without a name") << "addunit" << QJsonObject{{"unit_hin", "कप"}} << 422;
    QTest::newRow("add with blanks for a name") << "addunit" << QJsonObject{{"unit_eng", "   "}} << 422;
    QTest::newRow("add with a name too long") << "addunit" << QJsonObject{{"unit_eng", QString(101, 'x')}} << 422;
    QTest::newRow("add with a name as a list") << "addunit" << QJsonObject{{"unit_eng", QJsonArray{"Cup"}}} << 422;
    QTest::newRow("add with status 2") << "addunit" << QJsonObject{{"unit_eng", "Cup"}, {"isdisable", "2"}} << 422;
    // Names are compared without regard to letter case, so "KILOGRAM" collides with "Kilogram".
    // The update to "gram" further down collides with "Gram" in the same way.
    QTest::newRow("add a name there is, in capitals") << "addunit" << QJsonObject{{"unit_eng", "KILOGRAM"}} << 422;
    QTest::newRow("add for another user") << "addunit" << QJsonObject{{"userid", staff}, {"unit_eng", "Cup"}} << 403;
    QTest::newRow("update without an id") << "updateunit" << QJsonObject{{"unit_eng", "Cup"}} << 422;
    QTest::newRow("update with a word for an id")
        << "updateunit" << QJsonObject{{"unitid", "abc"}, {"unit_eng", "Cup"}} << 422;
    QTest::newRow("update of no unit") << "updateunit" << QJsonObject{{"unitid", "9999"}, {"unit_eng", "Cup"}} << 404;
    QTest::newRow("update to a name there is")
        << "updateunit" << QJsonObject{{"unitid", kilogram}, {"unit_eng", "gram"}} << 422;
    QTest::newRow("update to blanks") << "updateunit" << QJsonObject{{"unitid", kilogram}, {"unit_eng", " "}} << 422;
    QTest::newRow("update with status as a word")
        << "updateunit" << QJsonObject{{"unitid", kilogram}, {"isdisable", "on"}} << 422;
    QTest::newRow("status without a value") << "updateunitstatus" << QJsonObject{{"unitid", kilogram}} << 422;
    QTest::newRow("status empty") << "updateunitstatus" << QJsonObject{{"unitid", kilogram}, {"isdisable", ""}} << 422;
    QTest::newRow("status for another user")
        << "updateunitstatus" << QJsonObject{{"userid", staff}, {"unitid", kilogram}, {"isdisable", "0"}} << 403;
    QTest::newRow("delete with an empty id") << "deleteunit" << QJsonObject{{"unitid", ""}} << 422;
    QTest::newRow("delete for another user")
        << "deleteunit" << QJsonObject{{"userid", staff}, {"unitid", kilogram}} << 403;
    QTest::newRow("single with a fraction for an id") << "getsingleunit" << QJsonObject{{"unitid", "1.5"}} << 422;
    // Five records have the positions 0 to 4, so 5 is the first one past the end.
    QTest::newRow("reorder past the end")
        << "reorder_testrecord" << QJsonObject{{"oldIndex", "5"}, {"newIndex", "0"}} << 422;
    QTest::newRow("reorder before the start")
        << "reorder_testrecord" << QJsonObject{{"oldIndex", "0"}, {"newIndex", "-1"}} << 422;
    QTest::newRow("reorder without a target") << "reorder_testrecord" << QJsonObject{{"oldIndex", "0"}} << 422;
    QTest::newRow("reorder by a fraction")
        << "reorder_testrecord" << QJsonObject{{"oldIndex", "0"}, {"newIndex", "1.5"}} << 422;
    // Pages are counted from 1.
    QTest::newRow("page 0") << "getalltestrecord" << QJsonObject{{"page", "0"}} << 422;
    QTest::newRow("page in words") << "getalltestrecord" << QJsonObject{{"page", "first"}} << 422;
    QTest::newRow("search as a list") << "getalltestrecord" << QJsonObject{{"search", QJsonArray{"a"}}} << 422;
    QTest::newRow("note naming no record") << "addtestnote" << QJsonObject{{"note", "n"}, {"record", "999"}} << 422;
    QTest::newRow("note naming a record by a word")
        << "addtestnote" << QJsonObject{{"note", "n"}, {"record", "first"}} << 422;
    QTest::newRow("note without its text") << "addtestnote" << QJsonObject{{"record", "1"}} << 422;
    // The admin has no notes yet when this runs, so even position 0 is past the end of the list.
    QTest::newRow("reorder of no notes") << "reorder_testnote" << QJsonObject{{"oldIndex", "0"}, {"newIndex", "0"}}
                                         << 422;
}

void TestStandinMasters::refusedRequestsChangeNothing() {
    QFETCH(QString, operation);
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    // Taken right before the request and compared right after it, so a write made before the
    // refusal would show, even one in a table that the lists below don't read.
    const QByteArray before = storeDigest(dbPath());
    const QByteArray unitsBefore = call("getallunit").body;
    const QStringList recordsBefore = allRecordNames();
    checkRefusal(call(operation, body), status);
    QCOMPARE(storeDigest(dbPath()), before);
    QCOMPARE(call("getallunit").body, unitsBefore);
    QCOMPARE(allRecordNames(), recordsBefore);
}

void TestStandinMasters::tokenIsCheckedOnEveryOperation_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("authorization");
    const char *const operations[] = {
        "getallunit",         "getsingleunit",    "addunit",           "updateunit",
        "deleteunit",         "updateunitstatus", "getalltestrecord",  "getsingletestrecord",
        "addtestrecord",      "updatetestrecord", "deletetestrecord",  "updatetestrecordstatus",
        "reorder_testrecord", "getalltestnote",   "getsingletestnote", "addtestnote",
        "updatetestnote",     "deletetestnote",   "reorder_testnote"};
    for (const char *op : operations) {
        // An empty value stands for sending no Authorization header; the other row sends one with
        // a token that was not given out by a login.
        QTest::addRow("%s without a token", op) << op << QByteArray();
        QTest::addRow("%s with an unknown token", op) << op << QByteArray("Bearer not-a-token");
    }
}

void TestStandinMasters::tokenIsCheckedOnEveryOperation() {
    QFETCH(QString, operation);
    QFETCH(QByteArray, authorization);
    Headers headers;
    // Without a value the header is left out altogether, which is a different case from sending it
    // empty.
    if (!authorization.isEmpty())
        headers.append(Header("Authorization", authorization));
    // A body that the operation would take from a signed-in user.
    const QJsonObject body{{"unitid", unitId("Kilogram")},
                           {"recordid", "1"},
                           {"unit_eng", "Cup"},
                           {"name_eng", "Foxtrot"},
                           {"isdisable", "0"},
                           {"oldIndex", "0"},
                           {"newIndex", "1"}};
    const QByteArray before = storeDigest(dbPath());
    // The answer must be 401 for reads as well as for writes, and the digest below shows that no
    // write went through before the token was checked.
    checkRefusal(postJson(m_standin.api(operation), body, headers), 401);
    QCOMPARE(storeDigest(dbPath()), before);
}

void TestStandinMasters::notesStayWithTheirOwner() {
    const QString alpha =
        idText(rowWith(rows("getalltestrecord", "record", {{"search", "Alpha"}}), "name_eng", "Alpha"));
    // Returns the new note's id as text, or an empty text when the add was refused. The record is
    // left out of the body when none is given, as a note may do without one.
    const auto add = [&](const QString &note, const QString &token, const QJsonValue &record = QJsonValue()) {
        QJsonObject body{{"note", note}};
        if (!record.isNull())
            body.insert("record", record);
        const PlainResponse r = call("addtestnote", body, token);
        return r.statusCode == 200 ? QString::number(r.json().value("id").toInteger()) : QString();
    };
    // This note alone names a record, which the checks on the stored note below compare with
    // Alpha's id.
    const QString adminFirst = add("Admin first", m_admin, alpha);
    QVERIFY(!adminFirst.isEmpty());
    QVERIFY(!add("Admin second", m_admin).isEmpty());
    QVERIFY(!add("Staff first", m_staff).isEmpty());
    QVERIFY(!add("Staff second", m_staff).isEmpty());

    const auto notesOf = [&](const QString &token) {
        return column(call("getalltestnote", {}, token).json().value("note").toArray(), "note");
    };
    QCOMPARE(notesOf(m_admin), QStringList({"Admin first", "Admin second"}));
    // Each user sees their own notes in the order they were written, though the four stand in one
    // master.
    QCOMPARE(notesOf(m_staff), QStringList({"Staff first", "Staff second"}));
    const QJsonObject first = rows("getsingletestnote", "note", {{"noteid", adminFirst}})[0].toObject();
    QCOMPARE(first.value("user_id").toInteger(), m_adminId);
    QCOMPARE(QString::number(first.value("record").toInteger()), alpha);

    // Another user's note is not there for the staff user.
    checkRefusal(call("getsingletestnote", {{"noteid", adminFirst}}, m_staff), 404);
    // The answer is 404 and not 403, the same as for a note that doesn't exist, so it doesn't tell
    // the staff user that the note is there.
    checkRefusal(call("updatetestnote", {{"noteid", adminFirst}, {"note", "Taken"}}, m_staff), 404);
    checkRefusal(call("deletetestnote", {{"noteid", adminFirst}}, m_staff), 404);
    // Positions count the user's own notes only.
    checkRefusal(call("reorder_testnote", {{"oldIndex", "2"}, {"newIndex", "0"}}, m_staff), 422);
    // Positions 0 and 1 are the staff user's two notes. Four notes exist by now, so the refusal of
    // position 2 above shows that the admin's aren't counted. The admin's order must come through
    // this move unchanged.
    QCOMPARE(call("reorder_testnote", {{"oldIndex", "0"}, {"newIndex", "1"}}, m_staff).statusCode, 200);
    QCOMPARE(notesOf(m_staff), QStringList({"Staff second", "Staff first"}));
    QCOMPARE(notesOf(m_admin), QStringList({"Admin first", "Admin second"}));

    // A note cannot name a deleted record.
    const QString gone = QString::number(call("addtestrecord", {{"name_eng", "Gone"}}).json().value("id").toInteger());
    QCOMPARE(call("deletetestrecord", {{"recordid", gone}}).statusCode, 200);
    // The id did belong to a record a moment ago, so it isn't enough that the row exists: it must
    // not be marked as deleted. Adding and updating a note are held to the same rule.
    checkRefusal(call("addtestnote", {{"note", "Late"}, {"record", gone}}), 422);
    checkRefusal(call("updatetestnote", {{"noteid", adminFirst}, {"record", gone}}), 422);
}

// The texts hold quotes that would end an SQL literal if they were pasted into a statement. They
// must come back letter for letter with the other units untouched.
void TestStandinMasters::sqlLookingTextIsStoredAsText() {
    const QString eng = QStringLiteral("Kg'); DROP TABLE unit; --");
    const QString hin = QStringLiteral("\" OR \"1\"=\"1");
    const QString oth = QStringLiteral("ગ્રામ'; DELETE FROM unit WHERE '1'='1");
    const PlainResponse added = call("addunit", {{"unit_eng", eng}, {"unit_hin", hin}, {"unit_oth", oth}});
    QCOMPARE(added.statusCode, 200);
    const QJsonArray units = rows("getallunit", "unit");
    // One more than the samples: the unit was added and neither the DROP nor the DELETE in the
    // texts took effect.
    QCOMPARE(units.size(), kSampleUnits.size() + 1);
    const QJsonObject unit = rowWith(units, "unit_eng", eng);
    QCOMPARE(unit.value("unit_hin").toString(), hin);
    QCOMPARE(unit.value("unit_oth").toString(), oth);
    // A search and an id that read as SQL match nothing and are refused.
    const PlainResponse search = call("getalltestrecord", {{"search", "' OR 1=1 --"}});
    QCOMPARE(search.statusCode, 200);
    // A condition such as 1=1 that got into the query would bring back the records; as a plain
    // text it matches no name.
    QCOMPARE(search.json().value("record").toArray(), QJsonArray());
    checkRefusal(call("updateunit", {{"unitid", "1 OR 1=1"}, {"unit_eng", "All"}}), 422);
    QCOMPARE(call("deleteunit", {{"unitid", idText(unit)}}).statusCode, 200);
    // Also shows that the refused update to "All" renamed no unit.
    QCOMPARE(column(rows("getallunit", "unit"), "unit_eng"), kSampleUnits);
}

void TestStandinMasters::onlyDeclaredColumnsAreWritten() {
    const QString kilogram = unitId("Kilogram");
    // Keys that name the table's other columns, or read as SQL, are not fields of the unit.
    const PlainResponse added = call("addunit", {{"unit_eng", "Quintal"},
                                                 {"id", kilogram},
                                                 {"deleted_at", "2020-01-01 00:00:00"},
                                                 {"created_by", QString::number(m_staffId)},
                                                 {"unit_eng) VALUES ('x'); --", "y"}});
    // Keys that aren't fields of the unit are passed over, not refused, so the add still succeeds.
    QCOMPARE(added.statusCode, 200);
    const QString id = QString::number(added.json().value("id").toInteger());
    // The id sent in the body has no effect: the new unit gets an id of its own.
    QVERIFY(id != kilogram);
    const QJsonObject unit = rows("getsingleunit", "unit", {{"unitid", id}})[0].toObject();
    QVERIFY(unit.value("deleted_at").isNull());
    // The creator comes from the token, although the body named the staff user.
    QCOMPARE(unit.value("created_by").toInteger(), m_adminId);
    // The unit whose id was sent keeps its name, so the add didn't overwrite it.
    QCOMPARE(rows("getsingleunit", "unit", {{"unitid", kilogram}})[0].toObject().value("unit_eng").toString(),
             QStringLiteral("Kilogram"));
    QCOMPARE(call("deleteunit", {{"unitid", id}}).statusCode, 200);
}

void TestStandinMasters::testMastersAreOfferedOnlyWhenAsked() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    StandinProcess plain;
    QVERIFY(plain.start(dir.path()));
    const QString token = postJson(plain.api("login"), {{"email", kDemoMobile}, {"password", kDemoPassword}})
                              .json()
                              .value("token")
                              .toString();
    // The token is valid, as the next check shows, so the 404 means that the operation isn't
    // offered and has nothing to do with signing in.
    checkRefusal(postJson(plain.api("getalltestrecord"), {}, {bearer(token)}), 404);
    QCOMPARE(postJson(plain.api("getallunit"), {}, {bearer(token)}).statusCode, 200);
}

void TestStandinMasters::olderDataFolderIsKept() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString db = dir.path() + QStringLiteral("/standin.sqlite");
    {
        // The block ends the process before the database file is read and altered from outside.
        StandinProcess s;
        QVERIFY(s.start(dir.path()));
    }
    const QStringList first = rowCounts(db);
    // contains() compares whole entries, so "customer 28" must be exactly that. It also makes sure
    // that the counts were really read, since two empty lists would be equal at the end.
    QVERIFY2(first.contains("customer 28") && first.contains("unit 8"), qPrintable(first.join(", ")));
    // The folder as an earlier stand-in left it: its records seeded as one area, a unit table
    // without the third-language name and items without an other price, cost basis and
    // with-material flag.
    QVERIFY(runSql(db, {"DELETE FROM seeded WHERE area IN ('customers', 'events', 'menu')",
                        "INSERT INTO seeded (area) VALUES ('catering-records')",
                        "ALTER TABLE unit DROP COLUMN unit_oth", "ALTER TABLE item DROP COLUMN otherprice",
                        "ALTER TABLE item DROP COLUMN costby", "ALTER TABLE item DROP COLUMN withmaterial"}));
    {
        // Starts on the altered folder, so bringing the tables up to date has to be done by the
        // time it answers requests.
        StandinProcess second;
        QVERIFY(second.start(dir.path()));
        const QString token = postJson(second.api("login"), {{"email", kDemoMobile}, {"password", kDemoPassword}})
                                  .json()
                                  .value("token")
                                  .toString();
        // The unit table got its missing column back.
        const QJsonArray units = postJson(second.api("getallunit"), {}, {bearer(token)}).json().value("unit").toArray();
        QCOMPARE(column(units, "unit_eng"), kSampleUnits);
        QVERIFY(units[0].toObject().contains("unit_oth"));
        // The column is back but empty: the names dropped with it aren't filled in again from the
        // samples.
        QVERIFY(units[0].toObject().value("unit_oth").isNull());
        // Writes to the column that came back, so it is shown to work for adding as well as for
        // reading.
        const PlainResponse added =
            postJson(second.api("addunit"), {{"unit_eng", "Tola"}, {"unit_oth", "તોલા"}}, {bearer(token)});
        QCOMPARE(added.statusCode, 200);
        QCOMPARE(postJson(second.api("deleteunit"), {{"unitid", QString::number(added.json().value("id").toInteger())}},
                          {bearer(token)})
                     .statusCode,
                 200);
        // An item gets its new fields back, and an add that leaves them out is stored.
        const PlainResponse item =
            postForm(second.api("additem"), {{"category", "1"}, {"name_eng", "Tea"}}, {bearer(token)});
        // The body leaves out the three columns that were dropped, so the add succeeds just when
        // they have come back in a form that can do without a value.
        QCOMPARE(item.statusCode, 200);
        const QString itemId = QString::number(item.json().value("id").toInteger());
        const QJsonObject stored = postJson(second.api("getsingleitem"), {{"itemid", itemId}}, {bearer(token)})
                                       .json()
                                       .value("item")
                                       .toArray()
                                       .at(0)
                                       .toObject();
        // Fields left out read back as the number 0, not as null.
        QCOMPARE(stored.value("otherprice"), QJsonValue(0));
        QCOMPARE(stored.value("costby"), QJsonValue(0));
        // The item and the unit added above are deleted again because rowCounts() counts the live
        // rows; otherwise the last comparison would find one more of each.
        QCOMPARE(postJson(second.api("deleteitem"), {{"itemid", itemId}}, {bearer(token)}).statusCode, 200);
    }
    // Nothing was seeded twice.
    QCOMPARE(rowCounts(db), first);
}

// Runs the tests with a QCoreApplication, which gives them an event loop without needing a
// display. The .moc file has to be included after it because a class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestStandinMasters)
#include "tst_standin_masters.moc"
