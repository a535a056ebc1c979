// The real application against the real stand-in: an administrator builds the estimate of a
// customer with two events and a hand-made line of half a kilo, records a payment and an event
// expense through their pages, and prints the estimate "With GST" through the real browser. The
// printed figures are checked against the stand-in's own records, to the paisa. Rates typed with
// more than two decimals: each tax row is the sub total times the rate as typed, rounded once, the
// printed rate is the typed one, and the printed sub total is the total the estimate page shows.

#include "app.h"
#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/payment_controller.h"
#include "documents/estimate_document.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "services/api_service.h"
#include "support/shots.h"
#include "support/standin_http.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/pages/Estimate/ls_custoestimate.h"
#include "views/pages/Expanse/expense_pages.h"
#include "views/pages/Payment/ls_payment.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"
#include "../pdf/pdf_tools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

void typeInto(QWidget *scope, const char *fieldName, const QString &text) {
    auto *field = scope->findChild<GlobalTextField *>(QString::fromLatin1(fieldName));
    QVERIFY2(field, fieldName);
    QVERIFY2(walk::typeInto(field->input(), text), fieldName);
}

void tap(QWidget *scope, const char *name) {
    auto *button = scope->findChild<QAbstractButton *>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QVERIFY2(button->isEnabled(), name);
    walk::click(button);
}

// "Label value" of the printed totals, from pdftotext's layout-free text.
qint64 printedPaise(const QString &text, const QString &label) {
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral("\\s+(-?\\d+)\\.(\\d{2})"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return -1;
    return m.captured(1).toLongLong() * 100 + m.captured(2).toLongLong();
}

}  // namespace

class TestE2eEstimates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_stage.start();
        QVERIFY(m_out.isValid());
    }

    void init() {
        m_stage.prepare();
        auto desktop = std::make_unique<ScriptedDesktop>();
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
        Desktop::forgetSaveFolder();
    }

    void estimatePaymentExpenseAndThePrintedTotals() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        const QString token = storage().readText("authToken");

        // A customer with two events.
        const QJsonArray found =
            postJson(m_stage.standin().api("getallcustomer"), {{"page", 1}, {"search", "Kiran Mehta"}}, {bearer(token)})
                .json()
                .value("customer")
                .toArray();
        QCOMPARE(found.size(), 1);
        const QString cusid = QString::number(found.first().toObject().value("id").toInteger());
        const QJsonArray events =
            postJson(m_stage.standin().api("getalleventlist"), {{"customerid", cusid}}, {bearer(token)})
                .json()
                .value("eventlist")
                .toArray();
        QCOMPARE(events.size(), 2);

        // The customer card's "Estimate": the lines load, then the page opens.
        QWidget *customer = walk::customerCard(cusid);
        QVERIFY2(customer, "the customer's card did not show");
        const auto customerPage = [&cusid]() -> QWidget * {
            drainEvents();
            QWidget *top = walk::topScreen();
            return top && top->objectName() == "LsCustomer" ? top->findChild<QWidget *>("customerCard_" + cusid)
                                                            : nullptr;
        };
        walk::press(customer->findChild<QWidget *>("estimateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsCustoestimate *>(walk::topScreen()), 10000);
        QWidget *page = walk::topScreen();
        auto estimates = Registry::find<CustoestimateController>();
        QCOMPARE(estimates->lines.size(), 2);
        QTRY_VERIFY(page->findChild<QWidget *>("line_1"));
        // Lines made from events offer no Delete.
        QVERIFY(!page->findChild<QWidget *>("line_0")->findChild<QWidget *>("deleteLine"));

        // A hand-made line of half a kilo at 333.33.
        tap(page, "addLine");
        QTRY_VERIFY(Navigator::instance().topDialog());
        QWidget *dialog = Navigator::instance().topDialog();
        typeInto(dialog, "detailsField", "Sweets (मिठाई)");
        typeInto(dialog, "qtyField", "0.5");
        typeInto(dialog, "rateField", "333.33");
        tap(dialog, "submitLine");
        QTRY_COMPARE_WITH_TIMEOUT(estimates->lines.size(), 3, 10000);
        QTRY_VERIFY(page->findChild<QWidget *>("line_2"));
        QVERIFY(page->findChild<QWidget *>("line_2")->findChild<QWidget *>("deleteLine"));
        // The success dialog closes with its button.
        QTRY_VERIFY(Navigator::instance().topDialog());
        tap(Navigator::instance().topDialog(), "dialogButton");
        QTRY_VERIFY(!Navigator::instance().topDialog());

        // Back on the customer card, "Payment": a payment of 5000.50.
        QVERIFY(walk::goBack());
        QTRY_VERIFY(customerPage());
        walk::press(customerPage()->findChild<QWidget *>("paymentButton"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsPayment *>(walk::topScreen()), 10000);
        QWidget *paymentPage = walk::topScreen();
        auto payments = Registry::find<paymentController>();
        QVERIFY2(walk::waitForRest(), "the payment page stayed busy");
        typeInto(paymentPage, "amountField", "5000.50");
        typeInto(paymentPage, "detailsField", "Advance");
        tap(paymentPage, "submitPayment");
        QTRY_COMPARE_WITH_TIMEOUT(payments->payments.size(), 1, 10000);
        QCOMPARE(payments->amount(), QString());  // the form is empty after the add
        QVERIFY(walk::closeResultDialogs());
        QVERIFY(walk::goBack());

        // The customer's events through its card, and the first event card's "Expanse": an
        // expense of 1200.
        const QString eventId = QString::number(events.first().toObject().value("id").toInteger());
        QTRY_VERIFY(customerPage());
        QWidget *card = customerPage();
        walk::click(card, QPoint(card->width() / 2, 10));
        QTRY_VERIFY_WITH_TIMEOUT(walk::eventCard(eventId), 15000);
        walk::press(walk::eventCard(eventId)->findChild<QWidget *>("expanseButton"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<custoEvtLspayment *>(walk::topScreen()), 10000);
        QWidget *expensePage = walk::topScreen();
        auto customers = Registry::find<CustomerController>();
        typeInto(expensePage, "amountField", "1200");
        typeInto(expensePage, "detailsField", "Flowers");
        tap(expensePage, "submitExpense");
        QTRY_COMPARE_WITH_TIMEOUT(customers->eventPayments.size(), 1, 10000);
        QTRY_VERIFY(expensePage->findChild<QWidget *>("expense_0"));
        QVERIFY(walk::closeResultDialogs());
        QVERIFY(walk::goBack());
        QTRY_COMPARE(walk::topScreen()->objectName(), QStringLiteral("custoLsEvent"));
        QVERIFY(walk::goBack());

        // The estimate again from the customer's card, for the print.
        QTRY_VERIFY(customerPage());
        walk::press(customerPage()->findChild<QWidget *>("estimateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsCustoestimate *>(walk::topScreen()), 10000);
        page = walk::topScreen();
        QTRY_VERIFY(page->findChild<QWidget *>("line_2"));

        // The stand-in's records.
        const QJsonArray recordedPayments =
            postForm(m_stage.standin().api("getallpayment"), {{"cusid", cusid}}, {bearer(token)})
                .json()
                .value("customerpayment")
                .toArray();
        QCOMPARE(recordedPayments.size(), 1);
        QCOMPARE(recordedPayments.first().toObject().value("amount").toString(), QString("5000.50"));
        const QJsonArray recordedExpenses =
            postForm(m_stage.standin().api("getalleventpayment"), {{"eventid", eventId}}, {bearer(token)})
                .json()
                .value("data")
                .toArray();
        QCOMPARE(recordedExpenses.size(), 1);
        QCOMPARE(recordedExpenses.first().toObject().value("amount").toString(), QString("1200.00"));
        const QJsonObject estimate =
            postForm(m_stage.standin().api("getsingleestimate"),
                     {{"cusid", cusid}, {"userid", storage().readText("userid")}}, {bearer(token)})
                .json();
        const QJsonArray lines = estimate.value("data").toArray();
        QCOMPARE(lines.size(), 3);
        qint64 linePaise = 0;
        for (const QJsonValue &l : lines)
            linePaise += Amount::from(l.toObject().value("total"))->paise();
        QCOMPARE(Amount::from(estimate.value("grand_total"))->paise(), linePaise);

        // Print "With GST" at 9% + 9%, through the save dialog and the real browser.
        const QString pdf = m_out.filePath("estimate.pdf");
        m_desktop->saveAnswers = {pdf};
        tap(page, "pdfButton");
        QTRY_VERIFY(Navigator::instance().topDialog());
        QWidget *choose = Navigator::instance().topDialog();
        walk::click(choose->findChild<GlobalRadioButton *>("pdfType")->radio(1));
        QTRY_VERIFY(choose->findChild<QWidget *>("taxSection")->isVisible());
        typeInto(choose, "cgstField", "9");
        typeInto(choose, "sgstField", "9");
        typeInto(choose, "igstField", "0");
        tap(choose, "pdfOk");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pdf).size() > 0 && !m_desktop->revealed.isEmpty(), 60000);
        QVERIFY2(m_desktop->asked.join("|").contains("estimate(Kiran Mehta)"), qPrintable(m_desktop->asked.join("|")));
        // The save dialog opened in the user's Documents, not in the folder the program started in.
        QCOMPARE(m_desktop->startFolders.value(0), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

        // A copy beside the screens' pictures, for a person to look at.
        if (const QString shots = zestiva::test::shots::folder(); !shots.isEmpty()) {
            QFile::remove(shots + "/estimate.pdf");
            QFile::copy(pdf, shots + "/estimate.pdf");
        }
        const QString text = pdftest::text(pdf);
        QVERIFY2(text.contains("Estimate") && text.contains("Kiran Mehta") && text.contains("Sweets"),
                 qPrintable(text));
        const qint64 sub = printedPaise(text, "Sub Total");
        const qint64 cgst = printedPaise(text, "CGST (9.00%)");
        const qint64 sgst = printedPaise(text, "SGST (9.00%)");
        const qint64 igst = printedPaise(text, "IGST (0.00%)");
        const qint64 grand = printedPaise(text, "Grand Total");
        QCOMPARE(sub, linePaise);
        QCOMPARE(cgst, (linePaise * 9 + 50) / 100);
        QCOMPARE(sgst, cgst);
        QCOMPARE(igst, 0);
        QCOMPARE(grand, sub + cgst + sgst + igst);
        QVERIFY(text.contains("166.67"));  // the half kilo, rounded once

        // The narrow path: the compact converter's file, with the same figures, in the viewer.
        const QString compact = QCoro::waitFor(estimates->generateestimatepdf(cusid, page, "Kiran Mehta"));
        QVERIFY(!compact.isEmpty());
        const QString compactText = pdftest::text(compact);
        QCOMPARE(printedPaise(compactText, "Grand Total"), grand);
        QCOMPARE(printedPaise(compactText, "Sub Total"), sub);
        QTRY_COMPARE(Navigator::instance().routeNames().last(), QString("Globalviewpdf"));
        QFile::remove(compact);
    }

    // The estimate "With GST" at rates typed with more than two decimals.
    void ratesAsTypedReachThePrint() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        const QString token = storage().readText("authToken");
        const QJsonArray found =
            postJson(m_stage.standin().api("getallcustomer"), {{"page", 1}, {"search", "Kiran Mehta"}}, {bearer(token)})
                .json()
                .value("customer")
                .toArray();
        QCOMPARE(found.size(), 1);
        const QString cusid = QString::number(found.first().toObject().value("id").toInteger());

        QWidget *customer = walk::customerCard(cusid);
        QVERIFY2(customer, "the customer's card did not show");
        walk::press(customer->findChild<QWidget *>("estimateButton"));
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LsCustoestimate *>(walk::topScreen()), 10000);
        QWidget *page = walk::topScreen();
        QTRY_VERIFY(page->findChild<QWidget *>("line_1"));
        QVERIFY2(walk::waitForRest(), "the estimate page stayed busy");
        const QString shown = page->findChild<QLabel *>("estimateTotal")->text();
        const qint64 screenPaise = printedPaise(shown, trKey("Total") + " :");
        QVERIFY2(screenPaise > 0, qPrintable(shown));

        const QString pdf = m_out.filePath("estimate.pdf");
        m_desktop->saveAnswers = {pdf};
        tap(page, "pdfButton");
        QTRY_VERIFY(Navigator::instance().topDialog());
        QWidget *choose = Navigator::instance().topDialog();
        walk::click(choose->findChild<GlobalRadioButton *>("pdfType")->radio(1));
        QTRY_VERIFY(choose->findChild<QWidget *>("taxSection")->isVisible());
        typeInto(choose, "cgstField", "0.125");
        typeInto(choose, "sgstField", "2.5");
        typeInto(choose, "igstField", "0");
        tap(choose, "pdfOk");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pdf).size() > 0 && !m_desktop->revealed.isEmpty(), 60000);

        const QString text = pdftest::text(pdf);
        const qint64 sub = printedPaise(text, "Sub Total");
        const qint64 cgst = printedPaise(text, "CGST (0.125%)");
        const qint64 sgst = printedPaise(text, "SGST (2.50%)");
        const qint64 igst = printedPaise(text, "IGST (0.00%)");
        QVERIFY2(cgst >= 0 && sgst >= 0 && igst >= 0, qPrintable(text));
        QCOMPARE(sub, screenPaise);
        QCOMPARE(cgst, (sub * 125 + 50000) / 100000);  // S x 0.125 / 100, rounded once
        QCOMPARE(sgst, (sub * 25 + 500) / 1000);
        QCOMPARE(igst, 0);
        QCOMPARE(printedPaise(text, "Grand Total"), sub + cgst + sgst);
    }

private:
    walk::Stage m_stage;
    // The folder the user saves in, in the test's own home (which goes with the test).
    QTemporaryDir m_out{zestiva::test::testHome() + QStringLiteral("/saved-XXXXXX")};
    ScriptedDesktop *m_desktop = nullptr;
};

ZESTIVA_TEST_MAIN(TestE2eEstimates)
#include "tst_e2e_estimates.moc"
