// The words the user reads where a write fails, a list load is refused, an input is missing,
// and on a few titles, labels and suggested file names: each case is driven for real (the
// controller against the fake service, the screen built on the offscreen platform) and what it
// shows is compared with the words it must show.

#include "services/request.h"
#include "controllers/documents/custo_menucard_controller.h"
#include "controllers/customer/customer_controller.h"
#include "controllers/masters/cook_egency_controller.h"
#include "controllers/masters/labour_controller.h"
#include "controllers/masters/costmaster_controller.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/registry.h"
#include "platform/store.h"
#include "platform/translator.h"
#include "support/signed_in.h"
#include "views/pages/Customer/CustoEvent/menu_card_dialog.h"
#include "views/pages/Estimate/ls_custoestimate.h"
#include "views/pages/Estimate/custoestimate_list.h"
#include "views/pages/Expanse/expense_pages.h"
#include "views/themes/app_bar.h"
#include "views/widget/global_text_field.h"

#include <QComboBox>
#include <QCoroTask>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>

using namespace zestiva;
using namespace zestiva::test;

// Each row of texts_data names a case and the strings it must show, and texts looks that name up
// in a map of closures and runs the one it finds. Qt Test calls init and cleanup around every row,
// so each case gets its own start and stop of the signed-in fixture `f`. The closures drive a
// controller, a dialog or a page through the helpers above the slots and hand back a plain list of
// strings, so one comparison serves all of them.
class TestMessageTexts : public QObject {
    Q_OBJECT

    SignedIn f;

    // The whole list is returned, not just the last entry, so a second, unexpected dialog makes a
    // row fail as surely as a wrong word.
    QStringList failures() const { return f.notices().notWell(); }

    // A master's write against one canned answer: the failure dialogs it showed.
    template <typename C>
    QStringList write(const QString &address, const CannedAnswer &answer, std::function<QCoro::Task<bool>(C &)> call) {
        // Held in a shared pointer for the whole function, so the controller outlives the
        // coroutine that waitFor runs on it.
        auto c = std::make_shared<C>();
        c->nameEng = "Shiv Shakti";
        c->contact = "9825011111";
        // The answer is registered before the call starts, since the request goes out while the
        // call runs.
        f.svc.on(f.path(address), answer);
        // waitFor spins an event loop until the task ends, so the dialogs are read only after the
        // write is over. The bool it yields is dropped: these rows judge the words, not the
        // result.
        QCoro::waitFor(call(*c));
        return failures();
    }

    // The labels of the menu card dialog as `role` sees it on the wide or the narrow page.
    QStringList menuCardLabels(const QString &role, bool wide) {
        // Role and locale are both set before the dialog is constructed, as the expected wording
        // depends on them: the narrow page differs between admin and manager.
        storage().write("role", role);
        Translator::instance().updateLocale("hi", "IN");
        EventCardDocument doc;
        doc.eventId = "57";
        doc.nameEng = "Mehta Family";
        doc.wide = wide;
        MenuCardDialog dialog(nullptr, doc, Registry::put<CustoMenucardcontoller>());
        QStringList labels;
        labels << dialog.findChild<QComboBox *>("cardSizeChoice")->placeholderText();
        // The colour labels of the card's colour code (the Colour / Black & White choice aside).
        const QWidget *colourMode = dialog.findChild<QWidget *>("cardColourChoice");
        // A label counts if it holds the English or the Hindi word, so the row can tell which
        // language was shown. The rows expect three strings in all, so exactly one label may
        // match; another label with either word would lengthen the list and fail them. If
        // cardColourChoice is not found, nothing is excluded.
        for (QLabel *l : dialog.findChildren<QLabel *>())
            if ((l->text().contains("Color") || l->text().contains(QString::fromUtf8("रंग"))) &&
                !(colourMode && colourMode->isAncestorOf(l)))
                labels << l->text();
        labels << dialog.findChild<QPushButton *>("pickColour")->text();
        return labels;
    }

    // The page receives the customer's name in three scripts, and the title read back shows which
    // of them, if any, the current language selects.
    QString expenseTitle(const QString &language) {
        Translator::instance().updateLocale(language, "IN");
        auto *page = new custoEvtLspayment("57", "Mehta Family", QString::fromUtf8("મહેતા પરિવાર"),
                                           QString::fromUtf8("मेहता परिवार"));
        Navigator::instance().push(page);
        // Builds the page's content at once, so the app bar can be looked up without waiting for
        // the page to be shown.
        page->ensureBuilt();
        return page->findChild<AppBar *>()->title();
    }

    QStringList taxLabels(bool wide) {
        // The cast gives the two branches a common type; two unrelated derived pointers would not
        // compile in one conditional expression.
        EstimatePage *page = wide ? static_cast<EstimatePage *>(new LsCustoestimate("3", "Mehta Family"))
                                  : new CustoestimateList("3", "Mehta Family");
        Navigator::instance().push(page);
        page->ensureBuilt();
        page->openPdfDialog();
        // The field is sought in the topmost dialog, so openPdfDialog must have run and nothing
        // may have opened over it.
        auto *field = Navigator::instance().topDialog()->findChild<GlobalTextField *>("igstField");
        return {field->labelText(), field->hintText()};
    }

private slots:
    void init() { f.start(); }
    void cleanup() {
        // The translator is one shared instance, so a Hindi row would otherwise leave its language
        // set for the row that follows.
        Translator::instance().clearLocale();
        f.stop();
    }

    // The first string of a row is its display name and the `which` column is the key into the map
    // in texts. The two may differ, as in the Hindi rows, but `which` must match a key exactly.
    void texts_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("shown");
        const QString wrong = "Some detail method wrong";
        QTest::newRow("cook add refused") << "cook add refused" << QStringList{wrong};
        // The answer is the same refusal as for the add above, yet the words differ: each
        // operation has its own.
        QTest::newRow("cook update refused") << "cook update refused" << QStringList{"Please try again"};
        // The masters' lists are not served here, so a read-back fails too.
        QTest::newRow("cook delete unreadable")
            << "cook delete unreadable" << QStringList{QString::fromLatin1(kStillUnknownText)};
        // A titled notice is compared as title and body joined by a line break, here "Error" and
        // then the default body.
        QTest::newRow("cook list refused") << "cook list refused" << QStringList{"Error\nSomething went wrong"};
        // When the refusal carries a message, that message takes the place of the default body.
        QTest::newRow("cook list refused, message") << "cook list refused, message" << QStringList{"Error\nNo agency"};
        // Both strings are expected empty although the record does name its creator: without
        // created_at, the creator stays blank as well.
        QTest::newRow("cook without created_at") << "cook without created_at" << QStringList{"", ""};
        // A 201 counts as a failure here even though its body says status true, and it gets other
        // words than a 200 with status false.
        QTest::newRow("labour add 201") << "labour add 201" << QStringList{wrong};
        QTest::newRow("labour add refused") << "labour add refused" << QStringList{"Please try again"};
        QTest::newRow("labour update 201") << "labour update 201" << QStringList{wrong};
        // A write lost after it was sent, or answered unreadably: its outcome is unknown, whatever
        // the operation's own words.
        QTest::newRow("labour delete dropped")
            << "labour delete dropped" << QStringList{QString::fromLatin1(kStillUnknownText)};
        QTest::newRow("cost add dropped") << "cost add dropped" << QStringList{QString::fromLatin1(kStillUnknownText)};
        QTest::newRow("cost update unreadable")
            << "cost update unreadable" << QStringList{QString::fromLatin1(kStillUnknownText)};
        QTest::newRow("cost update refused") << "cost update refused" << QStringList{"Please try again"};
        QTest::newRow("event type typed, not picked (Hindi)")
            << "event type not picked" << QStringList{QString::fromUtf8("कृपया एक इवेंट चुनें")};
        // Of the three menu card rows, all run in Hindi, this is the one whose colour label is
        // expected in Hindi; the other two expect the English text.
        QTest::newRow("menu card, admin, narrow (Hindi)")
            << "menu card admin narrow"
            << QStringList{"Select Size", QString::fromUtf8("रंग कोड चुनें"), "Pick Color (Click here)"};
        QTest::newRow("menu card, admin, wide (Hindi)")
            << "menu card admin wide" << QStringList{"Select Size", "Choose Color Code", "Pick Color (Click here)"};
        QTest::newRow("menu card, manager, narrow (Hindi)")
            << "menu card manager narrow" << QStringList{"Select Size", "Choose Color Code", "Pick Color (Click here)"};
        QTest::newRow("card names, admin")
            << "card names admin" << QStringList{"Menu_Card( Mehta Family ).pdf", "Table_card( Mehta Family ).pdf"};
        // For a manager both cards get the same suggested name, with neither the card's title nor
        // the customer in it.
        QTest::newRow("card names, manager") << "card names manager" << QStringList{"sample.pdf", "sample.pdf"};
        QTest::newRow("expense title, English") << "expense title en" << QStringList{"Expanse(Mehta Family)"};
        // "mr" matches none of the three languages the page has a name for, and the title is then
        // expected to be empty, not to fall back to English.
        QTest::newRow("expense title, a fourth language") << "expense title mr" << QStringList{""};
        // The two pages word the same field differently, so each layout has its own row, giving
        // the label first and the hint second.
        QTest::newRow("estimate taxes, wide") << "taxes wide" << QStringList{"LGST(%)", "Enter LGST(%)"};
        QTest::newRow("estimate taxes, narrow") << "taxes narrow" << QStringList{"IGST(%)", "Enter IGST(%)"};
    }
    void texts() {
        QFETCH(QString, which);
        QFETCH(QStringList, shown);
        // It carries no message, so what appears on screen has to be the controller's own wording.
        const QJsonObject refused{{"status", false}};
        const QJsonObject ok{{"status", true}};
        // The map is rebuilt for every row, but building it runs nothing; only the chosen closure
        // is called. Capturing by reference is sound because that call happens before this
        // function returns.
        const std::map<QString, std::function<QStringList()>> cases{
            {"cook add refused",
             [&] {
                 return write<cookEgencyController>("addcook", FakeService::json(200, refused),
                                                    [](auto &c) { return c.addCook(); });
             }},
            {"cook update refused",
             [&] {
                 return write<cookEgencyController>("updatecook", FakeService::json(200, refused),
                                                    [](auto &c) { return c.updateCook("4"); });
             }},
            {"cook delete unreadable",
             [&] {
                 // The status is 200 but the body is not JSON, so the reply cannot tell whether
                 // the delete took place.
                 return write<cookEgencyController>("deletecook", FakeService::text(200, "<html>"),
                                                    [](auto &c) { return c.deleteCook("4", 0); });
             }},
            {"cook list refused",
             [&] {
                 f.svc.on(f.path("getallcook"), FakeService::json(200, refused));
                 // The temporary shared pointer lives to the end of the full expression, which
                 // includes the wait, so the controller is not destroyed midway through the load.
                 QCoro::waitFor(std::make_shared<cookEgencyController>()->getallcook());
                 return f.notices().texts(Notices::Kind::titled);
             }},
            {"cook list refused, message",
             [&] {
                 f.svc.on(f.path("getallcook"), FakeService::json(200, {{"status", false}, {"message", "No agency"}}));
                 QCoro::waitFor(std::make_shared<cookEgencyController>()->getallcook());
                 return f.notices().texts(Notices::Kind::titled);
             }},
            {"cook without created_at",
             [&] {
                 auto c = std::make_shared<cookEgencyController>();
                 // created_at is left out on purpose while created_by_name is present, which lets
                 // the row check how the one affects the other.
                 const QJsonObject record{{"id", 4},
                                          {"name_eng", "Ramesh"},
                                          {"language", "0"},
                                          {"isdisable", 1},
                                          {"created_by_name", "Asha"}};
                 f.svc.on(f.path("getsinglecook"),
                          FakeService::json(200, {{"status", true}, {"cook", QJsonArray{record}}}));
                 QCoro::waitFor(c->fetchSingalCook("4"));
                 return QStringList{c->createdAt(), c->createdBy()};
             }},
            {"labour add 201",
             [&] {
                 return write<LabourController>("addlabour", FakeService::json(201, ok),
                                                [](auto &c) { return c.addLabour(); });
             }},
            {"labour add refused",
             [&] {
                 return write<LabourController>("addlabour", FakeService::json(200, refused),
                                                [](auto &c) { return c.addLabour(); });
             }},
            {"labour update 201",
             [&] {
                 return write<LabourController>("updatelabour", FakeService::json(201, ok),
                                                [](auto &c) { return c.updateLabour("4"); });
             }},
            {"labour delete dropped",
             [&] {
                 // No reply comes back at all, unlike the unreadable cases, but the expected text
                 // is the same.
                 return write<LabourController>("deletelabour", FakeService::dropped(),
                                                [](auto &c) { return c.deleteLabour("4", 0); });
             }},
            {"cost add dropped",
             [&] {
                 return write<Costmastercontroller>("addcostmaster", FakeService::dropped(),
                                                    [](auto &c) { return c.addcostmaster(); });
             }},
            {"cost update unreadable",
             [&] {
                 return write<Costmastercontroller>("updatecostmaster", FakeService::text(200, "oops"),
                                                    [](auto &c) { return c.updatecostmaster("4"); });
             }},
            {"cost update refused",
             [&] {
                 return write<Costmastercontroller>("updatecostmaster", FakeService::json(200, refused),
                                                    [](auto &c) { return c.updatecostmaster("4"); });
             }},
            {"event type not picked",
             [&] {
                 Translator::instance().updateLocale("hi", "IN");
                 auto c = Registry::put<CustomerController>();
                 c->eventName = "Wedding";  // typed, no entry of the list picked
                 QCoro::waitFor(c->addCustoEvent("1"));
                 // If a request did go out, "sent" is returned in place of the notices, so the
                 // mismatch report says what happened.
                 if (f.svc.count(f.path("addeventlist")) != 0)
                     return QStringList{"sent"};
                 return f.notices().texts(Notices::Kind::notice);
             }},
            {"menu card admin narrow", [&] { return menuCardLabels("admin", false); }},
            {"menu card admin wide", [&] { return menuCardLabels("admin", true); }},
            {"menu card manager narrow", [&] { return menuCardLabels("manager", false); }},
            {"card names admin",
             [&] {
                 // No role is written here, so the case relies on what the fixture's start leaves
                 // in storage, although the row before it wrote "manager".
                 EventCardDocument doc;
                 doc.nameEng = "Mehta Family";
                 return QStringList{cardDocumentName("Menu_Card", doc), cardDocumentName("Table_card", doc)};
             }},
            {"card names manager",
             [&] {
                 // The role is read from storage and not passed in, so it must be written before
                 // the names are asked for.
                 storage().write("role", "manager");
                 EventCardDocument doc;
                 doc.nameEng = "Mehta Family";
                 return QStringList{cardDocumentName("Menu_Card", doc), cardDocumentName("Table_card", doc)};
             }},
            {"expense title en", [&] { return QStringList{expenseTitle("en")}; }},
            {"expense title mr", [&] { return QStringList{expenseTitle("mr")}; }},
            {"taxes wide", [&] { return taxLabels(true); }},
            {"taxes narrow", [&] { return taxLabels(false); }},
        };
        // at() throws for a key the map lacks, so a mistyped `which` stops the test and cannot
        // pass unnoticed. The comparison covers length and order as well as the words.
        QCOMPARE(cases.at(which)(), shown);
    }
};

#include "support/test_env.h"
// The class is declared in a source file and uses Q_OBJECT, so its generated moc code has to be
// included after it, in this same file.
ZESTIVA_TEST_MAIN(TestMessageTexts)
#include "tst_message_texts.moc"
