// The customer pages driven through their widgets against the fake service: the card's
// buttons by role, the list's off-line, empty and card states, the search by the interface
// language, LOAD MORE, a delete whose answer comes while the list reloads, the form that never
// holds another customer's values under an update, and the name fill buttons.

#include "support/text_fit.h"
#include "support/captures.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/customer/grocery_list_controller.h"
#include "controllers/network_status_controller.h"
#include "controllers/translation_controller.h"
#include "drawer/drawer_fixture.h"
#include "platform/global_loader.h"
#include "views/pages/Customer/customer_card.h"
#include "views/pages/Customer/customer_form.h"
#include "views/pages/Customer/customer_list.h"
#include "views/pages/Customer/customer_pdf_dialog.h"
#include "views/pages/Customer/ls_customer.h"
#include "views/pages/Customer/CustoEvent/custo_ls_event.h"
#include "views/pages/Estimate/ls_custoestimate.h"
#include "views/pages/GroceryList/ls_grocery.h"
#include "views/pages/Payment/ls_payment.h"
#include "services/request.h"
#include "views/widget/global_dialogs.h"
#include "views/widget/global_nodata.h"
#include "views/widget/global_text_field.h"
#include "views/widget/record_list_view.h"
#include "views/widget/rounded_card.h"

#include <QJsonArray>

using namespace zestiva;
using namespace zestiva::test;

namespace {

QJsonObject customer(int id, const QString &eng, const QJsonValue &hin, const QJsonValue &oth = QJsonValue::Undefined) {
    QJsonObject o{{"id", id},
                  {"name_eng", eng},
                  {"contact", "98250" + QString::number(10000 + id)},
                  {"mindate", "2025-03-14"},
                  {"maxdate", "2025-04-02"}};
    if (!hin.isUndefined())
        o.insert("name_hin", hin);
    if (!oth.isUndefined())
        o.insert("name_oth", oth);
    return o;
}

QJsonObject page(const QJsonArray &rows, int totalPages = 1) {
    return QJsonObject{{"status", true}, {"customer", rows}, {"total_pages", totalPages}};
}

const QJsonArray kThree{customer(1, "Mehta Family", "मेहता परिवार", "મહેતા પરિવાર"),
                        customer(2, "Shah Traders", QJsonValue::Undefined, "શાહ ટ્રેડર્સ"),
                        customer(3, "Patel Wedding", "पटेल विवाह", "પટેલ લગ્ન")};

QJsonObject single(int id, const QString &eng, const QString &city) {
    return QJsonObject{{"status", true},
                       {"customer", QJsonArray{QJsonObject{{"id", id},
                                                           {"name_eng", eng},
                                                           {"name_hin", eng + " हि"},
                                                           {"name_oth", eng + " ગુ"},
                                                           {"city", city},
                                                           {"contact", "9825011111"},
                                                           {"altcontact", "9825022222"},
                                                           {"created_at", "2024-03-05 10:15:00"},
                                                           {"updated_at", "bad"},
                                                           {"created_by_name", "Asha Mehta"},
                                                           {"deleted_by_name", QJsonValue::Null}}}}};
}

QJsonObject generated(const QString &text) {
    QJsonObject content{{"role", "model"}, {"parts", QJsonArray{QJsonObject{{"text", text}}}}};
    return QJsonObject{{"candidates", QJsonArray{QJsonObject{{"content", content}, {"finishReason", "STOP"}}}}};
}

}  // namespace

class TestCustomerPages : public QObject {
    Q_OBJECT

    ScreenFixture f;
    std::unique_ptr<NoticeCapture> m_notices;

    // Every notice and dialog text shown since the test began, in order.
    QStringList notices() const {
        QStringList out;
        for (const auto &shown : m_notices->shown())
            out << shown.second;
        return out;
    }

    template <typename P = LsCustomer>
    P *open() {
        auto *p = new P();
        Navigator::instance().offAll(p);
        return p;
    }
    // A widget of the screen on top (dialogs aside).
    template <typename W = QWidget>
    W *screen(const QString &name) const {
        QWidget *top = Navigator::instance().topScreen();
        return top ? top->findChild<W *>(name) : nullptr;
    }
    QWidget *card(int id) {
        drainEvents();
        QWidget *screen = Navigator::instance().topScreen();
        return screen ? screen->findChild<QWidget *>(QStringLiteral("customerCard_%1").arg(id)) : nullptr;
    }
    QStringList shownCards() {
        drainEvents();
        QStringList out;
        for (QWidget *w : Navigator::instance().topScreen()->findChildren<QWidget *>())
            if (w->objectName().startsWith("customerCard_") && w->isVisible())
                out << w->objectName().mid(13);
        out.sort();
        return out;
    }
    void type(const char *field, const QString &text) {
        QVERIFY(waitForLoads());
        auto *input = screen<GlobalTextField>(field)->input();
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, text);
    }

private slots:
    void init() {
        f.start();
        m_notices = std::make_unique<NoticeCapture>();
        f.svc.on("/api/getallcustomer", FakeService::json(200, page(kThree)));
        qputenv("ZESTIVA_GENERATIVEKEY", "AIzaTest-key_0123456789abcdefghijklmnop");
        qputenv("ZESTIVA_GENERATIVEURL", f.svc.url(QStringLiteral("/gen/")).toUtf8());
        Registry::remove<CustomerController>();
        Registry::remove<TranslationController>();
    }
    void cleanup() {
        m_notices.reset();
        f.stop();
        qunsetenv("ZESTIVA_GENERATIVEKEY");
        qunsetenv("ZESTIVA_GENERATIVEURL");
    }

    void cardButtonsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QStringList>("buttons");
        const QStringList admin{"editButton",    "pdfButton",     "estimateButton", "groceryButton",
                                "paymentButton", "managerButton", "deleteCustomer"};
        QTest::newRow("admin wide") << "admin" << true << admin;
        QTest::newRow("admin narrow") << "admin" << false << admin;
        QTest::newRow("manager") << "manager" << true
                                 << QStringList{"editButton", "pdfButton", "groceryButton", "managerButton"};
        QTest::newRow("staff") << "staff" << false << QStringList{"pdfButton"};
        QTest::newRow("other role") << "cashier" << true << QStringList{};
    }
    void cardButtonsByRole() {
        QFETCH(QString, role);
        QFETCH(bool, wide);
        QFETCH(QStringList, buttons);
        storage().write("role", role);
        if (wide)
            open<LsCustomer>();
        else
            open<CustomerList>();
        QTRY_VERIFY(card(3));
        QStringList shown;
        for (const char *name : {"editButton", "pdfButton", "estimateButton", "groceryButton", "paymentButton",
                                 "managerButton", "deleteCustomer"})
            if (card(3)->findChild<QWidget *>(name))
                shown << name;
        QCOMPARE(shown, buttons);
        // SUBMIT and the "+" of the form belong to the administrator alone.
        QCOMPARE(bool(screen<QWidget>("submitButton")), role == "admin" && wide);
        QCOMPARE(bool(screen<QWidget>("addCustomerButton")), role == "admin");
        const QString paymentLabel = role == "admin" ? (wide ? "Payment" : "PAYMENT") : QString();
        if (!paymentLabel.isEmpty())
            QCOMPARE(card(3)->findChild<QAbstractButton *>("paymentButton")->text(), paymentLabel);
    }

    // "Pdf" opens the menus' dialog (template, language, colour); "Manager" the language alone.
    void cardOpensDocumentDialogs_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("wide");
        QTest::newRow("english wide") << "en" << true;
        QTest::newRow("gujarati narrow") << "gu" << false;
    }
    void cardOpensDocumentDialogs() {
        QFETCH(QString, language);
        QFETCH(bool, wide);
        Translator::instance().updateLocale(language, language == "en" ? "US" : "IN");
        storage().write("role", "admin");
        storage().write("language", "ગુજરાતી");
        f.root->resize(wide ? 1200 : 420, 760);
        if (wide)
            open<LsCustomer>();
        else
            open<CustomerList>();
        QTRY_VERIFY(card(3));
        click(card(3)->findChild<QWidget *>("pdfButton"));
        QWidget *dialog = Navigator::instance().topDialog();
        QVERIFY(qobject_cast<CustomerPdfDialog *>(dialog));
        for (const char *group : {"templateChoice", "languageChoice", "colourChoice"})
            QVERIFY2(dialog->findChild<QWidget *>(group), group);
        f.shoot(QStringLiteral("customer-pdf-dialog-%1-%2").arg(wide ? "wide" : "narrow", language));
        click(dialog->findChild<QWidget *>("pdfCancel"));
        QTRY_VERIFY(!Navigator::instance().topDialog());
        click(card(3)->findChild<QWidget *>("managerButton"));
        dialog = Navigator::instance().topDialog();
        QCOMPARE(dialog->objectName(), QStringLiteral("managerSheetDialog"));
        QVERIFY(dialog->findChild<QWidget *>("languageChoice") && !dialog->findChild<QWidget *>("templateChoice"));
        f.shoot(QStringLiteral("manager-sheet-dialog-%1-%2").arg(wide ? "wide" : "narrow", language));
        click(dialog->findChild<QWidget *>("pdfCancel"));
        Translator::instance().updateLocale("en", "US");
    }

    void cardLinesShowNAForMissingValues() {
        f.svc.on(
            "/api/getallcustomer",
            FakeService::json(200, page({QJsonObject{{"id", 9}, {"name_eng", "Joshi"}, {"maxdate", "2025-05-01"}}})));
        open();
        QTRY_VERIFY(card(9));
        QCOMPARE(card(9)->findChild<QLabel *>("customerContact")->text(), QStringLiteral("Contact : N/A"));
        QCOMPARE(card(9)->findChild<QLabel *>("customerEvents")->text(), QStringLiteral("Event : N/A  To  2025-05-01"));
    }

    void listStates() {
        auto *p = open();
        QTRY_COMPARE(p->list()->state(), RecordListBase::State::Rows);
        Registry::find<NetworkStatusController>()->isConnected = false;
        QCOMPARE(p->list()->state(), RecordListBase::State::Offline);
        QVERIFY(p->list()->findChild<InternetLost *>());
        Registry::find<NetworkStatusController>()->isConnected = true;
        f.svc.on("/api/getallcustomer", FakeService::json(200, page({})));
        p->list()->refresh();
        QTRY_COMPARE(p->list()->state(), RecordListBase::State::Empty);
        QVERIFY(p->list()->findChild<GlobalNodata *>());
    }

    void searchByInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("english, any case") << "en"
                                           << "SHAH" << QStringList{"2"};
        QTest::newRow("english, no match") << "en"
                                           << "zzz" << QStringList{};
        QTest::newRow("hindi name") << "hi"
                                    << "पटेल" << QStringList{"3"};
        // A row without a Hindi name never matches in Hindi, though its English name would.
        QTest::newRow("hindi ignores english") << "hi"
                                               << "shah" << QStringList{};
        QTest::newRow("gujarati third name") << "gu"
                                             << "શાહ" << QStringList{"2"};
        QTest::newRow("empty text shows all") << "en"
                                              << "" << QStringList{"1", "2", "3"};
    }
    void searchByInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QStringList, cards);
        Translator::instance().updateLocale(language, language == "en" ? "US" : "IN");
        auto *p = open();
        QTRY_VERIFY(card(1));
        p->list()->searchText() = QStringLiteral("x");
        p->list()->searchText() = text;
        QCOMPARE(shownCards(), cards);
        QCOMPARE(p->controller()->customerList.size(), cards.size());
        QCOMPARE(p->controller()->allCustomerList.size(), 3);
        if (cards.isEmpty())
            QCOMPARE(p->list()->state(), RecordListBase::State::Empty);
        Translator::instance().updateLocale("en", "US");
    }

    void loadMoreAppendsTheNextPage() {
        f.svc.handle("/api/getallcustomer", [](const RecordedRequest &r) {
            if (r.form.value("page") == "2")
                return FakeService::json(200, page({customer(4, "Desai Caterers", "देसाई")}, 2), 150);
            return FakeService::json(200, page(kThree, 2));
        });
        auto *p = open();
        QTRY_VERIFY(card(3));
        LoadMoreBar *bar = p->list()->loadMoreBar();
        QTRY_VERIFY(bar->isVisible());
        // A search stays applied to the page loaded next.
        p->list()->searchText() = QStringLiteral("family");
        QCOMPARE(shownCards(), QStringList{"1"});
        click(bar);
        QTRY_VERIFY(bar->isBusy());
        QTRY_COMPARE(p->controller()->allCustomerList.size(), 4);
        QCOMPARE(shownCards(), QStringList{"1"});
        p->list()->searchText() = QString();
        QTRY_VERIFY(card(4));
        QCOMPARE(shownCards(), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(p->controller()->allCustomerList.size(), 4);
        QTRY_VERIFY(!bar->isVisible());  // the last page
        QCOMPARE(f.svc.requests("/api/getallcustomer").last().form.value("page"), QStringLiteral("2"));
    }

    // A further page that fails leaves the pages shown and says so where the list ends, in the
    // service's words, with a way to ask for that page again; the search, meanwhile, is told to
    // look only among the pages loaded.
    void aFailedLaterPageIsToldWhereTheListEnds_data() {
        QTest::addColumn<bool>("wide");
        QTest::newRow("wide page") << true;
        QTest::newRow("narrow page") << false;
    }
    void aFailedLaterPageIsToldWhereTheListEnds() {
        QFETCH(bool, wide);
        // Three pages: the third always fails, the second until told otherwise.
        auto secondFails = std::make_shared<bool>(true);
        f.svc.handle("/api/getallcustomer", [secondFails](const RecordedRequest &r) {
            const QString asked = r.form.value("page");
            if (asked == "1")
                return FakeService::json(200, page(kThree, 3));
            if (asked == "2" && !*secondFails)
                return FakeService::json(200, page({customer(4, "Desai Caterers", "देसाई")}, 3));
            return FakeService::json(500, QJsonObject{{"message", "Customers are being moved"}});
        });
        f.root->resize(wide ? 1200 : 420, 760);
        RecordListBase *list = nullptr;
        std::shared_ptr<CustomerController> ctrl;
        if (wide) {
            auto *p = open<LsCustomer>();
            list = p->list();
            ctrl = p->controller();
        } else {
            auto *p = open<CustomerList>();
            list = p->list();
            ctrl = p->controller();
        }
        QTRY_VERIFY(card(3));
        LoadMoreBar *bar = list->loadMoreBar();
        LoadFailedStrip *strip = list->moreFailedStrip();
        QVERIFY(strip);
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(!strip->isVisible());
        click(bar);
        QTRY_VERIFY(strip->isVisible());
        QCOMPARE(strip->reason(), QStringLiteral("Customers are being moved"));
        QVERIFY(strip->findChild<QLabel *>("loadFailedHolds")->isVisible());
        // The pages loaded stay, and the same page is asked for again.
        QCOMPARE(list->shownPositions().size(), 3);
        QCOMPARE(ctrl->allCustomerList.size(), 3);
        QCOMPARE(ctrl->page(), 1);
        QVERIFY(bar->isVisible());
        QVERIFY(!bar->isBusy());
        // Nothing else tells it: no notice over the page.
        QVERIFY(notices().isEmpty());
        f.shoot(wide ? "customers-wide-later-page-failed" : "customers-narrow-later-page-failed");

        *secondFails = false;
        click(strip->findChild<QAbstractButton *>("loadAgain"));
        QTRY_COMPARE(list->shownPositions().size(), 4);
        QVERIFY(!strip->isVisible());
        QCOMPARE(f.svc.requests("/api/getallcustomer").last().form.value("page"), QStringLiteral("2"));
        QCOMPARE(ctrl->page(), 2);

        // A failure told stays only until the list starts afresh: a first-page load drops it.
        click(bar);
        QTRY_VERIFY(strip->isVisible());
        list->refresh();
        QTRY_VERIFY(!strip->isVisible());
        QTRY_COMPARE(list->shownPositions().size(), 3);
    }

    // On the wide page the LOAD MORE bar runs under the list and the form alike.
    void wideLoadMoreSpansThePage() {
        f.svc.on("/api/getallcustomer", FakeService::json(200, page(kThree, 2)));
        f.root->resize(1200, 760);
        auto *p = open();
        QTRY_VERIFY(card(3));
        LoadMoreBar *bar = p->list()->loadMoreBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY2(bar->width() >= p->width() - 24, qPrintable(QString("%1 of %2").arg(bar->width()).arg(p->width())));
        f.shoot("customers-wide-load-more");
    }

    // The round "+" of the narrow page stays after a change of language and lies below the list,
    // covering none of its cards.
    void narrowAddButtonStaysAndCoversNoCard() {
        f.root->resize(420, 760);
        auto *p = open<CustomerList>();
        QTRY_VERIFY(card(3));
        const auto check = [&] {
            auto *add = screen<QWidget>("addCustomerButton");
            QVERIFY(add);
            QTRY_VERIFY(add->isVisible());
            const QRect button(add->mapTo(p, QPoint()), add->size());
            const QRect list(p->list()->mapTo(p, QPoint()), p->list()->size());
            QVERIFY(!button.intersects(list));
        };
        check();
        Translator::instance().updateLocale("gu", "IN");
        Navigator::instance().rebuildAll();
        QTRY_VERIFY(card(3));
        check();
        f.shoot("customers-narrow-gu-after-switch");
        Translator::instance().updateLocale("en", "US");
    }

    void deleteFindsTheRowByIdDuringAReload() {
        auto *p = open();
        QTRY_VERIFY(card(2));
        f.svc.on("/api/deletecustomer", FakeService::json(200, QJsonObject{{"status", true}}, 300));
        click(card(2)->findChild<QWidget *>("deleteCustomer"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        click(Navigator::instance().topDialog()->findChild<QWidget *>("confirmYes"));
        QCOMPARE(Navigator::instance().dialogCount(), 0);  // the question closes before the answer
        // The list reloads in another order while the delete is out.
        f.svc.on("/api/getallcustomer", FakeService::json(200, page({kThree[2], kThree[1], kThree[0]})));
        p->list()->refresh();
        QTRY_COMPARE(p->controller()->allCustomerList.at(0).value("id").toInt(), 3);
        QTRY_COMPARE(notices(), QStringList{"Deleted Successfully"});
        QCOMPARE(shownCards(), (QStringList{"1", "3"}));
        for (const auto *list : {&p->controller()->customerList, &p->controller()->allCustomerList}) {
            QCOMPARE(list->size(), 2);
            for (const CustomerRecord &r : list->value())
                QVERIFY(r.value("id").toInt() != 2);
        }
        QCOMPARE(f.svc.requests("/api/deletecustomer").first().json.value("customerid").toString(), "2");
        QCOMPARE(f.svc.requests("/api/deletecustomer").first().json.value("userid").toString(), "7");
    }

    void deleteRefusedKeepsTheCard() {
        open();
        QTRY_VERIFY(card(2));
        f.svc.on("/api/deletecustomer", FakeService::json(200, QJsonObject{{"status", false}}));
        click(card(2)->findChild<QWidget *>("deleteCustomer"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        click(Navigator::instance().topDialog()->findChild<QWidget *>("confirmYes"));
        QTRY_COMPARE(notices(), QStringList{"Please try again"});
        QVERIFY(card(2));
    }

    void editFillsTheFormAndUpdatesThatCustomerOnly() {
        auto *p = open();
        QTRY_VERIFY(card(1));
        auto ctrl = p->controller();
        f.svc.on("/api/getsinglecustomer", FakeService::json(200, single(1, "Mehta Family", "Surat")));
        click(card(1)->findChild<QWidget *>("editButton"));
        QCOMPARE(screen<QLabel>("formTitle")->text(), QStringLiteral("Update Customer"));
        QTRY_COMPARE(ctrl->city(), QStringLiteral("Surat"));
        QCOMPARE(screen<GlobalTextField>("cityField")->input()->text(), QStringLiteral("Surat"));
        QCOMPARE(screen<QLabel>("createdAtRow")->text(), QStringLiteral("Created at : 05-03-2024"));
        QCOMPARE(screen<QLabel>("updatedAtRow")->text(), QStringLiteral("Updated at : 14-03-2025"));
        QCOMPARE(screen<QLabel>("deletedByRow")->text(), QStringLiteral("Deleted by : N/A"));
        QCOMPARE(ctrl->altContact(), QStringLiteral("9825022222"));

        // Customer 2's record fails to load: the form drops customer 1's values, and SUBMIT
        // sends nothing under customer 2's id.
        f.svc.on("/api/getsinglecustomer", FakeService::json(404, QJsonObject{}));
        click(card(2)->findChild<QWidget *>("editButton"));
        QTRY_COMPARE(ctrl->city(), QString());
        QCOMPARE(ctrl->nameEng(), QString());
        type("nameEngField", "Typed");
        click(screen<QWidget>("submitButton"));
        QTRY_COMPARE(notices(), QStringList{"Please try again"});
        QCOMPARE(f.svc.count("/api/updatecustomer"), 0);
        // The failed load's dialog holds the keyboard until it is closed.
        QTRY_VERIFY(Navigator::instance().routeNames().contains("errorDialog"));
        QWidget *ok = QApplication::focusWidget();
        QVERIFY(ok && ok->objectName() == QLatin1String("dialogButton"));
        click(ok);
        QTRY_VERIFY(!Navigator::instance().routeNames().contains("errorDialog"));

        // Customer 1 again: the update carries its id and the values shown.
        f.svc.on("/api/getsinglecustomer", FakeService::json(200, single(1, "Mehta Family", "Surat")));
        f.svc.on("/api/updatecustomer", FakeService::json(200, QJsonObject{{"status", true}}));
        click(card(1)->findChild<QWidget *>("editButton"));
        QTRY_COMPARE(ctrl->loadedCustomerId(), QStringLiteral("1"));
        type("cityField", "Vadodara");
        click(screen<QWidget>("submitButton"));
        QTRY_COMPARE(f.svc.count("/api/updatecustomer"), 1);
        const QJsonObject sent = f.svc.requests("/api/updatecustomer").first().json;
        QCOMPARE(sent.value("customerid").toString(), "1");
        QCOMPARE(sent.value("city").toString(), "Vadodara");
        QCOMPARE(sent.value("altcontact").toString(), "9825022222");
        QTRY_VERIFY(notices().contains("Updated Successfully"));

        // "+" empties the fields and shows "Add Customer"; the audit rows stay.
        click(screen<QWidget>("addCustomerButton"));
        QCOMPARE(screen<QLabel>("formTitle")->text(), QStringLiteral("Add Customer"));
        QCOMPARE(ctrl->nameEng(), QString());
        QCOMPARE(screen<QLabel>("createdAtRow")->text(), QStringLiteral("Created at : 05-03-2024"));
    }

    // An add from a filtered list ends on a list that matches its search box: the new page's
    // box is empty, so every customer shows, the new one among them.
    void anAddFromAFilteredListShowsWhatTheBoxHolds() {
        f.svc.on("/api/addcustomer", FakeService::json(200, QJsonObject{{"status", true}}));
        auto *p = open();
        QTRY_VERIFY(card(1));
        p->list()->searchText() = QStringLiteral("Shah");
        QCOMPARE(shownCards(), QStringList{"2"});
        QJsonArray four = kThree;
        four.prepend(customer(4, "Keyboard Caterers", QJsonValue::Undefined));
        f.svc.on("/api/getallcustomer", FakeService::json(200, page(four)));
        type("nameEngField", "Keyboard Caterers");
        type("contactField", "9825010004");
        click(screen<QWidget>("submitButton"));
        QTRY_COMPARE(f.svc.count("/api/addcustomer"), 1);
        QTRY_COMPARE(Navigator::instance().routeNames(), (QStringList{"CustomerList", "showSuccessDialog"}));
        auto *list = Navigator::instance().topScreen()->findChild<RecordListBase *>("customerList");
        QVERIFY(list);
        QCOMPARE(list->searchText()(), QString());
        QTRY_COMPARE(Registry::find<CustomerController>()->customerList.size(), 4);
        QTRY_VERIFY(card(4));  // the new one, at the top
        QVERIFY(card(1));
    }

    // An add's outcome is seen on the list it moves to: the success dialog (with "found saved"
    // when the answer was lost and the read-back found the customer) stays open above the list.
    void anAddsOutcomeIsSeenOnTheList_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("status");  // the add's answer: 200, or a gateway's 502
        QTest::newRow("wide page, answered") << true << 200;
        QTest::newRow("narrow form, answered") << false << 200;
        QTest::newRow("wide page, answer lost, found saved") << true << 502;
        QTest::newRow("narrow form, answer lost, found saved") << false << 502;
    }
    void anAddsOutcomeIsSeenOnTheList() {
        QFETCH(bool, wide);
        QFETCH(int, status);
        f.svc.on("/api/addcustomer", FakeService::json(status, QJsonObject{{"status", status == 200}}));
        // The service holds the new customer once the add reached it.
        QJsonArray four = kThree;
        four.prepend(customer(4, "Keyboard Caterers", QJsonValue::Undefined));
        f.svc.handle("/api/getallcustomer", [this, four](const RecordedRequest &) {
            return FakeService::json(200, page(f.svc.count("/api/addcustomer") > 0 ? four : kThree));
        });
        if (wide) {
            open();
            QTRY_VERIFY(card(1));
        } else {
            open<CustomerList>();
            QTRY_VERIFY(card(1));
            click(screen<QWidget>("addCustomerButton"));
            QTRY_VERIFY(dynamic_cast<CustomerForm *>(Navigator::instance().topScreen()));
        }
        type("nameEngField", "Keyboard Caterers");
        type("contactField", "9825010004");
        click(screen<QWidget>("submitButton"));
        QTRY_COMPARE(f.svc.count("/api/addcustomer"), 1);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().routeNames(),
                                  (QStringList{"CustomerList", "showSuccessDialog"}), 10000);
        QTRY_VERIFY(card(4));
        auto *dialog = qobject_cast<DialogFrame *>(Navigator::instance().topDialog());
        QVERIFY(dialog && dialog->isVisible());
        QStringList told{"added Successfully"};
        if (status != 200)
            told.prepend(QString::fromUtf8(kFoundSavedText));
        QCOMPARE(dialog->message().split("\n\n"), told);
        f.shoot(QStringLiteral("customer_add_outcome_%1_%2").arg(wide ? "wide" : "narrow").arg(status));
        // Its "ok" closes it; the list stays.
        click(dialog->findChild<QWidget *>("dialogButton"));
        QTRY_COMPARE(Navigator::instance().routeNames(), QStringList{"CustomerList"});
        QCOMPARE(f.svc.count("/api/addcustomer"), 1);
    }

    void submitChecksTheNameAndContactTakesTenDigits() {
        open();
        QTRY_VERIFY(card(1));
        click(screen<QWidget>("submitButton"));
        QTRY_VERIFY(notices().contains("Please Enter Customer Name"));
        QCOMPARE(f.svc.count("/api/addcustomer"), 0);
        type("contactField", "98ab2501234567");
        QCOMPARE(Registry::find<CustomerController>()->contact(), QStringLiteral("9825012345"));
    }

    void fillButtons_data() {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("success") << "success";
        QTest::newRow("failure") << "failure";
        QTest::newRow("pending at submit") << "pending";
    }
    void fillButtons() {
        QFETCH(QString, outcome);
        const QString path = "/gen/models/gemini-2.5-flash-lite:generateContent";
        if (outcome == "failure")
            f.svc.on(path, FakeService::json(500, QJsonObject{{"error", "down"}}));
        else
            f.svc.on(path, FakeService::json(200, generated("मेहता"), outcome == "pending" ? 400 : 0));
        f.svc.on("/api/addcustomer", FakeService::json(200, QJsonObject{{"status", true}}));
        open();
        QTRY_VERIFY(card(1));
        auto ctrl = Registry::find<CustomerController>();
        type("nameEngField", "Mehta");
        type("nameHinField", "typed");
        // Only the left button fills: a right click starts nothing.
        QWidget *fill = screen<QWidget>("nameHinFieldFill");
        QTest::mouseClick(fill, Qt::RightButton, {}, fill->rect().center());
        // A short wait for the request that would show the fault.
        QVERIFY(!QTest::qWaitFor([&] { return f.svc.count(path) > 0; }, 50));
        QVERIFY(!Registry::find<TranslationController>()->isPending(ctrl->nameHin));
        click(fill);
        auto *status = screen<QLabel>("nameHinFieldStatus");
        QTRY_COMPARE(status->text(), QStringLiteral("Transliterating..."));
        // The field never shows a status text.
        QCOMPARE(ctrl->nameHin(), QStringLiteral("typed"));
        if (outcome == "pending") {
            click(screen<QWidget>("submitButton"));
            // SUBMIT waits for the fill (answered after 400 ms): nothing is sent meanwhile.
            QVERIFY(!QTest::qWaitFor([this] { return f.svc.count("/api/addcustomer") > 0; }, 100));
            QVERIFY(Registry::find<TranslationController>()->isPending(ctrl->nameHin));
            QTRY_COMPARE(f.svc.count("/api/addcustomer"), 1);
            QCOMPARE(f.svc.requests("/api/addcustomer").first().json.value("name_hin").toString(),
                     QStringLiteral("मेहता"));
            // An added customer leads to the narrow list, its notice above it.
            QTRY_COMPARE(Navigator::instance().routeNames(), (QStringList{"CustomerList", "showSuccessDialog"}));
            return;
        }
        QTRY_VERIFY(!Registry::find<TranslationController>()->isPending(ctrl->nameHin));
        if (outcome == "success") {
            QCOMPARE(ctrl->nameHin(), QStringLiteral("मेहता"));
            QVERIFY(status->isHidden());
        } else {
            QCOMPARE(ctrl->nameHin(), QStringLiteral("typed"));
            QVERIFY(status->text().startsWith("Error"));
        }
        QCOMPARE(screen<GlobalTextField>("nameHinField")->input()->text(), ctrl->nameHin());
    }

    void cardTapOpensTheEventsPage() {
        f.svc.on("/api/getalleventlist",
                 FakeService::json(200, QJsonObject{{"status", true}, {"eventlist", QJsonArray{}}}));
        open();
        QTRY_VERIFY(card(3));
        QWidget *c = card(3);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, RoundedCard::kShadowRoom + 2));
        QTRY_VERIFY(dynamic_cast<custoLsEvent *>(Navigator::instance().topScreen()));
        auto *events = dynamic_cast<custoLsEvent *>(Navigator::instance().topScreen());
        QCOMPARE(events->customerId, QStringLiteral("3"));
        QCOMPARE(events->eventId, QString());
        QCOMPARE(events->nameOth, QStringLiteral("પટેલ લગ્ન"));
        QCOMPARE(f.svc.requests("/api/getalleventlist").first().json.value("customerid").toString(), "3");
    }

    // A search shows the cards of the first rows for the customers found: the card that showed
    // Mehta Family shows Shah Traders, and its tap and its Edit act on Shah Traders.
    void aCardShownForAnotherCustomerActsOnIt() {
        f.svc.on("/api/getalleventlist",
                 FakeService::json(200, QJsonObject{{"status", true}, {"eventlist", QJsonArray{}}}));
        f.svc.on("/api/getsinglecustomer", FakeService::json(200, single(2, "Shah Traders", "Rajkot")));
        auto *p = open();
        QTRY_VERIFY(card(1));
        QPointer<QWidget> first = card(1);
        p->list()->searchText() = QStringLiteral("shah");
        QCOMPARE(shownCards(), QStringList{"2"});
        QCOMPARE(card(2), first.data());
        QVERIFY(!card(1));
        QCOMPARE(first->findChild<QLabel *>("customerName")->text(), QStringLiteral("Name : Shah Traders"));
        QCOMPARE(first->findChild<QLabel *>("customerContact")->text(), QStringLiteral("Contact : 9825010002"));
        click(first->findChild<QWidget *>("editButton"));
        QTRY_COMPARE(p->controller()->loadedCustomerId(), QStringLiteral("2"));
        QCOMPARE(f.svc.requests("/api/getsinglecustomer").first().json.value("customerid").toString(), "2");
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() / 2, RoundedCard::kShadowRoom + 2));
        QTRY_VERIFY(dynamic_cast<custoLsEvent *>(Navigator::instance().topScreen()));
        auto *events = dynamic_cast<custoLsEvent *>(Navigator::instance().topScreen());
        QCOMPARE(events->customerId, QStringLiteral("2"));
        QCOMPARE(events->nameOth, QStringLiteral("શાહ ટ્રેડર્સ"));
    }

    // A card tap opens the customer's events page, whose add form empties the event form: the
    // customer form keeps what it held. An edited customer stays loaded (SUBMIT updates it with
    // its own values), a customer being typed into "Add Customer" stays typed.
    void cardTapKeepsTheCustomerForm_data() {
        QTest::addColumn<bool>("editing");
        QTest::newRow("a loaded customer") << true;
        QTest::newRow("a customer being added") << false;
    }
    void cardTapKeepsTheCustomerForm() {
        QFETCH(bool, editing);
        // The card's load finds no event, the page's own finds one (so that its arrival shows).
        f.svc.handle("/api/getalleventlist", [this](const RecordedRequest &) {
            QJsonArray rows;
            if (f.svc.count("/api/getalleventlist") > 1)
                rows.append(QJsonObject{{"id", 9}, {"event_name_eng", "Wedding Reception"}});
            return FakeService::json(200, QJsonObject{{"status", true}, {"eventlist", rows}});
        });
        f.svc.on("/api/getsinglecustomer", FakeService::json(200, single(1, "Mehta Family", "Surat")));
        f.svc.on("/api/updatecustomer", FakeService::json(200, QJsonObject{{"status", true}}));
        f.svc.on("/api/addcustomer", FakeService::json(200, QJsonObject{{"status", true}}));
        auto *p = open();
        QTRY_VERIFY(card(1));
        auto ctrl = p->controller();
        if (editing) {
            click(card(1)->findChild<QWidget *>("editButton"));
            QTRY_COMPARE(ctrl->loadedCustomerId(), QStringLiteral("1"));
        } else {
            type("nameEngField", "Desai Caterers");
            type("cityField", "Anand");
            QTRY_COMPARE(ctrl->nameEng(), QStringLiteral("Desai Caterers"));
            QTRY_COMPARE(ctrl->city(), QStringLiteral("Anand"));
        }
        QWidget *c = card(2);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, RoundedCard::kShadowRoom + 2));
        QTRY_VERIFY(dynamic_cast<custoLsEvent *>(Navigator::instance().topScreen()));
        // The card's load and the page's own, which has arrived.
        QTRY_COMPARE(ctrl->customerEvents.size(), 1);
        QCOMPARE(f.svc.count("/api/getalleventlist"), 2);
        Navigator::instance().back();
        QTRY_VERIFY(dynamic_cast<LsCustomer *>(Navigator::instance().topScreen()));

        QCOMPARE(screen<QLabel>("formTitle")->text(),
                 editing ? QStringLiteral("Update Customer") : QStringLiteral("Add Customer"));
        QCOMPARE(screen<GlobalTextField>("nameEngField")->input()->text(), editing ? "Mehta Family" : "Desai Caterers");
        QCOMPARE(screen<GlobalTextField>("cityField")->input()->text(), editing ? "Surat" : "Anand");
        click(screen<QWidget>("submitButton"));
        if (editing) {
            QTRY_COMPARE(f.svc.count("/api/updatecustomer"), 1);
            const QJsonObject sent = f.svc.requests("/api/updatecustomer").first().json;
            QCOMPARE(sent.value("customerid").toString(), "1");
            QCOMPARE(sent.value("name_eng").toString(), "Mehta Family");
            QCOMPARE(sent.value("city").toString(), "Surat");
            QCOMPARE(sent.value("contact").toString(), "9825011111");
            // The submit ends with its notice; nothing of it is left to arrive in the next test.
            QTRY_VERIFY(notices().contains(QStringLiteral("Updated Successfully")));
        } else {
            QTRY_COMPARE(f.svc.count("/api/addcustomer"), 1);
            QCOMPARE(f.svc.requests("/api/addcustomer").first().json.value("name_eng").toString(), "Desai Caterers");
            QCOMPARE(f.svc.count("/api/updatecustomer"), 0);
            QTRY_COMPARE(Navigator::instance().routeNames().first(), QStringLiteral("CustomerList"));
        }
    }

    // "Grocery" shows only this customer's lists: the lists held before go at once, this
    // customer's load is asked for, and the wide page opens once it answered.
    void groceryShowsOnlyThatCustomersLists() {
        storage().write("role", "admin");
        const auto lists = [](int id, const QString &name) {
            return QJsonObject{{"success", true}, {"data", QJsonArray{QJsonObject{{"id", id}, {"name", name}}}}};
        };
        f.svc.on("/api/getallgrocerylist", FakeService::json(200, lists(71, "Customer 1 list")));
        open();
        QTRY_VERIFY(card(1));
        QTest::mouseClick(card(1)->findChild<QAbstractButton *>("groceryButton"), Qt::LeftButton);
        QTRY_VERIFY(dynamic_cast<LsGrocery *>(Navigator::instance().topScreen()));
        auto grocery = Registry::find<Grocerylistcontroller>();
        QCOMPARE(grocery->groceryLists.size(), 1);  // loaded before the page opened
        Navigator::instance().back();
        QTRY_VERIFY(card(3));

        f.svc.on("/api/getallgrocerylist", FakeService::json(200, lists(93, "Customer 3 list"), 300));
        QTest::mouseClick(card(3)->findChild<QAbstractButton *>("groceryButton"), Qt::LeftButton);
        QVERIFY(grocery->groceryLists.isEmpty());  // customer 1's lists are gone at once
        QVERIFY(dynamic_cast<LsCustomer *>(Navigator::instance().topScreen()));  // the page waits
        QTRY_VERIFY(dynamic_cast<LsGrocery *>(Navigator::instance().topScreen()));
        QCOMPARE(f.svc.requests("/api/getallgrocerylist").last().form.value("cusid"), "3");
        QCOMPARE(grocery->groceryLists.size(), 1);
        QCOMPARE(grocery->groceryLists.at(0).id, std::optional<qint64>(93));
    }

    // "Estimate" opens its page once the customer's lines answered; "Payment" opens at once while
    // the payments load behind it.
    void estimateAndPaymentOpenTheirPagesWithTheirLoads() {
        storage().write("role", "admin");
        f.svc.on("/api/getsingleestimate",
                 FakeService::json(200, QJsonObject{{"status", true}, {"data", QJsonArray{}}}));
        f.svc.on("/api/getallpayment", FakeService::json(200, QJsonObject{{"status", true}, {"data", QJsonArray{}}}));
        open();
        QTRY_VERIFY(card(3));
        QTest::mouseClick(card(3)->findChild<QAbstractButton *>("estimateButton"), Qt::LeftButton);
        QTRY_VERIFY(dynamic_cast<LsCustoestimate *>(Navigator::instance().topScreen()));
        QCOMPARE(f.svc.requests("/api/getsingleestimate").size(), 1);
        QCOMPARE(f.svc.requests("/api/getsingleestimate").first().form.value("cusid"), "3");
        Navigator::instance().back();
        QTRY_VERIFY(card(3));
        QTest::mouseClick(card(3)->findChild<QAbstractButton *>("paymentButton"), Qt::LeftButton);
        QTRY_VERIFY(dynamic_cast<LsPayment *>(Navigator::instance().topScreen()));
        QTRY_COMPARE(f.svc.requests("/api/getallpayment").size(), 1);
    }

    void narrowEditOpensTheFormOnlyOnItsRecord() {
        open<CustomerList>();
        QTRY_VERIFY(card(1));
        f.svc.on("/api/getsinglecustomer", FakeService::json(404, QJsonObject{}));
        click(card(1)->findChild<QWidget *>("editButton"));
        QTRY_COMPARE(notices(), QStringList{"Please try again"});
        QCOMPARE(Navigator::instance().routeNames(), QStringList{"CustomerList"});
        f.svc.on("/api/getsinglecustomer", FakeService::json(200, single(1, "Mehta Family", "Surat")));
        click(card(1)->findChild<QWidget *>("editButton"));
        QTRY_VERIFY(dynamic_cast<CustomerForm *>(Navigator::instance().topScreen()));
        auto *form = dynamic_cast<CustomerForm *>(Navigator::instance().topScreen());
        QCOMPARE(form->customerId, QStringLiteral("1"));
        QVERIFY(!form->isAdd);
        QVERIFY(screen<GlobalTextField>("altContactField"));
        QCOMPARE(screen<GlobalTextField>("cityField")->input()->text(), QStringLiteral("Surat"));
    }

    void screenshots_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "en";
        QTest::newRow("gujarati") << "gu";
    }
    void screenshots() {
        QFETCH(QString, language);
        Translator::instance().updateLocale(language, language == "en" ? "US" : "IN");
        const bool gu = language == "gu";
        f.root->resize(1200, 760);
        open();
        QTRY_VERIFY(card(3));
        f.shoot("customers-wide-" + language);
        f.checkShown({gu ? "ગ્રાહક" : "CUSTOMER", gu ? "નામ : મહેતા પરિવાર" : "Name : Mehta Family",
                      gu ? "ગ્રાહક ઉમેરો" : "Add Customer"});
        // The wide page in a window of 400 x 800: words end with "…" where they are cut, and no
        // two labels lie over each other.
        f.root->resize(400, 800);
        QTRY_VERIFY(card(3));
        f.shoot("customers-wide-at-400-" + language);
        const QStringList problems = cutOrOverlappingWords(f.root.get()) + clippedWidgets(f.root.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        f.root->resize(420, 760);
        open<CustomerList>();
        QTRY_VERIFY(card(3));
        f.shoot("customers-narrow-" + language);
        f.checkShown({gu ? "નામ : પટેલ લગ્ન" : "Name : Patel Wedding", gu ? "મેનેજર" : "Manager"});
        Navigator::instance().push(new CustomerForm("Mehta Family", "મહેતા પરિવાર", "मेहता परिवार", "1", false));
        f.shoot("customer-form-narrow-" + language);
        f.checkShown({gu ? "મહેતા પરિવાર" : "Mehta Family", gu ? "સબમિટ કરો" : "SUBMIT"});
        Translator::instance().updateLocale("en", "US");
    }
};

ZESTIVA_TEST_MAIN(TestCustomerPages)
#include "tst_customer_pages.moc"
