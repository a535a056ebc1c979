// The stand-in's event menus as the event documents read them, over real HTTP: the three shapes
// of rows (headings, dishes, ingredient lines, category details) in the menu's order, the event's
// header values, and the refusals (no token, no event).

#include "support/standin_session.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

const QString kMonth = QStringLiteral("2025-03");

}  // namespace

class TestStandinEventDocuments : public QObject {
    Q_OBJECT

    StandinSession m_s;

    // An event of the sample data whose menu is not empty, with its menu as getmenulist gives it.
    QPair<QString, QJsonArray> eventWithMenu() const {
        for (int id = 1; id <= 80; ++id) {
            const QJsonArray menu = m_s.list(m_s.form("getmenulist", {{"eventid", QString::number(id)}}), "menulist");
            if (!menu.isEmpty())
                return {QString::number(id), menu};
        }
        return {};
    }

private slots:
    void initTestCase() { QVERIFY(m_s.start({"--seed-month", kMonth})); }

    void shapes_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("ingredients");
        QTest::addColumn<bool>("details");
        QTest::newRow("simple") << "getevent_menu_simple" << false << false;
        QTest::newRow("with ingredients") << "getevent_menu_wtihing" << true << false;
        QTest::newRow("with details") << "getevent_menu_withdetail" << true << true;
    }

    // The rows follow the event's menu: each category's heading (and details), then each dish
    // (and its ingredients), in the menu's order; the event carries the header values.
    void shapes() {
        QFETCH(QString, operation);
        QFETCH(bool, ingredients);
        QFETCH(bool, details);
        const auto [event, menu] = eventWithMenu();
        QVERIFY(!event.isEmpty());
        QStringList expected;
        for (const QJsonValue &c : menu) {
            expected << "CATEGORY:" + c.toObject().value("cat_oth").toString();
            if (details)
                expected << "catdetails";
            for (const QJsonValue &i : c.toObject().value("items").toArray()) {
                expected << "item:" + i.toObject().value("name_oth").toString();
                // The detailed menu (the gala's) sends ingredient lines only where a dish has some.
                const QJsonObject item = i.toObject();
                const bool written = !(item.value("ing_eng").toString() + item.value("ing_hin").toString() +
                                       item.value("ing_oth").toString())
                                          .trimmed()
                                          .isEmpty();
                if (ingredients && (!details || written))
                    expected << "ing:" + item.value("ing_oth").toString();
            }
        }
        const PlainResponse r = m_s.json(operation, {{"evtid", event}});
        QCOMPARE(r.statusCode, 200);
        QStringList rows;
        for (const QJsonValue &v : r.json().value("data").toArray()) {
            const QJsonObject row = v.toObject();
            const QString type = row.value("type").toString();
            rows << (type == "CATEGORY" ? "CATEGORY:" + row.value("cat_oth").toString()
                     : type == "item"   ? "item:" + row.value("item_oth").toString()
                     : type == "ing"    ? "ing:" + row.value("ing_oth").toString()
                                        : type);
        }
        QCOMPARE(rows, expected);
        const QJsonObject header = r.json().value("event").toObject();
        for (const char *key : {"cus_eng", "cus_hin", "cus_oth", "evt_eng", "event_date", "event_time", "venue"})
            QVERIFY2(header.value(QLatin1String(key)).isString(), key);
        QVERIFY(header.value("booked_dish").isDouble());
        QVERIFY(QDate::fromString(header.value("event_date").toString(), "yyyy-MM-dd").isValid());
    }

    // A dish without ingredients in any language has no ingredient row in the detailed menu (the
    // gala would print it as an empty line and break its pages early); the menu with ingredients
    // keeps one for every dish.
    void detailedMenuSendsNoEmptyIngredientRow() {
        const auto [event, menu] = eventWithMenu();
        QVERIFY(!event.isEmpty());
        const QString dish =
            menu.first().toObject().value("items").toArray().first().toObject().value("itemid").toVariant().toString();
        QVERIFY(!dish.isEmpty());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("menus"));
            db.setDatabaseName(m_s.dbPath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(
                QStringLiteral("UPDATE item SET ing_eng = NULL, ing_hin = '', ing_oth = ' ' WHERE id = %1").arg(dish)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("menus"));
        const auto ingredientRows = [this, &event](const char *operation) {
            int rows = 0, blank = 0;
            for (const QJsonValue &v :
                 m_s.json(QLatin1String(operation), {{"evtid", event}}).json().value("data").toArray()) {
                const QJsonObject row = v.toObject();
                if (row.value("type") != QStringLiteral("ing"))
                    continue;
                ++rows;
                blank += (row.value("ing_eng").toString() + row.value("ing_hin").toString() +
                          row.value("ing_oth").toString())
                             .trimmed()
                             .isEmpty();
            }
            return std::pair{rows, blank};
        };
        int dishes = 0;
        for (const QJsonValue &c : menu)
            dishes += int(c.toObject().value("items").toArray().size());
        const auto detailed = ingredientRows("getevent_menu_withdetail");
        QCOMPARE(detailed.second, 0);
        QVERIFY(detailed.first < dishes);
        const auto withIngredients = ingredientRows("getevent_menu_wtihing");
        QCOMPARE(withIngredients.first, dishes);
        QVERIFY(withIngredients.second >= 1);
    }

    void refusals() {
        QCOMPARE(m_s.json("getevent_menu_simple", {{"evtid", "99999"}}).statusCode, 404);
        QCOMPARE(m_s.json("getevent_menu_simple", {{"evtid", "first"}}).statusCode, 422);
        QCOMPARE(postJson(m_s.process().api("getevent_menu_simple"), {{"evtid", "1"}}).statusCode, 401);
    }
};

QTEST_GUILESS_MAIN(TestStandinEventDocuments)
#include "tst_standin_event_documents.moc"
