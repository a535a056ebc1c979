// The stand-in's recipes over real HTTP, in the bodies the recipe screen sends: rows added,
// read back one by one, updated, deleted, a recipe copied onto another dish, and the grocery
// list of an event serving that dish working its quantities out from the copied rows.

#include "support/standin_session.h"

#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestStandinRecipes : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots, and a failed check here keeps them from
    // running, so they can rely on the ids gathered below.
    void initTestCase() {
        QVERIFY(m_s.start({"--seed-month", "2025-03"}));
        const QJsonArray categories = m_s.list(m_s.form("getcategorieswithitems"), "category");
        m_category = idText(categories[0].toObject());
        m_dish = addDish("Recipe Test Dish");
        m_other = addDish("Recipe Copy Dish");
        const QJsonArray groceries = m_s.list(m_s.json("getcategorieswithgitems"), "category");
        // Grocery items come nested inside their categories, so each name is searched for in every
        // category.
        for (const char *name : {"Curd", "Sugar", "Saffron"})
            for (const QJsonValue &c : groceries)
                if (const QJsonObject g = rowWith(c.toObject().value("items").toArray(), "name_eng", name);
                    !g.isEmpty())
                    m_grocery.insert(name, idText(g));
        // A name that was not found would later read from the hash as an empty id, so a missing
        // sample item has to stop the run here.
        QCOMPARE(m_grocery.size(), 3);
        m_kilogram = idText(rowWith(m_s.list(m_s.json("getallunit"), "unit"), "unit_eng", "Kilogram"));
        QVERIFY(!m_kilogram.isEmpty());
    }

    void rowsAreAddedUpdatedAndDeleted() {
        // The first element spells out std::pair because the loop deduces the list's type from it;
        // the bare braces after it then convert to that type.
        for (const auto &[name, qty] : {std::pair{"Curd", "10.0"}, {"Sugar", "2.5"}, {"Saffron", "0.25"}})
            QCOMPARE(write("addrecipe", {{"itemcode", m_dish},
                                         {"catitem", m_grocery.value(name)},
                                         {"qty", qty},
                                         {"unit", m_kilogram},
                                         {"created_by", m_s.admin.idText()}})
                         .json()
                         .value("status"),
                     QJsonValue(true));
        QJsonArray rows = rowsOf(m_dish);
        QCOMPARE(rows.size(), 3);
        const QJsonObject saffron = rowWith(rows, "gitem_eng", "Saffron");
        QCOMPARE(saffron.value("qty").toDouble(), 0.25);
        QCOMPARE(saffron.value("unit_eng").toString(), QString("Kilogram"));
        QVERIFY(!saffron.value("gitem_oth").toString().isEmpty());
        // Nothing has updated the row yet and the request carried only created_by, so updated_by
        // has to be filled by the add itself.
        QVERIFY(!saffron.value("updated_by").toString().isEmpty());

        // One row as the update sheet loads it: the ids it selects by, as numbers.
        const QJsonObject single = m_s.json("getsinglerecipe", {{"id", idText(saffron)}}).json();
        QCOMPARE(single.value("status"), QJsonValue(true));
        const QJsonObject loaded = single.value("data").toArray().first().toObject();
        QVERIFY(loaded.value("cat_id").isDouble() && loaded.value("catitem").isDouble() &&
                loaded.value("unit").isDouble());
        QCOMPARE(idText(loaded, "catitem"), m_grocery.value("Saffron"));

        // An update names its row by id and its user as userid, where an add sends created_by. It
        // sends Saffron again for the Saffron row, which must be accepted even though adding an
        // item the dish already has is refused.
        QCOMPARE(write("updaterecipe", {{"itemcode", m_dish},
                                        {"catitem", m_grocery.value("Saffron")},
                                        {"qty", "0.5"},
                                        {"unit", m_kilogram},
                                        {"userid", m_s.admin.idText()},
                                        {"id", idText(saffron)}})
                     .json()
                     .value("status"),
                 QJsonValue(true));
        // Read back through the list, so the check covers what was stored and not just the status
        // of the answer.
        QCOMPARE(rowWith(rowsOf(m_dish), "gitem_eng", "Saffron").value("qty").toDouble(), 0.5);

        // A grocery item twice in one recipe is refused; the list stays as it was.
        checkRefusal(write("addrecipe", {{"itemcode", m_dish},
                                         {"catitem", m_grocery.value("Curd")},
                                         {"qty", "1.0"},
                                         {"unit", m_kilogram},
                                         {"created_by", m_s.admin.idText()}}),
                     422);
        QCOMPARE(rowsOf(m_dish).size(), 3);

        // A deleted row leaves the others.
        const QString sugar = idText(rowWith(rowsOf(m_dish), "gitem_eng", "Sugar"));
        QCOMPARE(write("deleterecipe", {{"id", sugar}, {"deleted_by", m_s.admin.idText()}}).json().value("status"),
                 QJsonValue(true));
        rows = rowsOf(m_dish);
        QCOMPARE(rows.size(), 2);
        QVERIFY(rowWith(rows, "gitem_eng", "Sugar").isEmpty());
        // A row that is gone, or never was, is not found.
        checkRefusal(write("deleterecipe", {{"id", sugar}, {"deleted_by", m_s.admin.idText()}}), 404);
        checkRefusal(write("deleterecipe", {{"id", "999999"}, {"deleted_by", m_s.admin.idText()}}), 404);
    }

    // Qt Test pairs this with refusals() by the _data suffix and runs that test once per row. The
    // catitem column holds a grocery item's English name, which the test turns into an id.
    void refusals_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("catitem");
        QTest::addColumn<int>("status");
        QTest::newRow("a quantity in words") << "addrecipe"
                                             << "five"
                                             << "Curd" << 422;
        QTest::newRow("no grocery item") << "addrecipe"
                                         << "1.0"
                                         << "" << 422;
        QTest::newRow("an update of a quantity in words") << "updaterecipe"
                                                          << "abc"
                                                          << "Curd" << 422;
    }
    void refusals() {
        QFETCH(QString, operation);
        QFETCH(QString, qty);
        QFETCH(QString, catitem);
        QFETCH(int, status);
        // Each row gets its own dish, named after its tag, so the count of zero at the end does
        // not depend on other rows or tests.
        const QString dish = addDish("Refused " + QString(QTest::currentDataTag()));
        // One body serves both operations: created_by is the add's key, userid and id are the
        // update's. A name that m_grocery lacks goes out as an empty catitem.
        checkRefusal(write(operation, {{"itemcode", dish},
                                       {"catitem", m_grocery.value(catitem)},
                                       {"qty", qty},
                                       {"unit", m_kilogram},
                                       {"created_by", m_s.admin.idText()},
                                       {"userid", m_s.admin.idText()},
                                       {"id", "1"}}),
                     status);
        QCOMPARE(rowsOf(dish).size(), 0);
    }

    // The copy brings the source dish's rows onto the open one, and an event serving the copy
    // gets the ingredients on its grocery list.
    void aCopiedRecipeReachesTheGroceryList() {
        // A dish of its own, because the first test leaves m_dish with two rows.
        const QString source = addDish("Copy Source");
        const struct {
            const char *name, *qty, *unit;
        } rows[] = {{"Curd", "10.0", "Kilogram"}, {"Sugar", "2.5", "Kilogram"}, {"Saffron", "0.25", "Gram"}};
        // The answers are not looked at here; a row that failed to save shows up in the count of
        // three below.
        for (const auto &r : rows)
            write("addrecipe", {{"itemcode", source},
                                {"catitem", m_grocery.value(r.name)},
                                {"qty", r.qty},
                                {"unit", idText(rowWith(m_s.list(m_s.json("getallunit"), "unit"), "unit_eng", r.unit))},
                                {"created_by", m_s.admin.idText()}});
        // The key names are easy to swap: currentitemcode is the dish that receives the rows,
        // newitemcode the one they are read from.
        const auto copy = [this](const QString &to, const QString &from) {
            return m_s.form("copyrecipe",
                            {{"currentitemcode", to}, {"newitemcode", from}, {"userid", m_s.admin.idText()}});
        };
        const PlainResponse copied = copy(m_other, source);
        QCOMPARE(copied.statusCode, 200);
        QCOMPARE(copied.json().value("status"), QJsonValue(true));
        QCOMPARE(rowsOf(m_other).size(), 3);
        // The source keeps its rows: it is a copy, not a move.
        QCOMPARE(rowsOf(source).size(), 3);
        // The open dish has rows now: a second copy is refused.
        QCOMPARE(copy(m_other, source).statusCode, 422);

        const QString cus = QString::number(
            m_s.json("addcustomer",
                     {{"userid", m_s.admin.idText()}, {"name_eng", "Recipe Customer"}, {"contact", "9000000077"}})
                .json()
                .value("id")
                .toInteger());
        const QString wedding = idText(rowWith(m_s.list(m_s.json("getallevent"), "event"), "name_eng", "Wedding"));
        // With final_dish at 0, the 200 expected further down can only come from booked_dish.
        const QString event = QString::number(m_s.json("addeventlist", {{"userid", m_s.admin.idText()},
                                                                        {"customerid", cus},
                                                                        {"event", wedding},
                                                                        {"event_date", "2025-03-20 00:00:00.000"},
                                                                        {"event_time", "19:00:00"},
                                                                        {"booked_dish", "200"},
                                                                        {"final_dish", "0"}})
                                                  .json()
                                                  .value("id")
                                                  .toInteger());
        // The menu holds the copy and not its source, so the grocery list depends on the copied
        // rows.
        QCOMPARE(
            m_s.json("additemsinmenu", {{"evtid", event},
                                        {"cusid", cus},
                                        {"userid", m_s.admin.idText()},
                                        {"menulist", QJsonArray{QJsonObject{{"itemid", m_other}, {"onoroff", "0"}}}}})
                .statusCode,
            200);
        const QString list = QString::number(
            m_s.form("addgrocerylist", {{"cusid", cus}, {"name", "Copied"}, {"created_by", m_s.admin.idText()}})
                .json()
                .value("id")
                .toInteger());
        // The customer was created above and has a single event, so exactly one row is expected.
        QJsonArray events = m_s.form("getcustomerevents_withcategory", {{"glistid", list}, {"cusid", cus}})
                                .json()
                                .value("data")
                                .toArray();
        QCOMPARE(events.size(), 1);
        QJsonObject e = events[0].toObject();
        // toObject() returned a separate value, so the changed object itself is sent back, with
        // its other fields as the service gave them.
        e.insert("isselected", 1);
        QCOMPARE(m_s.json("updatecustomerevents", {{"data", QJsonArray{e}}}).json().value("status"), QJsonValue(true));
        QHash<QString, double> quantities;
        for (const QJsonValue &v : m_s.form("getgrocerylistdata", {{"listid", list}}).json().value("data").toArray())
            quantities.insert(v.toObject().value("name_eng").toString(), v.toObject().value("gqty").toDouble());
        // 200 dishes at the quantity per 100, each in its grocery item's own unit.
        QCOMPARE(quantities, (QHash<QString, double>{{"Curd", 20}, {"Sugar", 5}, {"Saffron", 0.5}}));
    }

private:
    // Creates a dish without recipe rows and returns its id as text, the form the request fields
    // take.
    QString addDish(const QString &name) {
        const QJsonObject added = m_s.json("additem", {{"userid", m_s.admin.idText()},
                                                       {"category", m_category},
                                                       {"name_eng", name},
                                                       {"ing_eng", "x"},
                                                       {"defaultadd", "1"},
                                                       {"isdisable", "1"},
                                                       {"withmaterial", "1"},
                                                       {"costby", "0"}})
                                      .json();
        const QString id = QString::number(added.value("id").toInteger());
        // An answer without a numeric id turns into "0". QVERIFY cannot be used in a function that
        // returns a value, so the answer is logged to explain the failures that follow.
        if (id == "0")
            qWarning() << added;
        return id;
    }
    // Sends the recipe writes as multipart bodies, while the reads go out as form or JSON.
    PlainResponse write(const QString &operation, const Fields &fields) const {
        MultipartForm body;
        body.fields = fields;
        return m_s.multipart(operation, body);
    }
    // Asks the service afresh on each call; an answer without a data array gives an empty list.
    QJsonArray rowsOf(const QString &dish) const {
        return m_s.form("getallrecipe", {{"itemcode", dish}}).json().value("data").toArray();
    }

    StandinSession m_s;
    QString m_category, m_dish, m_other, m_kilogram;
    // English name of a grocery item to its id as text, filled once in initTestCase.
    QHash<QString, QString> m_grocery;
};

#include "support/test_env.h"
// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp;
// without it the class's meta-object code would be missing at link time.
ZESTIVA_TEST_MAIN(TestStandinRecipes)
#include "tst_standin_recipes.moc"
