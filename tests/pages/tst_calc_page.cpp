// The calculator page driven through its widgets on figures loaded from a scripted service: the
// header that follows every edit, the radio pair of a dish row, labour blocks that edit the same
// kinds, the dish count, empty tabs, the off-line picture and the names by interface language.
// Each state is also grabbed to a picture (wide and narrow, English and Gujarati).

#include "controllers/calculator_controller.h"
#include "controllers/network_status_controller.h"
#include "platform/navigator.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/shots.h"
#include "support/signed_in.h"
#include "views/pages/Customer/CustoEvent/Button/calc_list.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/global_text_field.h"

#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

namespace {

void shot(QWidget *w, const QString &name) { shots::save(w, name); }

// Searches the whole widget tree of the top screen by object name and gives null when there is no
// match of type T, so a caller that dereferences the result must first have waited for the widget.
template <typename T>
T *find(const QString &name) {
    return Navigator::instance().topScreen()->findChild<T *>(name);
}

QString textOf(const QString &label) { return find<QLabel>(label)->text(); }

// One labour row names its staff for ten kinds but carries prices for three of them: wiping,
// waiter and kitchen.
QJsonObject labourRow(const QString &eng, const QString &oth) {
    QJsonObject row{{"wiping_price", 350}, {"waiter_price", 400.5}, {"kitchen_price", 600}};
    for (const char *kind :
         {"wiping", "waiter", "mt", "proboys", "progirls", "procouple", "localstaff", "kitchen", "ghati", "loading"}) {
        // The keys are built as kind plus suffix, for example "waiter_eng" and "waiter_oth".
        row.insert(QLatin1String(kind) + QStringLiteral("_eng"), eng);
        row.insert(QLatin1String(kind) + QStringLiteral("_oth"), oth);
    }
    return row;
}

// The two items start on different bases: `costby` 0 counts `price` times `booked_dish`, 120 x 40,
// and `costby` 1 counts `otherprice` once, 2500.50. Wedding Cake has no Hindi or Gujarati name on
// purpose, which the language test relies on.
const QJsonObject kAnswer{
    {"items",
     QJsonArray{
         QJsonObject{{"name_eng", "Paneer Tikka"},
                     {"name_hin", QString::fromUtf8("पनीर टिक्का")},
                     {"name_oth", QString::fromUtf8("પનીર ટિક્કા")},
                     {"costby", 0},
                     {"price", 120},
                     {"otherprice", 900},
                     {"booked_dish", 40}},
         QJsonObject{
             {"name_eng", "Wedding Cake"}, {"costby", 1}, {"price", 80}, {"otherprice", 2500.5}, {"booked_dish", 40}}}},
    {"cost_master",
     QJsonArray{QJsonObject{{"cat_eng", "Tent"}, {"cat_guj", QString::fromUtf8("ટેન્ટ")}, {"booked_dish", 1000}}}},
    {"labour", QJsonArray{labourRow("Shiv Manpower", QString::fromUtf8("શિવ મેનપાવર")), labourRow("Om Staff", "")}}};

}  // namespace

class TestCalcPage : public QObject {
    Q_OBJECT

    SignedIn f;

    // The answer must be scripted before the request, and the wait lets the controller hold the
    // figures before a page is pushed on it.
    std::shared_ptr<Calculatorcontroller> loaded(const QJsonObject &answer) {
        f.svc.on(f.path("getcostdata"), FakeService::json(200, answer));
        auto c = Registry::put<Calculatorcontroller>();
        QCoro::waitFor(c->getcostdata("41"));
        return c;
    }
    QTabWidget *tabs() { return find<QTabWidget>("calcTabs"); }
    // Selecting first makes the keys replace the old text. They arrive one at a time, so the page
    // also sees each half-typed figure: "12.5" passes through "1", "12" and "12.".
    void type(const QString &field, const QString &text) {
        auto *input = find<GlobalTextField>(field)->input();
        input->selectAll();
        QTest::keyClicks(input, text);
    }

private slots:
    // QTest runs this before every test. The locale has to be set again here because the language
    // test ends in Hindi and the others compare English labels.
    void init() {
        f.start();
        Translator::instance().updateLocale("en", "US");
        storage().write("lancode", "gu");
    }
    void cleanup() { f.stop(); }

    void itemsTabAndHeaderFollowEveryEdit() {
        loaded(kAnswer);
        f.host()->resize(1100, 760);
        Navigator::instance().push(new CalcList("40"));
        QTRY_VERIFY(find<QWidget>("itemCard_1"));
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(tabs()->tabText(0), QString("Items"));
        // 120 x 40 + 2500.50 x 1 + 1000 = 8300.50 over 40 dishes.
        QCOMPARE(textOf("calcTotal"), QString("Total : 8301"));
        // 8300.50 / 40 is 207.51, shown without decimals as 208.
        QCOMPARE(textOf("calcPerDish"), QString("Per Dish : 208"));
        QCOMPARE(textOf("itemTotal_0"), QString("Total : 4800"));
        QCOMPARE(find<GlobalTextField>("itemPrice_1")->labelText(), QString("Other Price"));
        QVERIFY(find<RadioMark>("dishRadio_0")->isChecked() && find<RadioMark>("otherRadio_1")->isChecked());
        shot(Navigator::instance().topScreen(), "calculator-items-wide-en");

        type("itemPrice_0", "12.5");
        // 12.5 x 40 is 500. The header becomes 500 + 2500.50 + 1000 = 4000.50, and the half is
        // rounded up to 4001.
        QCOMPARE(textOf("itemTotal_0"), QString("Total : 500"));
        QCOMPARE(textOf("calcTotal"), QString("Total : 4001"));

        // The dish count reaches the per-dish row only; a count of 0 gives no cost per dish.
        type("dishCountField", "50");
        QCOMPARE(find<GlobalTextField>("itemQty_0")->input()->text(), QString("50.0"));
        QCOMPARE(find<GlobalTextField>("itemQty_1")->input()->text(), QString("1"));
        // The first row now counts 50: 12.5 x 50 + 2500.50 + 1000 = 4125.50, and over 50 dishes
        // that is 82.51.
        QCOMPARE(textOf("calcPerDish"), QString("Per Dish : 83"));
        type("dishCountField", "0");
        QCOMPARE(textOf("calcPerDish"), QString("Per Dish : -"));

        // Other, then DISH again: the page's booked count, not the dish-count field.
        find<RadioMark>("otherRadio_0")->click();
        // Widgets are looked up again by name after the switch instead of being kept as pointers
        // across it.
        QTRY_COMPARE(find<GlobalTextField>("itemPrice_0")->labelText(), QString("Other Price"));
        QCOMPARE(find<GlobalTextField>("itemPrice_0")->input()->text(), QString("900"));
        QCOMPARE(find<GlobalTextField>("itemQty_0")->input()->text(), QString("1"));
        QVERIFY(find<RadioMark>("otherRadio_0")->isChecked() && !find<RadioMark>("dishRadio_0")->isChecked());
        find<RadioMark>("dishRadio_0")->click();
        QTRY_COMPARE(find<GlobalTextField>("itemPrice_0")->labelText(), QString("Price"));
        QCOMPARE(find<GlobalTextField>("itemQty_0")->input()->text(), QString("40"));
        // The price is the loaded 120 again; the 12.5 typed before the switch is not kept.
        QCOMPARE(find<GlobalTextField>("itemPrice_0")->input()->text(), QString("120"));
        // Pressing the chosen button again leaves the row and its mark as they are.
        type("itemQty_0", "45");
        // 45 differs from the booked 40, so a row that was wrongly reset by this press would show
        // it.
        find<RadioMark>("dishRadio_0")->click();
        QVERIFY(find<RadioMark>("dishRadio_0")->isChecked() && !find<RadioMark>("otherRadio_0")->isChecked());
        QCOMPARE(find<GlobalTextField>("itemQty_0")->input()->text(), QString("45"));
        // Puts the row back to 120 x 40, which the last sum needs: 4800 + 2500.50 + 1500 =
        // 8800.50, shown as 8801.
        type("itemQty_0", "40");

        // A cost head's amount reaches the header.
        tabs()->setCurrentIndex(2);
        QTRY_VERIFY(find<QWidget>("costCard_0"));
        type("costAmount_0", "1500");
        QCOMPARE(textOf("calcTotal"), QString("Total : 8801"));
    }

    // Two labour rows give two blocks of ten kinds that edit the same fields.
    void labourBlocksShareTheirKinds() {
        auto c = loaded(kAnswer);
        f.host()->resize(1100, 760);
        Navigator::instance().push(new CalcList("40"));
        tabs()->setCurrentIndex(1);
        QTRY_VERIFY(find<QWidget>("labourCard_loading_1"));
        QCOMPARE(find<GlobalTextField>("labourPrice_waiter_1")->input()->text(), QString("400.5"));
        type("labourQty_waiter_0", "3");
        QCOMPARE(find<GlobalTextField>("labourQty_waiter_1")->input()->text(), QString("3"));
        QCOMPARE(textOf("labourTotal_waiter_0"), QString("Total : 1202"));
        QCOMPARE(textOf("labourTotal_waiter_1"), QString("Total : 1202"));
        // The controller keeps 3 x 400.5 = 1201.5 unrounded; only the labels show 1202.
        QCOMPARE(c->labourTotal(), 1201.5);
        // 8300.50 + 1201.50 is exactly 9502. Adding the rounded figures 8301 and 1202 would give
        // 9503, and counting the kind once for each block would give 10704.
        QCOMPARE(textOf("calcTotal"), QString("Total : 9502"));
        shot(Navigator::instance().topScreen(), "calculator-labour-wide-en");
        f.host()->resize(420, 760);
        QTRY_VERIFY(find<QWidget>("labourCard_loading_1"));
        shot(Navigator::instance().topScreen(), "calculator-labour-narrow-en");
    }

    void emptyTabsAndTheOfflinePicture() {
        // Two ways of having no rows are covered: `items` and `cost_master` are missing
        // altogether, while `labour` is an empty array.
        loaded({{"labour", QJsonArray{}}});
        Navigator::instance().push(new CalcList("0"));
        for (int t = 0; t < 3; ++t) {
            tabs()->setCurrentIndex(t);
            // The search stays inside the current tab because all three tabs use the same object
            // name, and a search of the whole screen could find another tab's widget.
            QTRY_VERIFY(tabs()->currentWidget()->findChild<GlobalNodata *>("calcNodata"));
        }
        QCOMPARE(textOf("calcPerDish"), QString("Per Dish : -"));

        // New figures are loaded under the page that is already open; no second page is pushed.
        loaded(kAnswer);
        Registry::put<NetworkStatusController>()->isConnected.set(false);
        for (int t = 0; t < 3; ++t) {
            tabs()->setCurrentIndex(t);
            QTRY_VERIFY(tabs()->currentWidget()->findChild<QLabel *>("calcOffline"));
            // Checked without a wait, since the off-line label has already appeared by now and
            // must have taken the place of the rows.
            QVERIFY(!tabs()->currentWidget()->findChild<QWidget *>("calcScroll"));
        }
        // The header still works out its total off line. The page was opened with a count of 0, so
        // the 40 in 120 x 40 comes from the loaded row's `booked_dish`.
        QCOMPARE(textOf("calcTotal"), QString("Total : 8301"));
        Registry::put<NetworkStatusController>()->isConnected.set(true);
        // The last tab visited, the cost heads, is still the current one, so its card is the one
        // that must return.
        QTRY_VERIFY(find<QWidget>("costCard_0"));
    }

    // Names follow the interface language; the third language reads `_oth` (cost heads `cat_guj`).
    void namesByInterfaceLanguage() {
        loaded(kAnswer);
        Translator::instance().updateLocale("gu", "IN");
        f.host()->resize(420, 800);
        Navigator::instance().push(new CalcList("40"));
        QTRY_VERIFY(find<QWidget>("itemCard_1"));
        // Joins the texts of all labels in a card with a bar, so a match cannot run across two
        // neighbouring labels.
        const auto cardText = [](const QString &card) {
            QStringList all;
            for (auto *l : find<QWidget>(card)->findChildren<QLabel *>())
                all << l->text();
            return all.join('|');
        };
        QVERIFY(cardText("itemCard_0").contains(QString::fromUtf8("પનીર ટિક્કા")));
        // Wedding Cake has no `name_oth`: the card says so and does not fall back to the English
        // name.
        QVERIFY(cardText("itemCard_1").contains("N/A"));
        shot(Navigator::instance().topScreen(), "calculator-items-narrow-gu");
        tabs()->setCurrentIndex(1);
        QTRY_VERIFY(find<QWidget>("labourCard_wiping_1"));
        QVERIFY(cardText("labourCard_wiping_0").contains(QString::fromUtf8("શિવ મેનપાવર")));
        shot(Navigator::instance().topScreen(), "calculator-labour-narrow-gu");
        tabs()->setCurrentIndex(2);
        QTRY_VERIFY(find<QWidget>("costCard_0"));
        QVERIFY(cardText("costCard_0").contains(QString::fromUtf8("ટેન્ટ")));
        f.host()->resize(1100, 760);
        tabs()->setCurrentIndex(0);
        QVERIFY(settled());
        shot(Navigator::instance().topScreen(), "calculator-items-wide-gu");

        Translator::instance().updateLocale("hi", "IN");
        Navigator::instance().push(new CalcList("40"));
        // Both pages hold an "itemCard_0", but the lookup starts at the top screen and so reads
        // the new one. The first half of the condition keeps `cardText` from dereferencing a card
        // that is not there yet.
        QTRY_VERIFY(find<QWidget>("itemCard_0") && cardText("itemCard_0").contains(QString::fromUtf8("पनीर टिक्का")));
    }
};

#include "support/test_env.h"
// A Q_OBJECT class defined in a .cpp needs its moc file included after it, or its meta-object is
// not linked in.
ZESTIVA_TEST_MAIN(TestCalcPage)
#include "tst_calc_page.moc"
