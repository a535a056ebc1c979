// An event's message thread and menu history in the real application against the real stand-in:
// from the event card, a message is typed and sent and shows as the user's own at the bottom of
// the thread; a dish is taken out of the event's menu, and the card's History shows that change
// as a red row at the top, by the signed-in administrator.

#include "app.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/dashboard_controller.h"
#include "controllers/customer/eventlogs_controller.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/Button/history_list.h"
#include "views/pages/Customer/CustoEvent/Button/message_list.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QWidget *cardOf(const QString &eventId) {
    drainEvents();
    QWidget *screen = Navigator::instance().topScreen();
    return screen ? screen->findChild<QWidget *>("eventCard_" + eventId) : nullptr;
}

}  // namespace

class TestE2eEventMessages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void messageAndMenuHistoryFromTheCard() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root));

        // An event with a saved menu, found among the days around today.
        const std::optional<dateEvent> event = walk::findEvent(walk::hasSavedMenu);
        QVERIFY2(event, "no event with a saved menu in the stand-in's sample data");
        const QString eventId = QString::number(*event->id);
        const QString customerId = QString::number(*event->customerid);

        // The customer's events page, through the customer's card.
        QVERIFY2(walk::customerEventsPage(customerId), "the customer's events page did not open");
        QTRY_VERIFY_WITH_TIMEOUT(cardOf(eventId), 10000);

        // A message, typed and sent on the thread the card opens.
        walk::press(cardOf(eventId)->findChild<QWidget *>("messageButton"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Messagelist *>(Navigator::instance().topScreen()), 10000);
        auto *thread = qobject_cast<Messagelist *>(Navigator::instance().topScreen());
        const QString text =
            QStringLiteral("Tables for 40 more guests, note %1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
        QVERIFY(walk::typeInto(thread->composer(), text));
        walk::press(thread->findChild<QWidget *>("sendButton"));
        MessageBubble *sent = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (MessageBubble *b : thread->findChildren<MessageBubble *>())
                    if (b->text() == text)
                        sent = b;
                return sent != nullptr;
            }(),
            10000);
        QVERIFY(sent->isOwn());
        QCOMPARE(thread->composer()->text(), QString());
        // The newest message stands lowest in the thread.
        for (MessageBubble *b : thread->findChildren<MessageBubble *>())
            QVERIFY2(b->mapTo(thread, QPoint()).y() <= sent->mapTo(thread, QPoint()).y(), qPrintable(b->text()));
        walk::press(thread->findChild<AppBar *>()->leadingButton());
        QTRY_VERIFY(cardOf(eventId));

        // A dish out of the event's menu, as the menu editor takes it out.
        auto customers = customerController();
        QVERIFY(QCoro::waitFor(customers->getmenulist(eventId)));
        QString removedName;
        QJsonObject removedNames;
        QJsonValue menuId = QJsonValue::Undefined;
        for (const Menulist &entry : customers->menulist())
            if (entry.items && !entry.items->isEmpty() && menuId.isUndefined()) {
                const ItemsRef &item = entry.items->first();
                removedName = item->name_eng.value_or("");
                removedNames = {{"item_name_eng", removedName},
                                {"item_name_hin", item->name_hin.value_or("")},
                                {"item_name_oth", item->name_oth.value_or("")}};
                menuId = QJsonValue(*item->menuid);
            }
        QVERIFY(!removedName.isEmpty());
        QVERIFY(QCoro::waitFor(customers->deletemenuitem(menuId, eventId, 0, 0)));

        // The card's History: the change at the top, in red, by the administrator.
        QVERIFY(walk::closeResultDialogs());
        walk::press(cardOf(eventId)->findChild<QWidget *>("historyButton"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<HistoryList *>(Navigator::instance().topScreen()), 10000);
        auto *history = qobject_cast<HistoryList *>(Navigator::instance().topScreen());
        auto logs = Registry::find<EventlogsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!logs->logs.isEmpty(), 10000);
        // The list lays out its rows in a queued step once the logs have come.
        auto *rows = history->findChild<RecordListBase *>("historyListView");
        QVERIFY(rows);
        QTRY_VERIFY_WITH_TIMEOUT(rows->column()->rowCount() == logs->logs.size() && rows->column()->card(0) &&
                                     rows->column()->card(0)->findChild<HistoryRow *>(),
                                 10000);
        drainEvents();
        HistoryRow *top = nullptr;
        for (HistoryRow *r : history->findChildren<HistoryRow *>())
            if (!top || r->mapTo(history, QPoint()).y() < top->mapTo(history, QPoint()).y())
                top = r;
        QVERIFY(top);
        // In the interface's language (the demo account's is Gujarati).
        QCOMPARE(top->findChild<QLabel *>("historyItem")->text(), EventlogsController::itemName(removedNames));
        QVERIFY(!top->isCreated());
        QCOMPARE(top->findChild<QLabel *>("historyUser")->toolTip(), QString("Demo Admin"));
        QVERIFY(history->findChildren<HistoryRow *>().size() > 1);  // the dishes added before are listed too
    }

private:
    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eEventMessages)
#include "tst_e2e_event_messages.moc"
