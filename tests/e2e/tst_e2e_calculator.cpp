// The cost calculator in the real application against the real stand-in: from the customer's
// event page an event card's "Calc" loads the event's cost data and opens the calculator, which
// shows every dish of the event's menu with its price and the booked dish count, the agencies'
// labour rates and the account's cost heads; a labour quantity typed on the page reaches the
// event total at once. A load that failed opens the calculator on the failure, and its Refresh
// loads the figures.

#include "app.h"
#include "controllers/calculator_controller.h"
#include "controllers/documents/custo_evt_pdf_controller.h"
#include "controllers/dashboard_controller.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/translator.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/failing_proxy.h"
#include "support/test_env.h"
#include "utils/name_by_language.h"
#include "views/pages/Customer/CustoEvent/Button/calc_list.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

class TestE2eCalculator : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void calcFromAnEventCard() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root));

        // A sample event with a saved menu, found among the days around today.
        auto dashboard = dashboardcontroller();
        std::optional<dateEvent> found;
        const QDate first = QDate::currentDate().addDays(-40);
        for (int d = 0; d < 120 && !found; ++d) {
            QCoro::waitFor(dashboard->geteventsbydate(first.addDays(d).startOfDay()));
            for (const dateEvent &e : dashboard->dateEvents())
                if (e.menu_confirm == 1 && e.id && e.customerid) {
                    found = e;
                    break;
                }
        }
        QVERIFY2(found, "no event with a saved menu in the stand-in's sample data");
        const QString eventId = QString::number(*found->id);
        const QJsonObject menu = QCoro::waitFor(Registry::put<custoEvtPdfcontroller>()->getEventMenusimple(eventId));
        QStringList dishes;
        for (const QJsonValue &row : menu.value("data").toArray())
            if (row.toObject().value("type") == "item")
                dishes << nameByLanguage(row.toObject(), "item", "N/A");
        QVERIFY(!dishes.isEmpty());
        const QJsonObject event = menu.value("event").toObject();
        const int booked = event.value("booked_dish").toInt();
        QVERIFY(booked > 0);

        // The customer's event page, through the customer's card.
        QWidget *page = walk::customerEventsPage(QString::number(*found->customerid));
        QVERIFY2(page, "the customer's events page did not open");
        QWidget *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = page->findChild<QWidget *>("eventCard_" + eventId)) != nullptr, 15000);
        QVERIFY2(card, "the event's card was not listed");
        auto *calc = card->findChild<QWidget *>("calcButton");
        QVERIFY(calc);

        // The cost data's load fails (a gateway's page at every try): the calculator opens on the
        // failure with its words and no total, and its Refresh loads the event's figures.
        FailingProxy proxy(m_stage.standin().origin());
        QVERIFY(proxy.start());
        const QString direct = ApiService::baseurl;
        ApiService::baseurl = proxy.baseUrl() + "api/";
        proxy.failNext("getcostdata", FailingProxy::Fail::insteadOfForwarding, 502, 4);
        walk::click(calc);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<CalcList *>(Navigator::instance().topScreen()), 30000);
        auto *calcPage = qobject_cast<CalcList *>(Navigator::instance().topScreen());
        ListLoadFailed *failed = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((failed = calcPage->findChild<ListLoadFailed *>("calcLoadFailed")) != nullptr, 15000);
        QTRY_VERIFY(failed->isVisible());
        QCOMPARE(failed->reason(), trKey("Network error. Please try again."));
        QVERIFY(!calcPage->totalLabel()->isVisible());
        QVERIFY(calcPage->controller()->itemsList.isEmpty());
        walk::shot(QStringLiteral("calculator-e2e-load-failed"));
        auto *refresh = failed->findChild<QWidget *>("reloadList");
        QVERIFY(refresh);
        walk::click(refresh);
        QTRY_VERIFY_WITH_TIMEOUT(calcPage->controller()->costLoad.isLoaded(), 15000);
        QCOMPARE(proxy.forwarded("getcostdata"), 1);
        ApiService::baseurl = direct;

        QCOMPARE(calcPage->bookedDish, QString::number(booked));
        auto ctrl = calcPage->controller();
        QCOMPARE(ctrl->itemsList.size(), dishes.size());
        QTRY_VERIFY(calcPage->findChild<QWidget *>(QString("itemCard_%1").arg(dishes.size() - 1)));
        QStringList shown;
        for (int i = 0; i < dishes.size(); ++i) {
            QStringList texts;
            for (auto *l : calcPage->findChild<QWidget *>(QString("itemCard_%1").arg(i))->findChildren<QLabel *>())
                texts << l->text();
            shown << texts.join(' ');
        }
        for (const QString &dish : dishes)
            QVERIFY2(shown.join('\n').contains(dish), qPrintable(dish + " missing from:\n" + shown.join('\n')));
        QCOMPARE(ctrl->dishCount(), QString::number(booked));
        walk::shot(QStringLiteral("calculator-e2e"));
        QVERIFY(ctrl->eventTotalPaise() > 0);  // the sample dishes carry prices
        QVERIFY(!ctrl->costmastersList.isEmpty());
        QVERIFY(Calculatorcontroller::parse(ctrl->waiterPrice()) > 0);  // an agency's waiter rate

        // Two waiters: the labour tab's total and the header follow.
        const qint64 before = ctrl->eventTotalPaise();
        calcPage->tabs()->setCurrentIndex(1);
        QTRY_VERIFY(calcPage->findChild<GlobalTextField *>("labourQty_waiter_0"));
        QVERIFY(walk::typeInto(calcPage->findChild<GlobalTextField *>("labourQty_waiter_0")->input(), "2"));
        const qint64 waiters = Calculatorcontroller::paiseOf(2 * Calculatorcontroller::parse(ctrl->waiterPrice()));
        QCOMPARE(ctrl->eventTotalPaise(), before + waiters);
        QCOMPARE(calcPage->totalLabel()->text(),
                 trKey("Total") + " : " + Calculatorcontroller::figureText(double(before + waiters) / 100.0));

        // Back to the event page.
        QVERIFY(walk::goBack());
        QTRY_COMPARE(Navigator::instance().topScreen(), static_cast<QWidget *>(page));
    }

private:
    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eCalculator)
#include "tst_e2e_calculator.moc"
