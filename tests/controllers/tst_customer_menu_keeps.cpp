// What the event menu keeps safe in the customer controller: a menu is submitted only once that
// event's menu has loaded (an empty list sent in its place would take every saved dish out), and
// the picks not yet submitted stay in the menu through the reload that follows a deletion.

#include "controllers/customer/customer_controller.h"
#include "platform/registry.h"
#include "support/signed_in.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject savedMenu() {
    return QJsonObject{{"status", true},
                       {"menulist", QJsonArray{QJsonObject{{"catid", 1},
                                                           {"cat_eng", "Sweets"},
                                                           {"items", QJsonArray{QJsonObject{{"id", 4},
                                                                                            {"itemid", 4},
                                                                                            {"menuid", 900},
                                                                                            {"name_eng", "Jalebi"},
                                                                                            {"onoroff", 1},
                                                                                            {"in_menulist", 1}}}}}}}};
}

QJsonObject categories() {
    const auto item = [](int id, const char *name, int inMenu) {
        return QJsonObject{{"id", id}, {"name_eng", name}, {"in_menulist", inMenu}};
    };
    return QJsonObject{
        {"status", true},
        {"category",
         QJsonArray{
             QJsonObject{
                 {"id", 1}, {"cat_eng", "Sweets"}, {"items", QJsonArray{item(4, "Jalebi", 1), item(5, "Ladoo", 0)}}},
             QJsonObject{{"id", 2}, {"cat_eng", "Farsan"}, {"items", QJsonArray{item(8, "Dhokla", 0)}}}}}};
}

}  // namespace

class TestCustomerMenuKeeps : public QObject {
    Q_OBJECT

    SignedIn f;

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void aMenuThatDidNotLoadIsNeverSubmitted_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("refused") << 200;
    }
    void aMenuThatDidNotLoadIsNeverSubmitted() {
        QFETCH(int, status);
        auto c = Registry::put<CustomerController>();
        f.svc.on(f.path("getmenulist"), FakeService::json(status, QJsonObject{{"status", false}}));
        f.svc.on(f.path("additemsinmenu"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(!QCoro::waitFor(c->getmenulist(QString("57"))));
        QVERIFY(!c->menulistLoaded("57"));
        QVERIFY(!QCoro::waitFor(c->additemsinmenu("57", "12")));
        QCOMPARE(f.svc.count(f.path("additemsinmenu")), 0);
        // Loaded, it goes; another event's load takes the permission away again.
        f.svc.on(f.path("getmenulist"), FakeService::json(200, savedMenu()));
        QVERIFY(QCoro::waitFor(c->getmenulist(QString("57"))));
        QVERIFY(QCoro::waitFor(c->additemsinmenu("57", "12")));
        f.svc.on(f.path("getmenulist"), FakeService::json(500, QJsonObject{}));
        QCoro::waitFor(c->getmenulist(QString("58")));
        QVERIFY(!c->menulistLoaded("57") && !c->menulistLoaded("58"));
    }

    void picksStayThroughTheReloadAfterADeletion() {
        auto c = Registry::put<CustomerController>();
        f.svc.on(f.path("getmenulist"), FakeService::json(200, savedMenu()));
        f.svc.on(f.path("getItemsbymenulist"), FakeService::json(200, categories()));
        f.svc.on(f.path("deletemenuitem"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(QCoro::waitFor(c->getItemsbymenulist(QString("57"))));
        QVERIFY(QCoro::waitFor(c->getmenulist(QString("57"))));
        c->addItem(0, 1);  // Ladoo into Sweets
        c->addItem(1, 0);  // Dhokla: a new entry
        // The service's menu after the deletion of Jalebi: empty.
        f.svc.on(f.path("getmenulist"),
                 FakeService::json(200, QJsonObject{{"status", true}, {"menulist", QJsonArray{}}}));
        QVERIFY(QCoro::waitFor(c->deletemenuitem(900, "57", 0, 0)));
        QStringList menu;
        for (const Menulist &entry : c->menulist())
            for (const ItemsRef &item : *entry.items)
                menu << *entry.cat_eng + ":" + *item->name_eng + ":" + Fields::textOf(item->onoroff);
        QCOMPARE(menu, (QStringList{"Sweets:Ladoo:0", "Farsan:Dhokla:0"}));
        // The menu and the picker share the records: taking Ladoo out offers it again.
        const ItemsRef pickerLadoo = c->menuCategories.at(0).items->at(1);
        QCOMPARE(pickerLadoo->in_menulist, std::optional<qint64>(1));
        c->removeItem(0, 0);
        QCOMPARE(pickerLadoo->in_menulist, std::optional<qint64>(0));
    }
    // A reload of the editor's categories (after an item was added or changed, sent without an
    // event) and the reload of the menu after SUBMIT keep the marks of the open event's menu:
    // the service marks only the saved items, the picks made since keep theirs too.
    void marksStayThroughTheReloads() {
        auto c = Registry::put<CustomerController>();
        f.svc.on(f.path("getmenulist"), FakeService::json(200, savedMenu()));
        f.svc.on(f.path("getItemsbymenulist"), FakeService::json(200, categories()));
        f.svc.on(f.path("additemsinmenu"), FakeService::json(200, QJsonObject{{"status", true}}));
        QVERIFY(QCoro::waitFor(c->getItemsbymenulist(QString("57"))));
        QVERIFY(QCoro::waitFor(c->getmenulist(QString("57"))));
        c->addItem(0, 1);  // Ladoo into Sweets
        c->addItem(1, 0);  // Dhokla: a new entry
        const auto marks = [&c] {
            QStringList out;
            for (const Categorytwo &category : c->menuCategories())
                for (const ItemsRef &item : *category.items)
                    out << *item->name_eng + ":" + QString::number(item->in_menulist.value_or(-1));
            return out;
        };
        const QStringList picked{"Jalebi:1", "Ladoo:1", "Dhokla:1"};
        QCOMPARE(marks(), picked);
        // The service's categories know only the saved Jalebi; the reload goes for event 57.
        QVERIFY(QCoro::waitFor(c->getItemsbymenulist()));
        QCOMPARE(f.svc.requests(f.path("getItemsbymenulist")).last().form.value("eventid"), QString("57"));
        QCOMPARE(marks(), picked);
        // The picks are still pending, and share the picker's new records: taking one out
        // offers it again.
        const ItemsRef freshDhokla = c->menuCategories().at(1).items->at(0);
        QCOMPARE(c->menulist().at(1).items->at(0), freshDhokla);
        QCOMPARE(Fields::textOf(freshDhokla->onoroff), QString("0"));
        c->removeItem(1, 0);
        QCOMPARE(freshDhokla->in_menulist, std::optional<qint64>(0));
        // SUBMIT: the menu comes back with Ladoo saved; the categories are not read again.
        QJsonObject saved = savedMenu();
        QJsonArray menu = saved.value("menulist").toArray();
        QJsonObject sweets = menu.at(0).toObject();
        QJsonArray items = sweets.value("items").toArray();
        items.append(QJsonObject{{"id", 5}, {"itemid", 5}, {"menuid", 901}, {"name_eng", "Ladoo"}, {"onoroff", 1}});
        sweets.insert("items", items);
        menu[0] = sweets;
        saved.insert("menulist", menu);
        f.svc.on(f.path("getmenulist"), FakeService::json(200, saved));
        QVERIFY(QCoro::waitFor(c->additemsinmenu("57", "12")));
        QCOMPARE(marks(), (QStringList{"Jalebi:1", "Ladoo:1", "Dhokla:0"}));
        // The categories of another event are not marked by this event's menu.
        QVERIFY(QCoro::waitFor(c->getItemsbymenulist(QString("58"))));
        QCOMPARE(marks(), (QStringList{"Jalebi:1", "Ladoo:0", "Dhokla:0"}));
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestCustomerMenuKeeps)
#include "tst_customer_menu_keeps.moc"
