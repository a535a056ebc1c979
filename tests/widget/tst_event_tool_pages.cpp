// The labour list and the cook list driven through their widgets against the fake service: what
// each role may change on a labour card and in the "UPDATE LABOUR" dialog, how a card shows a row
// without kind, time or date, the two kinds of delete, the labour kind kept as its key under a
// translated interface, and the with-material box of the cook list by value and by role. Both
// pages are also photographed, wide and narrow, in English and Gujarati, into $ZESTIVA_SHOTS
// (when set).

#include "Language/languages.h"
#include "controllers/customer/customer_controller.h"
#include "platform/clock.h"
#include "platform/translator.h"
#include "support/signed_in.h"
#include "views/pages/Customer/CustoEvent/Button/cook_list.h"
#include "views/pages/Customer/CustoEvent/Button/labour_list.h"
#include "views/themes/app_bar.h"
#include "views/themes/widget_drawer.h"
#include "views/widget/filled_button.h"
#include "views/widget/global_date_picker.h"
#include "views/widget/global_text_field.h"
#include "views/widget/global_type_ahead.h"
#include "views/widget/text_input.h"
#include "views/widget/picker_dialogs.h"
#include "views/widget/picker_field.h"
#include "widget_fixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <functional>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

using namespace zestiva;
using namespace zestiva::test;

namespace {

// A row as the service sends it (no kind, no time, a zero date) and two rows added on the page
// earlier and saved ("extra").
QJsonObject labourAnswer() {
    const QJsonObject bare{{"id", 11},
                           {"cusid", "4"},
                           {"eventid", "9"},
                           {"evtdate", "0000-00-00"},
                           {"time", "0000-00-00 00:00:00"},
                           {"labourid", 2},
                           {"name_eng", "Shiv Shakti Manpower"},
                           {"name_hin", "शिव शक्ति मैनपावर"},
                           {"name_oth", "શિવ શક્તિ મેનપાવર"},
                           {"qty", 12},
                           {"pqty", 11},
                           {"datatype", "default"}};
    const QJsonObject extra{{"id", 12},
                            {"cusid", "4"},
                            {"eventid", "9"},
                            {"evtdate", "2026-03-01"},
                            {"time", "2026-03-01 18:15:00"},
                            {"labourid", 3},
                            {"name_eng", "Jay Ambe Services"},
                            {"name_hin", "जय अंबे सर्विसेज"},
                            {"name_oth", "જય અંબે સર્વિસીસ"},
                            {"labourtype", "waiter"},
                            {"qty", 4},
                            {"pqty", 3},
                            {"datatype", "extra"}};
    QJsonObject other = extra;
    other.insert("id", 13);
    other.insert("labourtype", "ghati");
    other.insert("qty", "2.5");
    return {{"status", true}, {"labourdata", QJsonArray{bare, extra, other}}};
}

QJsonObject dish(int id, const char *eng, const char *oth, const QJsonValue &withMaterial) {
    return {{"id", id},
            {"itemid", id},
            {"menuid", id * 10},
            {"name_eng", eng},
            {"name_hin", eng},
            {"name_oth", oth},
            {"cook", 3},
            {"cook_eng", "Maharaj Rameshbhai"},
            {"cook_oth", "મહારાજ રમેશભાઈ"},
            {"withmaterial", withMaterial}};
}

QJsonObject menuAnswer() {
    const QJsonArray items{
        dish(1, "Paneer Tikka", "પનીર ટિક્કા", 1), dish(2, "Dal Fry", "દાલ ફ્રાય", 0),
        dish(3, "Jeera Rice with a long name that does not fit on one line of a narrow card", "જીરા રાઈસ", "1")};
    return {{"status", true}, {"menulist", QJsonArray{QJsonObject{{"catid", 1}, {"items", items}}}}};
}

template <typename T>
T *child(QWidget *root, const QString &name) {
    T *w = root ? root->findChild<T *>(name) : nullptr;
    if (!w)
        qWarning() << "no widget" << name;
    return w;
}

// The shown card `name` of `page` (cards of an earlier build may still await deletion).
QWidget *cardOf(QWidget *page, const QString &name) {
    drainEvents();
    for (QWidget *w : page->findChildren<QWidget *>(name))
        if (w->isVisibleTo(page))
            return w;
    return nullptr;
}

}  // namespace

class TestEventToolPages : public QObject {
    Q_OBJECT

    SignedIn f;
    std::unique_ptr<WidgetHost> host;

    void begin(const QString &role) {
        f.start(role);
        static const TranslationTables tables = Languages::keys();
        Translator::instance().setTables(tables);
        Translator::instance().updateLocale("en", "US");
        host = std::make_unique<WidgetHost>(QSize(1100, 760));
        f.svc.on(f.path("getLabourData"), FakeService::json(200, labourAnswer()));
        f.svc.on(f.path("getmenulist"), FakeService::json(200, menuAnswer()));
        f.svc.on(f.path("getallitem"), FakeService::json(200, {{"status", true}}));
        const QJsonObject royal{{"id", 5},
                                {"name_eng", "Royal Waiters Group"},
                                {"name_hin", "रॉयल वेटर्स ग्रुप"},
                                {"name_oth", "રોયલ વેટર્સ ગ્રુપ"}};
        const QJsonObject unnamed{{"id", 6}, {"name_hin", "रॉयल"}};
        f.svc.on(f.path("getalllabour"),
                 FakeService::json(200, {{"status", true}, {"labour", QJsonArray{royal, unnamed}}}));
    }

    LabourList *openLabour() {
        auto *page = new LabourList("4", "9");
        Navigator::instance().push(page);
        page->ensureBuilt();
        if (!QTest::qWaitFor([page] { return cardOf(page, "labour_2") && !loader().isLoading(); }, 10000))
            qWarning() << "the labour rows did not show";
        settle();
        return page;
    }

    cookList *openCooks() {
        auto ctrl = Registry::put<CustomerController>();
        if (!QCoro::waitFor(ctrl->getmenulist("9")))
            qWarning() << "the menu did not load";
        auto *page = new cookList("Kiran Patel", "किरण पटेल", "કિરણ પટેલ");
        Navigator::instance().push(page);
        page->ensureBuilt();
        settle();
        return page;
    }

    void idle() { QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading() && !host->overlay->isVisible(), 15000); }

    // `open` shows a dialog again after each change of language (dialogs are not rebuilt).
    void shoot(const QString &name, const std::function<void()> &open = {}) {
        if (shots::folder().isEmpty())
            return;
        for (const auto &[lang, country] : {std::pair{"en", "US"}, std::pair{"gu", "IN"}}) {
            for (const QSize size : {QSize(1100, 760), QSize(420, 860)}) {
                while (open && Navigator::instance().topDialog())
                    Navigator::instance().back();
                Translator::instance().updateLocale(lang, country);
                Navigator::instance().rebuildAll();
                host->host->resize(size);
                settle();
                if (open)
                    open();
                shots::save(host->host, QStringLiteral("%1_%2_%3").arg(name, lang).arg(size.width()));
            }
        }
        while (open && Navigator::instance().topDialog())
            Navigator::instance().back();
        Translator::instance().updateLocale("en", "US");
        Navigator::instance().rebuildAll();
        host->host->resize(1100, 760);
        settle();
    }

private slots:
    void cleanup() {
        host.reset();
        f.stop();
    }

    // Quantity for admins, present count for admins and managers; the update dialog for both on
    // "extra" rows only, its quantity for admins only; the delete mark on "extra" rows for everyone.
    void labourRoles_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("admin") << "admin" << true << true << true;
        QTest::newRow("manager") << "manager" << false << true << true;
        QTest::newRow("staff") << "staff" << false << false << false;
    }
    void labourRoles() {
        QFETCH(QString, role);
        QFETCH(bool, quantity);
        QFETCH(bool, present);
        QFETCH(bool, dialog);
        begin(role);
        LabourList *page = openLabour();
        QWidget *saved = cardOf(page, "labour_0");
        QWidget *extra = cardOf(page, "labour_1");
        QCOMPARE(child<GlobalTextField>(extra, "labourQty")->isEnabled(), quantity);
        QCOMPARE(child<GlobalTextField>(extra, "labourPresent")->isEnabled(), present);
        QCOMPARE(child<TypeAheadBase>(extra, "labourAgency")->input()->isEnabled(), quantity);
        QVERIFY(!saved->findChild<QToolButton *>("deleteLabour"));
        QVERIFY(extra->findChild<QToolButton *>("deleteLabour"));

        // A tap on a row the service made never opens the dialog.
        host->click(child<QLabel>(saved, "labourType"));
        settle();
        QVERIFY(!Navigator::instance().topDialog());
        host->click(child<QLabel>(extra, "labourType"));
        settle();
        QCOMPARE(Navigator::instance().topDialog() != nullptr, dialog);
        if (dialog) {
            QWidget *d = Navigator::instance().topDialog();
            QCOMPARE(d->objectName(), QString("updateLabourDialog"));
            QCOMPARE(child<GlobalTextField>(d, "dialogQty")->isEnabled(), quantity);
            QCOMPARE(child<QComboBox>(d, "labourTypeBox")->currentData().toString(), QString("waiter"));
            if (role == "admin") {
                // The dialog's agency is searched by its English name; Update keeps the row's day and,
                // with the start time untouched, its time.
                auto *agency = child<TypeAheadBase>(d, "labourAgencyField");
                agency->input()->setText("royal");
                agency->openList();
                QTRY_COMPARE_WITH_TIMEOUT(agency->rowCount(), 1, 10000);
                agency->chooseRow(0);
                host->click(child<QWidget>(d, "dialogUpdate"));
                QTRY_VERIFY(!Navigator::instance().topDialog());
                const QJsonObject row = Registry::put<CustomerController>()->labourlist.at(1).values;
                QCOMPARE(row.value("labourid").toInt(), 5);
                QCOMPARE(row.value("name_eng").toString(), QString("Royal Waiters Group"));
                QCOMPARE(row.value("time").toString(), QString("2026-03-01 18:15:00"));
                QCOMPARE(row.value("evtdate").toString(), QString("2026-03-01"));
                shoot("labour_update_dialog", [page] { page->openUpdateDialog(1); });
            }
        }
        // Whatever the role, the tap made the row's kind the next "ADD LABOUR" kind.
        QCOMPARE(Registry::put<CustomerController>()->selectedLabourType(), QString("waiter"));
        if (role == "admin") {
            while (Navigator::instance().topDialog())
                Navigator::instance().back();
            shoot("labour_list");
            shoot("labour_add_dialog", [page] { page->openAddDialog(); });
        }
    }

    // A row without kind, time or date shows "No Labour Type", "Select Time" and today; a decimal
    // quantity is shown and kept as it came; any role may move a row to another day.
    void labourCardTexts() {
        begin("staff");
        LabourList *page = openLabour();
        auto ctrl = Registry::put<CustomerController>();
        QWidget *saved = cardOf(page, "labour_0");
        QCOMPARE(child<QLabel>(saved, "labourType")->text(), QString("No Labour Type"));
        QCOMPARE(child<PickerField>(saved, "labourTime")->valueText(), QString("Select Time"));
        QCOMPARE(child<PickerField>(saved, "labourDate")->valueText(), GlobalDatePicker::dateText(Clock::today()));
        QCOMPARE(child<TypeAheadBase>(saved, "labourAgency")->input()->text(), QString("Shiv Shakti Manpower"));
        QCOMPARE(child<GlobalTextField>(cardOf(page, "labour_2"), "labourQty")->input()->text(), QString("2.5"));
        QCOMPARE(ctrl->labourlist.at(0).values.value("evtdate").toString(), QString("0000-00-00"));

        host->click(child<PickerField>(saved, "labourDate"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        auto *calendar = qobject_cast<DatePickerDialog *>(Navigator::instance().topDialog());
        if (!calendar)
            calendar = Navigator::instance().topDialog()->findChild<DatePickerDialog *>();
        QVERIFY(calendar);
        calendar->calendar()->setSelectedDate(QDate(2026, 3, 5));
        calendar->accept();
        QTRY_COMPARE(ctrl->labourlist.at(0).values.value("evtdate").toString(), QString("2026-03-05"));
        QVERIFY(f.console().contains("Index 0 Date Updated: 2026-03-05"));
        const auto shownDate = [page] {
            QWidget *card = cardOf(page, "labour_0");
            auto *field = card ? card->findChild<PickerField *>("labourDate") : nullptr;
            return field ? field->valueText() : QString();
        };
        QTRY_COMPARE(shownDate(), QString("5/3/2026"));
    }

    // An unsaved row goes at once, without a question or a request; a saved one after "Yes" and
    // the service's answer, with its id and the user's id.
    void labourDeletes() {
        begin("staff");
        LabourList *page = openLabour();
        auto ctrl = Registry::put<CustomerController>();
        ctrl->labourQty = "3";
        QVERIFY(ctrl->addLabourRow("4", "9"));
        QTRY_VERIFY(cardOf(page, "labour_3"));
        settle();
        child<QScrollArea>(page, "labourRows")->ensureWidgetVisible(cardOf(page, "labour_3"));
        settle();
        host->click(child<QToolButton>(cardOf(page, "labour_3"), "deleteLabour"));
        QCOMPARE(ctrl->labourlist.size(), 3);
        QVERIFY(!Navigator::instance().topDialog());

        f.svc.on(f.path("deleteLabourlist"), FakeService::json(200, {{"status", true}}));
        QTRY_VERIFY(cardOf(page, "labour_1"));
        settle();
        child<QScrollArea>(page, "labourRows")->ensureWidgetVisible(cardOf(page, "labour_1"));
        settle();
        host->click(child<QToolButton>(cardOf(page, "labour_1"), "deleteLabour"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        host->click(child<QWidget>(Navigator::instance().topDialog(), "confirmYes"));
        QTRY_COMPARE_WITH_TIMEOUT(ctrl->labourlist.size(), 2, 10000);
        const RecordedRequest sent = f.svc.requests(f.path("deleteLabourlist")).first();
        QCOMPARE(sent.json.value("id").toString(), QString("12"));
        QCOMPARE(sent.json.value("userid").toString(), QString("7"));
        QCOMPARE(ctrl->labourlist.at(1).values.value("id").toInt(), 13);
        QTRY_VERIFY(f.notices().texts(Notices::Kind::success).contains("Deleted Successfully"));
    }

    // Under Gujarati the kinds are offered and shown translated, and a new row carries the key; an
    // agency chosen on a card writes its id and its Gujarati name, the other names stay.
    void labourKindUnderGujarati() {
        begin("admin");
        Translator::instance().updateLocale("gu", "IN");
        LabourList *page = openLabour();
        QCOMPARE(child<QLabel>(cardOf(page, "labour_1"), "labourType")->text(), trKey("waiter"));
        QVERIFY(trKey("waiter") != QString("waiter"));
        auto *agency = child<TypeAheadBase>(cardOf(page, "labour_1"), "labourAgency");
        QCOMPARE(agency->input()->text(), QString("જય અંબે સર્વિસીસ"));
        agency->openList();  // a field that cannot be typed into offers every agency
        QTRY_COMPARE_WITH_TIMEOUT(agency->rowCount(), 2, 10000);
        agency->chooseRow(0);
        auto ctrl = Registry::put<CustomerController>();
        const QJsonObject row = ctrl->labourlist.at(1).values;
        QCOMPARE(row.value("labourid").toInt(), 5);
        QCOMPARE(row.value("name_oth").toString(), QString("રોયલ વેટર્સ ગ્રુપ"));
        QCOMPARE(row.value("name_eng").toString(), QString("Jay Ambe Services"));
        const auto shownAgency = [page] {
            QWidget *card = cardOf(page, "labour_1");
            auto *field = card ? card->findChild<TypeAheadBase *>("labourAgency") : nullptr;
            return field ? field->input()->text() : QString();
        };
        QTRY_COMPARE(shownAgency(), QString("રોયલ વેટર્સ ગ્રુપ"));
        idle();
        host->click(child<FilledButton>(page, "addLabourButton"));
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(dialog);
        auto *kinds = child<QComboBox>(dialog, "labourTypeBox");
        QCOMPARE(kinds->currentText(), trKey("waiter"));
        QCOMPARE(kinds->currentData().toString(), QString("waiter"));
        ctrl->labourQty = "5";
        host->click(child<QWidget>(dialog, "dialogAdd"));
        QTRY_COMPARE(ctrl->labourlist.size(), 4);
        QCOMPARE(ctrl->labourlist.at(3).values.value("labourtype").toString(), QString("waiter"));
        Translator::instance().updateLocale("en", "US");
    }

    // The box is ticked for "with material" (1, also as text); an admin's tap turns the value
    // over and stores a number; other roles see the box and cannot change it, and get no SUBMIT.
    void cookMaterial_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("admin") << "admin";
        QTest::newRow("manager") << "manager";
    }
    void cookMaterial() {
        QFETCH(QString, role);
        begin(role);
        cookList *page = openCooks();
        const bool admin = role == "admin";
        const bool ticked[] = {true, false, true};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(child<QCheckBox>(cardOf(page, QString("cookItem_%1").arg(i)), "withMaterial")->isChecked(),
                     ticked[i]);
        QCOMPARE(page->findChild<FilledButton *>("submitCooks") != nullptr, admin);
        QCOMPARE(child<TypeAheadBase>(cardOf(page, "cookItem_0"), "cookField")->input()->isEnabled(), admin);

        auto ctrl = Registry::put<CustomerController>();
        const ItemsRef rice = ctrl->menulist().first().items->at(2);
        host->click(child<QCheckBox>(cardOf(page, "cookItem_2"), "withMaterial"));
        settle();
        if (admin) {
            QCOMPARE(rice->withmaterial, QJsonValue(0));
            QTRY_VERIFY(!child<QCheckBox>(cardOf(page, "cookItem_2"), "withMaterial")->isChecked());
            host->click(child<QCheckBox>(cardOf(page, "cookItem_2"), "withMaterial"));
            settle();
            QCOMPARE(rice->withmaterial, QJsonValue(1));
            QTRY_VERIFY(child<QCheckBox>(cardOf(page, "cookItem_2"), "withMaterial")->isChecked());
            shoot("cook_list");
        } else {
            QCOMPARE(rice->withmaterial, QJsonValue("1"));
        }
    }

    // The cook list carries the navigation drawer, and its SUBMIT shows a spinner in place of
    // its label while the cooks are on their way; a second SUBMIT meanwhile sends nothing.
    void cookDrawerAndSubmitSpinner() {
        begin("admin");
        f.svc.on(f.path("updatecooklist"), FakeService::json(200, {{"status", true}}, 400));
        cookList *page = openCooks();
        auto *bar = page->findChild<AppBar *>();
        QVERIFY(bar);
        QToolButton *menu = bar->drawerButton() ? bar->drawerButton() : bar->leadingButton();
        auto *drawerHost = page->findChild<DrawerHost *>();
        QVERIFY2(drawerHost && menu, "the cook list carries no drawer");
        host->click(menu);
        QTRY_VERIFY(drawerHost->isOpen());
        drawerHost->close();
        QTRY_VERIFY(!drawerHost->isOpen());
        settle();

        auto ctrl = Registry::put<CustomerController>();
        auto *submit = child<FilledButton>(page, "submitCooks");
        auto *spinner = child<QWidget>(submit, "submitCooksSpinner");
        QVERIFY(!spinner->isVisible());
        QCOMPARE(submit->text(), QString("SUBMIT"));
        host->click(submit);
        QTRY_VERIFY(ctrl->isSubmitting());
        QVERIFY(spinner->isVisible());
        QCOMPARE(submit->text(), QString());
        // A second SUBMIT while the cooks are on their way sends nothing and leaves the spinner.
        page->submit();
        QVERIFY(ctrl->isSubmitting());
        QVERIFY(spinner->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!ctrl->isSubmitting(), 10000);
        QVERIFY(!spinner->isVisible());
        QCOMPARE(submit->text(), QString("SUBMIT"));
        QCOMPARE(f.svc.count(f.path("updatecooklist")), 1);
    }
};

#include "support/test_env.h"
ZESTIVA_TEST_MAIN(TestEventToolPages)
#include "tst_event_tool_pages.moc"
