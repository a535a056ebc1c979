// The real application against the real stand-in service, driven through its widgets: the
// administrator adds a cook agency and disables it from its row, adds a labour agency with its
// rates and finds it among the account settings' labour agencies, renames an event name and
// opens the cost heads with their sample records.

#include "app.h"
#include "controllers/masters/labour_controller.h"
#include "controllers/setting_controller.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "services/api_service.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/CostMaster/ls_cost_master.h"
#include "views/pages/Cook/ls_cook_agency.h"
#include "views/pages/EventName/ls_event.h"
#include "controllers/route_names.h"
#include "views/pages/LabourAgency/labour_form.h"
#include "views/pages/LabourAgency/labour_list.h"
#include "views/pages/LabourAgency/ls_labour.h"
#include "views/widget/rounded_card.h"
#include "views/widget/row_reorder.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_text_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoroTask>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Drives the master-data pages of the running application through their widgets and checks what
// the service kept. Each test builds its own MyApp, signs in, opens a page from the drawer, fills
// fields found by object name and clicks submit. The result is then read from the page
// controller's rows, which hold the service's records as JSON objects, and in places from a reload
// or a second controller. Saving is asynchronous, so nearly every step polls with a timeout before
// the next one relies on it. Dialogs left by a save are removed before the test moves on.
class TestE2eMasters : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test and init before each test, so the
    // stage is started once and prepared anew every time.
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void adminAddsAndDisablesACookAgency() {
        MyApp root;
        QVERIFY(walk::startAndSignIn(root, Settings::demoMobile(), Settings::demoPassword()));

        QVERIFY(walk::chooseDrawerEntry("drawer_COOK_AGENCY"));
        // The cast gives null while another screen is still on top, so this polls until the page
        // has arrived. A timeout returns from the test, which is what makes the static_cast on the
        // next line valid.
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LSCookAgency *>(Navigator::instance().topScreen()), 5000);
        auto *page = static_cast<LSCookAgency *>(Navigator::instance().topScreen());
        auto cooks = page->controller();
        QTRY_VERIFY_WITH_TIMEOUT(cooks->rows.size() >= 4, 10000);

        type(page, "nameEngField", "Kishan Rasoi");
        type(page, "contactField", "9825066666");
        walk::click(page->findChild<FilledButton *>("submitButton"));
        // indexOf gives -1 until the saved agency is listed. Waiting for 0 or more also makes the
        // rows.at() below valid.
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(*cooks, "Kishan Rasoi") >= 0, 15000);
        const QJsonObject added = cooks->rows.at(indexOf(*cooks, "Kishan Rasoi"));
        QCOMPARE(added.value("name_oth").toString(), QStringLiteral("Kishan Rasoi"));  // the English name stands in
        QCOMPARE(added.value("contact").toString(), QStringLiteral("9825066666"));
        // The emptied name shows that the form was reset after the save.
        QVERIFY(cooks->nameEng().isEmpty());
        closeDialogs();

        // Its row's switch disables it on the service.
        const int at = indexOf(*cooks, "Kishan Rasoi");
        QWidget *card = nullptr;
        // Cards are named by row index, so the same number finds both the card and its record. The
        // lookup is repeated because the card may be built later than the row.
        QTRY_VERIFY((card = page->findChild<QWidget *>(QStringLiteral("cookCard_%1").arg(at))));
        walk::click(card->findChild<QAbstractButton *>("rowSwitch"));
        // Going through QVariant reads the flag alike whether the JSON holds the number 0 or the
        // text "0"; QJsonValue::toString() alone would give an empty string for a number.
        QTRY_COMPARE_WITH_TIMEOUT(cooks->rows.at(at).value("isdisable").toVariant().toString(), QStringLiteral("0"),
                                  10000);
        // waitFor runs the event loop until the reload finishes and hands back its result. The row
        // is then searched for again, since an index taken before a reload need not hold after it.
        QVERIFY(QCoro::waitFor(cooks->getAll()));
        const QJsonObject reloaded = cooks->rows.at(indexOf(*cooks, "Kishan Rasoi"));
        QCOMPARE(reloaded.value("isdisable").toVariant().toString(), QStringLiteral("0"));
        QCOMPARE(reloaded.value("contact").toString(), QStringLiteral("9825066666"));
    }

    // Visits three master pages in one session, so each part closes its dialogs before the drawer
    // is used again.
    void adminKeepsLabourEventNamesAndCostHeads() {
        MyApp root;
        QVERIFY(walk::startAndSignIn(root, Settings::demoMobile(), Settings::demoPassword()));

        QVERIFY(walk::chooseDrawerEntry("drawer_LABOUR_AGENCY"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LSLabour *>(Navigator::instance().topScreen()), 5000);
        auto *labourPage = static_cast<LSLabour *>(Navigator::instance().topScreen());
        auto labour = labourPage->controller();
        QTRY_VERIFY_WITH_TIMEOUT(labour->rows.size() >= 3, 10000);
        type(labourPage, "nameEngField", "Om Sai Staffing");
        type(labourPage, "contactField", "9824077777");
        type(labourPage, "waiterpriceField", "525.50");
        walk::click(labourPage->findChild<FilledButton *>("submitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(*labour, "Om Sai Staffing") >= 0, 15000);
        QCOMPARE(labour->rows.at(indexOf(*labour, "Om Sai Staffing")).value("waiterprice").toDouble(), 525.5);
        closeDialogs();
        // The account settings' labour pickers read the same list.
        auto settings = std::make_shared<settingcontroller>();
        // This controller is separate from the labour page's, so the agency is found through its
        // own load and not in the rows checked above.
        const QList<QJsonObject> agencies = QCoro::waitFor(settings->getalllabour());
        bool found = false;
        for (const QJsonObject &a : agencies)
            found = found || a.value("name_eng").toString() == QLatin1String("Om Sai Staffing");
        QVERIFY(found);

        QVERIFY(walk::chooseDrawerEntry("drawer_EVENT_NAME"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsEvent *>(Navigator::instance().topScreen()), 5000);
        auto *eventPage = static_cast<LsEvent *>(Navigator::instance().topScreen());
        auto events = eventPage->controller();
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(*events, "Wedding") >= 0, 10000);
        // An event name renamed: the service keeps the new name, and the form empties but stays
        // on the same record.
        const QString eventId = json::idText(events->rows.at(indexOf(*events, "Wedding")).value("id"));
        // The record has to be loaded into the controller before the name is replaced. That takes
        // it out of add mode, so the submit renames this record.
        QVERIFY(QCoro::waitFor(events->edit(eventId)));
        events->nameEng = "Wedding Ceremony";
        walk::click(eventPage->findChild<FilledButton *>("submitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(*events, "Wedding Ceremony") >= 0, 15000);
        // Waited for separately, because the renamed row can be listed before the form has been
        // cleared.
        QTRY_VERIFY_WITH_TIMEOUT(events->nameEng().isEmpty(), 5000);
        QVERIFY(!events->isAdd());
        QCOMPARE(events->editId(), eventId);
        closeDialogs();

        QVERIFY(walk::chooseDrawerEntry("drawer_COST_MASTER"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LSCostMaster *>(Navigator::instance().topScreen()), 5000);
        auto *costPage = static_cast<LSCostMaster *>(Navigator::instance().topScreen());
        auto costs = costPage->controller();
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(*costs, "Decoration") >= 0, 10000);
        // A cost head opened, renamed and saved.
        const QString id = json::idText(costs->rows.at(indexOf(*costs, "Decoration")).value("id"));
        QVERIFY(QCoro::waitFor(costs->edit(id)));
        // The Hindi name was never set here, so seeing it proves that edit() filled the form from
        // the stored record.
        QCOMPARE(costs->nameHin(), QStringLiteral("सजावट"));
        costs->nameEng = "Decoration and Lights";
        walk::click(costPage->findChild<FilledButton *>("submitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(*costs, "Decoration and Lights") >= 0, 15000);
        closeDialogs();
    }

    // On a narrow window: the list's "+" opens the form; an agency added there with its rates
    // lands on the service and the list comes back as the only screen, and its row opens the
    // form with the rates the service kept.
    void narrowLabourAgencyAddWithRates() {
        MyApp root;
        // The window size selects the layout: at 600 by 900, submitting on the drawer's page leads
        // to the LabourMain list.
        QVERIFY(walk::startAndSignIn(root, Settings::demoMobile(), Settings::demoPassword(), QSize(600, 900)));

        // The narrow list is where an agency added on the drawer's page leads.
        QVERIFY(walk::chooseDrawerEntry("drawer_LABOUR_AGENCY"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LSLabour *>(Navigator::instance().topScreen()), 5000);
        auto *wide = static_cast<LSLabour *>(Navigator::instance().topScreen());
        QTRY_VERIFY_WITH_TIMEOUT(wide->controller()->rows.size() >= 3, 10000);
        // This name begins with the one added later, "Ganesh Helpers". The two are not confused
        // because indexOf compares whole names.
        type(wide, "nameEngField", "Ganesh Helpers Trust");
        type(wide, "contactField", "9824088887");
        walk::click(wide->findChild<FilledButton *>("submitButton"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LabourMain *>(Navigator::instance().topScreen()), 15000);
        closeDialogs();
        auto *list = static_cast<LabourMain *>(Navigator::instance().topScreen());
        auto labour = list->controller();
        QTRY_VERIFY_WITH_TIMEOUT(labour->rows.size() >= 3, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(list->findChild<QAbstractButton *>("addButton"), 5000);
        walk::click(list->findChild<QAbstractButton *>("addButton"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LabourForm *>(Navigator::instance().topScreen()), 5000);
        auto *form = static_cast<LabourForm *>(Navigator::instance().topScreen());
        QTRY_VERIFY_WITH_TIMEOUT(form->findChild<GlobalTextField *>("nameEngField"), 5000);
        type(form, "nameEngField", "Ganesh Helpers");
        type(form, "contactField", "9824088888");
        for (const auto &[field, rate] :
             {std::pair{"waiterpriceField", "610"}, std::pair{"procouplepriceField", "1500.25"},
              std::pair{"loadingpriceField", "275"}}) {
            type(form, field, QLatin1String(rate));
        }
        walk::click(form->findChild<FilledButton *>("submitButton"));
        // Routes minus dialogs is the number of plain screens. The list with one dialog over it
        // gives 2 - 1 = 1; with the form still beneath it would be 3 - 1 = 2, and the wait would
        // go on.
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::instance().routes().size() - Navigator::instance().dialogCount() == 1 &&
                                     qobject_cast<LabourMain *>(Navigator::instance().topScreen()),
                                 15000);
        closeDialogs();
        // The screen is fetched again because the list may have been rebuilt. The rows still come
        // from the controller taken earlier, so its indexes must match this screen's cards.
        auto *again = static_cast<LabourMain *>(Navigator::instance().topScreen());
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(*labour, "Ganesh Helpers") >= 0, 10000);
        const int at = indexOf(*labour, "Ganesh Helpers");
        const QJsonObject row = labour->rows.at(at);
        QCOMPARE(row.value("procoupleprice").toDouble(), 1500.25);
        QCOMPARE(row.value("waiterprice").toDouble(), 610.0);
        QCOMPARE(row.value("mtprice").toDouble(), 0.0);

        QWidget *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = again->findChild<RoundedCard *>(QStringLiteral("labourCard_%1").arg(at))),
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(card->isVisible(), 5000);
        // Emitting the signal runs the card's connected handlers directly, without a mouse event.
        // The cast is valid because the card was looked up as a RoundedCard.
        emit static_cast<RoundedCard *>(card)->tapped();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LabourForm *>(Navigator::instance().topScreen()), 10000);
        // The controller holds the rate as text for the form, whereas the row above holds it as a
        // number.
        QCOMPARE(labour->procouplePrice(), QStringLiteral("1500.25"));
        QCOMPARE(labour->contact(), QStringLiteral("9824088888"));
        QCOMPARE(labour->createdBy().isEmpty(), false);
    }

    // A labour agency dragged below the last row on the wide screen keeps its new place when the
    // list is loaded again from the service.
    void dragReorderSurvivesAReload() {
        MyApp root;
        QVERIFY(walk::startAndSignIn(root, Settings::demoMobile(), Settings::demoPassword()));

        QVERIFY(walk::chooseDrawerEntry("drawer_LABOUR_AGENCY"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LSLabour *>(Navigator::instance().topScreen()), 5000);
        auto *page = static_cast<LSLabour *>(Navigator::instance().topScreen());
        auto labour = page->controller();
        QTRY_VERIFY_WITH_TIMEOUT(labour->rows.size() >= 3, 10000);
        const int last = int(labour->rows.size()) - 1;
        // Both names are noted before the move. Dragging row 0 below the last turns A, B, C into
        // B, C, A, so the second name must come first and the first name last.
        const QString first = labour->rows.at(0).value("name_eng").toString();
        const QString second = labour->rows.at(1).value("name_eng").toString();
        QWidget *target = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((target = page->findChild<RoundedCard *>(QStringLiteral("labourCard_%1").arg(last))),
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!Navigator::instance().topDialog(), 5000);

        // Describes row 0 of the "labour" list as the thing dragged. The drag events only point to
        // this data, so it has to outlive both of them.
        std::unique_ptr<QMimeData> data(RowReorder::mimeFor("labour", 0));
        // Two pixels above the card's bottom edge, so the drop counts as below the last row and
        // not above it.
        const QPoint at(target->width() / 2, target->height() - 2);
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        // The enter and drop events are sent straight to the card in the order a real drag gives
        // them. sendEvent returns once the event is handled and takes no ownership, so events on
        // the stack will do.
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QTRY_COMPARE_WITH_TIMEOUT(labour->rows.at(0).value("name_eng").toString(), second, 15000);
        QCOMPARE(labour->rows.at(labour->rows.size() - 1).value("name_eng").toString(), first);

        // A fresh controller loads the service's order.
        auto fresh = std::make_shared<LabourController>();
        // This controller starts without the page's rows, so the order it shows can only come from
        // the load.
        QVERIFY(QCoro::waitFor(fresh->getalllabour()));
        QCOMPARE(fresh->rows.at(0).value("name_eng").toString(), second);
        QCOMPARE(fresh->rows.at(fresh->rows.size() - 1).value("name_eng").toString(), first);
    }

private:
    // Finds a row by the first of the controller's configured name keys, so it works for every
    // master list. The match is exact and case-sensitive: "Decoration" does not find "Decoration
    // and Lights". With duplicates the lowest index wins, and -1 means no such row.
    static int indexOf(const MasterController &c, const QString &english) {
        const QString key = c.config().nameKeys.first();
        for (qsizetype i = 0; i < c.rows.size(); ++i)
            if (c.rows.at(i).value(key).toString() == english)
                return int(i);
        return -1;
    }
    // Removes dialogs from the top down until none is left. The loop ends only because remove()
    // takes the dialog out of topDialog() at once.
    static void closeDialogs() {
        while (QWidget *dialog = Navigator::instance().topDialog())
            Navigator::instance().remove(dialog);
    }
    // Types into the input inside the named field. QVERIFY2 returns from this helper only: a
    // failure is recorded with the field's name, while the calling test carries on to its next
    // line.
    static void type(QWidget *page, const char *field, const QString &text) {
        auto *f = page->findChild<GlobalTextField *>(QLatin1String(field));
        QVERIFY2(f, field);
        QVERIFY2(walk::typeInto(f->input(), text), field);
    }
    walk::Stage m_stage;
};

ZESTIVA_TEST_MAIN(TestE2eMasters)
#include "tst_e2e_masters.moc"
