// The estimate "With GST" at rates typed with more than two decimals, printed through the real
// browser from the real application against the real stand-in: each tax row is the sub total
// times the rate as typed, rounded once, the printed rate is the typed one, and the printed sub
// total is the total the estimate page shows.

#include "app.h"
#include "controllers/customer/custoestimate_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/payment_controller.h"
#include "documents/estimate_document.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/translator.h"
#include "platform/store.h"
#include "services/api_service.h"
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
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// Replaces the content of the named field under the scope, where a missing field fails with its
// name in the message.
void typeInto(QWidget *scope, const char *fieldName, const QString &text) {
    auto *field = scope->findChild<GlobalTextField *>(QString::fromLatin1(fieldName));
    QVERIFY2(field, fieldName);
    // Emptied first, so the new text replaces any preset value instead of joining it.
    field->input()->clear();
    // Typed as the keyboard sends it: one key event carrying the whole text (keyClicks takes
    // Latin-1 only).
    QTest::sendKeyEvent(QTest::Press, field->input(), Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, field->input(), Qt::Key_unknown, text, Qt::NoModifier);
}

// The enabled check comes before the click, so a disabled button fails by name here rather than as
// a later timeout.
void tap(QWidget *scope, const char *name) {
    auto *button = scope->findChild<QAbstractButton *>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QVERIFY2(button->isEnabled(), name);
    walk::click(button);
}

// "Label value" of the printed totals, from pdftotext's layout-free text.
qint64 printedPaise(const QString &text, const QString &label) {
    // The label is escaped because "CGST (0.125%)" holds parentheses and a dot that a pattern
    // would interpret. The whitespace may include line breaks, so the amount can stand on the line
    // after its label.
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral("\\s+(-?\\d+)\\.(\\d{2})"));
    const auto m = re.match(text);
    // -1 marks an amount that was not found, which keeps it apart from a printed 0.00.
    if (!m.hasMatch())
        return -1;
    // Whole paise keep the comparisons exact: "1234.50" gives 1234 * 100 + 50 = 123450.
    return m.captured(1).toLongLong() * 100 + m.captured(2).toLongLong();
}

}  // namespace

class TestE2eEstimateTax : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_stage.start();
        QVERIFY(m_out.isValid());
    }

    void init() {
        m_stage.prepare();
        auto desktop = std::make_unique<ScriptedDesktop>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty.
        m_desktop = desktop.get();
        Desktop::install(std::move(desktop));
    }

    void ratesAsTypedReachThePrint() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        const QString token = storage().readText("authToken");
        const QJsonArray found =
            postJson(m_stage.standin().api("getallcustomer"), {{"page", 1}, {"search", "Kiran Mehta"}}, {bearer(token)})
                .json()
                .value("customer")
                .toArray();
        // Exactly one hit, so the first entry is certainly the customer whose card is opened.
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
        // The page's label is translated, so it is built from the same key, while the printed
        // labels below are fixed English.
        const qint64 screenPaise = printedPaise(shown, trKey("Total") + " :");
        // Above zero rules out both a total not found (-1) and an empty estimate, whose taxes
        // would all match as 0.
        QVERIFY2(screenPaise > 0, qPrintable(shown));

        const QString pdf = m_out.filePath("estimate.pdf");
        // The answer is set before the print starts, ready for when the save path is asked for.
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
        // Waits for both a non-empty file and a recorded reveal, with a long limit because a real
        // browser prints.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pdf).size() > 0 && !m_desktop->revealed.isEmpty(), 60000);

        const QString text = pdftest::text(pdf);
        const qint64 sub = printedPaise(text, "Sub Total");
        // The rate is part of the label, so a wrongly printed rate gives -1 and fails below. 0.125
        // keeps its third decimal, while 2.5 is padded to 2.50.
        const qint64 cgst = printedPaise(text, "CGST (0.125%)");
        const qint64 sgst = printedPaise(text, "SGST (2.50%)");
        const qint64 igst = printedPaise(text, "IGST (0.00%)");
        QVERIFY2(cgst >= 0 && sgst >= 0 && igst >= 0, qPrintable(text));
        QCOMPARE(sub, screenPaise);
        // Adding half the divisor rounds halves up: a sub total of 123456 paise gives 15482000 /
        // 100000 = 154, and 400 paise gives exactly 1.
        QCOMPARE(cgst, (sub * 125 + 50000) / 100000);  // S x 0.125 / 100, rounded once
        // 2.5% is 25 / 1000, so 123456 paise give 3086900 / 1000 = 3086.
        QCOMPARE(sgst, (sub * 25 + 500) / 1000);
        QCOMPARE(igst, 0);
        // The grand total adds the rows already rounded: 123456 + 154 + 3086 = 126696. IGST was
        // just checked to be 0.
        QCOMPARE(printedPaise(text, "Grand Total"), sub + cgst + sgst);
    }

private:
    walk::Stage m_stage;
    // The X's become a unique suffix, and the folder is removed with this object.
    QTemporaryDir m_out{QStringLiteral("/tmp/zestiva-e2e-estimate-tax-XXXXXX")};
    // Not owned here; init() points it at a new desktop before each test.
    ScriptedDesktop *m_desktop = nullptr;
};

ZESTIVA_TEST_MAIN(TestE2eEstimateTax)
#include "tst_e2e_estimate_tax.moc"
