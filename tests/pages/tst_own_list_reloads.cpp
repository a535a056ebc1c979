// The pages that lay out their own lists, against the real stand-in behind a proxy that loses
// single answers: a row deleted from the page whose answer is lost after the service deleted it
// is told as "not known, the list is loaded again" (one message, no blame on what was typed), and
// the page then reads its list again: the row is gone from the page as from the service, so the
// next SUBMIT cannot send it.

#include "controllers/customer/customer_controller.h"
#include "controllers/masters/item_controller.h"
#include "platform/async.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "services/api_service.h"
#include "services/request.h"
#include "services/request_support.h"
#include "support/shots.h"
#include "support/standin_sign_in.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/Button/cook_list.h"
#include "views/pages/Customer/CustoEvent/Button/labour_list.h"
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
#include "views/pages/Item/itemrecipe.h"
#include "views/widget/global_text_field.h"
#include "widget/widget_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonArray>
#include <QTest>
#include <functional>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QString idText(const QJsonValue &v) { return Fields::textOf(v).trimmed(); }

enum class OwnList { labour, recipe, menu };

}  // namespace

class TestOwnListReloads : public QObject {
    Q_OBJECT

    StandinSignIn m_app{{.hostSize = QSize(1100, 760), .window = true}};

    // Sample records the pages show.
    QString m_labourCustomer, m_labourEvent;  // an event with labour rows
    QString m_menuCustomer, m_menuEvent;  // an event with a saved menu
    QString m_recipeItem;  // an item with a recipe

    QJsonArray listOf(const QString &op, const QJsonObject &body, const QString &key) const {
        return m_app.standin.list(m_app.standin.json(op, body), key);
    }
    // The same for a read that takes form fields.
    QJsonArray formListOf(const QString &op, const QString &field, const QString &value, const QString &key) const {
        return m_app.standin.list(m_app.standin.form(op, Fields{{field, value}}), key);
    }

    // The ids of what the service holds for the page: the labour rows of the event, the recipe
    // rows of the item, the menu rows of the event.
    QStringList held(OwnList page) const {
        QStringList ids;
        switch (page) {
        case OwnList::labour:
            for (const QJsonValue &row : listOf("getLabourData", {{"eventid", m_labourEvent}}, "labourdata"))
                ids << idText(row.toObject().value("id"));
            break;
        case OwnList::recipe:
            for (const QJsonValue &row : formListOf("getallrecipe", "itemcode", m_recipeItem, "data"))
                ids << idText(row.toObject().value("id"));
            break;
        case OwnList::menu:
            for (const QJsonValue &entry : formListOf("getmenulist", "eventid", m_menuEvent, "menulist"))
                for (const QJsonValue &item : entry.toObject().value("items").toArray())
                    ids << idText(item.toObject().value("menuid"));
            break;
        }
        return ids;
    }

    // The ids of the rows the page's list holds now.
    static QStringList shown(OwnList page) {
        QStringList ids;
        switch (page) {
        case OwnList::labour:
            for (const custoLabourdata &row : Registry::put<CustomerController>()->labourlist())
                ids << idText(row.values.value("id"));
            break;
        case OwnList::recipe:
            for (const QJsonObject &row : Registry::put<ItemController>()->recipeList())
                ids << idText(row.value("id"));
            break;
        case OwnList::menu:
            for (const Menulist &entry : Registry::put<CustomerController>()->menulist())
                if (entry.items)
                    for (const ItemsRef &item : *entry.items)
                        if (item && item->menuid)
                            ids << QString::number(*item->menuid);
            break;
        }
        return ids;
    }

    // Opens the page as its button does and waits for its rows.
    QWidget *open(OwnList page) {
        switch (page) {
        case OwnList::labour:
            Navigator::instance().push(new LabourList(m_labourCustomer, m_labourEvent));
            break;
        case OwnList::recipe:
            spawn(Registry::put<ItemController>()->getallrecipe(m_recipeItem));
            Navigator::instance().push(new itemrecipe(m_recipeItem, "Jalebi", "જલેબી", "जलेबी"));
            break;
        case OwnList::menu: {
            auto customers = Registry::put<CustomerController>();
            spawn(customers->getmenulist(m_menuEvent));
            spawn(customers->getItemsbymenulist(m_menuEvent));
            Navigator::instance().push(new LsEventMenu(m_menuEvent, m_menuCustomer, "Wedding", "विवाह", "લગ્ન",
                                                       "Kiran Mehta", "किरण मेहता", "કિરણ મહેતા"));
            break;
        }
        }
        QWidget *screen = Navigator::instance().topScreen();
        if (!QTest::qWaitFor([&] { return !shown(page).isEmpty() && !loader().isLoading(); }, 20000))
            return nullptr;
        return screen;
    }

    // The delete button of the page's first row that has one (a labour row has one when it was
    // added to the event's defaults).
    static QAbstractButton *deleteButton(OwnList page, QWidget *screen) {
        drainEvents();
        const QString row = page == OwnList::labour ? "labour_" : page == OwnList::recipe ? "recipeRow" : "menuItem_";
        const QString button = page == OwnList::labour   ? "deleteLabour"
                               : page == OwnList::recipe ? "deleteRow"
                                                         : "removeItem";
        for (QWidget *w : screen->findChildren<QWidget *>())
            if (w->objectName().startsWith(row) && w->isVisible())
                if (auto *b = w->findChild<QAbstractButton *>(button))
                    return b;
        return nullptr;
    }

    // A row added to the event's defaults, which the page can delete.
    bool addExtraLabourRow() const {
        const QJsonObject first = listOf("getLabourData", {{"eventid", m_labourEvent}}, "labourdata").at(0).toObject();
        const QJsonObject extra{{"cusid", m_labourCustomer},
                                {"eventid", m_labourEvent},
                                {"time", first.value("time")},
                                {"evtdate", first.value("evtdate")},
                                {"labourid", first.value("labourid")},
                                {"labourtype", "waiter"},
                                {"qty", "2"},
                                {"pqty", "0"},
                                {"datatype", "extra"},
                                {"id", "0"}};
        return m_app.standin.json("insertupdatelabour", {{"labourlist", QJsonArray{extra}}}).statusCode == 200;
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_app.start({"--seed-month", "2025-03"}), "the stand-in did not start");
        // The events of the seeded month, day by day.
        for (int day = 1; day <= 31 && (m_labourEvent.isEmpty() || m_menuEvent.isEmpty()); ++day) {
            const QString date = QStringLiteral("2025-03-%1").arg(day, 2, 10, QLatin1Char('0'));
            for (const QJsonValue &e : listOf("geteventsbydate", {{"date", date}}, "data")) {
                const QString event = idText(e.toObject().value("id"));
                const QString customer = idText(e.toObject().value("customerid"));
                if (m_labourEvent.isEmpty() && !listOf("getLabourData", {{"eventid", event}}, "labourdata").isEmpty()) {
                    m_labourCustomer = customer;
                    m_labourEvent = event;
                }
                if (m_menuEvent.isEmpty()) {
                    for (const QJsonValue &entry : formListOf("getmenulist", "eventid", event, "menulist"))
                        if (!entry.toObject().value("items").toArray().isEmpty()) {
                            m_menuCustomer = customer;
                            m_menuEvent = event;
                        }
                }
            }
        }
        QVERIFY(addExtraLabourRow());
        // An item with a recipe row of its own.
        const QJsonObject category = listOf("getcategorieswithitems", {}, "category").at(0).toObject();
        m_recipeItem = idText(category.value("items").toArray().at(0).toObject().value("id"));
        const QJsonObject gcategory = listOf("getcategorieswithgitems", {}, "category").at(0).toObject();
        const QString gitem = idText(gcategory.value("items").toArray().at(0).toObject().value("id"));
        const QString unit = idText(listOf("getallunit", {}, "unit").at(0).toObject().value("id"));
        if (formListOf("getallrecipe", "itemcode", m_recipeItem, "data").isEmpty())
            QCOMPARE(m_app.standin
                         .json("addrecipe", {{"itemcode", m_recipeItem},
                                             {"catitem", gitem},
                                             {"qty", "1.5"},
                                             {"unit", unit},
                                             {"created_by", m_app.standin.admin.idText()}})
                         .statusCode,
                     200);
        for (const QString &id : {m_labourEvent, m_labourCustomer, m_menuEvent, m_menuCustomer, m_recipeItem})
            QVERIFY2(!id.isEmpty(), "the sample data lacks a record the pages show");
    }

    void init() { QVERIFY(m_app.signIn()); }

    void cleanup() {
        m_app.tearDown();
        Registry::removeSignedIn();
    }

    void aDeleteWithItsAnswerLostReloadsThePage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("read");
        QTest::newRow("labour row") << int(OwnList::labour) << "deleteLabourlist"
                                    << "getLabourData";
        QTest::newRow("recipe row") << int(OwnList::recipe) << "deleterecipe"
                                    << "getallrecipe";
        QTest::newRow("menu dish") << int(OwnList::menu) << "deletemenuitem"
                                   << "getmenulist";
    }
    void aDeleteWithItsAnswerLostReloadsThePage() {
        QFETCH(int, page);
        QFETCH(QString, write);
        QFETCH(QString, read);
        const auto p = OwnList(page);
        QWidget *screen = open(p);
        QVERIFY2(screen, "the page did not show its rows");
        const QStringList before = shown(p);
        QCOMPARE(before, held(p));

        m_app.proxy().failNext(ApiService::pathWord(write), FailingProxy::Fail::afterForwarding);
        const int reads = m_app.proxy().forwarded(ApiService::pathWord(read));
        QAbstractButton *remove = deleteButton(p, screen);
        QVERIFY(remove);
        remove->click();
        QWidget *question = nullptr;
        QTRY_VERIFY((question = Navigator::instance().topDialog()));
        auto *yes = question->findChild<QAbstractButton *>("confirmYes");
        QVERIFY(yes);
        yes->click();

        // The service deleted the row; the answer was lost.
        QTRY_COMPARE_WITH_TIMEOUT(m_app.proxy().forwarded(ApiService::pathWord(write)), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(held(p).size(), before.size() - 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(m_app.notices().texts(Notices::Kind::uncertain),
                                  QStringList{QString::fromUtf8(kOutcomeUnknownText)}, 20000);
        // What it promised follows: the page reads its list again and shows what the service holds.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.proxy().forwarded(ApiService::pathWord(read)) > reads, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading() && shown(p) == held(p), 20000);
        QCOMPARE(Navigator::instance().topScreen(), screen);
        // One message for the outcome: nothing blames what was typed.
        QVERIFY2(m_app.notices().texts(Notices::Kind::failure).isEmpty(),
                 qPrintable(m_app.notices().texts(Notices::Kind::failure).join('|')));
    }

    // Deletes the page's first deletable row with its answer lost after the service deleted it,
    // and waits until the page has read its list again.
    bool deleteWithAnswerLost(OwnList p, QWidget *screen, const QString &write, const QString &read) {
        m_app.proxy().failNext(ApiService::pathWord(write), FailingProxy::Fail::afterForwarding);
        const int reads = m_app.proxy().forwarded(ApiService::pathWord(read));
        QAbstractButton *remove = deleteButton(p, screen);
        if (!remove)
            return false;
        remove->click();
        QWidget *question = nullptr;
        if (!QTest::qWaitFor([&] { return (question = Navigator::instance().topDialog()) != nullptr; }, 20000))
            return false;
        auto *yes = question->findChild<QAbstractButton *>("confirmYes");
        if (!yes)
            return false;
        yes->click();
        return QTest::qWaitFor(
            [&] {
                return m_app.proxy().forwarded(ApiService::pathWord(read)) > reads && !loader().isLoading() &&
                       m_app.notices().texts(Notices::Kind::uncertain).size() == 1;
            },
            20000);
    }

private slots:
    // The reload after the lost answer keeps what the user typed and added and has not sent: a
    // quantity typed into a row and a row added stay, over what the service holds now.
    void theLabourReloadKeepsWhatWasNotSent() {
        QVERIFY(addExtraLabourRow());
        QWidget *screen = open(OwnList::labour);
        QVERIFY2(screen, "the page did not show its rows");
        auto customers = Registry::put<CustomerController>();
        // A row the page cannot delete (one of the event's defaults): its quantity is typed over.
        QWidget *typedCard = nullptr;
        for (QWidget *w : screen->findChildren<QWidget *>(QRegularExpression("^labour_\\d+$")))
            if (!w->findChild<QAbstractButton *>("deleteLabour")) {
                typedCard = w;
                break;
            }
        QVERIFY(typedCard);
        const int typedAt = typedCard->objectName().section('_', 1).toInt();
        const QString typedId = idText(customers->labourlist().at(typedAt).values.value("id"));
        auto *qty = typedCard->findChild<GlobalTextField *>("labourQty");
        QVERIFY(qty);
        qty->input()->setFocus();
        QTest::keyClick(qty->input(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(qty->input(), "15");
        // A row added and not sent yet.
        customers->labourQty = QStringLiteral("3");
        QVERIFY(customers->addLabourRow(m_labourCustomer, m_labourEvent));
        const int rowsBefore = int(customers->labourlist().size());

        QVERIFY(deleteWithAnswerLost(OwnList::labour, screen, "deleteLabourlist", "getLabourData"));
        // The deleted row is gone as from the service; the typed quantity and the new row stay.
        QTRY_COMPARE_WITH_TIMEOUT(int(customers->labourlist().size()), rowsBefore - 1, 20000);
        int unsent = 0;
        QString typedQty;
        for (const custoLabourdata &row : customers->labourlist()) {
            const QString id = idText(row.values.value("id"));
            if (id == "0")
                ++unsent;
            if (id == typedId)
                typedQty = Fields::textOf(row.values.value("qty"));
        }
        QCOMPARE(unsent, 1);
        QCOMPARE(typedQty, QStringLiteral("15"));
        // ... and the cards drawn again show them.
        drainEvents();
        QWidget *card = nullptr;
        for (int i = 0; i < customers->labourlist().size(); ++i)
            if (idText(customers->labourlist().at(i).values.value("id")) == typedId)
                card = screen->findChild<QWidget *>(QStringLiteral("labour_%1").arg(i));
        QVERIFY(card);
        QCOMPARE(card->findChild<GlobalTextField *>("labourQty")->input()->text(), QStringLiteral("15"));
        shots::save(Navigator::instance().host(), "labour-reload-keeps-unsent");
        QVERIFY(m_app.notices().texts(Notices::Kind::notice).isEmpty());
    }

    // The menu editor: a dish picked and not submitted stays in the menu through the reload, and
    // the picker's marks follow the menu as read: the dish deleted on the service can be picked
    // again.
    void theMenuReloadKeepsPicksAndRedrawsTheMarks() {
        QWidget *screen = open(OwnList::menu);
        QVERIFY2(screen, "the page did not show its rows");
        auto customers = Registry::put<CustomerController>();
        QTRY_VERIFY_WITH_TIMEOUT(!customers->allMenuCategories().isEmpty() && !loader().isLoading(), 20000);
        // A dish not in the menu, picked.
        int pickCategory = -1, pickItem = -1;
        for (int c = 0; c < customers->menuCategories().size() && pickCategory < 0; ++c) {
            const auto &items = customers->menuCategories().at(c).items;
            if (items)
                for (int i = 0; i < items->size(); ++i)
                    if (items->at(i) && items->at(i)->in_menulist.value_or(0) != 1) {
                        pickCategory = c;
                        pickItem = i;
                        break;
                    }
        }
        QVERIFY(pickCategory >= 0);
        const qint64 picked = *customers->menuCategories().at(pickCategory).items->at(pickItem)->id;
        customers->addItem(pickCategory, pickItem);
        // The saved dish the delete will take out: the first row with a remove control.
        drainEvents();
        QAbstractButton *remove = deleteButton(OwnList::menu, screen);
        QVERIFY(remove);
        const QString removedRow = remove->parentWidget()->objectName();
        std::optional<qint64> removed;
        for (const Menulist &entry : customers->menulist())
            if (entry.items)
                for (const ItemsRef &item : *entry.items)
                    if (item && item->menuid && removedRow == QStringLiteral("menuItem_%1").arg(*item->menuid))
                        removed = item->itemid ? item->itemid : item->id;

        QVERIFY(deleteWithAnswerLost(OwnList::menu, screen, "deletemenuitem", "getmenulist"));
        QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading() && !held(OwnList::menu).isEmpty(), 20000);
        // The pick is still in the menu, pending.
        bool pickKept = false;
        for (const Menulist &entry : customers->menulist())
            if (entry.items)
                for (const ItemsRef &item : *entry.items)
                    if (item && item->id == picked)
                        pickKept = item->onoroff.isDouble() && item->onoroff.toDouble() == 0.0;
        QVERIFY2(pickKept, "the dish picked and not submitted was dropped by the reload");
        drainEvents();
        shots::save(Navigator::instance().host(), "menu-reload-keeps-picks");
        // Every mark of the picker is the menu's: the picked dish marked, the deleted one not.
        QHash<qint64, ItemsRef> records;
        for (const Categorytwo &category : customers->allMenuCategories())
            if (category.items)
                for (const ItemsRef &item : *category.items)
                    if (item && item->id)
                        records.insert(*item->id, item);
        QCOMPARE(records.value(picked)->in_menulist.value_or(0), 1);
        if (removed && records.contains(*removed))
            QCOMPARE(records.value(*removed)->in_menulist.value_or(0), 0);
        QSet<qint64> inMenu;
        for (const Menulist &entry : customers->menulist())
            if (entry.items)
                for (const ItemsRef &item : *entry.items)
                    if (item)
                        inMenu.insert(item->itemid ? *item->itemid : *item->id);
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            QCOMPARE(it.value()->in_menulist.value_or(0) == 1, inMenu.contains(it.key()));
    }

    // The cook page: a with-material flag changed and sent with its answer lost (before the
    // service): the reload keeps the flag as the user set it, on the row and on the page.
    void theCookReloadKeepsTheChoicesNotSent() {
        auto customers = Registry::put<CustomerController>();
        spawn(customers->getmenulist(m_menuEvent));
        QTRY_VERIFY_WITH_TIMEOUT(customers->menulistLoaded(m_menuEvent) && !loader().isLoading(), 20000);
        Navigator::instance().push(new cookList("Kiran Mehta", "किरण मेहता", "કિરણ મહેતા"));
        QWidget *screen = Navigator::instance().topScreen();
        drainEvents();
        auto *row = screen->findChild<QWidget *>("cookItem_0");
        QVERIFY(row);
        auto *box = row->findChild<QCheckBox *>("withMaterial");
        QVERIFY(box && box->isEnabled());
        const bool ticked = !box->isChecked();
        box->click();
        const auto firstItem = [&]() -> ItemsRef {
            for (const Menulist &entry : customers->menulist())
                if (entry.items && !entry.items->isEmpty())
                    return entry.items->first();
            return {};
        };
        const QJsonValue chosen = firstItem()->withmaterial;

        m_app.proxy().failNext(ApiService::pathWord("updatecooklist"), FailingProxy::Fail::insteadOfForwarding);
        const int reads = m_app.proxy().forwarded(ApiService::pathWord("getmenulist"));
        auto *submit = screen->findChild<QAbstractButton *>("submitCooks");
        QVERIFY(submit);
        submit->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_app.notices().texts(Notices::Kind::uncertain).size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_app.proxy().forwarded(ApiService::pathWord("getmenulist")) > reads && !loader().isLoading(), 20000);
        drainEvents();
        QCOMPARE(firstItem()->withmaterial, chosen);
        QCOMPARE(screen->findChild<QWidget *>("cookItem_0")->findChild<QCheckBox *>("withMaterial")->isChecked(),
                 ticked);
        QCOMPARE(m_app.proxy().forwarded(ApiService::pathWord("updatecooklist")), 0);
        shots::save(Navigator::instance().host(), "cook-reload-keeps-choices");
    }
};

ZESTIVA_TEST_MAIN(TestOwnListReloads)
#include "tst_own_list_reloads.moc"
