// The estimate, payment and expense screens on the offscreen platform against the fake service:
// Delete only on hand-made lines, the narrow ADD that asks for details, the expense lines that
// only their owner edits or deletes, and pictures of each screen, wide and narrow, in English
// and Gujarati.

#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/payment_controller.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/translator.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/pages/Estimate/custoestimate_list.h"
#include "views/pages/Estimate/ls_custoestimate.h"
#include "views/pages/Expanse/expense_pages.h"
#include "views/pages/Payment/ls_payment.h"
#include "views/pages/Payment/payment_list.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QJsonArray>
#include <QPointer>
#include <QTest>
#include <tuple>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject estimateAnswer() {
    const auto line = [](int id, const char *type, const char *details, double qty, double rate, double total) {
        return QJsonObject{{"id", id},   {"cusid", 12},  {"type", type},          {"details", details},
                           {"qty", qty}, {"rate", rate}, {"cdate", "2024-05-01"}, {"total", total}};
    };
    return QJsonObject{{"status", true},
                       {"data", QJsonArray{line(57, "event", "Wedding (2024-05-01)", 300, 450, 135000),
                                           line(58, "event", "Reception (2024-05-02)", 250, 500, 125000),
                                           line(4, "extra", "Sweets (મીઠાઈ)", 0.5, 333.33, 166.67)}},
                       {"grand_total", 260166.67}};
}

QJsonObject expenseAnswer() {
    return QJsonObject{{"data", QJsonArray{QJsonObject{{"id", "1"},
                                                       {"amount", "1200.00"},
                                                       {"user_id", "7"},
                                                       {"tra_type", "0"},
                                                       {"tra_details", "Flowers"},
                                                       {"notes", "Paid"},
                                                       {"username", "Asha Mehta"},
                                                       {"created_at", "2025-03-07 14:05:09"}},
                                           QJsonObject{{"id", "2"},
                                                       {"amount", "450.50"},
                                                       {"user_id", "9"},
                                                       {"tra_type", "1"},
                                                       {"tra_details", QJsonValue()},
                                                       {"username", "Ravi"},
                                                       {"created_at", "2025-03-08 09:00:00"}}}}};
}

}  // namespace

class TestEstimatePages : public QObject {
    Q_OBJECT

    SignedIn f;

    void showAt(QSize size) {
        f.host()->resize(size);
        f.host()->show();
        QVERIFY(settled());
    }
    void shoot(const QString &name) {
        QVERIFY(settled());
        shots::save(f.host(), name);
    }
    // The screen on top shows `texts` (among its labels and buttons) and nothing cut off.
    void checkShown(const QStringList &texts) {
        QVERIFY(settled());
        const QString problems = screenProblems(Navigator::instance().top(), texts);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // The wide estimate page of customer 12, its lines loaded before it opens.
    LsCustoestimate *widePageWithLines() {
        showAt(QSize(1000, 700));
        QCoro::waitFor(Registry::put<CustoestimateController>()->getsingleestimate("12"));
        auto *page = new LsCustoestimate("12", "Kiran Mehta");
        Navigator::instance().push(page);
        return page;
    }

private slots:
    void init() {
        f.start("admin");
        f.svc.on(f.path("getallcustomer"),
                 FakeService::json(200, QJsonObject{{"status", true}, {"customer", QJsonArray{}}}));
        f.svc.on(f.path("getsingleestimate"), FakeService::json(200, estimateAnswer()));
        f.svc.on(f.path("getalleventpayment"), FakeService::json(200, expenseAnswer()));
        f.svc.on(f.path("getallpayment"),
                 FakeService::json(
                     200, QJsonObject{{"customerpayment", QJsonArray{QJsonObject{{"id", 3},
                                                                                 {"cusid", 12},
                                                                                 {"amount", "5000.50"},
                                                                                 {"paydate", "2025-03-05 00:00:00"},
                                                                                 {"details", "Advance"}}}}}));
    }
    void cleanup() {
        Translator::instance().clearLocale();
        f.stop();
    }

    void deleteOnlyOnHandMadeLines() {
        LsCustoestimate *page = widePageWithLines();
        QTRY_VERIFY(page->findChild<QWidget *>("line_2"));
        QVERIFY(!page->findChild<QWidget *>("line_0")->findChild<QWidget *>("deleteLine"));
        QVERIFY(!page->findChild<QWidget *>("line_1")->findChild<QWidget *>("deleteLine"));
        QVERIFY(page->findChild<QWidget *>("line_2")->findChild<QWidget *>("deleteLine"));
        // An event's line can't be deleted through the page either.
        page->askDelete(0);
        QVERIFY(!Navigator::instance().topDialog());
        QCOMPARE(page->totalText(), QString("260166.67"));
        shoot("estimate-wide-en");
        page->openPdfDialog();
        shoot("estimate-pdf-dialog-en");
    }

    // An event's line opens the event form only once the event's record loaded: a refused load
    // leaves the page with a notice, not an emptied form.
    void anEventLineOpensTheFormOnItsRecord() {
        LsCustoestimate *page = widePageWithLines();
        QTRY_VERIFY(page->findChild<QWidget *>("line_0"));
        NoticeCapture notices;
        f.svc.on(f.path("getsingleeventlist"),
                 FakeService::json(403, QJsonObject{{"status", false}, {"message", "The role may not use it"}}));
        page->findChild<QWidget *>("line_0")->findChild<QAbstractButton *>("editLine")->click();
        QTRY_COMPARE(f.svc.count(f.path("getsingleeventlist")), 1);
        QTRY_VERIFY(!notices.shown().isEmpty());
        QCOMPARE(notices.shown().first().second, QStringLiteral("Please try again"));
        QCOMPARE(Navigator::instance().topScreen(), page);

        QJsonObject event{{"id", 57},
                          {"customerid", 12},
                          {"event", 3},
                          {"event_date", "2024-05-01"},
                          {"event_time", "19:00:00"},
                          {"booked_dish", 300},
                          {"venue", "Town Hall"}};
        f.svc.on(f.path("getsingleeventlist"),
                 FakeService::json(200, QJsonObject{{"status", true}, {"eventlist", QJsonArray{event}}}));
        page->findChild<QWidget *>("line_0")->findChild<QAbstractButton *>("editLine")->click();
        QTRY_COMPARE(Navigator::instance().topScreen()->objectName(), QStringLiteral("EventForm"));
        QCOMPARE(customerController()->venue(), QStringLiteral("Town Hall"));
    }

    // The PDF type chosen in the dialog is the one marked, and its tax fields follow it.
    void pdfTypeDialogMarksTheChoice() {
        showAt(QSize(1000, 700));
        auto c = Registry::put<CustoestimateController>();
        c->pdfType = 0;
        auto *page = new LsCustoestimate("12", "Kiran Mehta");
        Navigator::instance().push(page);
        QVERIFY(settled());
        page->openPdfDialog();
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(dialog);
        auto *choice = dialog->findChild<GlobalRadioButton *>("pdfType");
        QVERIFY(choice);
        QVERIFY(settled());
        QTest::mouseClick(choice->radio(1), Qt::LeftButton);
        QCOMPARE(c->pdfType(), 1);
        QVERIFY(choice->radio(1)->isChecked());
        QVERIFY(!choice->radio(0)->isChecked());
        QTRY_VERIFY(dialog->findChild<QWidget *>("taxSection")->isVisible());
        shoot("estimate-pdf-dialog-gst-en");
    }

    void narrowAddAsksForDetails() {
        showAt(QSize(480, 800));
        auto c = Registry::put<CustoestimateController>();
        QCoro::waitFor(c->getsingleestimate("12"));
        auto *page = new CustoestimateList("12", "Kiran Mehta");
        Navigator::instance().push(page);
        QTRY_VERIFY(page->findChild<QWidget *>("line_2"));
        shoot("estimate-narrow-en");
        page->findChild<QAbstractButton *>("addLine")->click();
        QTRY_VERIFY(Navigator::instance().topDialog());
        shoot("estimate-add-narrow-en");
        Navigator::instance().topDialog()->findChild<QAbstractButton *>("submitLine")->click();
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please enter details field"});
        QCOMPARE(f.svc.count(f.path("addsingleestimate")), 0);
    }

    // The add dialog's Quantity starts at "1": a click into it and "2" give 2, not 12 (and a
    // line total six times too high); the rate's "0" is replaced the same way.
    void aClickIntoTheStartingQuantityReplacesIt() {
        LsCustoestimate *page = widePageWithLines();
        auto c = Registry::find<CustoestimateController>();
        QTRY_VERIFY(page->findChild<QWidget *>("line_2"));
        page->findChild<QAbstractButton *>("addLine")->click();
        QTRY_VERIFY(Navigator::instance().topDialog());
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(settled());
        for (const auto &[name, typed, kept] :
             {std::tuple{"qtyField", "2", "2"}, std::tuple{"rateField", "150", "150"}}) {
            auto *field = dialog->findChild<GlobalTextField *>(QString::fromLatin1(name));
            QVERIFY2(field, name);
            QTest::mouseClick(field->input(), Qt::LeftButton, {}, field->input()->rect().center());
            QTRY_VERIFY(field->input()->hasFocus());
            QVERIFY(settled());
            QTest::keyClicks(field->input(), QString::fromLatin1(typed));
            QCOMPARE(field->input()->text(), QString::fromLatin1(kept));
        }
        QCOMPARE(c->qty(), QString("2"));
        QCOMPARE(c->rate(), QString("150"));
        while (Navigator::instance().topDialog())
            Navigator::instance().back();
    }

    // The line dialog closes once the service has taken the line: before the success dialog and
    // the reload. A refused line leaves the dialog open with what was typed.
    void theLineDialogClosesOnlyWhenTheLineIsTaken_data() {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("message");
        QTest::newRow("add taken") << true << 200 << true << "added Successfully";
        QTest::newRow("add refused") << true << 200 << false << "Please try again";
        QTest::newRow("update taken") << false << 200 << true << "Updated Successfully";
        QTest::newRow("update failed") << false << 500 << true << "Some detail method wrong";
    }
    void theLineDialogClosesOnlyWhenTheLineIsTaken() {
        QFETCH(bool, adding);
        QFETCH(int, status);
        QFETCH(bool, taken);
        QFETCH(QString, message);
        const bool saved = taken && status == 200;
        LsCustoestimate *page = widePageWithLines();
        auto c = Registry::find<CustoestimateController>();
        QTRY_VERIFY(page->findChild<QWidget *>("line_2"));
        const QString op = adding ? "addsingleestimate" : "updateestimate";
        f.svc.on(f.path(op), FakeService::json(status, QJsonObject{{"status", taken}}));
        // The reload answers late, so that it is seen to start after the dialog closed.
        f.svc.on(f.path("getsingleestimate"), FakeService::json(200, estimateAnswer(), 300));

        if (adding)
            page->findChild<QAbstractButton *>("addLine")->click();
        else
            page->findChild<QWidget *>("line_2")->findChild<QAbstractButton *>("editLine")->click();
        QTRY_VERIFY(Navigator::instance().topDialog());
        QPointer<QWidget> dialog = Navigator::instance().topDialog();
        QCOMPARE(dialog->objectName(), adding ? QString("addLineDialog") : QString("editLineDialog"));
        auto *details = dialog->findChild<GlobalTextField *>("detailsField");
        details->input()->clear();
        QTest::keyClicks(details->input(), "Flowers");

        // What had happened when the dialog left the stack.
        int loadsAtClose = -1;
        QStringList successesAtClose;
        QObject watch;
        connect(&Navigator::instance(), &Navigator::routesChanged, &watch, [&] {
            if (loadsAtClose < 0 && !Navigator::instance().routes().contains(dialog.data())) {
                loadsAtClose = f.svc.count(f.path("getsingleestimate"));
                successesAtClose = f.notices().texts(Notices::Kind::success);
            }
        });
        dialog->findChild<QAbstractButton *>("submitLine")->click();
        QTRY_COMPARE(f.svc.count(f.path(op)), 1);
        // The outcome shows over the line dialog (a failure) or in its place (the success).
        QTRY_VERIFY_WITH_TIMEOUT(
            Navigator::instance().topDialog() && Navigator::instance().topDialog() != dialog.data(), 15000);
        QWidget *shown = Navigator::instance().topDialog();
        // An add reads the estimate once before it is sent.
        const int before = op == "addsingleestimate" ? 1 : 0;
        if (saved) {
            QCOMPARE(loadsAtClose, 1 + before);  // the page's own load (and the read before an add) only
            QVERIFY(successesAtClose.isEmpty());
            QCOMPARE(f.notices().texts(Notices::Kind::success), QStringList{message});
            // The write ends with its reload.
            QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path("getsingleestimate")), 2 + before, 15000);
            QCOMPARE(shown->objectName(), QString("showSuccessDialog"));
            QVERIFY(!Navigator::instance().routes().contains(dialog.data()));
        } else {
            QCOMPARE(f.notices().texts(Notices::Kind::failure), QStringList{message});
            QCOMPARE(loadsAtClose, -1);
            QCOMPARE(shown->objectName(), QString("errorDialog"));
            Navigator::instance().back();  // the failure's "ok"
            QCOMPARE(Navigator::instance().topDialog(), dialog.data());
            QCOMPARE(c->details(), QString("Flowers"));
            QCOMPARE(f.svc.count(f.path("getsingleestimate")), 1 + before);
        }
        while (Navigator::instance().topDialog())
            Navigator::instance().back();
    }

    // The line's ADD and UPDATE send once: while the write waits, the button is held and a
    // click, Enter or Space on it sends nothing more.
    void theLineIsSentOnce_data() {
        QTest::addColumn<bool>("adding");
        QTest::newRow("add") << true;
        QTest::newRow("update") << false;
    }
    void theLineIsSentOnce() {
        QFETCH(bool, adding);
        LsCustoestimate *page = widePageWithLines();
        QTRY_VERIFY(page->findChild<QWidget *>("line_2"));
        const QString op = adding ? "addsingleestimate" : "updateestimate";
        f.svc.on(f.path(op), FakeService::json(200, QJsonObject{{"status", true}}, 1500));
        if (adding)
            page->findChild<QAbstractButton *>("addLine")->click();
        else
            page->findChild<QWidget *>("line_2")->findChild<QAbstractButton *>("editLine")->click();
        QTRY_VERIFY(Navigator::instance().topDialog());
        QPointer<QWidget> dialog = Navigator::instance().topDialog();
        auto *details = dialog->findChild<GlobalTextField *>("detailsField");
        details->input()->clear();
        QTest::keyClicks(details->input(), "Flowers");
        QPointer<QAbstractButton> submit = dialog->findChild<QAbstractButton *>("submitLine");
        QVERIFY(submit && submit->isEnabled());
        const int loads = f.svc.count(f.path("getsingleestimate"));
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(f.svc.count(f.path(op)), 1, 10000);
        QVERIFY(!submit || !submit->isEnabled());
        if (submit) {
            QTest::mouseClick(submit, Qt::LeftButton);
            QTest::keyClick(submit, Qt::Key_Return);
            QTest::keyClick(submit, Qt::Key_Space);
        }
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(f.path(op)) > 1; }, 300));
        QTRY_VERIFY_WITH_TIMEOUT(!f.notices().texts(Notices::Kind::success).isEmpty(), 15000);
        // The estimate read again after the write.
        QTRY_VERIFY_WITH_TIMEOUT(f.svc.count(f.path("getsingleestimate")) > loads, 15000);
        QCOMPARE(f.svc.count(f.path(op)), 1);
        while (Navigator::instance().topDialog())
            Navigator::instance().back();
    }

    void theHeldEstimateOfAnotherCustomerIsNotShown() {
        showAt(QSize(1000, 700));
        auto c = Registry::put<CustoestimateController>();
        QCoro::waitFor(c->getsingleestimate("12"));
        auto *page = new LsCustoestimate("13", "Sita Sharma");
        Navigator::instance().push(page);
        QVERIFY(settled());
        QVERIFY(!page->findChild<QWidget *>("line_0"));
        QCOMPARE(page->totalText(), QString("0.00"));
    }

    void expenseLinesOnlyTheirOwnerEdits() {
        showAt(QSize(1000, 700));
        auto c = Registry::put<CustomerController>();
        QCoro::waitFor(c->getalleventpayment("57"));
        auto *page = new custoEvtLspayment("57", "Kiran Mehta", "કિરણ મહેતા", "किरण मेहता");
        Navigator::instance().push(page);
        QTRY_VERIFY(page->findChild<QWidget *>("expense_1"));
        QWidget *own = page->findChild<QWidget *>("expense_0");
        QWidget *other = page->findChild<QWidget *>("expense_1");
        QVERIFY(own->findChild<QWidget *>("deleteExpense"));
        QVERIFY(!other->findChild<QWidget *>("deleteExpense"));
        QVERIFY(own->property("alignedRight").toBool());
        QVERIFY(!other->property("alignedRight").toBool());
        page->tapLine(1);  // another user's line: nothing
        QVERIFY(c->isAddPayment());
        QCOMPARE(f.svc.count(f.path("getsingleeventpayment")), 0);
        shoot("expense-wide-en");
        // SUBMIT with no amount sends nothing.
        c->paymentclear();
        page->findChild<QAbstractButton *>("submitExpense")->click();
        QCOMPARE(f.notices().texts(Notices::Kind::notice), QStringList{"Please Enter Amount"});
        QCOMPARE(f.svc.count(f.path("addeventpayment")), 0);

        // The page of another event shows none of these lines and is in add mode.
        c->isAddPayment = false;
        c->paymentId = "1";
        auto *next = new custoEvtLspayment("58", "Kiran Mehta", "કિરણ મહેતા", "किरण मेहता");
        Navigator::instance().push(next);
        QVERIFY(c->eventPayments.isEmpty());
        QVERIFY(c->isAddPayment());
    }

    void narrowExpenseAndPaymentScreens() {
        showAt(QSize(480, 800));
        auto c = Registry::put<CustomerController>();
        QCoro::waitFor(c->getalleventpayment("57"));
        Navigator::instance().push(new paymentList("57", "Kiran Mehta", "किरण मेहता", "કિરણ મહેતા"));
        QVERIFY(settled());
        checkShown({"Expanse(Kiran Mehta)", "Amount : 1200.00", "Note : Paid"});
        shoot("expense-narrow-en");
        auto p = Registry::put<paymentController>();
        QCoro::waitFor(p->getallpayment("12"));
        auto *payments = new PaymentList("12", "Kiran Mehta", "કિરણ મહેતા", "किरण मेहता");
        Navigator::instance().push(payments);
        QTRY_VERIFY(payments->findChild<QWidget *>("payment_0"));
        checkShown({"Payment List (Kiran Mehta)", "Amount : 5000.50", "Details : Advance"});
        shoot("payment-narrow-en");
        payments->addPayment(true, "12", QString());
        QTRY_VERIFY(Navigator::instance().topDialog());
        checkShown({"Add Payment", "ADD"});
        shoot("payment-dialog-narrow-en");
    }

    // In Gujarati the estimate, payment and expense screens show their texts translated and
    // whole.
    void gujaratiScreens() {
        Translator::instance().updateLocale("gu", "IN");
        showAt(QSize(1000, 700));
        auto c = Registry::put<CustoestimateController>();
        QCoro::waitFor(c->getsingleestimate("12"));
        Navigator::instance().push(new LsCustoestimate("12", "કિરણ મહેતા"));
        QVERIFY(settled());
        checkShown({"અંદાજ યાદી", "કુલ : 260166.67", "વિગતો : Sweets (મીઠાઈ)", "ફેરફાર કરો", "કાઢી નાખો"});
        shoot("estimate-wide-gu");
        auto p = Registry::put<paymentController>();
        QCoro::waitFor(p->getallpayment("12"));
        Navigator::instance().push(new LsPayment("12", "Kiran Mehta", "કિરણ મહેતા", "किरण मेहता"));
        QVERIFY(settled());
        checkShown({"ચુકવણીની યાદી (કિરણ મહેતા)", "રકમ : 5000.50", "ચુકવણી ઉમેરો"});
        shoot("payment-wide-gu");
        auto e = Registry::put<CustomerController>();
        QCoro::waitFor(e->getalleventpayment("57"));
        Navigator::instance().push(new custoEvtLspayment("57", "Kiran Mehta", "કિરણ મહેતા", "किरण मेहता"));
        QVERIFY(settled());
        checkShown({"ખર્ચો(કિરણ મહેતા)", "ખર્ચો : 1200.00", "નોંધ : Paid", "ખર્ચો ઉમેરો", "સબમિટ કરો"});
        shoot("expense-wide-gu");
        showAt(QSize(480, 800));
        Navigator::instance().push(new paymentFrom("57", QString(), true));
        QVERIFY(settled());
        checkShown({"ખર્ચો ઉમેરો", "બનાવનાર : N/A", "સબમિટ કરો"});
        shoot("expense-form-narrow-gu");
    }
};

ZESTIVA_TEST_MAIN(TestEstimatePages)
#include "tst_estimate_pages.moc"
