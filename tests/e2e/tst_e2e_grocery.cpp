// The grocery walk through the real application against the real stand-in: after the demo
// sign-in, a customer's grocery list is made, two events are ticked (one with Dairy at 50 %), the
// list worked out by the service is viewed, a quantity is changed and saved, and the sheet is
// printed in Gujarati through the real browser; the PDF's text carries the saved quantity.

#include "app.h"
#include "model/grocery_list.h"
#include "pdf/pdf_tools.h"
#include "support/scripted_desktop.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "controllers/route_names.h"
#include "services/api_service.h"
#include "services/dio_client.h"
#include "support/standin_http.h"
#include "platform/translator.h"
#include "support/e2e_walk.h"
#include "support/test_env.h"
#include "views/widget/expand_tile.h"
#include "views/widget/global_radio_button.h"
#include "views/widget/generate_pdf.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QTest>

using namespace zestiva;
using namespace zestiva::test;

// Drives the grocery screens by widget name and checks each save by the dialog it raises. The
// customer, its two events and their menus are made first through direct service calls, and the
// ids those calls yield are kept in members, because the screens' object names are built from
// them. The steps build on one another: the percentage saved on the events page decides the
// quantities on the next one, and the quantity saved there is what the PDF must show. Helpers that
// look something up give null or empty text until it appears, so the retrying checks can poll
// them.
class TestE2eGrocery : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test, and init() again before each test.
    void initTestCase() { m_stage.start(); }
    void init() { m_stage.prepare(); }

    void pickTwoEventsChangeAQuantitySaveAndPrintInGujarati() {
        MyApp root;
        QVERIFY(walk::signInWithDemo(root, QSize(1000, 700)));
        // The walk goes on only when this store entry is filled, which may be later than the
        // sign-in call returns.
        QTRY_VERIFY_WITH_TIMEOUT(!storage().readText("middleimage").isEmpty(), 10000);

        // The customer and its two events with their menus, as the customer pages would make them.
        const QString cus = makeCustomerWithEvents();

        // Its grocery lists through its card on the customer page.
        QWidget *customer = walk::customerCard(cus);
        QVERIFY2(customer, "the new customer's card did not show");
        walk::press(customer->findChild<QWidget *>("groceryButton"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().topScreen()->objectName(), QString("LsGrocery"), 10000);
        QWidget *lists = Navigator::instance().topScreen();
        type(lists->findChild<QWidget *>("groceryName")->findChild<QLineEdit *>(), "Wedding groceries");
        walk::click(lists->findChild<QWidget *>("submitButton"));
        // The new row is awaited while the result dialog may still lie above it, so the list has
        // been refreshed before the dialog is closed.
        QTRY_VERIFY_WITH_TIMEOUT(cardOf(lists, "listRow_"), 10000);
        // The write says that it succeeded; its "ok" closes the dialog.
        QTRY_VERIFY(Navigator::instance().topDialog());
        QCOMPARE(Navigator::instance().topDialog()->objectName(), QString("showSuccessDialog"));
        walk::click(Navigator::instance().topDialog()->findChild<QWidget *>("dialogButton"));
        QTRY_COMPARE(Navigator::instance().dialogCount(), 0);
        // Looked up again rather than kept from the wait above, as the list may have been rebuilt
        // since.
        QWidget *row = cardOf(lists, "listRow_");
        walk::click(row, QPoint(30, row->height() / 2));

        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().topScreen()->objectName(), QString("LsCustoGroceryList"),
                                  10000);
        QWidget *events = Navigator::instance().topScreen();
        // The tick boxes carry the event ids from makeCustomerWithEvents(). Each is looked up
        // afresh before use, since a click may rebuild the cards.
        QTRY_VERIFY_WITH_TIMEOUT(events->findChild<QCheckBox *>("tick_" + m_first), 10000);
        walk::click(events->findChild<QCheckBox *>("tick_" + m_first));
        QTRY_VERIFY(events->findChild<QCheckBox *>("tick_" + m_second));
        walk::click(events->findChild<QCheckBox *>("tick_" + m_second));
        // Both ticks must hold together: ticking the second event must not clear the first.
        QTRY_VERIFY(events->findChild<QCheckBox *>("tick_" + m_second) &&
                    events->findChild<QCheckBox *>("tick_" + m_second)->isChecked() &&
                    events->findChild<QCheckBox *>("tick_" + m_first)->isChecked());
        auto *card = events->findChild<ExpandTile *>("eventCard_" + m_second);
        openTile(card);
        QLineEdit *dairy = nullptr;
        // The field's name starts with the event id and the category id, so this finds the Dairy
        // percentage of the second event only. With no match the pointer stays null and the check
        // below stops the test.
        for (QLineEdit *e : card->findChildren<QLineEdit *>())
            if (e->objectName().startsWith("catper_" + m_second + "_" + m_dairy))
                dairy = e;
        QVERIFY(dairy);
        // An untouched category stands at 100, so the 50 typed next is a real change.
        QCOMPARE(dairy->text(), QString("100"));
        type(dairy, "50");
        walk::click(events->findChild<QWidget *>("saveButton"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogMessage(), trKey(QStringLiteral("Events updated successfully")), 10000);
        QVERIFY(walk::closeResultDialogs());
        // A dialog left open would be taken for the next one by the later topDialog() calls.
        QVERIFY(!Navigator::instance().topDialog());

        walk::click(events->findChild<QWidget *>("viewButton"));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().topScreen()->objectName(), QString("LsEventGroceryList"),
                                  10000);
        QWidget *items = Navigator::instance().topScreen();
        // Worked out by the service: Paneer 8 kg a hundred dishes, 250 + 120 x 50 %.
        QTRY_VERIFY(items->findChild<QLineEdit *>("qty_" + m_paneer));
        // 250 + 60 = 310 dishes at 8 kg a hundred give 24.8. Had the 50 % been lost, 370 dishes
        // would give 29.6, so this figure also proves that the percentage was saved and used.
        QCOMPARE(items->findChild<QLineEdit *>("qty_" + m_paneer)->text(), QString("24.8"));
        QCOMPARE(items->findChild<QLineEdit *>("qty_" + m_sugar)->text(), QString("9.75"));
        // A value that differs from the computed 24.8, so that the printed sheet can show which of
        // the two it used.
        type(items->findChild<QLineEdit *>("qty_" + m_paneer), "31.5");
        walk::click(items->findChild<QWidget *>("saveButton"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogMessage(), trKey(QStringLiteral("Events updated successfully")), 10000);
        QVERIFY(walk::closeResultDialogs());
        QVERIFY(!Navigator::instance().topDialog());

        // The sheet in Gujarati through the save dialog and the browser.
        auto desktop = std::make_unique<ScriptedDesktop>();
        // The plain pointer is taken before the ownership moves into install(); it is used below
        // to script the answer and to read what was asked.
        ScriptedDesktop *scripted = desktop.get();
        Desktop::install(std::move(desktop));
        // Clears a remembered folder, so that the start folder checked below is the default one.
        Desktop::forgetSaveFolder();
        const QString pdf = m_stage.dataPath() + "/grocery-sheet.pdf";
        // The answer is queued before the button is clicked, because the save dialog takes it from
        // here.
        scripted->saveAnswers << pdf;
        QStringList pdfNotices;
        PdfNotices::setCapture([&pdfNotices](const QString &n) { pdfNotices << n; });
        walk::click(items->findChild<QToolButton *>("pdfButton"));
        QTRY_VERIFY(Navigator::instance().topDialog());
        auto *choices = Navigator::instance().topDialog()->findChild<GlobalRadioButton *>("languageChoices");
        QVERIFY(choices);
        // The options count from 0; this makes sure that radio(2), clicked next, really is
        // Gujarati.
        QCOMPARE(choices->options().value(2), QString("ગુજરાતી"));
        walk::click(choices->radio(2));
        walk::click(Navigator::instance().topDialog()->findChild<QWidget *>("languageOk"));
        // Waits for the file and for a notice, since last() below needs a list that is not empty.
        // The long limit leaves the browser time to print.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf) && !pdfNotices.isEmpty(), 60000);
        QVERIFY2(pdfNotices.last().startsWith("✅"), qPrintable(pdfNotices.join("\n")));
        // The second recorded entry is the file name the program proposed; it is independent of
        // the scripted answer, grocery-sheet.pdf.
        QCOMPARE(scripted->asked.value(1), QString("Grocery.pdf"));
        // The save dialog opened in the user's Documents, not in the folder the program started in.
        QCOMPARE(scripted->startFolders.value(0), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        // pdftotext puts blanks after some Gujarati vowel signs; the words are compared without.
        const QString text = pdftest::text(pdf).remove(QLatin1Char(' '));
        QVERIFY2(text.contains("પનીર"), qPrintable(text));
        QVERIFY2(text.contains("31.5"), qPrintable(text));
        QVERIFY2(text.contains("ડેરી"), qPrintable(text));
        // The computed figure must be gone: the saved 31.5 replaces it and is not printed beside
        // it.
        QVERIFY(!text.contains("24.8"));
        QCOMPARE(pdftest::pageSizes(pdf).size(), 2);  // the cover and one page of items
        // The capture writes into the local pdfNotices, so it is removed before that list goes out
        // of scope.
        PdfNotices::setCapture({});

        // Back on the events, a percentage left empty is saved too.
        QVERIFY(walk::goBack());
        // Going back shows the same page object, so the events pointer can still be used.
        QCOMPARE(Navigator::instance().topScreen(), events);
        // The card and its field are looked up again, because saving may have rebuilt them and
        // left the earlier pointers stale.
        card = events->findChild<ExpandTile *>("eventCard_" + m_second);
        QVERIFY(card);
        openTile(card);
        // Reset so that the field found earlier cannot pass for a match.
        dairy = nullptr;
        for (QLineEdit *e : card->findChildren<QLineEdit *>())
            if (e->objectName().startsWith("catper_" + m_second + "_" + m_dairy))
                dairy = e;
        QVERIFY(dairy);
        type(dairy, "");
        // QString comparison treats a null and an empty text as equal, so this checks only that
        // nothing is left in the field.
        QCOMPARE(dairy->text(), QString());
        walk::click(events->findChild<QWidget *>("saveButton"));
        QTRY_COMPARE_WITH_TIMEOUT(dialogMessage(), trKey(QStringLiteral("Events updated successfully")), 10000);
        QVERIFY(walk::closeResultDialogs());
    }

private:
    // Opens a closed tile as a user does, by its header's arrow.
    static void openTile(ExpandTile *tile) {
        // A failed check in a helper marks the test as failed but returns from the helper alone,
        // not from the test that called it.
        QVERIFY(tile);
        // The arrow toggles, so pressing it on an open tile would close it.
        if (!tile->isExpanded())
            walk::press(tile->toggleButton());
        QVERIFY(tile->isExpanded());
    }
    // Types into a quantity field, first opening the tile that holds it.
    static void type(QLineEdit *e, const QString &text) {
        QVERIFY(e);
        // Climbs from the field to the top of the window and opens every closed tile on the way,
        // the innermost first. A field outside any tile is simply typed into.
        for (QWidget *p = e->parentWidget(); p; p = p->parentWidget())
            if (auto *tile = qobject_cast<ExpandTile *>(p); tile && !tile->isExpanded())
                openTile(tile);
        QVERIFY(walk::typeInto(e, text));
    }
    // The message of the dialog on top (the interface may be in any language; the message is
    // the service operation's own).
    static QString dialogMessage() {
        // Gives an empty text when there is no dialog or it has no message label, so callers can
        // retry until the dialog appears.
        QWidget *d = Navigator::instance().topDialog();
        auto *m = d ? d->findChild<QLabel *>("dialogMessage") : nullptr;
        return m ? m->text() : QString();
    }
    // Finds a card whose id the test does not know, by the start of its name. Hidden widgets are
    // passed over; null means none is there yet.
    static QWidget *cardOf(QWidget *screen, const QString &prefix) {
        for (QWidget *w : screen->findChildren<QWidget *>())
            if (w->objectName().startsWith(prefix) && w->isVisible())
                return w;
        return nullptr;
    }

    // Posts straight to the service with the token the sign-in stored, so it works only after the
    // sign-in.
    PlainResponse call(const QString &operation, const QJsonObject &body) const {
        return postJson(m_stage.standin().api(operation), body, {bearer(storage().readText("authToken"))});
    }
    // A missing key gives an empty array, and the loops over it then do nothing.
    QJsonArray listOf(const QString &operation, const QString &key) const {
        return call(operation, {}).json().value(key).toArray();
    }

    // Needs the signed-in user's id and token. Looks up the sample ids by English name, fills the
    // id members and returns the new customer's id.
    QString makeCustomerWithEvents() {
        const QString me = storage().readText("userid");
        // The service answers with a numeric id; it is kept as text for the request bodies and
        // widget names. An answer without an id would give "0".
        const QString cus = QString::number(call("addcustomer", {{"userid", me},
                                                                 {"name_eng", "Nisha Trivedi"},
                                                                 {"name_hin", "निशा त्रिवेदी"},
                                                                 {"name_oth", "નિશા ત્રિવેદી"},
                                                                 {"contact", "9000000002"}})
                                                .json()
                                                .value("id")
                                                .toInteger());
        QString wedding;
        for (const QJsonValue &v : listOf("getallevent", "event"))
            if (v.toObject().value("name_eng") == "Wedding")
                wedding = QString::number(v.toObject().value("id").toInteger());
        // Maps a dish's English name to its id, so that the menus below can be written by name.
        QHash<QString, QString> dishes;
        for (const QJsonValue &c : listOf("getcategorieswithitems", "category"))
            for (const QJsonValue &i : c.toObject().value("items").toArray())
                dishes.insert(i.toObject().value("name_eng").toString(),
                              QString::number(i.toObject().value("id").toInteger()));
        // Here a category is named by "cat_eng" but its items by "name_eng".
        for (const QJsonValue &c : listOf("getcategorieswithgitems", "category")) {
            if (c.toObject().value("cat_eng") == "Dairy")
                m_dairy = QString::number(c.toObject().value("id").toInteger());
            for (const QJsonValue &i : c.toObject().value("items").toArray()) {
                const QString id = QString::number(i.toObject().value("id").toInteger());
                if (i.toObject().value("name_eng") == "Paneer")
                    m_paneer = id;
                if (i.toObject().value("name_eng") == "Sugar")
                    m_sugar = id;
            }
        }
        // Creates an event and then its menu; the second request needs the id returned by the
        // first.
        const auto addEvent = [&](const QString &date, const QString &booked, const QStringList &menu) {
            const QString ev = QString::number(call("addeventlist", {{"userid", me},
                                                                     {"customerid", cus},
                                                                     {"event", wedding},
                                                                     {"event_date", date},
                                                                     {"event_time", "19:00:00"},
                                                                     {"booked_dish", booked},
                                                                     {"final_dish", "0"}})
                                                   .json()
                                                   .value("id")
                                                   .toInteger());
            QJsonArray list;
            for (const QString &d : menu)
                list.append(QJsonObject{{"itemid", dishes.value(d)}, {"onoroff", "0"}});
            call("additemsinmenu", {{"evtid", ev}, {"cusid", cus}, {"userid", me}, {"menulist", list}});
            return ev;
        };
        // Paneer Tikka is on both menus, so the Paneer quantity has to be summed over the two
        // events, 250 and 120 dishes.
        m_first = addEvent("2026-12-20", "250", {"Paneer Tikka", "Kaju Katli"});
        m_second = addEvent("2026-12-21", "120", {"Paneer Tikka", "Gulab Jamun"});
        return cus;
    }

    walk::Stage m_stage;
    // Ids as text, set by makeCustomerWithEvents() and used to build object names; empty before it
    // has run.
    QString m_first, m_second, m_dairy, m_paneer, m_sugar;
};

ZESTIVA_TEST_MAIN(TestE2eGrocery)
#include "tst_e2e_grocery.moc"
