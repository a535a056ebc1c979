// The event tools in the real application against the real stand-in: on an event with a saved
// menu, two labour rows are added through "ADD LABOUR" (one with a decimal quantity) and
// submitted, and come back from the service with their ids; then a cook is chosen for the first
// dish of the cook list, its with-material box ticked, and the menu read back holds both.

#include "app.h"
#include "controllers/customer_controller.h"
#include "controllers/dashboard_controller.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/settings.h"
#include "services/api_service.h"
#include "support/standin_process.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/Button/cook_list.h"
#include "views/pages/Customer/CustoEvent/Button/labour_list.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_type_ahead.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

void press(QWidget *w) {
    QVERIFY2(w, "no such control");
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->click();
    else
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QTest::qWait(30);
}

}  // namespace

class TestE2eEventTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        QVERIFY2(m_standin.start(m_data.path()), "the stand-in service did not start");
    }

    void init() {
        resetState();
        qputenv("ZESTIVA_LOGINBASEURL", (m_standin.origin() + "api/").toUtf8());
        qputenv("ZESTIVA_IMAGEBASEURL", m_standin.origin().toUtf8());
        Settings::reload();
        ApiService::resetFromSettings();
    }

    void labourRowsAndCooks() {
        MyApp root;
        root.build();
        root.resize(1100, 760);
        root.show();
        QWidget *login = Navigator::instance().top();
        QTest::mouseClick(login->findChild<QPushButton *>("demoLogin"), Qt::LeftButton);
        QTest::mouseClick(login->findChild<QPushButton *>("loginButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(root.findChild<QWidget *>("Dashboard") && root.findChild<QWidget *>("Dashboard")->isVisible(),
                                 20000);

        auto dashboard = dashboardcontroller();
        std::optional<dateEvent> event;
        const QDate first = QDate::currentDate().addDays(-40);
        for (int d = 0; d < 120 && !event; ++d) {
            QCoro::waitFor(dashboard->geteventsbydate(first.addDays(d).startOfDay()));
            for (const dateEvent &e : dashboard->dateEvents())
                if (e.menu_confirm == 1 && e.id && e.customerid) {
                    event = e;
                    break;
                }
        }
        QVERIFY2(event, "no event with a saved menu in the stand-in's sample data");
        const QString eventId = QString::number(*event->id);
        const QString customerId = QString::number(*event->customerid);
        auto ctrl = customerController();

        // The card's "Labour List": the page loads the event's rows.
        auto *labour = new LabourList(customerId, eventId);
        Navigator::instance().push(labour);
        QTRY_VERIFY_WITH_TIMEOUT(ctrl->labourlist.size() > 0, 10000);
        const int before = int(ctrl->labourlist.size());

        struct Add {
            const char *kind;
            const char *qty;
        };
        for (const Add &add : {Add{"kitchen", "3"}, Add{"waiter", "2.5"}}) {
            press(labour->findChild<QWidget *>("addLabourButton"));
            QWidget *dialog = Navigator::instance().topDialog();
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QString("addLabourDialog"));
            auto *kinds = dialog->findChild<QComboBox *>("labourTypeBox");
            kinds->setCurrentIndex(kinds->findData(QString::fromLatin1(add.kind)));
            auto *agency = dialog->findChild<TypeAheadBase *>("labourAgencyField");
            agency->openList();
            QTRY_VERIFY_WITH_TIMEOUT(agency->rowCount() > 0, 10000);
            agency->chooseRow(0);
            ctrl->labourQty = QString::fromLatin1(add.qty);
            ctrl->labourPresent = QStringLiteral("2");
            press(dialog->findChild<QWidget *>("dialogAdd"));
            QTRY_VERIFY(!Navigator::instance().topDialog());
        }
        QCOMPARE(int(ctrl->labourlist.size()), before + 2);

        NoticeCapture seen;
        press(labour->findChild<QWidget *>("submitLabour"));
        QTRY_VERIFY2_WITH_TIMEOUT(seen.texts(Notices::Kind::success).contains("Added/Updated Successfully") &&
                                     ctrl->labourlist.size() == before + 2, qPrintable(seen.texts(Notices::Kind::failure).join("|") + QString(" rows %1").arg(ctrl->labourlist.size())),
                                 10000);
        const QJsonObject last = ctrl->labourlist.at(before + 1).values;
        QVERIFY(last.value("id").toInt() > 0);
        QCOMPARE(last.value("labourtype").toString(), QString("waiter"));
        QCOMPARE(last.value("qty").toDouble(), 2.5);
        QCOMPARE(last.value("datatype").toString(), QString("extra"));
        QVERIFY(!last.value("name_eng").toString().isEmpty());
        while (Navigator::instance().topDialog())
            Navigator::instance().back();

        // The card's "Cook List": the menu, then the page.
        QVERIFY(QCoro::waitFor(ctrl->getmenulist(eventId)));
        auto *cooks = new cookList(event->customer_name_eng.value_or(""), event->customer_name_hin.value_or(""),
                                   event->customer_name_oth.value_or(""));
        Navigator::instance().push(cooks);
        QTest::qWait(30);
        QWidget *card = cooks->findChild<QWidget *>("cookItem_0");
        QVERIFY(card);
        auto *field = card->findChild<TypeAheadBase *>("cookField");
        field->openList();
        QTRY_VERIFY_WITH_TIMEOUT(field->rowCount() > 1, 10000);
        field->chooseRow(1);
        ItemsRef dish;
        for (const Menulist &e : ctrl->menulist())
            if (e.items && !e.items->isEmpty() && !dish)
                dish = e.items->first();
        QVERIFY(dish);
        const QJsonValue chosen = dish->cook;
        const bool material = cookList::withMaterial(*dish);
        card = cooks->findChild<QWidget *>("cookItem_0");
        QTest::qWait(30);
        card = cooks->findChild<QWidget *>("cookItem_0");
        press(card->findChild<QCheckBox *>("withMaterial"));
        QCOMPARE(cookList::withMaterial(*dish), !material);
        press(cooks->findChild<QWidget *>("submitCooks"));
        QTRY_VERIFY_WITH_TIMEOUT(seen.texts(Notices::Kind::success).contains("cook updated successfully"), 10000);
        while (Navigator::instance().topDialog())
            Navigator::instance().back();

        QVERIFY(QCoro::waitFor(ctrl->getmenulist(eventId)));
        const ItemsRef back = ctrl->menulist().first().items->first();
        QCOMPARE(back->cook.toInteger(), chosen.toInteger());
        QCOMPARE(cookList::withMaterial(*back), !material);
    }

private:
    QTemporaryDir m_data;
    StandinProcess m_standin;
};

ZESTIVA_TEST_MAIN(TestE2eEventTools)
#include "tst_e2e_event_tools.moc"
