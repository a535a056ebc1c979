// The stand-in's packages over real HTTP, as the package controllers send them: the sample
// packages in three languages, a set-menu package added with its rows and read back with each
// category's dishes, its rows changed one by one, a custom package's dishes grouped by category,
// and the refusals that change nothing.

#include "support/standin_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Drives the package operations over HTTP in two families, the plain ones and those ending in
// _name. All tests share one session, m_s, which initTestCase starts; Qt Test runs the slots in
// declaration order, so records left by one test are seen by those after it. Ids are looked up by
// name or taken from an answer, and writes are checked by reading the package back. The refusal
// tests compare the session's footprint before and after, so a refused write that stored something
// fails.
class TestStandinPackages : public QObject {
    Q_OBJECT

    StandinSession m_s;

    // Asks the server on each call and matches on the English name, so the tests hold no category
    // ids of their own.
    QString categoryId(const QString &name) const {
        return idText(rowWith(m_s.list(m_s.form("getallcategory"), "category"), "cat_eng", name));
    }
    // Gives back only the JSON, without the status. It suits reads expected to succeed; a test of
    // a refusal has to call m_s.form itself to see the code. The same helper serves
    // getsinglepackage and getsinglepackage_name, as both take packageid.
    QJsonObject single(const QString &operation, const QString &id) const {
        return m_s.form(operation, {{"packageid", id}}).json();
    }

private slots:
    // When this check fails, Qt Test runs none of the test slots, so no later test meets a session
    // that never started.
    void initTestCase() { QVERIFY(m_s.start()); }

    void samplesCarryThreeNames() {
        const QJsonArray packages = m_s.list(m_s.json("getallpackage"), "package");
        const QJsonObject gold = rowWith(packages, "name_eng", "Gold Thali");
        // Names in two non-Latin scripts fail the comparison if the text loses its encoding on the
        // way.
        QCOMPARE(gold.value("name_hin").toString(), QStringLiteral("गोल्ड थाली"));
        QCOMPARE(gold.value("name_oth").toString(), QStringLiteral("ગોલ્ડ થાળી"));
        const QJsonObject answer = single("getsinglepackage", idText(gold));
        const QJsonObject first = answer.value("subpackage").toArray().first().toObject();
        QCOMPARE(first.value("cat_eng").toString(), QStringLiteral("Welcome Drinks"));
        QVERIFY(!first.value("submenu").toArray().isEmpty());
        QVERIFY(!m_s.list(m_s.form("getallpackage_name"), "package").isEmpty());
    }

    void aPackageWithItsRowsThenRowByRow() {
        const QString starters = categoryId("Starters"), sweets = categoryId("Sweets"), breads = categoryId("Breads");
        const QJsonObject body{
            {"userid", QString::number(m_s.admin.id)},
            {"name_eng", "Test Thali"},
            {"name_hin", "टेस्ट थाली"},
            {"name_oth", "ટેસ્ટ થાળી"},
            {"rate", "410.50"},
            {"notes", "a\nb"},
            {"isdisable", "1"},
            {"subpackage",
             QJsonArray{QJsonObject{{"category", "Starters"}, {"menuid", starters}, {"menuqty", "2"}, {"id", 0}},
                        QJsonObject{{"category", "Sweets"}, {"menuid", sweets}, {"menuqty", ""}, {"id", 0}}}}};
        const PlainResponse added = m_s.json("addpackage", body);
        QCOMPARE(added.statusCode, 200);
        const QString id = QString::number(added.json().value("id").toInteger());
        QJsonArray rows = single("getsinglepackage", id).value("subpackage").toArray();
        QCOMPARE(rows.size(), 2);
        // An empty count is accepted for a row. A null and an empty QString compare equal, so an
        // answer of "" matches QString().
        QCOMPARE(rows[1].toObject().value("menuqty").toString(), QString());

        // A second row of the same category is refused; another category is added.
        const Fields twice{
            {"userid", QString::number(m_s.admin.id)}, {"packageid", id}, {"menuqty", "1"}, {"menuid", starters}};
        // Starters already came in with addpackage, so only the repeated category is at fault
        // here.
        QCOMPARE(m_s.form("addSubPackage", twice).statusCode, 422);
        const Fields bread{
            {"userid", QString::number(m_s.admin.id)}, {"packageid", id}, {"menuqty", "3"}, {"menuid", breads}};
        QCOMPARE(m_s.form("addSubPackage", bread).json().value("status"), QJsonValue(true));
        rows = single("getsinglepackage", id).value("subpackage").toArray();
        // Two rows from addpackage plus Breads make 3; a stored duplicate of Starters would have
        // made it 4.
        QCOMPARE(rows.size(), 3);
        // Rows come back in the order they were added, so row 0 is Starters and row 2 is Breads.
        // The update below sends the same menuid and changes only the count, from 2 to 4.
        const QString rowId = idText(rows[0].toObject());
        QCOMPARE(
            m_s.form("updateSubPackage",
                     {{"userid", QString::number(m_s.admin.id)}, {"id", rowId}, {"menuqty", "4"}, {"menuid", starters}})
                .json()
                .value("status"),
            QJsonValue(true));
        // Refused for its count alone, since the row and category are those just accepted. The "4"
        // read back at the end shows that the refused text did not replace it.
        QCOMPARE(m_s.form("updateSubPackage", {{"userid", QString::number(m_s.admin.id)},
                                               {"id", rowId},
                                               {"menuqty", "four"},
                                               {"menuid", starters}})
                     .statusCode,
                 422);
        QCOMPARE(m_s.form("deleteSubPackage", {{"id", idText(rows[2].toObject())}}).json().value("status"),
                 QJsonValue(true));
        // rows is still the copy read before the first delete, so it yields the same id again,
        // which now matches nothing.
        QCOMPARE(m_s.form("deleteSubPackage", {{"id", idText(rows[2].toObject())}}).statusCode, 404);
        rows = single("getsinglepackage", id).value("subpackage").toArray();
        QCOMPARE(column(rows, "menuqty"), (QStringList{"4", ""}));

        // The update keeps a disabled package disabled; a deleted one leaves the list.
        QCOMPARE(m_s.json("updatepackage", {{"userid", QString::number(m_s.admin.id)},
                                            {"packageid", id},
                                            {"name_eng", "Test Thali"},
                                            {"rate", "420"},
                                            {"isdisable", "0"}})
                     .json()
                     .value("status"),
                 QJsonValue(true));
        // The package was added with isdisable "1" and the update sent "0", which is the value
        // expected back.
        QCOMPARE(single("getsinglepackage", id).value("package").toArray()[0].toObject().value("isdisable").toInt(), 0);
        QCOMPARE(m_s.json("deletepackage", {{"userid", QString::number(m_s.admin.id)}, {"packageid", id}})
                     .json()
                     .value("status"),
                 QJsonValue(true));
        QVERIFY(rowWith(m_s.list(m_s.json("getallpackage"), "package"), "name_eng", "Test Thali").isEmpty());
        // A deleted package is gone from a read by id as well as from the list.
        QCOMPARE(m_s.form("getsinglepackage", {{"packageid", id}}).statusCode, 404);
    }

    // In a custom package menuqty carries the dish's text, not a count, and one category may be
    // used repeatedly, where addSubPackage refuses the second row.
    void customDishesAreGroupedByCategory() {
        const QString main = categoryId("Main Course");
        const QJsonObject body{
            {"userid", QString::number(m_s.admin.id)},
            {"name_eng", "Test Custom"},
            {"rate", "300"},
            {"notes", ""},
            {"isdisable", "1"},
            {"subpackage", QJsonArray{QJsonObject{{"menuid", main}, {"menuqty", "Undhiyu"}, {"id", 0}}}}};
        const PlainResponse added = m_s.json("addpackage_name", body);
        QCOMPARE(added.statusCode, 200);
        const QString id = QString::number(added.json().value("id").toInteger());
        QCOMPARE(m_s.form("addSubPackage_name", {{"userid", QString::number(m_s.admin.id)},
                                                 {"packageid", id},
                                                 {"menuqty", "Dal 2"},
                                                 {"menuid", main}})
                     .statusCode,
                 200);
        const QJsonArray groups = single("getsinglepackage_name", id).value("subpackage").toArray();
        // Both dishes were sent under the same menuid, one with the package and one by
        // addSubPackage_name, so they fold into one group that keeps the order of adding.
        QCOMPARE(groups.size(), 1);
        QCOMPARE(column(groups[0].toObject().value("items").toArray(), "menuqty"), (QStringList{"Undhiyu", "Dal 2"}));
    }

    // A row's dish count (or custom dish) that is missing or of the wrong kind is refused with
    // its message, never an internal error, and nothing is written.
    void rowsWithoutTheirDishCountAreRefused_data() {
        QTest::addColumn<QString>("operation");
        // Undefined and null are separate cases: undefined leaves the key out of the body, while
        // null sends the key with no value.
        QTest::addColumn<QJsonValue>("menuqty");  // undefined: left out
        for (const char *op : {"addSubPackage", "updateSubPackage", "addSubPackage_name", "updateSubPackage_name"}) {
            QTest::addRow("%s without menuqty", op) << QString(op) << QJsonValue(QJsonValue::Undefined);
            QTest::addRow("%s with a null menuqty", op) << QString(op) << QJsonValue(QJsonValue::Null);
            QTest::addRow("%s with a list", op) << QString(op) << QJsonValue(QJsonArray{1});
            QTest::addRow("%s with an object", op) << QString(op) << QJsonValue(QJsonObject{{"n", 1}});
            QTest::addRow("%s with true", op) << QString(op) << QJsonValue(true);
        }
    }

    void rowsWithoutTheirDishCountAreRefused() {
        QFETCH(QString, operation);
        QFETCH(QJsonValue, menuqty);
        // The suffix keeps the lookups in the operation's own family: addSubPackage_name reads its
        // package through getallpackage_name and getsinglepackage_name.
        const bool custom = operation.endsWith("_name");
        const QString suffix = custom ? "_name" : "";
        const QString package = idText(m_s.list(m_s.json("getallpackage" + suffix), "package")[0].toObject());
        QJsonObject first = single("getsinglepackage" + suffix, package).value("subpackage").toArray()[0].toObject();
        if (custom)  // custom dishes come grouped by their category
            first = first.value("items").toArray()[0].toObject();
        const QString row = idText(first);
        QVERIFY(row != "0");
        // One body serves both adding and updating, so it names a stored package and a stored row,
        // leaving menuqty as the value under test.
        QJsonObject body{
            {"userid", m_s.admin.idText()}, {"packageid", package}, {"id", row}, {"menuid", categoryId("Starters")}};
        if (!menuqty.isUndefined())
            body.insert("menuqty", menuqty);
        const QByteArray before = m_s.footprint();
        // Sent as JSON because form fields are text and could not carry a null, a list, an object
        // or true.
        const PlainResponse r = m_s.json(operation, body);
        checkRefusal(r, 422);
        // The status alone would not be enough: a repeated category is also answered with 422, so
        // the message must name menuqty.
        QVERIFY2(r.json().value("message").toString().contains("menuqty"), r.body.constData());
        QCOMPARE(m_s.footprint(), before);
    }

    void refusalsChangeNothing() {
        const QByteArray before = m_s.footprint();
        // Serves as a category id in a package's row and as a row id to delete.
        const QString unknown = "99999";
        QCOMPARE(m_s.json("addpackage", {{"name_eng", ""}, {"rate", "1"}}).statusCode, 422);
        QCOMPARE(m_s.json("addpackage", {{"name_eng", "Gold Thali"}, {"rate", "1"}}).statusCode, 422);  // taken
        // One unknown category refuses the whole package; the footprint check below would catch X
        // stored without its row.
        QCOMPARE(
            m_s.json("addpackage",
                     {{"name_eng", "X"}, {"rate", "1"}, {"subpackage", QJsonArray{QJsonObject{{"menuid", unknown}}}}})
                .statusCode,
            422);
        QCOMPARE(m_s.json("addpackage", {{"name_eng", "X"}, {"rate", "-1"}}).statusCode, 422);
        QCOMPARE(m_s.json("addpackage", {{"name_eng", "X"}, {"rate", "1"}, {"userid", "424242"}}).statusCode, 403);
        QCOMPARE(m_s.form("deleteSubPackage", {{"id", unknown}}).statusCode, 404);
        // An empty SignedIn is passed explicitly to make this call without a signed-in user.
        QCOMPARE(m_s.form("getallpackage", {}, SignedIn{}).statusCode, 401);
        // One comparison covers every refusal above, so a difference here may come from any of
        // them.
        QCOMPARE(m_s.footprint(), before);
    }
};

#include "support/test_env.h"
// The .moc include has to follow the class, because Q_OBJECT is used in a .cpp file and the
// generated code needs the full definition.
ZESTIVA_TEST_MAIN(TestStandinPackages)
#include "tst_standin_packages.moc"
