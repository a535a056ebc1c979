// Figures too large for the calculator to work out to the paisa: typed into the page, loaded
// from the service, or reached by a sum. The row, the header's total and the cost per dish say
// "Too large" and a typed one says why; no total ever leaves the row out or shows 0 for it.
// The largest figure still worked out is shown in all its digits.

#include "controllers/calculator_controller.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/translator.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "support/test_env.h"
#include "views/pages/Customer/CustoEvent/Button/calc_list.h"
#include "views/widget/global_text_field.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

template <typename T>
T *find(const QString &name) {
    return Navigator::instance().topScreen()->findChild<T *>(name);
}
QString textOf(const QString &label) { return find<QLabel>(label)->text(); }

QJsonObject answer(const QJsonValue &price, const QJsonValue &headAmount = 1000) {
    return {{"items", QJsonArray{QJsonObject{
                          {"name_eng", "Paneer Tikka"}, {"costby", 0}, {"price", price}, {"booked_dish", 1}}}},
            {"cost_master", QJsonArray{QJsonObject{{"cat_eng", "Tent"}, {"booked_dish", headAmount}}}},
            {"labour", QJsonArray{QJsonObject{{"waiter_price", 400}, {"waiter_eng", "Shiv Manpower"}}}}};
}

}  // namespace

class TestCalcLargeFigures : public QObject {
    Q_OBJECT

    SignedIn f;

    std::shared_ptr<Calculatorcontroller> open(const QJsonObject &costs) {
        f.svc.on(f.path("getcostdata"), FakeService::json(200, costs));
        auto c = Registry::put<Calculatorcontroller>();
        QCoro::waitFor(c->getcostdata("41"));
        f.host()->resize(1100, 760);
        Navigator::instance().push(new CalcList("1"));
        [] { QTRY_VERIFY(find<QWidget>("itemCard_0")); }();
        return c;
    }
    void type(const QString &field, const QString &text) {
        auto *input = find<GlobalTextField>(field)->input();
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, text);
    }

private slots:
    void init() {
        f.start();
        Translator::instance().updateLocale("en", "US");
    }
    void cleanup() { f.stop(); }

    // Typed prices: one too large for the paisa, the largest one worked out, and a plain one.
    void aTypedPrice_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("notice");
        QTest::newRow("100000000000000") << "100000000000000"
                                         << "Too large"
                                         << "Too large" << true;
        QTest::newRow("largest worked out") << "9999999999000"
                                            << "9999999999000"
                                            << "10000000000000" << false;  // + the tent's 1000
        QTest::newRow("a plain one") << "250.5"
                                     << "251"
                                     << "1251" << false;
    }
    void aTypedPrice() {
        QFETCH(QString, price);
        QFETCH(QString, row);
        QFETCH(QString, total);
        QFETCH(bool, notice);
        auto c = open(answer(120));
        QCOMPARE(textOf("calcTotal"), QString("Total : 1120"));
        type("itemPrice_0", price);
        QCOMPARE(textOf("itemTotal_0"), "Total : " + row);
        QCOMPARE(textOf("calcTotal"), "Total : " + total);
        QCOMPARE(textOf("calcPerDish"), "Per Dish : " + total);
        QCOMPARE(f.notices().texts(Notices::Kind::notice),
                 notice ? QStringList{"This figure is too large to work out"} : QStringList{});
        shots::save(Navigator::instance().topScreen(),
                    QStringLiteral("calculator-large-%1").arg(QTest::currentDataTag()));
        // Back to a figure that can be worked out: every total is right again.
        type("itemPrice_0", "120");
        QCOMPARE(textOf("itemTotal_0"), QString("Total : 120"));
        QCOMPARE(textOf("calcTotal"), QString("Total : 1120"));
    }

    // Rows each inside the range whose sum is not, a loaded row too large, and a labour kind
    // too large: the header never shows a total without them.
    void sumsAndLoadedFigures() {
        auto c = open(answer(6000000000000.0, 6000000000000.0));
        QCOMPARE(textOf("itemTotal_0"), QString("Total : 6000000000000"));
        QCOMPARE(textOf("calcTotal"), QString("Total : Too large"));

        // Loaded as the service sent them: a number, and a text beyond any number.
        for (const QString &price : {QString("100000000000000"), QString("1e400")}) {
            open(answer(QJsonValue(price)));
            QCOMPARE(textOf("itemTotal_0"), QString("Total : Too large"));
            QCOMPARE(textOf("calcTotal"), QString("Total : Too large"));
        }

        c = open(answer(120));
        find<QTabWidget>("calcTabs")->setCurrentIndex(1);
        QTRY_VERIFY(find<QWidget>("labourCard_waiter_0"));
        type("labourQty_waiter_0", "100000000000000");
        QCOMPARE(textOf("labourTotal_waiter_0"), QString("Total : Too large"));
        QCOMPARE(textOf("calcTotal"), QString("Total : Too large"));
        type("labourQty_waiter_0", "2");
        QCOMPARE(textOf("calcTotal"), QString("Total : 1920"));
    }
};

ZESTIVA_TEST_MAIN(TestCalcLargeFigures)
#include "tst_calc_large_figures.moc"
