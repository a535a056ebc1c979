// The event tools in the real application against the real stand-in: from the card of an event
// with a saved menu, the Labour List gets two rows through "ADD LABOUR" (one with a decimal
// quantity), SUBMIT saves them and they come back with their ids, also when the page is opened
// again; then the Cook List gets a cook for the first dish and its with-material box changed,
// SUBMIT saves them and the list opened again from the card shows both.

#include "app.h"
#include "controllers/customer/customer_controller.h"
#include "platform/global_loader.h"
#include "platform/navigator.h"
#include "platform/translator.h"
#include "platform/notices.h"
#include "support/captures.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/Button/cook_list.h"
#include "views/pages/Customer/CustoEvent/Button/labour_list.h"
#include "views/widget/global_type_ahead.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCoroTask>
#include <QPushButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QWidget *card(const QString &name) {
    drainEvents();
    QWidget *top = Navigator::instance().topScreen();
    return top ? top->findChild<QWidget *>(name) : nullptr;
}

// The shown widgets of `page` whose names start with `prefix` (cards of an earlier build excluded).
QList<QWidget *> cards(QWidget *page, const QString &prefix) {
    drainEvents();
    QList<QWidget *> out;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->objectName().startsWith(prefix) && w->isVisible())
            out.append(w);
    return out;
}

}  // namespace

class TestE2eEventTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void labourRowsAndCooks() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root));

        const std::optional<dateEvent> event = walk::findEvent(walk::hasSavedMenu);
        QVERIFY2(event, "no event with a saved menu in the stand-in's sample data");
        const QString eventId = QString::number(*event->id);
        const QString customerId = QString::number(*event->customerid);
        auto ctrl = customerController();

        // The customer's narrow events page, from the event's card on the day list; the event's
        // card unfolded to its tool buttons.
        QVERIFY(walk::narrowEventCard(*event));
        QVERIFY2(walk::waitForRest(), "the events page stayed busy");
        QTRY_VERIFY(card("eventCard_" + eventId)->findChild<QWidget *>("labourButton"));
        walk::shot(QStringLiteral("narrow_events_page_wide_window"));

        // "Labour List": the page shows the event's rows as the service holds them.
        walk::press(card("eventCard_" + eventId)->findChild<QWidget *>("labourButton"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LabourList *>(Navigator::instance().topScreen()), 10000);
        auto *labour = qobject_cast<LabourList *>(Navigator::instance().topScreen());
        QTRY_VERIFY_WITH_TIMEOUT(ctrl->labourlist.size() > 0 && !loader().isLoading(), 10000);
        const int before = int(ctrl->labourlist.size());
        QTRY_VERIFY(cards(labour, "labour_").size() == before);

        struct Add {
            const char *kind;
            const char *qty;
        };
        for (const Add &add : {Add{"kitchen", "3"}, Add{"waiter", "2.5"}}) {
            walk::press(labour->findChild<QWidget *>("addLabourButton"));
            QWidget *dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((dialog = Navigator::instance().topDialog()), 10000);
            QCOMPARE(dialog->objectName(), QString("addLabourDialog"));
            auto *kinds = dialog->findChild<QComboBox *>("labourTypeBox");
            kinds->setCurrentIndex(kinds->findData(QString::fromLatin1(add.kind)));
            auto *agency = dialog->findChild<TypeAheadBase *>("labourAgencyField");
            agency->openList();
            QTRY_VERIFY_WITH_TIMEOUT(agency->rowCount() > 0, 10000);
            agency->chooseRow(0);
            ctrl->labourQty = QString::fromLatin1(add.qty);
            ctrl->labourPresent = QStringLiteral("2");
            walk::press(dialog->findChild<QWidget *>("dialogAdd"));
            QTRY_VERIFY(!Navigator::instance().topDialog());
        }
        QCOMPARE(int(ctrl->labourlist.size()), before + 2);
        QTRY_COMPARE(cards(labour, "labour_").size(), before + 2);

        // SUBMIT: the success dialog (in the interface language), then the rows come back with ids.
        NoticeCapture seen;
        walk::press(labour->findChild<QWidget *>("submitLabour"));
        QTRY_VERIFY2_WITH_TIMEOUT(
            seen.texts(Notices::Kind::success).contains(trKey("Added/Updated Successfully")) &&
                ctrl->labourlist.size() == before + 2,
            qPrintable(seen.texts(Notices::Kind::failure).join("|") + QString(" rows %1").arg(ctrl->labourlist.size())),
            10000);
        const QJsonObject last = ctrl->labourlist.at(before + 1).values;
        QVERIFY(last.value("id").toInt() > 0);
        QCOMPARE(last.value("labourtype").toString(), QString("waiter"));
        QCOMPARE(last.value("qty").toDouble(), 2.5);
        QCOMPARE(last.value("datatype").toString(), QString("extra"));
        QVERIFY(!last.value("name_eng").toString().isEmpty());
        QCOMPARE(ctrl->labourlist.at(before).values.value("labourtype").toString(), QString("kitchen"));
        QVERIFY(walk::closeResultDialogs());

        // Leaving and opening the page again from the card shows the saved rows.
        QVERIFY(walk::goBack());
        QTRY_VERIFY(Navigator::instance().topScreen()->objectName() == "EventList");
        ctrl->labourlist.clear();
        walk::press(card("eventCard_" + eventId)->findChild<QWidget *>("labourButton"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LabourList *>(Navigator::instance().topScreen()), 10000);
        labour = qobject_cast<LabourList *>(Navigator::instance().topScreen());
        QTRY_COMPARE_WITH_TIMEOUT(cards(labour, "labour_").size(), before + 2, 10000);
        QCOMPARE(ctrl->labourlist.at(before + 1).values.value("id").toInt(), last.value("id").toInt());
        QVERIFY(walk::goBack());
        QTRY_VERIFY(Navigator::instance().topScreen()->objectName() == "EventList");

        // "Cook List": the event's menu, a cook agency for the first dish and its with-material box.
        walk::press(card("eventCard_" + eventId)->findChild<QWidget *>("cookButton"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<cookList *>(Navigator::instance().topScreen()), 10000);
        auto *cooks = qobject_cast<cookList *>(Navigator::instance().topScreen());
        QTRY_VERIFY_WITH_TIMEOUT(cooks->findChild<QWidget *>("cookItem_0") && !loader().isLoading(), 10000);
        auto *field = cooks->findChild<QWidget *>("cookItem_0")->findChild<TypeAheadBase *>("cookField");
        field->openList();
        QTRY_VERIFY_WITH_TIMEOUT(field->rowCount() > 1, 10000);
        field->chooseRow(1);
        ItemsRef dish;
        for (const Menulist &e : ctrl->menulist())
            if (e.items && !e.items->isEmpty() && !dish)
                dish = e.items->first();
        QVERIFY(dish);
        const QJsonValue chosen = dish->cook;
        QVERIFY(!chosen.isNull() && !chosen.isUndefined());
        const QString chosenName = ctrl->getCookController(*dish, "gu")->value();
        QVERIFY(!chosenName.isEmpty());
        const bool material = cookList::withMaterial(*dish);
        QTRY_VERIFY(cards(cooks, "cookItem_0").size() == 1);
        walk::press(cards(cooks, "cookItem_0").first()->findChild<QCheckBox *>("withMaterial"));
        QCOMPARE(cookList::withMaterial(*dish), !material);
        walk::press(cooks->findChild<QWidget *>("submitCooks"));
        QTRY_VERIFY_WITH_TIMEOUT(seen.texts(Notices::Kind::success).contains(trKey("cook updated successfully")),
                                 10000);
        QVERIFY(walk::closeResultDialogs());

        // Opening it again from the card loads the menu afresh: the cook and the box are kept.
        QVERIFY(walk::goBack());
        QTRY_VERIFY(Navigator::instance().topScreen()->objectName() == "EventList");
        ctrl->menulist.clear();
        walk::press(card("eventCard_" + eventId)->findChild<QWidget *>("cookButton"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<cookList *>(Navigator::instance().topScreen()) &&
                                     !ctrl->menulist().isEmpty() && !loader().isLoading(),
                                 10000);
        cooks = qobject_cast<cookList *>(Navigator::instance().topScreen());
        QTRY_VERIFY(cards(cooks, "cookItem_0").size() == 1);
        const ItemsRef back = ctrl->menulist().first().items->first();
        QCOMPARE(back->cook.toInteger(), chosen.toInteger());
        QCOMPARE(cookList::withMaterial(*back), !material);
        QWidget *shown = cards(cooks, "cookItem_0").first();
        QCOMPARE(shown->findChild<QCheckBox *>("withMaterial")->isChecked(), !material);
        QCOMPARE(shown->findChild<TypeAheadBase *>("cookField")->input()->text(), chosenName);
    }

private:
    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eEventTools)
#include "tst_e2e_event_tools.moc"
