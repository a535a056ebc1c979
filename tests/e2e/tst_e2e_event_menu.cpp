// The event menu editor in the real application against the real stand-in: an event with a
// saved menu is reached from the dashboard's calendar through the day's list and its own card on
// the customer's wide events page, which opens the wide editor; three dishes are added (one of them created on the
// way through "Add Item"), a saved dish is taken out after its question, the menu is submitted,
// and the menu read back from the service holds exactly those dishes.

#include "app.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/masters/item_controller.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/translator.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/captures.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/EventMenu/add_item_in_menu.h"
#include "views/pages/Customer/CustoEvent/EventMenu/event_menu.h"
#include "views/pages/Customer/CustoEvent/EventMenu/menu_item_picker.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_text_field.h"
#include "views/widget/month_calendar.h"
#include "views/widget/global_type_ahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QToolButton>
#include <QCoroTask>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QSet<qint64> menuItemIds(const QList<Menulist> &menu) {
    QSet<qint64> ids;
    for (const Menulist &entry : menu)
        if (entry.items)
            for (const ItemsRef &item : *entry.items)
                ids.insert(item->itemid ? *item->itemid : item->id.value_or(-1));
    return ids;
}

// A control of the screen on top, once widgets deleted by a rebuild are gone.
QWidget *onTop(const QString &name) {
    drainEvents();
    QWidget *screen = Navigator::instance().topScreen();
    return screen ? screen->findChild<QWidget *>(name) : nullptr;
}

}  // namespace

class TestE2eEventMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    // Every role composes menus (a tap on the event card opens the editor for each), adds a dish
    // it misses in the item master on the way, and saves.
    void composeAnEventsMenu_data() {
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("password");
        QTest::newRow("admin") << QString() << QString();
        QTest::newRow("manager") << "7777777777"
                                 << "manager1234";
        QTest::newRow("staff") << "8888888888"
                               << "staff1234";
    }

    void composeAnEventsMenu() {
        QFETCH(QString, mobile);
        QFETCH(QString, password);
        MyApp root;
        QVERIFY(mobile.isEmpty() ? walk::signInWithDemo(root) : walk::signInAs(root, mobile, password));

        // An event of this month whose menu is confirmed (it has a saved menu), and its day.
        auto customers = customerController();
        auto dashboard = dashboardcontroller();
        std::optional<dateEvent> event;
        QDate day = QDate::currentDate();
        for (day.setDate(day.year(), day.month(), 1); !event && day.month() == QDate::currentDate().month();
             day = day.addDays(1)) {
            QCoro::waitFor(dashboard->geteventsbydate(day.startOfDay()));
            for (const dateEvent &e : dashboard->dateEvents())
                if (walk::hasSavedMenu(e) && !event)
                    event = e;
        }
        day = day.addDays(-1);
        QVERIFY2(event, "no event with a saved menu this month in the stand-in's sample data");
        const QString eventId = QString::number(*event->id);

        // The user's road to it: the day on the dashboard's calendar, the event's "List" on the
        // day's list, the event's card on the customer's wide events page.
        auto *calendar = Navigator::instance().topScreen()->findChild<MonthCalendar *>();
        QVERIFY(calendar);
        walk::click(calendar, calendar->dayRect(day).center());
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().topScreen()->objectName(), QString("LsCalendereventList"),
                                  10000);
        QWidget *dayCard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dayCard = onTop("eventCard_" + eventId)) != nullptr, 10000);
        walk::press(dayCard->findChild<QWidget *>("listButton"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().topScreen()->objectName(), QString("custoLsEvent"), 10000);
        QWidget *eventCard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((eventCard = walk::eventCard(eventId)) != nullptr, 10000);
        // A tap on the card of the wide page opens the wide editor once the menu has loaded.
        walk::click(eventCard, QPoint(eventCard->width() / 2, 4));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().topScreen()->objectName(), QString("LsEventMenu"), 10000);
        auto *editor = qobject_cast<LsEventMenu *>(Navigator::instance().topScreen());
        QVERIFY(editor);
        QVERIFY(editor->findChild<QWidget *>("addItemButton"));
        QCOMPARE(customers->menulistEventId(), eventId);
        const QSet<qint64> before = menuItemIds(customers->menulist());
        QVERIFY(!before.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!customers->menuCategories().isEmpty(), 10000);
        MenuItemPicker *picker = editor->picker();
        // The picker draws the loaded categories in a queued step.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const Categorytwo &category : customers->menuCategories())
                    if (!walk::shownChild(picker, QString("pickCategory_%1").arg(category.id.value_or(-1))))
                        return false;
                return true;
            }(),
            10000);

        // Two dishes of the picker that the menu lacks.
        QList<qint64> added;
        for (const Categorytwo &category : customers->menuCategories()) {
            if (!category.items)
                continue;
            for (const ItemsRef &item : *category.items)
                if (item->in_menulist == 0 && added.size() < 2 && !added.contains(*item->id)) {
                    if (!picker->isOpen(*category.id))
                        picker->toggleCategory(*category.id);
                    QWidget *row = nullptr;
                    QTRY_VERIFY_WITH_TIMEOUT((row = walk::shownChild(picker, QString("pickItem_%1").arg(*item->id))),
                                             10000);
                    walk::press(row->findChild<QWidget *>("pickAdd"));
                    QTRY_VERIFY_WITH_TIMEOUT(menuItemIds(customers->menulist()).contains(*item->id), 10000);
                    added << *item->id;
                    break;
                }
            if (added.size() == 2)
                break;
        }
        QCOMPARE(added.size(), 2);

        // A third dish, created on the way.
        walk::press(editor->findChild<QWidget *>("addItemButton"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AddItemInMenu *>(Navigator::instance().topScreen()), 10000);
        auto *form = qobject_cast<AddItemInMenu *>(Navigator::instance().topScreen());
        auto items = form->itemController();
        for (const char *name : {"categoryPicker", "cookPicker"}) {
            auto *field = form->findChild<TypeAheadBase *>(name);
            field->openList();
            QTRY_VERIFY_WITH_TIMEOUT(field->rowCount() > 0, 10000);
            field->chooseRow(0);
        }
        const QString newName = QStringLiteral("Walnut Halwa %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        items->nameEngController = newName;
        items->nameHinController = QStringLiteral("अखरोट हलवा");
        items->nameOthController = QStringLiteral("અખરોટ હલવો");
        items->priceController = QStringLiteral("85.50");
        const qint64 category = items->selectedCategory->value("id").toInteger();
        walk::press(form->findChild<QWidget *>("addItemSubmit"));
        ItemsRef created;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const Categorytwo &c : customers->menuCategories())
                    if (c.id == category && c.items)
                        for (const ItemsRef &i : *c.items)
                            if (i->name_eng == newName)
                                created = i;
                return created != nullptr;
            }(),
            10000);
        QCOMPARE(items->nameEngController(), QString());  // the form is empty for the next one
        QVERIFY(walk::closeResultDialogs());
        QVERIFY(!Navigator::instance().topDialog());
        walk::press(form->findChild<AppBar *>()->leadingButton());
        QTRY_COMPARE(Navigator::instance().topScreen(), static_cast<QWidget *>(editor));
        if (!picker->isOpen(category))
            picker->toggleCategory(category);
        // The reload that the save made has answered and the picker has drawn it again.
        QVERIFY2(walk::waitForRest(), "the menu editor stayed busy");
        // The picks keep their mark through that reload: no "+" on them.
        const auto offered = [picker](qint64 id) {
            drainEvents();
            QWidget *pick = picker->findChild<QWidget *>(QString("pickItem_%1").arg(id));
            return !pick || pick->findChild<QWidget *>("pickAdd") != nullptr;
        };
        for (qint64 id : added)
            QVERIFY2(!offered(id), qPrintable(QString("dish %1 offers \"+\" again").arg(id)));
        QWidget *row = walk::shownChild(picker, QString("pickItem_%1").arg(*created->id));
        QVERIFY(row);
        walk::press(row->findChild<QWidget *>("pickAdd"));
        QTRY_VERIFY_WITH_TIMEOUT(menuItemIds(customers->menulist()).contains(*created->id), 10000);
        added << *created->id;

        // A saved dish out, after its question.
        const qint64 removed = *before.begin();
        QWidget *savedRow = nullptr;
        for (QWidget *w : editor->findChildren<QWidget *>(QString("menuItem_%1").arg(removed)))
            if (w->isVisible())
                savedRow = w;
        QVERIFY(savedRow);
        walk::press(savedRow->findChild<QWidget *>("removeItem"));
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance().topDialog(), 10000);
        QCOMPARE(Navigator::instance().topDialog()->objectName(), QString("confirmDialog"));
        NoticeCapture seen;
        const auto f_deleted = [&seen] {
            return seen.texts(Notices::Kind::success).contains(trKey("Item Delete Successfully"));
        };
        walk::press(Navigator::instance().topDialog()->findChild<QWidget *>("confirmYes"));
        QTRY_VERIFY_WITH_TIMEOUT(!menuItemIds(customers->menulist()).contains(removed) && f_deleted(), 10000);
        // The picks made before stay in the menu through the reload.
        for (qint64 id : added)
            QVERIFY2(menuItemIds(customers->menulist()).contains(id), qPrintable(QString::number(id)));
        QVERIFY(walk::closeResultDialogs());
        QVERIFY(!Navigator::instance().topDialog());

        walk::press(editor->findChild<QWidget *>("submitMenu"));
        QSet<qint64> expected = before;
        expected.remove(removed);
        for (qint64 id : added)
            expected.insert(id);
        QTRY_VERIFY_WITH_TIMEOUT(
            customers->menulist().size() > 0 && menuItemIds(customers->menulist()) == expected &&
                [&] {
                    for (const Menulist &e : customers->menulist())
                        for (const ItemsRef &i : *e.items)
                            if (!menuitem::isSaved(*i))
                                return false;
                    return true;
                }(),
            10000);
        // The saved menu is drawn again once the submit's loads have answered.
        QVERIFY2(walk::waitForRest(), "the menu editor stayed busy");
        for (qint64 id : added)
            QVERIFY2(!offered(id), qPrintable(QString("saved dish %1 offers \"+\"").arg(id)));
        // Read back from the service once more: exactly those dishes.
        QVERIFY(QCoro::waitFor(customers->getmenulist(eventId)));
        QCOMPARE(menuItemIds(customers->menulist()), expected);
        QVERIFY(walk::closeResultDialogs());
        QVERIFY(!Navigator::instance().topDialog());
        // Nothing pending: back leaves at once.
        walk::press(editor->findChild<AppBar *>()->leadingButton());
        QTRY_VERIFY(!Navigator::instance().routeNames().contains("LsEventMenu"));
    }

private:
    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eEventMenu)
#include "tst_e2e_event_menu.moc"
